import QtQuick
import Pelinor

// A channel logo in a near-black square. Addresses beginning with "http" are loaded (the square
// stays empty meanwhile); anything else, or a failed load, shows the service logo.
Rectangle {
    id: logo
    property string adres
    property real boyut: 64
    readonly property bool uzak: adres.startsWith("http")
    readonly property bool yedekte: !uzak || resim.status === Image.Error

    width: boyut
    height: boyut
    radius: Math.max(2, boyut * 0.06)
    color: "#0C0C0C"

    Image {
        id: resim
        objectName: "resim"
        anchors.fill: parent
        source: logo.uzak ? logo.adres + Resimler.ek : ""
        sourceSize: Qt.size(logo.boyut, logo.boyut)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: true
        smooth: true
        visible: status === Image.Ready
    }
    Image {
        id: yedek
        objectName: "yedek"
        anchors.fill: parent
        anchors.margins: logo.boyut * 0.08
        source: logo.yedekte ? "qrc:/pelinor/img/logo.png" : ""
        sourceSize.width: logo.boyut
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: logo.yedekte
    }
}
