/*
 * Holds resume positions and the continue-watching list in static members and mirrors them as one
 * JSON text in the preference store. Loading clears both members, then parses the stored text into
 * them. Each change edits memory first and then goes through `_yaz`, which trims the table, stores
 * the text from `_metin` and emits `degisti`. A change made before `yukle` stays in memory only,
 * and `yukle` discards it.
 */
#include "depolar/izleme.h"

#include "depolar/ayar.h"
#include "temel/json.h"
#include "temel/json_nesne.h"
#include "depolar/tercihler.h"

#include <QJsonArray>

#include <simdjson.h>

#include <algorithm>

namespace {

const QString kAnahtar = QStringLiteral("izleme");

using simdjson::dom::element;
using simdjson::dom::element_type;

using jsonNesne::metinOf;
using jsonNesne::uye;

// A position pair: an array of exactly two whole numbers written as such.
std::optional<Izleme::Nokta> nokta(element e) {
    simdjson::dom::array dizi;
    if (e.get(dizi) || dizi.size() != 2) return std::nullopt;
    int64_t d[2] = {};
    int i = 0;
    for (element o : dizi) {
        // A number such as 95.0 has the type DOUBLE and is refused here, so the unchecked read
        // below cannot fail. The size test above keeps `i` within `d`.
        if (o.type() != element_type::INT64) return std::nullopt;
        d[i++] = o.get_int64().value_unsafe();
    }
    return Izleme::Nokta{d[0], d[1]};
}

// An entry: an object whose values are all texts, in stored order.
std::optional<Izleme::Kayit> kayit(element e) {
    simdjson::dom::object nesne;
    if (e.get(nesne)) return std::nullopt;
    Izleme::Kayit sonuc;
    for (auto [a, d] : nesne) {
        std::string_view deger;
        // One value that is not text, such as a bare 7, rejects the entry, and `_oku` then gives
        // up the whole list.
        if (d.get(deger)) return std::nullopt;
        sonuc.ekle(metinOf(a), metinOf(deger));
    }
    return sonuc;
}

QByteArray kayitMetni(const Izleme::Kayit &k) {
    SiraliJson j;
    for (const QString &a : k.keys()) j.ekle(a, k.value(a));
    return j.metin().toUtf8();
}

}  // namespace

IzlemeHaberci &IzlemeHaberci::ornek() {
    static IzlemeHaberci *haberci = new IzlemeHaberci;  // lives as long as the process
    return *haberci;
}

void Izleme::_bosalt() {
    _konum.clear();
    devam.clear();
}

void Izleme::_oku(const QString &metin) {
    const QByteArray ham = metin.toUtf8();
    // The parser owns the parsed document, so it must outlive `m` and every element taken from it.
    simdjson::dom::parser cozucu;
    simdjson::dom::object m;
    if (!jsonNesne::coz(cozucu, ham, m)) return;

    // The table first, then the list; a damaged value ends the reading, so a damaged list
    // leaves the table read before it.
    bool var = false;
    {
        const element e = uye(m, "konum", var);
        // Filled locally, so a bad pair halfway through leaves `_konum` untouched; a missing key
        // gives an empty table.
        SiraliHarita<Nokta> tablo;
        if (var) {
            simdjson::dom::object nesne;
            if (e.get(nesne)) return;
            for (auto [a, d] : nesne) {
                const auto n = nokta(d);
                if (!n) return;
                tablo.ekle(metinOf(a), *n);
            }
        }
        _konum = tablo;
    }
    {
        const element e = uye(m, "devam", var);
        QList<Kayit> liste;
        if (var) {
            simdjson::dom::array dizi;
            if (e.get(dizi)) return;
            for (element o : dizi) {
                auto k = kayit(o);
                if (!k) return;
                liste.append(*k);
            }
        }
        devam = liste;
    }
}

QCoro::Task<> Izleme::yukle() {
    _bosalt();
    // The store first, so that later changes are written even when the stored text is damaged.
    _yuklendi = true;
    const QString metin = Tercihler::ortak().oku(kAnahtar);
    _oku(metin.isNull() ? QStringLiteral("{}") : metin);
    emit IzlemeHaberci::ornek().degisti();
    co_return;
}

