/*
 * Builds the text of a JSON object by appending to one buffer that starts as an opening brace.
 * Each addition passes through `ekleHam`, which takes care of separators and the key; `metin`
 * closes a copy, so adding may go on afterwards.
 */
#include "json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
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
    // The shortest form drops a zero fraction: 80.0 comes out as "80" and becomes "80.0", while
    // "1e+30" is already a real number.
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

bool tamSayiMi(const QJsonValue &deger) {
    if (!deger.isDouble()) return false;
    const int tur = deger.toVariant().typeId();
    return tur == QMetaType::LongLong || tur == QMetaType::Int || tur == QMetaType::ULongLong;
}
