// Client of the stream server's "player_api.php" interface for one account.
#pragma once

#include "ag.h"
#include "esleme.h"
#include "kayitlar.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <utility>

class Xtream {
public:
    Xtream(const QString &taban, QString kullanici, QString sifre);

    const QString &taban() const { return _taban; }
    const QString &kullanici() const { return _kullanici; }
    const QString &sifre() const { return _sifre; }

    // Catalogue. These fail (throw Hata) on HTTP errors, time-outs and invalid JSON; an answer
    // of another shape gives an empty list.
    QCoro::Task<QList<Kategori>> canliKategoriler() const;
    QCoro::Task<QList<Kanal>> canliKanallar() const;
    QCoro::Task<QJsonObject> hesap() const;
    QCoro::Task<QList<Kategori>> filmKategoriler() const;
    QCoro::Task<QList<Kategori>> diziKategoriler() const;
    QCoro::Task<QList<Afis>> filmler() const;
    QCoro::Task<QList<Afis>> diziler() const;
    // The 20 newest entries; never fail (an empty list instead).
    QCoro::Task<QList<Afis>> sonFilmler() const;
    QCoro::Task<QList<Afis>> sonDiziler() const;

    // Details.
    QCoro::Task<Bilgi> filmBilgi(QString filmId) const;
    QCoro::Task<DiziBilgi> diziBilgi(QString diziId) const;

    // Stream addresses.
    QString yayinAdresi(const Kanal &kanal, const QString &bicim = QStringLiteral("ts")) const;
    QString filmAdresi(const QString &filmId, const QString &uzanti) const;

    // -- internals
    using Parametreler = QList<std::pair<QString, QString>>;
    // The request address: base + "player_api.php" + username, password, then `parametreler`.
    QUrl _adres(const Parametreler &parametreler) const;
    // GET with the stream user agent; the body of a 200 answer with malformed UTF-8 replaced.
    // Throws Hata("HTTP <status>") for other statuses and the underlying error otherwise.
    QCoro::Task<QByteArray> _govde(Parametreler parametreler, int sn = 30) const;
    // The answer as a JSON value (parsed off the interface thread).
    QCoro::Task<QJsonValue> _api(Parametreler parametreler, int sn = 30) const;
    QCoro::Task<QList<Kategori>> _kategoriler(QString eylem) const;
    QCoro::Task<QList<Afis>> _afisler(QString eylem) const;
    QCoro::Task<QList<Afis>> _tumAfisler(AfisTuru tur) const;

    static QString _s(const QJsonValue &deger);
    static QString _puan(const QJsonValue &deger);
    static QString _puanMetni(const QString &metin);
    static Bilgi _bilgi(const QJsonObject &nesne, const QString &uzanti = {});
    static QString _ilk(const QJsonValue &deger);
    static QString _yil(const QJsonObject &nesne);
    static QString _sure(const QJsonValue &saniye, const QJsonValue &sure);

private:
    QString _taban;
    QString _kullanici;
    QString _sifre;
};
