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
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }

    GuncellePaneli {
        id: panel
        // Once the bindings have followed the change.
        onDegisti: Qt.callLater(pencere.odagiYerlestir)
    }
    Component.onCompleted: panel._denetle()

    // The buttons shown, in the order the keys walk them.
    function dugmeler() {
        const l = []
        if (indir.visible) l.push(indir)
        if (denetle.visible) l.push(denetle)
        l.push(kapat)
        return l
    }
    // After a change: the offered update takes the focus (unless the dialog opened by itself); a
    // button that went hands it to "Kapat".
    property bool _indirOdaklandi: false
    function odagiYerlestir() {
        if (indir.visible && !_indirOdaklandi && !kendiliginden) {
            _indirOdaklandi = true
            indir.forceActiveFocus(Qt.OtherFocusReason)
            return
        }
        if (!indir.visible) _indirOdaklandi = false
        const l = dugmeler()
        for (let i = 0; i < l.length; ++i)
            if (l[i].activeFocus) return
        kapat.forceActiveFocus(Qt.OtherFocusReason)
    }
    function adim(yon) {
        const l = dugmeler()
        let i = 0
        while (i < l.length && !l[i].activeFocus) ++i
        if (i === l.length) i = yon > 0 ? -1 : 0
        l[(i + yon + l.length) % l.length].forceActiveFocus(Qt.TabFocusReason)
    }

    contentItem: Column {
        spacing: 16
        Keys.onPressed: olay => {
            const ileri = olay.key === Qt.Key_Right || olay.key === Qt.Key_Down
                          || (olay.key === Qt.Key_Tab && !(olay.modifiers & Qt.ShiftModifier))
            const geri = olay.key === Qt.Key_Left || olay.key === Qt.Key_Up || olay.key === Qt.Key_Backtab
                         || (olay.key === Qt.Key_Tab && (olay.modifiers & Qt.ShiftModifier))
            if (ileri || geri) {
                pencere.adim(ileri ? 1 : -1)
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
            color: "#BDBDBD"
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
