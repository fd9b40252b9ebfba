// pelinor-tani: the support staff's diagnostic tool.
//
//   pelinor-tani --panel URL [--katalog]
//   pelinor-tani --sunucu URL --kullanici U --sifre P [--katalog]
//
// Signs the device in at the panel as the program does (or takes a stream server account), makes
// the start-up requests of the program's content store with its own client code and readers
// (and with --katalog the film and series catalogues too), and prints one JSON object on stdout:
// counts, per-request sizes and timings, and what the readers skipped. Exit codes: 0 loaded,
// 1 bad options, 2 the sign-in or the load failed (the reason on stderr, server addresses
// masked). No display is needed.
#include "temel/gizle.h"
#include "temel/ayrik.h"
#include "temel/hata.h"
#include "temel/json.h"
#include "panel/kimlik.h"
#include "panel/panel.h"
#include "tani.h"
#include "depolar/tercihler.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

struct Secim {
    QString panel;
    QString sunucu, kullanici, sifre;
    bool katalog = false;
};

void yaz(std::FILE *akis, const QString &metin) {
    const QByteArray b = metin.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, size_t(b.size()), akis);
    std::fflush(akis);
}

// The account of a successful sign-in, read as the content store reads it.
std::shared_ptr<const Xtream> hesapXtream(const QJsonObject &cevap) {
    return std::make_shared<const Xtream>(degerMetni(cevap.value(u"domain")), degerMetni(cevap.value(u"username")),
                                          degerMetni(cevap.value(u"password")));
}

