// pelinor-demo: the demo provider. Serves the provider's panel and its stream server on
// loopback, from a generated catalogue, so the program, the end-to-end tests and the benchmarks
// have a real peer, and records every request it gets.
//
//   pelinor-demo [--port 8080] [--adres 127.0.0.1] [--cihazlar cihazlar.json] [--mesajlar mesajlar.jsonl]
//                [--kayit istekler.jsonl]
//                [--sunucu-adresi URL] [--kullanici demo] [--sifre demo] [--katalog kucuk|buyuk]
//                [--yavas MS] [--durum KOD | --bozuk | --yarim] [--hata-eylemi EYLEM]
//                [--xmltv-bicimi gzip|gzip-baslikli|duz] [--xmltv-arizasi uzunluksuz|kes|404]
//                [--medya DIZIN] [--yayin-arizasi ID:takil:S | ID:kes:S | ID:kesik:S | ID:404 ...]
//                [--saat-dilimi BOLGE] [--arsiv-bicimi yol|sorgu]
//                [--guncelleme SURUM [--guncelleme-dosya DOSYA]
//                 [--guncelleme-arizasi yanlis-sha | takil:BAYT | uzunluksuz | dev | 404]
//                 [--guncelleme-anahtari ANAHTAR.pem]]
//
// Once listening it prints "pelinor-demo dinliyor http://HOST:PORT" on stdout (the port chosen,
// also with --port 0); the media are read and the catalogue is built before that, and a line on
// stderr tells the catalogue's size and how long it took. It stops on SIGINT or SIGTERM with
// exit code 0, within about a second. Bad options (and a missing media folder) exit with 2, a
// port that cannot be bound with 1.
#include "guncelleme.h"
#include "istek.h"
#include "katalog.h"
#include "kayit.h"
#include "medya.h"
#include "ortak.h"
#include "panel.h"
#include "yayin_sunucusu.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTimeZone>
#include <QElapsedTimer>
#include <QUrl>

#include <httplib.h>

#include <arpa/inet.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// Keep-alive connections each hold a worker while idle; the client opens several at once.
constexpr size_t kIsciSayisi = 32;
// How long a stop waits for requests under way.
constexpr std::chrono::milliseconds kBitisPayi{1000};

// Ends the program at once through std::exit, so destructors of main's locals do not run. Each
// call in main comes before the watcher thread is started, so no joinable thread is left behind.
// The default code 2 stands for bad options or input files; the failed bind passes 1.
[[noreturn]] void hataIleCik(const QString &mesaj, int kod = 2) {
    std::fprintf(stderr, "pelinor-demo: %s\n", qPrintable(mesaj));
    std::exit(kod);
}

// 4 or 6 for an IPv4 or IPv6 address in text form; 0 for anything else.
int ipSurumu(const QString &adres) {
    unsigned char tampon[sizeof(in6_addr)];
    const QByteArray a = adres.toLatin1();
    if (inet_pton(AF_INET, a.constData(), tampon) == 1) return 4;
    if (inet_pton(AF_INET6, a.constData(), tampon) == 1) return 6;
    return 0;
}

// The address a client on this machine reaches the server at.
QString erisimAdresi(const QString &adres, int port) {
    // A wildcard address can be bound but is no proper target for a client, so it is swapped for
    // the loopback address of the same family; other addresses stay as given.
    QString konak = adres;
    if (adres == u"0.0.0.0") konak = QStringLiteral("127.0.0.1");
    else if (ipSurumu(adres) == 6) {
        // The IPv6 wildcard has several spellings ("::", "0::0"), so the parsed bytes are compared
        // with 16 zero bytes instead of the text.
        unsigned char a[sizeof(in6_addr)];
        // The result needs no check: ipSurumu has just accepted the same text as IPv6.
        inet_pton(AF_INET6, adres.toLatin1().constData(), a);
        static const unsigned char kHepsi[sizeof(in6_addr)] = {};
        konak = u'[' + (std::memcmp(a, kHepsi, sizeof a) == 0 ? QStringLiteral("::1") : adres) + u']';
    }
    return QStringLiteral("http://%1:%2").arg(konak).arg(port);
}

}  // namespace