QString Izleme::_metin() {
    SiraliJson tablo;
    // Key order is the order of writing, which `_yaz` relies on when it drops the oldest, so it
    // has to survive storing.
    for (const QString &a : _konum.keys()) {
        const Nokta n = _konum.value(a);
        tablo.ekle(a, QJsonArray{n.konum, n.sure});
    }
    QByteArray liste = "[";
    for (const Kayit &k : devam) {
        if (liste.size() > 1) liste += ',';
        liste += kayitMetni(k);
    }
    liste += ']';
    return SiraliJson()
        .ekleHam(QStringLiteral("konum"), tablo.metin().toUtf8())
        .ekleHam(QStringLiteral("devam"), liste)
        .metin();
}

void Izleme::_yaz() {
    while (_konum.size() > kKonumSiniri) _konum.ilkiniSil();
    if (_yuklendi) Tercihler::acikOlanaYaz(kAnahtar, _metin());
    emit IzlemeHaberci::ornek().degisti();
}

std::optional<std::chrono::seconds> Izleme::konum(const QString &anahtar) {
    const Nokta *n = _konum.bul(anahtar);
    // The -1 of a finished item is also below 30, so this one test covers both cases.
    if (!n || n->konum < 30) return std::nullopt;
    return std::chrono::seconds(n->konum);
}

void Izleme::konumYaz(const QString &anahtar, std::chrono::milliseconds konumMs, std::chrono::milliseconds sureMs) {
    const qint64 konum = std::chrono::duration_cast<std::chrono::seconds>(konumMs).count();
    const qint64 sure = std::chrono::duration_cast<std::chrono::seconds>(sureMs).count();
    if (sure <= 0) return;  // a stream of unknown length: keep whatever was recorded
    // Removed first so that the key is added again as the newest and is trimmed last.
    _konum.remove(anahtar);
    // The second rule matters for durations from 601 to 2399 seconds: at 1200 the 95% mark is
    // 1140, but 1081 already counts as finished because 119 seconds remain. At 600 or less only
    // the 95% rule applies.
    const bool sonunda = double(konum) >= 0.95 * double(sure) || (sure - konum < 120 && sure > 600);
    _konum.ekle(anahtar, Nokta{sonunda ? -1 : konum, sure});
    _yaz();
}

double Izleme::ilerleme(const QString &anahtar) {
    const Nokta *n = _konum.bul(anahtar);
    // `konumYaz` stores no duration below 1, but `_oku` accepts any whole numbers, so the division
    // needs this guard.
    if (!n || n->sure < 1) return 0.0;
    return std::clamp(double(n->konum) / double(n->sure), 0.0, 1.0);
}

bool Izleme::bitti(const QString &anahtar) {
    const Nokta *n = _konum.bul(anahtar);
    return n && n->konum == -1;
}

void Izleme::devamEkle(const Kayit &yeni) {
    const QString tur = yeni.value(QStringLiteral("tur"));
    const QString id = yeni.value(QStringLiteral("id"));
    devam.removeIf([&](const Kayit &k) {
        return k.value(QStringLiteral("tur")) == tur && k.value(QStringLiteral("id")) == id;
    });
    devam.prepend(yeni);
    // The newest entry is in front, so shortening the list drops the oldest.
    if (devam.size() > kDevamSiniri) devam.resize(kDevamSiniri);
    _yaz();
}

QList<Izleme::Kayit> Izleme::devamListesi(const QString &tur) {
    QList<Kayit> sonuc;
    for (const Kayit &k : devam)
        if (k.value(QStringLiteral("tur")) == tur && (Ayar::yetiskin || k.value(QStringLiteral("yetiskin")) != u"1"))
            sonuc.append(k);
    return sonuc;
}

void Izleme::yetiskinIsaretle(Kayit &kayit, bool yetiskin) {
    // The mark is text, not a boolean, because `kayit` refuses an entry holding anything else.
    if (yetiskin) kayit.ekle(QStringLiteral("yetiskin"), QStringLiteral("1"));
    else kayit.remove(QStringLiteral("yetiskin"));
}

QCoro::Task<> Izleme::sifirla() {
    _bosalt();
    _yaz();
    co_return;
}
