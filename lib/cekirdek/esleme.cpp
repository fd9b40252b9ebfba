#include "esleme.h"

#include "hata.h"
#include "json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

template <typename T>
T al(simdjson_result<T> &&r) {
    T deger;
    if (auto hata = std::move(r).get(deger)) gecersiz(hata);
    return deger;
}

bool jsonBoslugu(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

std::string_view sonBosluksuz(std::string_view s) {
    while (!s.empty() && jsonBoslugu(s.back())) s.remove_suffix(1);
    return s;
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

// A number token as text (the rules of `degerMetni`); the common whole number is its own text.
QString sayiMetni(std::string_view ham) {
    ham = sonBosluksuz(ham);
    if (rakamlar(ham) && (ham.size() == 1 || ham.front() != '0')) return QString::fromLatin1(ham.data(), qsizetype(ham.size()));
    const QByteArray metin(ham.data(), qsizetype(ham.size()));
    if (auto tam = tamSayiMetni(metin)) return QString::number(*tam);
    bool tamam = false;
    const double d = metin.toDouble(&tamam);
    if (!tamam) gecersiz(NUMBER_ERROR);
    return reelMetni(d);
}

// The value as text (the same rules as `degerMetni`). Sets `varMi` false for null.
QString hamMetin(ondemand::value v, bool *varMi = nullptr) {
    if (varMi) *varMi = true;
    switch (al(v.type())) {
    case ondemand::json_type::string: {
        const std::string_view s = al(v.get_string());
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case ondemand::json_type::number:
        return sayiMetni(v.raw_json_token());
    case ondemand::json_type::boolean:
        return al(v.get_bool()) ? QStringLiteral("true") : QStringLiteral("false");
    case ondemand::json_type::null:
        if (varMi) *varMi = false;
        return QString();
    default:
        return QString();  // objects and arrays are not texts; left for the iterator to skip
    }
}

// tamSayi(hamMetin(v, varMi)), without the text in between when the value is plain digits.
qint64 hamTamSayi(ondemand::value v, bool *varMi = nullptr) {
    switch (al(v.type())) {
    case ondemand::json_type::string: {
        if (varMi) *varMi = true;
        const std::string_view s = al(v.get_string());
        return rakamlar(s) ? rakamDegeri(s) : tamSayi(QString::fromUtf8(s.data(), qsizetype(s.size())));
    }
    case ondemand::json_type::number: {
        if (varMi) *varMi = true;
        const std::string_view ham = sonBosluksuz(v.raw_json_token());
        return rakamlar(ham) ? rakamDegeri(ham) : tamSayi(sayiMetni(ham));
    }
    default:
        return tamSayi(hamMetin(v, varMi));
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

// hamMetin(v), a short text shared.
QString ortakMetin(ondemand::value v, Ortaklar &ortak) {
    if (al(v.type()) != ondemand::json_type::string) return hamMetin(v);
    const std::string_view s = al(v.get_string());
    return ortak.metin(s, [s] { return QString::fromUtf8(s.data(), qsizetype(s.size())); });
}

// puanMetni(hamMetin(v)); a rating text is read once per reading, then shared.
QString hamPuan(ondemand::value v, Ortaklar &ortak) {
    if (al(v.type()) != ondemand::json_type::string) return puanMetni(hamMetin(v));
    const std::string_view s = al(v.get_string());
    return ortak.metin(s, [s] { return puanMetni(QString::fromUtf8(s.data(), qsizetype(s.size()))); });
}

const char *simdTurAdi(ondemand::json_type t) {
    switch (t) {
    case ondemand::json_type::null: return "null";
    case ondemand::json_type::boolean: return "boolean";
    case ondemand::json_type::number: return "number";
    case ondemand::json_type::string: return "string";
    case ondemand::json_type::array: return "array";
    default: return "other";
    }
}

// Appends a record for each object of the array document `belge` (other elements are skipped
// and counted); anything after the array makes the document invalid.
template <typename T, typename F>
void diziyiOku(ondemand::document &belge, QList<T> &sonuc, EslemeRaporu *rapor, F &esle) {
    for (auto oge : al(belge.get_array())) {
        ondemand::value v = al(std::move(oge));
        const ondemand::json_type tur = al(v.type());
        if (tur != ondemand::json_type::object) {
            if (rapor) rapor->atla(simdTurAdi(tur));
            continue;
        }
        sonuc.append(esle(al(v.get_object())));
        if (rapor) ++rapor->okunan;
    }
    const char *kalan = nullptr;
    if (belge.current_location().get(kalan) == SUCCESS) gecersiz(TRAILING_CONTENT);
}

// Walks the top-level array of a whole document, calling `esle` with each object. Another
// top-level value is read by Qt's JSON, so that invalid documents fail and other shapes give
// nothing, exactly as there.
template <typename T, typename F>
QList<T> butunOku(const QByteArray &ham, EslemeRaporu *rapor, F esle) {
    QByteArray govde = ham;
    govde.reserve(govde.size() + qsizetype(SIMDJSON_PADDING));
    ondemand::parser ayristirici;
    ondemand::document belge =
        al(ayristirici.iterate(padded_string_view(govde.constData(), size_t(govde.size()), size_t(govde.capacity()))));
    const ondemand::json_type ust = al(belge.type());
    if (ust != ondemand::json_type::array) {
        QJsonParseError hata{};
        QJsonDocument::fromJson(govde, &hata);
        if (hata.error != QJsonParseError::NoError) throw Hata(QStringLiteral("invalid JSON: ") + hata.errorString());
        return {};
    }
    QList<T> sonuc;
    diziyiOku(belge, sonuc, rapor, esle);
    if (rapor) rapor->bitir();
    return sonuc;
}

// A big top-level array is read in pieces of whole elements, about `kParcaBoyu` bytes each, cut
// at its commas while it is scanned, each read as "[" + piece + "]" from one small padded buffer:
// neither a padded copy of the whole body nor the parser's indexes of all of it are ever held,
// and the body is walked once. Whatever the cutting: when every piece reads as valid JSON, and
// no piece is blank unless it is the only one, the whole array is valid JSON with the same
// elements in the same order; so bad input is caught by the reading of its piece.
constexpr qsizetype kParcaBoyu = 64 * 1024;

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
    ondemand::parser ayristirici;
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
        ondemand::document belge = al(ayristirici.iterate(padded_string_view(t, size_t(boy), size_t(tampon.size()))));
        diziyiOku(belge, sonuc, rapor, esle);
        if (kapandi) break;
        bas = i = son + 1;
        ilk = false;
    }
    if (rapor) rapor->bitir();
    return sonuc;
}

Kanal kanalHizli(ondemand::object o, OrtakMetinler &ortak) {
    Kanal k;
    for (auto alan : o) {
        ondemand::field f = al(std::move(alan));
        const std::string_view ad = al(f.unescaped_key());
        ondemand::value v = f.value();
        if (ad == "stream_id") k.sid = hamMetin(v);
        else if (ad == "name") k.ad = hamMetin(v);
        else if (ad == "stream_icon") k.logo = hamMetin(v);
        else if (ad == "category_id") k.kategoriId = ortakMetin(v, ortak.metinler);
        else if (ad == "epg_channel_id") k.epgId = hamMetin(v);
        else if (ad == "stream_type") k.radyo = al(v.type()) == ondemand::json_type::string && al(v.get_string()) == "radio_streams";
    }
    k.ad = k.ad.trimmed();
    return k;
}

Afis afisHizli(ondemand::object o, AfisTuru tur, OrtakMetinler &ortak) {
    Afis a;
    qint64 eklendi = 0, degisti = 0;
    bool eklendiVar = false;
    const std::string_view idAnahtari = tur.dizi ? "series_id" : "stream_id";
    const std::string_view resimAnahtari = tur.dizi ? "cover" : "stream_icon";
    for (auto alan : o) {
        ondemand::field f = al(std::move(alan));
        const std::string_view ad = al(f.unescaped_key());
        ondemand::value v = f.value();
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
    return hizliOku<Kanal>(govde, rapor, [&ortak](ondemand::object o) { return kanalHizli(std::move(o), ortak); });
}

QList<Afis> afislerHizli(const QByteArray &govde, AfisTuru tur, EslemeRaporu *rapor) {
    OrtakMetinler ortak;
    return hizliOku<Afis>(govde, rapor, [tur, &ortak](ondemand::object o) { return afisHizli(std::move(o), tur, ortak); });
}
