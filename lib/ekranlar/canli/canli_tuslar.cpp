// The live TV screen: the key handler (search field, move mode, guide, every view, full-screen
// view, list view, in that order), digit entry, the mouse actions and the back request.
#include "canli_ekran.h"

#include "depolar/ayar.h"
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "depolar/duzen.h"

#include <algorithm>
#include <utility>

namespace {
bool enter(int tus) {
    return tus == Qt::Key_Return || tus == Qt::Key_Enter;
}
}  // namespace

bool CanliEkran::_tus(int tus, int degistiriciler, const QString &metin) {
    if (_kapandi) return false;
    const bool ctrl = degistiriciler & Qt::ControlModifier;

    // A. The search field has the focus.
    if (_d._aramaOdakli) {
        if (tus == Qt::Key_Escape) {
            if (!_aramaMetni.isEmpty()) _sorguDegis(QString());
            Q_EMIT odakIstendi();
            return true;
        }
        if (tus == Qt::Key_Down || enter(tus)) {
            Q_EMIT odakIstendi();
            if (enter(tus) && !_d._kanallar.isEmpty()) ayrikCalistir(_oynat(), "live channel");
            _d._kategoride = false;
            Q_EMIT secimDegisti();
            return true;
        }
        return false;
    }

    if (!_d._tam) _listeUyandir();

    // B1. Move mode: only the arrows, Enter and Esc act; every other key is swallowed.
    if (_d._tasima) {
        if (tus == Qt::Key_Up) _tasi(-1);
        else if (tus == Qt::Key_Down) _tasi(1);
        else if (enter(tus) || tus == Qt::Key_Escape) _tasiBitir();
        return true;
    }

    // B2. The guide panel.
    if (_d._akisAcik) {
        switch (tus) {
        case Qt::Key_Escape:
        case Qt::Key_Backspace:
        case Qt::Key_G:
        case Qt::Key_F2:
            _akisAc();
            return true;
        case Qt::Key_Left: _akisGunDegis(-1); return true;
        case Qt::Key_Right: _akisGunDegis(1); return true;
        case Qt::Key_Up: Q_EMIT akisKaydirIstendi(-kAkisAdim); return true;
        case Qt::Key_Down: Q_EMIT akisKaydirIstendi(kAkisAdim); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            break;
        }
    }

    // B3. Every view.
    switch (tus) {
    case Qt::Key_G:
    case Qt::Key_F2:
        _akisAc();
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
        if (_d._tam) tamEkran(false);
        else if (_arayuz) _arayuz->kapat();
        return true;
    case Qt::Key_F:
        if (ctrl) {
            _ara();
            return true;
        }
        tamEkran(!_d._tam);
        return true;
    case Qt::Key_F11:
        tamEkran(!_d._tam);
        return true;
    case Qt::Key_Space:
        _duraklat();
        _bildir(dil(_d._duraklatildi ? QStringLiteral("Duraklatıldı") : QStringLiteral("Devam")));
        return true;
    case Qt::Key_ChannelUp:
    case Qt::Key_PageDown:
        _kanalDegis(1);
        return true;
    case Qt::Key_ChannelDown:
    case Qt::Key_PageUp:
        _kanalDegis(-1);
        return true;
    case Qt::Key_M: _sessiz(); return true;
    case Qt::Key_R: _geriCagir(); return true;
    case Qt::Key_F1:
        for (int i = 0; i < _d._kategoriler.size(); ++i) {
            if (_d._kategoriler[i].id != Duzen::kFavori) continue;
            _d._katIndex = i;
            _d._kanalIndex = 0;
            _kanallariKur();
        }
        return true;
    case Qt::Key_F3: _favori(); return true;
    case Qt::Key_F4: _sesDili(); return true;
    default:
        break;
    }
    if (metin.size() == 1 && metin[0] >= u'0' && metin[0] <= u'9') {
        _d._rakamlar += metin;
        _bildir(dil(QStringLiteral("Kanal: {0}"), {_d._rakamlar}));
        _rakam.tekSeferlikAyarla(true);
        _rakam.baslat(kRakamMs);
        return true;
    }

    // B4. Full-screen view.
    if (_d._tam) {
        if (enter(tus)) tamEkran(false);
        else if (tus == Qt::Key_Up) _kanalDegis(1);
        else if (tus == Qt::Key_Down) _kanalDegis(-1);
        else if (tus == Qt::Key_Right) _geriCagir();
        else return false;
        return true;
    }

    // B5. List view.
    switch (tus) {
    case Qt::Key_Left:
        _d._kategoride = true;
        Q_EMIT secimDegisti();
        return true;
    case Qt::Key_Right:
        _d._kategoride = false;
        Q_EMIT secimDegisti();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        _secimiTasi(tus == Qt::Key_Up ? -1 : 1);
        _gorunurYap();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (_d._kategoride) {
            _d._kategoride = false;
            Q_EMIT secimDegisti();
        } else if (!_d._kanallar.isEmpty()) {
            if (_d._oynayan && _d._kanallar.value(_d._kanalIndex).sid == _d._oynayan->sid) tamEkran(true);
            else ayrikCalistir(_oynat(), "live channel");
        }
        return true;
    case Qt::Key_O:
        _bildir(Ayar::sonrakiOranBildirimi());
        Q_EMIT gorunumDegisti();
        return true;
    case Qt::Key_Menu:
        if (_d._kategoride) ayrikCalistir(_katMenu(_menuTusuNoktasi()), "category menu");
        else ayrikCalistir(_kanalMenu(_menuTusuNoktasi()), "channel menu");
        return true;
    case Qt::Key_T:
        _tasimayaBasla();
        return true;
    case Qt::Key_Delete:
        _sil();
        return true;
    default:
        return false;
    }
}

