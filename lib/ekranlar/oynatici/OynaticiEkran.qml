import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The film and episode player: the picture over the whole window, the spinner and the overlays,
// the top bar with the title and the bottom bar with the seek row and the buttons. All logic is
// in OynaticiEkranDurum; this view lays out, binds and forwards input.
FocusScope {
    id: ekran
    objectName: "oynaticiEkran"
    // Inputs of the screen that pushes it.
    property var liste: []
    property int baslangic: 0
    property var konum
    property QtObject degisim: null
    readonly property real k: Tema.olcek(width, 0.7, 1.6)
    // Back requests are the screen's own: the first one leaves full screen.
    readonly property bool geriKapatabilir: false
    function geriIstegi() { durum.geriIstegi() }
    readonly property QtObject denetci: durum
    focus: true

    EkranBaglantisi { id: kopru; ekran: ekran }
    OynaticiEkranDurum {
        id: durum
        objectName: "oynaticiDurum"
        arayuz: kopru
        liste: ekran.liste
        baslangic: ekran.baslangic
        konum: ekran.konum
        degisim: ekran.degisim
    }
    Component.onCompleted: {
        durum.acildi()
        durum.altyaziSatirAraligi(satirAraligi)
    }
    // The subtitles' line height of 1.3: 0.3 of their size (34 of a 720-line picture) more
    // between lines, in the picture's pixels.
    readonly property int satirAraligi: Math.round(0.3 * 34 * height / 720 * Screen.devicePixelRatio)
    onSatirAraligiChanged: durum.altyaziSatirAraligi(satirAraligi)
    Component.onDestruction: durum.kapandi()
    StackView.onActivated: odak.forceActiveFocus()

    Connections {
        target: durum
        function onOdakIstendi() { odak.forceActiveFocus() }
    }

    // The centre of the bar's button `ad` in the screen, where its menu opens.
    function _capa(ad) {
        const dugmeler = [hizDugmesi, izDugmesi, tamDugmesi]
        for (let i = 0; i < dugmeSirasi.children.length; ++i) dugmeler.push(dugmeSirasi.children[i])
        for (const d of dugmeler)
            if (d.ad === ad && d.visible) return d.mapToItem(ekran, d.width / 2, d.height / 2)
        return Qt.point(900, 600)
    }

    // A button of the bottom bar: a white icon with a tooltip and a light tint under the mouse;
    // framed while Tab has put the keyboard on it. Without an action it is dim and off.
    component IkonDugme: Rectangle {
        id: dugme
        property string ad
        property string simge
        property string ipucu  // a key of the translation table
        property real boyut: 28
        property bool etkin: true
        objectName: "dugme_" + ad
        width: (boyut + 14) * ekran.k
        height: width
        radius: 8 * ekran.k
        color: dugmeFare.containsMouse && etkin ? Tema.saydam(Tema.yuzeyUstu, 0.14) : "transparent"
        border.color: Tema.yuzeyUstu
        border.width: durum.odakDugme === ad ? 2 : 0
        opacity: etkin ? 1 : 0.35
        Simge {
            anchors.centerIn: parent
            ad: dugme.simge
            boyut: dugme.boyut * ekran.k
        }
        MouseArea {
            id: dugmeFare
            anchors.fill: parent
            enabled: dugme.etkin
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: durum.dugmeBas(dugme.ad, dugme.mapToItem(ekran, dugme.width / 2, dugme.height / 2))
        }
        ToolTip.visible: dugmeFare.containsMouse && ipucu !== ""
        ToolTip.delay: Tema.ipucuGecikmesi
        ToolTip.text: Dil.dil(ipucu) + Dil.bos
    }

    // The screen's keyboard focus: every key goes through the key table.
    Item {
        id: odak
        objectName: "odak"
        focus: true
        Keys.onPressed: event => {
            event.accepted = durum._tus(event.key, event.modifiers, event.text, ekran._capa(durum.odakDugme))
        }
    }

    Rectangle { anchors.fill: parent; color: Tema.ekran }

    VideoGorunum {
        id: video
        objectName: "video"
        anchors.fill: parent
        oynatici: durum.oynatici
        kip: durum.oran
        // The subtitles sit above the bottom bar while it shows (in the library's units of a
        // 720-line picture).
        altyaziBoslugu: Math.round((durum.cubuklar ? 130 : 36) * ekran.k * 720 / Math.max(1, height))
    }

    // Hover events come on every frame of a playing video too: the controller counts only a
    // change of the pointer's place in the window as movement.
    HoverHandler {
        onPointChanged: durum.fareHareketi(point.scenePosition)
        onHoveredChanged: if (!hovered) durum.fareAyrildi()
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: durum.cubuklar ? Qt.ArrowCursor : Qt.BlankCursor
        onClicked: { durum._oynatDuraklat(); odak.forceActiveFocus() }
        onDoubleClicked: durum._tamEkran()
    }

    BusyIndicator {
        objectName: "yukleniyor"
        anchors.centerIn: parent
        width: 64 * ekran.k
        height: width
        running: durum.yukleniyor
        visible: running
    }

    // The error overlay, or the finished one with "Baştan izle".
    Rectangle {
        objectName: "mesaj"
        visible: durum.hata !== "" || durum.bitti
        anchors.centerIn: parent
        width: Math.max(mesajSutunu.implicitWidth + 56 * ekran.k, 320 * ekran.k)
        height: mesajSutunu.implicitHeight + 48 * ekran.k
        radius: 14 * ekran.k
        color: Tema.saydam(Tema.ekran, 0.8)
        border.color: Tema.saydam(Tema.yuzeyUstu, 0.15)
        Column {
            id: mesajSutunu
            anchors.centerIn: parent
            spacing: 18 * ekran.k
            Yazi {
                objectName: "mesajYazisi"
                anchors.horizontalCenter: parent.horizontalCenter
                text: durum.hata !== "" ? durum.hata : Dil.dil("Bitti") + Dil.bos
                font.pixelSize: 18 * ekran.k
                font.bold: true
            }
            KirmiziDugme {
                objectName: "mesajDugmesi"
                anchors.horizontalCenter: parent.horizontalCenter
                focusPolicy: Qt.NoFocus
                yaziBoyu: 15 * ekran.k
                text: (durum.bitti ? Dil.dil("Baştan izle") : Dil.dil("Tekrar dene")) + Dil.bos
                onClicked: { durum.mesajDugmesi(); odak.forceActiveFocus() }
            }
        }
    }

    // The top bar: back, the title and the episode line, over a shade.
    Item {
        id: ustCubuk
        objectName: "ustCubuk"
        width: parent.width
        height: 110 * ekran.k
        y: durum.cubuklar ? 0 : -height
        Behavior on y { NumberAnimation { duration: 200 } }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Tema.saydam(Tema.ekran, 0.8) }
                GradientStop { position: 1.0; color: Tema.saydam(Tema.ekran, 0) }
            }
        }
        Row {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 * ekran.k }
            spacing: 16 * ekran.k
            GeriDugme {
                id: geri
                objectName: "geri"
                olcek: ekran.k
                etiket: Dil.dil("Geri") + Dil.bos
                eylem: () => durum._geri()
            }
            Column {
                width: parent.width - geri.width - parent.spacing
                anchors.verticalCenter: geri.verticalCenter
                Yazi {
                    objectName: "baslik"
                    width: parent.width
                    text: durum.baslik
                    font.pixelSize: 19 * ekran.k
                    font.bold: true
                    style: Text.Raised
                    styleColor: Tema.saydam(Tema.ekran, 0.8)
                }
                Yazi {
                    objectName: "altBaslik"
                    width: parent.width
                    visible: text !== ""
                    text: durum.altBaslik
                    color: "#DDDDDD"
                    font.pixelSize: 13.5 * ekran.k
                }
            }
        }
    }

    // The bottom bar: the seek row, then the buttons.
    Item {
        id: altCubuk
        objectName: "altCubuk"
        width: parent.width
        height: 140 * ekran.k
        y: parent.height - (durum.cubuklar ? height : 0)
        Behavior on y { NumberAnimation { duration: 200 } }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Tema.saydam(Tema.ekran, 0) }
                GradientStop { position: 1.0; color: Tema.saydam(Tema.ekran, 0.92) }
            }
        }
        // Clicks on the bar's empty parts do not reach the picture.
        MouseArea { anchors.fill: parent }

        Column {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                      leftMargin: 24 * ekran.k; rightMargin: 24 * ekran.k; bottomMargin: 12 * ekran.k }
            spacing: 4 * ekran.k

            Row {
                width: parent.width
                height: 30 * ekran.k
                Yazi {
                    objectName: "konumYazisi"
                    width: 70 * ekran.k
                    anchors.verticalCenter: parent.verticalCenter
                    text: durum.konumYazi
                    font.pixelSize: 13.5 * ekran.k
                    font.bold: true
                }
                Slider {
                    id: arama
                    objectName: "aramaCubugu"
                    width: parent.width - 140 * ekran.k
                    anchors.verticalCenter: parent.verticalCenter
                    focusPolicy: Qt.NoFocus
                    from: 0
                    to: Math.max(1, durum.sureMs)
                    enabled: durum.sureMs > 0
                    onPressedChanged: pressed ? durum.suruklemeBasladi(value) : durum.suruklemeBitti(value)
                    onMoved: durum.suruklemeDegisti(value)
                }
                Binding { target: arama; property: "value"; value: durum.gosterilenMs }
                Yazi {
                    objectName: "sureYazisi"
                    width: 70 * ekran.k
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    text: durum.sureYazi
                    color: Tema.ikincil
                    font.pixelSize: 13.5 * ekran.k
                }
            }

            Item {
                width: parent.width
                height: 56 * ekran.k
                Row {
                    id: dugmeSirasi
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4 * ekran.k
                    IkonDugme { ad: "geri10"; simge: "geri10"; ipucu: "10 sn geri (←)"; anchors.verticalCenter: parent.verticalCenter }
                    IkonDugme {
                        ad: "oynat"
                        simge: durum.oynuyor ? "duraklat" : "oynat"
                        ipucu: durum.oynuyor ? "Duraklat (Space)" : "Oynat (Space)"
                        boyut: 42
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    IkonDugme { ad: "ileri10"; simge: "ileri10"; ipucu: "10 sn ileri (→)"; anchors.verticalCenter: parent.verticalCenter }
                    IkonDugme {
                        ad: "sonraki"
                        simge: "sonraki"
                        ipucu: "Sonraki bölüm (N)"
                        visible: durum.sayi >= 2
                        etkin: durum.sonrakiVar
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Item { width: 10 * ekran.k; height: 1 }
                    IkonDugme {
                        ad: "sessiz"
                        simge: durum.ses <= 0 ? "sessiz" : "ses"
                        ipucu: "Sessiz (M)"
                        boyut: 24
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Slider {
                        objectName: "sesKaydirici"
                        width: 110 * ekran.k
                        anchors.verticalCenter: parent.verticalCenter
                        focusPolicy: Qt.NoFocus
                        from: 0
                        to: 100
                        value: durum.ses
                        onMoved: durum.sesKaydiriciDegisti(value)
                        onPressedChanged: if (!pressed) durum.sesKaydiriciBirakildi()
                    }
                }
                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 4 * ekran.k
                    // The speed: green off 1.0.
                    Rectangle {
                        id: hizDugmesi
                        readonly property string ad: "hiz"
                        objectName: "dugme_hiz"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(52 * ekran.k, hizYazisi.implicitWidth + 20 * ekran.k)
                        height: 34 * ekran.k
                        radius: 8 * ekran.k
                        color: durum.hiz !== 1.0 ? Tema.birincil
                             : hizFare.containsMouse ? Tema.saydam(Tema.yuzeyUstu, 0.14) : "transparent"
                        border.color: Tema.yuzeyUstu
                        border.width: durum.odakDugme === "hiz" ? 2 : 0
                        Yazi {
                            id: hizYazisi
                            olcek: ekran.k
                            objectName: "hizYazisi"
                            anchors.centerIn: parent
                            text: durum.hizAdi
                            color: durum.hiz !== 1.0 ? "#101010" : Tema.yuzeyUstu
                            font.bold: true
                        }
                        MouseArea {
                            id: hizFare
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: durum.dugmeBas("hiz", hizDugmesi.mapToItem(ekran, width / 2, height / 2))
                        }
                        ToolTip.visible: hizFare.containsMouse
                        ToolTip.delay: Tema.ipucuGecikmesi
                        ToolTip.text: Dil.dil("Oynatma hızı (, ve . tuşları, 0 = normal)") + Dil.bos
                    }
                    IkonDugme { id: izDugmesi; ad: "iz"; simge: "altyazi"; ipucu: "Ses ve altyazı"; anchors.verticalCenter: parent.verticalCenter }
                    IkonDugme { id: tamDugmesi; ad: "tam"; simge: "tamekran"; ipucu: "Tam ekran (F)"; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
    }
}
