import QtQuick
import Pelinor

// First screen of the stack.
Rectangle {
    color: Tema.ekran
    Image {
        anchors.fill: parent
        source: "qrc:/pelinor/img/bg.jpg"
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    Image {
        id: logo
        anchors.centerIn: parent
        source: "qrc:/pelinor/img/logo.png"
        width: Math.min(parent.width * 0.5, 640)
        fillMode: Image.PreserveAspectFit
    }
    Text {
        anchors.top: logo.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        text: Dil.dil("Bağlanılıyor…") + Dil.bos
        color: Tema.yuzeyUstu
        font.family: Tema.yaziTipi
        font.pixelSize: 18
    }
}
