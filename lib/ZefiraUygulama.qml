import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The application root: the screen stack, with the custom title bar above it while the
// window is not full screen, and the mouse back button.
Rectangle {
    id: kok
    color: Tema.ekran

    Loader {
        id: baslik
        objectName: "baslikYuvasi"
        // The title bar exists only while full screen is not wanted.
        active: !Pencere.tam
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: active ? 32 : 0
        sourceComponent: BaslikCubugu {}
    }

    StackView {
        id: yigin
        objectName: "yigin"
        anchors { left: parent.left; right: parent.right; top: baslik.bottom; bottom: parent.bottom }
        focus: true
        initialItem: Acilis {}
        Component.onCompleted: Gezgin.yigin = yigin
    }

    Connections {
        target: Gezgin
        function onUstuKapat() { yigin.pop() }
    }

    // Lets every press through to the screens but the back button's.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onPressed: mouse => { Gezgin.geriTusu(); mouse.accepted = true }
    }
}
