// The live TV screen's menus part.
#include "canli_menuler.h"

#include "canli_ekran.h"

#include "ekranlar/ayarlar/ayarlar.h"
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "depolar/duzen.h"

#include <algorithm>

// Runs the context menus of the channel and category lists and carries out what is chosen, along
// with favourites, removal and reordering. A right click first moves the shared selection in
// `CanliListeDurumu`, then starts a menu coroutine, which waits in `_menuSor` and acts on the
// returned key. Changes go to `Duzen` first and the lists are rebuilt from it afterwards, so the
// rows shown follow the stored arrangement. Reordering works by keyboard steps inside move mode or
// by a single drop outside it. The connection made here refreshes the move text whenever the
// selection signal fires.
CanliMenuler::CanliMenuler(CanliEkran &ekran, CanliListe &liste) : QObject(&ekran), _e(ekran), _liste(liste) {
    connect(&liste, &CanliListe::secimDegisti, this, &CanliMenuler::metinDegisti);
}

// Returns the chosen key, or an empty string when there is no interface or the screen has closed,
// so callers need only one check.
QCoro::Task<QString> CanliMenuler::_menuSor(QString baslik, QVariantList ogeler, QPointF nokta) {
    if (!_e.arayuz() || _e.kapandiMi()) co_return QString();
    auto ben = _e._bekci();
    _e._pencereAcildi(1);
    auto soru = menuSor(*_e.arayuz(), baslik, ogeler, nokta);
    const QString secim = co_await soru;
    // The screen may be destroyed during the wait; then neither the window count nor the focus
    // signal may be touched.
    if (!ben) co_return QString();
    _e._pencereAcildi(-1);
    Q_EMIT _e.odakIstendi();
    co_return secim;
}

QCoro::Task<> CanliMenuler::_kanalMenu(QPointF nokta) {
    if (_liste._durum()._kanallar.isEmpty() || _e.kapandiMi()) co_return;
    const Kategori *k = _liste._kat();
    const QString katId = k ? k->id : QString();
    // Copied along with the category id, because the list can be rebuilt while the menu is open.
    const Kanal kanal = _liste._durum()._kanallar.value(std::clamp(_liste._durum()._kanalIndex, 0, int(_liste._durum()._kanallar.size()) - 1));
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
    // Resetting is offered only when a stored order exists for this category.
    if (Duzen::sira.contains(katId))
        ogeler.append(menuSecenegi(QStringLiteral("sifirla"), dil(QStringLiteral("⟲  Bu kategorinin sırasını sıfırla"))));
    const QString secim = co_await _menuSor(kanal.ad, ogeler, nokta);
    // Empty also covers a screen that went away during the wait, so no member may be used before
    // this check.
    if (secim.isEmpty()) co_return;
    if (secim == u"oynat") {
        ayrikCalistir(_e._oynat(), "live channel");
    } else if (secim == u"tasi") {
        _tasimayaBasla();
    } else if (secim == u"fav") {
        _favori();
    } else if (secim == u"sil") {
        _sil();
    } else if (secim == u"sifirla") {
        Duzen::sira.remove(katId);
        Duzen::kaydet();
        _liste._kanallariKur();
        _e._bildir(dil(QStringLiteral("Sıra sıfırlandı")));
    }
}

QCoro::Task<> CanliMenuler::_katMenu(QPointF nokta) {
    const Kategori *k = _liste._kat();
    if (!k || _e.kapandiMi()) co_return;
    // A copy, since `_kat()` points into the category list, which a rebuild replaces.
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
        // `_kategorileriKur` looks for the id at the current index again, so moving to the first
        // row beforehand makes it settle there instead of near the hidden category.
        _liste._durum()._katIndex = 0;
        _liste._durum()._kanalIndex = 0;
        _liste._kategorileriKur();
        _e._gorunurYap();
        _e._bildir(dil(QStringLiteral("Gizlendi (Ayarlar → Kategoriler)")));
    } else if (secim == u"geri") {
        Duzen::gizli.remove(kat.id);
        Duzen::kaydet();
        _liste._kanallariKur();
        _e._bildir(dil(QStringLiteral("Geri getirildi")));
    } else if (secim == u"duzenle") {
        // The guard inside `_menuSor` covered only its own wait; this second wait needs another.
        auto ben = _e._bekci();
        _e._pencereAcildi(1);
        auto ayar = ayarlar::ayarlarAc(_e.arayuz(), 1);
        co_await ayar;
        if (!ben) co_return;
        _e._pencereAcildi(-1);
        // Categories may have changed in the settings; the rebuild keeps the selected one by id if
        // it is still listed.
        _liste._kategorileriKur();
        _e._gorunurYap();
        Q_EMIT _e.odakIstendi();
    }
}

// Derives the menu position from the selected row, less the scroll offset reported by the view.
// With row 10 and a channel scroll of 200, y is 10 * 46 - 200 + 151 = 411.
QPointF CanliMenuler::_menuTusuNoktasi() const {
    if (_liste._durum()._kategoride)
        return {0.12 * _genislik, _liste._durum()._katIndex * CanliListe::kSatir - _katKaydirma + 151};
    return {0.30 * _genislik, _liste._durum()._kanalIndex * CanliListe::kSatir - _kanalKaydirma + 151};
}

void CanliMenuler::boyutBildir(qreal genislik, qreal yukseklik) {
    // An empty size is ignored, so the last usable one stays in force.
    if (genislik <= 0 || yukseklik <= 0) return;
    _genislik = genislik;
    _yukseklik = yukseklik;
}

void CanliMenuler::kaydirmaBildir(qreal kategori, qreal kanal) {
    _katKaydirma = kategori;
    _kanalKaydirma = kanal;
}

