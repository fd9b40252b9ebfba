import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The password dialog: `baslik`, a field "Şifre" with the focus and, with `ikiKez`, a second one
// "Şifre (tekrar)". Digits only, at most 8, shown as "•". Enter in a field or "Tamam" answers
// (when the rules let it close); "Vazgeç" and Esc cancel with no answer. What was typed goes with
// the dialog, which is destroyed once it has closed.
Popup {
    id: pencere
    objectName: "sifrePenceresi"
    property string yanit: ""
    property string baslik
    property bool ikiKez: false
    // The Turkish key of the message under the fields; empty: none.
    property string mesaj: ""
    readonly property real k: parent ? Tema.olcek(parent.width, 0.7, 1.6) : 1

    anchors.centerIn: parent
    width: 380 * k
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 24 * k
    background: Rectangle {
        color: Tema.menu
        radius: 14 * pencere.k
        border.color: Tema.saydam(Tema.yuzeyUstu, 0.12)
    }

    SifreKurali { id: kural }
    function tamam() {
        const engel = kural.engel(birinci.text, ikinci.text, pencere.ikiKez)
        if (engel !== "") {
            pencere.mesaj = engel
            return
        }
        pencere.yanit = kural.yanit(birinci.text)
        pencere.close()
    }

    component Alan: TextField {
        width: parent.width
        echoMode: TextInput.Password
        passwordCharacter: "•"
        passwordMaskDelay: 0
        maximumLength: 8
        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,8}/ }
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        font.family: Tema.yaziTipi
        font.pixelSize: 17 * pencere.k
        color: Tema.yuzeyUstu
        placeholderTextColor: Tema.soluk
        background: Rectangle {
            radius: 8 * pencere.k
            color: Tema.saydam(Tema.ekran, 0.35)
            border.color: parent.activeFocus ? Tema.birincil : Tema.saydam(Tema.yuzeyUstu, 0.2)
            border.width: parent.activeFocus ? 2 : 1
        }
        onAccepted: pencere.tamam()
    }

    contentItem: Column {
        spacing: 16 * pencere.k
        Text {
            objectName: "baslik"
            textFormat: Text.PlainText
            width: parent.width
            text: pencere.baslik
            color: Tema.yuzeyUstu
            font.family: Tema.yaziTipi
            font.pixelSize: 19 * pencere.k
            font.bold: true
            wrapMode: Text.Wrap
        }
        Alan {
            id: birinci
            objectName: "birinci"
            placeholderText: Dil.dil("Şifre") + Dil.bos
            focus: true
            KeyNavigation.down: pencere.ikiKez ? ikinci : tamamDugmesi
        }
        Alan {
            id: ikinci
            objectName: "ikinci"
            visible: pencere.ikiKez
            placeholderText: Dil.dil("Şifre (tekrar)") + Dil.bos
            KeyNavigation.up: birinci
            KeyNavigation.down: tamamDugmesi
        }
        Text {
            objectName: "mesaj"
            textFormat: Text.PlainText
            visible: pencere.mesaj !== ""
            width: parent.width
            text: pencere.mesaj === "" ? "" : Dil.dil(pencere.mesaj) + Dil.bos
            color: Tema.hataAcik
            font.family: Tema.yaziTipi
            font.pixelSize: 14 * pencere.k
            wrapMode: Text.Wrap
        }
        Row {
            anchors.right: parent.right
            spacing: 14 * pencere.k
            KirmiziDugme {
                id: vazgec
                objectName: "vazgec"
                text: Dil.dil("Vazgeç") + Dil.bos
                yaziBoyu: 15 * pencere.k
                KeyNavigation.right: tamamDugmesi
                KeyNavigation.up: pencere.ikiKez ? ikinci : birinci
                onClicked: pencere.close()
            }
            KirmiziDugme {
                id: tamamDugmesi
                objectName: "tamam"
                text: Dil.dil("Tamam") + Dil.bos
                yaziBoyu: 15 * pencere.k
                KeyNavigation.left: vazgec
                KeyNavigation.up: pencere.ikiKez ? ikinci : birinci
                onClicked: pencere.tamam()
            }
        }
    }
}
