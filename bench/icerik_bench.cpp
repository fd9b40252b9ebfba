// Film browser benchmark on the demo provider's big catalogue (100,000 films): the longest
// interface-thread stall while the browser downloads the list (a 1 ms timer on that thread
// records the longest gap between its ticks), then, with the list there, the interface-thread
// time of opening the browser, of switching category and of each keystroke of a six-letter
// search, against the 16 ms of one frame. For the keystrokes it also times the plain way (folding
// every title again on each keystroke) in the same run. Last line: "icerik tus orani <ours / plain>".
#include "olcum.h"
#include "demo_sureci.h"
#include "ekranlar/icerik/icerik_ekran.h"
#include "depolar/izleme.h"
#include "temel/katla.h"
#include "depolar/tercihler.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using olcum::ms;
using olcum::medyan;
using olcum::enCok;

// Runs the event loop until the browser has loaded; the longest gap between two ticks of a 1 ms
// timer meanwhile.
double yuklenirkenDurma(IcerikEkran &e) {
    QElapsedTimer saat;
    saat.start();
    qint64 onceki = 0;
    double enUzun = 0;
    QTimer nabiz;
    nabiz.setTimerType(Qt::PreciseTimer);
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        const qint64 simdi = saat.nsecsElapsed();
        enUzun = std::max(enUzun, (simdi - onceki) / 1e6);
        onceki = simdi;
    });
    nabiz.start(1);
    e.acildi();
    while (e.yukleniyor() && saat.elapsed() < 180000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    enUzun = std::max(enUzun, (saat.nsecsElapsed() - onceki) / 1e6);
    return enUzun;
}

void bosBekle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication uygulama(argc, argv);
    QTemporaryDir dizin;
    qputenv("XDG_CONFIG_HOME", dizin.path().toUtf8());
    QCoro::waitFor(Izleme::yukle());
    Demo demo;
    if (!demo.baslat({QStringLiteral("--katalog"), QStringLiteral("buyuk")}, 180000)) {
        std::printf("the demo provider did not start\n");
        return 1;
    }
    Veri::xtream = std::make_shared<const Xtream>(demo.taban, QStringLiteral("demo"), QStringLiteral("demo"));

    // The download, parsed while the interface thread keeps ticking.
    auto ilk = std::make_unique<IcerikEkran>();
    const double durma = yuklenirkenDurma(*ilk);
    if (!ilk->hata().isEmpty()) {
        std::printf("the film list did not load: %s\n", qPrintable(ilk->hata()));
        return 1;
    }
    const int filmSayisi = ilk->satirSayisi();
    ilk.reset();

    const QStringList tuslar = {QStringLiteral("k"), QStringLiteral("ka"), QStringLiteral("kar"), QStringLiteral("kara"),
                                QStringLiteral("karan"), QStringLiteral("karanl")};
    std::vector<double> acilis, kategori, ilkTus, tus, duz;
    for (int tur = 0; tur < 7; ++tur) {
        QElapsedTimer t;
        t.start();
        auto e = std::make_unique<IcerikEkran>();
        e->acildi();
        while (e->yukleniyor()) QCoreApplication::processEvents();
        acilis.push_back(ms(t));
        bosBekle(150);  // a person's first key comes well after the screen appeared

        const QVariantList kategoriler = e->kategoriler();
        for (int i = 1; i < std::min<qsizetype>(kategoriler.size(), 6); ++i) {
            t.restart();
            e->kategoriSec(i);
            kategori.push_back(ms(t));
        }
        for (const QString &metin : tuslar) {
            t.restart();
            e->sorguDegis(metin);
            (metin.size() == 1 ? ilkTus : tus).push_back(ms(t));
        }
        // The plain way: every title folded again on each keystroke.
        QList<Afis> hepsi;
        const Afis *a = nullptr;
        e->sorguDegis(QString());
        e->_kategoriSec(IcerikEkran::kTumu);
        for (int i = 0; (a = e->izgaraModeli().afis(i)); ++i) hepsi.append(*a);
        for (const QString &metin : tuslar) {
            t.restart();
            const QString aranan = katla(metin);
            std::vector<qsizetype> bulunan;
            for (qsizetype i = 0; i < hepsi.size(); ++i)
                if (katla(hepsi.at(i).ad).contains(aranan)) bulunan.push_back(i);
            duz.push_back(ms(t));
        }
        e->kapandi();
    }
    Tercihler::kapat();
    std::printf("%d films; medians and maxima of 7 runs (interface thread, one frame = 16 ms)\n", filmSayisi);
    std::printf("longest stall while downloading: %7.2f ms\n", durma);
    std::printf("opening the browser:             median %7.2f ms  max %7.2f ms\n", medyan(acilis), enCok(acilis));
    std::printf("switching category:              median %7.2f ms  max %7.2f ms\n", medyan(kategori), enCok(kategori));
    std::printf("first search keystroke:          median %7.2f ms  max %7.2f ms\n", medyan(ilkTus), enCok(ilkTus));
    std::printf("later search keystrokes:         median %7.2f ms  max %7.2f ms\n", medyan(tus), enCok(tus));
    std::printf("plain refolding per keystroke:   median %7.2f ms\n", medyan(duz));
    std::printf("icerik tus orani %.3f\n", medyan(tus) / std::max(1e-9, medyan(duz)));
    return 0;
}
