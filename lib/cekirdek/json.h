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

// Kinds of JSON number: Qt keeps integers that fit 64 bits apart from real numbers written
// with a fraction or exponent ("64" vs "64.0"), which some stored fields depend on.
bool tamSayiMi(const QJsonValue &deger);
