import QtQuick
import Pelinor

// The sizing frame of the frameless window: a few pixels along each edge, and a little more at
// each corner, start the system's own resize with the matching cursor. Off while the window is
// full screen or maximised. Sits above everything else in the window.
Item {
    id: cerceve
    property real kalinlik: 5
    property real kose: 12
    readonly property bool etkin: !Pencere.tam && !durum.buyuk

    BaslikCubuguDurum { id: durum }

    component Kenar: MouseArea {
        property int kenarlar: 0
        enabled: cerceve.etkin
        hoverEnabled: enabled
        acceptedButtons: Qt.LeftButton
        onPressed: durum.boyutlandir(kenarlar)
    }

    Kenar {
        objectName: "solKenar"
        kenarlar: Qt.LeftEdge
        cursorShape: Qt.SizeHorCursor
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; topMargin: cerceve.kose; bottomMargin: cerceve.kose }
        width: cerceve.kalinlik
    }
    Kenar {
        objectName: "sagKenar"
        kenarlar: Qt.RightEdge
        cursorShape: Qt.SizeHorCursor
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom; topMargin: cerceve.kose; bottomMargin: cerceve.kose }
        width: cerceve.kalinlik
    }
    Kenar {
        objectName: "ustKenar"
        kenarlar: Qt.TopEdge
        cursorShape: Qt.SizeVerCursor
        anchors { top: parent.top; left: parent.left; right: parent.right; leftMargin: cerceve.kose; rightMargin: cerceve.kose }
        height: cerceve.kalinlik
    }
    Kenar {
        objectName: "altKenar"
        kenarlar: Qt.BottomEdge
        cursorShape: Qt.SizeVerCursor
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right; leftMargin: cerceve.kose; rightMargin: cerceve.kose }
        height: cerceve.kalinlik
    }
    Kenar {
        objectName: "solUstKose"
        kenarlar: Qt.LeftEdge | Qt.TopEdge
        cursorShape: Qt.SizeFDiagCursor
        anchors { left: parent.left; top: parent.top }
        width: cerceve.kose
        height: cerceve.kalinlik
    }
    Kenar {
        kenarlar: Qt.LeftEdge | Qt.TopEdge
        cursorShape: Qt.SizeFDiagCursor
        anchors { left: parent.left; top: parent.top }
        width: cerceve.kalinlik
        height: cerceve.kose
    }
    Kenar {
        objectName: "sagUstKose"
        kenarlar: Qt.RightEdge | Qt.TopEdge
        cursorShape: Qt.SizeBDiagCursor
        anchors { right: parent.right; top: parent.top }
        width: cerceve.kose
        height: cerceve.kalinlik
    }
    Kenar {
        kenarlar: Qt.RightEdge | Qt.TopEdge
        cursorShape: Qt.SizeBDiagCursor
        anchors { right: parent.right; top: parent.top }
        width: cerceve.kalinlik
        height: cerceve.kose
    }
    Kenar {
        objectName: "solAltKose"
        kenarlar: Qt.LeftEdge | Qt.BottomEdge
        cursorShape: Qt.SizeBDiagCursor
        anchors { left: parent.left; bottom: parent.bottom }
        width: cerceve.kose
        height: cerceve.kalinlik
    }
    Kenar {
        kenarlar: Qt.LeftEdge | Qt.BottomEdge
        cursorShape: Qt.SizeBDiagCursor
        anchors { left: parent.left; bottom: parent.bottom }
        width: cerceve.kalinlik
        height: cerceve.kose
    }
    Kenar {
        objectName: "sagAltKose"
        kenarlar: Qt.RightEdge | Qt.BottomEdge
        cursorShape: Qt.SizeFDiagCursor
        anchors { right: parent.right; bottom: parent.bottom }
        width: cerceve.kose
        height: cerceve.kalinlik
    }
    Kenar {
        kenarlar: Qt.RightEdge | Qt.BottomEdge
        cursorShape: Qt.SizeFDiagCursor
        anchors { right: parent.right; bottom: parent.bottom }
        width: cerceve.kalinlik
        height: cerceve.kose
    }
}
