/*
 * Holds the user's own arrangement of the channel lists: order, hidden categories, removed
 * channels, favourites and recently watched. The category and channel lists themselves come in as
 * arguments and are never changed; `kategoriler` and `kanallar` build the view to show by laying
 * the arrangement over them. The methods that change it end in `kaydet`, which writes one JSON
 * text and emits `degisti` so that listeners can rebuild their views. `yukle` must run before
 * changes are stored.
 */
#include "depolar/duzen.h"

#include "temel/dil.h"
#include "temel/json.h"
#include "temel/json_nesne.h"
#include "depolar/tercihler.h"

#include <QJsonArray>
#include <QSet>

#include <simdjson.h>

namespace {

const QString kAnahtar = QStringLiteral("duzen");

using simdjson::dom::element;
using simdjson::dom::element_type;

using jsonNesne::metinOf;
using jsonNesne::uye;

// An array of strings; nothing for any other value.
std::optional<QStringList> metinDizisi(element e) {
    simdjson::dom::array dizi;
    if (e.get(dizi)) return std::nullopt;
    QStringList sonuc;
    sonuc.reserve(qsizetype(dizi.size()));
    for (element o : dizi) {
        if (!o.is_string()) return std::nullopt;
        sonuc.append(metinOf(o.get_string().value_unsafe()));
    }
    return sonuc;
}

// An object of arrays of strings, in stored order; nothing for any other value.
std::optional<SiraliHarita<QStringList>> diziHaritasi(element e, bool kume) {
    simdjson::dom::object nesne;
    if (e.get(nesne)) return std::nullopt;
    SiraliHarita<QStringList> sonuc;
    for (auto [a, d] : nesne) {
        auto liste = metinDizisi(d);
        if (!liste) return std::nullopt;
        if (kume) liste->removeDuplicates();
        sonuc.ekle(QString::fromUtf8(a.data(), qsizetype(a.size())), *liste);
    }
    return sonuc;
}

// Gives the map as a JSON object text, which `_metin` puts in unquoted through `ekleHam`. It is
// built with `SiraliJson` to keep the order of the keys, which a `QJsonObject` would sort.
QByteArray haritaMetni(const SiraliHarita<QStringList> &h) {
    SiraliJson j;
    for (const QString &a : h.keys()) j.ekle(a, QJsonArray::fromStringList(h.value(a)));
    return j.metin().toUtf8();
}

}  // namespace

DuzenHaberci &DuzenHaberci::ornek() {
    static DuzenHaberci *haberci = new DuzenHaberci;  // lives as long as the process
    return *haberci;
}

void Duzen::_bosalt() {
    katSira.clear();
    katGizli.clear();
    sira.clear();
    gizli.clear();
    fav.clear();
    son.clear();
    sonKanal.reset();
}

void Duzen::_oku(const QString &metin) {
    const QByteArray ham = metin.toUtf8();
    // The parsed elements point into memory owned by the parser, so it has to live as long as `m`
    // and everything read from it.
    simdjson::dom::parser cozucu;
    simdjson::dom::object m;
    if (!jsonNesne::coz(cozucu, ham, m)) return;

    // Each member in turn; a value of the wrong type stops the reading there, keeping what was
    // read before it.
    bool var = false;
    // A missing member empties the target and counts as success. A wrong type returns false before
    // the target is touched, and `_oku` stops there.
    auto liste = [&](std::string_view anahtar, QStringList &hedef, bool kume) {
        const element e = uye(m, anahtar, var);
        if (!var) return hedef.clear(), true;
        auto l = metinDizisi(e);
        if (!l) return false;
        if (kume) l->removeDuplicates();
        hedef = *l;
        return true;
    };
    auto harita = [&](std::string_view anahtar, SiraliHarita<QStringList> &hedef, bool kume) {
        const element e = uye(m, anahtar, var);
        if (!var) return hedef.clear(), true;
        auto h = diziHaritasi(e, kume);
        if (!h) return false;
        hedef = *h;
        return true;
    };
    if (!liste("katSira", katSira, false)) return;
    if (!liste("katGizli", katGizli, true)) return;
    if (!harita("sira", sira, false)) return;
    if (!harita("gizli", gizli, true)) return;
    if (!liste("fav", fav, false)) return;
    if (!liste("son", son, false)) return;
    const element e = uye(m, "sonKanal", var);
    if (!var) sonKanal.reset();
    else if (e.is_string()) sonKanal = metinOf(e.get_string().value_unsafe());
}

QCoro::Task<> Duzen::yukle() {
    // Emptied first because `_oku` may stop early; without this, members it did not reach would
    // keep values from before the load.
    _bosalt();
    _yuklendi = true;
    const QString metin = Tercihler::ortak().oku(kAnahtar);
    _oku(metin.isNull() ? QStringLiteral("{}") : metin);
    emit DuzenHaberci::ornek().degisti();
    co_return;
}

