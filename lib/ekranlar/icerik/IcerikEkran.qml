import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The film or series browser: a title bar with the search box, the categories on the left and
// the poster grid on the right. All logic is in IcerikEkranDurum; this view lays out, binds and
// forwards keys.
FocusScope {
    id: ekran
    objectName: "icerikEkran"
    property bool dizi: false
    readonly property real k: Tema.olcek(width, 0.7, 1.6)
    // A back request first clears the search.
    readonly property bool geriKapatabilir: durum.sorgu === ""
    function geriIstegi() { durum._geri() }
    focus: true

    EkranBaglantisi { id: kopru; ekran: ekran }
    IcerikEkranDurum {
        id: durum
        objectName: "icerikDurum"
        arayuz: kopru
        dizi: ekran.dizi
    }
    Component.onCompleted: durum.acildi()
    Component.onDestruction: durum.kapandi()
    StackView.onActivated: ekran._odakla()

    Connections {
        target: durum
        function onAramaTemizleIstendi() { arama.clear() }
        function onAramaOdagiIstendi() { arama.forceActiveFocus(); arama.selectAll() }
        function onIzgaraBasaIstendi() { izgara.contentY = izgara.originY }
        function onOdakDegisti() {
            if (durum.bolge !== "arama") ekran._odakla()
            ekran._kartiGoster()
        }
    }
    // The card with the keyboard is always drawn: when it is not wholly in sight (keys faster
    // than the scrolling, the continue row reordered), the grid brings it in.
    function _kartiGoster() {
        if (durum.bolge !== "izgara" || durum.kartOdak < 0 || durum.kartOdak >= izgara.count) return
        const hucre = izgara.itemAtIndex(durum.kartOdak)
        if (hucre) {
            const ust = hucre.y - izgara.contentY
            if (ust >= -0.5 && ust + hucre.height <= izgara.height + 0.5) return
        }
        izgara.positionViewAtIndex(durum.kartOdak, GridView.Contain)
    }
    function _odakla() {
        if (durum.bolge === "tekrar" && tekrar.visible) tekrar.forceActiveFocus()
        else odak.forceActiveFocus()
    }

    // Every key outside the search box goes through the controller.
    Item {
        id: odak
        objectName: "odak"
        focus: true
        Keys.onPressed: event => { event.accepted = durum._tus(event.key, event.modifiers) }
    }

    ArkaPlan {
        anchors.fill: parent

        // Title bar.
        Item {
            id: ust
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 * ekran.k }
            height: 48 * ekran.k
            GeriDugme {
                id: geri
                objectName: "geri"
                olcek: ekran.k
                anchors.verticalCenter: parent.verticalCenter
                eylem: () => durum._geri()
            }
            Row {
                anchors { left: geri.right; leftMargin: 16 * ekran.k; verticalCenter: parent.verticalCenter }
                spacing: 10 * ekran.k
                Simge { ad: ekran.dizi ? "tiyatro" : "film"; boyut: 24 * ekran.k; anchors.verticalCenter: parent.verticalCenter }
                Yazi {
                    objectName: "baslik"
                    font.pixelSize: 22 * ekran.k
                    font.bold: true
                    text: Dil.dil(ekran.dizi ? "Diziler" : "Filmler") + Dil.bos
                }
                Yazi {
                    olcek: ekran.k
                    objectName: "sayi"
                    visible: !durum.yukleniyor && durum.hata === ""
                    anchors.verticalCenter: parent.verticalCenter
                    color: Tema.soluk
                    text: "(" + durum.satirSayisi + ")"
                }
            }
            TextField {
                id: arama
                objectName: "arama"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: Math.min(380 * ekran.k, parent.width * 0.35)
                placeholderText: Dil.dil(ekran.dizi ? "Dizi ara  (Ctrl+F)" : "Film ara  (Ctrl+F)") + Dil.bos
                font.family: Tema.yaziTipi
                font.pixelSize: 15 * ekran.k
                color: Tema.yuzeyUstu
                rightPadding: temizle.visible ? temizle.width + 8 : 8
                background: Rectangle { color: Tema.saydam(Tema.yuzeyUstu, 0.1); radius: 6 * ekran.k }
                onTextEdited: durum.sorguDegis(text)
                onActiveFocusChanged: durum.aramaOdagi(activeFocus)
                Keys.onPressed: event => {
                    const ctrlF = event.key === Qt.Key_F && (event.modifiers & Qt.ControlModifier)
                    if (event.key === Qt.Key_Escape || event.key === Qt.Key_Down || event.key === Qt.Key_Return
                            || event.key === Qt.Key_Enter || ctrlF)
                        event.accepted = durum._tus(event.key, event.modifiers)
                }
                AbstractButton {
                    id: temizle
                    objectName: "temizle"
                    visible: durum.sorgu !== ""
                    anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                    implicitWidth: 28 * ekran.k
                    implicitHeight: 28 * ekran.k
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    contentItem: Yazi { olcek: ekran.k; text: "✕"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    background: Rectangle { radius: height / 2; color: temizle.hovered ? Tema.saydam(Tema.yuzeyUstu, 0.15) : "transparent" }
                    ToolTip.visible: hovered
                    ToolTip.delay: Tema.ipucuGecikmesi
                    ToolTip.text: Dil.dil("Temizle") + Dil.bos
                    onClicked: { arama.clear(); durum.sorguDegis("") }
                }
            }
        }

        // Body: spinner, error, or the categories and the grid.
        Item {
            anchors { left: parent.left; right: parent.right; top: ust.bottom; bottom: parent.bottom; margins: 16 * ekran.k }

            BusyIndicator {
                anchors.centerIn: parent
                running: durum.yukleniyor
                visible: running
            }
            Column {
                anchors.centerIn: parent
                visible: !durum.yukleniyor && durum.hata !== ""
                spacing: 16 * ekran.k
                Yazi {
                    objectName: "hata"
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Tema.ikincil
                    font.pixelSize: 17 * ekran.k
                    text: durum.hata
                }
                KirmiziDugme {
                    id: tekrar
                    objectName: "tekrar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: durum.tekrarVar
                    text: Dil.dil("Tekrar dene") + Dil.bos
                    yaziBoyu: 15 * ekran.k
                    onClicked: durum.yukle()
                    onVisibleChanged: if (visible) ekran._odakla()
                    Keys.onPressed: event => { event.accepted = durum._tus(event.key, event.modifiers) }
                }
            }

            Item {
                anchors.fill: parent
                visible: !durum.yukleniyor && durum.hata === ""

                ListView {
                    id: kategoriler
                    objectName: "kategoriler"
                    width: ekran.width / 5
                    height: parent.height
                    clip: true
                    spacing: 2 * ekran.k
                    boundsBehavior: Flickable.StopAtBounds
                    model: durum.kategoriModeli
                    currentIndex: durum.katOdak
                    highlightFollowsCurrentItem: false
                    onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
                    delegate: Rectangle {
                        id: katSatiri
                        required property var kategori
                        required property int index
                        readonly property bool secili: kategori.id === durum.seciliKat && durum.sorgu === ""
                        readonly property bool odakli: index === durum.katOdak && durum.bolge === "kategori"
                        width: kategoriler.width
                        height: 42 * ekran.k
                        radius: 6 * ekran.k
                        color: secili ? Tema.saydam(Tema.birincil, 0.45)
                                      : (odakli || katFare.containsMouse ? Tema.saydam(Tema.yuzeyUstu, 0.1) : "transparent")
                        border.color: Tema.yuzeyUstu
                        border.width: odakli ? 1 : 0
                        Row {
                            anchors { left: parent.left; right: sayi.left; leftMargin: 10 * ekran.k; rightMargin: 6 * ekran.k
                                      verticalCenter: parent.verticalCenter }
                            spacing: 6 * ekran.k
                            Yazi { olcek: ekran.k; visible: katSatiri.kategori.devam; text: "⟲"; color: Tema.kehribar }
                            Yazi {
                                olcek: ekran.k
                                width: parent.width - (katSatiri.kategori.devam ? 24 * ekran.k : 0)
                                font.bold: katSatiri.secili
                                text: katSatiri.kategori.ad
                            }
                        }
                        Yazi {
                            id: sayi
                            anchors { right: parent.right; rightMargin: 10 * ekran.k; verticalCenter: parent.verticalCenter }
                            color: Tema.soluk
                            font.pixelSize: 13 * ekran.k
                            text: katSatiri.kategori.sayi
                        }
                        MouseArea {
                            id: katFare
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: { durum.kategoriSec(katSatiri.index); odak.forceActiveFocus() }
                        }
                    }
                }

                GridView {
                    id: izgara
                    objectName: "izgara"
                    anchors { left: kategoriler.right; leftMargin: 16 * ekran.k; right: parent.right; top: parent.top; bottom: parent.bottom }
                    readonly property int sutun: Math.max(1, Math.ceil(width / (168 * ekran.k)))
                    onSutunChanged: durum.sutunBildir(sutun)
                    Component.onCompleted: durum.sutunBildir(sutun)
                    cellWidth: width / sutun
                    cellHeight: cellWidth * 1.5
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: durum.izgara
                    cacheBuffer: 0
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                    delegate: Item {
                        id: hucre
                        required property int index
                        required property var afis
                        required property real ilerleme
                        required property string etiket
                        width: izgara.cellWidth
                        height: izgara.cellHeight
                        AfisKarti {
                            objectName: "kart" + hucre.index
                            anchors { fill: parent; margins: 8 * ekran.k }
                            olcek: ekran.k
                            afis: hucre.afis
                            ilerleme: hucre.ilerleme
                            etiket: hucre.etiket
                            odakli: durum.bolge === "izgara" && durum.kartOdak === hucre.index
                            kaydirici: izgara
                            hareketMi: p => durum.fareHareketi(p)
                            eylem: () => { durum.ac(hucre.index); odak.forceActiveFocus() }
                        }
                    }
                    Yazi {
                        olcek: ekran.k
                        objectName: "bos"
                        anchors.centerIn: parent
                        visible: izgara.count === 0
                        color: Tema.soluk
                        text: durum.bosMetin
                    }
                }
            }
        }
    }
}
