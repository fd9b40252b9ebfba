import QtQuick
import Pelinor

// The info box of the playing channel: logo, name and state marks, the programme on now and
// next, and the progress of the one on now; or the programme playing from the archive. Placed and faded by the screen.
Rectangle {
    id: kutu
    objectName: "bilgiKutusu"
    required property var durum
    required property real k
    readonly property var bilgi: durum.rehber.bilgi
    // A programme playing from the archive takes the place of now and next.
    readonly property bool arsivde: durum.arsiv.etkin
    readonly property bool simdiVar: bilgi.simdi !== undefined && !arsivde

    implicitHeight: icerik.implicitHeight + 20 * k
    radius: 10 * k
    color: Tema.saydam(Tema.ekran, 0.72)
    border.color: Tema.saydam(Tema.yuzeyUstu, 0.1)

    Row {
        id: icerik
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 10 * kutu.k }
        spacing: 12 * kutu.k
        KanalLogo {
            boyut: 40 * kutu.k
            adres: kutu.durum.oynatma.oynayanLogo
            anchors.verticalCenter: parent.verticalCenter
        }
        Column {
            width: parent.width - 40 * kutu.k - parent.spacing
            spacing: 4 * kutu.k
            Row {
                width: parent.width
                spacing: 8 * kutu.k
                Yazi {
                    objectName: "kanalAdi"
                    width: Math.min(implicitWidth, parent.width - isaretler.width - parent.spacing)
                    font.bold: true
                    font.pixelSize: 17 * kutu.k
                    text: kutu.durum.oynatma.oynayanAd
                }
                Row {
                    id: isaretler
                    spacing: 8 * kutu.k
                    anchors.verticalCenter: parent.verticalCenter
                    Yazi { olcek: kutu.k; objectName: "duraklatildi"; visible: kutu.durum.oynatma.duraklatildi; text: "❚❚"; color: Tema.kehribar }
                    Yazi { olcek: kutu.k; objectName: "sessiz"; visible: kutu.durum.oynatma.ses <= 0; text: "♪✕"; color: Tema.kehribar }
                    Rectangle {
                        visible: kutu.durum.oynatma.goruntu !== ""
                        width: rozet.implicitWidth + 10 * kutu.k
                        height: rozet.implicitHeight + 4 * kutu.k
                        radius: 4 * kutu.k
                        color: Tema.saydam(Tema.yuzeyUstu, 0.15)
                        anchors.verticalCenter: parent.verticalCenter
                        Yazi { id: rozet; anchors.centerIn: parent; font.pixelSize: 11 * kutu.k; text: kutu.durum.oynatma.goruntu }
                    }
                }
            }
            ArsivSeridi {
                width: parent.width
                arsiv: kutu.durum.arsiv
                k: kutu.k
            }
            Row {
                objectName: "programSatiri"
                visible: !kutu.arsivde
                width: parent.width
                Yazi {
                    olcek: kutu.k
                    visible: !kutu.simdiVar
                    color: Tema.ikincil
                    text: Dil.dil("Program bilgisi yok") + Dil.bos
                }
                Yazi {
                    olcek: kutu.k
                    visible: kutu.simdiVar
                    color: Tema.kehribar
                    font.bold: true
                    text: Dil.dil("Şimdi ") + Dil.bos
                }
                Yazi {
                    id: simdiYazi
                    olcek: kutu.k
                    objectName: "simdi"
                    visible: kutu.simdiVar
                    width: Math.min(implicitWidth, parent.width * (kutu.bilgi.sonra !== undefined ? 0.55 : 0.85))
                    text: kutu.simdiVar ? kutu.bilgi.simdi.saat + " " + kutu.bilgi.simdi.baslik : ""
                }
                Yazi {
                    olcek: kutu.k
                    visible: kutu.bilgi.sonra !== undefined
                    color: Tema.soluk
                    text: "   ·   "
                }
                Yazi {
                    olcek: kutu.k
                    visible: kutu.bilgi.sonra !== undefined
                    color: Tema.kehribar
                    font.bold: true
                    text: Dil.dil("Sonra ") + Dil.bos
                }
                Yazi {
                    olcek: kutu.k
                    objectName: "sonra"
                    visible: kutu.bilgi.sonra !== undefined
                    width: Math.max(0, parent.width - x)
                    text: kutu.bilgi.sonra !== undefined ? kutu.bilgi.sonra.saat + " " + kutu.bilgi.sonra.baslik : ""
                }
            }
            Rectangle {
                visible: kutu.simdiVar
                width: parent.width
                height: 3 * kutu.k
                radius: height / 2
                color: Tema.saydam(Tema.yuzeyUstu, 0.2)
                Rectangle {
                    width: parent.width * (kutu.bilgi.ilerleme || 0)
                    height: parent.height
                    radius: parent.radius
                    color: Tema.kehribar
                }
            }
        }
    }
}
