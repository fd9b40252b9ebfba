import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// A message from the provider's panel, over whatever screen is showing. It stays until the user
// confirms it with "OKUDUM" (the button has the keyboard focus; Enter or Space press it); a
// click beside it does not close it. It goes on the root screen stack (a dialog of the screen
// bridge that is an item), so the mouse back button takes it off like any screen, without
// confirming it.
FocusScope {
    id: pencere
    objectName: "mesajPenceresi"

    property string baslik
    property string metin

    // The answer, set once before `kapandi`: "okudum" with "OKUDUM", "geri" when taken off the
    // stack another way.
    property string yanit: ""
    signal kapandi()

    // Sizes follow the window width, the design width being 1.
    readonly property real olcek: Tema.olcek(Window.width > 0 ? Window.width : Tema.tasarimGenisligi, 0.8, 1.6)
    property bool _bitti: false

    function _kapat(okundu) {
        if (_bitti)
            return
        _bitti = true
        yanit = okundu ? "okudum" : "geri"
        kapandi()
        const yigin = StackView.view
        const sira = StackView.index
        if (okundu && yigin && sira > 0)
            yigin.pop(yigin.get(sira - 1), StackView.Immediate)
    }

    function _kaydir(adim) {
        kaydirma.contentY = Math.max(0, Math.min(kaydirma.contentHeight - kaydirma.height, kaydirma.contentY + adim))
    }

    StackView.onActivated: {
        okudum.forceActiveFocus()
        // The stack hides what is not on top; the screen below stays in sight behind the dialog.
        const yigin = StackView.view
        const alt = yigin ? yigin.get(StackView.index - 1) : null
        if (alt)
            Qt.callLater(() => {
                if (!pencere._bitti && pencere.StackView.status === StackView.Active)
                    alt.visible = true
            })
    }
    StackView.onRemoved: _kapat(false)

    // No key reaches the screens below while the dialog is up.
    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Up:
            _kaydir(-40 * olcek)
            break
        case Qt.Key_Down:
            _kaydir(40 * olcek)
            break
        case Qt.Key_PageUp:
            _kaydir(-kaydirma.height)
            break
        case Qt.Key_PageDown:
            _kaydir(kaydirma.height)
            break
        case Qt.Key_Tab:
        case Qt.Key_Backtab:
            okudum.forceActiveFocus()
            break
        }
        event.accepted = true
    }

    // Dims the screen below and keeps clicks, wheel and hover from it.
    Rectangle {
        anchors.fill: parent
        color: Tema.saydam(Tema.ekran, 0.55)
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: kutu
        objectName: "mesajKutusu"
        anchors.centerIn: parent
        readonly property real bosluk: 24 * pencere.olcek
        width: icerik.width + 2 * bosluk
        height: icerik.height + 2 * bosluk
        radius: 8 * pencere.olcek
        color: Tema.yuzey
        border.color: Tema.menu
        border.width: 1

        Accessible.role: Accessible.Dialog
        Accessible.name: baslikYazisi.text

        // Clicks on the dialog itself do not fall through to the dimmed layer either.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: icerik
            x: kutu.bosluk
            y: kutu.bosluk
            spacing: 16 * pencere.olcek
            // As wide as the text needs, up to 560 units.
            width: Math.min(560 * pencere.olcek, Math.max(280 * pencere.olcek, olcu.implicitWidth + 1 + kaydirma.cubukPayi,
                                                          baslikSatiri.implicitWidth))

            Row {
                id: baslikSatiri
                spacing: 12 * pencere.olcek

                // A mail icon: an envelope with its flap.
                Item {
                    id: zarf
                    width: 24 * pencere.olcek
                    height: 17 * pencere.olcek
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property real cizgi: Math.max(1.5, 2 * pencere.olcek)
                    readonly property real egim: Math.atan2(height * 0.55, width / 2) * 180 / Math.PI
                    readonly property real kanat: Math.sqrt(Math.pow(width / 2, 2) + Math.pow(height * 0.55, 2))
                    Rectangle {
                        anchors.fill: parent
                        color: "transparent"
                        radius: 2 * pencere.olcek
                        border.color: Tema.birincil
                        border.width: zarf.cizgi
                    }
                    Rectangle {
                        x: 0
                        y: -height / 2 + zarf.cizgi
                        width: zarf.kanat
                        height: zarf.cizgi
                        color: Tema.birincil
                        transformOrigin: Item.Left
                        rotation: zarf.egim
                        antialiasing: true
                    }
                    Rectangle {
                        x: zarf.width
                        y: -height / 2 + zarf.cizgi
                        width: zarf.kanat
                        height: zarf.cizgi
                        color: Tema.birincil
                        transformOrigin: Item.Left
                        rotation: 180 - zarf.egim
                        antialiasing: true
                    }
                }

                Text {
                    id: baslikYazisi
                    objectName: "mesajBasligi"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 560 * pencere.olcek - zarf.width - baslikSatiri.spacing)
                    text: pencere.baslik !== "" ? pencere.baslik : Dil.dil("Mesaj") + Dil.bos
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Tema.yuzeyUstu
                    font.family: Tema.yaziTipi
                    font.pixelSize: 20 * pencere.olcek
                    font.bold: true
                }
            }

            // The natural width of the text, unwrapped.
            Text {
                id: olcu
                visible: false
                text: pencere.metin
                textFormat: Text.PlainText
                font: metinAlani.font
            }

            Flickable {
                id: kaydirma
                objectName: "mesajKaydirma"
                width: parent.width
                // Up to 360 units, and never taller than the window leaves room for.
                height: Math.min(contentHeight, 360 * pencere.olcek,
                                 Math.max(60 * pencere.olcek, pencere.height - 200 * pencere.olcek))
                // Room kept beside the text for the scroll bar.
                readonly property real cubukPayi: 14 * pencere.olcek
                contentWidth: width
                contentHeight: metinAlani.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    policy: kaydirma.contentHeight > kaydirma.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }

                TextEdit {
                    id: metinAlani
                    objectName: "mesajMetni"
                    width: kaydirma.width - kaydirma.cubukPayi
                    text: pencere.metin
                    // The panel's text is shown as it is, never read as markup.
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: Tema.yuzeyUstu
                    selectionColor: Tema.birincil
                    selectedTextColor: Tema.birincilUstu
                    font.family: Tema.yaziTipi
                    font.pixelSize: 16 * pencere.olcek
                }
            }

            Item {
                width: parent.width
                height: okudum.height

                Button {
                    id: okudum
                    objectName: "okudum"
                    anchors.right: parent.right
                    focus: true
                    text: Dil.dil("OKUDUM") + Dil.bos
                    font.family: Tema.yaziTipi
                    font.pixelSize: 15 * pencere.olcek
                    font.bold: true
                    topPadding: 10 * pencere.olcek
                    bottomPadding: 10 * pencere.olcek
                    leftPadding: 22 * pencere.olcek
                    rightPadding: 22 * pencere.olcek
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: okudum.text
                        font: okudum.font
                        color: okudum.activeFocus ? Tema.birincilUstu : Tema.birincil
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: 4 * pencere.olcek
                        color: okudum.activeFocus ? Tema.birincil : (okudum.hovered ? Tema.saydam(Tema.birincil, 0.1) : "transparent")
                        border.color: Tema.birincil
                        border.width: 1
                    }
                    onClicked: pencere._kapat(true)
                    // A held key repeating must not confirm the next message as well.
                    Keys.onReturnPressed: event => {
                        if (!event.isAutoRepeat)
                            pencere._kapat(true)
                    }
                    Keys.onEnterPressed: event => {
                        if (!event.isAutoRepeat)
                            pencere._kapat(true)
                    }
                }
            }
        }
    }
}
