#include "xtream/esleme.h"

#include "temel/hata.h"
#include "temel/json.h"
#include "temel/json_nesne.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

using namespace simdjson;

// ---------------------------------------------------------------- shared rules

qint64 tamSayi(const QString &metin) {
    bool tamam = false;
    const qint64 d = metin.trimmed().toLongLong(&tamam, 10);
    return tamam ? d : 0;
}

namespace {
QString puanDegeri(double d) {
    if (!std::isfinite(d) || d <= 0) return QString();
    if (d == std::trunc(d)) return d < 9.2e18 ? QString::number(qint64(d)) : QString::number(d, 'f', 0);
    return QString::number(d, 'f', 1);
}
}  // namespace

int arsivSuresi(qint64 deger) {
    return int(std::clamp<qint64>(deger, 0, std::numeric_limits<int>::max()));
}

QString puanMetni(const QString &metin) {
    bool tamam = false;
    const double d = metin.trimmed().toDouble(&tamam);
    return tamam ? puanDegeri(d) : QString();
}

QJsonValue jsonOku(const QByteArray &govde) {
    QJsonParseError hata{};
    const QJsonDocument belge = QJsonDocument::fromJson(govde, &hata);
    if (hata.error == QJsonParseError::NoError) return belge.isArray() ? QJsonValue(belge.array()) : QJsonValue(belge.object());
    QJsonParseError sarili{};
    const QJsonDocument dizi = QJsonDocument::fromJson('[' + govde + ']', &sarili);
    if (sarili.error == QJsonParseError::NoError && dizi.array().size() == 1) return dizi.array().at(0);
    throw Hata(QStringLiteral("invalid JSON: ") + hata.errorString());
}

QByteArray utf8Onar(const QByteArray &govde) {
    if (simdjson::validate_utf8(govde.constData(), size_t(govde.size()))) return govde;
    return QString::fromUtf8(govde).toUtf8();
}

void EslemeRaporu::atla(const char *tur) {
    ++atlanan;
    ++_turler[QString::fromLatin1(tur)];
}

void EslemeRaporu::bitir() {
    nedenler.clear();
    for (auto it = _turler.cbegin(); it != _turler.cend(); ++it)
        nedenler << QStringLiteral("%1 element(s) skipped: %2, not an object").arg(it.value()).arg(it.key());
}

