import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// Move mode's strip: the channel being moved, its place, the keys, and buttons for up, down and
// done. Each button gives the screen its keyboard focus back.
Rectangle {
    id: serit
    objectName: "tasimaSeridi"
    required property var durum
    required property real k
    property var odakla: function () {}

    implicitWidth: satir.implicitWidth + 24 * k
    implicitHeight: satir.implicitHeight + 16 * k
    radius: 10 * k
    color: Tema.saydam(Tema.ekran, 0.85)
    border.color: Tema.saydam(Tema.birincil, 0.9)
    border.width: 2

    component Dugme: AbstractButton {
        id: d
        property string isaret
        implicitWidth: 36 * serit.k
        implicitHeight: 36 * serit.k
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        contentItem: Text {
            textFormat: Text.PlainText
            text: d.isaret
            color: Tema.yuzeyUstu
            font.family: Tema.yaziTipi
            font.pixelSize: 18 * serit.k
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle { radius: 6 * serit.k; color: d.hovered ? Tema.saydam(Tema.yuzeyUstu, 0.2) : Tema.saydam(Tema.yuzeyUstu, 0.08) }
        onReleased: serit.odakla()
    }

    Row {
        id: satir
        anchors.centerIn: parent
        spacing: 10 * serit.k
        Text {
            objectName: "tasimaMetni"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: serit.durum.menuler.tasimaMetni
            color: Tema.yuzeyUstu
            font.family: Tema.yaziTipi
            font.pixelSize: 15 * serit.k
        }
        Dugme { objectName: "yukari"; isaret: "▲"; onClicked: serit.durum.menuler._tasi(-1) }
        Dugme { objectName: "asagi"; isaret: "▼"; onClicked: serit.durum.menuler._tasi(1) }
        Dugme { objectName: "bitir"; isaret: "✓"; onClicked: serit.durum.menuler._tasiBitir() }
    }
}
