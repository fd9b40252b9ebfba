import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The settings screen: the tabs on the left with "Geri (Esc)" under them, the selected tab's rows
// on the right. Everything it shows and every key is the controller's (AyarlarEkranDurum); the
// focused tab or control is drawn with a white frame.
FocusScope {
    id: ekran
    objectName: "ayarlarEkran"
    property int sekme: 0
    readonly property real k: Tema.olcek(width, 0.7, 1.6)
    readonly property QtObject denetci: durum
    focus: true

    EkranBaglantisi { id: kopru; ekran: ekran }
    AyarlarEkranDurum {
        id: durum
        objectName: "ayarlarDurum"
        arayuz: kopru
        sekme: ekran.sekme
    }

    Component.onCompleted: { durum.acildi(); ekran._yenile() }
    StackView.onActivated: odak.forceActiveFocus()

    Item {
        id: odak
        objectName: "odak"
        focus: true
        Keys.onPressed: event => {
            event.accepted = durum._tus(event.key, event.modifiers, event.text, event.isAutoRepeat)
        }
    }

    // A rebuild of the same tab changes the rows in place and keeps the place; another tab
    // starts at its top.
    property int _gosterilenSekme: -1
    function _yenile() {
        icerik.forceLayout()
        if (ekran._gosterilenSekme !== durum.sekme) icerik.positionViewAtBeginning()
        ekran._gosterilenSekme = durum.sekme
        ekran._odagiGoster()
    }
    // A click on a control: the keys stay with the screen, then the control acts (which may
    // rebuild the rows, this delegate included).
    function _calistir(satir, sutun) {
        odak.forceActiveFocus()
        durum.calistir(satir, sutun)
    }
    function _odagiGoster() {
        if (durum.odakSatir >= 0) icerik.positionViewAtIndex(durum.odakSatir, ListView.Contain)
    }
    Connections {
        target: durum
        function onIcerikDegisti() { ekran._yenile() }
        function onOdakDegisti() { ekran._odagiGoster() }
    }

    // The frame of the focused control.
    component OdakCercevesi: Rectangle {
        property bool odakta: false
        anchors.fill: parent
        anchors.margins: -3
        color: "transparent"
        radius: 8 * ekran.k
        border.color: Tema.yuzeyUstu
        border.width: 2
        visible: odakta
    }

    ArkaPlan {
        anchors.fill: parent

        Item {
            id: cerceve
            anchors {
                fill: parent
                leftMargin: ekran.width * 0.05
                rightMargin: ekran.width * 0.05
                topMargin: ekran.height * 0.08
                bottomMargin: ekran.height * 0.10
            }

            // The tabs.
            Item {
                id: sol
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                width: ekran.width * 0.16

                Column {
                    width: parent.width
                    spacing: 6 * ekran.k
                    Repeater {
                        model: durum.sekmeler
                        delegate: Rectangle {
                            objectName: "sekme" + index
                            readonly property bool secili: index === durum.sekme
                            width: sol.width
                            height: 46 * ekran.k
                            radius: 10 * ekran.k
                            color: secili ? Tema.birincil : fare.containsMouse ? Tema.saydam(Tema.yuzeyUstu, 0.08) : "transparent"
                            border.color: Tema.yuzeyUstu
                            border.width: durum.sekmede && index === durum.sekmeOdak ? 2 : 0
                            Row {
                                anchors { left: parent.left; leftMargin: 12 * ekran.k; right: parent.right; verticalCenter: parent.verticalCenter }
                                spacing: 10 * ekran.k
                                Simge {
                                    id: simge
                                    ad: modelData.simge
                                    boyut: 20 * ekran.k
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Yazi {
                                    satirli: true
                                    olcek: ekran.k
                                    width: parent.width - simge.width - parent.spacing - 12 * ekran.k
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: modelData.etiket
                                    font.bold: true
                                    wrapMode: Text.NoWrap
                                    elide: Text.ElideRight
                                }
                            }
                            MouseArea {
                                id: fare
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: { odak.forceActiveFocus(); durum.sekmeSec(index) }
                            }
                        }
                    }
                }

                GeriDugme {
                    objectName: "geri"
                    anchors { left: parent.left; bottom: parent.bottom }
                    olcek: ekran.k
                    etiket: Dil.dil("Geri (Esc)") + Dil.bos
                    eylem: () => durum.kapat()
                }
            }

            // The selected tab's rows.
            ListView {
                id: icerik
                objectName: "icerik"
                anchors { left: sol.right; leftMargin: 32 * ekran.k; right: parent.right; top: parent.top; bottom: parent.bottom }
                clip: true
                spacing: 10 * ekran.k
                boundsBehavior: Flickable.StopAtBounds
                cacheBuffer: 2000
                ScrollBar.vertical: ScrollBar {}

                model: durum.satirModeli
                delegate: Loader {
                    id: satir
                    required property var satirVerisi
                    required property int index
                    objectName: "satir" + index
                    width: icerik.width - 16
                    readonly property bool odakSatirda: !durum.sekmede && durum.odakSatir === index
                    function odakta(j) { return satir.odakSatirda && durum.odakSutun === j }
                    sourceComponent: {
                        switch (satirVerisi.tur) {
                        case "baslik": return baslikBileseni
                        case "aciklama": return aciklamaBileseni
                        case "metin": return metinBileseni
                        case "tablo": return tabloBileseni
                        case "anahtar": return anahtarBileseni
                        case "secenekler": return seceneklerBileseni
                        case "dugmeler": return dugmelerBileseni
                        case "kategori": return kategoriBileseni
                        case "durum": return durumBileseni
                        default: return ilerlemeBileseni
                        }
                    }

                    Component {
                        id: baslikBileseni
                        Yazi {
                            satirli: true
                            topPadding: satir.index > 0 ? 12 * ekran.k : 0
                            text: satir.satirVerisi.metin
                            color: Tema.birincil
                            font.pixelSize: 18 * ekran.k
                            font.bold: true
                        }
                    }
                    Component {
                        id: aciklamaBileseni
                        Yazi {
                            satirli: true
                            text: satir.satirVerisi.metin
                            color: Tema.soluk
                            font.pixelSize: 14 * ekran.k
                        }
                    }
                    Component {
                        id: metinBileseni
                        Yazi { satirli: true; olcek: ekran.k; text: satir.satirVerisi.metin; font.bold: true }
                    }
                    Component {
                        id: tabloBileseni
                        Row {
                            Yazi {
                                satirli: true
                                olcek: ekran.k
                                width: 190 * ekran.k
                                text: satir.satirVerisi.metin
                                font.bold: true
                            }
                            // The value: selectable with the mouse; a press gives it the keys
                            // (Enter or Ctrl+C copies it), a right click opens "Kopyala".
                            TextEdit {
                                objectName: "deger"
                                textFormat: TextEdit.PlainText
                                width: satir.width - 190 * ekran.k
                                text: satir.satirVerisi.aciklama
                                readOnly: true
                                selectByMouse: true
                                activeFocusOnPress: false
                                color: Tema.yuzeyUstu
                                selectionColor: Tema.birincil
                                font.family: Tema.yaziTipi
                                font.pixelSize: 15 * ekran.k
                                font.bold: true
                                wrapMode: TextEdit.Wrap
                                MouseArea {
                                    anchors.fill: parent
                                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                                    cursorShape: Qt.IBeamCursor
                                    onPressed: fare => {
                                        odak.forceActiveFocus()
                                        durum.odakAl(satir.index, 0)
                                        // The left button goes on to the text, which selects.
                                        fare.accepted = fare.button === Qt.RightButton
                                    }
                                    onClicked: fare => {
                                        const p = mapToItem(ekran, fare.x, fare.y)
                                        durum.kopyaMenusu(satir.index, p)
                                    }
                                }
                                // Around the value itself, not the whole column.
                                OdakCercevesi {
                                    anchors.fill: undefined
                                    x: -4
                                    y: -3
                                    width: parent.contentWidth + 8
                                    height: parent.contentHeight + 6
                                    odakta: satir.odakta(0)
                                }
                            }
                        }
                    }
                    Component {
                        id: anahtarBileseni
                        Item {
                            implicitHeight: Math.max(yazilar.height, dugme.height) + 8 * ekran.k
                            Column {
                                id: yazilar
                                anchors { left: parent.left; right: dugme.left; rightMargin: 16 * ekran.k; verticalCenter: parent.verticalCenter }
                                spacing: 4 * ekran.k
                                Yazi { satirli: true; olcek: ekran.k; width: parent.width; text: satir.satirVerisi.metin; font.bold: true }
                                Yazi { satirli: true; width: parent.width; text: satir.satirVerisi.aciklama; color: Tema.soluk; font.pixelSize: 13 * ekran.k }
                            }
                            Switch {
                                id: dugme
                                objectName: "anahtar"
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                checked: satir.satirVerisi.deger
                                focusPolicy: Qt.NoFocus
                                // The switch always shows the setting: a click only asks for the
                                // change, which may yet be refused (a password).
                                onToggled: {
                                    checked = Qt.binding(() => satir.satirVerisi.deger)
                                    ekran._calistir(satir.index, 0)
                                }
                                OdakCercevesi { odakta: satir.odakta(0) }
                            }
                        }
                    }
                    Component {
                        id: seceneklerBileseni
                        Flow {
                            spacing: 10 * ekran.k
                            Repeater {
                                model: satir.satirVerisi.etiketler
                                delegate: Rectangle {
                                    objectName: "secenek" + index
                                    readonly property bool secili: index === satir.satirVerisi.secili
                                    width: cipYazi.implicitWidth + 28 * ekran.k
                                    height: 36 * ekran.k
                                    radius: height / 2
                                    color: secili ? Tema.birincil : Tema.saydam(Tema.yuzeyUstu, cipFare.containsMouse ? 0.16 : 0.08)
                                    border.color: secili ? Tema.birincil : Tema.saydam(Tema.yuzeyUstu, 0.25)
                                    Yazi {
                                        id: cipYazi
                                        satirli: true
                                        olcek: ekran.k
                                        anchors.centerIn: parent
                                        text: modelData
                                        font.bold: parent.secili
                                        wrapMode: Text.NoWrap
                                    }
                                    MouseArea {
                                        id: cipFare
                                        anchors.fill: parent
                                        hoverEnabled: true
                                        cursorShape: Qt.PointingHandCursor
                                        onClicked: ekran._calistir(satir.index, index)
                                    }
                                    OdakCercevesi { odakta: satir.odakta(index) }
                                }
                            }
                        }
                    }
                    Component {
                        id: dugmelerBileseni
                        Row {
                            spacing: 12 * ekran.k
                            Repeater {
                                model: satir.satirVerisi.etiketler
                                delegate: KirmiziDugme {
                                    objectName: "dugme" + index
                                    text: modelData
                                    yaziBoyu: 15 * ekran.k
                                    focusPolicy: Qt.NoFocus
                                    onClicked: ekran._calistir(satir.index, index)
                                    OdakCercevesi { odakta: satir.odakta(index) }
                                }
                            }
                        }
                    }
                    Component {
                        id: kategoriBileseni
                        Rectangle {
                            id: kat
                            implicitHeight: 40
                            radius: 8
                            color: katFare.containsMouse ? Tema.saydam(Tema.yuzeyUstu, 0.08) : Tema.saydam(Tema.ekran, 0.25)
                            opacity: surukle.active ? 0.5 : 1
                            Text {
                                id: tutamac
                                objectName: "tutamac"
                                textFormat: Text.PlainText
                                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                                width: 36
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: "≡"
                                color: Tema.ikincil
                                font.pixelSize: 20
                                HoverHandler { cursorShape: surukle.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor }
                                DragHandler {
                                    id: surukle
                                    target: null
                                    xAxis.enabled: false
                                    onActiveChanged: {
                                        if (active) return
                                        const p = tutamac.mapToItem(icerik.contentItem, centroid.position.x, centroid.position.y)
                                        const hedef = icerik.indexAt(10, p.y)
                                        const oge = hedef >= 0 ? icerik.itemAtIndex(hedef) : null
                                        durum.kategoriBirakildi(satir.index, hedef, oge ? p.y > oge.y + oge.height / 2 : false)
                                    }
                                }
                            }
                            Item {
                                anchors { left: tutamac.right; right: oklar.left; top: parent.top; bottom: parent.bottom }
                                Text {
                                    objectName: "katMetni"
                                    textFormat: Text.PlainText
                                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                                    text: satir.satirVerisi.metin
                                    color: satir.satirVerisi.deger ? "#757575" : Tema.yuzeyUstu
                                    font.family: Tema.yaziTipi
                                    font.pixelSize: 15
                                    elide: Text.ElideRight
                                }
                                MouseArea {
                                    id: katFare
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: ekran._calistir(satir.index, 0)
                                }
                                OdakCercevesi { odakta: satir.odakta(0) }
                            }
                            Row {
                                id: oklar
                                anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                                spacing: 6
                                Repeater {
                                    model: ["▲", "▼"]
                                    delegate: Rectangle {
                                        readonly property bool etkin: satir.satirVerisi.etkin[index + 1]
                                        width: 34
                                        height: 30
                                        radius: 6
                                        color: okFare.containsMouse && etkin ? Tema.birincil : Tema.saydam(Tema.yuzeyUstu, 0.08)
                                        opacity: etkin ? 1 : 0.3
                                        Text {
                                            textFormat: Text.PlainText
                                            anchors.centerIn: parent
                                            text: modelData
                                            color: Tema.yuzeyUstu
                                            font.pixelSize: 14
                                        }
                                        MouseArea {
                                            id: okFare
                                            anchors.fill: parent
                                            hoverEnabled: true
                                            enabled: parent.etkin
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: ekran._calistir(satir.index, index + 1)
                                        }
                                        OdakCercevesi { odakta: satir.odakta(index + 1) }
                                    }
                                }
                            }
                        }
                    }
                    // The update check under way (a spinner), or its outcome: a failure in the
                    // error colour, else green while an update is on offer.
                    Component {
                        id: durumBileseni
                        Row {
                            objectName: "guncellemeDurumu"
                            readonly property alias yazi: durumYazisi
                            spacing: 10 * ekran.k
                            BusyIndicator {
                                visible: satir.satirVerisi.deger
                                running: visible
                                width: 24 * ekran.k
                                height: 24 * ekran.k
                            }
                            Yazi {
                                id: durumYazisi
                                satirli: true
                                olcek: ekran.k
                                width: icerik.width - 60 * ekran.k
                                anchors.verticalCenter: parent.verticalCenter
                                text: satir.satirVerisi.metin
                                font.bold: !satir.satirVerisi.deger
                                color: satir.satirVerisi.aciklama === "hata" ? Tema.hata
                                       : satir.satirVerisi.aciklama === "yesil" ? Tema.birincil : Tema.yuzeyUstu
                            }
                        }
                    }
                    // The download's bar and its percentage.
                    Component {
                        id: ilerlemeBileseni
                        Column {
                            objectName: "guncellemeIlerlemesi"
                            spacing: 8 * ekran.k
                            ProgressBar {
                                width: Math.min(icerik.width - 16, 480 * ekran.k)
                                from: 0
                                to: 1000
                                value: satir.satirVerisi.secili
                            }
                            Yazi { satirli: true; olcek: ekran.k; text: satir.satirVerisi.metin }
                        }
                    }
                }
            }
        }
    }
}