namespace {

const char *qtTurAdi(const QJsonValue &v) {
    switch (v.type()) {
    case QJsonValue::Null: return "null";
    case QJsonValue::Bool: return "boolean";
    case QJsonValue::Double: return "number";
    case QJsonValue::String: return "string";
    case QJsonValue::Array: return "array";
    default: return "other";
    }
}

// ---------------------------------------------------------------- Qt's JSON

Kanal kanalQt(const QJsonObject &o) {
    Kanal k;
    k.sid = degerMetni(o.value(u"stream_id"));
    k.ad = degerMetni(o.value(u"name")).trimmed();
    k.logo = degerMetni(o.value(u"stream_icon"));
    k.kategoriId = degerMetni(o.value(u"category_id"));
    k.epgId = degerMetni(o.value(u"epg_channel_id"));
    k.radyo = degerMetni(o.value(u"stream_type")) == u"radio_streams";
    k.arsiv = tamSayi(degerMetni(o.value(u"tv_archive"))) > 0;
    k.arsivSuresi = arsivSuresi(tamSayi(degerMetni(o.value(u"tv_archive_duration"))));
    return k;
}

Afis afisQt(const QJsonObject &o, AfisTuru tur) {
    Afis a;
    a.id = degerMetni(o.value(tur.dizi ? u"series_id" : u"stream_id"));
    a.ad = degerMetni(o.value(u"name"));
    if (!tur.yeniler) a.ad = a.ad.trimmed();
    a.resim = degerMetni(o.value(tur.dizi ? u"cover" : u"stream_icon"));
    a.puan = puanMetni(degerMetni(o.value(u"rating")));
    if (tur.yeniler) {
        QJsonValue eklenme = o.value(u"added");
        if (eklenme.isUndefined() || eklenme.isNull()) eklenme = o.value(u"last_modified");
        a.eklenme = tamSayi(degerMetni(eklenme));
    } else {
        a.eklenme = tamSayi(degerMetni(o.value(tur.dizi ? u"last_modified" : u"added")));
    }
    a.kategoriId = degerMetni(o.value(u"category_id"));
    if (tur.yeniler || !tur.dizi) a.uzanti = degerMetni(o.value(u"container_extension"));
    a.dizi = tur.dizi;
    return a;
}

template <typename T, typename F>
QList<T> diziOku(const QJsonValue &cevap, EslemeRaporu *rapor, F esle) {
    QList<T> sonuc;
    if (!cevap.isArray()) return sonuc;
    const QJsonArray dizi = cevap.toArray();
    sonuc.reserve(dizi.size());
    for (const QJsonValue &e : dizi) {
        if (e.isObject()) {
            sonuc.append(esle(e.toObject()));
            if (rapor) ++rapor->okunan;
        } else if (rapor) {
            rapor->atla(qtTurAdi(e));
        }
    }
    if (rapor) rapor->bitir();
    return sonuc;
}

// ---------------------------------------------------------------- simdjson

[[noreturn]] void gecersiz(error_code hata) {
    throw Hata(QStringLiteral("invalid JSON: %1").arg(QString::fromLatin1(error_message(hata))));
}

bool jsonBoslugu(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// 1 to 18 decimal digits: a whole number that fits 64 bits whatever the digits.
bool rakamlar(std::string_view s) {
    return !s.empty() && s.size() <= 18 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

qint64 rakamDegeri(std::string_view s) {
    qint64 d = 0;
    for (const char c : s) d = d * 10 + (c - '0');
    return d;
}

// A number read as a real number, as text by the rules of `degerMetni` on what Qt's reader makes
// of it: Qt's reader keeps any whole value that fits 64 bits as a whole number, however it is
// written ("12.0", "1e18", "9999999999999999e2" -> 999999999999999872).
QString reelSayiMetni(double d) {
    if (d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0) return QString::number(qint64(d));
    return reelMetni(d);
}

// A string element's text without the byte order marks at its start, as `degerMetni` gives it.
std::string_view dizgi(dom::element e) {
    std::string_view s = e.get_string().value_unsafe();
    while (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);
    return s;
}

// The value as text (the same rules as `degerMetni`). Sets `varMi` false for null.
QString hamMetin(dom::element e, bool *varMi = nullptr) {
    if (varMi) *varMi = true;
    switch (e.type()) {
    case dom::element_type::STRING:
        return jsonNesne::metinOf(dizgi(e));
    case dom::element_type::INT64:
        return QString::number(e.get_int64().value_unsafe());
    case dom::element_type::UINT64:  // a whole number past qint64: a real number in Qt's reader
        return reelSayiMetni(double(e.get_uint64().value_unsafe()));
    case dom::element_type::DOUBLE:
        return reelSayiMetni(e.get_double().value_unsafe());
    case dom::element_type::BOOL:
        return e.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    case dom::element_type::NULL_VALUE:
        if (varMi) *varMi = false;
        return QString();
    default:
        return QString();  // objects and arrays are not texts
    }
}

// tamSayi(hamMetin(e, varMi)), without the text in between when the value is plain digits.
qint64 hamTamSayi(dom::element e, bool *varMi = nullptr) {
    switch (e.type()) {
    case dom::element_type::STRING: {
        if (varMi) *varMi = true;
        const std::string_view s = dizgi(e);
        return rakamlar(s) ? rakamDegeri(s) : tamSayi(jsonNesne::metinOf(s));
    }
    case dom::element_type::INT64:
        if (varMi) *varMi = true;
        return e.get_int64().value_unsafe();
    default:
        return tamSayi(hamMetin(e, varMi));
    }
}

// Texts that repeat all over a list (category ids, file extensions, ratings) made once per
// reading and shared by the records through QString's implicit sharing: fewer allocations and
// less memory, the same values. A small direct-mapped table of short texts, bounded whatever the
// list holds.
class Ortaklar {
public:
    template <typename F>
    QString metin(std::string_view ham, F yap) {
        if (ham.size() > kEnUzun) return yap();
        Yuva &y = _yuvalar[std::hash<std::string_view>{}(ham) % _yuvalar.size()];
        if (!y.dolu || std::string_view(y.anahtar, y.boy) != ham) {
            std::memcpy(y.anahtar, ham.data(), ham.size());
            y.boy = ham.size();
            y.deger = yap();
            y.dolu = true;
        }
        return y.deger;
    }

private:
    static constexpr size_t kEnUzun = 16;
    struct Yuva {
        char anahtar[kEnUzun];
        size_t boy = 0;
        QString deger;
        bool dolu = false;
    };
    std::vector<Yuva> _yuvalar = std::vector<Yuva>(509);
};

struct OrtakMetinler {
    Ortaklar metinler;  // texts as they are
    Ortaklar puanlar;   // rating texts -> ratings
};

// hamMetin(e), a short text shared.
QString ortakMetin(dom::element e, Ortaklar &ortak) {
    if (!e.is_string()) return hamMetin(e);
    const std::string_view s = dizgi(e);
    return ortak.metin(s, [s] { return jsonNesne::metinOf(s); });
}

// puanMetni(hamMetin(e)); a rating text is read once per reading, then shared.
QString hamPuan(dom::element e, Ortaklar &ortak) {
    if (!e.is_string()) return puanMetni(hamMetin(e));
    const std::string_view s = dizgi(e);
    return ortak.metin(s, [s] { return puanMetni(jsonNesne::metinOf(s)); });
}

const char *simdTurAdi(dom::element_type t) {
    switch (t) {
    case dom::element_type::NULL_VALUE: return "null";
    case dom::element_type::BOOL: return "boolean";
    case dom::element_type::INT64:
    case dom::element_type::UINT64:
    case dom::element_type::DOUBLE: return "number";
    case dom::element_type::STRING: return "string";
    case dom::element_type::ARRAY: return "array";
    default: return "other";
    }
}

// A padded buffer parsed whole by simdjson's DOM parser, which checks all of it (its on-demand
// reader checks only what it reads, and would never look at a skipped element or member such
// as "[trum]" or {"x":[1 2]}). Valid until the parser's next parse.
dom::element ayristir(dom::parser &ayristirici, const char *ham, size_t boy) {
    dom::element kok;
    if (auto hata = ayristirici.parse(ham, boy, false).get(kok)) gecersiz(hata);
    return kok;
}

// Appends a record for each object of `dizi` (other elements are skipped and counted).
template <typename T, typename F>
void diziyiOku(dom::array dizi, QList<T> &sonuc, EslemeRaporu *rapor, F &esle) {
    for (const dom::element e : dizi) {
        const dom::element_type tur = e.type();
        if (tur != dom::element_type::OBJECT) {
            if (rapor) rapor->atla(simdTurAdi(tur));
            continue;
        }
        sonuc.append(esle(e.get_object().value_unsafe()));
        if (rapor) ++rapor->okunan;
    }
}

// Walks the top-level array of a whole document, calling `esle` with each object. Another
// top-level value gives nothing, as in Qt's reader.
template <typename T, typename F>
QList<T> butunOku(const QByteArray &ham, EslemeRaporu *rapor, F esle) {
    QByteArray govde = ham;
    govde.reserve(govde.size() + qsizetype(SIMDJSON_PADDING));
    dom::parser ayristirici;
    dom::array dizi;
    if (ayristir(ayristirici, govde.constData(), size_t(govde.size())).get(dizi)) return {};
    QList<T> sonuc;
    diziyiOku(dizi, sonuc, rapor, esle);
    if (rapor) rapor->bitir();
    return sonuc;
}

// A big top-level array is read in pieces of whole elements, about `kParcaBoyu` bytes each, cut
// at its commas while it is scanned, each read as "[" + piece + "]" from one small padded buffer:
// neither a padded copy of the whole body nor the parser's indexes of all of it are ever held,
// and the body is walked once. Whatever the cutting: when every piece reads as valid JSON, and
// no piece is blank unless it is the only one, the whole array is valid JSON with the same
// elements in the same order; so bad input is caught by the reading of its piece.
// (The fuzz target builds this file with a piece of a few bytes, so that small lists are cut too.)
#ifndef ESLEME_PARCA_BOYU
#define ESLEME_PARCA_BOYU (64 * 1024)
#endif
constexpr qsizetype kParcaBoyu = ESLEME_PARCA_BOYU;

// The closing quote of the string whose text starts at `i`; -1 when it does not end.
qsizetype dizgiSonu(const char *b, qsizetype i, qsizetype n) {
    for (;;) {
        const void *t = std::memchr(b + i, '"', size_t(n - i));
        if (!t) return -1;
        const qsizetype j = static_cast<const char *>(t) - b;
        qsizetype k = j;
        while (k > i && b[k - 1] == '\\') --k;
        if ((j - k) % 2 == 0) return j;  // not escaped
        i = j + 1;
    }
}

// Walks the top-level array, calling `esle` with each object and reporting other elements.
// A body that is not one array with only white space around it, or whose outline does not
// close, goes to the whole-document reader, which decides and names the error.
template <typename T, typename F>
QList<T> hizliOku(const QByteArray &govde, EslemeRaporu *rapor, F esle) {
    const char *b = govde.constData();
    const qsizetype n = govde.size();
    qsizetype i = 0;
    while (i < n && jsonBoslugu(b[i])) ++i;
    if (i == n || b[i] != '[') return butunOku<T>(govde, rapor, esle);
    auto butune = [&] {
        if (rapor) *rapor = EslemeRaporu();
        return butunOku<T>(govde, rapor, esle);
    };

    QList<T> sonuc;
    dom::parser ayristirici;
    QByteArray tampon;
    qsizetype derinlik = 1;
    bool ilk = true;
    for (qsizetype bas = ++i;;) {
        // The piece: up to the first top-level comma past its size, or the closing bracket.
        qsizetype son = -1, nesneler = 0;
        bool kapandi = false;
        while (i < n) {
            const char c = b[i];
            if (c == '"') {
                const qsizetype j = dizgiSonu(b, i + 1, n);
                if (j < 0) break;
                i = j + 1;
                continue;
            }
            if (c == '{' || c == '[') {
                nesneler += c == '{' && derinlik == 1;
                ++derinlik;
            } else if (c == '}' || c == ']') {
                if (--derinlik == 0) {
                    kapandi = c == ']';
                    son = kapandi ? i : -1;
                    break;
                }
            } else if (c == ',' && derinlik == 1 && i - bas >= kParcaBoyu) {
                son = i;
                break;
            }
            ++i;
        }
        if (son < 0) return butune();
        if (kapandi)
            for (qsizetype k = son + 1; k < n; ++k)
                if (!jsonBoslugu(b[k])) return butune();
        // Room for all records, judged by the first piece (and never for more than one per 16
        // bytes: past that the list grows as usual).
        if (ilk)
            sonuc.reserve(kapandi ? nesneler
                                  : std::min(n / 16, qsizetype(double(nesneler) * double(n - bas) / double(son - bas) * 1.05) + 16));

        const qsizetype boy = son - bas + 2;
        tampon.resize(boy + qsizetype(SIMDJSON_PADDING));
        char *t = tampon.data();
        t[0] = '[';
        std::memcpy(t + 1, b + bas, size_t(son - bas));
        t[boy - 1] = ']';
        if (!(ilk && kapandi) && std::all_of(t + 1, t + boy - 1, jsonBoslugu)) gecersiz(TAPE_ERROR);  // "[,", ",,", ",]"
        diziyiOku(ayristir(ayristirici, t, size_t(boy)).get_array().value_unsafe(), sonuc, rapor, esle);
        if (kapandi) break;
        bas = i = son + 1;
        ilk = false;
    }
    if (rapor) rapor->bitir();
    return sonuc;
}

// simdjson takes standard JSON only; Qt's reader also takes a few departures from it (an
// unknown escape "\q" read as "q", an unpaired surrogate escape, "1." and "1.e5", a byte order
// mark before the value). What simdjson refuses, Qt's reader reads: so every body Qt's reader
// takes gives the same records here, and only a body both refuse fails.
template <typename T, typename F, typename Q>
QList<T> okuYaDaQt(const QByteArray &govde, EslemeRaporu *rapor, F esle, Q qtEsle) {
    try {
        return hizliOku<T>(govde, rapor, esle);
    } catch (const Hata &) {
        if (rapor) *rapor = EslemeRaporu();
        return qtEsle(jsonOku(govde), rapor);
    }
}

Kanal kanalHizli(dom::object o, OrtakMetinler &ortak) {
    Kanal k;
    for (const auto [ad, v] : o) {
        if (ad == "stream_id") k.sid = hamMetin(v);
        else if (ad == "name") k.ad = hamMetin(v);
        else if (ad == "stream_icon") k.logo = hamMetin(v);
        else if (ad == "category_id") k.kategoriId = ortakMetin(v, ortak.metinler);
        else if (ad == "epg_channel_id") k.epgId = hamMetin(v);
        else if (ad == "stream_type") k.radyo = v.is_string() && dizgi(v) == "radio_streams";
        else if (ad == "tv_archive") k.arsiv = hamTamSayi(v) > 0;
        else if (ad == "tv_archive_duration") k.arsivSuresi = arsivSuresi(hamTamSayi(v));
    }
    k.ad = k.ad.trimmed();
    return k;
}

Afis afisHizli(dom::object o, AfisTuru tur, OrtakMetinler &ortak) {
    Afis a;
    qint64 eklendi = 0, degisti = 0;
    bool eklendiVar = false;
    const std::string_view idAnahtari = tur.dizi ? "series_id" : "stream_id";
    const std::string_view resimAnahtari = tur.dizi ? "cover" : "stream_icon";
    for (const auto [ad, v] : o) {
        if (ad == idAnahtari) a.id = hamMetin(v);
        else if (ad == "name") a.ad = hamMetin(v);
        else if (ad == resimAnahtari) a.resim = hamMetin(v);
        else if (ad == "rating") a.puan = hamPuan(v, ortak.puanlar);
        else if (ad == "added") eklendi = hamTamSayi(v, &eklendiVar);
        else if (ad == "last_modified") degisti = hamTamSayi(v);
        else if (ad == "category_id") a.kategoriId = ortakMetin(v, ortak.metinler);
        else if (ad == "container_extension") a.uzanti = ortakMetin(v, ortak.metinler);
    }
    if (!tur.yeniler) a.ad = a.ad.trimmed();
    if (tur.yeniler) a.eklenme = eklendiVar ? eklendi : degisti;
    else a.eklenme = tur.dizi ? degisti : eklendi;
    if (!tur.yeniler && tur.dizi) a.uzanti.clear();
    a.dizi = tur.dizi;
    return a;
}

}  // namespace

QList<Kategori> kategorilerQt(const QJsonValue &cevap, EslemeRaporu *rapor) {
    return diziOku<Kategori>(cevap, rapor, [](const QJsonObject &o) {
        return Kategori{degerMetni(o.value(u"category_id")), degerMetni(o.value(u"category_name"))};
    });
}

QList<Kanal> kanallarQt(const QJsonValue &cevap, EslemeRaporu *rapor) {
    return diziOku<Kanal>(cevap, rapor, kanalQt);
}

QList<Afis> afislerQt(const QJsonValue &cevap, AfisTuru tur, EslemeRaporu *rapor) {
    return diziOku<Afis>(cevap, rapor, [tur](const QJsonObject &o) { return afisQt(o, tur); });
}

QList<Kanal> kanallarHizli(const QByteArray &govde, EslemeRaporu *rapor) {
    OrtakMetinler ortak;
    return okuYaDaQt<Kanal>(govde, rapor, [&ortak](dom::object o) { return kanalHizli(o, ortak); },
                            [](const QJsonValue &cevap, EslemeRaporu *r) { return kanallarQt(cevap, r); });
}

QList<Afis> afislerHizli(const QByteArray &govde, AfisTuru tur, EslemeRaporu *rapor) {
    OrtakMetinler ortak;
    return okuYaDaQt<Afis>(govde, rapor, [tur, &ortak](dom::object o) { return afisHizli(o, tur, ortak); },
                           [tur](const QJsonValue &cevap, EslemeRaporu *r) { return afislerQt(cevap, tur, r); });
}
