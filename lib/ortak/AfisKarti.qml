import QtQuick
import Pelinor

// A poster card: the picture (decoded 300 px wide) or the placeholder, the title at the bottom,
// the rating at the top right, a corner label at the top left and a progress bar. Highlighted
// (white frame, shadow, 1.05 times its size) while `odakli` or under the mouse; when it becomes
// `odakli` it scrolls itself into the middle of `kaydirici`. A click runs `eylem`.
Item {
    id: kart
    // {ad, resim, puan}
    property var afis: ({})
    property var eylem: function () {}
    property real olcek: 1
    property real ilerleme: 0
    property string etiket: ""
    property bool odakli: false
    // The Flickable (or view) it scrolls in, if any.
    property Flickable kaydirici: null
    // When given (a function of the pointer's scene position, true when the pointer really
    // moved), the mouse highlights the card only once the pointer moved over it: a card that
    // slides under a resting pointer (the view scrolled by the keys) is not highlighted.
    property var hareketMi: null
    property bool _fareyleVurgulu: false
    readonly property bool vurgulu: odakli || (hareketMi ? _fareyleVurgulu && uzerinde.hovered : fare.containsMouse)
    readonly property string resim: afis && afis.resim ? afis.resim : ""

    // Only the focused card scrolls: one that lost the focus stops, so that cards passed over
    // quickly do not pull the view back.
    onOdakliChanged: odakli ? _gorunurYap() : kaydirma.stop()
    function _gorunurYap() {
        const v = kart.kaydirici
        if (!v || v.height <= 0) return
        const y = kart.mapToItem(v.contentItem, 0, 0).y
        const hedef = Math.max(0, Math.min(y + kart.height / 2 - v.height / 2, v.contentHeight - v.height))
        kaydirma.target = v
        kaydirma.to = hedef
        kaydirma.restart()
    }
    NumberAnimation { id: kaydirma; property: "contentY"; duration: 120; easing.type: Easing.OutCubic }

    // The shadow under a highlighted card.
    Rectangle {
        anchors.fill: cerceve
        anchors.margins: -4 * kart.olcek
        radius: cerceve.radius + 4 * kart.olcek
        color: Tema.saydam(Tema.ekran, 0.5)
        visible: kart.vurgulu
        scale: cerceve.scale
    }
    Rectangle {
        id: cerceve
        anchors.fill: parent
        radius: 8 * kart.olcek
        color: "#1A1A1A"
        border.color: Tema.yuzeyUstu
        border.width: kart.vurgulu ? 2 : 0
        clip: true
        scale: kart.vurgulu ? 1.05 : 1.0
        Behavior on scale { NumberAnimation { duration: 140 } }

        Image {
            id: resim
            objectName: "afis"
            anchors.fill: parent
            source: kart.resim.startsWith("http") ? kart.resim + Resimler.ek : ""
            sourceSize.width: 300
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: status === Image.Ready
        }
        AfisYedek {
            objectName: "afisYedek"
            anchors.fill: parent
            olcek: kart.olcek
            visible: !kart.resim.startsWith("http") || resim.status === Image.Error
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: ad.implicitHeight + 24 * kart.olcek + (kart.ilerleme > 0 ? 6 * kart.olcek : 0)
            gradient: Gradient {
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 1.0; color: Tema.saydam(Tema.ekran, 0.9) }
            }
            Text {
                id: ad
                objectName: "ad"
                textFormat: Text.PlainText
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 * kart.olcek
                          bottomMargin: (kart.ilerleme > 0 ? 14 : 8) * kart.olcek }
                text: kart.afis && kart.afis.ad ? kart.afis.ad : ""
                color: Tema.yuzeyUstu
                font.family: Tema.yaziTipi
                font.pixelSize: 13 * kart.olcek
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Rectangle {
            objectName: "rozet"
            visible: kart.afis && kart.afis.puan ? kart.afis.puan !== "" : false
            anchors { top: parent.top; right: parent.right; margins: 6 * kart.olcek }
            width: puan.implicitWidth + 12 * kart.olcek
            height: puan.implicitHeight + 6 * kart.olcek
            radius: 4 * kart.olcek
            color: Tema.saydam(Tema.ekran, 0.85)
            Text {
                id: puan
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "★ " + (kart.afis && kart.afis.puan ? kart.afis.puan : "")
                color: Tema.kehribar
                font.family: Tema.yaziTipi
                font.pixelSize: 12 * kart.olcek
                font.bold: true
            }
        }
        Rectangle {
            objectName: "etiket"
            visible: kart.etiket !== ""
            anchors { top: parent.top; left: parent.left; margins: 6 * kart.olcek }
            width: etiketYazi.implicitWidth + 12 * kart.olcek
            height: etiketYazi.implicitHeight + 6 * kart.olcek
            radius: 4 * kart.olcek
            color: Tema.birincil
            Text {
                id: etiketYazi
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: kart.etiket
                color: Tema.yuzeyUstu
                font.family: Tema.yaziTipi
                font.pixelSize: 12 * kart.olcek
                font.bold: true
            }
        }
        Rectangle {
            objectName: "ilerleme"
            visible: kart.ilerleme > 0
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 4 * kart.olcek
            color: Tema.saydam(Tema.yuzeyUstu, 0.25)
            Rectangle {
                width: parent.width * Math.min(1, kart.ilerleme)
                height: parent.height
                color: Tema.izlenme
            }
        }
    }
    HoverHandler {
        id: uzerinde
        enabled: kart.hareketMi !== null
        onPointChanged: if (hovered && kart.hareketMi(point.scenePosition)) kart._fareyleVurgulu = true
        onHoveredChanged: if (!hovered) kart._fareyleVurgulu = false
    }
    MouseArea {
        id: fare
        anchors.fill: cerceve
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: kart.eylem()
    }
}
