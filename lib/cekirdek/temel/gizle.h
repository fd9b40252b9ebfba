// Masks the provider's server addresses in texts that are about to be shown.
#pragma once

#include <QString>
#include <QVariant>

class Gizle {
public:
    // The value's text with every server address replaced by its masked host name.
    // An invalid QVariant (none) gives the empty text.
    static QString metin(const QVariant &deger);
    static QString metin(const QString &metin);
    // The masked form of one host name.
    static QString adres(const QString &ad);
    // The host part of an address.
    static QString _sunucu(const QString &adres);
};
