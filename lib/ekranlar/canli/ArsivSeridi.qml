import QtQuick
import Pelinor

// A programme playing from the archive: the "ARŞİV" badge, its start and end and title, and a
// seek row over its length with where playback is (the keys and buttons seek).
Column {
    id: serit
    objectName: "arsivSeridi"
    required property var arsiv
    required property real k
    spacing: 4 * k
    visible: arsiv.etkin

    Row {
        width: parent.width
        spacing: 8 * serit.k
        Rectangle {
            objectName: "arsivRozeti"
            width: rozet.implicitWidth + 10 * serit.k
            height: rozet.implicitHeight + 4 * serit.k
            radius: 4 * serit.k
            color: "#C62828"
            anchors.verticalCenter: parent.verticalCenter
            Yazi { id: rozet; anchors.centerIn: parent; font.bold: true; font.pixelSize: 11 * serit.k; text: Dil.dil("ARŞİV") + Dil.bos }
        }
        Yazi {
            objectName: "arsivBaslik"
            olcek: serit.k
            width: Math.max(0, parent.width - x - konum.implicitWidth - parent.spacing)
            text: serit.arsiv.saatler + "  " + serit.arsiv.baslik
        }
        Yazi {
            id: konum
            objectName: "arsivKonum"
            olcek: serit.k
            color: Tema.soluk
            text: serit.arsiv.konumMetni
        }
    }
    Rectangle {
        width: parent.width
        height: 4 * serit.k
        radius: height / 2
        color: Tema.saydam(Tema.yuzeyUstu, 0.2)
        Rectangle {
            width: serit.arsiv.sureSn > 0 ? parent.width * serit.arsiv.konumSn / serit.arsiv.sureSn : 0
            height: parent.height
            radius: parent.radius
            color: Tema.kehribar
        }
    }
}
