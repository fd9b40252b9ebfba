// Radio screen benchmark on the big catalogue's 1,000 stations (made in process as the demo's big
// catalogue has them: 49,000 TV channels and 1,000 stations in 10 radio categories, 300 categories
// in all, a third of the stations without a logo): the interface-thread time of opening the screen
// and of each key, the controller and its view (RadyoEkran.qml) together, against the 16 ms of one
// frame. The view is laid out but not drawn (a render control that never renders): the bindings,
// the rows the lists make, the deferred scrolling, not the pixels, which the render thread draws.
// The screen opens on the last station of "Tümü", so its column scrolls to the end. The opening is
// also timed with the first 10 stations only, in the same run: what the screen itself costs, so
// that what the 1,000 stations add shows. For the cursor keys it also times the view rebuilding the
// station list at every key (as it did before the lists got a change signal of their own). Last
// line: "radyo kare orani <the slowest of the key groups' medians and of what 1,000 stations add to
// the opening's median, / 16 ms>", below 1 when each fits in a frame.
#include "olcum.h"
#include "depolar/ayar.h"
#include "temel/dil.h"
#include "ekranlar/radyo/radyo_ekran.h"
#include "oynatici/mpv_oynatici.h"
#include "depolar/tercihler.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

using olcum::ms;
using olcum::medyan;
using olcum::enCok;

constexpr double kKare = 16.0;

void katalogKur() {
    static const char *turler[] = {"Pop", "Türk Halk", "Türk Sanat", "Haber", "Rock", "Klasik", "Caz", "Spor", "Dini", "Çocuk"};
    for (int k = 0; k < 290; ++k)
        Veri::kategoriler.append({QString::number(k + 1), QStringLiteral("TR Kategori %1").arg(k + 1)});
    for (int k = 0; k < 10; ++k)
        Veri::kategoriler.append({QString::number(291 + k), QStringLiteral("Radyo ➾ ") + QString::fromUtf8(turler[k])});
    Veri::kanallar.reserve(49000);
    for (int i = 0; i < 49000; ++i) {
        Kanal k;
        k.sid = QString::number(1000 + i);
        k.kategoriId = QString::number(i % 290 + 1);
        k.ad = QStringLiteral("TR Kanal %1 HD").arg(i);
        Veri::kanallar.append(k);
    }
    Veri::radyolar.reserve(1000);
    for (int i = 0; i < 1000; ++i) {
        Kanal k;
        k.sid = QString::number(60000 + i);
        k.kategoriId = QString::number(291 + i % 10);
        k.ad = QStringLiteral("Radyo %1 FM").arg(i + 1);
        if (i % 3 != 0) k.logo = QStringLiteral("http://127.0.0.1:9/logo/r%1.png").arg(i);
        k.radyo = true;
        Veri::radyolar.append(k);
    }
}

