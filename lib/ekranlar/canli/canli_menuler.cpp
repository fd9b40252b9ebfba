// The live TV screen: the channel and category menus, favourites, removing channels, hiding
// categories, move mode and dragging rows. Every change goes through `Duzen`, which saves it.
#include "canli_ekran.h"

#include "ekranlar/ayarlar/ayarlar.h"
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "depolar/duzen.h"

#include <algorithm>

QCoro::Task<QString> CanliEkran::_menuSor(QString baslik, QVariantList ogeler, QPointF nokta) {
    if (!_arayuz || _kapandi) co_return QString();
    auto ben = _bekci();
    ++_d._acikPencereler;
    auto soru = menuSor(*_arayuz, baslik, ogeler, nokta);
    const QString secim = co_await soru;
    if (!ben) co_return QString();
    --_d._acikPencereler;
    Q_EMIT odakIstendi();
    co_return secim;
}

QCoro::Task<> CanliEkran::_kanalMenu(QPointF nokta) {
    if (_d._kanallar.isEmpty() || _kapandi) co_return;
    const Kategori *k = _kat();
    const QString katId = k ? k->id : QString();
    const Kanal kanal = _d._kanallar.value(std::clamp(_d._kanalIndex, 0, int(_d._kanallar.size()) - 1));
    QVariantList ogeler{
        menuSecenegi(QStringLiteral("oynat"), dil(QStringLiteral("▶  Oynat")), QStringLiteral("Enter")),
        menuSecenegi(QStringLiteral("tasi"), dil(QStringLiteral("↕  Yukarı / aşağı taşı")), QStringLiteral("T")),
        menuSecenegi(QStringLiteral("fav"),
                     Duzen::fav.contains(kanal.sid) ? dil(QStringLiteral("★  Favorilerden çıkar"))
                                                    : dil(QStringLiteral("☆  Favorilere ekle")),
                     QStringLiteral("F3")),
        menuSecenegi(QStringLiteral("sil"),
                     katId == Duzen::kFavori ? dil(QStringLiteral("✕  Favorilerden çıkar"))
                     : katId == Duzen::kSon  ? dil(QStringLiteral("✕  Son izlenenlerden çıkar"))
                                             : dil(QStringLiteral("✕  Kanalı sil")),
                     QStringLiteral("Del")),
    };
    if (Duzen::sira.contains(katId))
        ogeler.append(menuSecenegi(QStringLiteral("sifirla"), dil(QStringLiteral("⟲  Bu kategorinin sırasını sıfırla"))));
    const QString secim = co_await _menuSor(kanal.ad, ogeler, nokta);
    if (secim.isEmpty()) co_return;
    if (secim == u"oynat") {
        ayrikCalistir(_oynat(), "live channel");
    } else if (secim == u"tasi") {
        _tasimayaBasla();
    } else if (secim == u"fav") {
        _favori();
    } else if (secim == u"sil") {
        _sil();
    } else if (secim == u"sifirla") {
        Duzen::sira.remove(katId);
        Duzen::kaydet();
        _kanallariKur();
        _bildir(dil(QStringLiteral("Sıra sıfırlandı")));
    }
}

QCoro::Task<> CanliEkran::_katMenu(QPointF nokta) {
    const Kategori *k = _kat();
    if (!k || _kapandi) co_return;
    const Kategori kat = *k;
    QVariantList ogeler;
    if (kat.id != Duzen::kFavori) ogeler.append(menuSecenegi(QStringLiteral("gizle"), dil(QStringLiteral("Kategoriyi gizle"))));
    const qsizetype silinen = Duzen::gizli.value(kat.id).size();
    if (silinen > 0)
        ogeler.append(menuSecenegi(QStringLiteral("geri"), dil(QStringLiteral("Silinen kanalları geri getir ({0})"), {silinen})));
    ogeler.append(menuSecenegi(QStringLiteral("duzenle"), dil(QStringLiteral("Tüm kategorileri düzenle…"))));
    const QString secim = co_await _menuSor(kat.ad, ogeler, nokta);
    if (secim.isEmpty()) co_return;
    if (secim == u"gizle") {
        Duzen::katGizleDegis(kat.id);
        _d._katIndex = 0;
        _d._kanalIndex = 0;
        _kategorileriKur();
        _gorunurYap();
        _bildir(dil(QStringLiteral("Gizlendi (Ayarlar → Kategoriler)")));
    } else if (secim == u"geri") {
        Duzen::gizli.remove(kat.id);
        Duzen::kaydet();
        _kanallariKur();
        _bildir(dil(QStringLiteral("Geri getirildi")));
    } else if (secim == u"duzenle") {
        auto ben = _bekci();
        ++_d._acikPencereler;
        auto ayar = ayarlar::ayarlarAc(_arayuz, 1);
        co_await ayar;
        if (!ben) co_return;
        --_d._acikPencereler;
        _kategorileriKur();
        _gorunurYap();
        Q_EMIT odakIstendi();
    }
}

