import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// The splash screen: the service logo, "YENİLE" and "GÜNCELLE", the device's MAC and KEY for the
// provider, and the status line of the sign-in that runs meanwhile. While the panel does not know
// the device, MAC and KEY are large enough to read across a room, beside a QR code holding them.
FocusScope {
    id: acilis
    objectName: "acilis"
    focus: true
    readonly property real k: Tema.olcek(width, 0.6, 2.0)

    EkranBaglantisi { id: kopru; ekran: acilis }
    AcilisDurum { id: durum; objectName: "acilisDurum"; arayuz: kopru }
    Component.onCompleted: durum.acildi()

    ArkaPlan {
        anchors.fill: parent

        Image {
            objectName: "logo"
            source: "qrc:/pelinor/img/logo.png"
            width: (durum.bilinmiyor ? 220 : 360) * acilis.k
            sourceSize.width: width
            fillMode: Image.PreserveAspectFit
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: kutu.top
            anchors.bottomMargin: (durum.bilinmiyor ? 24 : 50) * acilis.k
        }

        Rectangle {
            id: kutu
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.verticalCenter
            // Large, the box stands a little above the middle so the status line stays clear.
            anchors.topMargin: durum.bilinmiyor ? -height / 2 + 60 * acilis.k : 10 * acilis.k
            width: icerik.implicitWidth + 56 * acilis.k
            height: icerik.implicitHeight + 40 * acilis.k
            radius: 14 * acilis.k
            color: Tema.saydam(Tema.ekran, 0.55)

            Column {
                id: icerik
                anchors.centerIn: parent
                spacing: 18 * acilis.k

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 20 * acilis.k
                    KirmiziDugme {
                        id: yenile
                        objectName: "yenile"
                        text: Dil.dil("YENİLE") + Dil.bos
                        yaziBoyu: 20 * acilis.k
                        otomatikOdak: true
                        KeyNavigation.right: guncelle
                        onClicked: durum._dene()
                    }
                    KirmiziDugme {
                        id: guncelle
                        objectName: "guncelle"
                        text: Dil.dil("GÜNCELLE") + Dil.bos
                        yaziBoyu: 20 * acilis.k
                        KeyNavigation.left: yenile
                        onClicked: durum._guncelle()
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 32 * acilis.k

                    QrGorunum {
                        objectName: "qr"
                        visible: durum.bilinmiyor
                        anchors.verticalCenter: parent.verticalCenter
                        width: 230 * acilis.k
                        height: width
                        metin: durum.kimlikMetni
                    }
                    // Selectable, so the MAC and KEY can be copied.
                    TextEdit {
                        objectName: "kimlik"
                        textFormat: TextEdit.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: durum.kimlikMetni
                        readOnly: true
                        selectByMouse: true
                        color: Tema.yuzeyUstu
                        selectionColor: Tema.birincil
                        selectedTextColor: Tema.birincilUstu
                        font.family: Tema.yaziTipi
                        font.pixelSize: (durum.bilinmiyor ? 34 : 11) * acilis.k
                        font.bold: true
                        horizontalAlignment: durum.bilinmiyor ? TextEdit.AlignLeft : TextEdit.AlignHCenter
                    }
                }
            }
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 36 * acilis.k
            width: Math.min(parent.width - 40 * acilis.k, durumMetni.implicitWidth + 40 * acilis.k)
            height: durumMetni.height + 20 * acilis.k
            radius: 10 * acilis.k
            color: Tema.saydam(Tema.ekran, 0.5)

            Text {
                id: durumMetni
                objectName: "durumMetni"
                textFormat: Text.PlainText
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.parent.width - 80 * acilis.k)
                text: durum.durumMetni
                color: Tema.yuzeyUstu
                font.family: Tema.yaziTipi
                font.pixelSize: 19 * acilis.k
                font.bold: true
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
