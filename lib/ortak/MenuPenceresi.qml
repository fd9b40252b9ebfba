import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// A context menu: a grey header, then entries {deger, etiket, ipucu} with the key hint at their
// right. Lines with a `tur` cannot be chosen: "baslik" (a grey heading), "not" (a dim note) and
// "ayrac" (a divider). It opens at (x, y) of the screen and stays inside the window, the entry
// whose value is `secim` (else the first) selected. Up / Down (Home / End for the first and the
// last) and Enter or a click choose: the
// answer is the entry's value; Esc or a click outside answer nothing.
Popup {
    id: menu
    objectName: "menuPenceresi"
    property string yanit: ""
    property string baslik
    property var ogeler: []
    property string secim: ""
    readonly property alias secili: secici.secili
    MenuSecimi {
        id: secici
        ogeler: menu.ogeler
        secim: menu.secim
        onSecildi: deger => {
            menu.yanit = deger
            menu.close()
        }
    }
    readonly property real k: parent ? Tema.olcek(parent.width, 0.7, 1.6) : 1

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
        border.color: Tema.saydam(Tema.yuzeyUstu, 0.12)
    }

    contentItem: Column {
        id: liste
        focus: true
        Keys.onPressed: event => event.accepted = secici.tus(event.key)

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
            color: Tema.soluk
            font.family: Tema.yaziTipi
            font.pixelSize: 12 * menu.k
        }
        Repeater {
            model: menu.ogeler
            delegate: Rectangle {
                id: oge
                required property var modelData
                required property int index
                readonly property string tur: modelData.tur || ""
                objectName: tur ? "satir_" + index : "oge_" + modelData.deger
                width: liste.width
                height: tur === "ayrac" ? 9 * menu.k : tur ? 30 * menu.k : 38 * menu.k
                radius: 6 * menu.k
                color: index === menu.secili ? Tema.saydam(Tema.birincil, 0.6) : "transparent"
                Rectangle {
                    visible: oge.tur === "ayrac"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                              leftMargin: 6 * menu.k; rightMargin: 6 * menu.k }
                    height: 1
                    color: Tema.saydam(Tema.yuzeyUstu, 0.15)
                }
                Text {
                    id: etiket
                    visible: oge.tur !== "ayrac"
                    anchors { left: parent.left; leftMargin: 10 * menu.k; verticalCenter: parent.verticalCenter
                              right: ipucu.left; rightMargin: 12 * menu.k }
                    textFormat: Text.PlainText
                    text: oge.modelData.etiket
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: oge.tur === "baslik" || oge.tur === "not" ? Tema.soluk : Tema.yuzeyUstu
                    font.family: Tema.yaziTipi
                    font.pixelSize: oge.tur === "baslik" ? 12 * menu.k : 15 * menu.k
                }
                Text {
                    id: ipucu
                    anchors { right: parent.right; rightMargin: 10 * menu.k; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: oge.modelData.ipucu || ""
                    color: Tema.soluk
                    font.family: Tema.yaziTipi
                    font.pixelSize: 12 * menu.k
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !oge.tur
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onEntered: secici.uzerinde(oge.index)
                    onClicked: secici.sec(oge.index)
                }
            }
        }
    }
}
