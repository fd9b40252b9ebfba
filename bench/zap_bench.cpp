// Zapping speed: the time from opening a loopback MPEG-TS live stream to its first frame, for the
// program's player and for the mpv command line on the same stream, measured side by side.
// Both are timed as whole processes (start, open, first frame, exit), alternating, so the
// figures share the machine's state; the in-process open-to-frame time is printed as well.
//
//   zap_bench PELINOR_DEMO [ROUNDS]     prints the figures, last line "zap ratio <ours / mpv>"
//   zap_bench --tek ADDRESS             one open (the child the benchmark times)
#include "olcum.h"
#include "oynatici/mpv_oynatici.h"
#include "panel/panel.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using olcum::medyan;

// One open in this process: prints the milliseconds from the open to the first frame.
int tek(const QString &adres) {
    QElapsedTimer sure;
    sure.start();
    OynaticiSecenekleri s;
    s.goruntu = false;
    s.sesCikisi = false;
    MpvOynatici o(s);
    const qint64 kurulum = sure.elapsed();
    bool hazir = false;
    auto bak = [&] {
        if (!hazir && o.durum().oynuyor && !o.durum().tamponlaniyor && o.durum().genislik > 0) {
            hazir = true;
            std::printf("%lld %lld\n", static_cast<long long>(kurulum), static_cast<long long>(sure.elapsed()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    };
    QObject::connect(&o, &MedyaOynatici::tamponDegisti, bak);
    QObject::connect(&o, &MedyaOynatici::oynuyorDegisti, bak);
    QObject::connect(&o, &MedyaOynatici::resimBoyutuDegisti, bak);
    auto t = o.ac(adres, Panel::akisBasliklari());
    QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
    return QCoreApplication::exec();
}

// Runs a process to its end; its wall time in ms, or -1 when it failed.
double sur(const QString &program, const QStringList &argumanlar, QByteArray *cikti = nullptr) {
    QProcess p;
    QElapsedTimer sure;
    sure.start();
    p.start(program, argumanlar);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return -1;
    }
    if (cikti) *cikti = p.readAllStandardOutput();
    return double(sure.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList a = uygulama.arguments();
    if (a.size() == 3 && a[1] == u"--tek") return tek(a[2]);
    if (a.size() < 2) {
        std::fprintf(stderr, "usage: zap_bench PELINOR_DEMO [ROUNDS]\n");
        return 2;
    }
    const int turlar = a.size() > 2 ? a[2].toInt() : 10;

    QProcess demo;
    demo.start(a[1], {QStringLiteral("--port"), QStringLiteral("0")});
    if (!demo.waitForReadyRead(20000)) return 1;
    const QString satir = QString::fromUtf8(demo.readLine()).trimmed();
    const QString taban = satir.section(u' ', -1);
    QJsonObject cevap{{"durum", "ok"}, {"domain", taban}, {"username", "demo"}, {"password", "demo"}};
    bool yuklendi = false;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await Veri::yukle(cevap);
            yuklendi = true;
        } catch (...) {
        }
    }());
    if (!yuklendi || Veri::kanallar.isEmpty()) {
        std::fprintf(stderr, "the demo catalogue did not load\n");
        return 1;
    }
    const QString adres = Veri::xtream->yayinAdresi(Veri::kanallar.first());
    std::printf("stream %s\n", qPrintable(adres));

    std::vector<double> biz, mpv, icerde;
    for (int i = 0; i < turlar; ++i) {
        QByteArray cikti;
        const double b = sur(QCoreApplication::applicationFilePath(), {QStringLiteral("--tek"), adres}, &cikti);
        const double m = sur(QStringLiteral("mpv"), {QStringLiteral("--no-config"), QStringLiteral("--really-quiet"),
                                                     QStringLiteral("--vo=null"), QStringLiteral("--ao=null"),
                                                     QStringLiteral("--frames=1"), QStringLiteral("--user-agent=") + Panel::akisAjani,
                                                     adres});
        if (b < 0 || m < 0) return 1;
        biz.push_back(b);
        mpv.push_back(m);
        const QList<QByteArray> parcalar = cikti.trimmed().split(' ');
        if (parcalar.size() == 2) icerde.push_back(parcalar[1].toDouble() - parcalar[0].toDouble());
        std::printf("round %d: player %.0f ms, mpv %.0f ms\n", i + 1, b, m);
    }
    demo.kill();
    demo.waitForFinished();
    const double oran = medyan(biz) / medyan(mpv);
    std::printf("median process time: player %.0f ms, mpv %.0f ms\n", medyan(biz), medyan(mpv));
    if (!icerde.empty()) std::printf("median open to first frame inside the player: %.0f ms\n", medyan(icerde));
    std::printf("zap ratio %.3f\n", oran);
    return 0;
}
