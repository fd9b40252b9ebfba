import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The back button: a pill with a back arrow and a label. Without an `eylem` it closes the current
// screen the way the mouse back button does. Mouse only: it never takes the keyboard focus.
Rectangle {
    id: dugme
    // Run on click; null: close the current screen if it allows it.
    property var eylem: null
    property real olcek: 1
    property string etiket: ""
    readonly property bool uzerinde: fare.containsMouse

    implicitWidth: satir.implicitWidth + 28 * olcek
    implicitHeight: 40 * olcek
    radius: height / 2
    activeFocusOnTab: false
    color: uzerinde ? Tema.birincil : Tema.saydam(Tema.ekran, 0.45)
    border.color: uzerinde ? Tema.yuzeyUstu : Tema.saydam(Tema.yuzeyUstu, 0.18)
    border.width: uzerinde ? 2 : 1
    Behavior on color { ColorAnimation { duration: 120 } }
    Behavior on border.color { ColorAnimation { duration: 120 } }

    Row {
        id: satir
        anchors.centerIn: parent
        spacing: 8 * dugme.olcek
        Simge {
            ad: "geri"
            boyut: 18 * dugme.olcek
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            textFormat: Text.PlainText
            text: (dugme.etiket !== "" ? dugme.etiket : Dil.dil("Geri")) + Dil.bos
            color: Tema.yuzeyUstu
            font.family: Tema.yaziTipi
            font.pixelSize: 15 * dugme.olcek
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    MouseArea {
        id: fare
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (dugme.eylem)
                dugme.eylem()
            else
                Gezgin.geriTusu()
        }
    }

    ToolTip.visible: fare.containsMouse
    ToolTip.delay: Tema.ipucuGecikmesi
    ToolTip.text: Dil.dil("Geri (Esc)") + Dil.bos
}
