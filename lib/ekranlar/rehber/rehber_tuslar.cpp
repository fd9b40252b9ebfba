// The guide grid's keys and mouse: the key table, digit entry, Enter, and clicks, double-clicks
// and the wheel.
#include "rehber_ekran.h"

#include "temel/ayrik.h"
#include "temel/dil.h"

#include <algorithm>

// ---------------------------------------------------------------- keys

bool RehberEkran::_tus(int tus, int, const QString &metin) {
    const bool enter = tus == Qt::Key_Return || tus == Qt::Key_Enter;
    // While the category column has the keys, nothing falls through to the grid: digits and the
    // page keys end in `default` and are reported as not handled.
    if (_kategoride) {
        switch (tus) {
        case Qt::Key_Up:
            _katImlec = std::max(0, _katImlec - 1);
            Q_EMIT secimDegisti();
            Q_EMIT gorunurYapIstendi();
            return true;
        case Qt::Key_Down:
            _katImlec = std::min(int(_kategoriler.size()) - 1, _katImlec + 1);
            Q_EMIT secimDegisti();
            Q_EMIT gorunurYapIstendi();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
            _katUygula(_katImlec);
            return true;
        case Qt::Key_Escape:
        case Qt::Key_Back:
            _kategoride = false;
            // Moving the cursor applies nothing until Enter or Right, so leaving puts it back on
            // the category in use.
            _katImlec = _katIndex;
            Q_EMIT secimDegisti();
            return true;
        case Qt::Key_Left:
            return true;
        default:
            return false;
        }
    }
    switch (tus) {
    case Qt::Key_Up: _satirSec(_kanalIndex - 1); return true;
    case Qt::Key_Down: _satirSec(_kanalIndex + 1); return true;
    case Qt::Key_PageUp: _sayfala(-_sayfa); return true;
    case Qt::Key_PageDown: _sayfala(_sayfa); return true;
    case Qt::Key_Right: _sag(); return true;
    case Qt::Key_Left: _sol(); return true;
    case Qt::Key_Home: _simdiyeDon(); return true;
    case Qt::Key_Escape:
    case Qt::Key_Back:
        // The first press only closes an open description; the next one closes the guide.
        if (_aciklamaAcik) {
            _aciklamaAcik = false;
            Q_EMIT secimDegisti();
        } else if (_arayuz) {
            _arayuz->kapat();
        }
        return true;
    default:
        break;
    }
    if (enter) {
        _gir();
        return true;
    }
    // Digits collect in `_rakamlar` as text and are turned into a row in `_rakamDoldu`: 1 then 2
    // gives "12", the row with index 11.
    if (metin.size() == 1 && metin[0] >= u'0' && metin[0] <= u'9') {
        _rakamlar += metin;
        if (_arayuz) _arayuz->bildir(dil(QStringLiteral("Kanal: {0}"), {_rakamlar}));
        _rakam.baslat(kRakamMs);
        return true;
    }
    return false;
}

void RehberEkran::_rakamDoldu() {
    bool sayi = false;
    const int n = _rakamlar.toInt(&sayi);
    // Cleared before the checks, so a rejected number does not become the start of the next one.
    _rakamlar.clear();
    // `sayi` is also false when the digits overflow an int. Zero and numbers beyond the last
    // channel leave the selection where it is.
    if (!sayi || n < 1 || n > _kanallar.size() || _kapandi) return;
    _satirSec(n - 1);
}

