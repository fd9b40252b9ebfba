import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The channel search when "Tümü" is hidden: a text field and up to 50 matching channels. A click
// on one, or Enter for the first, answers its stream id; Esc or a click outside answers nothing.
Popup {
    id: pencere
    objectName: "kanalAramaPenceresi"
    property string yanit: ""
    // The live screen's controller, which finds the channels.
    property var durum: null
    property var sonuclar: []
    readonly property real k: parent ? Tema.olcek(parent.width, 0.7, 1.6) : 1

    anchors.centerIn: parent
    width: 520 * k
    height: 480 * k
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 16 * k
    background: Rectangle {
        color: Tema.menu
        radius: 12 * pencere.k
        border.color: Tema.saydam(Tema.yuzeyUstu, 0.12)
    }

    function _sec(sid) {
        pencere.yanit = sid
        pencere.close()
    }

    contentItem: Column {
        spacing: 12 * pencere.k
        TextField {
            id: alan
            objectName: "alan"
            width: parent.width
            focus: true
            placeholderText: Dil.dil("Kanal ara…") + Dil.bos
            font.family: Tema.yaziTipi
            font.pixelSize: 16 * pencere.k
            color: Tema.yuzeyUstu
            background: Rectangle { color: Tema.saydam(Tema.yuzeyUstu, 0.1); radius: 6 }
            onTextChanged: pencere.sonuclar = pencere.durum ? pencere.durum.liste.aramaSonuclari(text) : []
            Keys.onReturnPressed: if (pencere.sonuclar.length > 0) pencere._sec(pencere.sonuclar[0].sid)
            Keys.onEnterPressed: if (pencere.sonuclar.length > 0) pencere._sec(pencere.sonuclar[0].sid)
        }
        ListView {
            objectName: "sonuclar"
            width: parent.width
            height: parent.height - alan.height - parent.spacing
            clip: true
            model: pencere.sonuclar
            delegate: Rectangle {
                required property var modelData
                width: ListView.view.width
                height: 42 * pencere.k
                radius: 6
                color: sonucFare.containsMouse ? Tema.saydam(Tema.yuzeyUstu, 0.08) : "transparent"
                Row {
                    anchors { fill: parent; leftMargin: 8 }
                    spacing: 10
                    KanalLogo {
                        boyut: 30
                        adres: parent.parent.modelData.logo
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width - 50
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.parent.modelData.ad
                        color: Tema.yuzeyUstu
                        elide: Text.ElideRight
                        font.family: Tema.yaziTipi
                        font.pixelSize: 15 * pencere.k
                    }
                }
                MouseArea {
                    id: sonucFare
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: pencere._sec(parent.modelData.sid)
                }
            }
        }
    }
}
