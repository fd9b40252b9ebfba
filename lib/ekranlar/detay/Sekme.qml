import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// A season tab: a pill, green when selected, translucent white otherwise, with a white border
// while highlighted (keyboard focus shown on it or the mouse over it; the most recent change
// wins). A click, Enter or Space runs `clicked`.
AbstractButton {
    id: sekme
    property bool secili: false
    property real olcek: 1
    property bool vurgulu: false

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    height: 38 * olcek
    leftPadding: 20 * olcek
    rightPadding: 20 * olcek

    onActiveFocusChanged: vurgulu = activeFocus && focusReason !== Qt.MouseFocusReason
    onHoveredChanged: vurgulu = hovered
    Keys.onReturnPressed: sekme.clicked()
    Keys.onEnterPressed: sekme.clicked()

    contentItem: Text {
        textFormat: Text.PlainText
        text: sekme.text
        color: Tema.yuzeyUstu
        font.family: Tema.yaziTipi
        font.pixelSize: 14.5 * sekme.olcek
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 19 * sekme.olcek
        color: Tema.saydam(Tema.yuzeyUstu, 0.12)
        border.color: Tema.yuzeyUstu
        border.width: sekme.vurgulu ? 2 : 0
        // The green accent of the selected tab.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: sekme.secili
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Tema.birincil }
                GradientStop { position: 1.0; color: Qt.darker(Tema.birincil, 1.35) }
            }
            border.color: Tema.yuzeyUstu
            border.width: parent.border.width
        }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