QCoro::Task<int> calistir(Secim secim) {
    std::shared_ptr<const Xtream> xtream;
    try {
        if (!secim.panel.isEmpty()) {
            auto kimlik = Kimlik::hazirla();
            co_await kimlik;
            // The panel client asks the base in ZEFIRA_PANEL, as the program run with it would.
            qputenv("ZEFIRA_PANEL", secim.panel.toUtf8());
            auto giris = Panel::aktivasyon();
            const QJsonObject cevap = co_await giris;
            const QString durum = degerMetni(cevap.value(u"durum"));
            if (durum != u"ok") {
                yaz(stderr, Gizle::metin(Panel::mesaj(durum)));
                co_return 2;
            }
            xtream = hesapXtream(cevap);
        } else {
            xtream = std::make_shared<const Xtream>(secim.sunucu, secim.kullanici, secim.sifre);
        }
    } catch (const Hata &h) {
        // A server address that is not an http or https address.
        yaz(stderr, Gizle::metin(h.metin()));
        co_return 2;
    }

    Tani tani(xtream);
    std::optional<QString> hata;
    try {
        auto yukleme = tani.yukle(secim.katalog);
        co_await yukleme;
    } catch (const Hata &h) {
        hata = h.metin();
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (hata) {
        yaz(stderr, Gizle::metin(*hata));
        co_return 2;
    }
    yaz(stdout, QString::fromUtf8(tani.json()));
    co_return 0;
}

QCoro::Task<> calistirVeCik(Secim secim) {
    auto gorev = calistir(std::move(secim));
    const int kod = co_await gorev;
    QCoreApplication::exit(kod);
}

[[noreturn]] void kullanimHatasi(const QCommandLineParser &ayristirici, const QString &neden) {
    yaz(stderr, QStringLiteral("pelinor-tani: ") + neden + u'\n');
    yaz(stderr, ayristirici.helpText());
    std::exit(1);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication uygulama(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelinor-tani"));
    QCoreApplication::setApplicationVersion(Panel::surum);

    QCommandLineParser ayristirici;
    ayristirici.setApplicationDescription(QStringLiteral(
        "Diagnostic tool for Pelinor TV: signs in as the program does (or takes a stream server account),\n"
        "loads the catalogue with the program's own client code and prints one JSON object on stdout:\n"
        "counts, per-request bytes and timings (indirmeMs: download, ayristirmaMs: reading), and the\n"
        "elements the readers skipped (sorunlar). Exit codes: 0 loaded, 1 bad options, 2 the sign-in\n"
        "or the load failed (the reason on stderr, server addresses masked).\n\n"
        "  pelinor-tani --panel URL [--katalog]\n"
        "  pelinor-tani --sunucu URL --kullanici U --sifre P [--katalog]"));
    const QCommandLineOption yardim = ayristirici.addHelpOption();
    const QCommandLineOption surum = ayristirici.addVersionOption();
    const QCommandLineOption panel(QStringLiteral("panel"),
                                   QStringLiteral("Sign the device in at the panel with this base address."), QStringLiteral("URL"));
    const QCommandLineOption sunucu(QStringLiteral("sunucu"), QStringLiteral("Stream server base address (no sign-in)."),
                                    QStringLiteral("URL"));
    const QCommandLineOption kullanici(QStringLiteral("kullanici"), QStringLiteral("Stream server user name (with --sunucu)."),
                                       QStringLiteral("U"));
    const QCommandLineOption sifre(QStringLiteral("sifre"), QStringLiteral("Stream server password (with --sunucu)."),
                                   QStringLiteral("P"));
    const QCommandLineOption katalog(QStringLiteral("katalog"),
                                     QStringLiteral("Also load the film and series catalogues (categories and full lists)."));
    ayristirici.addOptions({panel, sunucu, kullanici, sifre, katalog});

    if (!ayristirici.parse(QCoreApplication::arguments())) kullanimHatasi(ayristirici, ayristirici.errorText());
    if (ayristirici.isSet(yardim)) {
        yaz(stdout, ayristirici.helpText());
        return 0;
    }
    if (ayristirici.isSet(surum)) {
        yaz(stdout, QStringLiteral("pelinor-tani ") + Panel::surum);
        return 0;
    }
    if (!ayristirici.positionalArguments().isEmpty())
        kullanimHatasi(ayristirici, QStringLiteral("unexpected argument: ") + ayristirici.positionalArguments().first());
    for (const QCommandLineOption &o : {panel, sunucu, kullanici, sifre})
        if (ayristirici.values(o).size() > 1) kullanimHatasi(ayristirici, QStringLiteral("--%1 given twice").arg(o.names().first()));

    Secim secim;
    secim.katalog = ayristirici.isSet(katalog);
    if (ayristirici.isSet(panel) == ayristirici.isSet(sunucu))
        kullanimHatasi(ayristirici, QStringLiteral("give either --panel or --sunucu"));
    if (ayristirici.isSet(panel)) {
        if (ayristirici.isSet(kullanici) || ayristirici.isSet(sifre))
            kullanimHatasi(ayristirici, QStringLiteral("--kullanici and --sifre go with --sunucu; the panel gives the account"));
        secim.panel = ayristirici.value(panel).trimmed();
        while (secim.panel.endsWith(u'/')) secim.panel.chop(1);
        if (secim.panel.isEmpty()) kullanimHatasi(ayristirici, QStringLiteral("--panel needs an address"));
    } else {
        if (!ayristirici.isSet(kullanici) || !ayristirici.isSet(sifre))
            kullanimHatasi(ayristirici, QStringLiteral("--sunucu needs --kullanici and --sifre"));
        secim.sunucu = ayristirici.value(sunucu).trimmed();
        secim.kullanici = ayristirici.value(kullanici);
        secim.sifre = ayristirici.value(sifre);
        if (secim.sunucu.isEmpty()) kullanimHatasi(ayristirici, QStringLiteral("--sunucu needs an address"));
    }

    // Started from the event loop, so that its exit code is not lost if it ends at once.
    QTimer::singleShot(0, &uygulama, [secim] { ayrikCalistir(calistirVeCik(secim), "pelinor-tani"); });
    const int kod = QCoreApplication::exec();
    // Pending writes of the preference store (the fallback device identity) reach the disk.
    Tercihler::kapat();
    return kod;
}
