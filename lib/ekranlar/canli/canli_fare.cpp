// The live TV screen: moving the selection, the mouse actions and the back request.
#include "canli_ekran.h"

#include "temel/ayrik.h"

#include <utility>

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

void CanliEkran::geriIstegi() {
    if (_rehber->akisAcik()) _rehber->_akisAc();
    else if (_menuler->tasima()) _menuler->_tasiBitir();
    else if (_d._tam) tamEkran(false);
    else if (_arayuz) _arayuz->kapat();
}

void CanliEkran::resimTiklandi() {
    if (_menuler->tasima()) return;
    _tikOncesiTam = _d._tam;
    if (_d._tam) _rehber->_bilgiAc();
    else tamEkran(true);
}

// A double-click arrives after the click of its first press, which may have switched the view
// already: it switches from the view before that click, so the pair switches once.
void CanliEkran::resimCiftTiklandi() {
    if (_menuler->tasima()) return;
    const bool once = std::exchange(_tikOncesiTam, std::nullopt).value_or(_d._tam);
    if (_d._tam != !once) tamEkran(!once);
}

void CanliEkran::kanalTiklandi(int i) {
    if (_menuler->tasima() || i < 0 || i >= _d._kanallar.size()) return;
    kanalSec(i);
    if (_d._oynayan && _d._kanallar[i].sid == _d._oynayan->sid) tamEkran(true);
    else ayrikCalistir(_oynat(), "live channel");
}

void CanliEkran::kanalCiftTiklandi(int i) {
    if (_menuler->tasima() || i < 0 || i >= _d._kanallar.size()) return;
    kanalSec(i);
    if (!_d._oynayan || _d._kanallar[i].sid != _d._oynayan->sid) ayrikCalistir(_oynat(), "live channel");
    tamEkran(true);
}

void CanliEkran::kategoriTiklandi(int i) {
    if (_menuler->tasima() || i < 0 || i >= _d._kategoriler.size()) return;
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
