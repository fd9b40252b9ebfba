import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The update dialog: 560 wide, the update panel and "Kapat" at the bottom right; closed by
// "Kapat", Esc or a click outside. The panel checks as soon as the dialog opens. Opened by the
// user, "İndir ve kur" has the focus while an update is on offer, "Kapat" otherwise; opened by
// itself (the automatic check, `kendiliginden`), "Kapat" keeps the focus, so that an Enter meant
// for the screen below only closes it. The arrows and Tab walk the buttons shown.
Popup {
    id: pencere
    objectName: "guncellemePenceresi"
    property string yanit: ""
    // Opened by the automatic check rather than by the user; the user's own "İndir ve kur" ends it.
    property bool kendiliginden: false

    anchors.centerIn: parent
    width: 560
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    background: Rectangle {
        color: Tema.menu
        radius: 14
        border.color: Tema.saydam(Tema.yuzeyUstu, 0.12)
    }

    GuncellePaneli {
        id: panel
        // Once the bindings have followed the change.
        onDegisti: Qt.callLater(pencere.odagiYerlestir)
    }
    Component.onCompleted: panel._denetle()

    GuncellemeOdagi {
        id: odak
        indirVar: indir.visible
        denetleVar: denetle.visible
        kendiliginden: pencere.kendiliginden
    }
    function _odakli() {
        return indir.activeFocus ? "indir" : denetle.activeFocus ? "denetle" : kapat.activeFocus ? "kapat" : ""
    }
    function _odakla(ad, neden) {
        const dugme = ad === "indir" ? indir : ad === "denetle" ? denetle : ad === "kapat" ? kapat : null
        if (dugme)
            dugme.forceActiveFocus(neden)
    }
    function odagiYerlestir() {
        _odakla(odak.yerlestir(_odakli()), Qt.OtherFocusReason)
    }

    contentItem: Column {
        spacing: 16
        Keys.onPressed: olay => {
            const hedef = odak.tus(olay.key, olay.modifiers, pencere._odakli())
            if (hedef !== "") {
                pencere._odakla(hedef, Qt.TabFocusReason)
                olay.accepted = true
            }
        }

        Yazi {
            satirli: true
            width: parent.width
            text: Dil.dil("Güncelleme") + Dil.bos
            font.pixelSize: 19
            font.bold: true
        }
        Yazi {
            satirli: true
            objectName: "kuruluSurum"
            width: parent.width
            text: panel.kuruluSurum + Dil.bos
            color: Tema.ikincil
        }
        Row {
            objectName: "denetleniyor"
            visible: panel.denetleniyor
            spacing: 10
            BusyIndicator {
                width: 24
                height: 24
                running: parent.visible
            }
            Yazi {
                satirli: true
                anchors.verticalCenter: parent.verticalCenter
                text: Dil.dil("Denetleniyor…") + Dil.bos
            }
        }
        Yazi {
            satirli: true
            objectName: "mesaj"
            width: parent.width
            visible: !panel.denetleniyor && panel.mesaj !== ""
            text: panel.mesaj
            font.bold: true
            color: panel.hata ? Tema.hata : panel.yesil ? Tema.birincil : Tema.yuzeyUstu
        }
        Flow {
            width: parent.width
            spacing: 12
            visible: !panel.indiriliyor
            KirmiziDugme {
                id: indir
                objectName: "indir"
                visible: panel.indirMetni !== ""
                text: panel.indirMetni
                yaziBoyu: 15
                onClicked: {
                    pencere.kendiliginden = false
                    panel._indirKur()
                }
            }
            KirmiziDugme {
                id: denetle
                objectName: "denetle"
                text: Dil.dil("Güncellemeleri denetle") + Dil.bos
                yaziBoyu: 15
                onClicked: panel._denetle()
            }
        }
        Column {
            objectName: "ilerleme"
            width: parent.width
            spacing: 8
            visible: panel.indiriliyor
            ProgressBar {
                width: parent.width
                from: 0
                to: 1
                value: panel.ilerleme
            }
            Yazi { satirli: true; text: panel.ilerlemeMetni }
        }
        KirmiziDugme {
            id: kapat
            objectName: "kapat"
            anchors.right: parent.right
            text: Dil.dil("Kapat") + Dil.bos
            yaziBoyu: 15
            otomatikOdak: true
            onClicked: pencere.close()
        }
    }
}
