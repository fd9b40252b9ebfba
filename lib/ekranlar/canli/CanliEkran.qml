import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The live TV screen: the picture over the whole window, and over its left part the categories
// and channels, which fade after 3 s without input. All logic is in CanliEkranDurum; this view
// lays out, binds and forwards input.
FocusScope {
    id: ekran
    objectName: "canliEkran"
    property string kanalId
    property string katId
    readonly property real k: Tema.olcek(width, 0.7, 1.6)
    // A back request closes the screen only in the list view; otherwise it is the screen's own.
    readonly property bool geriKapatabilir: durum.geriKapatabilir
    function geriIstegi() { durum.geriIstegi() }
    readonly property QtObject denetci: durum
    focus: true

    EkranBaglantisi { id: kopru; ekran: ekran }
    CanliEkranDurum {
        id: durum
        objectName: "canliDurum"
        arayuz: kopru
        kanalId: ekran.kanalId
        katId: ekran.katId
    }

    // Closing happens when the controller goes with the screen.
    Component.onCompleted: { durum.menuler.boyutBildir(width, height); durum.acildi() }
    onWidthChanged: durum.menuler.boyutBildir(width, height)
    onHeightChanged: durum.menuler.boyutBildir(width, height)
    StackView.onActivated: { durum.ustteMi(true); odak.forceActiveFocus() }
    StackView.onDeactivated: durum.ustteMi(false)

    Connections {
        target: durum
        function onGorunurYapIstendi() { Qt.callLater(ekran._gorunurYap) }
        function onKanalListesiBasaIstendi() { kanalListesi.contentY = 0 }
        function onAramaOdagiIstendi() { if (arama.item) { arama.item.forceActiveFocus(); arama.item.selectAll() } }
        function onOdakIstendi() { odak.forceActiveFocus() }
    }
    function _gorunurYap() {
        for (const [liste, sira] of [[kanalListesi, durum.liste.kanalIndex], [kategoriListesi, durum.liste.katIndex]]) {
            const y = durum.liste.kaydirma(sira, liste.contentY, liste.height, liste.contentHeight)
            if (y >= 0) liste.contentY = y
        }
    }

    // The screen's keyboard focus: every key goes through the key table.
    Item {
        id: odak
        objectName: "odak"
        focus: true
        Keys.onPressed: event => { event.accepted = durum.tuslar.tus(event.key, event.modifiers, event.text) }
    }

    Rectangle { anchors.fill: parent; color: Tema.ekran }

    VideoGorunum {
        objectName: "video"
        anchors.fill: parent
        oynatici: durum.oynatma.oynatici
        kip: durum.oran
    }

    // While the stream opens or reopens: a spinner over the picture, never a silent black.
    Column {
        objectName: "baglaniyor"
        visible: durum.oynatma.baglaniyor
        anchors.centerIn: parent
        spacing: 12 * ekran.k
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56 * ekran.k
            height: width
            running: parent.visible
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: Dil.dil("Bağlanılıyor…") + Dil.bos
            color: Tema.yuzeyUstu
            style: Text.Outline
            styleColor: Tema.saydam(Tema.ekran, 0.6)
            font.family: Tema.yaziTipi
            font.pixelSize: 18 * ekran.k
        }
    }

    // Whether the pointer is in the window, whatever item it is over.
    HoverHandler {
        id: fareIzi
        onHoveredChanged: durum.fareIcinde(hovered)
        // Hover events also come at a resting pointer (every frame of the picture): the
        // controller counts only a changed position as movement.
        onPointChanged: durum.fareKonumu(point.scenePosition)
    }
    MouseArea {
        id: resimFare
        anchors.fill: parent
        cursorShape: durum.imlecGizli ? Qt.BlankCursor : Qt.ArrowCursor
        onClicked: { durum.resimTiklandi(); odak.forceActiveFocus() }
        onDoubleClicked: durum.resimCiftTiklandi()
    }

    // The list layer: a darkened panel over the left 46 % of the window.
    Item {
        id: katman
        objectName: "listeKatmani"
        visible: !durum.tam
        width: parent.width * 0.46
        height: parent.height
        opacity: durum.listeGizli ? 0 : 1
        enabled: !durum.listeGizli
        Behavior on opacity { NumberAnimation { duration: 300 } }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Tema.saydam(Tema.ekran, 0.88) }
                GradientStop { position: 0.85; color: Tema.saydam(Tema.ekran, 0.7) }
                GradientStop { position: 1.0; color: Tema.saydam(Tema.ekran, 0) }
            }
        }
        // Pointer input over the lists keeps them in sight; clicks on the panel's headings and
        // margins stay on the panel (they do not reach the picture below).
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: durum._listeUyandir()
            onPositionChanged: mouse => durum.fareKonumu(mapToItem(null, mouse.x, mouse.y))
            onWheel: wheel => { durum._listeUyandir(); wheel.accepted = false }
        }

        GeriDugme {
            id: geri
            objectName: "anaMenu"
            etiket: Dil.dil("Ana Menü") + Dil.bos
            olcek: ekran.k
            x: 20 * ekran.k
            y: 16 * ekran.k
        }

        Row {
            anchors { left: parent.left; right: parent.right; top: geri.bottom; bottom: parent.bottom
                      margins: 12 * ekran.k; bottomMargin: 48 * ekran.k }
            spacing: 8 * ekran.k

            Column {
                width: (parent.width - parent.spacing) * 0.34
                height: parent.height
                spacing: 6 * ekran.k
                Yazi {
                    olcek: ekran.k
                    width: parent.width
                    height: 40 * ekran.k
                    verticalAlignment: Text.AlignVCenter
                    font.bold: true
                    text: Dil.dil("Kategori: [{0}/{1}]", [durum.liste.katIndex + 1, durum.liste.kategoriSayisi]) + Dil.bos
                }
                ListView {
                    id: kategoriListesi
                    objectName: "kategoriListesi"
                    width: parent.width
                    height: parent.height - 46 * ekran.k
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: durum.liste.kategoriModeli
                    onContentYChanged: durum.menuler.kaydirmaBildir(contentY, kanalListesi.contentY)
                    delegate: Rectangle {
                        required property int index
                        required property string ad
                        width: kategoriListesi.width
                        height: 46
                        readonly property bool secili: index === durum.liste.katIndex
                        color: secili ? (durum.liste.kategoride ? Tema.saydam(Tema.birincil, 0.75) : Tema.saydam(Tema.birincil, 0.4))
                                      : (katFare.containsMouse ? Tema.saydam(Tema.birincil, 0.15) : "transparent")
                        radius: 6
                        Yazi {
                            olcek: ekran.k
                            anchors { fill: parent; leftMargin: 10; rightMargin: 6 }
                            verticalAlignment: Text.AlignVCenter
                            text: parent.ad
                            font.bold: parent.secili
                        }
                        MouseArea {
                            id: katFare
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            acceptedButtons: Qt.LeftButton | Qt.RightButton
                            onClicked: mouse => {
                                if (mouse.button === Qt.RightButton) {
                                    const p = mapToItem(ekran, mouse.x, mouse.y)
                                    durum.menuler.kategoriSagTiklandi(parent.index, p.x, p.y)
                                } else {
                                    durum.kategoriTiklandi(parent.index)
                                }
                                odak.forceActiveFocus()
                            }
                        }
                    }
                }
            }

            Column {
                width: (parent.width - parent.spacing) * 0.66
                height: parent.height
                spacing: 6 * ekran.k
                Item {
                    width: parent.width
                    height: 40 * ekran.k
                    Loader {
                        id: arama
                        anchors { left: parent.left; right: sayac.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        active: durum.liste.seciliKat === "__tum__"
                        sourceComponent: TextField {
                            id: aramaAlani
                            objectName: "aramaAlani"
                            placeholderText: Dil.dil("Kanal adı ara…") + Dil.bos
                            font.family: Tema.yaziTipi
                            font.pixelSize: 15 * ekran.k
                            color: Tema.yuzeyUstu
                            // As typed, spaces included (the controller filters by it trimmed).
                            text: durum.liste.aramaMetni
                            leftPadding: aramaSimgesi.width + 14 * ekran.k
                            rightPadding: aramaTemizle.visible ? aramaTemizle.width + 8 : 8
                            background: Rectangle { color: Tema.saydam(Tema.yuzeyUstu, 0.1); radius: 6 }
                            onTextEdited: durum.liste._sorguDegis(text)
                            onActiveFocusChanged: durum.aramaOdagi(activeFocus)
                            Keys.onPressed: event => { event.accepted = durum.tuslar.tus(event.key, event.modifiers, event.text) }
                            Simge {
                                id: aramaSimgesi
                                objectName: "aramaSimgesi"
                                ad: "ara"
                                renk: Tema.ikincil
                                boyut: 18 * ekran.k
                                anchors { left: parent.left; leftMargin: 8 * ekran.k; verticalCenter: parent.verticalCenter }
                            }
                            AbstractButton {
                                id: aramaTemizle
                                objectName: "aramaTemizle"
                                visible: aramaAlani.text !== ""
                                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                                implicitWidth: 26 * ekran.k
                                implicitHeight: 26 * ekran.k
                                focusPolicy: Qt.NoFocus
                                hoverEnabled: true
                                contentItem: Yazi { olcek: ekran.k; text: "✕"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                                background: Rectangle { radius: height / 2; color: aramaTemizle.hovered ? Tema.saydam(Tema.yuzeyUstu, 0.15) : "transparent" }
                                onClicked: { durum.liste._sorguDegis(""); aramaAlani.forceActiveFocus() }
                            }
                        }
                    }
                    Yazi {
                        olcek: ekran.k
                        visible: !arama.active
                        anchors { left: parent.left; right: sayac.left; verticalCenter: parent.verticalCenter }
                        font.bold: true
                        text: durum.liste.seciliKatAdi
                    }
                    Yazi {
                        id: sayac
                        olcek: ekran.k
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        color: Tema.ikincil
                        text: "[" + (durum.liste.kanalSayisi > 0 ? durum.liste.kanalIndex + 1 : 0) + "/" + durum.liste.kanalSayisi + "]"
                    }
                }
                ListView {
                    id: kanalListesi
                    objectName: "kanalListesi"
                    width: parent.width
                    height: parent.height - 46 * ekran.k
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: durum.liste.kanalModeli
                    // A mouse drag on a row moves the row, it does not flick the list; the wheel
                    // scrolls it.
                    interactive: false
                    WheelHandler {
                        target: null
                        onWheel: event => {
                            const l = kanalListesi
                            const adim = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 3 * 46
                            l.contentY = Math.max(0, Math.min(Math.max(0, l.contentHeight - l.height), l.contentY - adim))
                            durum._listeUyandir()
                        }
                    }
                    onContentYChanged: { durum.menuler.kaydirmaBildir(kategoriListesi.contentY, contentY); _birakmaGuncelle() }
                    // A row being dragged (-1: none), the pointer's y in the list, and the row the
                    // drop would go before.
                    property int surukleSatiri: -1
                    property real surukleY: 0
                    property int birakma: -1
                    readonly property real kenar: 40
                    function _birakmaGuncelle() {
                        if (surukleSatiri >= 0) birakma = durum.liste.birakmaYeri(contentY + surukleY, count)
                    }
                    // Held near the top or the bottom edge, the list scrolls under the row.
                    Timer {
                        interval: 16
                        repeat: true
                        running: kanalListesi.surukleSatiri >= 0
                                 && (kanalListesi.surukleY < kanalListesi.kenar || kanalListesi.surukleY > kanalListesi.height - kanalListesi.kenar)
                        onTriggered: {
                            const l = kanalListesi
                            const adim = l.surukleY < l.kenar ? -12 : 12
                            l.contentY = Math.max(0, Math.min(Math.max(0, l.contentHeight - l.height), l.contentY + adim))
                        }
                    }
                    // Where the dragged row lands.
                    Rectangle {
                        objectName: "birakmaCizgisi"
                        visible: kanalListesi.birakma >= 0
                        z: 10
                        width: parent.width
                        height: 3
                        radius: 1.5
                        color: Tema.yuzeyUstu
                        // In the list's content, like the rows.
                        y: kanalListesi.birakma * 46 - height / 2
                    }
                    // Dragging a row reorders the list (not in move mode, and not in "Tümü", which
                    // has no order of its own). The handler belongs to the list, so a row
                    // scrolled away meanwhile does not end the drag.
                    DragHandler {
                        enabled: !durum.menuler.tasima && durum.liste.seciliKat !== "__tum__"
                        target: null
                        xAxis.enabled: false
                        grabPermissions: PointerHandler.CanTakeOverFromAnything
                        function _listede(p) { return kanalListesi.mapFromItem(null, p.x, p.y) }
                        onActiveChanged: {
                            const l = kanalListesi
                            if (active) {
                                const i = l.indexAt(10, l.contentY + _listede(centroid.scenePressPosition).y)
                                if (i < 0) return
                                l.surukleSatiri = i
                                l.surukleY = _listede(centroid.scenePosition).y
                                l._birakmaGuncelle()
                                return
                            }
                            if (l.surukleSatiri < 0) return
                            const eski = l.surukleSatiri
                            const hedef = l.birakma
                            l.surukleSatiri = -1
                            l.birakma = -1
                            durum.menuler.kanalBirakildi(eski, hedef)
                            odak.forceActiveFocus()
                        }
                        onCentroidChanged: {
                            if (!active || kanalListesi.surukleSatiri < 0) return
                            kanalListesi.surukleY = _listede(centroid.scenePosition).y
                            kanalListesi._birakmaGuncelle()
                        }
                    }
                    delegate: Rectangle {
                        id: satir
                        required property int index
                        required property string ad
                        required property string logo
                        required property int no
                        required property bool favori
                        required property bool oynayan
                        width: kanalListesi.width
                        height: 46
                        radius: 6
                        readonly property bool secili: index === durum.liste.kanalIndex
                        opacity: kanalListesi.surukleSatiri === index ? 0.85 : 1
                        color: secili ? (durum.menuler.tasima ? Tema.saydam(Tema.birincil, 0.95)
                                                      : durum.liste.kategoride ? Tema.saydam(Tema.birincil, 0.35) : Tema.saydam(Tema.birincil, 0.7))
                                      : (kanalFare.containsMouse ? Tema.saydam(Tema.yuzeyUstu, 0.08) : "transparent")
                        border.color: Tema.yuzeyUstu
                        border.width: secili && durum.menuler.tasima ? 2 : 0
                        Row {
                            anchors { fill: parent; leftMargin: 6; rightMargin: 8 }
                            spacing: 8
                            Yazi {
                                olcek: ekran.k
                                width: 34
                                anchors.verticalCenter: parent.verticalCenter
                                horizontalAlignment: Text.AlignRight
                                color: satir.oynayan ? Tema.kehribar : Tema.soluk
                                text: satir.no
                            }
                            KanalLogo {
                                boyut: 34
                                adres: satir.logo
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Yazi {
                                olcek: ekran.k
                                width: parent.width - 34 - 34 - 3 * 8 - (satir.favori ? 20 : 0) - (satir.oynayan ? 14 : 0)
                                anchors.verticalCenter: parent.verticalCenter
                                text: satir.ad
                            }
                            Yazi {
                                olcek: ekran.k
                                visible: satir.favori
                                anchors.verticalCenter: parent.verticalCenter
                                color: Tema.kehribar
                                text: " ★"
                            }
                            Rectangle {
                                visible: satir.oynayan
                                width: 8; height: 8; radius: 4
                                color: Tema.birincil
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        MouseArea {
                            id: kanalFare
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            acceptedButtons: Qt.LeftButton | Qt.RightButton
                            onClicked: mouse => {
                                if (mouse.button === Qt.RightButton) {
                                    const p = mapToItem(ekran, mouse.x, mouse.y)
                                    durum.menuler.kanalSagTiklandi(satir.index, p.x, p.y)
                                } else {
                                    durum.kanalTiklandi(satir.index)
                                }
                                odak.forceActiveFocus()
                            }
                            onDoubleClicked: mouse => { if (mouse.button === Qt.LeftButton) durum.kanalCiftTiklandi(satir.index) }
                        }
                    }
                    Yazi {
                        olcek: ekran.k
                        anchors.centerIn: parent
                        width: parent.width - 20
                        visible: durum.liste.kanalSayisi === 0
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        maximumLineCount: 3
                        color: Tema.soluk
                        text: (durum.liste.seciliKat === "__tum__" ? Dil.dil("Bu adla kanal bulunamadı")
                               : durum.liste.seciliKat === "__fav__" ? Dil.dil("Favori kanal yok. Kanala sağ tıklayıp \"Favorilere ekle\" deyin.")
                               : Dil.dil("Bu kategoride kanal yok")) + Dil.bos
                    }
                }
            }
        }
    }

    // The key legend, bottom right of the list view.
    Row {
        objectName: "lejant"
        visible: !durum.tam
        opacity: katman.opacity
        // Faded with the lists: a click goes to the picture.
        enabled: !durum.listeGizli
        anchors { right: parent.right; bottom: parent.bottom; margins: 14 * ekran.k }
        spacing: 14 * ekran.k
        Repeater {
            model: [
                { etiket: "Favori liste", tus: "F1", renk: Tema.kehribar },
                { etiket: "Yayın akışı", tus: "F2", renk: "#2196F3" },
                { etiket: "Favori", tus: "F3", renk: "#E91E63" },
                { etiket: "Dil", tus: "F4", renk: "#9C27B0" },
                { etiket: "Ara", tus: "Ctrl+F", renk: Tema.birincil }
            ]
            delegate: Item {
                id: anahtar
                required property var modelData
                required property int index
                implicitWidth: anahtarSatiri.implicitWidth
                implicitHeight: anahtarSatiri.implicitHeight
                Row {
                    id: anahtarSatiri
                    spacing: 6 * ekran.k
                    Rectangle {
                        width: 10 * ekran.k; height: width; radius: 2
                        color: anahtar.modelData.renk
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Yazi {
                        text: Dil.dil(anahtar.modelData.etiket) + Dil.bos
                        font.pixelSize: 13 * ekran.k
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Rectangle {
                        width: tusYazi.implicitWidth + 10 * ekran.k
                        height: tusYazi.implicitHeight + 4 * ekran.k
                        radius: 4
                        color: Tema.saydam(Tema.yuzeyUstu, 0.15)
                        anchors.verticalCenter: parent.verticalCenter
                        Yazi { id: tusYazi; anchors.centerIn: parent; text: anahtar.modelData.tus; font.pixelSize: 12 * ekran.k }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        switch (anahtar.index) {
                        case 0: durum.tuslar.sahteTus(); break
                        case 1: durum.rehber._akisAc(); break
                        case 2: durum.menuler._favori(); break
                        case 3: durum.oynatma._sesDili(); break
                        case 4: durum._ara(); break
                        }
                        if (anahtar.index !== 4) odak.forceActiveFocus()
                    }
                }
            }
        }
    }

    // Full-screen view: the control bar along the bottom while the pointer is in the window.
    CanliKontrolCubugu {
        id: kontrolCubugu
        durum: durum
        k: ekran.k
        odakla: () => odak.forceActiveFocus()
        visible: durum.tam && durum.rehber.bilgiGorunur && fareIzi.hovered
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
    }

    // Full-screen view: back to the list.
    GeriDugme {
        objectName: "liste"
        visible: durum.tam && durum.rehber.bilgiGorunur && fareIzi.hovered
        etiket: Dil.dil("Liste") + Dil.bos
        olcek: ekran.k
        x: 20 * ekran.k
        y: 16 * ekran.k
        eylem: () => durum.tamEkran(false)
    }

    // The clock, top right: always in the list view, with the overlay in full-screen view.
    Text {
        objectName: "saat"
        anchors { right: parent.right; top: parent.top; rightMargin: 24 * ekran.k; topMargin: 16 * ekran.k }
        textFormat: Text.PlainText
        text: durum.rehber.saat
        color: Tema.yuzeyUstu
        style: Text.Outline
        styleColor: Tema.saydam(Tema.ekran, 0.6)
        font.family: Tema.yaziTipi
        font.pixelSize: 22 * ekran.k
        font.bold: true
        opacity: durum.tam ? (durum.rehber.bilgiGorunur ? 1 : 0) : 1
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }

    // The info box: right of the lists in the list view, along the bottom in full-screen view.
    CanliBilgiKutusu {
        durum: durum
        k: ekran.k
        visible: durum.oynatma.oynayanSid !== ""
        x: ekran.width * (durum.tam ? 0.02 : 0.47)
        width: ekran.width * (durum.tam ? 0.96 : 0.51)
        // In full-screen view above the control bar (taller with the archive's seek row).
        y: ekran.height - height - (durum.tam ? kontrolCubugu.height + 8 * ekran.k : 54 * ekran.k)
        opacity: durum.tam ? (durum.rehber.bilgiGorunur ? 1 : 0) : katman.opacity
        enabled: durum.tam ? durum.rehber.bilgiGorunur : !durum.listeGizli
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }

    // The programme guide panel along the right edge.
    Loader {
        active: durum.rehber.akisAcik
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: Math.max(360, Math.min(620, ekran.width * 0.4))
        sourceComponent: CanliAkisPaneli {
            // Inside the component `durum` would name the panel's own property.
            durum: ekran.denetci
            k: ekran.k
            odakla: () => odak.forceActiveFocus()
        }
    }

    // Move mode's strip, centred near the bottom.
    TasimaSeridi {
        visible: durum.menuler.tasima
        durum: durum
        k: ekran.k
        odakla: () => odak.forceActiveFocus()
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 40 * ekran.k }
    }
}
