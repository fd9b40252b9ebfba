import QtQuick
import Pelinor

// The interface's line icons, drawn on a 24 × 24 grid: "tv", "rehber" (the guide grid), "film", "tiyatro", "radyo",
// "kart", "cikis", "geri", "oynat", "liste", "kilit", "ayar", "guncelle", and the player's
// "duraklat", "geri10", "ileri10", "onceki", "sonraki", "ses", "sessiz", "altyazi", "tamekran",
// the search field's "ara", the radio's "ekolayzir" (the bars of a playing station), and
// catch-up's "arsiv" (a programme the archive has) and "bastan" (start over).
Canvas {
    id: simge
    property string ad
    property color renk: Tema.yuzeyUstu
    property real boyut: 24
    width: boyut
    height: boyut
    onAdChanged: requestPaint()
    onRenkChanged: requestPaint()
    onBoyutChanged: requestPaint()

    onPaint: {
        const c = getContext("2d")
        c.reset()
        c.scale(width / 24, height / 24)
        c.strokeStyle = renk
        c.fillStyle = renk
        c.lineWidth = 2
        c.lineCap = "round"
        c.lineJoin = "round"
        const kutu = (x, y, w, h, r) => {
            c.beginPath()
            c.moveTo(x + r, y)
            c.arcTo(x + w, y, x + w, y + h, r)
            c.arcTo(x + w, y + h, x, y + h, r)
            c.arcTo(x, y + h, x, y, r)
            c.arcTo(x, y, x + w, y, r)
            c.closePath()
        }
        const cizgi = (x1, y1, x2, y2) => { c.beginPath(); c.moveTo(x1, y1); c.lineTo(x2, y2); c.stroke() }
        switch (ad) {
        case "tv":
            kutu(2, 6, 20, 14, 2); c.stroke()
            cizgi(8, 2, 12, 6); cizgi(16, 2, 12, 6)
            break
        case "rehber":
            kutu(2, 4, 20, 16, 2); c.stroke()
            cizgi(2, 10, 22, 10); cizgi(2, 15, 22, 15)
            cizgi(8, 4, 8, 20); cizgi(15, 10, 15, 15); cizgi(12, 15, 12, 20)
            break
        case "film":
            kutu(3, 3, 18, 18, 2); c.stroke()
            cizgi(8, 3, 8, 21); cizgi(16, 3, 16, 21)
            cizgi(3, 8, 8, 8); cizgi(3, 16, 8, 16); cizgi(16, 8, 21, 8); cizgi(16, 16, 21, 16)
            break
        case "tiyatro":
            c.beginPath(); c.arc(9, 10, 6.5, 0, Math.PI * 2); c.stroke()
            c.beginPath(); c.arc(15.5, 14, 6.5, -Math.PI * 0.15, Math.PI * 1.35); c.stroke()
            c.beginPath(); c.arc(6.5, 8.5, 1, 0, Math.PI * 2); c.fill()
            c.beginPath(); c.arc(11.5, 8.5, 1, 0, Math.PI * 2); c.fill()
            c.beginPath(); c.arc(9, 12, 2.5, 0.1 * Math.PI, 0.9 * Math.PI); c.stroke()
            break
        case "radyo":
            kutu(2, 8, 20, 13, 2); c.stroke()
            cizgi(5, 8, 17, 3)
            c.beginPath(); c.arc(8, 14.5, 3, 0, Math.PI * 2); c.stroke()
            cizgi(14, 12, 19, 12); cizgi(14, 16, 19, 16)
            break
        case "kart":
            kutu(2, 4, 20, 16, 2); c.stroke()
            c.beginPath(); c.arc(8, 10, 2.5, 0, Math.PI * 2); c.stroke()
            c.beginPath(); c.moveTo(4.5, 17); c.quadraticCurveTo(8, 12.5, 11.5, 17); c.stroke()
            cizgi(14, 9, 19, 9); cizgi(14, 13, 19, 13)
            break
        case "cikis":
            c.beginPath(); c.moveTo(10, 3); c.lineTo(4, 3); c.lineTo(4, 21); c.lineTo(10, 21); c.stroke()
            cizgi(9, 12, 21, 12)
            c.beginPath(); c.moveTo(17, 8); c.lineTo(21, 12); c.lineTo(17, 16); c.stroke()
            break
        case "geri":
            cizgi(20, 12, 4, 12)
            c.beginPath(); c.moveTo(10, 6); c.lineTo(4, 12); c.lineTo(10, 18); c.stroke()
            break
        case "oynat":
            c.beginPath(); c.moveTo(7, 4); c.lineTo(20, 12); c.lineTo(7, 20); c.closePath(); c.fill()
            break
        case "liste":
            cizgi(8, 6, 21, 6); cizgi(8, 12, 21, 12); cizgi(8, 18, 21, 18)
            c.beginPath(); c.arc(4, 6, 1.2, 0, Math.PI * 2); c.fill()
            c.beginPath(); c.arc(4, 12, 1.2, 0, Math.PI * 2); c.fill()
            c.beginPath(); c.arc(4, 18, 1.2, 0, Math.PI * 2); c.fill()
            break
        case "kilit":
            kutu(4, 11, 16, 10, 2); c.stroke()
            c.beginPath(); c.moveTo(8, 11); c.lineTo(8, 7); c.arc(12, 7, 4, Math.PI, 0); c.lineTo(16, 11); c.stroke()
            cizgi(12, 15, 12, 17)
            break
        case "ayar":
            cizgi(4, 6, 20, 6); cizgi(4, 12, 20, 12); cizgi(4, 18, 20, 18)
            c.beginPath(); c.arc(9, 6, 2.2, 0, Math.PI * 2); c.fill()
            c.beginPath(); c.arc(15, 12, 2.2, 0, Math.PI * 2); c.fill()
            c.beginPath(); c.arc(7, 18, 2.2, 0, Math.PI * 2); c.fill()
            break
        case "guncelle":
            c.beginPath(); c.arc(12, 12, 8, -Math.PI * 0.35, Math.PI * 1.4); c.stroke()
            c.beginPath(); c.moveTo(19, 3); c.lineTo(19, 8); c.lineTo(14, 8); c.stroke()
            cizgi(12, 8, 12, 14); cizgi(12, 14, 15, 16)
            break
        case "duraklat":
            c.fillRect(6, 4, 4, 16); c.fillRect(14, 4, 4, 16)
            break
        case "geri10":
        case "ileri10": {
            const ileri = ad === "ileri10"
            if (ileri) { c.translate(24, 0); c.scale(-1, 1) }
            c.beginPath(); c.arc(12, 13, 8, -Math.PI * 0.6, Math.PI * 1.1); c.stroke()
            c.beginPath(); c.moveTo(4, 3); c.lineTo(4, 8); c.lineTo(9, 8); c.stroke()
            if (ileri) { c.translate(24, 0); c.scale(-1, 1) }
            c.font = "bold 7px sans-serif"
            c.textAlign = "center"
            c.fillText("10", 12, 15.5)
            break
        }
        case "sonraki":
            c.beginPath(); c.moveTo(5, 5); c.lineTo(15, 12); c.lineTo(5, 19); c.closePath(); c.fill()
            c.fillRect(16, 5, 3, 14)
            break
        case "onceki":
            c.beginPath(); c.moveTo(19, 5); c.lineTo(9, 12); c.lineTo(19, 19); c.closePath(); c.fill()
            c.fillRect(5, 5, 3, 14)
            break
        case "ekolayzir":
            c.fillRect(3, 10, 4, 11); c.fillRect(10, 4, 4, 17); c.fillRect(17, 13, 4, 8)
            break
        case "ses":
        case "sessiz":
            c.beginPath(); c.moveTo(3, 9); c.lineTo(7, 9); c.lineTo(12, 4); c.lineTo(12, 20); c.lineTo(7, 15)
            c.lineTo(3, 15); c.closePath(); c.fill()
            if (ad === "ses") {
                c.beginPath(); c.arc(13, 12, 4, -Math.PI / 4, Math.PI / 4); c.stroke()
                c.beginPath(); c.arc(13, 12, 8, -Math.PI / 4, Math.PI / 4); c.stroke()
            } else {
                cizgi(16, 9, 22, 15); cizgi(22, 9, 16, 15)
            }
            break
        case "altyazi":
            kutu(2, 5, 20, 14, 2); c.stroke()
            cizgi(6, 12, 10, 12); cizgi(13, 12, 18, 12); cizgi(6, 15.5, 14, 15.5)
            break
        case "ara":
            c.beginPath(); c.arc(10.5, 10.5, 6.5, 0, 2 * Math.PI); c.stroke()
            cizgi(15.5, 15.5, 21, 21)
            break
        case "tamekran":
            c.beginPath(); c.moveTo(3, 9); c.lineTo(3, 3); c.lineTo(9, 3); c.stroke()
            c.beginPath(); c.moveTo(15, 3); c.lineTo(21, 3); c.lineTo(21, 9); c.stroke()
            c.beginPath(); c.moveTo(21, 15); c.lineTo(21, 21); c.lineTo(15, 21); c.stroke()
            c.beginPath(); c.moveTo(9, 21); c.lineTo(3, 21); c.lineTo(3, 15); c.stroke()
            break
        case "arsiv":
        case "bastan":
            // A clock face turned back by an arrow; "bastan" (start over) has a bar at its start.
            c.beginPath(); c.arc(12.5, 12, 8, -Math.PI * 0.95, Math.PI * 0.75); c.stroke()
            c.beginPath(); c.moveTo(2.5, 7); c.lineTo(4.8, 11.2); c.lineTo(8.6, 8.6); c.stroke()
            if (ad === "arsiv") { cizgi(12.5, 7.5, 12.5, 12); cizgi(12.5, 12, 15.5, 14) }
            else { c.beginPath(); c.moveTo(10.5, 8.5); c.lineTo(16, 12); c.lineTo(10.5, 15.5); c.closePath(); c.fill() }
            break
        }
    }
}
