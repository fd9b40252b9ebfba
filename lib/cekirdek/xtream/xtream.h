// Client of the stream server's "player_api.php" interface for one account.
#pragma once

#include "ag/ag.h"
#include "xtream/arsiv.h"
#include "xtream/esleme.h"
#include "temel/kayitlar.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>

class Xtream {
public:
    // `taban` is the server's address as the panel gives it; the constructor keeps it in the form
    // of `tabanCoz` and throws Hata when it is not an http or https address.
    Xtream(const QString &taban, QString kullanici, QString sifre);

    // The one form of a server address that every request and stream address is built on:
    // "http://" or "https://", the host in lower case, the port unless it is the scheme's
    // default, and the path with repeated slashes merged and one "/" at its end
    // ("HTTP://Host:8080//sub//" gives "http://host:8080/sub/"). Nothing when the text is not an
    // http or https address with a host (another scheme, no scheme at all, user info, a query
    // or a fragment), so no other kind of address can reach the players.
    static std::optional<QString> tabanCoz(const QString &metin);

    const QString &taban() const { return _taban; }
    const QString &kullanici() const { return _kullanici; }
    const QString &sifre() const { return _sifre; }

    // Catalogue. These fail (throw Hata) on HTTP errors, time-outs and invalid JSON; an answer
    // of another shape gives an empty list.
    QCoro::Task<QList<Kategori>> canliKategoriler() const;
    QCoro::Task<QList<Kanal>> canliKanallar() const;
    // The account answer's "user_info" (empty when it has none).
    QCoro::Task<QJsonObject> hesap() const;
    // The same and the server's clock from its "server_info".
    QCoro::Task<std::pair<QJsonObject, SunucuSaati>> hesapVeSaat() const;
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

    // Programme guide of one channel. These never fail: any failure or an answer of another
    // shape gives an empty list.
    // Now and next: "get_short_epg" (limit 3); when that is empty, the next 3 entries of the full
    // table that have not ended, earliest first.
    QCoro::Task<QList<Program>> kisaEpg(QString sid) const;
    // "get_simple_data_table", sorted by start.
    QCoro::Task<QList<Program>> tumEpg(QString sid) const;

    // The whole guide as XMLTV: base + "xmltv.php" + username and password, encoded as for
    // "player_api.php".
    QUrl rehberAdresi() const;

    // Stream addresses. The account and the ids go into the path as segments: every character
    // but the unreserved ones (letters, digits, "-", ".", "_", "~") is percent-encoded, so an
    // ordinary account gives the plain address and "/", "?", "#", "@" or a space cannot change
    // what is asked for.
    QString yayinAdresi(const Kanal &kanal, const QString &bicim = QStringLiteral("ts")) const;
    QString filmAdresi(const QString &filmId, const QString &uzanti) const;
    // An episode: the film address with "series/" in place of "movie/".
    QString bolumAdresi(const QString &bolumId, const QString &uzanti) const;
    // One part of a stream address, encoded as above.
    static QString yolParcasi(const QString &metin);

    // -- internals
    using Parametreler = QList<std::pair<QString, QString>>;
    // The request address: base + "player_api.php" + username, password, then `parametreler`.
    QUrl _adres(const Parametreler &parametreler) const;
    // GET with the stream user agent; the body of a 200 answer with malformed UTF-8 replaced.
    // Throws Hata("HTTP <status>") for other statuses and the underlying error otherwise (an
    // answer of more than `enFazla` bytes among them: one of `YanitSiniri`).
    QCoro::Task<QByteArray> _govde(Parametreler parametreler, int sn, qint64 enFazla) const;
    // The answer as a JSON value (parsed off the interface thread).
    QCoro::Task<QJsonValue> _api(Parametreler parametreler, int sn, qint64 enFazla) const;
    QCoro::Task<QList<Kategori>> _kategoriler(QString eylem) const;
    QCoro::Task<QList<Afis>> _afisler(QString eylem) const;
    QCoro::Task<QList<Afis>> _tumAfisler(AfisTuru tur) const;
    // The "epg_listings" of a guide action, in the server's order.
    QCoro::Task<QList<Program>> _epg(QString eylem, QString sid, int sn = 10) const;
    // A guide time, in local time: the timestamp when, as text, it is a whole number of seconds
    // since 1970; otherwise the text, as such a number or as a date-time (without a zone it is
    // local time); otherwise the present moment.
    static QDateTime _epg_zaman(const QJsonValue &damga, const QJsonValue &metin);
    // A guide text: decoded when it is standard Base64 of UTF-8 text, unchanged otherwise.
    static QString _epg_coz(const QJsonValue &deger);

    // base + `tur` + user / password / id . extension, each part a path segment.
    QString _akisAdresi(QStringView tur, const QString &id, const QString &uzanti) const;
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
