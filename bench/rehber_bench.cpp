// Guide import benchmark: the big demo catalogue's XMLTV guide (10,000 channels with three
// days of programmes, gzip) imported from the demo provider over loopback into the store, as
// the program does after the catalogue loads. Figures: the import's time, the programmes
// stored, the growth of resident memory above what the process held before the import, and
// the longest interface-thread stall while it ran (a 1 ms timer on the main thread), and the
// time of reading a screenful of channels from the store. Goals:
// within 64 MB, no stall over 16 ms. Last line: "rehber durma orani <longest stall / 16 ms>".
#include "olcum.h"
#include "ag/ag.h"
#include "rehber/rehber_aktarimi.h"
#include "rehber/rehber_deposu.h"
#include "xtream/xtream.h"
#include "demo_sureci.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>

namespace {

// Resident memory in KiB, from /proc/self/status.
qint64 yerlesikKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (QByteArray satir = f.readLine(); !satir.isEmpty(); satir = f.readLine())
        if (satir.startsWith("VmRSS:")) return satir.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication uygulama(argc, argv);
    QTemporaryDir dizin;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dizin.filePath(QStringLiteral("onbellek"))));

    Demo demo;
    if (!demo.baslat({QStringLiteral("--katalog"), QStringLiteral("buyuk")}, 120000)) {
        std::fprintf(stderr, "rehber_bench: the demo provider did not start\n");
        return 1;
    }
    const Xtream x(demo.taban, QStringLiteral("demo"), QStringLiteral("demo"));
    const QList<Kanal> kanallar = QCoro::waitFor(x.canliKanallar());
    // The demo makes its guide on the first request: made here, outside the figures, and the
    // bytes dropped as they come.
    qint64 dosyaBayt = 0;
    QCoro::waitFor(Ag::akit(x.rehberAdresi(), {}, 120000, [](int, qint64) { return true; },
                            [&dosyaBayt](const QByteArray &p) {
                                dosyaBayt += p.size();
                                return true;
                            }));

    RehberDeposu depo(dizin.filePath(QStringLiteral("rehber.sqlite")));
    RehberAktarimi aktarim(depo);
    const qint64 onceKb = yerlesikKb();
    qint64 zirveKb = onceKb;
    double enUzunDurma = 0;
    QElapsedTimer adim;
    QTimer tik;
    tik.setTimerType(Qt::PreciseTimer);
    tik.setInterval(1);
    QObject::connect(&tik, &QTimer::timeout, [&] {
        enUzunDurma = std::max(enUzunDurma, olcum::ms(adim));
        adim.restart();
        zirveKb = std::max(zirveKb, yerlesikKb());
    });
    QElapsedTimer sure;
    sure.start();
    adim.start();
    tik.start();
    const QString hata = QCoro::waitFor(aktarim.aktar(x.rehberAdresi(), kanallar, QStringLiteral("demo")));
    tik.stop();
    const double ms = olcum::ms(sure);
    if (!hata.isEmpty()) {
        std::fprintf(stderr, "rehber_bench: the import failed: %s\n", qPrintable(hata));
        return 1;
    }
    qint64 programlar = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sayim"));
        db.setDatabaseName(depo.dosya());
        db.open();
        QSqlQuery q(QStringLiteral("SELECT count(*), count(DISTINCT kanal) FROM program"), db);
        q.next();
        programlar = q.value(0).toLongLong();
        std::printf("rehber kanal %lld\n", q.value(1).toLongLong());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sayim"));
    // What the grid asks for a screenful: 20 channels' next two and a half hours.
    QStringList kimlikler;
    for (const Kanal &k : kanallar)
        if (!k.radyo && !k.epgId.isEmpty()) kimlikler << k.epgId;
    std::vector<double> okumalar;
    qint64 okunan = 0;
    const QDateTime simdi = QDateTime::currentDateTime();
    for (int i = 0; i + 20 <= kimlikler.size() && okumalar.size() < 200; i += 97) {
        QElapsedTimer t;
        t.start();
        const auto h = depo.programlar(kimlikler.mid(i, 20), simdi.addSecs(-1800), simdi.addSecs(2 * 3600));
        okumalar.push_back(olcum::ms(t));
        for (const auto &liste : h) okunan += liste.size();
    }
    const double artisMb = double(zirveKb - onceKb) / 1024.0;
    std::printf("rehber dosya %.1f MB (gzip)\n", double(dosyaBayt) / 1048576.0);
    std::printf("rehber program %lld\n", programlar);
    std::printf("rehber aktarim %.0f ms\n", ms);
    std::printf("rehber depo %.1f MB\n", double(QFileInfo(depo.dosya()).size()) / 1048576.0);
    std::printf("rehber okuma 20 kanal: medyan %.2f ms, en cok %.2f ms (%zu okuma, %lld program)\n", olcum::medyan(okumalar),
                olcum::enCok(okumalar), okumalar.size(), okunan);
    std::printf("rehber bellek artisi %.1f MB (hedef 64)\n", artisMb);
    std::printf("rehber en uzun durma %.2f ms (hedef 16)\n", enUzunDurma);
    std::printf("rehber bellek orani %.3f\n", artisMb / 64.0);
    std::printf("rehber durma orani %.3f\n", enUzunDurma / 16.0);
    return 0;
}
