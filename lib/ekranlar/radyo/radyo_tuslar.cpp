// The radio screen's keys: one table from key to action (key-down and key-repeat events alike).
#include "radyo_ekran.h"

#include <algorithm>

namespace {

struct TusEylemi {
    int tus;
    void (*eylem)(RadyoEkran &);
};

}  // namespace

bool RadyoEkran::_tus(int tus, int) {
    if (!acik()) return false;
    static const TusEylemi tablo[] = {
        {Qt::Key_Escape, [](RadyoEkran &e) { if (e._arayuz) e._arayuz->kapat(); }},
        {Qt::Key_Backspace, [](RadyoEkran &e) { if (e._arayuz) e._arayuz->kapat(); }},
        {Qt::Key_Down, [](RadyoEkran &e) { e._dikey(1); }},
        {Qt::Key_Up, [](RadyoEkran &e) { e._dikey(-1); }},
        {Qt::Key_Left, [](RadyoEkran &e) { e._kategoride = true; Q_EMIT e.secimDegisti(); }},
        {Qt::Key_Right, [](RadyoEkran &e) { e._kategoride = false; Q_EMIT e.secimDegisti(); }},
        {Qt::Key_Return, [](RadyoEkran &e) { e._gir(); }},
        {Qt::Key_Enter, [](RadyoEkran &e) { e._gir(); }},
        {Qt::Key_Space, [](RadyoEkran &e) { e._duraklat(); }},
        {Qt::Key_MediaTogglePlayPause, [](RadyoEkran &e) { e._duraklat(); }},
        {Qt::Key_MediaPlay, [](RadyoEkran &e) { e._oynat(); }},
        {Qt::Key_MediaPause, [](RadyoEkran &e) { e._durdur(); }},
        {Qt::Key_PageDown, [](RadyoEkran &e) { e._komsu(1); }},
        {Qt::Key_MediaNext, [](RadyoEkran &e) { e._komsu(1); }},
        {Qt::Key_PageUp, [](RadyoEkran &e) { e._komsu(-1); }},
        {Qt::Key_MediaPrevious, [](RadyoEkran &e) { e._komsu(-1); }},
        // The keypad's plus and minus arrive as these keys with the keypad modifier.
        {Qt::Key_Plus, [](RadyoEkran &e) { e._ses(5); }},
        {Qt::Key_Equal, [](RadyoEkran &e) { e._ses(5); }},
        {Qt::Key_Minus, [](RadyoEkran &e) { e._ses(-5); }},
        {Qt::Key_M, [](RadyoEkran &e) { e._sessizDegis(); }},
    };
    const auto *bulunan = std::find_if(std::begin(tablo), std::end(tablo), [tus](const TusEylemi &t) { return t.tus == tus; });
    if (bulunan == std::end(tablo)) return false;
    bulunan->eylem(*this);
    return true;
}

// Enter: from the category column into the station column; in the station column, the station at
// the cursor starts.
void RadyoEkran::_gir() {
    if (_kategoride) {
        _kategoride = false;
        Q_EMIT secimDegisti();
        return;
    }
    const QList<Kanal> liste = _liste();
    if (!liste.isEmpty()) _cal(liste[std::clamp(_imlec, 0, int(liste.size()) - 1)]);
}

// Up and down in the column that has the cursor, wrapping around.
void RadyoEkran::_dikey(int adim) {
    if (_kategoride) {
        const int n = int(_kat().size());
        _katIndex = ((_katIndex + adim) % n + n) % n;
        _imlec = 0;
        Q_EMIT listeDegisti();
    } else {
        const int n = int(_liste().size());
        if (n > 0) _imlec = ((_imlec + adim) % n + n) % n;
    }
    Q_EMIT secimDegisti();
    _kaydir();
}
