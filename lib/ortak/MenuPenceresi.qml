import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// A context menu: a grey header, then entries {deger, etiket, ipucu} with the key hint at their
// right. It opens at (x, y) of the screen and stays inside the window. Up / Down and Enter or a
// click choose: the answer is the entry's value; Esc or a click outside answer nothing.
Popup {
    id: menu
    objectName: "menuPenceresi"
    property string yanit: ""
    property string baslik
    property var ogeler: []
    property int secili: 0
    readonly property real k: parent ? Math.max(0.7, Math.min(1.6, parent.width / 1280)) : 1

    modal: true
    dim: false
    focus: true
    margins: 8
    padding: 6 * k
    // As wide as the widest entry with its hint, within the window.
    width: Math.min(parent ? parent.width - 16 : 10000, Math.max(240 * k, _enGenis() + 2 * padding))
    FontMetrics { id: etiketOlcu; font.family: Tema.yaziTipi; font.pixelSize: 15 * menu.k }
    FontMetrics { id: ipucuOlcu; font.family: Tema.yaziTipi; font.pixelSize: 12 * menu.k }
    function _enGenis() {
        let en = 0
        for (const o of menu.ogeler)
            en = Math.max(en, etiketOlcu.advanceWidth(o.etiket) + ipucuOlcu.advanceWidth(o.ipucu || "") + 44 * menu.k)
        return en
    }
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        color: Tema.menu
        radius: 10 * menu.k
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }

    function _sec(i) {
        if (i < 0 || i >= menu.ogeler.length) return
        menu.yanit = menu.ogeler[i].deger
        menu.close()
    }
    function _kaydir(adim) {
        const n = menu.ogeler.length
        if (n > 0) menu.secili = (menu.secili + adim + n) % n
    }

    contentItem: Column {
        id: liste
        focus: true
        Keys.onUpPressed: menu._kaydir(-1)
        Keys.onDownPressed: menu._kaydir(1)
        Keys.onReturnPressed: menu._sec(menu.secili)
        Keys.onEnterPressed: menu._sec(menu.secili)

        Text {
            objectName: "baslik"
            width: parent.width
            height: 30 * menu.k
            leftPadding: 10 * menu.k
            rightPadding: 10 * menu.k
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: menu.baslik
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#9E9E9E"
            font.family: Tema.yaziTipi
            font.pixelSize: 12 * menu.k
        }
        Repeater {
            model: menu.ogeler
            delegate: Rectangle {
                id: oge
                required property var modelData
                required property int index
                objectName: "oge_" + modelData.deger
                width: liste.width
                height: 38 * menu.k
                radius: 6 * menu.k
                color: index === menu.secili ? Qt.rgba(0.13, 0.63, 0.35, 0.6) : "transparent"
                Text {
                    id: etiket
                    anchors { left: parent.left; leftMargin: 10 * menu.k; verticalCenter: parent.verticalCenter
                              right: ipucu.left; rightMargin: 12 * menu.k }
                    textFormat: Text.PlainText
                    text: oge.modelData.etiket
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: "white"
                    font.family: Tema.yaziTipi
                    font.pixelSize: 15 * menu.k
                }
                Text {
                    id: ipucu
                    anchors { right: parent.right; rightMargin: 10 * menu.k; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: oge.modelData.ipucu || ""
                    color: "#9E9E9E"
                    font.family: Tema.yaziTipi
                    font.pixelSize: 12 * menu.k
                }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onEntered: menu.secili = oge.index
                    onClicked: menu._sec(oge.index)
                }
            }
        }
    }
}
