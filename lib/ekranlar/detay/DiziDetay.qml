import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The series detail screen: the page with its one main button, and below it the season tabs
// and the episodes of the selected season. All logic is in DiziDetayDurum; this view lays out
// and forwards input.
FocusScope {
    id: ekran
    objectName: "diziDetay"
    // The chosen poster item.
    property var afis: ({})
    readonly property real k: Tema.olcek(width, 0.7, 1.6)
    focus: true

    EkranBaglantisi { id: kopru; ekran: ekran }
    DiziDetayDurum {
        id: durum
        objectName: "diziDurum"
        arayuz: kopru
        afis: ekran.afis
    }

    Component.onCompleted: durum.acildi()
    StackView.onActivated: ekran.forceActiveFocus()
    Keys.onPressed: event => { event.accepted = durum._tus(event.key, event.modifiers, event.text) }

    // The arrows: Down from the main button to the selected season tab, Left / Right along the
    // tabs, Down into the episodes and Up / Down between them, Up back out.
    function _sekmeyeGit() {
        const sekme = sekmeler.itemAtIndex(Math.max(0, durum.seciliSezonSirasi()))
        if (sekme) sekme.forceActiveFocus()
    }
    function _satiraGit(i) {
        if (i < 0 || i >= liste.count) return
        liste.positionViewAtIndex(i, ListView.Contain)
        const satir = liste.itemAtIndex(i)
        if (satir) satir.forceActiveFocus()
    }

    Iskelet {
        anchors.fill: parent
        durum: durum
        k: ekran.k
        altVar: durum.bolumAlani

        KirmiziDugme {
            id: anaDugme
            objectName: "anaDugme"
            visible: durum.anaMetin !== ""
            yaziBoyu: 17
            text: durum.anaMetin
            onClicked: durum.anaCalistir()
            Keys.onDownPressed: ekran._sekmeyeGit()
        }

        alt: Item {
            anchors.fill: parent

            ListView {
                id: sekmeler
                objectName: "sezonlar"
                width: parent.width
                height: 38 * ekran.k
                orientation: ListView.Horizontal
                spacing: 10 * ekran.k
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: durum.sezonModeli
                delegate: Sekme {
                    objectName: "sezon" + modelData.no
                    olcek: ekran.k
                    text: modelData.metin
                    secili: modelData.no === durum.secili
                    onClicked: durum.sezonSec(modelData.no)
                    Keys.onLeftPressed: { const s = sekmeler.itemAtIndex(index - 1); if (s) s.forceActiveFocus() }
                    Keys.onRightPressed: { const s = sekmeler.itemAtIndex(index + 1); if (s) s.forceActiveFocus() }
                    Keys.onUpPressed: if (anaDugme.visible) anaDugme.forceActiveFocus()
                    Keys.onDownPressed: ekran._satiraGit(0)
                }
            }

            Rectangle {
                anchors { left: parent.left; right: parent.right; top: sekmeler.bottom; topMargin: 12 * ekran.k; bottom: parent.bottom }
                radius: 10 * ekran.k
                color: Tema.saydam(Tema.ekran, 0.45)

                ListView {
                    id: liste
                    objectName: "bolumler"
                    anchors { fill: parent; margins: 8 * ekran.k }
                    spacing: 6 * ekran.k
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: durum.bolumModeli
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                    delegate: BolumSatir {
                        objectName: "bolum" + index
                        width: liste.width - 14 * ekran.k
                        olcek: ekran.k
                        bolum: model.bolum
                        kaydirici: liste
                        hareketMi: p => durum.fareHareketi(p)
                        onClicked: durum.bolumCalistir(index)
                        Keys.onUpPressed: index > 0 ? ekran._satiraGit(index - 1) : ekran._sekmeyeGit()
                        Keys.onDownPressed: ekran._satiraGit(index + 1)
                    }
                }
            }
        }
    }
}
