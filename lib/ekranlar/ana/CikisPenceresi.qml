import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// "Uygulamadan çıkılsın mı?": "Evet" (focused) answers "evet"; "Hayır", Esc or a click outside
// close it without an answer.
Popup {
    id: pencere
    objectName: "cikisPenceresi"
    property string yanit: ""
    readonly property real k: parent ? Math.max(0.6, Math.min(2.0, parent.width / 1280)) : 1

    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24 * k
    background: Rectangle {
        color: Tema.menu
        radius: 14 * pencere.k
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }

    contentItem: Column {
        spacing: 24 * pencere.k
        Text {
            objectName: "soru"
            textFormat: Text.PlainText
            text: Dil.dil("Uygulamadan çıkılsın mı?") + Dil.bos
            color: "white"
            font.family: Tema.yaziTipi
            font.pixelSize: 19 * pencere.k
            font.bold: true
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
