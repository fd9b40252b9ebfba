import QtQuick
import Pelinor

// The screen background: black, covered by the background picture (scaled to cover, centred),
// with the screen's content on top.
Rectangle {
    id: arkaPlan
    default property alias icerik: katman.data
    color: Tema.ekran

    Image {
        anchors.fill: parent
        source: "qrc:/pelinor/img/bg.jpg"
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
    }
    Item {
        id: katman
        anchors.fill: parent
    }
}
