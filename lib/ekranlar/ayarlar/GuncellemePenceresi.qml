import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The update dialog: 560 wide, closed by "Kapat", Esc or a click outside. Holds the update panel
// once the update service is built; until then only its frame.
Popup {
    id: pencere
    objectName: "guncellemePenceresi"
    property string yanit: ""

    anchors.centerIn: parent
    width: 560
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    background: Rectangle {
        color: Tema.menu
        radius: 14
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }

    contentItem: Column {
        spacing: 24
        Text {
            textFormat: Text.PlainText
            text: Dil.dil("Güncelleme") + Dil.bos
            color: "white"
            font.family: Tema.yaziTipi
            font.pixelSize: 19
            font.bold: true
        }
        Item {
            objectName: "guncellemePaneli"
            width: parent.width
            height: 80
        }
        KirmiziDugme {
            objectName: "kapat"
            anchors.right: parent.right
            text: Dil.dil("Kapat") + Dil.bos
            yaziBoyu: 15
            otomatikOdak: true
            onClicked: pencere.close()
        }
    }
}