void RehberEkran::_gir() {
    if (_kanalIndex >= _kanallar.size()) return;
    const Kanal kanal = _kanallar[_kanalIndex];
    const int i = _seciliSira();
    const qint64 an = _simdi();
    // Three cases by time: a programme to come, or a past one without archive, toggles its
    // description and stops here; a past one with archive leaves its request and goes on; one on
    // air (start <= now < end) goes straight on to the channel.
    if (i >= 0) {
        const _Liste &liste = _programlari(kanal);
        const Program p = liste.programlar[i];
        if (liste.bas[i] > an) {
            // To come: its description.
            _aciklamaAcik = !_aciklamaAcik;
            Q_EMIT secimDegisti();
            return;
        }
        if (liste.son[i] <= an) {
            if (!_arsivde(kanal, p)) {
                _aciklamaAcik = !_aciklamaAcik;
                Q_EMIT secimDegisti();
                return;
            }
            // Past and archived: live TV plays the channel, and this programme from the archive.
            RehberHaberci::ornek().bekleyenArsiv = RehberHaberci::ArsivIstegi{kanal.sid, p, liste.programlar};
            // The request is stored before this signal and before live TV is asked for the
            // channel, so it is already in place when either reacts.
            Q_EMIT arsivdenOynat(kanal, p);
        }
    }
    // On air, or a channel without guide data at that moment: the channel plays in live TV.
    if (_canlidan) {
        // With `_canlidan` set, no new live screen is opened: the channel and category are sent by
        // signal and the guide closes. Otherwise `_canliAc` opens one.
        Q_EMIT RehberHaberci::ornek().kanalIstendi(kanal.sid, _kategoriler.value(_katIndex).id);
        if (_arayuz) _arayuz->kapat();
        return;
    }
    ayrikCalistir(_canliAc(kanal), "live TV");
}

// `kanal` is taken by value because the coroutine can outlive the caller's variable.
QCoro::Task<> RehberEkran::_canliAc(Kanal kanal) {
    if (!_arayuz) co_return;
    auto ben = _bekci();
    auto acilan = _arayuz->it(QStringLiteral("CanliEkran"),
                              {{QStringLiteral("kanalId"), kanal.sid}, {QStringLiteral("katId"), _kategoriler.value(_katIndex).id}});
    co_await acilan;
    // The screen may have gone during the wait, so the guard is tested before any member is used.
    if (!ben) co_return;
    dondu();
}

// ---------------------------------------------------------------- mouse

void RehberEkran::tiklandi(int satir, double x) {
    if (satir < 0 || satir >= _kanallar.size()) return;
    _kategoride = false;
    _satirSec(satir);
    // `x` is a fraction of the visible window's width: 0.25 is a quarter of `kPencereDk` minutes
    // after its left edge. Values outside 0 to 1 are held at the edges.
    const qint64 an = _pencereBas + qint64(std::clamp(x, 0.0, 1.0) * double(kPencereDk * kDakika));
    // The programme under the pointer, from its start (or the window's left edge).
    const _Liste &liste = _programlari(_kanallar[satir]);
    for (int i = 0; i < liste.bas.size(); ++i) {
        if (liste.bas[i] <= an && an < liste.son[i]) {
            // A programme that began at 19:30 in a window starting at 20:00 is focused at 20:00,
            // so the focus does not fall left of what is shown.
            _odakla(std::max(liste.bas[i], _pencereBas));
            return;
        }
    }
    // No programme covers the point, as in a gap or a channel without a guide, so the focus takes
    // the pointed time itself.
    _odakla(an);
}

void RehberEkran::ciftTiklandi(int satir, double x) {
    // `_gir` acts on the current selection, so the click has to set it first.
    tiklandi(satir, x);
    _gir();
}

void RehberEkran::kategoriTiklandi(int i) {
    if (i < 0 || i >= _kategoriler.size()) return;
    _katUygula(i);
}

void RehberEkran::kategoriDugmesi() {
    _kategoride = !_kategoride;
    // Reset on opening as well as closing, so the cursor starts from the category in use.
    _katImlec = _katIndex;
    Q_EMIT secimDegisti();
    Q_EMIT gorunurYapIstendi();
}

void RehberEkran::yatayTekerlek(int aci) {
    // A notch (120) is a step of the axis; a positive angle goes back in time, as a wheel turned
    // away from the user scrolls up.
    const int adim = aci / 120;
    // The division drops the remainder: 60 does nothing, 300 is two steps back and -120 is one
    // step forward.
    if (adim == 0) return;
    _pencereyeGit(_pencereBas - qint64(adim) * kAdimDk * kDakika);
    // The focus shifts by the same time as the window, which keeps it at the same place on screen.
    _odakla(_odak - qint64(adim) * kAdimDk * kDakika);
}

void RehberEkran::sayfaBildir(int satirlar) {
    // At least one row, since with a page of 0 the page keys would ask for a move of nothing.
    _sayfa = std::max(1, satirlar);
}
