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

using namespace simdjson;

// ---------------------------------------------------------------- shared rules

qint64 tamSayi(const QString &metin) {
    bool tamam = false;
    const qint64 d = metin.trimmed().toLongLong(&tamam, 10);
    return tamam ? d : 0;
}

QString puanMetni(const QString &metin) {
    const QString m = metin.trimmed();
    bool tamam = false;
    const double d = m.toDouble(&tamam);
    if (!tamam || !std::isfinite(d) || d <= 0) return QString();
    if (d == std::trunc(d)) return d < 9.2e18 ? QString::number(qint64(d)) : QString::number(d, 'f', 0);
    return QString::number(d, 'f', 1);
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

// The value as text (the same rules as `degerMetni`). Sets `varMi` false for null.
QString hamMetin(ondemand::value v, bool *varMi = nullptr) {
    if (varMi) *varMi = true;
    switch (al(v.type())) {
    case ondemand::json_type::string: {
        const std::string_view s = al(v.get_string());
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case ondemand::json_type::number: {
        std::string_view ham = v.raw_json_token();
        while (!ham.empty() && (ham.back() == ' ' || ham.back() == '\t' || ham.back() == '\n' || ham.back() == '\r'))
            ham.remove_suffix(1);
        const QByteArray metin(ham.data(), qsizetype(ham.size()));
        if (auto tam = tamSayiMetni(metin)) return QString::number(*tam);
        bool tamam = false;
        const double d = metin.toDouble(&tamam);
        if (!tamam) gecersiz(NUMBER_ERROR);
        return reelMetni(d);
    }
    case ondemand::json_type::boolean:
        return al(v.get_bool()) ? QStringLiteral("true") : QStringLiteral("false");
    case ondemand::json_type::null:
        if (varMi) *varMi = false;
        return QString();
    default:
        return QString();  // objects and arrays are not texts; left for the iterator to skip
    }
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
    // Anything after the array makes the document invalid.
    const char *kalan = nullptr;
    if (belge.current_location().get(kalan) == SUCCESS) gecersiz(TRAILING_CONTENT);
    if (rapor) rapor->bitir();
    return sonuc;
}

bool jsonBoslugu(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// A top-level array cut between its elements into pieces of about `kParcaBoyu` bytes: the
// [start, end) of each piece's text between the brackets and the commas that separate them.
// Whatever the cutting: when every piece read as "[" + piece + "]" is valid JSON, and no piece is
// blank unless it is the only one, the whole array is valid JSON with the same elements in the
// same order. So a piece of bad input is caught by the piece's own reading.
constexpr qsizetype kParcaBoyu = 64 * 1024;

struct Parcalar {
    QList<std::pair<qsizetype, qsizetype>> araliklar;
    qsizetype nesneler = 0;  // elements that open with '{', to reserve the records
};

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

// Nothing when the body is not one array with only white space around it, or its outline
// does not close: the whole-document reader then decides, and names the error.
std::optional<Parcalar> parcala(const QByteArray &govde) {
    const char *b = govde.constData();
    const qsizetype n = govde.size();
    qsizetype i = 0;
    while (i < n && jsonBoslugu(b[i])) ++i;
    if (i == n || b[i] != '[') return std::nullopt;
    Parcalar p;
    qsizetype bas = ++i, derinlik = 1, son = -1;
    while (i < n) {
        const char c = b[i];
        if (c == '"') {
            const qsizetype j = dizgiSonu(b, i + 1, n);
            if (j < 0) return std::nullopt;
            i = j + 1;
            continue;
        }
        if (c == '{' || c == '[') {
            if (c == '{' && derinlik == 1) ++p.nesneler;
            ++derinlik;
        } else if (c == '}' || c == ']') {
            if (--derinlik == 0) {
                if (c != ']') return std::nullopt;
                son = i;
                break;
            }
        } else if (c == ',' && derinlik == 1 && i - bas >= kParcaBoyu) {
            p.araliklar.append({bas, i});
            bas = i + 1;
        }
        ++i;
    }
    if (son < 0) return std::nullopt;
    for (qsizetype k = son + 1; k < n; ++k)
        if (!jsonBoslugu(b[k])) return std::nullopt;
    p.araliklar.append({bas, son});
    return p;
}

// Walks the top-level array, calling `esle` with each object and reporting other elements.
// A big list is read piece by piece (see `parcala`) through one small padded buffer: neither a
// padded copy of the whole body nor the parser's indexes of all of it are ever held.
template <typename T, typename F>
QList<T> hizliOku(const QByteArray &govde, EslemeRaporu *rapor, F esle) {
    const std::optional<Parcalar> parcalar = parcala(govde);
    if (!parcalar) return butunOku<T>(govde, rapor, esle);
    QList<T> sonuc;
    sonuc.reserve(parcalar->nesneler);
    ondemand::parser ayristirici;
    QByteArray tampon;
    const bool tekParca = parcalar->araliklar.size() == 1;
    for (const auto &[bas, son] : parcalar->araliklar) {
        const qsizetype boy = son - bas + 2;
        tampon.resize(boy + qsizetype(SIMDJSON_PADDING));
        char *t = tampon.data();
        t[0] = '[';
        std::memcpy(t + 1, govde.constData() + bas, size_t(son - bas));
        t[boy - 1] = ']';
        if (!tekParca && std::all_of(t + 1, t + boy - 1, jsonBoslugu)) gecersiz(TAPE_ERROR);  // "[,", ",,", ",]"
        ondemand::document belge = al(ayristirici.iterate(padded_string_view(t, size_t(boy), size_t(tampon.size()))));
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
    if (rapor) rapor->bitir();
    return sonuc;
}

Kanal kanalHizli(ondemand::object o) {
    Kanal k;
    for (auto alan : o) {
        ondemand::field f = al(std::move(alan));
        const std::string_view ad = al(f.unescaped_key());
        ondemand::value v = f.value();
        if (ad == "stream_id") k.sid = hamMetin(v);
        else if (ad == "name") k.ad = hamMetin(v);
        else if (ad == "stream_icon") k.logo = hamMetin(v);
        else if (ad == "category_id") k.kategoriId = hamMetin(v);
        else if (ad == "epg_channel_id") k.epgId = hamMetin(v);
        else if (ad == "stream_type") k.radyo = hamMetin(v) == u"radio_streams";
    }
    k.ad = k.ad.trimmed();
    return k;
}

Afis afisHizli(ondemand::object o, AfisTuru tur) {
    Afis a;
    QString eklendi, degisti, puan;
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
        else if (ad == "rating") puan = hamMetin(v);
        else if (ad == "added") eklendi = hamMetin(v, &eklendiVar);
        else if (ad == "last_modified") degisti = hamMetin(v);
        else if (ad == "category_id") a.kategoriId = hamMetin(v);
        else if (ad == "container_extension") a.uzanti = hamMetin(v);
    }
    if (!tur.yeniler) a.ad = a.ad.trimmed();
    a.puan = puanMetni(puan);
    if (tur.yeniler) a.eklenme = tamSayi(eklendiVar ? eklendi : degisti);
    else a.eklenme = tamSayi(tur.dizi ? degisti : eklendi);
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
    return hizliOku<Kanal>(govde, rapor, kanalHizli);
}

QList<Afis> afislerHizli(const QByteArray &govde, AfisTuru tur, EslemeRaporu *rapor) {
    return hizliOku<Afis>(govde, rapor, [tur](ondemand::object o) { return afisHizli(std::move(o), tur); });
}
