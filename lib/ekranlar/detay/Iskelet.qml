import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The detail page both detail screens show: the dimmed backdrop, the poster card, the title, the
// facts line, the buttons (this item's children), the plot, director and cast, and, with a lower
// part (`alt`), that part below them. `durum` is the screen's controller.
Item {
    id: iskelet
    property QtObject durum
    property real k: 1
    // The buttons, in a wrapping row.
    default property alias dugmeler: dugmeSatiri.data
    // The lower part (the series' episode area); `altVar` tells whether it is shown.
    property alias alt: altYer.data
    property bool altVar: false

    ArkaPlan {
        anchors.fill: parent

        Image {
            objectName: "arkaPlanResmi"
            anchors.fill: parent
            source: iskelet.durum.arkaPlan ? iskelet.durum.arkaPlan + Resimler.ek : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            opacity: 0.35
            visible: source != "" && status === Image.Ready
        }
        // Darkest at the left edge, where the text stands.
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Tema.saydam(Tema.ekran, 0.92) }
                GradientStop { position: 0.55; color: Tema.saydam(Tema.ekran, 0.6) }
                GradientStop { position: 1.0; color: Tema.saydam(Tema.ekran, 0.25) }
            }
        }

        Item {
            id: icerik
            anchors {
                fill: parent
                leftMargin: parent.width * 0.05
                rightMargin: parent.width * 0.05
                topMargin: 70 * iskelet.k
                bottomMargin: 20 * iskelet.k
            }

            Row {
                id: ust
                width: parent.width
                spacing: 30 * iskelet.k

                AfisKarti {
                    id: kart
                    objectName: "afisKarti"
                    width: iskelet.altVar ? height * 2 / 3 : iskelet.width * 0.19
                    height: iskelet.altVar ? iskelet.height * 0.36 : width * 1.5
                    olcek: iskelet.k
                    afis: ({ ad: iskelet.durum.baslik, resim: iskelet.durum.resim, puan: iskelet.durum.puan })
                }

                Column {
                    id: bilgiSutunu
                    width: ust.width - kart.width - ust.spacing
                    spacing: 14 * iskelet.k

                    Text {
                        objectName: "baslik"
                        textFormat: Text.PlainText
                        width: parent.width
                        text: iskelet.durum.baslik
                        color: Tema.yuzeyUstu
                        font.family: Tema.yaziTipi
                        font.pixelSize: 30 * iskelet.k
                        font.bold: true
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }

                    Row {
                        id: olgular
                        spacing: 10 * iskelet.k
                        width: parent.width
                        Text {
                            id: puan
                            objectName: "puan"
                            textFormat: Text.PlainText
                            visible: iskelet.durum.puan !== ""
                            text: "★ " + iskelet.durum.puan
                            color: Tema.kehribar
                            font.family: Tema.yaziTipi
                            font.pixelSize: 16 * iskelet.k
                            font.bold: true
                        }
                        Text {
                            objectName: "olgular"
                            textFormat: Text.PlainText
                            width: olgular.width - (puan.visible ? puan.width + olgular.spacing : 0)
                            visible: text !== ""
                            text: iskelet.durum.olgular
                            color: Tema.govde
                            font.family: Tema.yaziTipi
                            font.pixelSize: 16 * iskelet.k
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }

                    // The action area: a spinner, the buttons, or the error text.
                    Item {
                        width: parent.width
                        height: iskelet.durum.yukleniyor ? yukleniyor.height
                                : iskelet.durum.hata === "" ? dugmeSatiri.height : hataSatiri.height
                        BusyIndicator {
                            id: yukleniyor
                            objectName: "yukleniyor"
                            visible: iskelet.durum.yukleniyor
                            running: visible
                            width: 40 * iskelet.k
                            height: width
                        }
                        Flow {
                            id: dugmeSatiri
                            objectName: "dugmeler"
                            width: parent.width
                            spacing: 14 * iskelet.k
                            visible: !iskelet.durum.yukleniyor && iskelet.durum.hata === ""
                        }
                        Column {
                            id: hataSatiri
                            width: parent.width
                            spacing: 12 * iskelet.k
                            visible: !iskelet.durum.yukleniyor && iskelet.durum.hata !== ""
                            Text {
                                objectName: "hata"
                                textFormat: Text.PlainText
                                width: parent.width
                                text: iskelet.durum.hata
                                color: Tema.hataAcik
                                font.family: Tema.yaziTipi
                                font.pixelSize: 17 * iskelet.k
                                wrapMode: Text.Wrap
                            }
                            KirmiziDugme {
                                objectName: "tekrarDene"
                                visible: iskelet.durum.tekrarVar
                                yaziBoyu: 17
                                text: Dil.dil("Tekrar dene") + Dil.bos
                                onClicked: iskelet.durum.tekrarDene()
                            }
                        }
                    }

                    Text {
                        objectName: "ozet"
                        textFormat: Text.PlainText
                        width: Math.min(parent.width, 760 * iskelet.k)
                        visible: text !== ""
                        text: iskelet.durum.ozet
                        color: "#EEEEEE"
                        font.family: Tema.yaziTipi
                        font.pixelSize: 15 * iskelet.k
                        lineHeight: 1.15
                        wrapMode: Text.Wrap
                        maximumLineCount: iskelet.altVar ? 8 : 16
                        elide: Text.ElideRight
                    }

                    Repeater {
                        model: [["Yönetmen", iskelet.durum.yonetmen], ["Oyuncular", iskelet.durum.oyuncular]]
                        delegate: Row {
                            width: bilgiSutunu.width
                            visible: modelData[1] !== ""
                            Text {
                                id: etiket
                                textFormat: Text.PlainText
                                text: Dil.dil(modelData[0]) + Dil.bos + ": "
                                color: Tema.birincil
                                font.family: Tema.yaziTipi
                                font.pixelSize: 15 * iskelet.k
                                font.bold: true
                            }
                            Text {
                                objectName: "kisiler"
                                textFormat: Text.PlainText
                                width: parent.width - etiket.width
                                text: modelData[1]
                                color: Tema.govde
                                font.family: Tema.yaziTipi
                                font.pixelSize: 15 * iskelet.k
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            Item {
                id: altYer
                visible: iskelet.altVar
                anchors {
                    left: parent.left
                    right: parent.right
                    top: ust.bottom
                    topMargin: 18 * iskelet.k
                    bottom: parent.bottom
                }
            }
        }

        GeriDugme {
            objectName: "geri"
            olcek: iskelet.k
            x: 24 * iskelet.k
            y: 20 * iskelet.k
        }
    }
}
