import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// A yes/no question (`soru`): "Evet" (focused) answers "evet"; "Hayır", Esc or a click outside
// close it without an answer.
Popup {
    id: pencere
    objectName: "onayPenceresi"
    property string yanit: ""
    property string soru
    readonly property real k: parent ? Tema.olcek(parent.width, 0.6, 2.0) : 1

    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24 * k
    background: Rectangle {
        color: Tema.menu
        radius: 14 * pencere.k
        border.color: Tema.saydam(Tema.yuzeyUstu, 0.12)
    }

    contentItem: Column {
        spacing: 24 * pencere.k
        Text {
            objectName: "soru"
            textFormat: Text.PlainText
            width: Math.min(implicitWidth, (pencere.parent ? pencere.parent.width * 0.7 : 600))
            text: pencere.soru
            color: Tema.yuzeyUstu
            font.family: Tema.yaziTipi
            font.pixelSize: 19 * pencere.k
            font.bold: true
            wrapMode: Text.Wrap
        }
        Row {
            anchors.right: parent.right
            spacing: 14 * pencere.k
            KirmiziDugme {
                id: hayir
                objectName: "hayir"
                text: Dil.dil("Hayır") + Dil.bos
                yaziBoyu: 15 * pencere.k
                KeyNavigation.right: evet
                onClicked: pencere.close()
            }
            KirmiziDugme {
                id: evet
                objectName: "evet"
                text: Dil.dil("Evet") + Dil.bos
                yaziBoyu: 15 * pencere.k
                otomatikOdak: true
                KeyNavigation.left: hayir
                onClicked: {
                    pencere.yanit = "evet"
                    pencere.close()
                }
            }
        }
    }
}