QString Duzen::_metin() {
    return SiraliJson()
        .ekle(QStringLiteral("katSira"), QJsonArray::fromStringList(katSira))
        .ekle(QStringLiteral("katGizli"), QJsonArray::fromStringList(katGizli))
        .ekleHam(QStringLiteral("sira"), haritaMetni(sira))
        .ekleHam(QStringLiteral("gizli"), haritaMetni(gizli))
        .ekle(QStringLiteral("fav"), QJsonArray::fromStringList(fav))
        .ekle(QStringLiteral("son"), QJsonArray::fromStringList(son))
        .ekle(QStringLiteral("sonKanal"), sonKanal ? QJsonValue(*sonKanal) : QJsonValue(QJsonValue::Null))
        .metin();
}

void Duzen::kaydet() {
    // Before `yukle` the write is skipped, so the still empty fields cannot replace the stored
    // arrangement. The signal goes out either way, because the fields in memory may have changed.
    if (_yuklendi) Tercihler::acikOlanaYaz(kAnahtar, _metin());
    emit DuzenHaberci::ornek().degisti();
}

// Puts the pseudo-categories in front of the given ones, applies the stored order and then leaves
// out the hidden categories, unless `hepsi` asks for them too. The recently watched entry exists
// only while `son` has something in it.
QList<Kategori> Duzen::kategoriler(const QList<Kategori> &liste, bool hepsi) {
    const bool sonVar = !son.isEmpty();
    QList<Kategori> l;
    l.reserve(liste.size() + 3);
    l.append({kFavori, dil(QStringLiteral("Favoriler"))});
    if (sonVar) l.append({kSon, dil(QStringLiteral("Son İzlenenler"))});
    l.append({kTum, dil(QStringLiteral("Tümü"))});
    l.append(liste);

    l = _sirala(l, katSira, [](const Kategori &k) { return k.id; });

    auto yeri = [&l](const QString &id) -> qsizetype {
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i].id == id) return i;
        return -1;
    };
    // Puts a pseudo-category the stored order does not know right behind another one.
    auto arkasina = [&](const QString &id, const QString &onceki) {
        // Taken out before the other position is looked up, since the removal may shift it. If the
        // entry is at 0 and its neighbour at 3, the neighbour moves to 2 and the entry goes in at
        // 3, right behind it.
        const Kategori k = l.takeAt(yeri(id));
        l.insert(yeri(onceki) + 1, k);
    };
    // This runs before the line for `kTum`, which is placed behind `kSon` and needs that one in
    // its final position. With no stored order at all, the order built above already fits.
    if (sonVar && !katSira.isEmpty() && !katSira.contains(kSon)) arkasina(kSon, kFavori);
    if (!katSira.isEmpty() && !katSira.contains(kTum)) arkasina(kTum, sonVar ? kSon : kFavori);

    if (hepsi || katGizli.isEmpty()) return l;
    const QSet<QString> gizliler(katGizli.begin(), katGizli.end());
    QList<Kategori> gorunen;
    gorunen.reserve(l.size());
    for (const Kategori &k : l)
        if (!gizliler.contains(k.id)) gorunen.append(k);
    return gorunen;
}

// Gives the channels to show for one category, in one of three ways: favourites and recents follow
// their own id lists, `kTum` filters the full list, and a real category is filtered and then put
// into its stored order.
QList<Kanal> Duzen::kanallar(const QString &katId, const QList<Kanal> &liste) {
    QList<Kanal> sonuc;
    if (katId == kFavori || katId == kSon) {
        // A few ids looked up in one pass over the list, not a table of every channel.
        const QStringList &idler = katId == kFavori ? fav : son;
        if (idler.isEmpty()) return sonuc;
        QHash<QString, qsizetype> yer;
        yer.reserve(idler.size());
        // -1 marks an id not met in the list. With ids c, a, x and channels a, b, c the table ends
        // as c 2, a 0, x -1, and the result is c, a. An id without a channel is skipped here but
        // stays stored.
        for (const QString &sid : idler) yer.insert(sid, -1);
        for (qsizetype i = 0; i < liste.size(); ++i) {
            const auto it = yer.find(liste.at(i).sid);
            if (it != yer.end()) *it = i;  // a later one replaces
        }
        for (const QString &sid : idler) {
            const qsizetype i = yer.value(sid, -1);
            if (i >= 0) sonuc.append(liste.at(i));
        }
        return sonuc;
    }
    if (katId == kTum) {
        // Nothing hidden or deleted anywhere (the usual case): the list itself, shared, not copied
        // entry by entry.
        if (katGizli.isEmpty() && gizli.isEmpty()) return liste;
        sonuc.reserve(liste.size());
        const QSet<QString> gizliKat(katGizli.begin(), katGizli.end());
        const QStringList tumGizli = gizli.value(kTum);
        const QSet<QString> tumdenSilinen(tumGizli.begin(), tumGizli.end());
        QHash<QString, QSet<QString>> silinen;  // per category, filled when first needed
        for (const Kanal &k : liste) {
            // A channel is left out of this view if its category is hidden, if it was removed from
            // this view, or, checked below, if it was removed from its own category. The reverse
            // does not hold: removing it here leaves it visible in its own category.
            if (gizliKat.contains(k.kategoriId) || tumdenSilinen.contains(k.sid)) continue;
            auto it = silinen.find(k.kategoriId);
            if (it == silinen.end()) {
                const QStringList s = gizli.value(k.kategoriId);
                // The set is built once per category and reused, so a long channel list does not
                // search the removed ids one by one for each channel.
                it = silinen.insert(k.kategoriId, QSet<QString>(s.begin(), s.end()));
            }
            if (!it->contains(k.sid)) sonuc.append(k);
        }
        return sonuc;
    }
    const QStringList katGizliler = gizli.value(katId);
    const QSet<QString> silinen(katGizliler.begin(), katGizliler.end());
    for (const Kanal &k : liste)
        if (k.kategoriId == katId && !silinen.contains(k.sid)) sonuc.append(k);
    return _sirala(sonuc, sira.value(katId), [](const Kanal &k) { return k.sid; });
}

