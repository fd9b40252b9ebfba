import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The film detail screen: the page with "▶  İzle", or "▶  Devam et  {0}" and "↺  Baştan izle".
// All logic is in FilmDetayDurum; this view lays out and forwards input.
FocusScope {
    id: ekran
    objectName: "filmDetay"
    // The chosen poster item.
    property var afis: ({})
    readonly property real k: Tema.olcek(width, 0.7, 1.6)
    focus: true

    EkranBaglantisi { id: kopru; ekran: ekran }
    FilmDetayDurum {
        id: durum
        objectName: "filmDurum"
        arayuz: kopru
        afis: ekran.afis
    }

    Component.onCompleted: durum.acildi()
    StackView.onActivated: ekran.forceActiveFocus()
    Keys.onPressed: event => { event.accepted = durum._tus(event.key, event.modifiers, event.text) }

    Iskelet {
        anchors.fill: parent
        durum: durum
        k: ekran.k

        KirmiziDugme {
            id: anaDugme
            objectName: "anaDugme"
            visible: durum.anaMetin !== ""
            yaziBoyu: 17
            text: durum.anaMetin
            onClicked: durum.anaCalistir()
            Keys.onRightPressed: if (ikinciDugme.visible) ikinciDugme.forceActiveFocus()
        }
        IkinciDugme {
            id: ikinciDugme
            objectName: "ikinciDugme"
            visible: durum.ikinciMetin !== ""
            text: durum.ikinciMetin
            onClicked: durum.ikinciCalistir()
            Keys.onLeftPressed: anaDugme.forceActiveFocus()
        }
    }
}
