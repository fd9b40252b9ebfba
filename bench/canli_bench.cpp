// Live TV screen list benchmark on a 49,000-channel catalogue in 300 categories (made in
// process): interface-thread time of opening the screen, of switching to the all-channels list
// and of each keystroke of a search, against the 16 ms of one frame. For the keystrokes it also
// times the plain way (building and folding the whole list again on every keystroke) in the
// same run (whole-text replacements for the folding). Last line: "canli tus orani <ours / plain>".
#include "olcum.h"
#include "depolar/duzen.h"
#include "ekranlar/canli/canli_ekran.h"
#include "oynatici/mpv_oynatici.h"
#include "depolar/tercihler.h"
#include "xtream/veri.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using olcum::ms;
using olcum::medyan;

// Folding done the plain way, with whole-text replacements.
QString duzKatla(const QString &metin) {
    QString s = metin;
    s.replace(u'İ', u'i').replace(u'I', u'ı');
    s = s.toLower();
    s.replace(u'ı', u'i').replace(u'ş', u's').replace(u'ğ', u'g').replace(u'ü', u'u').replace(u'ö', u'o').replace(u'ç', u'c');
    return s;
}

void katalogKur() {
    static const char *onekler[] = {"TR", "DE", "FR", "UK", "NL", "AR", "US", "IT"};
    static const char *temalar[] = {"Haber", "Spor", "Sinema", "Belgesel", "Çocuk", "Müzik", "Dizi", "Yaşam"};
    for (int k = 0; k < 300; ++k)
        Veri::kategoriler.append({QString::number(k + 1), QStringLiteral("%1 %2 %3").arg(QLatin1String(onekler[k % 8]),
                                                                                       QString::fromUtf8(temalar[(k / 8) % 8]))
                                                              .arg(k)});
    Veri::kanallar.reserve(49000);
    for (int i = 0; i < 49000; ++i) {
        Kanal kanal;
        kanal.sid = QString::number(100000 + i);
        kanal.kategoriId = QString::number(i % 300 + 1);
        kanal.ad = QStringLiteral("%1 %2 %3%4").arg(QLatin1String(onekler[i % 8]), QString::fromUtf8(temalar[(i / 8) % 8]))
                       .arg(i).arg(i % 3 == 0 ? QStringLiteral(" HD") : QString());
        kanal.logo = QStringLiteral("http://127.0.0.1:9/logo/%1.png").arg(i);
        Veri::kanallar.append(kanal);
    }
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication uygulama(argc, argv);
    QTemporaryDir dizin;
    qputenv("XDG_CONFIG_HOME", dizin.path().toUtf8());
    qputenv("ZEFIRA_PANEL", "http://127.0.0.1:9");
    QCoro::waitFor(Duzen::yukle());
    katalogKur();
    Veri::xtream = std::make_shared<const Xtream>(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("u"), QStringLiteral("p"));
    CanliEkran::_oynaticiYap = [](QObject *ebeveyn) {
        OynaticiSecenekleri s;
        s.goruntu = false;
        s.sesCikisi = false;
        return new MpvOynatici(s, ebeveyn);
    };
    const QStringList tuslar = {QStringLiteral("h"), QStringLiteral("ha"), QStringLiteral("hab"), QStringLiteral("habe"),
                                QStringLiteral("haber"), QStringLiteral("haber "), QStringLiteral("haber 1"),
                                QStringLiteral("haber 12")};

    std::vector<double> yapim, acilis, tum, ilkTus, tus, duz;
    for (int tur = 0; tur < 7; ++tur) {
        QElapsedTimer t;
        t.start();
        auto ekran = std::make_unique<CanliEkran>();
        yapim.push_back(ms(t));
        ekran->acildi();
        acilis.push_back(ms(t));
        // A person's first key comes well after the screen appeared: 150 ms of an idle event loop.
        QElapsedTimer bos;
        bos.start();
        while (bos.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

        ekran->liste()->katSec(int(ekran->liste()->durum()._kategoriler.size()) - 1);  // a provider category
        int tumSira = 0;
        for (int i = 0; i < ekran->liste()->durum()._kategoriler.size(); ++i)
            if (ekran->liste()->durum()._kategoriler[i].id == Duzen::kTum) tumSira = i;
        t.restart();
        ekran->liste()->katSec(tumSira);
        tum.push_back(ms(t));

        for (const QString &metin : tuslar) {
            t.restart();
            ekran->liste()->_sorguDegis(metin);
            (metin.size() == 1 ? ilkTus : tus).push_back(ms(t));
        }
        // The plain way: the whole list built and folded again for every keystroke.
        for (const QString &metin : tuslar) {
            t.restart();
            const QList<Kanal> hepsi = Duzen::kanallar(Duzen::kTum, Veri::gorunurKanallar());
            const QString aranan = duzKatla(metin);
            QList<Kanal> bulunan;
            for (const Kanal &k : hepsi)
                if (duzKatla(k.ad).contains(aranan)) bulunan.append(k);
            duz.push_back(ms(t));
        }
        ekran->kapandi();
        ekran.reset();
        QCoreApplication::processEvents();
    }
    Tercihler::kapat();
    std::printf("49,000 channels, 300 categories; medians of 7 runs (interface thread, one frame = 16 ms)\n");
    std::printf("opening the screen:            median %7.2f ms  max %7.2f ms\n", medyan(acilis), *std::max_element(acilis.begin(), acilis.end()));
    std::printf("switching to all channels:     median %7.2f ms  max %7.2f ms\n", medyan(tum), *std::max_element(tum.begin(), tum.end()));
    std::printf("first search keystroke:        median %7.2f ms  max %7.2f ms  (folds every name once)\n", medyan(ilkTus),
                *std::max_element(ilkTus.begin(), ilkTus.end()));
    std::printf("later search keystrokes:       median %7.2f ms  max %7.2f ms\n", medyan(tus), *std::max_element(tus.begin(), tus.end()));
    std::printf("plain refolding per keystroke: median %7.2f ms\n", medyan(duz));
    {
        QElapsedTimer t;
        t.start();
        const QList<Kanal> g = Veri::gorunurKanallar();
        const double a = ms(t);
        t.restart();
        const QList<Kanal> d = Duzen::kanallar(Duzen::kTum, g);
        std::printf("parts: visible channels %.2f ms, all-channels order %.2f ms, player made median %.2f ms max %.2f ms\n",
                    a, ms(t), medyan(yapim), *std::max_element(yapim.begin(), yapim.end()));
    }
    std::printf("canli tus orani %.3f\n", medyan(tus) / std::max(1e-9, medyan(duz)));
    return 0;
}
