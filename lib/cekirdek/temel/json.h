// JSON helpers shared by the stores.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// Writes a JSON object whose keys keep the order they were added in (QJsonDocument sorts
// them), so stored texts have a stable, documented shape.
class SiraliJson {
public:
    SiraliJson &ekle(const QString &anahtar, const QJsonValue &deger);
    // A real number, always written with a fraction ("80.0"), so readers see a real number.
    SiraliJson &ekleReel(const QString &anahtar, double deger);
    // A value already encoded as JSON text.
    SiraliJson &ekleHam(const QString &anahtar, const QByteArray &json);
    QString metin() const { return QString::fromUtf8(_metin + '}'); }

    // One value as compact JSON text.
    static QByteArray deger(const QJsonValue &deger);
    static QByteArray reel(double deger);

private:
    QByteArray _metin = "{";
};

#include <QHash>
#include <optional>

// A JSON value read as text: a text itself, a number its ordinary decimal form ("12", "2.5"),
// a boolean "true"/"false"; missing, null, arrays and objects give the empty text. A text loses
// the byte order marks (U+FEFF) at its start: Qt's reader drops one from a text written without
// escapes and keeps them in one with escapes, so only dropping them all gives one rule.
QString degerMetni(const QJsonValue &deger);
// The ordinary decimal text of a JSON number read as a real number ("12", "2.5", "1e+20").
QString reelMetni(double x);

// Qt's JSON reader turns "64.0" into the same value as "64", but some stored fields accept
// only whole numbers written as such. These read the literal text of numbers instead.
//
// The literal text of every number that is the value of a top-level key of the JSON object
// in `json` (which must already be known to be valid). The last of duplicate keys wins.
QHash<QString, QByteArray> ustDuzeySayilar(const QByteArray &json);
// The value of a number literal written as a whole number (no fraction, no exponent) that
// fits 64 bits; nothing otherwise.
std::optional<qint64> tamSayiMetni(const QByteArray &sayi);

// A body read strictly as UTF-8 text (a byte order mark at its start is dropped), then as one
// JSON value by Qt's reader; nothing when the body holds a malformed UTF-8 sequence or the text
// is not JSON. Qt's reader takes only an object or an array at the top; with `yalinDeger` a bare
// value (a number, a text, true, false, null) is taken there too.
std::optional<QJsonValue> kesinJson(const QByteArray &govde, bool yalinDeger = false);
