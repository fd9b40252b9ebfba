import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The TV guide grid: a list of channel rows, each with the programme cells that overlap the time
// window, under a half-hour axis with a line at now. Only the rows in view have delegates, and a
// row makes only the cells its model entry gives (those in the window). All logic is in
// RehberEkranDurum; this view lays out, binds and forwards input.
FocusScope {
    id: ekran
    objectName: "rehberEkran"
    readonly property real k: Tema.olcek(width, 0.7, 1.6)
    readonly property real satirYuksekligi: 54 * k
    readonly property real kanalGenisligi: 250 * k
    focus: true

    EkranBaglantisi { id: kopru; ekran: ekran }
    RehberEkranDurum {
        id: durum
        objectName: "rehberDurum"
        arayuz: kopru
    }

    Component.onCompleted: { durum.acildi(); Qt.callLater(ekran._konumla) }
    StackView.onRemoved: durum.kapandi()
    StackView.onActivated: odak.forceActiveFocus()

    Connections {
        target: durum
        function onGorunurYapIstendi() { Qt.callLater(ekran._konumla) }
        function onSayfaKaydirIstendi(satirlar) { ekran._dikeyKaydir(-satirlar * ekran.satirYuksekligi) }
    }
    // The highlighted row in view.
    function _konumla() {
        if (durum.kanalIndex >= 0 && durum.kanalIndex < liste.count)
            liste.positionViewAtIndex(durum.kanalIndex, ListView.Contain)
        if (kategoriListesi.visible)
            kategoriListesi.positionViewAtIndex(durum.katImlec, ListView.Contain)
    }

    // The rows scrolled by `adim` pixels (positive: towards the top), within the list's ends.
    function _dikeyKaydir(adim) {
        const enAz = liste.originY
        const enCok = Math.max(enAz, liste.originY + liste.contentHeight - liste.height)
        liste.contentY = Math.max(enAz, Math.min(enCok, liste.contentY - adim))
    }

    // The screen's keyboard focus: every key goes through the key table.
    Item {
        id: odak
        objectName: "odak"
        focus: true
        Keys.onPressed: event => { event.accepted = durum._tus(event.key, event.modifiers, event.text) }
    }

    ArkaPlan {
        anchors.fill: parent

        Item {
            id: alan
            anchors {
                fill: parent
                leftMargin: parent.width * 0.02
                rightMargin: parent.width * 0.02
                topMargin: 14 * ekran.k
                bottomMargin: 14 * ekran.k
            }

            // -- title, category, the highlighted programme
            Row {
                id: baslik
                height: 48 * ekran.k
                spacing: 14 * ekran.k
                GeriDugme {
                    objectName: "geri"
                    olcek: ekran.k
                    anchors.verticalCenter: parent.verticalCenter
                }
                Yazi {
                    text: Dil.dil("TV Rehberi") + Dil.bos
                    font.pixelSize: 22 * ekran.k
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
                Rectangle {
                    objectName: "kategoriDugmesi"
                    anchors.verticalCenter: parent.verticalCenter
                    height: 32 * ekran.k
                    width: katYazi.implicitWidth + 28 * ekran.k
                    radius: height / 2
                    color: durum.kategoride ? Tema.birincil : Tema.saydam(Tema.yuzeyUstu, 0.08)
                    Yazi {
                        id: katYazi
                        objectName: "katAdi"
                        olcek: ekran.k
                        anchors.centerIn: parent
                        text: durum.katAdi
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: { durum.kategoriDugmesi(); odak.forceActiveFocus() }
                    }
                }
            }
            Column {
                id: bilgi
                anchors { left: baslik.right; leftMargin: 24 * ekran.k; right: parent.right; verticalCenter: baslik.verticalCenter }
                Yazi {
                    objectName: "seciliBaslik"
                    olcek: ekran.k
                    width: parent.width
                    font.bold: true
                    text: durum.secili.baslik
                }
                Yazi {
                    objectName: "seciliSaatler"
                    olcek: ekran.k
                    width: parent.width
                    color: Tema.ikincil
                    font.pixelSize: 13 * ekran.k
                    text: durum.secili.kanal + (durum.secili.saatler !== "" ? "  ·  " + durum.secili.saatler : "")
                }
            }

            // -- the time axis
            Item {
                id: eksen
                anchors { top: baslik.bottom; topMargin: 10 * ekran.k; left: parent.left; leftMargin: ekran.kanalGenisligi; right: parent.right }
                height: 28 * ekran.k
                Repeater {
                    model: durum.saatler
                    delegate: Yazi {
                        required property var modelData
                        objectName: "saat"
                        olcek: ekran.k
                        x: modelData.x * eksen.width + 6 * ekran.k
                        anchors.verticalCenter: parent.verticalCenter
                        color: Tema.ikincil
                        text: modelData.etiket
                    }
                }
            }

            // -- the rows
            ListView {
                id: liste
                objectName: "rehberListesi"
                anchors { top: eksen.bottom; left: parent.left; right: parent.right; bottom: aciklama.visible ? aciklama.top : parent.bottom }
                clip: true
                cacheBuffer: 0
                // Rows scrolled out are kept for the rows scrolled in (paging makes no new items).
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: durum.kanalModeli
                currentIndex: durum.kanalIndex
                highlightFollowsCurrentItem: false
                onHeightChanged: durum.sayfaBildir(Math.max(1, Math.floor(height / ekran.satirYuksekligi)))
                delegate: Item {
                    id: satir
                    required property int index
                    required property int no
                    required property string ad
                    required property string logo
                    required property bool secili
                    required property var hucreler
                    objectName: "satir" + index
                    // Kept for reuse, out of sight.
                    property bool havuzda: false
                    ListView.onPooled: havuzda = true
                    ListView.onReused: havuzda = false
                    width: liste.width
                    height: ekran.satirYuksekligi

                    Rectangle {
                        id: kanalAlani
                        width: ekran.kanalGenisligi - 4 * ekran.k
                        height: parent.height - 3 * ekran.k
                        radius: 6 * ekran.k
                        color: satir.secili ? Tema.saydam(Tema.birincil, 0.35) : Tema.saydam(Tema.ekran, 0.45)
                        Row {
                            anchors { fill: parent; leftMargin: 8 * ekran.k }
                            spacing: 8 * ekran.k
                            Yazi {
                                olcek: ekran.k
                                width: 40 * ekran.k
                                anchors.verticalCenter: parent.verticalCenter
                                horizontalAlignment: Text.AlignRight
                                color: Tema.ikincil
                                text: satir.no
                            }
                            KanalLogo {
                                boyut: 36 * ekran.k
                                adres: satir.logo
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Yazi {
                                objectName: "kanalAdi"
                                olcek: ekran.k
                                width: kanalAlani.width - 110 * ekran.k
                                anchors.verticalCenter: parent.verticalCenter
                                text: satir.ad
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: { durum.tiklandi(satir.index, 0); odak.forceActiveFocus() }
                        }
                    }

                    Item {
                        id: hucreAlani
                        anchors { left: kanalAlani.right; leftMargin: 4 * ekran.k; right: parent.right }
                        height: parent.height - 3 * ekran.k
                        // By count, so that new cells of the same number (time scrolled, the
                        // highlight moved, a reused row) rebind instead of being made again.
                        Repeater {
                            model: satir.hucreler.length
                            delegate: Rectangle {
                                id: hucre
                                required property int index
                                readonly property var modelData: satir.hucreler[index] || ({})
                                objectName: modelData.secili ? "seciliHucre" : "hucre"
                                x: modelData.x * hucreAlani.width
                                width: Math.max(1, modelData.g * hucreAlani.width - 3 * ekran.k)
                                height: hucreAlani.height
                                radius: 5 * ekran.k
                                color: modelData.secili ? Tema.birincil
                                                        : modelData.yayinda ? Tema.saydam(Tema.yuzeyUstu, 0.16) : Tema.saydam(Tema.yuzeyUstu, 0.08)
                                border.width: modelData.secili ? 0 : 1
                                border.color: Tema.saydam(Tema.yuzeyUstu, 0.06)
                                opacity: modelData.gecti && !modelData.secili ? 0.55 : 1
                                // Playable from the archive: the archive mark before the title.
                                Simge {
                                    id: arsivIsareti
                                    objectName: "arsivIsareti"
                                    visible: hucre.modelData.arsivli === true
                                    ad: "arsiv"
                                    boyut: 16 * ekran.k
                                    renk: hucre.modelData.secili ? Tema.birincilUstu : Tema.yuzeyUstu
                                    anchors { left: parent.left; leftMargin: 6 * ekran.k; verticalCenter: parent.verticalCenter }
                                }
                                Yazi {
                                    objectName: "hucreBaslik"
                                    olcek: ekran.k
                                    anchors { left: arsivIsareti.visible ? arsivIsareti.right : parent.left; right: parent.right; leftMargin: (arsivIsareti.visible ? 4 : 8) * ekran.k; rightMargin: 6 * ekran.k; verticalCenter: parent.verticalCenter }
                                    color: hucre.modelData.secili ? Tema.birincilUstu : Tema.yuzeyUstu
                                    text: hucre.modelData.baslik || ""
                                }
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: mouse => { durum.tiklandi(satir.index, mouse.x / width); odak.forceActiveFocus() }
                            onDoubleClicked: mouse => { durum.ciftTiklandi(satir.index, mouse.x / width); odak.forceActiveFocus() }
                            // Across the time axis: a sideways wheel, or the wheel with Shift;
                            // up and down scroll the rows (a touchpad by its pixels).
                            onWheel: wheel => {
                                if (wheel.angleDelta.x !== 0)
                                    durum.yatayTekerlek(wheel.angleDelta.x)
                                else if (wheel.modifiers & Qt.ShiftModifier)
                                    durum.yatayTekerlek(wheel.angleDelta.y)
                                else
                                    ekran._dikeyKaydir(wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y)
                                wheel.accepted = true
                            }
                        }
                    }
                }
            }

            // The line at now, over the rows.
            Rectangle {
                objectName: "simdiCizgisi"
                visible: durum.simdiX >= 0
                x: ekran.kanalGenisligi + 4 * ekran.k + durum.simdiX * (liste.width - ekran.kanalGenisligi - 4 * ekran.k) - width / 2
                anchors { top: eksen.bottom; bottom: liste.bottom }
                width: 2 * ekran.k
                color: Tema.hata
            }

            // The description of the highlighted programme (Enter on one to come).
            Rectangle {
                id: aciklama
                objectName: "aciklama"
                visible: durum.aciklamaAcik
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 110 * ekran.k
                radius: 8 * ekran.k
                color: Tema.saydam(Tema.ekran, 0.7)
                Yazi {
                    objectName: "aciklamaMetni"
                    olcek: ekran.k
                    satirli: true
                    anchors { fill: parent; margins: 12 * ekran.k }
                    text: durum.secili.aciklama
                }
            }

            // -- the category selector, over the channel column
            Rectangle {
                id: kategoriPaneli
                objectName: "kategoriPaneli"
                visible: durum.kategoride
                anchors { top: eksen.top; bottom: parent.bottom; left: parent.left }
                width: ekran.kanalGenisligi
                radius: 8 * ekran.k
                color: Qt.rgba(0.05, 0.05, 0.05, 0.96)
                border.width: 1
                border.color: Tema.saydam(Tema.yuzeyUstu, 0.4)
                ListView {
                    id: kategoriListesi
                    anchors { fill: parent; margins: 6 * ekran.k }
                    clip: true
                    model: durum.kategoriler
                    delegate: Rectangle {
                        id: katSatir
                        required property int index
                        required property string modelData
                        objectName: "kategori" + index
                        width: kategoriListesi.width
                        height: 42 * ekran.k
                        radius: 6 * ekran.k
                        color: index === durum.katImlec ? Tema.birincil : "transparent"
                        Yazi {
                            olcek: ekran.k
                            anchors { fill: parent; leftMargin: 10 * ekran.k }
                            verticalAlignment: Text.AlignVCenter
                            text: katSatir.modelData
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: { durum.kategoriTiklandi(katSatir.index); odak.forceActiveFocus() }
                        }
                    }
                }
            }

            Yazi {
                objectName: "bos"
                visible: durum.kanalSayisi === 0
                anchors.centerIn: liste
                font.pixelSize: 18 * ekran.k
                text: Dil.dil("Bu kategoride kanal yok") + Dil.bos
            }
        }
    }
}
