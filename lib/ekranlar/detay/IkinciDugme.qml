import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The secondary button: bold text on translucent white, a little brighter and with a white
// border while highlighted (keyboard focus shown on it or the mouse over it; the most recent
// change wins). A click, Enter or Space runs `clicked`.
AbstractButton {
    id: dugme
    property bool vurgulu: false

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    leftPadding: 24
    rightPadding: 24
    topPadding: 12
    bottomPadding: 12

    onActiveFocusChanged: vurgulu = activeFocus && focusReason !== Qt.MouseFocusReason
    onHoveredChanged: vurgulu = hovered
    Keys.onReturnPressed: dugme.clicked()
    Keys.onEnterPressed: dugme.clicked()

    contentItem: Text {
        textFormat: Text.PlainText
        text: dugme.text
        color: Tema.yuzeyUstu
        font.family: Tema.yaziTipi
        font.pixelSize: 17
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 8
        color: Tema.saydam(Tema.yuzeyUstu, dugme.vurgulu ? 0.26 : 0.14)
        border.color: Tema.yuzeyUstu
        border.width: dugme.vurgulu ? 2 : 0
        Behavior on border.width { NumberAnimation { duration: 120 } }
        Behavior on color { ColorAnimation { duration: 120 } }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
