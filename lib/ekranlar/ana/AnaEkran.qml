import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The home screen: the menu on the left (arrow keys, Enter, Esc, or the mouse) and, on the right,
// the recently watched channels and the newest films and series. Fades in when it appears.
FocusScope {
    id: ana
    objectName: "anaEkran"
    readonly property real k: Tema.olcek(width, 0.6, 2.0)
    focus: true
    opacity: 0

    EkranBaglantisi { id: kopru; ekran: ana }
    AnaEkranDurum { id: durum; objectName: "anaDurum"; arayuz: kopru }

    NumberAnimation { id: belirme; target: ana; property: "opacity"; from: 0; to: 1; duration: 400 }
    Component.onCompleted: {
        belirme.start()
        durum.acildi()
    }
    StackView.onActivated: ana.forceActiveFocus()
    Keys.onPressed: event => { event.accepted = durum._tus(event.key, event.modifiers, event.text) }

    // A row that scrolls sideways; a plain mouse wheel over it scrolls it instead of the page.
    // (Inline components do not see this file's ids: they get the controller and the scale.)
    component YatayListe: Item {
        id: yatay
        property AnaEkranDurum denetci
        property real k: 1
        property alias model: liste.model
        property Component delegate
        property alias liste: liste
        property real bosluk: 0
        ListView {
            id: liste
            anchors.fill: parent
            orientation: ListView.Horizontal
            delegate: yatay.delegate
            spacing: yatay.bosluk
            clip: true
            boundsBehavior: Flickable.StopAtBounds
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            onWheel: wheel => {
                const yeni = yatay.denetci.tekerlek(liste.contentX, liste.originX,
                                            liste.originX + liste.contentWidth - liste.width,
                                            wheel.angleDelta, wheel.pixelDelta)
                if (yeni === undefined || yeni === null) {
                    wheel.accepted = false
                    return
                }
                liste.contentX = yeni
            }
        }
    }

    // A poster row: the placeholder when there is no poster address or it fails to load, the
    // title at the bottom, the rating at the top right; grows and gets a white frame under the mouse.
    component Serit: YatayListe {
        id: serit
        property bool dizi: false
        bosluk: 16 * serit.k
        height: 250 * serit.k
        delegate: Component {
            Item {
                objectName: (serit.dizi ? "diziKarti" : "filmKarti") + index
                width: 150 * serit.k
                height: serit.height
                AfisKarti {
                    anchors.centerIn: parent
                    width: parent.width
                    height: 225 * serit.k
                    olcek: serit.k
                    // The row hides a "0" rating.
                    afis: ({ ad: modelData.ad, resim: modelData.resim, puan: modelData.rozet })
                    eylem: () => serit.denetci.afisAc(serit.dizi, index)
                }
            }
        }
    }

    ArkaPlan {
        anchors.fill: parent

        // The menu column.
        Rectangle {
            id: sol
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 260 * ana.k
            gradient: Gradient {
                GradientStop { position: 0.0; color: Tema.saydam(Tema.ekran, 0.92) }
                GradientStop { position: 1.0; color: Qt.rgba(0.05, 0.05, 0.05, 0.78) }
            }

            Image {
                id: logo
                source: "qrc:/pelinor/img/logo.png"
                anchors { top: parent.top; topMargin: 28 * ana.k; horizontalCenter: parent.horizontalCenter }
                width: parent.width - 48 * ana.k
                sourceSize.width: width
                fillMode: Image.PreserveAspectFit
            }

            Column {
                id: menu
                objectName: "menu"
                anchors { top: logo.bottom; topMargin: 28 * ana.k; left: parent.left; right: parent.right; margins: 12 * ana.k }
                spacing: 6 * ana.k
                Repeater {
                    model: durum.menu
                    delegate: Rectangle {
                        objectName: "menuSatiri" + index
                        readonly property bool secili: index === durum.secili
                        width: menu.width
                        height: 48 * ana.k
                        radius: 10 * ana.k
                        color: secili ? Tema.birincil : "transparent"
                        Row {
                            anchors { left: parent.left; leftMargin: 16 * ana.k; right: parent.right; rightMargin: 12 * ana.k; verticalCenter: parent.verticalCenter }
                            spacing: 14 * ana.k
                            Simge {
                                id: simge
                                ad: modelData.simge
                                boyut: 22 * ana.k
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                textFormat: Text.PlainText
                                width: parent.width - simge.width - parent.spacing
                                anchors.verticalCenter: parent.verticalCenter
                                text: Dil.dil(modelData.etiket) + Dil.bos
                                color: Tema.yuzeyUstu
                                font.family: Tema.yaziTipi
                                font.pixelSize: 17 * ana.k
                                font.bold: true
                                elide: Text.ElideRight
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onEntered: durum.secili = index
                            onClicked: durum.calistir(index)
                        }
                    }
                }
            }

            Text {
                objectName: "bitis"
                textFormat: Text.PlainText
                anchors { bottom: parent.bottom; bottomMargin: 20 * ana.k; left: parent.left; right: parent.right; margins: 12 * ana.k }
                text: durum.bitis
                color: Tema.soluk
                font.family: Tema.yaziTipi
                font.pixelSize: 12 * ana.k
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }

        // The rows.
        Flickable {
            id: sayfa
            objectName: "sayfa"
            anchors { left: sol.right; right: parent.right; top: parent.top; bottom: parent.bottom }
            contentHeight: sutun.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: sutun
                width: sayfa.width
                topPadding: 28 * ana.k
                bottomPadding: 28 * ana.k
                leftPadding: 28 * ana.k
                spacing: 14 * ana.k
                readonly property real genislik: width - leftPadding

                Yazi { font.pixelSize: 20 * ana.k; font.bold: true; text: Dil.dil("Son İzlenen Kanallar") + Dil.bos }
                Yazi {
                    olcek: ana.k
                    color: Tema.soluk
                    objectName: "sonKanalYok"
                    visible: durum.sonKanalSayisi === 0
                    text: Dil.dil("Henüz kanal izlenmedi") + Dil.bos
                }
                YatayListe {
                    id: sonKanallar
                    objectName: "sonKanallar"
                    denetci: durum
                    k: ana.k
                    visible: durum.sonKanalSayisi > 0
                    width: sutun.genislik
                    height: 150 * ana.k
                    bosluk: 14 * ana.k
                    model: durum.sonKanalModeli
                    delegate: Component {
                        Rectangle {
                            id: kanalKarti
                            objectName: "kanalKarti" + index
                            width: 124 * ana.k
                            height: sonKanallar.height - 6 * ana.k
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            radius: 10 * ana.k
                            color: Tema.saydam(Tema.ekran, 0.55)
                            border.color: kanalFare.containsMouse ? Tema.yuzeyUstu : "#616161"
                            border.width: kanalFare.containsMouse ? 2 : 1
                            Column {
                                anchors.centerIn: parent
                                spacing: 8 * ana.k
                                KanalLogo {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    adres: modelData.logo
                                    boyut: 92 * ana.k
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    width: kanalKarti.width - 16 * ana.k
                                    text: modelData.ad
                                    color: Tema.yuzeyUstu
                                    font.family: Tema.yaziTipi
                                    font.pixelSize: 13 * ana.k
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                            }
                            MouseArea {
                                id: kanalFare
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: durum.kanalAc(index)
                            }
                        }
                    }
                }

                Yazi { font.pixelSize: 20 * ana.k; font.bold: true; text: Dil.dil("Yeni Eklenen Filmler") + Dil.bos }
                Yazi {
                    olcek: ana.k
                    color: Tema.soluk
                    objectName: "filmYok"
                    visible: durum.filmSayisi === 0
                    text: Dil.dil("İçerik yok") + Dil.bos
                }
                Serit {
                    denetci: durum
                    k: ana.k
                    objectName: "filmler"
                    visible: durum.filmSayisi > 0
                    width: sutun.genislik
                    model: durum.filmModeli
                }

                Yazi { font.pixelSize: 20 * ana.k; font.bold: true; text: Dil.dil("Yeni Eklenen Diziler") + Dil.bos }
                Yazi {
                    olcek: ana.k
                    color: Tema.soluk
                    objectName: "diziYok"
                    visible: durum.diziSayisi === 0
                    text: Dil.dil("İçerik yok") + Dil.bos
                }
                Serit {
                    denetci: durum
                    k: ana.k
                    objectName: "diziler"
                    visible: durum.diziSayisi > 0
                    width: sutun.genislik
                    model: durum.diziModeli
                    dizi: true
                }
            }
        }
    }
}
