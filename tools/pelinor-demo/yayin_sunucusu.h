// The stream server half of the demo provider: "/player_api.php" (GET or POST, fields in the
// query or a form body) with every catalogue, detail and guide action, the pictures the
// catalogue points at ("/resim/<kind>/<id>.png") and the streams:
//
//   /live/USER/PASS/ID.ts        a live channel or radio station, paced in real time: its clip
//                                in an endless loop, the first second at once
//   /live/USER/PASS/ID.m3u8      the same as live HLS: a window of the last segments, which are
//                                /live/USER/PASS/ID/N.ts
//   /movie/USER/PASS/ID.EXT      a film, EXT its container extension ("mp4" when that is
//   /series/USER/PASS/ID.EXT     empty); an episode likewise; files with range requests
//   /xmltv.php?username=U&password=P   the whole guide as XMLTV (see Katalog::xmltv), gzip
//                                by default (see XmltvSecenekleri)
//   /movie/USER/PASS/ID.ts       any film or episode as MPEG-TS (sound and picture), paced in
//   /series/USER/PASS/ID.ts      real time like a live clip but once, without a length or ranges
//
// and the archive of the archived channels, from the live media of the channel (paced and looped
// as the live stream), in both address forms:
//
//   /timeshift/USER/PASS/MINUTES/YYYY-MM-DD:HH-MM/ID.ts
//   /streaming/timeshift.php?username=USER&password=PASS&stream=ID&start=YYYY-MM-DD:HH-MM&duration=MINUTES
//
// the start in the server's zone; a start that is not a time, lies ahead or lies beyond the
// channel's archive, a length that is not 1 to 10080 minutes, a channel without archive, or a
// form the server refuses get 404.
//
// A wrong user name or password gets 401, an unknown id or extension 404 (empty bodies).
//
// Accounts: the default account handed out at sign-in and every account of the device file.
// A wrong user name or password gets {"user_info":{"auth":0}} with status 200 for the request
// without an action (as real servers answer a failed log-in) and an empty 401 for any action.
// An unknown action gets the account answer, as real servers give it.
//
// Faults, for tests and benchmarks, apply to every stream server request or, with `eylem`
// set, to the player_api requests of that action only ("giris" for the one without action).
// Streams have faults of their own, by id.
#pragma once

#include <QString>
#include <QTimeZone>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace httplib {
class Server;
struct Request;
}
struct Ortak;
struct Medya;
class Katalog;

// A fault of one stream. Its seconds count the media sent in one answer: a live stream stalls
// or is cut when the first N seconds of it have gone out (with the first second sent at once,
// after about N - 1 seconds); a film's or an episode's file ends where second N of the film
// begins, for every request that reaches that far. HLS addresses know only Bulunamadi.
struct YayinArizasi {
    enum class Tur {
        Takil,       // "takil": keep the connection open and send nothing more
        Kes,         // "kes": close the connection
        HerKes,      // "kesik": close every connection of a film S seconds after where it starts
        Bulunamadi,  // "404": answer 404
    };
    Tur tur = Tur::Bulunamadi;
    double saniye = 0;

    // "ID:takil:S", "ID:kes:S", "ID:kesik:S" (S seconds, not negative) or "ID:404": the id and
    // the fault;
    // nothing when the text is not one of them.
    static std::optional<std::pair<std::string, YayinArizasi>> coz(const QString &metin);
};

// How "/xmltv.php" is served: gzip without a Content-Encoding header (as most servers send
// their guide), gzip with one, or plain XML; and its fault: no length (chunked), cut halfway
// (the connection closed after half the announced length), or 404.
struct XmltvSecenekleri {
    enum class Bicim { Gzip, GzipBaslikli, Duz };
    enum class Ariza { Yok, Uzunluksuz, Kes, Bulunamadi };
    Bicim bicim = Bicim::Gzip;
    Ariza ariza = Ariza::Yok;
    // "gzip", "gzip-baslikli", "duz"; "uzunluksuz", "kes", "404": false for another word.
    bool bicimCoz(const QString &metin);
    bool arizaCoz(const QString &metin);
};

struct Arizalar {
    int gecikmeMs = 0;   // delay before every answer
    int durum = 0;       // answer with this status and an empty body (0: no)
    bool bozuk = false;  // a body that is not JSON (an HTML error page), status 200
    bool yarim = false;  // the first half of the body only, status 200
    QString eylem;       // empty: every request
    std::map<std::string, YayinArizasi> yayinlar;  // by stream id (channel, film or episode)
    XmltvSecenekleri xmltv;

    static inline const QString kGiris = QStringLiteral("giris");
    // Whether they apply to a player_api request with this action (empty: none).
    bool uygular(const QString &istekEylemi) const;
    // Whether they apply to the requests that are no player_api action (pictures, streams).
    bool herIstegeUygular() const { return eylem.isEmpty(); }
};

// The server's clock and archive: the zone it reports in "server_info" ("timezone") and writes
// its wall-clock times in (archive starts among them), and the archive address forms it takes.
struct SunucuAyarlari {
    QTimeZone bolge = QTimeZone("Europe/Istanbul");
    bool yolBicimi = true;    // /timeshift/...
    bool sorguBicimi = true;  // /streaming/timeshift.php
};

// `kendiAdresi` is the server's own address, reported in "server_info".
void yayinSunucusuKur(httplib::Server &sunucu, Ortak &ortak, const Katalog &katalog, const Medya &medya,
                      const Arizalar &arizalar, const QString &kendiAdresi, const SunucuAyarlari &saat = SunucuAyarlari());

// Whether the path belongs to the stream server (whose error answers are not the panel's JSON).
bool yayinYolu(std::string_view yol);

// A stalled answer: sends nothing, looks at the connection now and then; `bekle` gives false once
// the client is gone. The server's stop ends it between two calls. Without the connection's
// socket found it waits for the server's stop.
class Durgunluk {
public:
    explicit Durgunluk(const httplib::Request &istek) : _istek(istek) {}
    bool bekle();

private:
    const httplib::Request &_istek;
    int _soket = -2;  // not looked up yet
};