// The stations' pictures point at a closed port: their failures are not what is measured.
void sessizYaz(QtMsgType tur, const QMessageLogContext &baglam, const QString &metin) {
    if (metin.contains(QLatin1String("QQuickImage")) || metin.contains(QLatin1String("QNetworkReply"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(tur, baglam, metin)));
}

// The frame's interface-thread work after an input: deferred calls, then the layout.
void kareHazirla(QQuickRenderControl &denetim) {
    QCoreApplication::processEvents();
    denetim.polishItems();
}

}  // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication uygulama(argc, argv);
    qInstallMessageHandler(sessizYaz);
    QTemporaryDir dizin;
    qputenv("XDG_CONFIG_HOME", dizin.path().toUtf8());
    QCoro::waitFor(Ayar::yukle());
    Dil::kur(QStringLiteral("tr"));
    katalogKur();
    Veri::xtream = std::make_shared<const Xtream>(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("u"), QStringLiteral("p"));
    RadyoEkran::_oynaticiYap = [](QObject *ebeveyn) {
        OynaticiSecenekleri s;
        s.goruntu = false;
        s.sesCikisi = false;
        return new MpvOynatici(s, ebeveyn);
    };

    QQmlEngine motor;
    motor.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickRenderControl denetim;
    QQuickWindow pencere(&denetim);
    pencere.resize(1280, 720);
    QQmlComponent bilesen(&motor, QUrl(QStringLiteral("qrc:/qt/qml/Pelinor/ekranlar/radyo/RadyoEkran.qml")));
    if (bilesen.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(bilesen.errorString()));
        return 1;
    }

    // Keys in groups, from the opening state (the last station of "Tümü", station column).
    struct Tus {
        const char *grup;
        int tus;
    };
    const std::vector<Tus> tuslar = {
        {"Down/Up (station column)", Qt::Key_Down}, {"Down/Up (station column)", Qt::Key_Up},
        {"Down/Up (station column)", Qt::Key_Up},   {"Down/Up (station column)", Qt::Key_Down},
        {"Page Down/Up (a start)", Qt::Key_PageDown}, {"Page Down/Up (a start)", Qt::Key_PageUp},
        {"Enter, Space (starts)", Qt::Key_Return}, {"Enter, Space (starts)", Qt::Key_Space},
        {"+, -, M", Qt::Key_Plus}, {"+, -, M", Qt::Key_Minus}, {"+, -, M", Qt::Key_M}, {"+, -, M", Qt::Key_M},
        {"Left/Right", Qt::Key_Left},
        {"Down/Up (category: 100 stations)", Qt::Key_Down},
        {"Down/Up (category: all 1,000)", Qt::Key_Up},
        {"Left/Right", Qt::Key_Right},
    };
    std::vector<double> acilis, acilisOn, duz;
    std::map<std::string, std::vector<double>> sureler;
    std::vector<std::string> sira;
    for (const Tus &t : tuslar)
        if (std::find(sira.begin(), sira.end(), t.grup) == sira.end()) sira.push_back(t.grup);

    // Opens the screen on the last station and lays it out; its time goes to `v` (not in the first
    // round, which also compiles the view).
    auto ac = [&](int tur, std::vector<double> &v) {
        Ayar::sonRadyo = Veri::radyolar.last().sid;
        QElapsedTimer sure;
        sure.start();
        std::unique_ptr<QQuickItem> ekran(qobject_cast<QQuickItem *>(bilesen.create()));
        if (!ekran) return ekran;
        ekran->setParentItem(pencere.contentItem());
        ekran->setSize(QSizeF(1280, 720));
        kareHazirla(denetim);
        kareHazirla(denetim);  // the deferred scrolling lays out the rows at the end
        if (tur > 0) v.push_back(ms(sure));
        return ekran;
    };
    auto kapat = [](std::unique_ptr<QQuickItem> ekran) {
        ekran->findChild<RadyoEkran *>(QStringLiteral("radyoDurum"))->kapandi();
        ekran.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    const QList<Kanal> hepsi = Veri::radyolar;
    for (int tur = 0; tur < 8; ++tur) {
        Veri::radyolar = hepsi.mid(0, 10);
        auto kucuk = ac(tur, acilisOn);
        if (!kucuk) {
            std::fprintf(stderr, "%s\n", qPrintable(bilesen.errorString()));
            return 1;
        }
        kapat(std::move(kucuk));
        Veri::radyolar = hepsi;
        auto ekran = ac(tur, acilis);
        auto *durum = ekran->findChild<RadyoEkran *>(QStringLiteral("radyoDurum"));
        auto *liste = ekran->findChild<QQuickItem *>(QStringLiteral("istasyonListesi"));
        if (!durum || !liste || durum->imlec() != 999 || liste->property("contentY").toReal() < 999 * 50 - liste->height() - 1) {
            std::fprintf(stderr, "the screen did not open on the last station\n");
            return 1;
        }
        QElapsedTimer sure;
        for (const Tus &t : tuslar) {
            sure.start();
            durum->_tus(t.tus);
            kareHazirla(denetim);
            if (tur > 0) sureler[t.grup].push_back(ms(sure));
        }
        // The old way: every cursor key rebuilt the view's station list.
        for (int i = 0; i < 4; ++i) {
            sure.start();
            durum->_tus(i % 2 ? Qt::Key_Up : Qt::Key_Down);
            Q_EMIT durum->listeDegisti();
            kareHazirla(denetim);
            if (tur > 0) duz.push_back(ms(sure));
        }
        kapat(std::move(ekran));
    }
    Tercihler::kapat();

    std::printf("1,000 radio stations in 10 categories of 300, 49,000 TV channels; medians of 7 runs (interface thread, "
                "controller and view laid out, one frame = %.0f ms)\n", kKare);
    const double ekOn = medyan(acilis) - medyan(acilisOn);
    double enYavas = ekOn;
    std::printf("%-36s median %7.2f ms  max %7.2f ms\n", "opening the screen", medyan(acilis), enCok(acilis));
    std::printf("%-36s median %7.2f ms  max %7.2f ms  (the screen itself)\n", "opening it with 10 stations", medyan(acilisOn),
                enCok(acilisOn));
    std::printf("%-36s        %7.2f ms\n", "what 1,000 stations add to it", ekOn);
    for (const std::string &g : sira) {
        const std::vector<double> &v = sureler[g];
        std::printf("%-36s median %7.2f ms  max %7.2f ms\n", g.c_str(), medyan(v), enCok(v));
        enYavas = std::max(enYavas, medyan(v));
    }
    std::printf("%-36s median %7.2f ms  max %7.2f ms  (the list rebuilt at every key)\n", "Down/Up, the old way", medyan(duz),
                enCok(duz));
    std::printf("radyo kare orani %.3f\n", enYavas / kKare);
    return 0;
}
