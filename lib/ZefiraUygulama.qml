import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The application root: the screen stack, with the custom title bar above it while the
// window is not full screen, and the mouse back button. A focus scope, so that the focus the
// root is given reaches the screen on top of the stack.
FocusScope {
    id: kok

    Rectangle {
        anchors.fill: parent
        color: Tema.ekran
    }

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
        // Built by the stack from a component, so the stack destroys it when it is replaced.
        initialItem: Component { Acilis {} }
        Component.onCompleted: Gezgin.yigin = yigin
    }

    Connections {
        target: Gezgin
        function onUstuKapat() { yigin.pop() }
    }

    // The root's own screen bridge: what shows over every screen (the panel messages).
    EkranBaglantisi {
        objectName: "kokKoprusu"
        ekran: kok
    }

    // The toast host of the window, above every screen.
    Bildirimler {
        objectName: "bildirimler"
        anchors.fill: parent
        z: 1
    }

    // The frameless window's sizing frame, above everything.
    BoyutKenarlari {
        anchors.fill: parent
        z: 2
    }

    // Lets every press through to the screens but the back button's.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onPressed: mouse => { Gezgin.geriTusu(); mouse.accepted = true }
    }
}
