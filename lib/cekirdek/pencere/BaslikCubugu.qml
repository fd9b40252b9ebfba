import QtQuick
import Pelinor

// The title bar drawn above every screen while the window is not full screen.
Rectangle {
    id: cubuk
    implicitHeight: 32
    color: Tema.yuzey

    BaslikCubuguDurum { id: durum }

    // A title bar button: never takes the keyboard focus away from the screen below.
    component Dugme: Rectangle {
        id: dugme
        property string etiket
        property bool kapatma: false
        property real simgeBoyu: 10
        default property alias simge: simgeAlani.data
        signal tiklandi()

        width: 46
        height: 32
        color: fare.containsMouse ? (kapatma ? "#E81123" : Tema.menu) : "transparent"
        activeFocusOnTab: false
        Accessible.role: Accessible.Button
        Accessible.name: etiket
        Accessible.onPressAction: dugme.tiklandi()

        Item {
            id: simgeAlani
            anchors.centerIn: parent
            width: dugme.simgeBoyu
            height: dugme.simgeBoyu
        }
        MouseArea {
            id: fare
            anchors.fill: parent
            hoverEnabled: true
            onClicked: dugme.tiklandi()
        }
    }

    Image {
        id: simge
        source: "qrc:/pelinor/img/simge.png"
        width: 18
        height: 18
        sourceSize: Qt.size(36, 36)
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        smooth: true
    }
    Text {
        textFormat: Text.PlainText
        text: "Pelinor TV"
        color: Tema.yuzeyUstu
        font.family: Tema.yaziTipi
        font.pixelSize: 13
        anchors.left: simge.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }

    // Drag area: everything left of the buttons. The system move starts on the first
    // movement, so a double click still reaches us.
    MouseArea {
        id: suruklemeAlani
        objectName: "suruklemeAlani"
        anchors.left: parent.left
        anchors.right: dugmeler.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        property point basilan
        property bool suruklendi: false
        onPressed: mouse => { basilan = Qt.point(mouse.x, mouse.y); suruklendi = false }
        onPositionChanged: mouse => {
            if (!suruklendi && pressed && (Math.abs(mouse.x - basilan.x) > 3 || Math.abs(mouse.y - basilan.y) > 3)) {
                suruklendi = true
                durum.surukle()
            }
        }
        onDoubleClicked: durum.buyutDegistir()
    }

    Row {
        id: dugmeler
        anchors.right: parent.right
        anchors.top: parent.top

        Dugme {
            objectName: "kucultDugmesi"
            etiket: Dil.dil("Küçült") + Dil.bos
            simgeBoyu: 10
            onTiklandi: durum.kucult()
            Rectangle { width: 10; height: 1; color: Tema.yuzeyUstu; anchors.centerIn: parent }
        }
        Dugme {
            objectName: "buyutDugmesi"
            etiket: (durum.buyuk ? Dil.dil("Önceki boyut") : Dil.dil("Ekranı kapla")) + Dil.bos
            simgeBoyu: durum.buyuk ? 13 : 15
            onTiklandi: durum.buyutDegistir()
            // Square, or two overlapping squares when maximised.
            Rectangle {
                visible: !durum.buyuk
                anchors.centerIn: parent
                width: 10; height: 10
                color: "transparent"; border.color: Tema.yuzeyUstu; border.width: 1
            }
            Rectangle {
                visible: durum.buyuk
                x: 3; y: 0; width: 8; height: 8
                color: "transparent"; border.color: Tema.yuzeyUstu; border.width: 1
            }
            Rectangle {
                visible: durum.buyuk
                x: 0; y: 3; width: 8; height: 8
                color: Tema.yuzey; border.color: Tema.yuzeyUstu; border.width: 1
            }
        }
        Dugme {
            objectName: "kapatDugmesi"
            etiket: Dil.dil("Kapat") + Dil.bos
            kapatma: true
            simgeBoyu: 10
            onTiklandi: durum.kapat()
            Rectangle { width: 13; height: 1; color: Tema.yuzeyUstu; anchors.centerIn: parent; rotation: 45; antialiasing: true }
            Rectangle { width: 13; height: 1; color: Tema.yuzeyUstu; anchors.centerIn: parent; rotation: -45; antialiasing: true }
        }
    }
}
