import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// An episode row: the thumbnail (the episode's picture or a dark placeholder) with a play symbol
// and the watched part along its bottom, then the number and name, the duration, "✓ izlendi"
// when watched, and the plot below. Green while highlighted (keyboard focus shown on it or the
// mouse over it; the most recent change wins); on keyboard focus the list scrolls it to the
// middle. A click, Enter or Space runs `clicked`.
AbstractButton {
    id: satir
    // {satir, sure, ozet, resim, oran, izlendi}
    property var bolum: ({})
    property real olcek: 1
    property bool vurgulu: false
    // The list it scrolls in.
    property Flickable kaydirici: null
    // When given (a function of the pointer's scene position, true when the pointer really
    // moved), the mouse highlights the row only once the pointer moved over it: a row that
    // slides under a resting pointer (the list scrolled by the keys) is not highlighted.
    property var hareketMi: null
    property bool _fareyle: false

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    height: 72 * olcek + 16 * olcek
    padding: 8 * olcek

    onActiveFocusChanged: {
        vurgulu = activeFocus && focusReason !== Qt.MouseFocusReason
        // Only the focused row scrolls: one left behind stops, so that rows passed over quickly
        // do not pull the list back.
        if (vurgulu) _ortala()
        else if (!activeFocus) kaydirma.stop()
    }
    onHoveredChanged: if (!hareketMi) vurgulu = hovered
    Keys.onReturnPressed: satir.clicked()
    Keys.onEnterPressed: satir.clicked()

    function _ortala() {
        const v = satir.kaydirici
        if (!v || v.height <= 0) return
        const y = satir.mapToItem(v.contentItem, 0, 0).y
        kaydirma.target = v
        kaydirma.to = Math.max(0, Math.min(y + satir.height / 2 - v.height / 2, v.contentHeight - v.height))
        kaydirma.restart()
    }
    NumberAnimation { id: kaydirma; property: "contentY"; duration: 120; easing.type: Easing.OutCubic }

    background: Rectangle {
        radius: 8 * satir.olcek
        color: Tema.saydam(Tema.yuzeyUstu, 0.04)
        // The green accent while highlighted.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: satir.vurgulu
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Tema.birincil }
                GradientStop { position: 1.0; color: Qt.darker(Tema.birincil, 1.35) }
            }
        }
    }

    contentItem: Row {
        spacing: 14 * satir.olcek
        Rectangle {
            id: kucukResim
            width: 128 * satir.olcek
            height: 72 * satir.olcek
            radius: 6 * satir.olcek
            color: "#1E1E1E"
            clip: true
            Image {
                anchors.fill: parent
                source: satir.bolum.resim ? satir.bolum.resim + Resimler.ek : ""
                sourceSize.width: 260
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: status === Image.Ready
            }
            Simge {
                anchors.centerIn: parent
                ad: "oynat"
                boyut: 28 * satir.olcek
                renk: satir.vurgulu ? Tema.yuzeyUstu : Tema.birincil
            }
            Rectangle {
                objectName: "izlenen"
                visible: satir.bolum.oran > 0
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 4 * satir.olcek
                color: Tema.saydam(Tema.yuzeyUstu, 0.25)
                Rectangle {
                    width: parent.width * Math.min(1, satir.bolum.oran || 0)
                    height: parent.height
                    color: Tema.izlenme
                }
            }
        }
        Column {
            width: satir.availableWidth - kucukResim.width - parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4 * satir.olcek
            Row {
                width: parent.width
                Text {
                    id: ad
                    objectName: "bolumAdi"
                    textFormat: Text.PlainText
                    width: Math.min(implicitWidth, parent.width - ek.width)
                    text: satir.bolum.satir || ""
                    color: Tema.yuzeyUstu
                    font.family: Tema.yaziTipi
                    font.pixelSize: 16 * satir.olcek
                    font.bold: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    id: ek
                    textFormat: Text.PlainText
                    text: satir.bolum.sure ? "   " + satir.bolum.sure : ""
                    color: Tema.ikincil
                    font.family: Tema.yaziTipi
                    font.pixelSize: 14 * satir.olcek
                    anchors.verticalCenter: ad.verticalCenter
                }
                Text {
                    objectName: "izlendi"
                    textFormat: Text.PlainText
                    visible: satir.bolum.oran >= 1
                    text: Dil.dil("   ✓ izlendi") + Dil.bos
                    color: satir.vurgulu ? Tema.yuzeyUstu : "#66BB6A"
                    font.family: Tema.yaziTipi
                    font.pixelSize: 14 * satir.olcek
                    font.bold: true
                    anchors.verticalCenter: ad.verticalCenter
                }
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                visible: text !== ""
                text: satir.bolum.ozet || ""
                color: "#D0D0D0"
                font.family: Tema.yaziTipi
                font.pixelSize: 13 * satir.olcek
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
        onPointChanged: {
            if (!hovered || !satir.hareketMi || satir._fareyle || !satir.hareketMi(point.scenePosition)) return
            satir._fareyle = true
            satir.vurgulu = true
        }
        onHoveredChanged: {
            if (hovered || !satir._fareyle) return
            satir._fareyle = false
            satir.vurgulu = false
        }
    }
}
