// Interface-thread stall benchmark: the program's full start-up load (Veri::yukle: five requests
// at once, among them the 50,000-channel live list and the newest-films request that downloads
// all 100,000 films) against the demo provider's big catalogue, on the main thread, while a 1 ms
// timer on the same thread records the longest gap between its ticks.
//
//   durma_bench [PELINOR_DEMO] [--tekrar N] [--kullanici demo] [--sifre demo]
//
// PELINOR_DEMO defaults to pelinor-demo beside this program. Last line: "en uzun durma <ms>",
// the longest gap over all runs. Each run also tells how much of its longest gap the interface
// thread itself was running (the rest it waited for a core: the demo provider, the readers on
// their worker threads and the network thread share the machine), and the longest stretch of
// interface-thread work between two ticks, which is what the program's own code costs it.
#include "xtream/veri.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

struct Secim {
    QString demo;
    int tekrar = 3;
    QString kullanici = QStringLiteral("demo");
    QString sifre = QStringLiteral("demo");
};

// The demo provider with the big catalogue; its address, or empty when it did not start.
QString demoBaslat(QProcess &surec, const Secim &s) {
    surec.setProcessChannelMode(QProcess::SeparateChannels);
    surec.setReadChannel(QProcess::StandardOutput);
    surec.start(s.demo, {QStringLiteral("--katalog"), QStringLiteral("buyuk"), QStringLiteral("--port"), QStringLiteral("0"),
                         QStringLiteral("--kullanici"), s.kullanici, QStringLiteral("--sifre"), s.sifre});
    if (!surec.waitForStarted(10000)) return {};
    QElapsedTimer sure;
    sure.start();
    while (!surec.canReadLine() && sure.elapsed() < 180000)
        if (!surec.waitForReadyRead(1000) && surec.state() != QProcess::Running) return {};
    static const QRegularExpression satir(QStringLiteral("^pelinor-demo dinliyor (http://\\S+)\\s*$"));
    const auto es = satir.match(QString::fromUtf8(surec.readLine()));
    return es.hasMatch() ? es.captured(1) : QString();
}

// CPU time of the calling thread in ms.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Sonuc {
    double durmaMs = 0;      // longest gap between ticks
    double durmaCpuMs = 0;   // of which the interface thread ran (the rest it waited for a core)
    double durmaAni = 0;     // when it ended, from the start of the load
    double enUzunIsMs = 0;   // the most interface-thread CPU time between two ticks
    double toplamMs = 0;
    double arayuzCpuMs = 0;  // interface-thread CPU time over the whole load
    int uzunAralik = 0;      // gaps over 16 ms (a frame at 60 Hz)
    QString hata;
};

QCoro::Task<Sonuc> birYukleme(QJsonObject cevap) {
    Sonuc s;
    QElapsedTimer saat;
    saat.start();
    qint64 onceki = 0;
    const double ilkCpu = cpuMs();
    double oncekiCpu = ilkCpu;
    QTimer nabiz;
    nabiz.setTimerType(Qt::PreciseTimer);
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        const qint64 simdi = saat.nsecsElapsed();
        const double cpu = cpuMs();
        const double aralik = (simdi - onceki) / 1e6;
        if (aralik > s.durmaMs) {
            s.durmaMs = aralik;
            s.durmaCpuMs = cpu - oncekiCpu;
            s.durmaAni = simdi / 1e6;
        }
        s.enUzunIsMs = std::max(s.enUzunIsMs, cpu - oncekiCpu);
        if (aralik > 16) ++s.uzunAralik;
        onceki = simdi;
        oncekiCpu = cpu;
    });
    nabiz.start(1);
    try {
        auto yukleme = Veri::yukle(cevap);
        co_await yukleme;
    } catch (const std::exception &e) {
        s.hata = QString::fromUtf8(e.what());
    }
    // The gap up to the load's end counts too.
    const double son = (saat.nsecsElapsed() - onceki) / 1e6, cpu = cpuMs();
    if (son > s.durmaMs) {
        s.durmaMs = son;
        s.durmaCpuMs = cpu - oncekiCpu;
        s.durmaAni = saat.nsecsElapsed() / 1e6;
    }
    s.enUzunIsMs = std::max(s.enUzunIsMs, cpu - oncekiCpu);
    s.toplamMs = saat.nsecsElapsed() / 1e6;
    s.arayuzCpuMs = cpu - ilkCpu;
    nabiz.stop();
    co_return s;
}

