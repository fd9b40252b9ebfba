import QtQuick
import Pelinor

// The poster placeholder, laid out from the width W and centred vertically: a green rounded
// square (0.36 W) with a white play icon (0.3 W), a 0.12 W gap, the service logo with 0.1 W
// margins on each side, then a 0.2 W gap.
Item {
    id: yedek
    property real olcek: 1
    readonly property real w: width

    Column {
        anchors.centerIn: parent
        width: yedek.w
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: yedek.w * 0.36
            height: width
            radius: width * 0.22
            color: Tema.birincil
            Simge {
                anchors.centerIn: parent
                ad: "oynat"
                boyut: yedek.w * 0.3
            }
        }
        Item { width: 1; height: yedek.w * 0.12 }
        Image {
            x: yedek.w * 0.1
            width: yedek.w * 0.8
            source: "qrc:/pelinor/img/logo.png"
            sourceSize.width: width
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        Item { width: 1; height: yedek.w * 0.2 }
    }
}
