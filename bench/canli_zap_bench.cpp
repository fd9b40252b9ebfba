// Zapping in the live TV screen against the bare player, in one process and the same run: the time
// from Page Down in the screen's controller to the first decoded picture of the next channel,
// and from a bare player's open of that same channel to its first picture (both without a window;
// each player is kept between rounds, as the screen keeps its own). Rounds alternate which goes
// first. Then two 5-second key storms (Page Down held) and the resident memory after each. Last
// line: "canli zap orani <screen / bare player>" (medians).
//
//   canli_zap_bench PELINOR_DEMO [ROUNDS]
#include "olcum.h"
#include "depolar/ayar.h"
#include "depolar/duzen.h"
#include "ekranlar/canli/canli_ekran.h"
#include "oynatici/mpv_oynatici.h"
#include "panel/panel.h"
#include "depolar/tercihler.h"
#include "xtream/veri.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using olcum::medyan;

MpvOynatici *resimsizOynatici(QObject *ebeveyn) {
    OynaticiSecenekleri s;
    s.goruntu = false;
    s.sesCikisi = false;
    return new MpvOynatici(s, ebeveyn);
}

// Runs the event loop until `o` shows a picture of its current stream; the elapsed ms of `sure`,
// or -1 after 20 s. `simdiden`: a picture showing already counts (otherwise only a change does,
// since right after a zap the previous stream may still show).
double resmeKadar(MedyaOynatici *o, const QElapsedTimer &sure, bool simdiden = false) {
    auto gosteriyor = [o] { return o->durum().oynuyor && !o->durum().tamponlaniyor && o->durum().genislik > 0; };
    if (simdiden && gosteriyor()) return double(sure.nsecsElapsed()) / 1e6;
    QEventLoop dongu;
    auto bak = [&] {
        if (gosteriyor()) dongu.quit();
    };
    QObject::connect(o, &MedyaOynatici::tamponDegisti, &dongu, bak);
    QObject::connect(o, &MedyaOynatici::oynuyorDegisti, &dongu, bak);
    QObject::connect(o, &MedyaOynatici::resimBoyutuDegisti, &dongu, bak);
    QTimer::singleShot(20000, &dongu, [&] { dongu.exit(1); });
    if (dongu.exec() != 0) return -1;
    return double(sure.nsecsElapsed()) / 1e6;
}

// Lets the previous stream go: the picture size drops to 0 when a new open starts.
void bosalt(int ms) {
    QEventLoop d;
    QTimer::singleShot(ms, &d, &QEventLoop::quit);
    d.exec();
}

// Resident memory of this process in KiB (Linux), 0 when unknown.
long rssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &satir : f.readAll().split('\n'))
        if (satir.startsWith("VmRSS:")) return satir.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList a = uygulama.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "usage: canli_zap_bench PELINOR_DEMO [ROUNDS]\n");
        return 2;
    }
    const int turlar = a.size() > 2 ? a[2].toInt() : 8;
    QTemporaryDir dizin;
    qputenv("XDG_CONFIG_HOME", dizin.path().toUtf8());
    QProcess demo;
    demo.start(a[1], {QStringLiteral("--port"), QStringLiteral("0")});
    if (!demo.waitForReadyRead(20000)) return 1;
    const QString taban = QString::fromUtf8(demo.readLine()).trimmed().section(u' ', -1);
    qputenv("ZEFIRA_PANEL", taban.toUtf8());
    QCoro::waitFor(Duzen::yukle());
    bool yuklendi = false;
    QCoro::waitFor([](bool *tamam, QString t) -> QCoro::Task<> {
        try {
            auto yukleme = Veri::yukle(QJsonObject{{"durum", "ok"}, {"domain", t}, {"username", "demo"}, {"password", "demo"}});
            co_await yukleme;
            *tamam = true;
        } catch (...) {
        }
    }(&yuklendi, taban));
    if (!yuklendi || Veri::kanallar.isEmpty()) {
        std::fprintf(stderr, "the demo catalogue did not load\n");
        return 1;
    }
    CanliEkran::_oynaticiYap = resimsizOynatici;
    CanliEkran ekran;
    ekran.acildi();
    QElapsedTimer ilk;
    ilk.start();
    if (resmeKadar(ekran.oynatma()->oynatici(), ilk) < 0) return 1;
    // Gone before the application object (libmpv is let go on its thread pool).
    std::unique_ptr<MedyaOynatici> yalinSahibi(resimsizOynatici(nullptr));
    MedyaOynatici *yalin = yalinSahibi.get();

    std::vector<double> ekrandaki, yalinda;
    for (int i = 0; i < turlar; ++i) {
        const QList<Kanal> &liste = ekran.liste()->durum()._kanallar;
        const Kanal sonraki = liste[(ekran.liste()->kanalIndex() + 1) % liste.size()];
        const QString adres = Veri::xtream->yayinAdresi(sonraki, Ayar::bicim);
        auto ekranZap = [&] {
            QElapsedTimer t;
            t.start();
            ekran.tuslar()->tus(Qt::Key_PageDown);
            bosalt(0);
            const double ms = resmeKadar(ekran.oynatma()->oynatici(), t);
            ekrandaki.push_back(ms);
            return ms;
        };
        auto yalinAc = [&] {
            QElapsedTimer t;
            t.start();
            auto acilis = yalin->ac(adres, Panel::akisBasliklari());
            bosalt(0);
            const double ms = resmeKadar(yalin, t);
            yalinda.push_back(ms);
            return ms;
        };
        double e = 0, y = 0;
        if (i % 2) {
            y = yalinAc();
            e = ekranZap();
        } else {
            e = ekranZap();
            y = yalinAc();
        }
        if (e < 0 || y < 0) return 1;
        std::printf("round %d (%s): screen %.0f ms, bare player %.0f ms\n", i + 1, qPrintable(sonraki.sid), e, y);
    }
    // A key storm: Page Down held for 5 s (30 repeats a second), twice; memory after the second
    // storm against after the first, once the last channel shows its picture.
    long rss[2] = {0, 0};
    for (int firtina = 0; firtina < 2; ++firtina) {
        QEventLoop d;
        QTimer tekrar;
        QObject::connect(&tekrar, &QTimer::timeout, [&] { ekran.tuslar()->tus(Qt::Key_PageDown); });
        tekrar.start(33);
        QTimer::singleShot(5000, &d, &QEventLoop::quit);
        d.exec();
        tekrar.stop();
        QElapsedTimer t;
        t.start();
        if (resmeKadar(ekran.oynatma()->oynatici(), t, true) < 0) return 1;
        bosalt(2000);
        rss[firtina] = rssKb();
    }
    std::printf("key storm: playing %s after it; resident memory after the first storm %ld KiB, after the second %ld KiB\n",
                qPrintable(ekran.oynatma()->oynayanSid()), rss[0], rss[1]);
    ekran.kapandi();
    demo.kill();
    demo.waitForFinished();
    Tercihler::kapat();
    std::printf("median Page Down to picture: screen %.0f ms, bare player open to picture %.0f ms\n", medyan(ekrandaki),
                medyan(yalinda));
    std::printf("canli zap orani %.3f\n", medyan(ekrandaki) / std::max(1e-9, medyan(yalinda)));
    return 0;
}
