// The provider's panel: conventions shared by every panel request, and the device sign-in.
#pragma once

#include "ag/ag.h"
#include "temel/kayitlar.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QStringList>

#include <QCoro/QCoroTask>

class Panel {
public:
    static inline const QString surum = QStringLiteral(PELINOR_SURUM);
    static inline const QString platformAdi = QStringLiteral("windows");

    // Base addresses to ask, in order: $ZEFIRA_PANEL when set and not empty, else the built-in one.
    static QStringList tabanlar();
    // The built-in panel address (set per provider build, see PELINOR_PANEL_ADRESI).
    static QString varsayilanTaban();
    // The user agent of every stream server request and every media address.
    static inline const QString akisAjani = QStringLiteral("Pelinor.Win." PELINOR_SURUM);
    // That header for a request of the stream server.
    static Basliklar uaBaslik();
    // The same header as the players take it (for every stream opened).
    static QList<QPair<QString, QString>> akisBasliklari();
    // Header of panel requests.
    static Basliklar panelBaslik();
    // The device fields "mac", "key", "belirtec", in that order.
    static FormAlanlari cihazAlanlari();
    // base + "/api/v1/" + endpoint
    static QUrl adres(const QString &taban, const QString &ucNokta);

    // Signs the device in; the panel's answer, or {"durum": "baglanti_yok"}. Never fails.
    static QCoro::Task<QJsonObject> aktivasyon();
    // The user's text for a status word.
    static QString mesaj(const QString &durum);

    // The provider's own guide for channels (the first 60 of them) over [bas, son]: programme
    // lists by stream id. Never fails: an empty map when no base address gives an answer.
    static QCoro::Task<QHash<QString, QList<Program>>> epg(QList<Kanal> kanallar, QDateTime bas, QDateTime son);
    // A guide time of the panel: seconds since 1970 (a number, or a text holding a whole number)
    // as local time; anything else gives 1970-01-01 00:00 UTC.
    static QDateTime epg_z(const QJsonValue &deger);

    // A panel answer body as a JSON object; nothing when it is not UTF-8 JSON of an object.
    static std::optional<QJsonObject> _nesne(const QByteArray &govde);
    // The guide request against the given base addresses, in order.
    static QCoro::Task<QHash<QString, QList<Program>>> _epgSor(QStringList tabanlar, QList<Kanal> kanallar,
                                                               QDateTime bas, QDateTime son);
};

class Hesap {
public:
    // After a successful sign-in: when the panel moved the device to another stream account,
    // clears the arrangement, the watch history and the last radio station. Throws Hata when
    // the account fingerprint cannot be stored.
    static QCoro::Task<> denetle(QJsonObject cevap);
    static QString _parmakIzi(const QJsonObject &cevap);
};
