import QtQuick
import QtQuick.Controls.Basic
import Pelinor

// A screen's interface for its controller: screens on the root stack, dialogs, toasts, focus.
// Put one in each screen with `ekran` set to the screen's root item.
EkranKoprusu {
    id: kopru

    onItIstendi: (no, adres, girdiler) => {
        const yigin = Gezgin.yigin
        const oge = yigin ? yigin.push(adres, girdiler) : null
        kopru._itildi(no, oge)
    }
    // The new screen takes this one's place at once (it fades itself in). While something else
    // (a panel message) is on top, or the stack is moving, the replacement waits until this
    // screen is on top again and the stack is still.
    property var _bekleyenDegisim: null
    function _degistir() {
        const yigin = Gezgin.yigin
        const d = kopru._bekleyenDegisim
        if (!yigin || !d || yigin.busy || yigin.currentItem !== kopru.ekran) return
        kopru._bekleyenDegisim = null
        if (d.ekranlar)
            yigin.replace(null, d.ekranlar, StackView.Immediate)
        else
            yigin.replace(d.adres, d.girdiler, StackView.Immediate)
    }
    onDegistirIstendi: (adres, girdiler) => {
        kopru._bekleyenDegisim = { adres: adres, girdiler: girdiler }
        kopru._degistir()
    }
    // The whole stack rebuilt, under the same conditions.
    onYiginIstendi: ekranlar => {
        kopru._bekleyenDegisim = { ekranlar: ekranlar }
        kopru._degistir()
    }
    readonly property Connections _yiginIzi: Connections {
        target: Gezgin.yigin
        enabled: kopru._bekleyenDegisim !== null
        // Not from inside the stack's own change: it refuses to be changed then.
        function onCurrentItemChanged() { Qt.callLater(kopru._degistir) }
        function onBusyChanged() { Qt.callLater(kopru._degistir) }
    }
    onKapatIstendi: {
        const yigin = Gezgin.yigin
        if (yigin && yigin.depth > 1 && yigin.currentItem === kopru.ekran) yigin.pop()
    }
    // A dialog is a Popup with a `yanit` text, set before it closes itself.
    onSoruIstendi: (no, adres, girdiler) => {
        const bilesen = Qt.createComponent(adres)
        const pencere = bilesen.status === Component.Ready
                ? bilesen.createObject(kopru.ekran, Object.assign({ parent: kopru.ekran }, girdiler)) : null
        if (!pencere) {
            console.warn("dialog could not be created:", bilesen.errorString())
            kopru._yanitlandi(no, "")
            return
        }
        pencere.closed.connect(() => {
            Gezgin.pencereKapandi(pencere)
            kopru._yanitlandi(no, pencere.yanit || "")
            pencere.destroy()
        })
        // The mouse back button closes the newest dialog first.
        Gezgin.pencereAcildi(pencere)
        pencere.open()
    }
}
