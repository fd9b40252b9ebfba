import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The radio screen: categories, the stations of the chosen one, and the now-playing box. All
// logic is in RadyoEkranDurum; this view lays out, binds and forwards input.
FocusScope {
    id: ekran
    objectName: "radyoEkran"
    readonly property real k: Tema.olcek(width, 0.7, 1.6)
    readonly property QtObject denetci: durum
    focus: true

    EkranBaglantisi { id: kopru; ekran: ekran }
    RadyoEkranDurum {
        id: durum
        objectName: "radyoDurum"
        arayuz: kopru
    }

    Component.onCompleted: durum.acildi()
    // Leaving stops the sound at once, not after the page transition.
    StackView.onRemoved: durum.kapandi()
    StackView.onActivated: odak.forceActiveFocus()

    Connections {
        target: durum
        function onKaydirIstendi() { Qt.callLater(ekran._kaydir) }
    }
    // Each shown column scrolls its cursor row into view.
    function _kaydir() {
        for (const [liste, sira] of [[katListesi, durum.katIndex], [istListesi, durum.imlec]]) {
            if (!liste || !liste.visible) continue
            const y = durum.kaydirma(sira, liste.contentY, liste.height, liste.contentHeight)
            if (y >= 0) liste.contentY = y
        }
    }

    // A row of either column: hover, selection and focus fills, a hairline, a click runs `eylem`.
    component Satir: Rectangle {
        id: satir
        property bool secili
        property bool odakli
        property var eylem
        default property alias icerik: yer.data
        height: 50  // fixed, not scaled
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: satir.secili ? Tema.saydam(Tema.birincil, satir.odakli ? 0.95 : 0.3)
                                                          : satirFare.containsMouse ? Tema.saydam(Tema.yuzeyUstu, 0.06) : "transparent" }
            GradientStop { position: 1; color: satir.secili ? Qt.rgba(0.05, 0.45, 0.3, satir.odakli ? 0.95 : 0.3)
                                                          : satirFare.containsMouse ? Tema.saydam(Tema.yuzeyUstu, 0.06) : "transparent" }
        }
        Item { id: yer; anchors { fill: parent; leftMargin: 10 * ekran.k; rightMargin: 10 * ekran.k } }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Tema.saydam(Tema.yuzeyUstu, 0.06) }
        MouseArea {
            id: satirFare
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: { satir.eylem(); odak.forceActiveFocus() }
        }
    }

    // A translucent column with a border while it holds the keyboard cursor.
    component Sutun: Rectangle {
        property bool imlecte
        color: Tema.saydam(Tema.ekran, 0.45)
        radius: 10 * ekran.k
        border.width: imlecte ? 1 : 0
        border.color: Tema.saydam(Tema.yuzeyUstu, 0.5)
        clip: true
    }

    // An icon button of the box: runs its action, then gives the focus back to the screen.
    component IkonDugme: Rectangle {
        id: dugme
        property string simge  // the name of a shared icon (Simge)
        property string ipucu  // a key of the translation table
        property var eylem
        property bool buyuk: false
        width: (buyuk ? 58 : 32) * ekran.k + 12 * ekran.k
        height: width
        radius: width / 2
        color: dugmeFare.containsMouse ? Tema.saydam(Tema.yuzeyUstu, 0.1) : "transparent"
        Simge {
            objectName: "simge"
            anchors.centerIn: parent
            ad: dugme.simge
            renk: dugme.buyuk ? Tema.birincil : Tema.yuzeyUstu
            boyut: (dugme.buyuk ? 58 : 32) * ekran.k
        }
        MouseArea {
            id: dugmeFare
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: { dugme.eylem(); odak.forceActiveFocus() }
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
        Keys.onPressed: event => { event.accepted = durum._tus(event.key, event.modifiers) }
    }

    ArkaPlan {
        anchors.fill: parent

        Item {
            id: alan
            anchors {
                fill: parent
                leftMargin: parent.width * 0.03
                rightMargin: parent.width * 0.03
                topMargin: 14 * ekran.k
                bottomMargin: parent.height * 0.05
            }

            Row {
                id: baslik
                height: 48 * ekran.k
                spacing: 14 * ekran.k
                GeriDugme {
                    objectName: "geri"
                    olcek: ekran.k
                    anchors.verticalCenter: parent.verticalCenter
                }
                Simge {
                    ad: "radyo"
                    boyut: 26 * ekran.k
                    anchors.verticalCenter: parent.verticalCenter
                }
                Yazi {
                    text: Dil.dil("Radyo") + Dil.bos
                    font.pixelSize: 22 * ekran.k
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Yazi {
                objectName: "sayi"
                anchors { right: parent.right; verticalCenter: baslik.verticalCenter }
                text: Dil.dil("{0} istasyon", [durum.toplam]) + Dil.bos
                color: Tema.ikincil
                font.pixelSize: 13 * ekran.k
            }

            Yazi {
                objectName: "hesaptaYok"
                visible: durum.toplam === 0
                anchors.centerIn: parent
                text: Dil.dil("Bu hesapta radyo istasyonu yok") + Dil.bos
                font.pixelSize: 18 * ekran.k
            }

            Row {
                id: govde
                visible: durum.toplam > 0
                anchors { top: baslik.bottom; topMargin: 12 * ekran.k; left: parent.left; right: parent.right; bottom: parent.bottom }
                spacing: 12 * ekran.k

                Sutun {
                    objectName: "_sutunKategori"
                    width: alan.width * 0.2
                    height: parent.height
                    imlecte: durum.kategoride
                    ListView {
                        id: katListesi
                        anchors.fill: parent
                        boundsBehavior: Flickable.StopAtBounds
                        model: durum.kategoriModeli
                        delegate: Satir {
                            id: _katSatir
                            required property int index
                            required property var modelData
                            width: katListesi.width
                            secili: index === durum.katIndex
                            odakli: secili && durum.kategoride
                            eylem: () => durum.katTiklandi(index)
                            Yazi {
                                olcek: ekran.k
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                text: _katSatir.modelData.ad
                            }
                        }
                    }
                }

                Sutun {
                    objectName: "_sutunIstasyon"
                    width: alan.width * 0.3
                    height: parent.height
                    imlecte: !durum.kategoride
                    Yazi {
                        olcek: ekran.k
                        objectName: "kategorideYok"
                        visible: durum.istasyonSayisi === 0
                        anchors.centerIn: parent
                        text: Dil.dil("Bu kategoride istasyon yok") + Dil.bos
                        color: Tema.soluk
                    }
                    ListView {
                        id: istListesi
                        objectName: "istasyonListesi"
                        anchors.fill: parent
                        visible: durum.istasyonSayisi > 0
                        boundsBehavior: Flickable.StopAtBounds
                        model: durum.istasyonModeli
                        delegate: Satir {
                            id: _istSatir
                            required property int index
                            required property var modelData
                            readonly property bool calan: modelData.sid === durum.calanSid
                            width: istListesi.width
                            secili: index === durum.imlec
                            odakli: secili && !durum.kategoride
                            eylem: () => durum.istasyonTiklandi(index)
                            Row {
                                anchors.fill: parent
                                spacing: 10 * ekran.k
                                KanalLogo {
                                    boyut: 34 * ekran.k
                                    adres: _istSatir.modelData.logo
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Yazi {
                                    olcek: ekran.k
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 34 * ekran.k - 30 * ekran.k
                                    text: _istSatir.modelData.ad
                                    font.bold: _istSatir.calan
                                }
                                Simge {
                                    objectName: "calanSimge"
                                    visible: _istSatir.calan
                                    anchors.verticalCenter: parent.verticalCenter
                                    ad: durum.oynuyor ? "ekolayzir" : "duraklat"
                                    renk: Tema.birincil
                                    boyut: 18 * ekran.k
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    id: _calanKutu
                    objectName: "_calanKutu"
                    width: parent.width - alan.width * 0.5 - 2 * parent.spacing
                    height: parent.height
                    color: Tema.saydam(Tema.ekran, 0.45)
                    radius: 10 * ekran.k
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 40 * ekran.k
                        spacing: 14 * ekran.k
                        KanalLogo {
                            anchors.horizontalCenter: parent.horizontalCenter
                            boyut: 170 * ekran.k
                            adres: durum.calanLogo
                        }
                        Text {
                            objectName: "calanAd"
                            textFormat: Text.PlainText
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            maximumLineCount: 2
                            color: Tema.yuzeyUstu
                            font.family: Tema.yaziTipi
                            font.pixelSize: 22 * ekran.k
                            font.bold: true
                            text: durum.calanSid !== "" ? durum.calanAd : Dil.dil("Bir istasyon seçin") + Dil.bos
                        }
                        Item {
                            width: parent.width
                            height: 24 * ekran.k
                            BusyIndicator {
                                anchors.centerIn: parent
                                visible: durum.durumSatiri === ""
                                running: visible
                                width: 24 * ekran.k
                                height: width
                            }
                            Yazi {
                                olcek: ekran.k
                                objectName: "durumSatiri"
                                anchors.centerIn: parent
                                text: durum.durumSatiri + Dil.bos
                                color: durum.durumMetni !== "" ? Tema.birincil : Tema.ikincil
                            }
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 18 * ekran.k
                            IkonDugme {
                                anchors.verticalCenter: parent.verticalCenter
                                objectName: "oncekiDugme"
                                simge: "onceki"
                                ipucu: "Önceki (PgUp)"
                                eylem: () => durum._komsu(-1)
                            }
                            IkonDugme {
                                anchors.verticalCenter: parent.verticalCenter
                                objectName: "oynatDugme"
                                simge: durum.oynuyor ? "duraklat" : "oynat"
                                ipucu: "Oynat / Duraklat (Space)"
                                buyuk: true
                                eylem: () => durum._duraklat()
                            }
                            IkonDugme {
                                anchors.verticalCenter: parent.verticalCenter
                                objectName: "sonrakiDugme"
                                simge: "sonraki"
                                ipucu: "Sonraki (PgDn)"
                                eylem: () => durum._komsu(1)
                            }
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 300 * ekran.k
                            spacing: 8 * ekran.k
                            IkonDugme {
                                id: sessizDugme
                                objectName: "sessizDugme"
                                anchors.verticalCenter: parent.verticalCenter
                                simge: durum.sessiz || durum.ses === 0 ? "sessiz" : "ses"
                                ipucu: "Sessiz (M)"
                                eylem: () => durum._sessizDegis()
                            }
                            Slider {
                                id: kaydirac
                                objectName: "sesKaydirac"
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - sessizDugme.width - sesYazi.width - 2 * parent.spacing
                                from: 0
                                to: 100
                                value: durum.ses
                                focusPolicy: Qt.NoFocus
                                onMoved: durum.sesKaydirildi(value)
                                onPressedChanged: if (!pressed) { durum.sesBirakildi(); odak.forceActiveFocus() }
                            }
                            Yazi {
                                id: sesYazi
                                olcek: ekran.k
                                anchors.verticalCenter: parent.verticalCenter
                                width: 34 * ekran.k
                                text: Math.round(durum.ses)
                            }
                        }
                    }
                }
            }
        }
    }
}
