// The guide grid on 50,000 channels of one category: the interface-thread time of opening the
// screen (RehberEkran.qml with its controller) and of each Down, Right and Page Down key, against
// the goals of 100 ms for the opening and 8 ms for a key. The source makes every channel's
// programmes when asked (one every 45 minutes), so what is timed is the grid's own work: the rows
// in view, their cells in the window, the scrolling. The view is laid out but not drawn (a render
// control that never renders): the bindings, the delegates the list makes and the deferred
// scrolling, not the pixels, which the render thread draws. The opening is also timed with 20
// channels in the same run, so that what 50,000 add shows. Last line: "rehber tus orani <the
// slowest key of all runs / 8 ms>", below 1 when every key meets the goal.
#include "olcum.h"
#include "rehber_deneme.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using olcum::enCok;
using olcum::medyan;
using olcum::ms;

constexpr double kTusHedefi = 8.0;
constexpr double kAcilisHedefi = 100.0;
constexpr int kKanal = 50000;

// The frame's interface-thread work after an input: deferred calls, then the layout.
void kareHazirla(QQuickRenderControl &denetim) {
    QCoreApplication::processEvents();
    denetim.polishItems();
}

void kanallariKur(int adet) {
    Veri::kanallar.clear();
    Veri::kanallar.reserve(adet);
    for (int i = 0; i < adet; ++i) {
        Kanal k = rehberKanali(QString::number(1000 + i), QStringLiteral("1"), QStringLiteral("TR Kanal %1 HD").arg(i + 1));
        k.logo = QStringLiteral("yerel");  // the service logo: no picture is fetched
        Veri::kanallar.append(k);
    }
}

}  // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication uygulama(argc, argv);
    QTemporaryDir dizin;
    qputenv("XDG_CONFIG_HOME", dizin.path().toUtf8());
    Dil::kur(QStringLiteral("tr"));
    rehberDuzeniKur();
    const QDateTime simdi = Saat::gecerli().tarih().toLocalTime();
    RehberEkran::_kaynakYap = [&simdi](QObject *ebeveyn) { return new UretilenKaynak(simdi.addSecs(-6 * 3600), ebeveyn); };
    Veri::kategoriler = {{QStringLiteral("1"), QStringLiteral("Ulusal")}};

    QQmlEngine motor;
    motor.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickRenderControl denetim;
    QQuickWindow pencere(&denetim);
    pencere.resize(1920, 1080);
    QQmlComponent bilesen(&motor, QUrl(QStringLiteral("qrc:/qt/qml/Pelinor/ekranlar/rehber/RehberEkran.qml")));
    if (bilesen.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(bilesen.errorString()));
        return 1;
    }

    auto ac = [&](int tur, std::vector<double> &v) {
        QElapsedTimer sure;
        sure.start();
        std::unique_ptr<QQuickItem> ekran(qobject_cast<QQuickItem *>(bilesen.create()));
        if (!ekran) return ekran;
        ekran->setParentItem(pencere.contentItem());
        ekran->setSize(QSizeF(1920, 1080));
        kareHazirla(denetim);
        kareHazirla(denetim);  // the deferred scrolling to the highlighted row
        if (tur > 0) v.push_back(ms(sure));
        return ekran;
    };
    auto kapat = [](std::unique_ptr<QQuickItem> ekran) {
        ekran->findChild<RehberEkran *>(QStringLiteral("rehberDurum"))->kapandi();
        ekran.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };

    struct Tus {
        const char *ad;
        int tus;
        int kez;
    };
    const std::vector<Tus> tuslar = {{"Down", Qt::Key_Down, 40}, {"Right", Qt::Key_Right, 12}, {"Page Down", Qt::Key_PageDown, 40}};
    std::vector<double> acilis, acilisKucuk;
    std::map<std::string, std::vector<double>> sureler;
    int satirlar = 0;
    for (int tur = 0; tur < 8; ++tur) {
        kanallariKur(20);
        auto kucuk = ac(tur, acilisKucuk);
        if (!kucuk) {
            std::fprintf(stderr, "%s\n", qPrintable(bilesen.errorString()));
            return 1;
        }
        kapat(std::move(kucuk));
        kanallariKur(kKanal);
        auto ekran = ac(tur, acilis);
        auto *durum = ekran->findChild<RehberEkran *>(QStringLiteral("rehberDurum"));
        if (!durum || durum->kanalSayisi() != kKanal) {
            std::fprintf(stderr, "the grid did not open on %d channels\n", kKanal);
            return 1;
        }
        QElapsedTimer sure;
        for (const Tus &t : tuslar) {
            for (int i = 0; i < t.kez; ++i) {
                sure.start();
                durum->_tus(t.tus);
                const double tusMs = ms(sure);
                QCoreApplication::processEvents();
                const double olayMs = ms(sure);
                denetim.polishItems();
                if (tur > 0) sureler[t.ad].push_back(ms(sure));
                if (tur > 0) sureler[std::string(t.ad) + " (key)"].push_back(tusMs);
                if (tur > 0) sureler[std::string(t.ad) + " (events)"].push_back(olayMs);
            }
            durum->_tus(Qt::Key_Home);
            kareHazirla(denetim);
        }
        {
            auto *model = durum->kanalModeli();
            sure.start();
            for (int r = 30000 + tur * 40; r < 30020 + tur * 40; ++r) model->data(model->index(r, 0), RehberModeli::HucrelerRolu);
            if (tur > 0) sureler["20 rows' cells (C++)"].push_back(ms(sure));
            sure.start();
            for (int r = 30000 + tur * 40; r < 30020 + tur * 40; ++r) model->data(model->index(r, 0), RehberModeli::HucrelerRolu);
            if (tur > 0) sureler["20 rows' cells again (C++)"].push_back(ms(sure));
        }
        auto *liste = ekran->findChild<QQuickItem *>(QStringLiteral("rehberListesi"));
        satirlar = 0;
        for (QQuickItem *c : liste->property("contentItem").value<QQuickItem *>()->childItems()) satirlar += c->objectName().startsWith(u"satir");
        kapat(std::move(ekran));
    }
    Tercihler::kapat();

    std::printf("%d channels in one category, programmes every 45 minutes; medians of 7 runs (interface thread, controller "
                "and view laid out at 1920x1080)\n", kKanal);
    std::printf("%-28s median %7.2f ms  max %7.2f ms  (goal %.0f ms)\n", "opening the grid", medyan(acilis), enCok(acilis), kAcilisHedefi);
    std::printf("%-28s median %7.2f ms  max %7.2f ms\n", "opening it with 20 channels", medyan(acilisKucuk), enCok(acilisKucuk));
    double enYavas = 0;
    for (const Tus &t : tuslar) {
        const std::vector<double> &v = sureler[t.ad];
        std::printf("%-28s median %7.2f ms  max %7.2f ms  (%zu keys, goal %.0f ms)\n", t.ad, medyan(v), enCok(v), v.size(), kTusHedefi);
        enYavas = std::max(enYavas, enCok(v));
        std::printf("  of which the key table %.2f ms, with the deferred calls %.2f ms (medians)\n",
                    medyan(sureler[std::string(t.ad) + " (key)"]), medyan(sureler[std::string(t.ad) + " (events)"]));
    }
    std::printf("the cells of 20 rows far down (controller): first time median %.2f ms, again %.2f ms\n",
                medyan(sureler["20 rows' cells (C++)"]), medyan(sureler["20 rows' cells again (C++)"]));
    std::printf("row delegates after the keys: %d\n", satirlar);
    std::printf("rehber acilis orani %.3f\n", enCok(acilis) / kAcilisHedefi);
    std::printf("rehber tus orani %.3f\n", enYavas / kTusHedefi);
    return 0;
}
