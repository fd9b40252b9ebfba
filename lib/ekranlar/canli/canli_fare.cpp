// The live TV screen: playing the selected channel, zapping, recalling the previous channel,
// the full-screen view, moving the selection, the mouse actions and the back request.
#include "canli_ekran.h"

#include "depolar/ayar.h"
#include "oynatici/mpv_oynatici.h"
#include "pencere/pencere.h"
#include "temel/ayrik.h"
#include "temel/dil.h"

#include <algorithm>
#include <utility>

MedyaOynatici *CanliEkran::_varsayilanOynatici(QObject *ebeveyn) {
    OynaticiSecenekleri s;
    s.tamponBayt = qint64(Ayar::tampon) * 1048576;
    s.hwdec = Ayar::videoAyar().hwdec;
    s.baslik = QStringLiteral("Pelinor TV");
    return new MpvOynatici(s, ebeveyn);
}

void CanliEkran::_bildir(const QString &metin) {
    if (_arayuz) _arayuz->bildir(metin);
}

QCoro::Task<> CanliEkran::_oynat() {
    const bool zap = std::exchange(_zaplaniyor, false);
    const CanliListeDurumu &l = _liste->durum();
    if (l._kanallar.isEmpty() || _kapandi) co_return;
    const Kanal kanal = l._kanallar[std::clamp(l._kanalIndex, 0, int(l._kanallar.size()) - 1)];
    const Kategori *k = _liste->_kat();
    _oynatma->oynat(kanal, k ? std::optional<QString>(k->id) : std::nullopt, zap);
    if (zap) co_return;
    auto kisa = _rehber->kisaYukle(kanal);
    co_await kisa;
}

void CanliEkran::_kanalDegis(int adim) {
    CanliListeDurumu &l = _liste->_durum();
    if (l._kanallar.isEmpty()) return;
    const Kategori *k = _liste->_kat();
    if (_oynatma->oynayanKat() && k && *_oynatma->oynayanKat() != k->id) {
        // Back to the playing channel's category after browsing another one.
        for (int i = 0; i < l._kategoriler.size(); ++i) {
            if (l._kategoriler[i].id != *_oynatma->oynayanKat()) continue;
            l._katIndex = i;
            _liste->_kanallariKur();
            l._kanalIndex = 0;
            for (int j = 0; j < l._kanallar.size(); ++j)
                if (_oynatma->oynayan() && l._kanallar[j].sid == _oynatma->oynayan()->sid) l._kanalIndex = j;
            break;
        }
    }
    const int n = int(l._kanallar.size());
    if (n == 0) return;
    l._kanalIndex = ((l._kanalIndex + adim) % n + n) % n;
    Q_EMIT _liste->secimDegisti();
    _zaplaniyor = true;
    ayrikCalistir(_oynat(), "live channel");
    _gorunurYap();
}

void CanliEkran::_geriCagir() {
    if (!_oynatma->oncekiKanal()) {
        _bildir(dil(QStringLiteral("Önceki kanal yok")));
        return;
    }
    if (_liste->_konumla(*_oynatma->oncekiKanal(), _oynatma->oncekiKat())) {
        ayrikCalistir(_oynat(), "live channel");
        _gorunurYap();
    } else {
        _bildir(dil(QStringLiteral("Önceki kanal listede yok")));
    }
}

QCoro::Task<> CanliEkran::_tamEkran(bool tam) {
    _d._tam = tam;
    Q_EMIT gorunumDegisti();
    // The search field is in the list view: it never keeps the keys while out of sight.
    if (tam && _d._aramaOdakli) Q_EMIT odakIstendi();
    if (tam) _rehber->_bilgiAc();
    else _listeUyandir();
    auto ben = _bekci();
    auto pencere = Pencere::tamEkran(tam);
    co_await pencere;
    // Ctrl+F from the full-screen view has given the search field the focus meanwhile.
    if (ben && !(_d._aramaOdakli && !_d._tam)) Q_EMIT odakIstendi();
}

void CanliEkran::tamEkran(bool tam) {
    ayrikCalistir(_tamEkran(tam), "full screen");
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
    if (_menuler->tasima() || i < 0 || i >= _liste->_durum()._kanallar.size()) return;
    _liste->kanalSec(i);
    if (_oynatma->oynayan() && _liste->_durum()._kanallar[i].sid == _oynatma->oynayan()->sid) tamEkran(true);
    else ayrikCalistir(_oynat(), "live channel");
}

void CanliEkran::kanalCiftTiklandi(int i) {
    if (_menuler->tasima() || i < 0 || i >= _liste->_durum()._kanallar.size()) return;
    _liste->kanalSec(i);
    if (!_oynatma->oynayan() || _liste->_durum()._kanallar[i].sid != _oynatma->oynayan()->sid) ayrikCalistir(_oynat(), "live channel");
    tamEkran(true);
}

void CanliEkran::kategoriTiklandi(int i) {
    if (_menuler->tasima() || i < 0 || i >= _liste->_durum()._kategoriler.size()) return;
    _listeUyandir();
    _liste->_durum()._katIndex = i;
    _liste->_durum()._kanalIndex = 0;
    _liste->_durum()._kategoride = false;
    _liste->_kanallariKur();
    Q_EMIT kanalListesiBasaIstendi();
}

void CanliEkran::fareIcinde(bool icinde) {
    _d._fareIcinde = icinde;
    if (!icinde) _fare.unut();
}

void CanliEkran::fareKonumu(QPointF sahne) {
    if (_fare.hareketMi(sahne)) fareHareketi();
}
