// Catch-up: past programmes played from the stream server's archive. Which programmes can be
// played, the addresses of their archive streams written in the server's own wall-clock time, and
// which of the two address forms a server takes.
#pragma once

#include "temel/kayitlar.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <optional>

class Xtream;

// The server's clock, from "server_info" of the account answer (the request without an action).
struct SunucuSaati {
    QString dilim;                // "timezone", an IANA name ("" when not given)
    QString yerelZaman;           // "time_now", the server's wall-clock time "yyyy-MM-dd HH:mm:ss"
    std::optional<qint64> damga;  // "timestamp_now", seconds since 1970

    // From the "server_info" object (numbers and texts alike; anything else is "not given").
    static SunucuSaati oku(const QJsonObject &sunucuBilgisi);

    // The zone the server writes its wall-clock times in: `dilim` when QTimeZone knows it; else
    // the fixed offset of `yerelZaman` against `damga`, to the nearest quarter of an hour (when
    // within 14 hours); else UTC.
    QTimeZone bolge() const;

    bool operator==(const SunucuSaati &) const = default;
};

// The two forms of an archive stream's address.
enum class ArsivBicimi {
    Yol,    // {base}timeshift/{user}/{password}/{minutes}/{YYYY-MM-DD:HH-MM}/{stream_id}.ts
    Sorgu,  // {base}streaming/timeshift.php?username=…&password=…&stream=…&start=…&duration=…
};

// The archive addresses of one account.
class Arsiv {
public:
    // The account of `xtream` (its base in the form of Xtream::tabanCoz) and the server's clock.
    Arsiv(const Xtream &xtream, const SunucuSaati &saat);
    // The signed-in account's (Veri::xtream, Veri::sunucuSaati); nothing before sign-in.
    static std::optional<Arsiv> hesaptan();

    // Whether `program` of `kanal` can be played from the archive at `simdi`: when the server
    // says so for the programme ("has_archive" 1) and it has started; when the server says
    // nothing of it, when the channel is archived ("tv_archive" 1), the programme has started
    // and it started at most "tv_archive_duration" days before `simdi`.
    static bool oynatilabilir(const Kanal &kanal, const Program &program, const QDateTime &simdi);
    // Whether `program` is on air at `simdi` on an archived channel, so it can be started over.
    static bool basaSarilabilir(const Kanal &kanal, const Program &program, const QDateTime &simdi);

    // The archive stream of `program` from its start: the start written in the server's zone (to
    // the minute), the length in whole minutes rounded up, at least 1.
    QString adres(ArsivBicimi bicim, const Kanal &kanal, const Program &program) const;
    // The same from the instant `bas` (starting over, or seeking by opening it again at another
    // minute): the start is `bas` to the minute, the length the minutes from `bas` to the
    // programme's end rounded up, at least 1.
    QString adres(ArsivBicimi bicim, const Kanal &kanal, const Program &program, const QDateTime &bas) const;

    // The base the addresses are built on (the key of ArsivBicimSecici).
    const QString &taban() const { return _taban; }
    // The zone start times are written in (SunucuSaati::bolge).
    const QTimeZone &bolge() const { return _bolge; }

    // -- internals
    // `an` in the server's zone as "YYYY-MM-DD:HH-MM".
    QString _baslangic(const QDateTime &an) const;
    QString _adres(ArsivBicimi bicim, const Kanal &kanal, const QDateTime &bas, qint64 dakika) const;

private:
    QString _taban;
    QString _kullanici;
    QString _sifre;
    QTimeZone _bolge;
};

// Which address form to try on a server, learnt as streams open, and kept for the run.
// One attempt to open an archive stream: `ilk` gives the form to try first (the one that last
// worked on this server, else the path form); when it fails to open with an HTTP error,
// `basarisiz` gives the other one to try, then nothing once both have failed; `calisti` tells the
// form that opened, which is tried first from then on. A remembered form that fails is forgotten.
class ArsivBicimSecici {
public:
    // Begins an attempt on the server of base `taban`.
    ArsivBicimi ilk(const QString &taban);
    std::optional<ArsivBicimi> basarisiz(const QString &taban, ArsivBicimi bicim);
    void calisti(const QString &taban, ArsivBicimi bicim);

    // The one the players use, for the whole run.
    static ArsivBicimSecici &ortak();

private:
    QHash<QString, ArsivBicimi> _calisan;            // by base
    QHash<QString, QSet<int>> _basarisizlar;         // of the attempt under way, by base
};
