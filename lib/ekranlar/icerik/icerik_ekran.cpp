/*
 * Shows the film or series catalogue as a category column, a search box and a poster grid, and
 * holds the keyboard focus for all three. A load fills the shared item list and the indices of its
 * visible items; `_yenile` then derives the continue rows and the category column, and `_liste`
 * picks the grid's rows from the query or the selected category. Code that changes the query or
 * the selection does so first and calls `_liste` afterwards, which also keeps the focused card in
 * range. Opening a card waits for the detail screen to close and then runs both again, since the
 * watch history may have changed.
 */
#include "icerik_ekran.h"

#include "depolar/ayar.h"
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "ekranlar/ana/ana_ekran.h"
#include "ekranlar/ayarlar/ayarlar.h"
#include "depolar/izleme.h"
#include "temel/katla.h"
#include "xtream/veri.h"

#include <algorithm>

namespace {

QString metin(const Izleme::Kayit &kayit, const char *alan) {
    return kayit.value(QString::fromLatin1(alan));
}

}  // namespace

IcerikEkran::IcerikEkran(QObject *ebeveyn) : EkranDenetcisi(ebeveyn), _izgara(&_ogeler) {}

IcerikEkran::~IcerikEkran() {
    kapandi();
}

void IcerikEkran::acildi() {
    yukle();
}

void IcerikEkran::yukle() {
    ayrikCalistir(_yukle(), "content list");
}

QCoro::Task<> IcerikEkran::_yukle() {
    if (_kapandi) co_return;
    // Numbers the loads so that the newest wins: if yukle() runs again while load 1 waits, the
    // counter becomes 2 and load 1 drops its result on return.
    const int no = ++_yuklemeNo;
    _yukleniyor = true;
    _hata.clear();
    _tekrarVar = false;
    Q_EMIT durumDegisti();
    auto ben = _bekci();
    // Stays empty when the request throws; the branch further down turns that into the error text
    // and the retry.
    std::optional<Veri::Katalog> katalog;
    try {
        auto istek = _dizi ? Veri::diziListesi() : Veri::filmListesi();
        katalog = co_await istek;
    } catch (const std::exception &) {
    }
    // Closed meanwhile, or a newer load took over.
    if (!ben || no != _yuklemeNo) co_return;

    _izgara.sec({});  // its rows point into the list replaced below
    _sayilar.clear();
    _gizliIdler.clear();
    _ogeler.clear();
    _gorunur.clear();
    _kategoriler.clear();
    if (katalog) {
        const auto &[kategoriler, ogeler] = *katalog;
        QSet<QString> gizli;
        // With adult content switched off, categories are judged by their names and their items
        // hidden through the category id.
        if (!Ayar::yetiskin)
            for (const Kategori &k : kategoriler)
                if (Ayar::yetiskinMi(k.ad)) gizli.insert(k.id);
        // Providers list a category's items together: counted and checked once per run of
        // them. The list itself is shared, not copied; the visible items are kept as indices.
        _ogeler = ogeler;
        _gorunur.reserve(size_t(ogeler.size()));
        // Points at the category id inside _ogeler, which therefore must not change during the
        // loop.
        const QString *onceki = nullptr;
        int seri = 0;
        bool seriGizli = false;
        // Adds to the count instead of setting it, so a category split over several runs still
        // comes out right: A A B A gives A 2 + 1 = 3 and B 1.
        auto seriBitti = [&] {
            if (onceki) _sayilar[*onceki] += seri;
        };
        for (qsizetype i = 0; i < _ogeler.size(); ++i) {
            const Afis &a = _ogeler.at(i);
            if (!onceki || *onceki != a.kategoriId) {
                seriBitti();
                onceki = &a.kategoriId;
                seri = 0;
                seriGizli = gizli.contains(a.kategoriId);
            }
            ++seri;
            // The ids of hidden items are kept because continue entries carry no category here;
            // _yenile filters them by id.
            if (seriGizli) _gizliIdler.insert(a.id);
            else _gorunur.push_back(i);
        }
        // The last run has no following category to end it. With an empty list `onceki` is still
        // null and nothing is added.
        seriBitti();
        for (const Kategori &k : kategoriler)
            if (_sayilar.value(k.id) > 0 && !gizli.contains(k.id)) _kategoriler.append(k);
        // An empty catalogue is an answer, not a failure: it gets a text but no retry.
        if (ogeler.isEmpty()) _hata = _dizi ? dil(QStringLiteral("Dizi bulunamadı")) : dil(QStringLiteral("Film bulunamadı"));
    } else {
        _hata = dil(QStringLiteral("Liste yüklenemedi"));
        _tekrarVar = true;
    }
    // Started once _ogeler has its final content, because the folded names are looked up by the
    // same indices.
    _katlanmis = arkadaKatla(_ogeler);
    // _yenile has to fill _devam before it is known whether the continue row can be selected;
    // until then "all" is the selection.
    _secili = kTumu;
    _yenile();
    if (!_devam.isEmpty()) _secili = kDevam;
    _yukleniyor = false;
    _liste();
    Q_EMIT durumDegisti();
    // The row depends on _secili and on whether a continue row exists, so it is worked out after
    // both are settled.
    _katOdak = _seciliSatir();
    _kartOdak = 0;
    _bolgeAyarla(_tekrarVar ? Bolge::Tekrar : Bolge::Kategori);
}

