#include "main.h"

#include "depolar/ayar.h"
#include "temel/ayrik.h"
#include "depolar/duzen.h"
#include "depolar/izleme.h"
#include "panel/kimlik.h"
#include "panel/mesajlar.h"
#include "pencere/pencere.h"
#include "pencere/tek_kopya.h"
#include "depolar/tercihler.h"
#include "gezgin.h"
#include "ortak/mesaj_penceresi.h"
#include "masaustu/simdi_calan.h"
#ifdef Q_OS_WIN
#include "masaustu/medya_tuslari.h"
#else
#include "masaustu/mpris.h"
#endif
#include "ortak/resim_agi.h"
#include "tema.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

#include <clocale>
#include <memory>
#include <cstdio>

namespace {

struct Durum {
    QPointer<QQuickWindow> pencere;
    QQmlEngine *motor = nullptr;
    QPointer<QQuickItem> kok;
    QStringList argumanlar;   // handed over by the host; the application does not read them
    Kapanis *kapanis = nullptr;
    std::unique_ptr<EkranMesajPenceresi> mesajPenceresi;  // over the root's screen bridge
    QUrl kokAdresi{QStringLiteral("qrc:/qt/qml/Pelinor/ZefiraUygulama.qml")};
};

Durum &durum() {
    static Durum d;
    return d;
}

// Facilities the code relies on before `main`: package information, application folders,
// the preference store. A failure is reported and the others still go ahead.
void altyapiKaydet() {
    QCoreApplication::setApplicationName(QStringLiteral("Pelinor TV"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELINOR_SURUM));
    QCoreApplication::setOrganizationName(QStringLiteral("Pelinor"));
    // The toolkit's own texts (and number formats in QML) stay US English; the interface's
    // texts are translated by `dil`.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).isEmpty())
        qWarning("start-up: no configuration folder; settings will not be kept");
    if (QStandardPaths::writableLocation(QStandardPaths::TempLocation).isEmpty())
        qWarning("start-up: no temporary folder");
    Tercihler::ortak();
    // The program's icon on every window (title, task bar, window switcher), in the sizes
    // desktops ask for: a window property holding only the 256-pixel original is too large for
    // the X server to take.
    const QImage resim(QStringLiteral(":/pelinor/img/simge.png"));
    QIcon simge;
    for (int boyut : {16, 24, 32, 48, 64, 128})
        simge.addPixmap(QPixmap::fromImage(resim.scaled(boyut, boyut, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    QGuiApplication::setWindowIcon(simge);
}

// Step 9: the root element, parented to the window's content.
bool kokuKur() {
    auto &d = durum();
    QQmlComponent bilesen(d.motor, d.kokAdresi);
    QObject *nesne = bilesen.create();
    auto *kok = qobject_cast<QQuickItem *>(nesne);
    if (!kok) {
        delete nesne;
        uygulama::baslangicBasarisiz(QStringLiteral("the root could not be built: ") +
                                     (bilesen.isError() ? bilesen.errorString() : QStringLiteral("not an item")));
        return false;
    }
    kok->setParentItem(d.pencere->contentItem());
    kok->setParent(d.pencere->contentItem());
    auto boyutla = [kok, pencere = d.pencere.data()] { kok->setSize(pencere->size()); };
    QObject::connect(d.pencere, &QWindow::widthChanged, kok, boyutla);
    QObject::connect(d.pencere, &QWindow::heightChanged, kok, boyutla);
    boyutla();
    kok->forceActiveFocus();
    d.kok = kok;
    return true;
}

// Step 8: the window is ready to be shown once the root exists: give it its options (so it is
// never seen at the host's initial size), show it and give it the focus.
void hazirOluncaGoster(const PencereSecenekleri &secenekler) {
    auto &denetci = PencereDenetci::ornek();
    denetci.secenekleriUygula(secenekler);
    denetci.goster();
    denetci.odakla();
}

// Runs `main`; whatever escapes it ends the program the same way as a failed step.
QCoro::Task<> baslat() {
    try {
        auto baslangic = uygulama::main();
        co_await baslangic;
    } catch (const std::exception &e) {
        uygulama::baslangicBasarisiz(QString::fromUtf8(e.what()));
    } catch (...) {
        uygulama::baslangicBasarisiz(QStringLiteral("unknown exception"));
    }
}

}  // namespace

QQmlEngine *uygulama::motor() {
    return durum().motor;
}

void uygulama::kokAdresiAyarla(const QUrl &adres) {
    durum().kokAdresi = adres;
}

void uygulama::baslangicBasarisiz(const QString &neden) {
    const QString satir = neden.simplified();  // one line, however many the reason had
    std::fprintf(stderr, "PelinorTV: start-up failed: %s\n", satir.toLocal8Bit().constData());
    std::fflush(stderr);
    // Queued: an exit asked for before the event loop runs would be forgotten when it starts.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

QCoro::Task<> Kapanis::onWindowClose() {
    if (_kapaniyor) co_return;
    _kapaniyor = true;
    // A start from now on waits for this copy to end instead of asking it for its window.
    TekKopya::dinlemeyiBirak();
    auto cikis = Mesajlar::cikis();
    co_await cikis;
    auto &denetci = PencereDenetci::ornek();
    denetci.kapanmayiEngelle(false);
    denetci.yokEt();
}

QCoro::Task<> uygulama::main() {
    auto &d = durum();
    // 1. Interface binding: the engine the root runs in.
    d.motor = new QQmlEngine;
    d.motor->addImportPath(QStringLiteral("qrc:/qt/qml"));
    ResimAgi::kur(d.motor);  // posters and logos share one disk cache
    // 2. The media layer: libmpv needs the C numeric locale.
    std::setlocale(LC_NUMERIC, "C");
    // 3. The window controller.
    PencereDenetci::ornek().kur(d.pencere);
    // 4. The four loads, interleaved, then wait for all of them.
    {
        QCoro::Task<> yuklemeler[] = {Kimlik::hazirla(), Duzen::yukle(), Izleme::yukle(), Ayar::yukle()};
        for (auto &y : yuklemeler) co_await y;
    }
    // 5. Window options.
    const PencereSecenekleri secenekler;
    // 6. Intercept closing.
    PencereDenetci::ornek().kapanmayiEngelle(true);
    // 7. The close handler.
    d.kapanis = new Kapanis(&PencereDenetci::ornek());
    QObject::connect(&PencereDenetci::ornek(), &PencereDenetci::kapatmaIstendi, d.kapanis,
                     [k = d.kapanis] { ayrikCalistir(k->onWindowClose(), "closing"); });
    // 9 before 8's wait ends: mount the root, then show the window with its options.
    if (!kokuKur()) co_return;
    hazirOluncaGoster(secenekler);
    // 10. Panel messages, through the root's screen bridge.
    d.mesajPenceresi = std::make_unique<EkranMesajPenceresi>(d.kok ? d.kok->findChild<EkranKoprusu *>(
                                                                         QStringLiteral("kokKoprusu"))
                                                                   : nullptr);
    Mesajlar::baslat(d.mesajPenceresi.get());
    // 11. The desktop's media controls while something plays: the media keys as hot keys
    // (Windows), MPRIS on the session bus (Linux).
#ifdef Q_OS_WIN
    new MedyaTuslari(SimdiCalan::ornek(), d.kapanis);
#else
    new Mpris(
        SimdiCalan::ornek(), [] { PencereDenetci::ornek().oneGetir(); }, [] { PencereDenetci::ornek().kapat(); },
        QDBusConnection::sessionBus(), d.kapanis);
#endif
}

extern "C" int uygulamaGiris(QQuickWindow *pencere, int argc, const char *const *argv) {
    auto *uyg = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!pencere || !uyg) return 1;
    // One copy per user's preferences, decided before the store is opened: a second copy
    // would overwrite what this one keeps.
    switch (TekKopya::baslat()) {
    case TekKopya::Sonuc::Ilk:
        break;
    case TekKopya::Sonuc::BaskasiVar:
        return kBaskaKopyaAcik;
    case TekKopya::Sonuc::Yanitsiz:
        std::fprintf(stderr, "PelinorTV: another copy of the program is running but does not answer\n");
        return 1;
    }
    auto &d = durum();
    d.pencere = pencere;
    for (int i = 0; i < argc; ++i) d.argumanlar << QString::fromUtf8(argv[i]);
    altyapiKaydet();
    Tema::uygula(*uyg);
    baslat();
    return 0;
}

extern "C" void uygulamaBitir() {
    auto &d = durum();
    delete d.kok;
    delete d.motor;
    d.motor = nullptr;
    PencereDenetci::ornek().kur(nullptr);
    Tercihler::kapat();
    TekKopya::bitir();
}