// Runs in a fixed order: check the options, load the files, block the signals, bind the port,
// build the catalogue, register the handlers, start the watcher, listen. The port must be bound
// before the catalogue is built because the picture addresses contain it, and every check that can
// call hataIleCik comes before the first thread.
int main(int argc, char **argv) {
    // Needed before arguments() and applicationDirPath() are used. exec() is not called, so main
    // has no Qt event loop: the main thread spends its time in listen_after_bind().
    QCoreApplication uygulama(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelinor-demo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELINOR_SURUM));

    QCommandLineParser ayristirici;
    ayristirici.setApplicationDescription(QStringLiteral(
        "Demo provider for Pelinor TV: the provider's panel (/api/v1/...) and its stream server (/player_api.php,\n"
        "pictures under /resim/, streams under live/, movie/, series/) on loopback, from a generated catalogue,\n"
        "recording every request.\n\n"
        "Streams: live/USER/PASS/ID.ts plays a channel's clip in an endless loop, paced in real time (the\n"
        "first second at once): radio stations sound only, the second channel of every TV category an\n"
        "interlaced picture, the other channels a progressive one; live/USER/PASS/ID.m3u8 is the same as a\n"
        "live HLS window. Films (movie/USER/PASS/ID.EXT) and episodes (series/...) are one short film with\n"
        "two sound tracks and subtitles, EXT their container extension (mp4 when empty), with ranges.\n"
        "Any film or episode also plays as ID.ts: the same film in MPEG-TS, sound and picture only, paced\n"
        "in real time like a live channel, without a length or ranges (the player cannot tell how long).\n\n"
        "Faults (--yavas, --durum, --bozuk, --yarim) apply to every stream server request, or with\n"
        "--hata-eylemi to the player_api requests of one action. The panel is never affected.\n"
        "--yayin-arizasi gives one stream (channel, film or episode id) a fault of its own, counted in\n"
        "seconds of media sent: ID:takil:S stalls after S seconds (the connection stays open, nothing more\n"
        "is sent), ID:kes:S closes the connection after S seconds, ID:404 answers 404. ID:kesik:S closes\n"
        "every connection of a film or episode S seconds of the film after where its range starts, and at\n"
        "once one that starts where an earlier one was cut (so each new open plays S seconds). A live stream's\n"
        "first second goes out at once, so it stalls or is cut about S - 1 seconds after it opened; a\n"
        "film's file ends where second S of the film begins. HLS addresses know only ID:404.\n\n"
        "Guide: /xmltv.php?username=U&password=P is the whole guide as XMLTV: every TV channel the stream\n"
        "server has a guide for (the big catalogue: the first 10,000) with three days of programmes from a\n"
        "day before, then the channels its guide source lacks, without programmes. --xmltv-bicimi: gzip\n"
        "(the default: a gzip body without a Content-Encoding header, as most servers send it), gzip-baslikli\n"
        "(with one) or duz (plain XML). --xmltv-arizasi: uzunluksuz (chunked, no length), kes (the\n"
        "connection closed after half the announced length) or 404. They do not follow --hata-eylemi.\n\n"
        "Updates: --guncelleme VERSION makes the panel's manifest (/api/v1/surum-platform, for \"windows\" and\n"
        "\"linux\") offer that version, with the size and SHA-256 of the file it serves under /indir/NAME:\n"
        "--guncelleme-dosya FILE, else a generated one of a few MB. --guncelleme-arizasi gives the download a\n"
        "fault: yanlis-sha (the manifest's digest is wrong), takil:BYTES (it stalls after BYTES bytes, the\n"
        "connection left open), uzunluksuz (no length, no \"boyut\"), dev (1 PiB announced), 404.\n"
        "--guncelleme-anahtari KEY.pem (an Ed25519 private key) signs each offer: \"imza\" is the Base64\n"
        "signature of \"surum\\nurl\\nboyut\\nsha256\" (the address as the manifest writes it, the size in\n"
        "decimal digits, 0 when none, the digest in lower case), as a build with the public key checks it."));
    const QCommandLineOption yardimSecenegi = ayristirici.addHelpOption();
    const QCommandLineOption surumSecenegi = ayristirici.addVersionOption();
    // The last argument is a default: value() returns it when the option is absent, while isSet()
    // stays false. Options without one give an empty text then, which is why many checks below ask
    // isSet() first.
    const QCommandLineOption portSecenegi(QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."),
                                          QStringLiteral("N"), QStringLiteral("8080"));
    const QCommandLineOption adresSecenegi(QStringLiteral("adres"), QStringLiteral("Address to bind to."),
                                           QStringLiteral("ADRES"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption cihazlarSecenegi(
        QStringLiteral("cihazlar"),
        QStringLiteral("Device file (JSON: \"MAC|KEY\" or \"MAC\" -> status word or account; \"varsayilan\" for the "
                       "rest), read again when it changes."),
        QStringLiteral("DOSYA"));
    const QCommandLineOption mesajlarSecenegi(
        QStringLiteral("mesajlar"),
        QStringLiteral("Message file (JSON lines: {\"mac\": MAC, \"id\": N, \"baslik\": ..., \"metin\": ...}; without "
                       "\"mac\" for every device; the rest is handed out as written), read again when it changes. A "
                       "device is given its messages at every poll until it reports each one read."),
        QStringLiteral("DOSYA"));
    const QCommandLineOption kayitSecenegi(QStringLiteral("kayit"),
                                           QStringLiteral("Append every request to this file, one JSON object a line."),
                                           QStringLiteral("DOSYA"));
    const QCommandLineOption sunucuSecenegi(
        QStringLiteral("sunucu-adresi"),
        QStringLiteral("Stream server address handed out at sign-in, as written (default: this server's own "
                       "address); {port} in it stands for the port this server listens on, so "
                       "HTTP://127.0.0.1:{port}// hands out this server in the form sloppy panels write it."),
        QStringLiteral("URL"));
    const QCommandLineOption kullaniciSecenegi(
        QStringLiteral("kullanici"),
        QStringLiteral("Stream server user name handed out (the stream server also knows every account of the device "
                       "file)."),
        QStringLiteral("AD"), QStringLiteral("demo"));
    const QCommandLineOption sifreSecenegi(QStringLiteral("sifre"), QStringLiteral("Stream server password handed out."),
                                           QStringLiteral("SIFRE"), QStringLiteral("demo"));
    const QCommandLineOption katalogSecenegi(
        QStringLiteral("katalog"),
        QStringLiteral("Catalogue size: kucuk (48 live entries, 40 films, 14 series) or buyuk (50,000 live entries of "
                       "which 1,000 radio, 100,000 films, 20,000 series). Both end their lists with the same odd "
                       "entries: an adult film and an adult series category listed first, an empty film category, "
                       "the film \"İSTANBUL IŞIKLARI\", a series whose episodes are titled \"\" or as the series, "
                       "and a series whose details hold no episodes."),
        QStringLiteral("BOYUT"), QStringLiteral("kucuk"));
    const QCommandLineOption yavasSecenegi(QStringLiteral("yavas"),
                                           QStringLiteral("Delay every stream server answer by MS milliseconds."),
                                           QStringLiteral("MS"));
    const QCommandLineOption durumSecenegi(
        QStringLiteral("durum"),
        QStringLiteral("Answer player_api requests with this HTTP status and an empty body (not with --bozuk or "
                       "--yarim)."),
        QStringLiteral("KOD"));
    // Without a value name this is a plain switch, so isSet() is its whole meaning; the same goes
    // for --yarim.
    const QCommandLineOption bozukSecenegi(
        QStringLiteral("bozuk"), QStringLiteral("Answer player_api requests with status 200 and a body that is not JSON."));
    const QCommandLineOption yarimSecenegi(
        QStringLiteral("yarim"),
        QStringLiteral("Answer player_api requests with status 200 and only the first half of the JSON body."));
    const QCommandLineOption hataEylemiSecenegi(
        QStringLiteral("hata-eylemi"),
        QStringLiteral("Apply the faults only to player_api requests with this action (\"giris\": the request "
                       "without an action); pictures and streams are then not delayed."),
        QStringLiteral("EYLEM"));
    const QCommandLineOption medyaSecenegi(
        QStringLiteral("medya"),
        QStringLiteral("Folder of the media the build made (default: \"medya\" beside this program)."),
        QStringLiteral("DIZIN"));
    const QCommandLineOption yayinArizasiSecenegi(
        QStringLiteral("yayin-arizasi"),
        QStringLiteral("A fault of one stream: ID:takil:S (stall after S seconds), ID:kes:S (cut after S seconds), ID:kesik:S (every connection of a film cut S seconds after its start) or "
                       "ID:404. Repeatable, one for each id."),
        QStringLiteral("ARIZA"));
    const QCommandLineOption guncellemeSecenegi(
        QStringLiteral("guncelleme"), QStringLiteral("Offer this version in the update manifest."), QStringLiteral("SURUM"));
    const QCommandLineOption guncellemeDosyasiSecenegi(
        QStringLiteral("guncelleme-dosya"),
        QStringLiteral("The installer or package the update serves (default: a generated file of a few MB)."),
        QStringLiteral("DOSYA"));
    const QCommandLineOption guncellemeArizasiSecenegi(
        QStringLiteral("guncelleme-arizasi"),
        QStringLiteral("A fault of the update download: yanlis-sha, takil:BYTES, uzunluksuz, dev or 404."),
        QStringLiteral("ARIZA"));
    const QCommandLineOption saatDilimiSecenegi(
        QStringLiteral("saat-dilimi"),
        QStringLiteral("The stream server's time zone (an IANA name): reported in server_info.timezone, and the zone "
                       "of time_now, of the guide's date-time texts and of archive starts."),
        QStringLiteral("BOLGE"), QStringLiteral("Europe/Istanbul"));
    const QCommandLineOption arsivBicimiSecenegi(
        QStringLiteral("arsiv-bicimi"),
        QStringLiteral("Serve the archive in this address form only (yol: /timeshift/..., sorgu: "
                       "/streaming/timeshift.php?...); the other gets 404. Both by default."),
        QStringLiteral("BICIM"));
    // An option is known to the parser once it is in one of these addOptions calls; one that is
    // merely declared above would be refused by parse() as unknown.
    ayristirici.addOptions({saatDilimiSecenegi, arsivBicimiSecenegi});
    const QCommandLineOption guncellemeAnahtariSecenegi(
        QStringLiteral("guncelleme-anahtari"),
        QStringLiteral("Sign the update offers with this Ed25519 private key (PEM)."), QStringLiteral("ANAHTAR"));
    const QCommandLineOption xmltvBicimiSecenegi(
        QStringLiteral("xmltv-bicimi"), QStringLiteral("How /xmltv.php is sent: gzip, gzip-baslikli or duz."),
        QStringLiteral("BICIM"), QStringLiteral("gzip"));
    const QCommandLineOption xmltvArizasiSecenegi(
        QStringLiteral("xmltv-arizasi"), QStringLiteral("A fault of /xmltv.php: uzunluksuz, kes or 404."),
        QStringLiteral("ARIZA"));
    ayristirici.addOptions({xmltvBicimiSecenegi, xmltvArizasiSecenegi});
    ayristirici.addOptions({guncellemeSecenegi, guncellemeDosyasiSecenegi, guncellemeArizasiSecenegi, guncellemeAnahtariSecenegi});
    ayristirici.addOptions({portSecenegi, adresSecenegi, cihazlarSecenegi, mesajlarSecenegi, kayitSecenegi, sunucuSecenegi,
                            kullaniciSecenegi, sifreSecenegi, katalogSecenegi, yavasSecenegi, durumSecenegi,
                            bozukSecenegi, yarimSecenegi, hataEylemiSecenegi, medyaSecenegi, yayinArizasiSecenegi});
    // parse() is used instead of process() because process() would exit with 1 on a bad option,
    // while this program promises 2.
    if (!ayristirici.parse(QCoreApplication::arguments())) hataIleCik(ayristirici.errorText());
    // showHelp and showVersion end the program themselves. They come after parse(), so an unknown
    // option beside --help is still reported as an error.
    if (ayristirici.isSet(yardimSecenegi)) ayristirici.showHelp(0);
    if (ayristirici.isSet(surumSecenegi)) ayristirici.showVersion();
    if (!ayristirici.positionalArguments().isEmpty())
        hataIleCik(QStringLiteral("unexpected argument: %1").arg(ayristirici.positionalArguments().first()));

    // Shared by the numeric options below. toInt returns 0 for text that is no number or does not
    // fit an int, and 0 passes the range checks of --port and --yavas, so this flag is what tells
    // "abc" from "0".
    bool sayi = false;
    const int istenenPort = ayristirici.value(portSecenegi).toInt(&sayi);
    if (!sayi || istenenPort < 0 || istenenPort > 65535)
        hataIleCik(QStringLiteral("--port must be a number from 0 to 65535"));
    const QString adres = ayristirici.value(adresSecenegi).trimmed();
    if (ipSurumu(adres) == 0) hataIleCik(QStringLiteral("--adres must be an IP address: %1").arg(adres));
    // Stays empty when the option is absent, until the port is known and this server's own address
    // can take its place.
    QString sunucuAdresi = ayristirici.value(sunucuSecenegi).trimmed();
    if (ayristirici.isSet(sunucuSecenegi)) {
        // QUrl gives the scheme in lower case, however it is written.
        const QUrl u(QString(sunucuAdresi).replace(QStringLiteral("{port}"), QStringLiteral("1")), QUrl::StrictMode);
        if (!u.isValid() || (u.scheme() != u"http" && u.scheme() != u"https") || u.host().isEmpty())
            hataIleCik(QStringLiteral("--sunucu-adresi must be an http(s) address: %1").arg(sunucuAdresi));
    }

    KatalogBoyutu boyut = KatalogBoyutu::Kucuk;
    // The comparison is exact, so "Buyuk" is refused instead of falling back to the small
    // catalogue.
    if (const QString b = ayristirici.value(katalogSecenegi); b == u"buyuk") boyut = KatalogBoyutu::Buyuk;
    else if (b != u"kucuk") hataIleCik(QStringLiteral("--katalog must be kucuk or buyuk: %1").arg(b));
    SunucuAyarlari sunucuAyarlari;
    {
        const QString ad = ayristirici.value(saatDilimiSecenegi).trimmed();
        // An unknown name gives an invalid zone, caught just below. The same zone later goes to
        // both the catalogue and the stream server, so guide texts and server times agree.
        sunucuAyarlari.bolge = QTimeZone(ad.toUtf8());
        if (ad.isEmpty() || !sunucuAyarlari.bolge.isValid())
            hataIleCik(QStringLiteral("--saat-dilimi must be a known time zone name: %1").arg(ad));
    }
    if (ayristirici.isSet(arsivBicimiSecenegi)) {
        const QString b = ayristirici.value(arsivBicimiSecenegi);
        if (b != u"yol" && b != u"sorgu") hataIleCik(QStringLiteral("--arsiv-bicimi must be yol or sorgu: %1").arg(b));
        // Both switches are set together, so naming one form turns the other off: "yol" gives true
        // and false. Without the option neither is touched and the defaults of SunucuAyarlari
        // hold.
        sunucuAyarlari.yolBicimi = b == u"yol";
        sunucuAyarlari.sorguBicimi = b == u"sorgu";
    }
    // Gathers all the stream server's faults. The options are checked here for form; the ids of
    // single-stream faults are checked again once the catalogue exists.
    Arizalar arizalar;
    if (ayristirici.isSet(yavasSecenegi)) {
        // Stored before it is checked, which is fine because a bad value ends the program on the
        // next lines.
        arizalar.gecikmeMs = ayristirici.value(yavasSecenegi).toInt(&sayi);
        if (!sayi || arizalar.gecikmeMs < 0 || arizalar.gecikmeMs > 600000)
            hataIleCik(QStringLiteral("--yavas must be a number of milliseconds from 0 to 600000"));
    }
    if (ayristirici.isSet(durumSecenegi)) {
        // An accepted status is at least 200, so 0 remains free to mean that no status fault was
        // asked for, as the tests below take it.
        arizalar.durum = ayristirici.value(durumSecenegi).toInt(&sayi);
        if (!sayi || arizalar.durum < 200 || arizalar.durum > 599)
            hataIleCik(QStringLiteral("--durum must be an HTTP status from 200 to 599"));
    }
    arizalar.bozuk = ayristirici.isSet(bozukSecenegi);
    arizalar.yarim = ayristirici.isSet(yarimSecenegi);
    // Each term counts as 0 or 1: --durum 503 with --bozuk makes 2 and is refused. The delay is
    // left out of the sum, so --yavas combines with any one of them.
    if ((arizalar.durum != 0) + arizalar.bozuk + arizalar.yarim > 1)
        hataIleCik(QStringLiteral("--durum, --bozuk and --yarim exclude each other"));
    if (ayristirici.isSet(hataEylemiSecenegi)) {
        arizalar.eylem = ayristirici.value(hataEylemiSecenegi).trimmed();
        if (arizalar.eylem.isEmpty()) hataIleCik(QStringLiteral("--hata-eylemi needs an action name"));
        // An action filter with nothing to apply would silently do nothing. The values are tested,
        // not the options, so --yavas 0 does not count as a fault, and neither do the stream or
        // XMLTV faults.
        if (!arizalar.gecikmeMs && !arizalar.durum && !arizalar.bozuk && !arizalar.yarim)
            hataIleCik(QStringLiteral("--hata-eylemi needs a fault: --yavas, --durum, --bozuk or --yarim"));
    }

    // values() gives every occurrence of the repeatable option in turn; coz yields nothing for a
    // text it cannot read.
    for (const QString &metin : ayristirici.values(yayinArizasiSecenegi)) {
        const auto ariza = YayinArizasi::coz(metin);
        if (!ariza)
            hataIleCik(QStringLiteral("--yayin-arizasi must be ID:takil:SECONDS, ID:kes:SECONDS, ID:kesik:SECONDS or ID:404: %1").arg(metin));
        // The id alone is the key, so "12:kes:5" followed by "12:404" is refused although the
        // faults differ. insert leaves the first entry in place and reports false.
        if (!arizalar.yayinlar.insert(*ariza).second)
            hataIleCik(QStringLiteral("--yayin-arizasi given twice for %1").arg(QString::fromStdString(ariza->first)));
    }

    // Parsed even when the option is absent, as its default "gzip" goes the same way. The fault
    // option has no default, so its empty value must not reach arizaCoz.
    if (!arizalar.xmltv.bicimCoz(ayristirici.value(xmltvBicimiSecenegi)))
        hataIleCik(QStringLiteral("--xmltv-bicimi must be gzip, gzip-baslikli or duz"));
    if (ayristirici.isSet(xmltvArizasiSecenegi) && !arizalar.xmltv.arizaCoz(ayristirici.value(xmltvArizasiSecenegi)))
        hataIleCik(QStringLiteral("--xmltv-arizasi must be uzunluksuz, kes or 404"));

    Medya medya;
    // The default folder is found from the program's own place, not from the working directory, so
    // it can be started from anywhere.
    const QString medyaDizini = ayristirici.isSet(medyaSecenegi)
                                    ? ayristirici.value(medyaSecenegi)
                                    : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("medya"));
    QString hata;
    // Loaded before the port is bound, so a missing folder ends the program without ever taking
    // the port.
    if (!medya.yukle(medyaDizini, &hata)) hataIleCik(hata);

    // The default account cannot be filled in yet: its address may need the port, which is chosen
    // further down.
    Ortak ortak{{}, Cihazlar(ayristirici.value(cihazlarSecenegi))};
    // Called without --cihazlar too, with an empty path. The message queue below is treated the
    // same way.
    if (!ortak.cihazlar.yukle(&hata)) hataIleCik(hata);
    MesajKuyrugu mesajKuyrugu(ayristirici.value(mesajlarSecenegi));
    if (!mesajKuyrugu.yukle(&hata)) hataIleCik(hata);
    // Declared before the server, whose logging handler keeps a reference to it, so it is
    // destroyed after the server.
    Kayit kayit;
    if (ayristirici.isSet(kayitSecenegi) && !kayit.ac(ayristirici.value(kayitSecenegi), &hata)) hataIleCik(hata);

    // SIGINT and SIGTERM are taken by a thread of their own (sigwait); every other thread,
    // the server's workers included, inherits the blocked mask.
    sigset_t sinyaller;
    // sigwait needs these signals blocked, and a thread inherits the mask of the one that starts
    // it. A thread started before this point could still take the signal and end the program by
    // the default action. From here on a signal stays pending until the watcher asks for it, also
    // while a big catalogue is being built.
    sigemptyset(&sinyaller);
    sigaddset(&sinyaller, SIGINT);
    sigaddset(&sinyaller, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinyaller, nullptr);
    // Writing to a connection the client has closed would otherwise kill the process; ignored, the
    // signal turns into an ordinary write error.
    signal(SIGPIPE, SIG_IGN);

    httplib::Server sunucu;
    // The server owns the pool made here and deletes it. One worker serves one connection at a
    // time, so with 32 busy, endless live streams included, the next connection waits for a free
    // one.
    sunucu.new_task_queue = [] { return new httplib::ThreadPool(kIsciSayisi); };
    // Logged after the answer is complete and before it is sent.
    sunucu.set_post_routing_handler([&kayit](const httplib::Request &istek, httplib::Response &yanit) {
        // Runs on the worker threads, several at once; Kayit has its own mutex. Without --kayit
        // the log was never opened and the call still comes for each request.
        kayit.yaz(istek, yanit);
    });
    // Unknown addresses and requests the server could not read get a JSON answer too; the
    // stream server's error answers stay as it made them.
    sunucu.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request &istek, httplib::Response &yanit) {
        // Unhandled leaves the answer as it is. An error that already has a body keeps it, and
        // stream addresses keep even an empty one, as the --durum fault needs.
        if (!yanit.body.empty() || yayinYolu(istek.path)) return httplib::Server::HandlerResponse::Unhandled;
        // The status is passed through unchanged; just the body is added. An unknown path gives
        // 404 and "bulunamadi", every other error status "gecersiz_istek".
        jsonYanit(yanit, yanit.status,
                  {{QStringLiteral("durum"),
                    yanit.status == 404 ? QStringLiteral("bulunamadi") : QStringLiteral("gecersiz_istek")}});
        return httplib::Server::HandlerResponse::Handled;
    }));

    // From here port holds the port really bound. Both ways of failing end as -1: bind_to_any_port
    // returns it itself, and bind_to_port returns false.
    int port = istenenPort;
    if (port == 0)
        port = sunucu.bind_to_any_port(adres.toStdString());
    else if (!sunucu.bind_to_port(adres.toStdString(), port))
        port = -1;
    // The message names the requested port, as port itself is -1 by now.
    if (port <= 0) hataIleCik(QStringLiteral("cannot listen on %1 port %2").arg(adres).arg(istenenPort), 1);

    // Must follow the bind: with --port 0 the number is not known earlier.
    const QString kendiAdresi = erisimAdresi(adres, port);
    if (sunucuAdresi.isEmpty()) sunucuAdresi = kendiAdresi;
    sunucuAdresi.replace(QStringLiteral("{port}"), QString::number(port));
    // Set before listening begins, so no request can meet an empty account.
    ortak.varsayilanHesap = {sunucuAdresi, ayristirici.value(kullaniciSecenegi), ayristirici.value(sifreSecenegi)};

    QElapsedTimer katalogSuresi;
    katalogSuresi.start();
    // Gets this server's own address, not the one handed out at sign-in: the pictures are served
    // here even when --sunucu-adresi points elsewhere.
    const Katalog katalog(boyut, kendiAdresi.toStdString(), sunucuAyarlari.bolge);
    std::fprintf(stderr, "pelinor-demo: katalog %s: %d kanal, %d radyo, %d film, %d dizi (%lld ms)\n",
                 boyut == KatalogBoyutu::Buyuk ? "buyuk" : "kucuk", katalog.tvSayisi(), katalog.radyoSayisi(),
                 katalog.filmSayisi(), katalog.diziSayisi(), static_cast<long long>(katalogSuresi.elapsed()));
    // Possible only now that the ids exist. A series' own id is not looked up, because what plays
    // is an episode; a fault for a series has to name one of its episode ids.
    for (const auto &[id, ariza] : arizalar.yayinlar)
        if (!katalog.kanalSirasi(id) && !katalog.filmSirasi(id) && !katalog.bolumYeri(id))
            hataIleCik(QStringLiteral("--yayin-arizasi: no channel, film or episode has the id %1")
                           .arg(QString::fromStdString(id)));
    // All routes are registered before listen_after_bind, so the first request already finds the
    // full set.
    panelKur(sunucu, ortak, mesajKuyrugu, katalog);
    const GuncellemeAyari guncelleme{ayristirici.value(guncellemeSecenegi), ayristirici.value(guncellemeDosyasiSecenegi),
                                     ayristirici.value(guncellemeArizasiSecenegi), ayristirici.value(guncellemeAnahtariSecenegi)};
    // These three options only refine an offer. The version text is tested, not isSet, so an empty
    // --guncelleme counts as none.
    if ((ayristirici.isSet(guncellemeDosyasiSecenegi) || ayristirici.isSet(guncellemeArizasiSecenegi) ||
         ayristirici.isSet(guncellemeAnahtariSecenegi)) &&
        guncelleme.surum.isEmpty())
        hataIleCik(QStringLiteral("--guncelleme-dosya, --guncelleme-arizasi and --guncelleme-anahtari need --guncelleme VERSION"));
    // Called without --guncelleme as well, with an empty version. On failure the reason is in hata
    // and the exit code is 2.
    if (!guncellemeKur(sunucu, guncelleme, &hata)) hataIleCik(hata);
    yayinSunucusuKur(sunucu, ortak, katalog, medya, arizalar, kendiAdresi, sunucuAyarlari);

    // Tells a stop by signal from a listen that ended on its own. It is atomic because the watcher
    // writes it and main reads it without the lock.
    std::atomic<bool> sinyalle{false};
    std::mutex bitisKilidi;
    std::condition_variable bitis;
    bool dinlemeBitti = false;
    // Captures main's locals by reference, so it must be joined before main returns.
    std::thread bekci([&] {
        int sinyal = 0;
        // Waits for one signal of the set, either from outside or the SIGTERM main sends to wake
        // it at the end.
        sigwait(&sinyaller, &sinyal);
        // Set before stop(): once stop() makes listen_after_bind return, main must already see it,
        // or it could report failure and send a needless signal.
        sinyalle = true;
        sunucu.stop();
        // Requests under way get a moment to finish. A connection the client keeps open idle
        // holds its worker for the keep-alive time, seconds: past the moment the program ends
        // here, with the log complete.
        std::unique_lock kilit(bitisKilidi);
        // The condition is tested before waiting and after each wake-up, so a notice sent earlier
        // is not missed. If main finishes within 1000 ms this is true and the thread simply ends.
        if (!bitis.wait_for(kilit, kBitisPayi, [&] { return dinlemeBitti; })) {
            // The log is closed first, since workers may still be running and _Exit would cut a
            // line in half.
            kayit.kapat();
            std::fflush(stdout);
            // Skips destructors and exit handlers, which would wait for the held workers or pull
            // objects from under them. It does not flush stdio either, hence the fflush above.
            std::_Exit(0);
        }
    });

    // Printed before listening starts, but the socket is already bound and open, so a client that
    // connects on seeing this line waits briefly instead of being refused.
    std::printf("pelinor-demo dinliyor %s\n", qPrintable(kendiAdresi));
    // Output to a pipe is buffered in full; without the flush a program waiting for this line
    // would not get it.
    std::fflush(stdout);
    // Blocks until the server stops, and returns after its workers have ended. An idle keep-alive
    // connection can hold it here, which is what the watcher's time limit is for.
    const bool dinledi = sunucu.listen_after_bind();
    // Worked out before the watcher is woken below, because that sets sinyalle too and would turn
    // a failed listen into code 0.
    const int cikisKodu = dinledi || sinyalle ? 0 : 1;
    {
        // Changed under the lock so the change cannot fall between the watcher's test of the
        // condition and its going to sleep.
        std::lock_guard kilit(bitisKilidi);
        dinlemeBitti = true;
    }
    bitis.notify_all();
    // Sent to that thread alone. As SIGTERM is blocked there, it ends the sigwait instead of the
    // process; dinlemeBitti is already true, so the watcher then finishes without waiting.
    if (!sinyalle) pthread_kill(bekci.native_handle(), SIGTERM);  // wake the watcher
    // Required on every normal way out: destroying a std::thread that is still joinable terminates
    // the program.
    bekci.join();
    return cikisKodu;
}