// Up and Down in the focused column, wrapping at both ends; a new category starts on its first
// channel (what plays does not change).
bool CanliEkran::_secimiTasi(int adim) {
    if (_d._kategoride) {
        const int n = int(_d._kategoriler.size());
        if (n == 0) return false;
        _d._katIndex = ((_d._katIndex + adim) % n + n) % n;
        _d._kanalIndex = 0;
        _kanallariKur();
        return true;
    }
    const int n = int(_d._kanallar.size());
    if (n == 0) return false;
    _d._kanalIndex = ((_d._kanalIndex + adim) % n + n) % n;
    Q_EMIT secimDegisti();
    return true;
}

void CanliEkran::_rakamDoldu() {
    bool sayi = false;
    const int n = _d._rakamlar.toInt(&sayi);
    _d._rakamlar.clear();
    if (!sayi || n < 1 || n > _d._kanallar.size() || _kapandi) return;
    _d._kanalIndex = n - 1;
    Q_EMIT secimDegisti();
    ayrikCalistir(_oynat(), "live channel");
    _gorunurYap();
}

void CanliEkran::geriIstegi() {
    if (_d._akisAcik) _akisAc();
    else if (_d._tasima) _tasiBitir();
    else if (_d._tam) tamEkran(false);
    else if (_arayuz) _arayuz->kapat();
}

void CanliEkran::resimTiklandi() {
    if (_d._tasima) return;
    _tikOncesiTam = _d._tam;
    if (_d._tam) _bilgiAc();
    else tamEkran(true);
}

// A double-click arrives after the click of its first press, which may have switched the view
// already: it switches from the view before that click, so the pair switches once.
void CanliEkran::resimCiftTiklandi() {
    if (_d._tasima) return;
    const bool once = std::exchange(_tikOncesiTam, std::nullopt).value_or(_d._tam);
    if (_d._tam != !once) tamEkran(!once);
}

void CanliEkran::kanalTiklandi(int i) {
    if (_d._tasima || i < 0 || i >= _d._kanallar.size()) return;
    kanalSec(i);
    if (_d._oynayan && _d._kanallar[i].sid == _d._oynayan->sid) tamEkran(true);
    else ayrikCalistir(_oynat(), "live channel");
}

void CanliEkran::kanalCiftTiklandi(int i) {
    if (_d._tasima || i < 0 || i >= _d._kanallar.size()) return;
    kanalSec(i);
    if (!_d._oynayan || _d._kanallar[i].sid != _d._oynayan->sid) ayrikCalistir(_oynat(), "live channel");
    tamEkran(true);
}

void CanliEkran::kategoriTiklandi(int i) {
    if (_d._tasima || i < 0 || i >= _d._kategoriler.size()) return;
    _listeUyandir();
    _d._katIndex = i;
    _d._kanalIndex = 0;
    _d._kategoride = false;
    _kanallariKur();
    Q_EMIT kanalListesiBasaIstendi();
}

void CanliEkran::fareIcinde(bool icinde) {
    _d._fareIcinde = icinde;
    if (!icinde) _fare.unut();
}

void CanliEkran::fareKonumu(QPointF sahne) {
    if (_fare.hareketMi(sahne)) fareHareketi();
}