QPointF CanliEkran::_menuTusuNoktasi() const {
    if (_d._kategoride)
        return {0.12 * _d._genislik, _d._katIndex * kSatir - _d._katKaydirma + 151};
    return {0.30 * _d._genislik, _d._kanalIndex * kSatir - _d._kanalKaydirma + 151};
}

void CanliEkran::boyutBildir(qreal genislik, qreal yukseklik) {
    if (genislik <= 0 || yukseklik <= 0) return;
    _d._genislik = genislik;
    _d._yukseklik = yukseklik;
}

void CanliEkran::kaydirmaBildir(qreal kategori, qreal kanal) {
    _d._katKaydirma = kategori;
    _d._kanalKaydirma = kanal;
}

void CanliEkran::kanalSagTiklandi(int i, qreal x, qreal y) {
    if (_d._tasima || i < 0 || i >= _d._kanallar.size() || _kapandi) return;
    _listeUyandir();
    _d._kanalIndex = i;
    _d._kategoride = false;
    Q_EMIT secimDegisti();
    ayrikCalistir(_kanalMenu(QPointF(x, y)), "channel menu");
}

void CanliEkran::kategoriSagTiklandi(int i, qreal x, qreal y) {
    if (_d._tasima || i < 0 || i >= _d._kategoriler.size() || _kapandi) return;
    _listeUyandir();
    _d._katIndex = i;
    _d._kanalIndex = 0;
    _d._kategoride = true;
    _kanallariKur();
    ayrikCalistir(_katMenu(QPointF(x, y)), "category menu");
}

// -- favourites and removing

void CanliEkran::_favori() {
    if (_d._kanallar.isEmpty() || _kapandi) return;
    const bool eklendi = Duzen::favoriDegis(_d._kanallar.value(_d._kanalIndex).sid);
    _kanallariKur();
    _bildir(eklendi ? dil(QStringLiteral("Favorilere eklendi")) : dil(QStringLiteral("Favorilerden çıkarıldı")));
}

// Removes the selected channel from the list shown; playback goes on, also for that channel.
void CanliEkran::_sil() {
    const Kategori *k = _kat();
    if (_d._kanallar.isEmpty() || !k || _kapandi) return;
    const QString katId = k->id;
    const Kanal kanal = _d._kanallar.value(_d._kanalIndex);
    Duzen::kanalSil(katId, kanal.sid);
    _kanallariKur();
    if (katId == Duzen::kFavori) _bildir(dil(QStringLiteral("Favorilerden çıkarıldı")));
    else if (katId == Duzen::kSon) _bildir(dil(QStringLiteral("Son izlenenlerden çıkarıldı")));
    else _bildir(dil(QStringLiteral("{0} silindi (kategori menüsünden geri getirilebilir)"), {kanal.ad}));
}

// -- moving

void CanliEkran::_tasimayaBasla() {
    if (_d._kanallar.isEmpty() || _kapandi) return;
    _d._tasima = true;
    _listeUyandir();
    Q_EMIT gorunumDegisti();
    Q_EMIT secimDegisti();
}

void CanliEkran::_tasi(int adim) {
    const Kategori *k = _kat();
    const int n = int(_d._kanallar.size());
    const int yeni = _d._kanalIndex + adim;
    // The all-channels list has no order of its own.
    if (!k || k->id == Duzen::kTum || yeni < 0 || yeni >= n) return;
    Duzen::kanalTasi(k->id, _d._kanallar, _d._kanalIndex, yeni);
    _d._kanalIndex = yeni;
    _kanallariKur();
    _gorunurYap();
}

void CanliEkran::_tasiBitir() {
    if (!_d._tasima) return;
    _d._tasima = false;
    Q_EMIT gorunumDegisti();
    Q_EMIT secimDegisti();
    _listeUyandir();
    _bildir(dil(QStringLiteral("Yeni sıra kaydedildi")));
}

QString CanliEkran::tasimaMetni() const {
    const int n = int(_d._kanallar.size());
    const QString ad = n > 0 ? _d._kanallar.value(std::clamp(_d._kanalIndex, 0, n - 1)).ad : QString();
    return dil(QStringLiteral("↕ {0}   {1} / {2}      ↑ ↓ taşı · Enter bitir"), {ad, _d._kanalIndex + 1, n});
}

void CanliEkran::kanalBirakildi(int eski, int yeni) {
    const Kategori *k = _kat();
    if (_d._tasima || !k || k->id == Duzen::kTum || _kapandi) return;
    if (yeni > eski) --yeni;
    const int n = int(_d._kanallar.size());
    if (eski == yeni || eski < 0 || eski >= n || yeni < 0 || yeni >= n) return;
    Duzen::kanalTasi(k->id, _d._kanallar, eski, yeni);
    _d._kanalIndex = yeni;
    _kanallariKur();
    _bildir(dil(QStringLiteral("Yeni sıra kaydedildi")));
}