// The continue-watching rows of this mode (newest first, none of hidden categories' items), and
// the category list with its counts.
void IcerikEkran::_yenile() {
    _devam.clear();
    for (const Izleme::Kayit &kayit : Izleme::devamListesi(_tur())) {
        const QString id = metin(kayit, "id");
        if (_gizliIdler.contains(id)) continue;
        IzgaraModeli::Satir s;
        // The card is built from the history entry alone, so it appears even when the catalogue
        // doesn't list the item.
        s.afis.id = id;
        s.afis.ad = metin(kayit, "ad");
        s.afis.resim = metin(kayit, "resim");
        s.afis.puan = metin(kayit, "puan");
        s.afis.uzanti = metin(kayit, "uzanti");
        s.afis.dizi = _dizi;
        // A series shows the progress of the episode its entry names, a film that of its own id.
        s.ilerleme = Izleme::ilerleme(_dizi ? Izleme::bolumAnahtari(metin(kayit, "bolum")) : Izleme::filmAnahtari(id));
        if (_dizi) s.etiket = metin(kayit, "etiket");
        _devam.append(s);
    }
    // The continue row went away with its last entry.
    if (_secili == kDevam && _devam.isEmpty()) _secili = kTumu;
    // The column is given anew only when it changed: it keeps its place otherwise.
    if (QVariantList l = kategoriler(); l != _gosterilenKategoriler) {
        _gosterilenKategoriler = std::move(l);
        _kategoriModeli.goster(_gosterilenKategoriler);
        Q_EMIT kategorilerDegisti();
    }
}

// The order is continue row (left out when empty), "all", then the categories. _seciliSatir counts
// on this order, so the two must change together.
QVariantList IcerikEkran::kategoriler() const {
    QVariantList l;
    auto satir = [&l](const QString &id, const QString &ad, qsizetype sayi, bool devam) {
        l.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("ad"), ad}, {QStringLiteral("sayi"), sayi},
                             {QStringLiteral("devam"), devam}});
    };
    if (!_devam.isEmpty()) satir(kDevam, dil(QStringLiteral("İzlemeye Devam Et")), _devam.size(), true);
    satir(kTumu, dil(QStringLiteral("Tümü")), qsizetype(_gorunur.size()), false);
    for (const Kategori &k : _kategoriler) satir(k.id, k.ad, _sayilar.value(k.id), false);
    return l;
}

// With a continue row the second category is row 1 + 1 + 1 = 3, without one row 2. A selected
// category that is no longer listed falls back to the row of "all".
int IcerikEkran::_seciliSatir() const {
    const int devam = _devam.isEmpty() ? 0 : 1;
    if (_secili == kDevam) return 0;
    if (_secili == kTumu) return devam;
    for (int i = 0; i < _kategoriler.size(); ++i)
        if (_kategoriler[i].id == _secili) return devam + 1 + i;
    return devam;
}

