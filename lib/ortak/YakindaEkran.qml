import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// Stands in for the screens that are not built yet; closes with Esc and the back button.
FocusScope {
    id: ekran
    objectName: "yakinda"
    // The screen that was asked for.
    property string ekranAdi
    readonly property real k: Tema.olcek(width, 0.7, 1.6)
    focus: true

    EkranBaglantisi { id: kopru; ekran: ekran }

    Keys.onEscapePressed: kopru.kapat()
    StackView.onActivated: ekran.forceActiveFocus()

    ArkaPlan {
        anchors.fill: parent

        GeriDugme {
            objectName: "geri"
            olcek: ekran.k
            x: 24 * ekran.k
            y: 20 * ekran.k
        }
        Column {
            anchors.centerIn: parent
            spacing: 24 * ekran.k
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/pelinor/img/logo.png"
                width: 320 * ekran.k
                sourceSize.width: width
                fillMode: Image.PreserveAspectFit
            }
            Text {
                objectName: "yakindaMetni"
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: Dil.dil("Yakında") + Dil.bos
                color: Tema.yuzeyUstu
                font.family: Tema.yaziTipi
                font.pixelSize: 28 * ekran.k
                font.bold: true
            }
        }
    }
}