QCoro::Task<int> calistir(Secim secim) {
    QProcess demo;
    const QString taban = demoBaslat(demo, secim);
    if (taban.isEmpty()) {
        std::fprintf(stderr, "durma_bench: the demo provider did not start (%s): %s\n", qPrintable(secim.demo),
                     demo.readAllStandardError().constData());
        co_return 1;
    }
    std::printf("demo provider (big catalogue) at %s\n", qPrintable(taban));
    QJsonObject cevap;
    cevap.insert(QStringLiteral("durum"), QStringLiteral("ok"));
    cevap.insert(QStringLiteral("domain"), taban);
    cevap.insert(QStringLiteral("username"), secim.kullanici);
    cevap.insert(QStringLiteral("password"), secim.sifre);

    double enUzun = 0;
    int kod = 0;
    for (int i = 1; i <= secim.tekrar; ++i) {
        Veri::_bosalt();
        auto yukleme = birYukleme(cevap);
        const Sonuc s = co_await yukleme;
        if (!s.hata.isEmpty()) {
            std::fprintf(stderr, "durma_bench: the load failed: %s\n", qPrintable(s.hata));
            kod = 1;
            break;
        }
        std::printf("run %d: load %.0f ms; %lld TV channels, %lld radio stations, %lld categories, %lld newest films, "
                    "%lld newest series, account %s\n",
                    i, s.toplamMs, qint64(Veri::kanallar.size()), qint64(Veri::radyolar.size()),
                    qint64(Veri::kategoriler.size()), qint64(Veri::filmler.size()), qint64(Veri::diziler.size()),
                    Veri::hesap.isEmpty() ? "missing" : "present");
        std::printf("  longest stall %.1f ms (ending at %.0f ms; the interface thread ran %.1f ms of it), %d gaps over 16 ms;\n"
                    "  most interface-thread work between two ticks %.1f ms; interface-thread CPU over the load %.0f ms\n",
                    s.durmaMs, s.durmaAni, s.durmaCpuMs, s.uzunAralik, s.enUzunIsMs, s.arayuzCpuMs);
        std::fflush(stdout);
        enUzun = std::max(enUzun, s.durmaMs);
    }
    Veri::_bosalt();
    demo.terminate();
    if (!demo.waitForFinished(5000)) demo.kill();
    if (kod == 0) std::printf("en uzun durma %.1f\n", enUzun);
    co_return kod;
}

QCoro::Task<> calistirVeCik(Secim secim) {
    auto gorev = calistir(std::move(secim));
    const int kod = co_await gorev;
    QCoreApplication::exit(kod);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication uygulama(argc, argv);
    Secim secim;
    const QStringList a = QCoreApplication::arguments();
    for (qsizetype i = 1; i < a.size(); ++i) {
        const bool degerVar = i + 1 < a.size();
        if (a[i] == u"--tekrar" && degerVar) secim.tekrar = std::max(1, a[++i].toInt());
        else if (a[i] == u"--kullanici" && degerVar) secim.kullanici = a[++i];
        else if (a[i] == u"--sifre" && degerVar) secim.sifre = a[++i];
        else if (!a[i].startsWith(u"--")) secim.demo = a[i];
        else {
            std::fprintf(stderr, "usage: durma_bench [PELINOR_DEMO] [--tekrar N] [--kullanici U] [--sifre P]\n");
            return 1;
        }
    }
    if (secim.demo.isEmpty()) secim.demo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pelinor-demo"));
    if (!QFileInfo(secim.demo).isExecutable()) {
        std::fprintf(stderr, "durma_bench: no demo provider at %s\n", qPrintable(secim.demo));
        return 1;
    }
    QTimer::singleShot(0, &uygulama, [secim] { calistirVeCik(secim); });
    return QCoreApplication::exec();
}
