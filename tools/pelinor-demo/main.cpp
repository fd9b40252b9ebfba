// pelinor-demo: the demo provider. Serves the provider's panel on loopback so the program, the
// end-to-end tests and the benchmarks have a real peer, and records every request it gets.
//
//   pelinor-demo [--port 8080] [--adres 127.0.0.1] [--cihazlar cihazlar.json] [--kayit istekler.jsonl]
//                [--sunucu-adresi URL] [--kullanici demo] [--sifre demo]
//
// Once listening it prints "pelinor-demo dinliyor http://HOST:PORT" on stdout (the port chosen,
// also with --port 0). It stops on SIGINT or SIGTERM with exit code 0, within about a second.
// Bad options exit with 2, a port that cannot be bound with 1.
#include "istek.h"
#include "kayit.h"
#include "ortak.h"
#include "panel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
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
    QString konak = adres;
    if (adres == u"0.0.0.0") konak = QStringLiteral("127.0.0.1");
    else if (ipSurumu(adres) == 6) {
        unsigned char a[sizeof(in6_addr)];
        inet_pton(AF_INET6, adres.toLatin1().constData(), a);
        static const unsigned char kHepsi[sizeof(in6_addr)] = {};
        konak = u'[' + (std::memcmp(a, kHepsi, sizeof a) == 0 ? QStringLiteral("::1") : adres) + u']';
    }
    return QStringLiteral("http://%1:%2").arg(konak).arg(port);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication uygulama(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelinor-demo"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.1"));

    QCommandLineParser ayristirici;
    ayristirici.setApplicationDescription(QStringLiteral(
        "Demo provider for Pelinor TV: the provider's panel (/api/v1/...) on loopback, recording every request."));
    const QCommandLineOption yardimSecenegi = ayristirici.addHelpOption();
    const QCommandLineOption surumSecenegi = ayristirici.addVersionOption();
    const QCommandLineOption portSecenegi(QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."),
                                          QStringLiteral("N"), QStringLiteral("8080"));
    const QCommandLineOption adresSecenegi(QStringLiteral("adres"), QStringLiteral("Address to bind to."),
                                           QStringLiteral("ADRES"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption cihazlarSecenegi(
        QStringLiteral("cihazlar"),
        QStringLiteral("Device file (JSON: \"MAC|KEY\" or \"MAC\" -> status word or account; \"varsayilan\" for the "
                       "rest), read again when it changes."),
        QStringLiteral("DOSYA"));
    const QCommandLineOption kayitSecenegi(QStringLiteral("kayit"),
                                           QStringLiteral("Append every request to this file, one JSON object a line."),
                                           QStringLiteral("DOSYA"));
    const QCommandLineOption sunucuSecenegi(
        QStringLiteral("sunucu-adresi"),
        QStringLiteral("Stream server address handed out at sign-in (default: this server's own address)."),
        QStringLiteral("URL"));
    const QCommandLineOption kullaniciSecenegi(QStringLiteral("kullanici"),
                                               QStringLiteral("Stream server user name handed out."),
                                               QStringLiteral("AD"), QStringLiteral("demo"));
    const QCommandLineOption sifreSecenegi(QStringLiteral("sifre"), QStringLiteral("Stream server password handed out."),
                                           QStringLiteral("SIFRE"), QStringLiteral("demo"));
    ayristirici.addOptions({portSecenegi, adresSecenegi, cihazlarSecenegi, kayitSecenegi, sunucuSecenegi,
                            kullaniciSecenegi, sifreSecenegi});
    if (!ayristirici.parse(QCoreApplication::arguments())) hataIleCik(ayristirici.errorText());
    if (ayristirici.isSet(yardimSecenegi)) ayristirici.showHelp(0);
    if (ayristirici.isSet(surumSecenegi)) ayristirici.showVersion();
    if (!ayristirici.positionalArguments().isEmpty())
        hataIleCik(QStringLiteral("unexpected argument: %1").arg(ayristirici.positionalArguments().first()));

    bool sayi = false;
    const int istenenPort = ayristirici.value(portSecenegi).toInt(&sayi);
    if (!sayi || istenenPort < 0 || istenenPort > 65535)
        hataIleCik(QStringLiteral("--port must be a number from 0 to 65535"));
    const QString adres = ayristirici.value(adresSecenegi).trimmed();
    if (ipSurumu(adres) == 0) hataIleCik(QStringLiteral("--adres must be an IP address: %1").arg(adres));
    QString sunucuAdresi = ayristirici.value(sunucuSecenegi).trimmed();
    if (ayristirici.isSet(sunucuSecenegi)) {
        const QUrl u(sunucuAdresi, QUrl::StrictMode);
        if (!u.isValid() || (u.scheme() != u"http" && u.scheme() != u"https") || u.host().isEmpty())
            hataIleCik(QStringLiteral("--sunucu-adresi must be an http(s) address: %1").arg(sunucuAdresi));
    }

    Ortak ortak{{}, Cihazlar(ayristirici.value(cihazlarSecenegi)), {}};
    QString hata;
    if (!ortak.cihazlar.yukle(&hata)) hataIleCik(hata);
    Kayit kayit;
    if (ayristirici.isSet(kayitSecenegi) && !kayit.ac(ayristirici.value(kayitSecenegi), &hata)) hataIleCik(hata);

    // SIGINT and SIGTERM are taken by a thread of their own (sigwait); every other thread,
    // the server's workers included, inherits the blocked mask.
    sigset_t sinyaller;
    sigemptyset(&sinyaller);
    sigaddset(&sinyaller, SIGINT);
    sigaddset(&sinyaller, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinyaller, nullptr);
    signal(SIGPIPE, SIG_IGN);

    httplib::Server sunucu;
    sunucu.new_task_queue = [] { return new httplib::ThreadPool(kIsciSayisi); };
    // Logged after the answer is complete and before it is sent.
    sunucu.set_post_routing_handler([&kayit](const httplib::Request &istek, httplib::Response &yanit) {
        kayit.yaz(istek, yanit);
    });
    panelKur(sunucu, ortak);
    // Unknown addresses and requests the server could not read get a JSON answer too.
    sunucu.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request &, httplib::Response &yanit) {
        if (!yanit.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        jsonYanit(yanit, yanit.status,
                  {{QStringLiteral("durum"),
                    yanit.status == 404 ? QStringLiteral("bulunamadi") : QStringLiteral("gecersiz_istek")}});
        return httplib::Server::HandlerResponse::Handled;
    }));

    int port = istenenPort;
    if (port == 0)
        port = sunucu.bind_to_any_port(adres.toStdString());
    else if (!sunucu.bind_to_port(adres.toStdString(), port))
        port = -1;
    if (port <= 0) hataIleCik(QStringLiteral("cannot listen on %1 port %2").arg(adres).arg(istenenPort), 1);

    const QString kendiAdresi = erisimAdresi(adres, port);
    if (sunucuAdresi.isEmpty()) sunucuAdresi = kendiAdresi;
    ortak.varsayilanHesap = {sunucuAdresi, ayristirici.value(kullaniciSecenegi), ayristirici.value(sifreSecenegi)};

    std::atomic<bool> sinyalle{false};
    std::mutex bitisKilidi;
    std::condition_variable bitis;
    bool dinlemeBitti = false;
    std::thread bekci([&] {
        int sinyal = 0;
        sigwait(&sinyaller, &sinyal);
        sinyalle = true;
        sunucu.stop();
        // Requests under way get a moment to finish. A connection the client keeps open idle
        // holds its worker for the keep-alive time, seconds: past the moment the program ends
        // here, with the log complete.
        std::unique_lock kilit(bitisKilidi);
        if (!bitis.wait_for(kilit, kBitisPayi, [&] { return dinlemeBitti; })) {
            kayit.kapat();
            std::fflush(stdout);
            std::_Exit(0);
        }
    });

    std::printf("pelinor-demo dinliyor %s\n", qPrintable(kendiAdresi));
    std::fflush(stdout);
    const bool dinledi = sunucu.listen_after_bind();
    const int cikisKodu = dinledi || sinyalle ? 0 : 1;
    {
        std::lock_guard kilit(bitisKilidi);
        dinlemeBitti = true;
    }
    bitis.notify_all();
    if (!sinyalle) pthread_kill(bekci.native_handle(), SIGTERM);  // wake the watcher
    bekci.join();
    return cikisKodu;
}
