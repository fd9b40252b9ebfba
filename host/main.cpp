// PelinorTV: the host program. It forces OpenGL, creates the top-level window hidden, loads
// the application library from the folder "data" beside the executable, hands it the
// command-line arguments and the window, and runs the event loop. It holds no application
// logic; the library shows the window once its first screen is ready.
#include "argumanlar.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdio>
#include <memory>

#ifdef Q_OS_WIN
#include "windows/windows_host.h"

#include <QAbstractNativeEventFilter>
// Re-applies the frame's light/dark colouring when the system setting changes.
class TemaSuzgeci : public QAbstractNativeEventFilter {
public:
    explicit TemaSuzgeci(QWindow *p) : _pencere(p) {}
    bool nativeEventFilter(const QByteArray &, void *mesaj, qintptr *) override {
        if (windowsHost::temaMesajiMi(mesaj)) windowsHost::cerceveTemasiUygula(reinterpret_cast<void *>(_pencere->winId()));
        return false;
    }

private:
    QWindow *_pencere;
};
#endif

namespace {
using GirisIslevi = int (*)(QQuickWindow *, int, const char *const *);
using BitisIslevi = void (*)();
}  // namespace

int main(int argc, char *argv[]) {
#ifdef Q_OS_WIN
    windowsHost::konsolBagla();
    const bool com = windowsHost::comBaslat();
    const std::vector<std::string> argumanlar = windowsHost::argumanlar();
#else
    const std::vector<std::string> argumanlar = utf8Argumanlar(argc, argv);
#endif
    // libmpv's render API draws through OpenGL: force it before any window exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication uygulama(argc, argv);

    QLibrary kitaplik(QCoreApplication::applicationDirPath() + QStringLiteral("/data/") +
                      QStringLiteral(PELINOR_KITAPLIK));
    auto giris = reinterpret_cast<GirisIslevi>(kitaplik.resolve("uygulamaGiris"));
    auto bitis = reinterpret_cast<BitisIslevi>(kitaplik.resolve("uygulamaBitir"));
    if (!giris || !bitis) {
        std::fprintf(stderr, "PelinorTV: the application library could not be loaded: %s\n",
                     qPrintable(kitaplik.errorString()));
        return 1;
    }

    // Created hidden at 1280 x 720 logical units at (10, 10); Qt scales logical units by the
    // monitor's DPI.
    auto pencere = std::make_unique<QQuickWindow>();
    pencere->setTitle(QStringLiteral("Pelinor TV"));
    pencere->setColor(Qt::black);
    pencere->setGeometry(10, 10, 1280, 720);
    pencere->create();
    if (!pencere->handle()) {
        std::fprintf(stderr, "PelinorTV: the window could not be created\n");
        return 1;
    }
#ifdef Q_OS_WIN
    windowsHost::istemciDisiDpiAc(reinterpret_cast<void *>(pencere->winId()));
    windowsHost::cerceveTemasiUygula(reinterpret_cast<void *>(pencere->winId()));
    TemaSuzgeci temaSuzgeci(pencere.get());
    uygulama.installNativeEventFilter(&temaSuzgeci);
#endif

    std::vector<const char *> ham;
    for (const auto &a : argumanlar) ham.push_back(a.c_str());
    // 2: another copy of the program runs and brings its own window forward; this one ends.
    const int girisSonucu = giris(pencere.get(), int(ham.size()), ham.data());
    if (girisSonucu == 2) {
        pencere.reset();
#ifdef Q_OS_WIN
        if (com) windowsHost::comBitir();
#endif
        return 0;
    }
    if (girisSonucu != 0) {
        std::fprintf(stderr, "PelinorTV: the application could not start\n");
        return 1;
    }

    const int sonuc = uygulama.exec();
    bitis();
    pencere.reset();
#ifdef Q_OS_WIN
    if (com) windowsHost::comBitir();
#endif
    return sonuc;
}
