/*
 * Answers the player API, the XMLTV guide, generated pictures, live and archive streams, films and
 * episodes over HTTP. yayinSunucusuKur() builds one Baglam and registers handlers that share it;
 * yayinYolu() tells which paths are theirs. A stream request goes through a fixed path: the
 * configured delay, splitting the raw address, the account check, the catalogue lookup, then a
 * sender. canliGonder() paces a clip by the clock and dosyaGonder() serves byte ranges; both run
 * as callbacks after the handler has returned, so what they use must outlive it. The guide cache
 * and the record of cut places outlast a request, each under its own lock.
 */
#include "yayin_sunucusu.h"

#include "istek.h"
#include "json_yazici.h"
#include "katalog.h"
#include "medya.h"
#include "ortak.h"
#include "resim.h"

#include <set>
#include <mutex>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <httplib.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <map>
#include <optional>
#include <thread>

namespace {

// Not "application/json" alone: the server library would compress every answer anew for
// each request, which the big lists cannot afford.
constexpr const char *kJson = "application/json; charset=utf-8";
// Bodies above this go out piece by piece from the shared copy.
constexpr size_t kParca = 256 * 1024;

using Govde = Katalog::Govde;

using Saat = std::chrono::steady_clock;

// What every handler needs, built once and then only read. The first four members are references,
// so the objects given to yayinSunucusuKur() must live as long as the server can still answer.
struct Baglam {
    Ortak &ortak;
    const Katalog &katalog;
    const Medya &medya;
    const Arizalar &arizalar;
    QString konak, port;
    // Wall-clock time, the base of the account's dates: it expires 30 days after this and was
    // created 180 days before it, so both stay the same for the whole run.
    qint64 acilis;        // the server's start, seconds since 1970
    // Taken from the steady clock, so that setting the system's time does not make the segment
    // numbers jump.
    Saat::time_point bas;  // the same, for the live HLS windows
    SunucuAyarlari saat;
};

// Puts the text under shared ownership, unchangeable, so that a body can be held by the catalogue,
// the cache and several answers in progress at once without copies.
Govde govde(std::string metin) {
    return std::make_shared<const std::string>(std::move(metin));
}

// A small body is copied into the answer. For a big one the callback holds its own share of the
// body, which keeps it alive after the handler returns and even after a cache has dropped it. Each
// call writes at most kParca bytes; the library calls again with the next position until the
// announced size is reached.
void gonder(httplib::Response &yanit, const Govde &g) {
    yanit.status = 200;
    if (g->size() <= kParca) {
        yanit.set_content(*g, kJson);
        return;
    }
    yanit.set_content_provider(g->size(), kJson, [g](size_t konum, size_t uzunluk, httplib::DataSink &sink) {
        return sink.write(g->data() + konum, std::min(uzunluk, kParca));
    });
}

// Blocks the thread that serves this request; zero and negative values return at once.
void bekle(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The zone is the server's configured one, not the machine's; arsiv() reads start times in the
// same zone, so a player can work out archive times from this clock.
std::string yerelZaman(const Baglam &b, qint64 saniye) {
    return QDateTime::fromSecsSinceEpoch(saniye, b.saat.bolge).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// The account answer, as for the request without an action.
std::string hesapCevabi(const Baglam &b, const QString &kullanici, const QString &sifre) {
    // Read once, so that timestamp_now and time_now name the same second.
    const qint64 simdi = QDateTime::currentSecsSinceEpoch();
    JsonYazici j;
    j.nesneBas().anahtar("user_info").nesneBas();
    j.alan("username", kullanici.toStdString())
        .alan("password", sifre.toStdString())
        .alan("message", "Pelinor demo sunucusuna hoş geldiniz.")
        .alan("auth", 1)
        .alan("status", "Active")
        .alan("exp_date", std::to_string(b.acilis + 30 * 86400))
        .alan("is_trial", "0")
        .alan("active_cons", "0")
        .alan("created_at", std::to_string(b.acilis - 180 * 86400))
        .alan("max_connections", "2");
    j.anahtar("allowed_output_formats").diziBas().metin("m3u8").metin("ts").diziSon();
    // Closes user_info only; the outer object stays open for server_info and is closed last.
    j.nesneSon();
    j.anahtar("server_info")
        .nesneBas()
        .alan("url", b.konak.toStdString())
        .alan("port", b.port.toStdString())
        .alan("https_port", "443")
        .alan("server_protocol", "http")
        .alan("rtmp_port", "8880")
        .alan("timezone", QString::fromUtf8(b.saat.bolge.id()).toStdString())
        .alan("timestamp_now", simdi)
        .alan("time_now", yerelZaman(b, simdi))
        .anahtar("process")
        .dogruluk(true)
        .nesneSon();
    j.nesneSon();
    return j.al();
}

// What a broken server sends in place of JSON: its web server's error page.
const char kBozukGovde[] =
    "<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n<body>\r\n<center><h1>502 Bad Gateway</h1></center>\r\n"
    "<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n";

// The order of the steps decides what a client sees: delay, fault status, account check, the
// answer itself, and only then the faults that damage a body. Parameters may come in the query or
// in a posted form.
void playerApi(const Baglam &b, const httplib::Request &istek, httplib::Response &yanit) {
    Alanlar alanlar = sorguAlanlari(istek);
    alanlar += govdeAlanlari(istek);
    const QString eylem = alan(alanlar, u"action");
    const Arizalar &a = b.arizalar;
    const bool ariza = a.uygular(eylem);
    if (ariza) bekle(a.gecikmeMs);
    // Comes before the account check, so a faulty action gives this status, with an empty body, to
    // unknown accounts too.
    if (ariza && a.durum) {
        yanit.status = a.durum;
        return;
    }

    const QString kullanici = alan(alanlar, u"username"), sifre = alan(alanlar, u"password");
    // A refused account is told in two ways: the sign-in request (no action) gets 200 with auth 0,
    // which a player reads from the JSON, while a request with an action gets a bare 401.
    if (!b.ortak.cihazlar.hesapVar(kullanici, sifre, b.ortak.varsayilanHesap)) {
        if (eylem.isEmpty()) {
            yanit.status = 200;
            yanit.set_content("{\"user_info\":{\"auth\":0}}", kJson);
        } else {
            yanit.status = 401;
        }
        return;
    }

    using L = Katalog::Liste;
    const Katalog &k = b.katalog;
    // It is the presence of category_id that counts, not its value: an empty "category_id=" still
    // filters, by the empty category. Without the field the catalogue's ready list is shared; a
    // filtered list is built for each request.
    auto liste = [&](L hangisi) {
        const QString kategori = alan(alanlar, u"category_id");
        return alanVar(alanlar, u"category_id") ? govde(k.kategoridekiler(hangisi, kategori.toStdString()))
                                                : k.liste(hangisi);
    };
    auto deger = [&](QStringView ad) { return alan(alanlar, ad).trimmed().toStdString(); };
    Govde g;
    if (eylem == u"get_live_categories") g = k.liste(L::CanliKategoriler);
    else if (eylem == u"get_live_streams") g = liste(L::CanliKanallar);
    else if (eylem == u"get_vod_categories") g = k.liste(L::FilmKategoriler);
    else if (eylem == u"get_vod_streams") g = liste(L::Filmler);
    else if (eylem == u"get_series_categories") g = k.liste(L::DiziKategoriler);
    else if (eylem == u"get_series") g = liste(L::Diziler);
    else if (eylem == u"get_vod_info") g = govde(k.filmBilgisi(deger(u"vod_id")));
    else if (eylem == u"get_series_info") g = govde(k.diziBilgisi(deger(u"series_id")));
    else if (eylem == u"get_short_epg") {
        // A missing, unreadable, zero or negative limit becomes 4, and a large one is held to 100:
        // "limit=abc" gives 4, "limit=20" gives 20, "limit=500" gives 100.
        bool sayi = false;
        int adet = alan(alanlar, u"limit").toInt(&sayi);
        if (!sayi || adet <= 0) adet = 4;
        g = govde(k.kisaRehber(deger(u"stream_id"), std::min(adet, 100), QDateTime::currentSecsSinceEpoch()));
    } else if (eylem == u"get_simple_data_table") {
        g = govde(k.rehberTablosu(deger(u"stream_id"), QDateTime::currentSecsSinceEpoch()));
    } else {
        // An action not known above lands here too and gets the same account answer as a request
        // without one.
        g = govde(hesapCevabi(b, kullanici, sifre));
    }

    // The status stays 200 for both faults, so only the body shows the trouble. The error page
    // wins when both are set. The half is a new string, 500 bytes of a 1001-byte body, because the
    // original may be the catalogue's shared copy.
    if (ariza && a.bozuk) g = govde(kBozukGovde);
    else if (ariza && a.yarim) g = govde(g->substr(0, g->size() / 2));
    gonder(yanit, g);
}

// ---- Streams.

constexpr const char *kTsTuru = "video/mp2t";
constexpr const char *kHlsTuru = "application/vnd.apple.mpegurl";
// A live stream's first second goes out at once, as real servers fill the player's buffer.
constexpr double kPesinSaniye = 1.0;
// Longest sleep between two looks at the connection and the server.
constexpr auto kAdim = std::chrono::milliseconds(100);
// Most bytes written at once.
constexpr size_t kYazmaParcasi = 64 * 1024;
// The live HLS window: so many segments, the newest finished one last.
constexpr int kHlsPencere = 5;

// The socket of the request's connection: the open descriptor whose two ends have the
// request's ports (-1 when none is found).
int baglantiSoketi(const httplib::Request &istek) {
    // Matching is by port pair: the server's port comes from the LOCAL_PORT field, the client's
    // from the request.
    const int yerelPort = std::atoi(istek.get_header_value("LOCAL_PORT").c_str());
    // Sockets are not regular files, so without QDir::System they would be missing from this
    // listing.
    const QStringList adlar = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString &ad : adlar) {
        bool sayi = false;
        const int fd = ad.toInt(&sayi);
        if (!sayi) continue;
        sockaddr_storage yerel{}, karsi{};
        socklen_t u1 = sizeof yerel, u2 = sizeof karsi;
        // Files and pipes fail the first call, a listening socket fails the second because it has
        // no peer; both are passed over.
        if (getsockname(fd, reinterpret_cast<sockaddr *>(&yerel), &u1) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr *>(&karsi), &u2) != 0)
            continue;
        // Ports lie in the address in network byte order, hence ntohs. Other families, such as
        // Unix sockets, give -1, which is no port.
        auto port = [](const sockaddr_storage &a) {
            if (a.ss_family == AF_INET) return int(ntohs(reinterpret_cast<const sockaddr_in &>(a).sin_port));
            if (a.ss_family == AF_INET6) return int(ntohs(reinterpret_cast<const sockaddr_in6 &>(a).sin6_port));
            return -1;
        };
        // The server's port alone is the same for all its connections; the client's port is what
        // tells them apart.
        if (port(yerel) == yerelPort && port(karsi) == istek.remote_port) return fd;
    }
    return -1;
}

// Whether the client has closed its end (it sends nothing more on a stream connection).
bool istemciGitti(int soket) {
    // A timeout of 0 makes this a look, not a wait. POLLRDHUP has to be asked for by name; it
    // reports that the peer has shut down its sending side.
    pollfd p{soket, POLLIN | POLLRDHUP, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    if (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) return true;
    char c;
    // MSG_PEEK leaves a waiting byte in place for the library to read. Only 0 means an orderly
    // close; an error such as "nothing to read" counts as still connected.
    return recv(soket, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

const TsDongusu &canliKlibi(const Medya &m, Katalog::CanliMedya tur) {
    return tur == Katalog::CanliMedya::Radyo ? m.radyo : tur == Katalog::CanliMedya::Gecmeli ? m.gecmeli : m.canli;
}
const HlsDongusu &hlsKlibi(const Medya &m, Katalog::CanliMedya tur) {
    return tur == Katalog::CanliMedya::Radyo     ? m.radyoHls
           : tur == Katalog::CanliMedya::Gecmeli ? m.gecmeliHls
                                                 : m.canliHls;
}

// Null when the stream has no fault. The pointer leads into the map itself, and dosyaGonder() uses
// it as part of a key, so the map must not change while the server runs.
const YayinArizasi *arizasi(const Baglam &b, const std::string &id) {
    const auto it = b.arizalar.yayinlar.find(id);
    return it == b.arizalar.yayinlar.end() ? nullptr : &it->second;
}

// A live clip paced in real time, looped without end; with `birKez`, sent once and ended (a
// film without a length).
void canliGonder(const httplib::Request &istek, httplib::Response &yanit, const TsDongusu &ts,
                 const YayinArizasi *ariza, bool birKez = false) {
    // The callback is called again and again for one answer, so its progress lives here, held by
    // shared_ptr. The clip is held by reference and must outlive the connection.
    struct Durum {
        Durum(const httplib::Request &i, const TsDongusu &t) : ts(t), durgunluk(i) {}
        const TsDongusu &ts;
        Saat::time_point bas = Saat::now();
        size_t nokta = 0;  // the next pacing point to send
        // Full passes of the clip already queued; it carries the stream's time on across the loop
        // and tells a one-time sending when to end.
        int64_t tur = 0;
        // Set once a stall has begun: from then on the connection stays open and nothing more is
        // written.
        bool durdu = false;
        Durgunluk durgunluk;
        std::string tampon;
    };
    auto d = std::make_shared<Durum>(istek, ts);
    // -1 stands for no limit. A limit of 0 is a real one and stops the stream before its first
    // byte.
    const double sinir = ariza && ariza->tur != YayinArizasi::Tur::Bulunamadi ? ariza->saniye : -1;
    // A live stream is one connection: "kesik" cuts it as "kes" does.
    const bool kes = ariza && (ariza->tur == YayinArizasi::Tur::Kes || ariza->tur == YayinArizasi::Tur::HerKes);
    yanit.status = 200;
    yanit.set_header("Cache-Control", "no-cache");
    // No length is given, so the answer lasts until sink.done() or a false result, which drops the
    // connection. Returning true means "call me again", also when nothing was written.
    yanit.set_content_provider(kTsTuru, [d, sinir, kes, birKez](size_t, httplib::DataSink &sink) {
        if (d->durdu) return d->durgunluk.bekle();
        const auto &noktalar = d->ts.noktalar();
        Saat::time_point vakit;
        for (;;) {
            // One pass is over. What is still buffered has to go out before done(), or the end of
            // the film would be lost.
            if (birKez && d->tur > 0) {
                if (!d->tampon.empty() && !sink.write(d->tampon.data(), d->tampon.size())) return false;
                d->tampon.clear();
                sink.done();
                return true;
            }
            // Time since the start of the stream, not of the clip: with a clip of 10 seconds, the
            // point at second 3 of the third pass (tur is 2) gives 23.
            const double saniye = static_cast<double>(d->tur * d->ts.donem() + noktalar[d->nokta].zaman) /
                                  static_cast<double>(TsDongusu::kSaat);
            // Everything before the limit is written first, so the client gets the stream up to
            // that second. Then a cut returns false at once, and a stall leaves further calls to
            // Durgunluk.
            if (sinir >= 0 && saniye >= sinir) {
                if (!d->tampon.empty() && !sink.write(d->tampon.data(), d->tampon.size())) return false;
                d->tampon.clear();
                if (kes) return false;
                d->durdu = true;
                return true;
            }
            // When the point is due. With one second sent ahead, the point at second 3 is due 2
            // seconds after the start, and those of the first second are due immediately. Counting
            // from a fixed start keeps small delays from adding up.
            vakit = d->bas + std::chrono::duration_cast<Saat::duration>(
                                 std::chrono::duration<double>(std::max(0.0, saniye - kPesinSaniye)));
            // Collects all points already due into one write. After a slow write many are due
            // together, so the buffer limit ends the loop; it can be passed by the length of one
            // point's piece.
            if (vakit > Saat::now() || d->tampon.size() >= kYazmaParcasi) break;
            // A piece runs up to the next point; the last one has no next and runs to the end of
            // the clip.
            const size_t son = d->nokta + 1 < noktalar.size() ? noktalar[d->nokta + 1].konum : d->ts.veri().size();
            d->ts.ekle(d->tampon, noktalar[d->nokta].konum, son, d->tur);
            if (++d->nokta == noktalar.size()) {
                d->nokta = 0;
                ++d->tur;
            }
        }
        if (!d->tampon.empty()) {
            const bool tamam = sink.write(d->tampon.data(), d->tampon.size());
            d->tampon.clear();
            return tamam;
        }
        // Reached only when nothing is due. The sleep is cut to kAdim, so the library gets control
        // back several times a second and can notice a closed connection or a stopping server.
        std::this_thread::sleep_for(std::min<Saat::duration>(vakit - Saat::now(), kAdim));
        return true;
    });
}

// The live HLS window at this moment, its segment addresses relative to the playlist's.
std::string hlsListesi(const Baglam &b, const HlsDongusu &hls, const std::string &id) {
    // The window is full from the server's start on.
    double gecen = std::chrono::duration<double>(Saat::now() - b.bas).count() + hls.turSuresi;
    // Worked example with six segments of 2 seconds, 5 seconds after the start: gecen is 17, so
    // one full loop of 12 is done and 5 seconds remain. son starts at 5, the segments ending at 2
    // and 4 raise it to 7, the one ending at 6 is not finished. The list then runs from 3 to 7.
    const auto turlar = static_cast<int64_t>(std::floor(gecen / hls.turSuresi));
    gecen -= static_cast<double>(turlar) * hls.turSuresi;
    int64_t son = turlar * static_cast<int64_t>(hls.adet()) - 1;  // the newest finished segment
    double bitis = 0;
    for (double sure : hls.sure) {
        bitis += sure;
        if (bitis > gecen) break;
        ++son;
    }
    // Numbers never go below 0, so a clip with fewer segments than the window starts with a
    // shorter list.
    const int64_t ilk = std::max<int64_t>(0, son - kHlsPencere + 1);
    // The target duration must be a whole number not below the longest segment, so it is rounded
    // up: 4.2 seconds gives 5.
    double enUzun = 0;
    for (double sure : hls.sure) enUzun = std::max(enUzun, sure);
    std::string s = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" +
                    std::to_string(static_cast<int>(std::ceil(enUzun))) + "\n#EXT-X-MEDIA-SEQUENCE:" +
                    std::to_string(ilk) + "\n";
    char satir[64];
    for (int64_t n = ilk; n <= son; ++n) {
        // Segment numbers grow without end while the clip repeats; the remainder finds the clip's
        // own segment, 7 of six being index 1.
        const double sure = hls.sure[static_cast<size_t>(n % static_cast<int64_t>(hls.adet()))];
        std::snprintf(satir, sizeof satir, "#EXTINF:%.3f,\n", sure);
        s += satir;
        // The playlist is at live/USER/PASS/ID.m3u8, so "ID/7.ts" resolves to
        // live/USER/PASS/ID/7.ts, the six-part form yayinYoluCoz() accepts. The account comes
        // along without being written in the list.
        s += id + '/' + std::to_string(n) + ".ts\n";
    }
    return s;
}

// A film or an episode: the file, with ranges. A fault's second N is the byte where second N
// of the film begins, in proportion; the answer ends there.
void dosyaGonder(const httplib::Request &istek, httplib::Response &yanit, const std::string &dosya, const char *tur,
                 double sureSaniye, const YayinArizasi *ariza) {
    const size_t boyut = dosya.size();
    size_t bas = 0, son = boyut;  // [bas, son)
    // One range at a time: for several the server library makes the answer multipart, which
    // this body is not. Players ask for one.
    if (istek.ranges.size() > 1) {
        yanit.status = 416;
        yanit.set_header("Content-Range", "bytes */" + std::to_string(boyut));
        return;
    }
    if (istek.ranges.size() == 1) {
        const auto [a, z] = istek.ranges.front();
        // The library marks a missing end of a range with -1; with both missing there is nothing
        // to serve.
        if (a < 0 && z < 0) {
            yanit.status = 416;
            yanit.set_header("Content-Range", "bytes */" + std::to_string(boyut));
            return;
        }
        // For 1000 bytes, "bytes=-200" starts at 800; a suffix longer than the file starts at 0
        // instead of wrapping below it.
        if (a < 0) {  // the last z bytes
            bas = boyut - std::min(boyut, static_cast<size_t>(z));
        } else {
            bas = static_cast<size_t>(a);
            // The end in a request is inclusive, son is not: "bytes=100-199" becomes [100, 200).
            // An end past the file is held to its size.
            if (z >= 0) son = std::min(boyut, static_cast<size_t>(z) + 1);
        }
        // Catches a start at or past the end of the file, a reversed range and a suffix of zero
        // bytes, and so keeps son - 1 and son - bas below from wrapping.
        if (bas >= son) {
            yanit.status = 416;
            yanit.set_header("Content-Range", "bytes */" + std::to_string(boyut));
            return;
        }
        yanit.status = 206;
        yanit.set_header("Content-Range",
                         "bytes " + std::to_string(bas) + '-' + std::to_string(son - 1) + '/' + std::to_string(boyut));
    } else {
        yanit.status = 200;
    }
    yanit.set_header("Accept-Ranges", "bytes");
    // The full length of the range even when a fault will end the body sooner, so that the client
    // can tell that bytes are missing.
    yanit.set_header("Content-Length", std::to_string(son - bas));
    // The size itself means no cut. A fault at second 50 of a 200-second film of 1,000,000 bytes
    // gives 250,000; a fault at or after the film's end does nothing.
    size_t kesim = boyut;
    if (ariza && ariza->tur != YayinArizasi::Tur::Bulunamadi && ariza->saniye < sureSaniye)
        kesim = static_cast<size_t>(static_cast<double>(boyut) * ariza->saniye / sureSaniye);
    // "kesik": this answer's own S seconds, from where its range starts; a request that starts
    // where an earlier one was cut is the player trying again there, and is cut at once.
    if (ariza && ariza->tur == YayinArizasi::Tur::HerKes) {
        // Requests run on several threads and share this record, which lasts as long as the
        // process.
        static std::mutex kilit;
        static std::set<std::pair<const YayinArizasi *, size_t>> kesilenYerler;
        std::lock_guard kilitli(kilit);
        // With a distance of 250,000 bytes, a request from 0 is cut at 250,000 and that place is
        // noted. A request starting exactly there gets no bytes, while one from 300,000 gets its
        // own share, up to 550,000.
        if (kesilenYerler.count({ariza, bas})) {
            kesim = bas;
        } else {
            kesim = std::min(boyut, bas + kesim);
            kesilenYerler.insert({ariza, kesim});
        }
    }
    const bool kes = ariza && (ariza->tur == YayinArizasi::Tur::Kes || ariza->tur == YayinArizasi::Tur::HerKes);
    // Headers are complete here; a HEAD answer has no body, so no callback is set.
    if (istek.method == "HEAD") return;
    // Without a length of its own the server library leaves the ranges to this answer.
    auto durgunluk = std::make_shared<Durgunluk>(istek);
    // The file's bytes are captured by reference, as they are too big to copy for each request;
    // they belong to the Medya, which must outlive the answer. The rest is copied, since this
    // function's locals are gone when the callback runs.
    yanit.set_content_provider(tur, [&dosya, bas, son, kesim, kes, durgunluk](size_t yazilan, httplib::DataSink &sink) {
        // The library counts from the start of this answer, not of the file.
        const size_t konum = bas + yazilan;
        if (konum >= son) {
            sink.done();
            return true;
        }
        // Tested after the end of the range, so a range that ends before the cut finishes
        // normally. A cut closes the connection short; a stall keeps it open until the client
        // leaves.
        if (konum >= kesim) return kes ? false : durgunluk->bekle();
        const size_t n = std::min({son - konum, kesim - konum, kYazmaParcasi});
        return sink.write(dosya.data() + konum, n);
    });
}

// "123" as a stream id: digits only.
bool kimlikMi(const std::string &metin) {
    // 18 digits always fit a signed 64-bit number, so a later conversion cannot overflow.
    return !metin.empty() && metin.size() <= 18 &&
           std::all_of(metin.begin(), metin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A stream address split on the raw request target, so that an account holding an encoded "/"
// stays one segment: KIND/USER/PASS/ID.EXT, or live/USER/PASS/ID/N.ts (an HLS segment).
struct YayinYolu {
    std::string tur, kullanici, sifre, id, uzanti;
    // Set only for an HLS segment; the route's handler chooses between hlsParcasi() and yayin() by
    // it.
    std::optional<int64_t> parca;
};

std::optional<YayinYolu> yayinYoluCoz(const std::string &hedef) {
    const QString yol = QString::fromStdString(hedef.substr(0, hedef.find('?')));
    const QStringList p = yol.split(u'/');
    // The leading "/" makes an empty first part: "/live/u/p/7.ts" has five parts and
    // "/live/u/p/7/12.ts" six.
    if (p.size() != 5 && p.size() != 6) return std::nullopt;
    YayinYolu y;
    y.tur = p[1].toStdString();
    if (y.tur != "live" && y.tur != "movie" && y.tur != "series") return std::nullopt;
    // Decoded only after the split: "a%2Fb" stays one part and then becomes the user name "a/b".
    // Decoding first would give one part too many.
    y.kullanici = QUrl::fromPercentEncoding(p[2].toUtf8()).toStdString();
    y.sifre = QUrl::fromPercentEncoding(p[3].toUtf8()).toStdString();
    if (y.kullanici.empty() || y.sifre.empty()) return std::nullopt;
    static const QRegularExpression dosya(QStringLiteral("^([0-9]{1,18})\\.([A-Za-z0-9]{1,8})$"));
    static const QRegularExpression parca(QStringLiteral("^([0-9]{1,15})\\.ts$"));
    if (p.size() == 5) {
        const auto m = dosya.match(p[4]);
        if (!m.hasMatch()) return std::nullopt;
        y.id = m.captured(1).toStdString();
        y.uzanti = m.captured(2).toStdString();
        return y;
    }
    const auto m = parca.match(p[5]);
    // The six-part form exists for live channels only; a film or episode address of that length is
    // refused.
    if (y.tur != "live" || !kimlikMi(p[4].toStdString()) || !m.hasMatch()) return std::nullopt;
    y.id = p[4].toStdString();
    y.parca = m.captured(1).toLongLong();
    y.uzanti = "ts";
    return y;
}

// Expects the account to be checked already. The status starts as 404, so each early return below
// is a "not found" without saying so again.
void yayin(const Baglam &b, const YayinYolu &y, const httplib::Request &istek, httplib::Response &yanit) {
    const std::string &tur = y.tur, &id = y.id, &uzanti = y.uzanti;
    yanit.status = 404;
    const Katalog &k = b.katalog;
    const Medya &m = b.medya;
    const YayinArizasi *ariza = arizasi(b, id);
    if (tur == "live") {
        const auto sira = k.kanalSirasi(id);
        if (!sira || (uzanti != "ts" && uzanti != "m3u8")) return;
        if (ariza && ariza->tur == YayinArizasi::Tur::Bulunamadi) return;
        const Katalog::CanliMedya cm = k.canliMedya(*sira);
        // The playlist is affected only by the 404 fault, tested above; stalls and cuts belong to
        // the continuous .ts stream.
        if (uzanti == "m3u8") {
            yanit.status = 200;
            yanit.set_header("Cache-Control", "no-cache");
            yanit.set_content(hlsListesi(b, hlsKlibi(m, cm), id), kHlsTuru);
            return;
        }
        canliGonder(istek, yanit, canliKlibi(m, cm), ariza);
        return;
    }
    // Stays empty for an unknown id, which the test below turns into 404. Otherwise it is the one
    // file extension the catalogue gives this title.
    std::string beklenen;
    if (tur == "movie") {
        if (const auto sira = k.filmSirasi(id)) beklenen = k.filmUzantisi(*sira);
    } else if (const auto yer = k.bolumYeri(id)) {
        beklenen = k.bolumUzantisi(yer->dizi);
    }
    // Any film or episode also plays as MPEG-TS without a length.
    if (beklenen.empty() || (uzanti != beklenen && uzanti != "ts")) return;
    if (ariza && ariza->tur == YayinArizasi::Tur::Bulunamadi) return;
    // Films get the long film, so that a resume position is kept; episodes the short one.
    const Medya::Film &film = tur == "movie" ? m.uzunFilm : m.film;
    if (uzanti == "ts") {
        canliGonder(istek, yanit, film.ts, ariza, true);
        return;
    }
    // Any expected extension other than mkv is served with the MP4 bytes and type.
    const bool mkv = uzanti == "mkv";
    dosyaGonder(istek, yanit, mkv ? film.mkv : film.mp4, mkv ? "video/x-matroska" : "video/mp4", film.sure, ariza);
}

// A segment of a live HLS window.
void hlsParcasi(const Baglam &b, const YayinYolu &y, httplib::Response &yanit) {
    yanit.status = 404;
    const std::string &id = y.id;
    const auto sira = b.katalog.kanalSirasi(id);
    // Only addresses with a segment number are sent here, so the value is present. It is not
    // compared with the current window, so a player that asks late is not refused for that.
    const int64_t n = *y.parca;
    if (!sira) return;
    if (const YayinArizasi *a = arizasi(b, id); a && a->tur == YayinArizasi::Tur::Bulunamadi) return;
    yanit.status = 200;
    yanit.set_content(hlsKlibi(b.medya, b.katalog.canliMedya(*sira)).parca(n), kTsTuru);
}

// An archive request: its account, channel, start (written in the server's zone) and minutes.
struct ArsivIstegi {
    // All five are still plain text, whichever form of address they came from; arsiv() does the
    // checking.
    QString kullanici, sifre, id, baslangic, dakika;
};

constexpr qint64 kEnUzunArsiv = 7 * 24 * 60;  // minutes

// /timeshift/USER/PASS/MINUTES/START/ID.ts, split on the raw target as the live addresses are.
std::optional<ArsivIstegi> arsivYoluCoz(const std::string &hedef) {
    const QStringList p = QString::fromStdString(hedef.substr(0, hedef.find('?'))).split(u'/');
    if (p.size() != 7 || p[1] != u"timeshift" || !p[6].endsWith(u".ts")) return std::nullopt;
    auto coz = [](const QString &parca) { return QUrl::fromPercentEncoding(parca.toUtf8()); };
    // The address has the minutes before the start, the struct the start before the minutes, hence
    // 5 before 4. chopped(3) takes off ".ts".
    return ArsivIstegi{coz(p[2]), coz(p[3]), coz(p[6].chopped(3)), coz(p[5]), coz(p[4])};
}

// Checks run from account to channel, archive, minutes, start and fault. Only a wrong account
// gives 401; every other refusal leaves the 404 set at the top.
void arsiv(const Baglam &b, const ArsivIstegi &a, const httplib::Request &istek, httplib::Response &yanit) {
    yanit.status = 404;
    if (!b.ortak.cihazlar.hesapVar(a.kullanici, a.sifre, b.ortak.varsayilanHesap)) {
        yanit.status = 401;
        return;
    }
    const std::string id = a.id.toStdString();
    // Text that is not all digits never reaches the catalogue.
    const auto sira = kimlikMi(id) ? b.katalog.kanalSirasi(id) : std::nullopt;
    const std::optional<int64_t> sure = sira ? b.katalog.arsivSuresi(*sira) : std::nullopt;
    if (!sure) return;
    static const QRegularExpression sayi(QStringLiteral("^[0-9]{1,6}$"));
    // At most six digits, so the conversion cannot fail; the real limit, 10080 minutes, is applied
    // after it.
    if (!sayi.match(a.dakika).hasMatch()) return;
    const qint64 dakika = a.dakika.toLongLong();
    if (dakika < 1 || dakika > kEnUzunArsiv) return;
    static const QRegularExpression zaman(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2}):([0-9]{2})-([0-9]{2})$"));
    const auto m = zaman.match(a.baslangic);
    if (!m.hasMatch()) return;
    const QDate gun(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime saat(m.captured(4).toInt(), m.captured(5).toInt());
    const QDateTime bas(gun, saat, b.saat.bolge);
    // The pattern lets through a month 13 or an hour 25; these tests refuse them.
    if (!gun.isValid() || !saat.isValid() || !bas.isValid()) return;
    const qint64 simdi = QDateTime::currentSecsSinceEpoch(), basSaniye = bas.toSecsSinceEpoch();
    // Both sides are in seconds: with an archive of 86400, a start 90000 seconds ago is too old. A
    // start in the future is refused too.
    if (basSaniye > simdi || simdi - basSaniye > *sure) return;
    if (const YayinArizasi *ariza = arizasi(b, id); ariza && ariza->tur == YayinArizasi::Tur::Bulunamadi) return;
    // The recording is the channel's live clip again, paced and looped as on a live address, and
    // the channel's stall and cut faults hold here as well.
    canliGonder(istek, yanit, canliKlibi(b.medya, b.katalog.canliMedya(*sira)), arizasi(b, id));
}

}  // namespace

// Accepts "ID:404" and "ID:KIND:SECONDS" with takil, kes or kesik. "12:kes:90.5" gives id "12" and
// a cut at 90.5 seconds; anything else gives nothing.
std::optional<std::pair<std::string, YayinArizasi>> YayinArizasi::coz(const QString &metin) {
    const QStringList p = metin.trimmed().split(u':');
    if (p.size() < 2 || !kimlikMi(p[0].toStdString())) return std::nullopt;
    YayinArizasi a;
    // Returned as constructed, so the struct's default kind has to be the 404 one.
    if (p.size() == 2 && p[1] == u"404") return std::pair{p[0].toStdString(), a};
    if (p.size() != 3 || (p[1] != u"takil" && p[1] != u"kes" && p[1] != u"kesik")) return std::nullopt;
    bool sayi = false;
    a.saniye = p[2].toDouble(&sayi);
    // The finite test is needed for "nan", which passes both comparisons because each is false for
    // it.
    if (!sayi || !std::isfinite(a.saniye) || a.saniye < 0 || a.saniye > 86400) return std::nullopt;
    a.tur = p[1] == u"takil" ? Tur::Takil : p[1] == u"kes" ? Tur::Kes : Tur::HerKes;
    return std::pair{p[0].toStdString(), a};
}

namespace {

// The guide's body in the form asked for, made once for each 6-hour part of the day it starts
// in and kept (the big catalogue's takes seconds to make).
Govde xmltvGovdesi(const Katalog &k, XmltvSecenekleri::Bicim bicim, int64_t simdi) {
    static std::mutex kilit;
    static std::map<std::pair<int, int64_t>, Govde> onbellek;
    // Whole division numbers the 6-hour parts: second 1,000,000 is in part 46, and part 47 begins
    // at 1,015,200. The form belongs to the key because plain and gzip bodies differ.
    const auto anahtar = std::make_pair(static_cast<int>(bicim), simdi / (6 * 3600));
    // Held while the body is made, so requests arriving together wait for one result instead of
    // each making their own.
    std::lock_guard tut(kilit);
    if (auto it = onbellek.find(anahtar); it != onbellek.end()) return it->second;
    std::string metin;
    if (bicim == XmltvSecenekleri::Bicim::Duz) {
        k.xmltv(simdi, [&](std::string_view parca) { metin.append(parca); });
    } else {
        z_stream z{};
        deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);  // + 16: the gzip wrapper
        char cikti[64 * 1024];
        auto sikistir = [&](std::string_view parca, int kip) {
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(parca.data()));
            z.avail_in = static_cast<uInt>(parca.size());
            // A full output buffer may mean that more is waiting, so deflate is called again until
            // it leaves room. The cast above is only for zlib's type; the input is not written to.
            do {
                z.next_out = reinterpret_cast<Bytef *>(cikti);
                z.avail_out = sizeof cikti;
                deflate(&z, kip);
                metin.append(cikti, sizeof cikti - z.avail_out);
            } while (z.avail_out == 0);
        };
        k.xmltv(simdi, [&](std::string_view parca) { sikistir(parca, Z_NO_FLUSH); });
        // Pieces given with Z_NO_FLUSH may still be held inside zlib; this call, with no new
        // input, writes them out with the gzip trailer. Without it the file would end too soon.
        sikistir({}, Z_FINISH);
        deflateEnd(&z);
    }
    onbellek.clear();  // an older part of the day is not asked for again
    return onbellek[anahtar] = govde(std::move(metin));
}

void xmltvGonder(const Baglam &b, const httplib::Request &istek, httplib::Response &yanit) {
    Alanlar alanlar = sorguAlanlari(istek);
    // The account comes before the 404 fault, so a wrong one sees 401 even while the guide is set
    // to be missing.
    if (!b.ortak.cihazlar.hesapVar(alan(alanlar, u"username"), alan(alanlar, u"password"), b.ortak.varsayilanHesap)) {
        yanit.status = 401;
        return;
    }
    const XmltvSecenekleri &s = b.arizalar.xmltv;
    using A = XmltvSecenekleri::Ariza;
    if (s.ariza == A::Bulunamadi) {
        yanit.status = 404;
        return;
    }
    const Govde g = xmltvGovdesi(b.katalog, s.bicim, QDateTime::currentSecsSinceEpoch());
    yanit.status = 200;
    const char *tur = s.bicim == XmltvSecenekleri::Bicim::Gzip ? "application/gzip" : "application/xml; charset=utf-8";
    // Here gzip is a transfer detail: the type stays XML and the client unpacks it by the header.
    // In the plain gzip form the compressed file itself is the content, with its own type.
    if (s.bicim == XmltvSecenekleri::Bicim::GzipBaslikli) yanit.set_header("Content-Encoding", "gzip");
    // Sent in chunks, so the client learns the end only from the last chunk and cannot show or
    // check a size beforehand.
    if (s.ariza == A::Uzunluksuz) {
        yanit.set_chunked_content_provider(tur, [g](size_t konum, httplib::DataSink &sink) {
            if (konum >= g->size()) {
                sink.done();
                return true;
            }
            return sink.write(g->data() + konum, std::min(g->size() - konum, kParca));
        });
        return;
    }
    // The whole size is still announced when only half is sent: of 1001 bytes, 500 go out and then
    // the callback fails.
    const size_t kesim = s.ariza == A::Kes ? g->size() / 2 : g->size();
    yanit.set_content_provider(g->size(), tur, [g, kesim](size_t konum, size_t uzunluk, httplib::DataSink &sink) {
        if (konum >= kesim) return false;  // the connection closes short of the length announced
        return sink.write(g->data() + konum, std::min({uzunluk, kParca, kesim - konum}));
    });
}

}  // namespace

// An unknown word returns false and leaves the earlier choice as it was; arizaCoz() does the same.
bool XmltvSecenekleri::bicimCoz(const QString &metin) {
    if (metin == u"gzip") bicim = Bicim::Gzip;
    else if (metin == u"gzip-baslikli") bicim = Bicim::GzipBaslikli;
    else if (metin == u"duz") bicim = Bicim::Duz;
    else return false;
    return true;
}

bool XmltvSecenekleri::arizaCoz(const QString &metin) {
    if (metin == u"uzunluksuz") ariza = Ariza::Uzunluksuz;
    else if (metin == u"kes") ariza = Ariza::Kes;
    else if (metin == u"404") ariza = Ariza::Bulunamadi;
    else return false;
    return true;
}

// An empty eylem means the fault hits every action. A request without an action is compared under
// the name kGiris, so that sign-in alone can be made to fail.
bool Arizalar::uygular(const QString &istekEylemi) const {
    return eylem.isEmpty() || eylem == (istekEylemi.isEmpty() ? kGiris : istekEylemi);
}

// Must list the same addresses as the routes in yayinSunucusuKur(); a route added there needs its
// path here. The prefixes end in "/", so "/live" alone does not match.
bool yayinYolu(std::string_view yol) {
    if (yol == "/player_api.php" || yol == "/xmltv.php") return true;
    if (yol == "/streaming/timeshift.php") return true;
    for (std::string_view onek : {"/live/", "/movie/", "/series/", "/resim/", "/timeshift/"})
        if (yol.substr(0, onek.size()) == onek) return true;
    return false;
}

void yayinSunucusuKur(httplib::Server &sunucu, Ortak &ortak, const Katalog &katalog, const Medya &medya,
                      const Arizalar &arizalar, const QString &kendiAdresi, const SunucuAyarlari &saat) {
    const QUrl adres(kendiAdresi);
    // The values are given in the order Baglam declares them. Port 80 stands in when the address
    // names none. Every handler holds a share of the object, so it lives as long as the routes do.
    auto b = std::make_shared<const Baglam>(Baglam{ortak, katalog, medya, arizalar, adres.host(),
                                                   QString::number(adres.port(80)), QDateTime::currentSecsSinceEpoch(),
                                                   Saat::now(), saat});

    auto api = [b](const httplib::Request &istek, httplib::Response &yanit) { playerApi(*b, istek, yanit); };
    sunucu.Get("/player_api.php", api);
    sunucu.Post("/player_api.php", api);

    sunucu.Get("/xmltv.php", [b](const httplib::Request &istek, httplib::Response &yanit) {
        if (b->arizalar.herIstegeUygular()) bekle(b->arizalar.gecikmeMs);
        xmltvGonder(*b, istek, yanit);
    });

    sunucu.Get(R"(/resim/([a-z]+)/([0-9]{1,18})\.png)", [b](const httplib::Request &istek, httplib::Response &yanit) {
        if (b->arizalar.herIstegeUygular()) bekle(b->arizalar.gecikmeMs);
        // The pattern allows 18 digits at most, so stoull cannot overflow; it takes any lower-case
        // kind, and resimUret() decides which exist.
        const auto png = resimUret(istek.matches[1].str(), std::stoull(istek.matches[2].str()));
        if (!png) {
            yanit.status = 404;
            return;
        }
        // Clients may keep a picture for a day, since the same address gives the same one every
        // time.
        yanit.set_header("Cache-Control", "max-age=86400");
        yanit.set_content(*png, "image/png");
    });

    // Streams: live/USER/PASS/ID.ts|m3u8 and the HLS segments live/USER/PASS/ID/N.ts,
    // movie/USER/PASS/ID.EXT, series/USER/PASS/EPISODE.EXT; any other address below them is 404.
    // The account is read from the raw target: the decoded path has lost which "/" was encoded.
    sunucu.Get(R"(/(live|movie|series)/.*)", [b](const httplib::Request &istek, httplib::Response &yanit) {
        if (b->arizalar.herIstegeUygular()) bekle(b->arizalar.gecikmeMs);
        yanit.status = 404;
        const auto y = yayinYoluCoz(istek.target);
        if (!y) return;
        // A malformed address is 404 before the account is looked at; a well-formed one with a
        // wrong account is 401 whether or not the channel exists.
        if (!b->ortak.cihazlar.hesapVar(QString::fromStdString(y->kullanici), QString::fromStdString(y->sifre),
                                        b->ortak.varsayilanHesap)) {
            yanit.status = 401;
            return;
        }
        if (y->parca)
            hlsParcasi(*b, *y, yanit);
        else
            yayin(*b, *y, istek, yanit);
    });

    // The archive, in its two forms; a form the server refuses is 404 as any unknown address.
    sunucu.Get(R"(/timeshift/.*)", [b](const httplib::Request &istek, httplib::Response &yanit) {
        if (b->arizalar.herIstegeUygular()) bekle(b->arizalar.gecikmeMs);
        yanit.status = 404;
        const auto a = arsivYoluCoz(istek.target);
        // The path form can be switched off in the settings, as the query form can below; players
        // are then forced to use the other.
        if (!b->saat.yolBicimi || !a) return;
        arsiv(*b, *a, istek, yanit);
    });
    sunucu.Get("/streaming/timeshift.php", [b](const httplib::Request &istek, httplib::Response &yanit) {
        if (b->arizalar.herIstegeUygular()) bekle(b->arizalar.gecikmeMs);
        yanit.status = 404;
        if (!b->saat.sorguBicimi) return;
        const Alanlar alanlar = sorguAlanlari(istek);
        arsiv(*b,
              ArsivIstegi{alan(alanlar, u"username"), alan(alanlar, u"password"), alan(alanlar, u"stream"),
                          alan(alanlar, u"start"), alan(alanlar, u"duration")},
              istek, yanit);
    });
}

// Called in place of writing while a stream stalls. As nothing is written, a closed connection
// would go unnoticed, so the socket is looked at directly after each sleep. -2 means not yet
// searched for, so the search through the open descriptors is done once; -1 means not found and
// counts as connected. False ends the answer.
bool Durgunluk::bekle() {
    if (_soket == -2) _soket = baglantiSoketi(_istek);
    std::this_thread::sleep_for(kAdim);
    return _soket < 0 || !istemciGitti(_soket);
}
