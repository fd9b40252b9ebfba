/*
 * Builds JSON object text member by member and reads values and number literals back from JSON.
 * The ekle variants all end in ekleHam(), which appends to an object left open until metin()
 * closes it in a copy. ustDuzeySayilar() walks a valid object by byte index, each helper returning
 * the position just past what it skipped, and tamSayiMetni() can then judge the literals it
 * collects. kesinJson() checks the UTF-8 before Qt's parser sees the text.
 */
#include "temel/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringDecoder>
#include <QVariant>

#include <cmath>

QByteArray SiraliJson::deger(const QJsonValue &d) {
    // QJsonDocument only writes arrays and objects: wrap the value and strip the brackets.
    const QByteArray dizi = QJsonDocument(QJsonArray{d}).toJson(QJsonDocument::Compact);
    return dizi.mid(1, dizi.size() - 2);
}

QByteArray SiraliJson::reel(double d) {
    if (!std::isfinite(d)) return "null";
    QByteArray m = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    // 80 prints as "80" and gains ".0"; 2.5 and 1e+20 already read as real numbers.
    if (!m.contains('.') && !m.contains('e') && !m.contains("inf") && !m.contains("nan")) m += ".0";
    return m;
}

SiraliJson &SiraliJson::ekleHam(const QString &anahtar, const QByteArray &json) {
    // Size 1 means only the opening brace is there, so the first member gets no comma.
    if (_metin.size() > 1) _metin += ',';
    _metin += deger(anahtar) + ':' + json;
    return *this;
}

SiraliJson &SiraliJson::ekle(const QString &anahtar, const QJsonValue &d) {
    return ekleHam(anahtar, deger(d));
}

SiraliJson &SiraliJson::ekleReel(const QString &anahtar, double d) {
    return ekleHam(anahtar, reel(d));
}

QString reelMetni(double x) {
    if (!std::isfinite(x)) return QString();
    // Below 2^53 a whole double prints as plain digits; 1e20 falls through to the shortest form,
    // "1e+20".
    if (x == std::trunc(x) && std::abs(x) < 9007199254740992.0) return QString::number(qint64(x));
    return QString::fromLatin1(QByteArray::number(x, 'g', QLocale::FloatingPointShortest));
}

QString degerMetni(const QJsonValue &d) {
    switch (d.type()) {
    case QJsonValue::String: {
        QString metin = d.toString();
        qsizetype bom = 0;
        while (bom < metin.size() && metin[bom] == QChar(0xFEFF)) ++bom;
        metin.remove(0, bom);
        return metin;
    }
    case QJsonValue::Bool:
        return d.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // Whole numbers the reader kept as 64-bit integers print exactly; 9007199254740993 passed
        // through a double would end in 992.
        const QVariant v = d.toVariant();
        if (v.typeId() == QMetaType::LongLong) return QString::number(v.toLongLong());
        return reelMetni(d.toDouble());
    }
    default:
        return QString();
    }
}

namespace {

// Index just past the string token that starts at `i` (an opening quote).
qsizetype metinSonu(const QByteArray &j, qsizetype i) {
    for (++i; i < j.size(); ++i) {
        // The character after a backslash is skipped, so an escaped quote does not end the string.
        if (j[i] == '\\') ++i;
        else if (j[i] == '"') return i + 1;
    }
    return j.size();
}

qsizetype boslukAtla(const QByteArray &j, qsizetype i) {
    while (i < j.size() && (j[i] == ' ' || j[i] == '\t' || j[i] == '\n' || j[i] == '\r')) ++i;
    return i;
}

// Index just past the value that starts at `i`.
qsizetype degerSonu(const QByteArray &j, qsizetype i) {
    if (i >= j.size()) return i;
    if (j[i] == '"') return metinSonu(j, i);
    if (j[i] == '{' || j[i] == '[') {
        // One counter serves both bracket kinds, which is enough for valid JSON. Strings are
        // skipped whole, so a brace inside a text is not counted.
        int derinlik = 0;
        while (i < j.size()) {
            const char c = j[i];
            if (c == '"') {
                i = metinSonu(j, i);
                continue;
            }
            if (c == '{' || c == '[') ++derinlik;
            else if ((c == '}' || c == ']') && --derinlik == 0) return i + 1;
            ++i;
        }
        return i;
    }
    while (i < j.size() && j[i] != ',' && j[i] != '}' && j[i] != ']' && j[i] != ' ' && j[i] != '\t' &&
           j[i] != '\n' && j[i] != '\r')
        ++i;
    return i;
}

}  // namespace

QHash<QString, QByteArray> ustDuzeySayilar(const QByteArray &j) {
    QHash<QString, QByteArray> sonuc;
    qsizetype i = boslukAtla(j, 0);
    if (i >= j.size() || j[i] != '{') return sonuc;
    i = boslukAtla(j, i + 1);
    while (i < j.size() && j[i] == '"') {
        const qsizetype anahtarSonu = metinSonu(j, i);
        const QByteArray ham = j.mid(i, anahtarSonu - i);
        const QString anahtar = QJsonDocument::fromJson('[' + ham + ']').array().at(0).toString();
        i = boslukAtla(j, anahtarSonu);
        if (i >= j.size() || j[i] != ':') break;
        i = boslukAtla(j, i + 1);
        const qsizetype son = degerSonu(j, i);
        const char ilk = i < j.size() ? j[i] : '\0';
        // A later duplicate that is not a number must also win, so it removes the earlier entry:
        // {"a":1,"a":null} leaves nothing for "a".
        if (ilk == '-' || (ilk >= '0' && ilk <= '9')) sonuc.insert(anahtar, j.mid(i, son - i));
        else sonuc.remove(anahtar);
        i = boslukAtla(j, son);
        if (i >= j.size() || j[i] != ',') break;
        i = boslukAtla(j, i + 1);
    }
    return sonuc;
}

std::optional<qint64> tamSayiMetni(const QByteArray &sayi) {
    // Being whole in value is not enough: "64.0" and "1e3" give nothing. 9223372036854775808
    // passes here but overflows toLongLong(), which also gives nothing.
    if (sayi.isEmpty() || sayi.contains('.') || sayi.contains('e') || sayi.contains('E')) return std::nullopt;
    bool tamam = false;
    const qint64 d = sayi.toLongLong(&tamam);
    return tamam ? std::optional<qint64>(d) : std::nullopt;
}

std::optional<QJsonValue> kesinJson(const QByteArray &govde, bool yalinDeger) {
    // Stateless makes a sequence cut off at the end of the body an error instead of being held for
    // a next call.
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString metin = cozucu.decode(govde);
    // Asked only after the assignment to QString above, since that is what runs the decoding.
    if (cozucu.hasError()) return std::nullopt;
    QJsonParseError hata{};
    if (yalinDeger) {
        // Any single value is an element of an array.
        const QJsonDocument belge = QJsonDocument::fromJson('[' + metin.toUtf8() + ']', &hata);
        // The size check rejects an empty body and "1,2", which both become valid arrays once
        // wrapped.
        if (hata.error != QJsonParseError::NoError || belge.array().size() != 1) return std::nullopt;
        return belge.array().first();
    }
    const QJsonDocument belge = QJsonDocument::fromJson(metin.toUtf8(), &hata);
    if (hata.error != QJsonParseError::NoError) return std::nullopt;
    return belge.isObject() ? QJsonValue(belge.object()) : QJsonValue(belge.array());
}
