import QtQuick
import Pelinor

// The window's toast host: the current toast floats at the bottom, a rounded dark box 420 wide
// with the text centred in white. A new toast drops the old one at once, without its exit fade.
BildirimYeri {
    id: yer

    onSayacChanged: {
        cikis.stop()
        kutu.opacity = 0
        giris.restart()
    }
    onGorunurChanged: if (!gorunur) { giris.stop(); cikis.restart() }

    NumberAnimation { id: giris; target: kutu; property: "opacity"; to: 1; duration: 150 }
    NumberAnimation { id: cikis; target: kutu; property: "opacity"; to: 0; duration: 150 }

    Rectangle {
        id: kutu
        objectName: "bildirim"
        width: Math.min(420, yer.width - 32)
        height: yazi.implicitHeight + 28
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        radius: 10
        color: Qt.rgba(0.19, 0.19, 0.19, 0.96)
        opacity: 0
        visible: opacity > 0

        Text {
            id: yazi
            objectName: "bildirimMetni"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            width: parent.width - 32
            text: yer.metin
            color: Tema.yuzeyUstu
            font.family: Tema.yaziTipi
            font.pixelSize: 15
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