void CanliMenuler::kanalSagTiklandi(int i, qreal x, qreal y) {
    if (_tasima || i < 0 || i >= _liste._durum()._kanallar.size() || _e.kapandiMi()) return;
    _e._listeUyandir();
    // The menu acts on the selection, so the clicked row must be selected before it opens.
    _liste._durum()._kanalIndex = i;
    _liste._durum()._kategoride = false;
    Q_EMIT _liste.secimDegisti();
    ayrikCalistir(_kanalMenu(QPointF(x, y)), "channel menu");
}

void CanliMenuler::kategoriSagTiklandi(int i, qreal x, qreal y) {
    if (_tasima || i < 0 || i >= _liste._durum()._kategoriler.size() || _e.kapandiMi()) return;
    _e._listeUyandir();
    _liste._durum()._katIndex = i;
    _liste._durum()._kanalIndex = 0;
    _liste._durum()._kategoride = true;
    // Rebuilding also emits `secimDegisti`, so all three selection fields are set before it.
    _liste._kanallariKur();
    ayrikCalistir(_katMenu(QPointF(x, y)), "category menu");
}

// -- favourites and removing

void CanliMenuler::_favori() {
    if (_liste._durum()._kanallar.isEmpty() || _e.kapandiMi()) return;
    const bool eklendi = Duzen::favoriDegis(_liste._durum()._kanallar.value(_liste._durum()._kanalIndex).sid);
    // The rebuild clamps the selection: removing the last of five favourites while viewing them
    // moves index 4 to 3.
    _liste._kanallariKur();
    _e._bildir(eklendi ? dil(QStringLiteral("Favorilere eklendi")) : dil(QStringLiteral("Favorilerden çıkarıldı")));
}

// Removes the selected channel from the list shown; playback goes on, also for that channel.
void CanliMenuler::_sil() {
    const Kategori *k = _liste._kat();
    if (_liste._durum()._kanallar.isEmpty() || !k || _e.kapandiMi()) return;
    const QString katId = k->id;
    // Held by value because the rebuild drops the row, while the message below still needs its
    // name.
    const Kanal kanal = _liste._durum()._kanallar.value(_liste._durum()._kanalIndex);
    Duzen::kanalSil(katId, kanal.sid);
    _liste._kanallariKur();
    if (katId == Duzen::kFavori) _e._bildir(dil(QStringLiteral("Favorilerden çıkarıldı")));
    else if (katId == Duzen::kSon) _e._bildir(dil(QStringLiteral("Son izlenenlerden çıkarıldı")));
    else _e._bildir(dil(QStringLiteral("{0} silindi (kategori menüsünden geri getirilebilir)"), {kanal.ad}));
}

// -- moving

void CanliMenuler::_tasimayaBasla() {
    if (_liste._durum()._kanallar.isEmpty() || _e.kapandiMi()) return;
    _tasima = true;
    _e._listeUyandir();
    Q_EMIT gorunumDegisti();
    Q_EMIT _liste.secimDegisti();
}

// Moves the selected channel by `adim` rows and, unlike `_secimiTasi`, stops at the ends: row 0
// with -1 gives -1 and is refused.
void CanliMenuler::_tasi(int adim) {
    const Kategori *k = _liste._kat();
    const int n = int(_liste._durum()._kanallar.size());
    const int yeni = _liste._durum()._kanalIndex + adim;
    // The all-channels list has no order of its own.
    if (!k || k->id == Duzen::kTum || yeni < 0 || yeni >= n) return;
    Duzen::kanalTasi(k->id, _liste._durum()._kanallar, _liste._durum()._kanalIndex, yeni);
    // The rebuild keeps the row number, not the channel, so the index must follow the moved
    // channel first.
    _liste._durum()._kanalIndex = yeni;
    _liste._kanallariKur();
    _e._gorunurYap();
}

// Only leaves the mode, as each step was already applied by `_tasi`; a call outside the mode does
// nothing.
void CanliMenuler::_tasiBitir() {
    if (!_tasima) return;
    _tasima = false;
    Q_EMIT gorunumDegisti();
    Q_EMIT _liste.secimDegisti();
    _e._listeUyandir();
    _e._bildir(dil(QStringLiteral("Yeni sıra kaydedildi")));
}

QString CanliMenuler::tasimaMetni() const {
    const int n = int(_liste._durum()._kanallar.size());
    const QString ad = n > 0 ? _liste._durum()._kanallar.value(std::clamp(_liste._durum()._kanalIndex, 0, n - 1)).ad : QString();
    return dil(QStringLiteral("↕ {0}   {1} / {2}      ↑ ↓ taşı · Enter bitir"), {ad, _liste._durum()._kanalIndex + 1, n});
}

// Takes `yeni` as the gap the row was dropped into, from 0 to the row count, as `birakmaYeri`
// gives it.
void CanliMenuler::kanalBirakildi(int eski, int yeni) {
    const Kategori *k = _liste._kat();
    if (_tasima || !k || k->id == Duzen::kTum || _e.kapandiMi()) return;
    // Taking the row out shifts those below it up by one. With five rows, row 1 dropped at gap 5
    // lands on row 4, and at gap 2 it stays on row 1, which the next check ignores.
    if (yeni > eski) --yeni;
    const int n = int(_liste._durum()._kanallar.size());
    if (eski == yeni || eski < 0 || eski >= n || yeni < 0 || yeni >= n) return;
    Duzen::kanalTasi(k->id, _liste._durum()._kanallar, eski, yeni);
    _liste._durum()._kanalIndex = yeni;
    _liste._kanallariKur();
    _e._bildir(dil(QStringLiteral("Yeni sıra kaydedildi")));
}