// A query takes precedence over the selected category and searches all visible items.
void IcerikEkran::_liste() {
    if (!_sorgu.isEmpty()) {
        const QStringList &katlanmis = _katlanmis.result();  // waits only if typed before it was done
        // The query is folded like the names, so the two compare in the same form.
        const QString aranan = katla(_sorgu);
        std::vector<qsizetype> sira;
        for (const qsizetype i : _gorunur)
            if (katlanmis.at(i).contains(aranan)) sira.push_back(i);
        _izgara.sec(std::move(sira));
    } else if (_secili == kDevam) {
        _izgara.satirlariGoster(_devam);
    } else if (_secili == kTumu) {
        _izgara.sec(_gorunur);
    } else {
        std::vector<qsizetype> sira;
        for (const qsizetype i : _gorunur)
            if (_ogeler.at(i).kategoriId == _secili) sira.push_back(i);
        _izgara.sec(std::move(sira));
    }
    // Card 9 in a grid of 4 becomes card 3. The inner max keeps the upper bound at 0 for an empty
    // grid, as clamp needs bounds in order.
    _kartOdak = std::clamp(_kartOdak, 0, std::max(0, satirSayisi() - 1));
    Q_EMIT secimDegisti();
}

QString IcerikEkran::bosMetin() const {
    if (!_sorgu.isEmpty()) return dil(QStringLiteral("\"{0}\" bulunamadı"), {_sorgu});
    return dil(QStringLiteral("Bu kategoride içerik yok"));
}

void IcerikEkran::_kategoriSec(const QString &id) {
    if (_kapandi) return;
    _secili = id;
    // Without this _liste would go on showing the search results instead of the category.
    if (!_sorgu.isEmpty()) _aramayiTemizle();
    _kartOdak = 0;
    _liste();
    _katOdak = _seciliSatir();
    Q_EMIT odakDegisti();
    Q_EMIT izgaraBasaIstendi();
}

void IcerikEkran::kategoriSec(int satir) {
    const QVariantList l = kategoriler();
    if (satir < 0 || satir >= l.size()) return;
    _kategoriSec(l[satir].toMap().value(QStringLiteral("id")).toString());
    _bolgeAyarla(Bolge::Kategori);
}

void IcerikEkran::_aramayiTemizle() {
    // Cleared before the signal, so an empty text reported back through sorguDegis equals _sorgu
    // and is ignored.
    _sorgu.clear();
    Q_EMIT aramaTemizleIstendi();
}

void IcerikEkran::sorguDegis(const QString &yeni) {
    // Trimmed before comparing, so a space typed at the end neither rebuilds the grid nor moves
    // the focus back to the first card.
    const QString s = yeni.trimmed();
    if (_kapandi || s == _sorgu) return;
    _sorgu = s;
    _kartOdak = 0;
    _liste();
    Q_EMIT izgaraBasaIstendi();
}

void IcerikEkran::ac(int satir) {
    ayrikCalistir(_ac(satir), "content detail");
}

QCoro::Task<> IcerikEkran::_ac(int satir) {
    const Afis *a = _izgara.afis(satir);
    if (!a || !_arayuz || _kapandi) co_return;
    _kartOdak = satir;
    Q_EMIT odakDegisti();
    const QString id = a->id;
    auto ben = _bekci();
    const Afis afis = *a;  // the grid may change while the password is asked
    auto izin = ayarlar::yetiskinIzni(_arayuz, Veri::yetiskinAfis(afis));
    const bool verildi = co_await izin;
    // Both the screen and _arayuz are tested again, as either may have gone while the permission
    // was awaited.
    if (!ben || !verildi || !_arayuz) co_return;
    auto detay = _arayuz->it(_dizi ? QStringLiteral("DiziDetay") : QStringLiteral("FilmDetay"),
                             {{QStringLiteral("afis"), AnaEkranDurum::afisHaritasi(afis)}});
    co_await detay;
    if (!ben) co_return;
    // What was just watched shows in the continue row, its count and the progress bars. The
    // grid is updated in place; when the continue row was reordered the focus follows the item.
    const int odak = _kartOdak;
    _yenile();
    _liste();
    // An opened third continue card may come back as the newest, and the focus then moves from 2
    // to 0. If the item is no longer in the grid, the focus stays where _liste put it.
    if (const Afis *simdi = _izgara.afis(odak); !simdi || simdi->id != id)
        if (const int yeni = _izgara.bul(id); yeni >= 0) _kartOdak = yeni;
    _katOdak = _seciliSatir();
    Q_EMIT odakDegisti();
}

// Goes back in two steps: with a search active the first press clears it and returns to the
// selected category, the next one closes the screen.
void IcerikEkran::_geri() {
    if (_kapandi) return;
    if (!_sorgu.isEmpty()) {
        _aramayiTemizle();
        _liste();
        Q_EMIT izgaraBasaIstendi();
        return;
    }
    if (_arayuz) _arayuz->kapat();
}