// For favourites and recents the id simply leaves the list. Elsewhere the channel list is not ours
// to change, so the id is noted as removed for that category, once even if asked again.
void Duzen::kanalSil(const QString &katId, const QString &sid) {
    if (katId == kFavori) fav.removeAll(sid);
    else if (katId == kSon) son.removeAll(sid);
    else {
        QStringList &silinen = gizli[katId];
        if (!silinen.contains(sid)) silinen.append(sid);
    }
    kaydet();
}

// Takes the rows as shown, moves one and stores the ids of all of them as the new order. Moving
// row 0 to 2 in a, b, c stores b, c, a. The caller has to pass the full shown list, because for
// favourites and recents an id missing from it is dropped.
void Duzen::kanalTasi(const QString &katId, const QList<Kanal> &gosterilen, qsizetype eski, qsizetype yeni) {
    const qsizetype n = gosterilen.size();
    if (eski < 0 || eski >= n || yeni < 0 || yeni >= n) return;  // no such row: nothing moves
    QList<Kanal> kopya = gosterilen;
    kopya.move(eski, yeni);
    QStringList idler;
    idler.reserve(kopya.size());
    for (const Kanal &k : kopya) idler.append(k.sid);
    if (katId == kFavori) fav = idler;
    else if (katId == kSon) son = idler;
    else sira.ekle(katId, idler);
    kaydet();
}

bool Duzen::favoriDegis(const QString &sid) {
    // `removeOne` returns true when the id was there, so `eklendi` is true exactly when it was
    // not; that is also the result, true for a channel that is now a favourite.
    const bool eklendi = !fav.removeOne(sid);
    if (eklendi) fav.append(sid);
    kaydet();
    return eklendi;
}

void Duzen::katGizleDegis(const QString &katId) {
    if (!katGizli.removeOne(katId)) katGizli.append(katId);
    kaydet();
}

// Stores the complete order, so pseudo-categories in `liste` keep their place too; `kTum` or
// `kSon` left out of a non-empty list is placed by `kategoriler`.
void Duzen::katSiraYaz(const QList<Kategori> &liste) {
    katSira.clear();
    katSira.reserve(liste.size());
    for (const Kategori &k : liste) katSira.append(k.id);
    kaydet();
}

void Duzen::katSifirla() {
    katSira.clear();
    katGizli.clear();
    kaydet();
}

void Duzen::izlendi(const QString &sid) {
    // Removing the id first keeps each channel in the list once: watching b with a, b, c stored
    // gives b, a, c. The front is the newest, so cutting to `kSonSiniri` drops the oldest.
    son.removeAll(sid);
    son.prepend(sid);
    if (son.size() > kSonSiniri) son.resize(kSonSiniri);
    sonKanal = sid;
    kaydet();
}

// Clears the arrangement and the favourites but keeps `son` and `sonKanal`; `sifirla` clears those
// as well.
void Duzen::hepsiniSifirla() {
    katSira.clear();
    katGizli.clear();
    sira.clear();
    gizli.clear();
    fav.clear();
    kaydet();
}

QCoro::Task<> Duzen::sifirla() {
    // `_bosalt` leaves the loaded flag alone, so after a load the `kaydet` that follows really
    // stores the empty arrangement.
    _bosalt();
    kaydet();
    co_return;
}
