// Update download benchmark: a 128 MiB update from the demo provider on loopback, downloaded by
// the update service (written and hashed as it arrives) and, in the same run, fetched whole into
// memory by the ordinary GET as the baseline. Figures: the time of each and the growth of the
// process's resident memory while it runs (sampled every 10 ms). Last line: "guncelleme bellek
// orani <the download's memory growth / the whole-body GET's>", far below 1 when the download
// never holds the file.
#include "ag/ag.h"
#include "panel/guncelleme.h"
#include "panel/panel.h"

#include "demo_sureci.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr qint64 kBoyut = 128LL * 1024 * 1024;

// Resident memory in KiB, from /proc/self/status.
qint64 yerlesikKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (satir.startsWith("VmRSS:")) return satir.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

struct Olcum {
    double saniye = 0;
    qint64 buyumeKb = 0;
    bool tamam = false;
};

// Runs `is` while sampling the resident memory.
template <typename T>
Olcum olc(QCoro::Task<T> is, bool (*basarili)(const T &)) {
    Olcum o;
    const qint64 once = yerlesikKb();
    qint64 enCok = once;
    QTimer ornek;
    QObject::connect(&ornek, &QTimer::timeout, [&] { enCok = std::max(enCok, yerlesikKb()); });
    ornek.start(10);
    QElapsedTimer sure;
    sure.start();
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            const T sonuc = co_await is;
            o.tamam = basarili(sonuc);
        } catch (const std::exception &) {
            o.tamam = false;
        }
    }());
    o.saniye = double(sure.nsecsElapsed()) / 1e9;
    enCok = std::max(enCok, yerlesikKb());
    o.buyumeKb = enCok - once;
    return o;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication uygulama(argc, argv);
    QTemporaryDir dizin;
    qputenv("TMPDIR", QFile::encodeName(dizin.path()));
    const QString dosya = dizin.filePath(QStringLiteral("pelinor-tv_9.0_amd64.deb"));
    {
        QFile f(dosya);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        QByteArray parca(1024 * 1024, '\0');
        for (qint64 i = 0; i < kBoyut / parca.size(); ++i) {
            for (qsizetype j = 0; j < parca.size(); j += 4096) parca[j] = char(i + j);
            f.write(parca);
        }
    }
    Demo demo;
    if (!demo.baslat({QStringLiteral("--guncelleme"), QStringLiteral("9.0"), QStringLiteral("--guncelleme-dosya"), dosya},
                     60000)) {
        std::fprintf(stderr, "the demo provider did not start\n");
        return 1;
    }
    QFile::remove(dosya);
    std::optional<YeniSurum> yeni;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        auto d = Guncelleme::_denetle({demo.taban});
        yeni = co_await d;
    }());
    if (!yeni) return 1;

    const Olcum akis = olc<QString>(Guncelleme::indir(*yeni, [](double) {}),
                                    [](const QString &yol) { return QFile(yol).size() == kBoyut; });
    const Olcum butun = olc<HttpYanit>(Ag::al(QUrl(yeni->url), {}, 600000, std::numeric_limits<qint64>::max()),
                                       [](const HttpYanit &y) { return y.govde.size() == kBoyut; });
    if (!akis.tamam || !butun.tamam) {
        std::fprintf(stderr, "a download failed (streamed %d, whole %d)\n", akis.tamam, butun.tamam);
        return 1;
    }
    std::printf("update download of %lld MiB on loopback\n", kBoyut / (1024 * 1024));
    std::printf("  streamed to file with SHA-256: %.2f s (%.0f MiB/s), resident memory +%lld KiB\n", akis.saniye,
                double(kBoyut) / 1048576.0 / akis.saniye, akis.buyumeKb);
    std::printf("  whole body in memory (baseline): %.2f s (%.0f MiB/s), resident memory +%lld KiB\n", butun.saniye,
                double(kBoyut) / 1048576.0 / butun.saniye, butun.buyumeKb);
    std::printf("guncelleme bellek orani %.3f\n", double(akis.buyumeKb) / double(std::max<qint64>(1, butun.buyumeKb)));
    return 0;
}