QString IcerikEkran::bolge() const {
    switch (_bolge) {
    case Bolge::Kategori: return QStringLiteral("kategori");
    case Bolge::Izgara: return QStringLiteral("izgara");
    case Bolge::Arama: return QStringLiteral("arama");
    case Bolge::Tekrar: return QStringLiteral("tekrar");
    }
    return {};
}

void IcerikEkran::_bolgeAyarla(Bolge b) {
    _bolge = b;
    Q_EMIT odakDegisti();
    if (b == Bolge::Arama) Q_EMIT aramaOdagiIstendi();
}

void IcerikEkran::sutunBildir(int sutun) {
    // At least one column, because _tus divides by this number.
    _sutun = std::max(1, sutun);
}

// The box reports that it already has the focus, so the region is set directly; _bolgeAyarla would
// ask for that focus again.
void IcerikEkran::aramaOdagi(bool odakli) {
    if (odakli && _bolge != Bolge::Arama) {
        _bolge = Bolge::Arama;
        Q_EMIT odakDegisti();
    }
}

// Esc and Ctrl+F act everywhere; the arrows move within and between the category column, the
// search box and the grid; Enter chooses.
bool IcerikEkran::_tus(int tus, int degistiriciler) {
    if (_kapandi) return false;
    const bool enter = tus == Qt::Key_Return || tus == Qt::Key_Enter;
    // In the search box Backspace is left to the text.
    if (tus == Qt::Key_Escape || (tus == Qt::Key_Backspace && _bolge != Bolge::Arama)) {
        _geri();
        return true;
    }
    if (tus == Qt::Key_F && (degistiriciler & Qt::ControlModifier)) {
        _bolgeAyarla(Bolge::Arama);
        return true;
    }
    // During a load the keys above still work, so the screen can be left; the rest would act on a
    // list about to be replaced.
    if (_yukleniyor) return false;
    const int n = satirSayisi();
    auto karta = [this](int i) {
        _kartOdak = i;
        _bolgeAyarla(Bolge::Izgara);
    };
    switch (_bolge) {
    case Bolge::Tekrar:
        if (!enter || !_tekrarVar) return false;
        yukle();
        return true;
    case Bolge::Arama:
        if ((tus == Qt::Key_Down || enter) && n > 0) {
            karta(0);
            return true;
        }
        return false;
    case Bolge::Kategori: {
        if (!_hata.isEmpty()) return false;
        const int k = int(kategoriler().size());
        if (tus == Qt::Key_Up || tus == Qt::Key_Down) {
            // The arrows move the highlight alone; the grid changes when Enter selects the row.
            _katOdak = std::clamp(_katOdak + (tus == Qt::Key_Up ? -1 : 1), 0, k - 1);
            Q_EMIT odakDegisti();
            return true;
        }
        if (enter) {
            kategoriSec(_katOdak);
            return true;
        }
        if (tus == Qt::Key_Right) {
            if (n > 0) karta(0);
            return true;
        }
        return false;
    }
    case Bolge::Izgara:
        // The grid can become empty while it has the focus; the category column then takes over
        // and the key counts as unhandled.
        if (n == 0) {
            _bolgeAyarla(Bolge::Kategori);
            return false;
        }
        switch (tus) {
        case Qt::Key_Left:
            // The first card of a row, such as card 10 with 5 columns, leads back to the category
            // column, highlighted at the selected row.
            if (_kartOdak % _sutun == 0) {
                _katOdak = _seciliSatir();
                _bolgeAyarla(Bolge::Kategori);
            } else {
                karta(_kartOdak - 1);
            }
            return true;
        // Runs on into the next row: with 5 columns, card 4 leads to card 5.
        case Qt::Key_Right:
            if (_kartOdak + 1 < n) karta(_kartOdak + 1);
            return true;
        // From the top row the focus moves up into the search box.
        case Qt::Key_Up:
            if (_kartOdak >= _sutun) karta(_kartOdak - _sutun);
            else _bolgeAyarla(Bolge::Arama);
            return true;
        // With 5 columns and 12 cards, card 8 has a row below starting at 10, and min(11, 13)
        // lands on 11. From card 10 the next row would start at 15, so the focus stays.
        case Qt::Key_Down:
            // From a short last row's gap, the last card.
            if ((_kartOdak / _sutun + 1) * _sutun < n) karta(std::min(n - 1, _kartOdak + _sutun));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ac(_kartOdak);
            return true;
        default:
            return false;
        }
    }
    return false;
}
