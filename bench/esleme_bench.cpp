// Mapping benchmark: a get_vod_streams answer of 100,000 films as real servers send it (~35 MB),
// mapped onto records by the program's simdjson reader (afislerHizli) and by a plain Qt JSON
// mapping (QJsonDocument::fromJson + afislerQt), in one run. Reports the median wall time of each
// path, and the peak memory of each, measured in a fresh child process of this program (VmHWM
// after mapping minus VmHWM with the body in memory), so neither path sees the other's heap.
//
//   esleme_bench [--tekrar N] [--adet N] [--yalniz simd|qt] [--yaz DOSYA]
//
// Last two lines: "esleme hiz orani <qt/simd>" and "esleme bellek orani <simd/qt>".
#include "olcum.h"
#include "xtream/esleme.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using olcum::medyan;

constexpr AfisTuru kTur{false, false};  // the full film list

// A film list with the fields, value types and oddities of real answers: ratings as texts with
// one or three decimals, as numbers and as "", "\/"-escaped addresses, \u escapes and raw UTF-8
// in names, custom_sid "" or null, added as a text.
QByteArray filmListesi(int adet) {
    std::mt19937 rastgele(20240601);
    auto zar = [&rastgele](int n) { return int(rastgele() % unsigned(n)); };
    static const char *const kelimeler[] = {
        "The", "Last", "Night", "Road", "Kırmızı", "Oda", "Secret", "Garden", "Return", "of", "Shadow", "City",
        "m\\u00f6rderische", "Hochzeit", "Yaz", "Gecesi", "Lost", "River", "\\u00c7\\u0131kmaz", "Sokak", "Blue", "Moon",
        "Winter", "Story", "Dark", "Water", "Les", "Enfants", "du", "Paradis", "Ölümsüz", "Aşk", "Silent", "Hill"};
    constexpr int kKelime = int(sizeof kelimeler / sizeof *kelimeler);
    static const char kHarfler[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static const char *const uzantilar[] = {"mkv", "mp4", "mp4", "mkv", "avi"};

    QByteArray g;
    g.reserve(qsizetype(adet) * 380);
    g += '[';
    for (int i = 0; i < adet; ++i) {
        if (i) g += ',';
        QByteArray ad;
        const int kelime = 4 + zar(5);
        for (int k = 0; k < kelime; ++k) {
            if (k) ad += ' ';
            ad += kelimeler[zar(kKelime)];
        }
        const int yil = 1960 + zar(66);
        QByteArray puan;
        switch (zar(10)) {
        case 0: case 1: case 2: case 3: case 4:
            puan = '"' + QByteArray::number(1 + zar(9)) + '.' + QByteArray::number(zar(10)) + '"';
            break;
        case 5:
            puan = '"' + QByteArray::number(zar(10)) + '.' + QByteArray::number(100 + zar(900)) + '"';
            break;
        case 6:
            puan = QByteArray::number(1 + zar(9));
            break;
        case 7:
            puan = QByteArray::number(1 + zar(9)) + '.' + QByteArray::number(zar(10));
            break;
        default:
            puan = "\"\"";
        }
        if (zar(2) == 0) ad += " | " + QByteArray::number(yil) + " | " + QByteArray::number(zar(10)) + '.' + QByteArray::number(zar(10));
        else ad += " (" + QByteArray::number(yil) + ')';
        QByteArray resim;
        switch (zar(20)) {
        case 0:
            break;
        case 1: case 2: case 3:
            resim = "http:\\/\\/thesenutz.xyz:2052\\/images\\/" + QByteArray::number(1000000 + zar(8999999)) + ".jpg";
            break;
        default:
            resim = "https:\\/\\/image.tmdb.org\\/t\\/p\\/w600_and_h900_bestv2\\/";
            for (int k = 0; k < 27; ++k) resim += kHarfler[zar(62)];
            resim += ".jpg";
        }
        const int bes = zar(50);
        const QByteArray puan5 = zar(4) == 0 ? QByteArray::number(bes / 10) : QByteArray::number(bes / 10.0, 'f', 1);
        g += "{\"num\":" + QByteArray::number(i + 1) + ",\"name\":\"" + ad + "\",\"stream_type\":\"movie\",\"stream_id\":" +
             QByteArray::number(800000 + i * 3 + zar(3)) + ",\"stream_icon\":\"" + resim + "\",\"rating\":" + puan +
             ",\"rating_5based\":" + puan5 + ",\"added\":\"" + QByteArray::number(1500000000 + i * 2700 + zar(2700)) +
             "\",\"category_id\":\"" + QByteArray::number(1 + zar(140)) + "\",\"container_extension\":\"" +
             uzantilar[zar(5)] + "\",\"custom_sid\":" + (zar(3) ? "\"\"" : "null") + ",\"direct_source\":\"\"}";
    }
    g += ']';
    g.squeeze();
    return g;
}

QList<Afis> simdYolu(const QByteArray &govde) {
    return afislerHizli(govde, kTur);
}

QList<Afis> qtYolu(const QByteArray &govde) {
    const QJsonDocument belge = QJsonDocument::fromJson(govde);
    return afislerQt(QJsonValue(belge.array()), kTur);
}

// A field of /proc/self/status in kB.
qint64 durumKb(const char *alan) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray ad = QByteArray(alan) + ':';
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (satir.startsWith(ad)) return satir.mid(ad.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Sets the peak resident size back to the current one (Linux 4.0 and later).
bool tepeyiSifirla() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// CPU time of the calling thread in ms: other load on the machine does not inflate it.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Child: the peak memory of one path, in kB over the baseline, on stdout.
int bellekOlc(const QString &yol, int adet) {
    QByteArray govde = filmListesi(adet);
    const bool sifirlandi = tepeyiSifirla();
    const qint64 taban = durumKb("VmHWM");
    const QList<Afis> sonuc = yol == u"simd" ? simdYolu(govde) : qtYolu(govde);
    const qint64 tepe = durumKb("VmHWM");
    std::printf("%lld %lld %d\n", tepe - taban, qint64(sonuc.size()), int(sifirlandi));
    return 0;
}

struct Bellek {
    qint64 kb = -1;
    bool sifirlandi = false;
};

Bellek cocuktaOlc(const char *yol, int adet) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--bellek"), QString::fromLatin1(yol), QStringLiteral("--adet"), QString::number(adet)});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) return {};
    const QList<QByteArray> parca = p.readAllStandardOutput().trimmed().split(' ');
    if (parca.size() != 3 || parca[1].toInt() <= 0) return {};
    return {parca[0].toLongLong(), parca[2] == "1"};
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    auto secenek = [&a](const char *ad, int varsayilan) {
        const qsizetype i = a.indexOf(QLatin1String(ad));
        return i >= 0 && i + 1 < a.size() ? a[i + 1].toInt() : varsayilan;
    };
    const int adet = secenek("--adet", 100000);
    const int tekrar = std::max(1, secenek("--tekrar", 5));
    if (const qsizetype i = a.indexOf(QStringLiteral("--bellek")); i >= 0 && i + 1 < a.size()) return bellekOlc(a[i + 1], adet);

    const QByteArray govde = filmListesi(adet);
    // The body into a file, for other tools.
    if (const qsizetype i = a.indexOf(QStringLiteral("--yaz")); i >= 0 && i + 1 < a.size()) {
        QFile f(a[i + 1]);
        return f.open(QIODevice::WriteOnly) && f.write(govde) == govde.size() ? 0 : 1;
    }
    // One path alone, for a profiler.
    if (const qsizetype i = a.indexOf(QStringLiteral("--yalniz")); i >= 0 && i + 1 < a.size()) {
        const bool simdMi = a[i + 1] == u"simd";
        QElapsedTimer t;
        t.start();
        const double c = cpuMs();
        for (int r = 0; r < tekrar; ++r) (void)(simdMi ? simdYolu(govde) : qtYolu(govde));
        std::printf("%s: %.1f ms per mapping (CPU %.1f ms)\n", simdMi ? "simdjson" : "Qt JSON", t.nsecsElapsed() / 1e6 / tekrar,
                    (cpuMs() - c) / tekrar);
        return 0;
    }
    std::printf("esleme: %d films, %.1f MB get_vod_streams body, %d repetitions per path\n", adet, govde.size() / 1e6, tekrar);

    // The two paths must agree before their times mean anything.
    const QList<Afis> s = simdYolu(govde), q = qtYolu(govde);
    if (s.size() != adet || s != q) {
        std::fprintf(stderr, "esleme_bench: the readers disagree (%lld / %lld records)\n", qint64(s.size()), qint64(q.size()));
        return 1;
    }

    // Interleaved, so that other load on the machine falls on both paths alike.
    std::vector<double> simd, qt, simdCpu, qtCpu;
    for (int r = 0; r < tekrar; ++r) {
        QElapsedTimer t;
        t.start();
        double c = cpuMs();
        QList<Afis> l = simdYolu(govde);
        simd.push_back(t.nsecsElapsed() / 1e6);
        simdCpu.push_back(cpuMs() - c);
        l = {};
        t.restart();
        c = cpuMs();
        l = qtYolu(govde);
        qt.push_back(t.nsecsElapsed() / 1e6);
        qtCpu.push_back(cpuMs() - c);
    }
    const double ms = medyan(simd), mq = medyan(qt);
    std::printf("simdjson (afislerHizli):          median %8.1f ms  (min %.1f, max %.1f; CPU median %.1f ms)\n", ms,
                *std::min_element(simd.begin(), simd.end()), *std::max_element(simd.begin(), simd.end()), medyan(simdCpu));
    std::printf("Qt JSON (fromJson + afislerQt):   median %8.1f ms  (min %.1f, max %.1f; CPU median %.1f ms)\n", mq,
                *std::min_element(qt.begin(), qt.end()), *std::max_element(qt.begin(), qt.end()), medyan(qtCpu));

    const Bellek bs = cocuktaOlc("simd", adet), bq = cocuktaOlc("qt", adet);
    if (bs.kb < 0 || bq.kb <= 0) {
        std::fprintf(stderr, "esleme_bench: the memory children failed\n");
        return 1;
    }
    if (!bs.sifirlandi || !bq.sifirlandi)
        std::printf("(the peak could not be reset after building the body: figures include that peak)\n");
    std::printf("peak memory over the body, simdjson: %8.1f MB\n", bs.kb / 1024.0);
    std::printf("peak memory over the body, Qt JSON:  %8.1f MB\n", bq.kb / 1024.0);
    std::printf("esleme hiz orani %.2f\n", mq / ms);
    std::printf("esleme bellek orani %.2f\n", double(bs.kb) / double(bq.kb));
    return 0;
}
