// One item of the player's playlist. The screens that hand the player a list make it; the
// player only reads it.
#pragma once

#include <QString>
#include <QVariantMap>

struct Parca {
    QString adres;      // media address
    QString baslik;     // first line of the player's top bar
    QString altBaslik;  // second line; empty hides it
    QString anahtar;    // position key in the watch history
    bool operator==(const Parca &) const = default;

    // How it travels in the player's inputs, and back.
    QVariantMap harita() const {
        return {{QStringLiteral("adres"), adres},
                {QStringLiteral("baslik"), baslik},
                {QStringLiteral("altBaslik"), altBaslik},
                {QStringLiteral("anahtar"), anahtar}};
    }
    static Parca haritadan(const QVariantMap &h) {
        return {h.value(QStringLiteral("adres")).toString(), h.value(QStringLiteral("baslik")).toString(),
                h.value(QStringLiteral("altBaslik")).toString(), h.value(QStringLiteral("anahtar")).toString()};
    }
};
