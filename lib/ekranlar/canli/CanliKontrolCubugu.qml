import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The full-screen view's control bar: list, zapping, pause, recall, guide, start over, mute,
// volume and the full-screen switch; with a programme playing from the archive its seek row
// above them, 30 s steps and the way back to live. Each button gives the screen its keyboard focus back after its action.
Item {
    id: cubuk
    objectName: "kontrolCubugu"
    required property var durum
    required property real k
    property var odakla: function () {}
    height: 52 * cubuk.k + (seritYeri.visible ? seritYeri.height : 0)

    component CubukDugmesi: AbstractButton {
        id: cd
        property string isaret
        property string ipucu
        implicitWidth: 40 * cubuk.k
        implicitHeight: 40 * cubuk.k
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        contentItem: Text {
            textFormat: Text.PlainText
            text: cd.isaret
            color: Tema.yuzeyUstu
            font.family: Tema.yaziTipi
            font.pixelSize: 20 * cubuk.k
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle { radius: height / 2; color: cd.hovered ? Tema.saydam(Tema.yuzeyUstu, 0.18) : "transparent" }
        ToolTip.visible: hovered
        ToolTip.delay: Tema.ipucuGecikmesi
        ToolTip.text: Dil.dil(cd.ipucu) + Dil.bos
        onReleased: cubuk.odakla()
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: Tema.saydam(Tema.ekran, 0.85) }
        }
    }
    ArsivSeridi {
        id: seritYeri
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16 * cubuk.k; rightMargin: 16 * cubuk.k }
        arsiv: cubuk.durum.arsiv
        k: cubuk.k
    }
    Row {
        id: dugmeler
        anchors { left: parent.left; leftMargin: 16 * cubuk.k; bottom: parent.bottom; bottomMargin: 6 * cubuk.k }
        spacing: 6 * cubuk.k
        CubukDugmesi { isaret: "☰"; ipucu: "Liste (Enter)"; onClicked: cubuk.durum.tamEkran(false) }
        CubukDugmesi { isaret: "◀◀"; ipucu: "Önceki kanal (PgUp)"; onClicked: cubuk.durum._kanalDegis(-1) }
        CubukDugmesi { visible: cubuk.durum.arsiv.etkin; isaret: "↶"; ipucu: "30 sn geri (←)"; onClicked: cubuk.durum.arsiv.atla(-30) }
        CubukDugmesi { isaret: cubuk.durum.oynatma.duraklatildi ? "▶" : "❚❚"; ipucu: "Duraklat (Space)"; onClicked: cubuk.durum.oynatma._duraklat() }
        CubukDugmesi { visible: cubuk.durum.arsiv.etkin; isaret: "↷"; ipucu: "30 sn ileri (→)"; onClicked: cubuk.durum.arsiv.atla(30) }
        CubukDugmesi { isaret: "▶▶"; ipucu: "Sonraki kanal (PgDn)"; onClicked: cubuk.durum._kanalDegis(1) }
        CubukDugmesi { isaret: "⇄"; ipucu: "Önceki izlenen kanal (→ / R)"; onClicked: cubuk.durum._geriCagir() }
        CubukDugmesi { isaret: "☷"; ipucu: "Yayın akışı (G)"; onClicked: cubuk.durum.rehber._akisAc() }
        CubukDugmesi { objectName: "bastanDugmesi"; isaret: "↺"; ipucu: "Baştan izle (B)"; onClicked: cubuk.durum.arsiv.basaSar() }
        CubukDugmesi { objectName: "canliDugmesi"; visible: cubuk.durum.arsiv.etkin; isaret: "●"; ipucu: "Canlıya dön (L)"; onClicked: cubuk.durum.arsiv.canliyaDon() }
        CubukDugmesi { isaret: cubuk.durum.oynatma.ses > 0 ? "♪" : "✕"; ipucu: "Sessiz (M)"; onClicked: cubuk.durum.oynatma._sessiz() }
        Slider {
            width: 120 * cubuk.k
            anchors.verticalCenter: parent.verticalCenter
            from: 0
            to: 100
            focusPolicy: Qt.NoFocus
            value: cubuk.durum.oynatma.ses
            onMoved: cubuk.durum.oynatma.ses = value
        }
    }
    CubukDugmesi {
        anchors { right: parent.right; rightMargin: 16 * cubuk.k; verticalCenter: dugmeler.verticalCenter }
        isaret: "⤢"
        ipucu: "Tam ekrandan çık (F)"
        onClicked: cubuk.durum.tamEkran(!cubuk.durum.tam)
    }
}
