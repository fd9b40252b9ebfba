import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The programme guide panel along the right edge: channel and close button, the day tabs, the
// selected day's programmes (the one on air tinted, ended ones dimmed, the highlighted one
// framed, those the archive has marked) and the key hint.
Rectangle {
    id: panel
    objectName: "akisPaneli"
    required property var durum
    required property real k
    // Gives the screen's keyboard focus back.
    property var odakla: function () {}

    color: Qt.rgba(0.06, 0.07, 0.09, 0.96)
    border.color: Tema.saydam(Tema.yuzeyUstu, 0.08)

    Connections {
        target: panel.durum.rehber
        function onAkisSimdiyeKaydirIstendi() { Qt.callLater(panel._simdiyeKaydir) }
        function onAkisSatiraKaydirIstendi(i) { Qt.callLater(panel._satiraKaydir, i) }
    }
    // The rows may not be laid out yet when the list changed in this frame.
    function _enFazla() { sutun.forceLayout(); return Math.max(0, sutun.implicitHeight - liste.height) }
    function _simdiyeKaydir() {
        if (liste.height <= 0 || !liste.visible) return
        liste.contentY = panel.durum.rehber.akisKaydirma(panel._enFazla())
    }
    // Just enough to bring row `i` into sight.
    function _satiraKaydir(i) {
        const s = satirlar.itemAt(i)
        if (!s || liste.height <= 0) return
        const enFazla = panel._enFazla()
        let hedef = liste.contentY
        if (s.y < hedef) hedef = s.y
        else if (s.y + s.height > hedef + liste.height) hedef = s.y + s.height - liste.height
        hedef = Math.max(0, Math.min(hedef, enFazla))
        if (hedef === liste.contentY) return
        kaydirma.to = hedef
        kaydirma.restart()
    }
    NumberAnimation { id: kaydirma; target: liste; property: "contentY"; duration: 120; easing.type: Easing.OutCubic }
    // Clicks in the panel stay in it.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: wheel => { wheel.accepted = false } }

    Column {
        anchors { fill: parent; margins: 16 * panel.k }
        spacing: 10 * panel.k

        Item {
            width: parent.width
            height: 48 * panel.k
            Column {
                anchors { left: parent.left; right: kapat.left; rightMargin: 8 * panel.k; verticalCenter: parent.verticalCenter }
                Yazi {
                    objectName: "akisKanal"
                    width: parent.width
                    maximumLineCount: 1
                    font.bold: true
                    font.pixelSize: 18 * panel.k
                    text: panel.durum.oynatma.oynayanAd
                }
                Yazi {
                    color: Tema.soluk
                    font.pixelSize: 13 * panel.k
                    text: Dil.dil("Yayın akışı") + Dil.bos
                }
            }
            AbstractButton {
                id: kapat
                objectName: "akisKapat"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                implicitWidth: 36 * panel.k
                implicitHeight: 36 * panel.k
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                contentItem: Yazi { text: "✕"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; font.pixelSize: 18 * panel.k }
                background: Rectangle { radius: height / 2; color: kapat.hovered ? Tema.saydam(Tema.yuzeyUstu, 0.15) : "transparent" }
                ToolTip.visible: hovered
                ToolTip.delay: Tema.ipucuGecikmesi
                ToolTip.text: Dil.dil("Kapat (Esc)") + Dil.bos
                onClicked: { panel.durum.rehber._akisAc(); panel.odakla() }
            }
        }

        ListView {
            id: gunler
            objectName: "akisGunleri"
            width: parent.width
            height: 34 * panel.k
            orientation: ListView.Horizontal
            spacing: 6 * panel.k
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: panel.durum.rehber.akisGunleri
            currentIndex: panel.durum.rehber.akisGun
            onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
            delegate: AbstractButton {
                id: sekme
                required property string modelData
                required property int index
                readonly property bool secili: index === panel.durum.rehber.akisGun
                height: gunler.height
                implicitWidth: sekmeYazi.implicitWidth + 24 * panel.k
                focusPolicy: Qt.NoFocus
                contentItem: Yazi {
                    id: sekmeYazi
                    font.pixelSize: 14 * panel.k
                    text: sekme.modelData
                    font.bold: sekme.secili
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: 6 * panel.k
                    color: sekme.secili ? Tema.saydam(Tema.birincil, 0.9) : (sekme.hovered ? Tema.saydam(Tema.yuzeyUstu, 0.12) : Tema.saydam(Tema.yuzeyUstu, 0.06))
                }
                onClicked: { panel.durum.rehber.akisGunSec(sekme.index); panel.odakla() }
            }
        }

        Item {
            width: parent.width
            height: parent.height - y - ipucu.height - parent.spacing

            BusyIndicator {
                anchors.centerIn: parent
                running: panel.durum.rehber.akisYukleniyor
                visible: running
            }
            Yazi {
                font.pixelSize: 14 * panel.k
                satirli: true
                elide: Text.ElideRight
                objectName: "akisBos"
                anchors.centerIn: parent
                width: parent.width - 20 * panel.k
                visible: !panel.durum.rehber.akisYukleniyor && satirlar.count === 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: Tema.soluk
                text: Dil.dil("Bu kanal için yayın akışı bilgisi yok.") + Dil.bos
            }
            Flickable {
                id: liste
                objectName: "akisListesi"
                anchors.fill: parent
                visible: satirlar.count > 0
                clip: true
                contentWidth: width
                contentHeight: sutun.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: sutun
                    width: liste.width
                    spacing: 4 * panel.k
                    Repeater {
                        id: satirlar
                        model: panel.durum.rehber.akisProgramlari
                        delegate: Rectangle {
                            id: satir
                            required property var modelData
                            required property int index
                            readonly property bool secili: index === panel.durum.rehber.akisSecili
                            objectName: "akisSatiri" + index
                            width: sutun.width
                            implicitHeight: Math.max(58, metin.implicitHeight + 16 * panel.k)
                            radius: 6 * panel.k
                            opacity: modelData.gecti ? 0.5 : 1
                            color: secili ? Tema.saydam(Tema.yuzeyUstu, 0.16) : (modelData.yayinda || modelData.oynuyor ? Tema.saydam(Tema.birincil, 0.22) : "transparent")
                            border.color: secili ? Tema.kehribar : (modelData.yayinda ? Tema.saydam(Tema.birincil, 0.8) : "transparent")
                            border.width: secili ? 2 : (modelData.yayinda ? 1 : 0)
                            MouseArea {
                                anchors.fill: parent
                                onClicked: panel.durum.rehber.akisSatirSec(satir.index)
                                onDoubleClicked: { panel.durum.rehber.akisSatirSec(satir.index); panel.durum.rehber._akisOynat() }
                            }
                            Yazi {
                                id: saatler
                                font.pixelSize: 14 * panel.k
                                x: 10 * panel.k
                                y: 8 * panel.k
                                width: 110 * panel.k
                                color: satir.modelData.yayinda ? Tema.kehribar : Tema.ikincil
                                font.bold: satir.modelData.yayinda
                                text: satir.modelData.saatler
                            }
                            // Playable from the archive.
                            Simge {
                                objectName: "arsivIsareti"
                                visible: satir.modelData.arsiv
                                ad: satir.modelData.oynuyor ? "oynat" : "arsiv"
                                boyut: 16 * panel.k
                                renk: satir.modelData.oynuyor ? Tema.kehribar : Tema.ikincil
                                x: saatler.x
                                y: saatler.y + saatler.implicitHeight + 6 * panel.k
                            }
                            Column {
                                id: metin
                                x: saatler.x + saatler.width + 8 * panel.k
                                y: 8 * panel.k
                                width: satir.width - x - 10 * panel.k
                                spacing: 3 * panel.k
                                Yazi {
                                    font.pixelSize: 14 * panel.k
                                    width: parent.width
                                    maximumLineCount: 1
                                    font.weight: Font.DemiBold
                                    text: satir.modelData.baslik
                                }
                                Yazi {
                                    width: parent.width
                                    visible: text !== ""
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 3
                                    color: Tema.ikincil
                                    font.pixelSize: 12 * panel.k
                                    text: satir.modelData.aciklama
                                }
                                Rectangle {
                                    visible: satir.modelData.ilerleme >= 0
                                    width: parent.width
                                    height: 3 * panel.k
                                    radius: height / 2
                                    color: Tema.saydam(Tema.yuzeyUstu, 0.2)
                                    Rectangle {
                                        width: parent.width * Math.max(0, satir.modelData.ilerleme)
                                        height: parent.height
                                        radius: parent.radius
                                        color: Tema.kehribar
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Yazi {
            id: ipucu
            width: parent.width
            color: Tema.soluk
            font.pixelSize: 12 * panel.k
            horizontalAlignment: Text.AlignHCenter
            text: Dil.dil("← → gün   ↑ ↓ seç   Enter oynat   Esc kapat") + Dil.bos
        }
    }
}
