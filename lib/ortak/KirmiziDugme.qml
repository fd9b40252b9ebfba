import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The primary button: the label in bold white on green. Highlighted (white frame, 105 %) while
// the keyboard focus is shown on it or the mouse is over it; the most recent change wins. A
// click runs `clicked`, and so do Enter and Space while it has the focus.
AbstractButton {
    id: dugme
    property real yaziBoyu: 16
    // Takes the keyboard focus when first shown.
    property bool otomatikOdak: false
    property bool vurgulu: false

    focus: otomatikOdak
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    leftPadding: yaziBoyu * 1.4
    rightPadding: yaziBoyu * 1.4
    topPadding: yaziBoyu * 0.7
    bottomPadding: yaziBoyu * 0.7

    // Focus reached by the keyboard (or given when shown) is shown; focus from a click is not.
    onActiveFocusChanged: vurgulu = activeFocus && focusReason !== Qt.MouseFocusReason
    onHoveredChanged: vurgulu = hovered

    Keys.onReturnPressed: dugme.clicked()
    Keys.onEnterPressed: dugme.clicked()

    scale: vurgulu ? 1.05 : 1.0
    Behavior on scale { NumberAnimation { duration: 120 } }

    contentItem: Text {
        textFormat: Text.PlainText
        text: dugme.text
        color: Tema.yuzeyUstu
        font.family: Tema.yaziTipi
        font.pixelSize: dugme.yaziBoyu
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        objectName: "zemin"
        radius: dugme.yaziBoyu * 0.5
        color: dugme.down ? Qt.darker(Tema.birincil, 1.15) : Tema.birincil
        border.color: Tema.yuzeyUstu
        border.width: dugme.vurgulu ? 2 : 0
        Behavior on border.width { NumberAnimation { duration: 120 } }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
