// A host whose root address does not load, to check that a failed start-up ends the process.
// With "gec" the library's entry point runs from inside the running event loop; otherwise before
// the loop starts, as the real host runs it. Exits 2 when the process is still running after
// 10 s (the fault: a hidden window and a process that never ends).
#include "main.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char *argv[]) {
    QGuiApplication uygulama(argc, argv);
    const bool gec = argc > 1 && std::strcmp(argv[1], "gec") == 0;
    auto pencere = std::make_unique<QQuickWindow>();
    uygulama::kokAdresiAyarla(QUrl(QStringLiteral("qrc:/yok/Yok.qml")));
    auto giris = [&pencere] {
        if (uygulamaGiris(pencere.get(), 0, nullptr) != 0) QCoreApplication::exit(3);
    };
    if (gec) QTimer::singleShot(0, &uygulama, giris);
    else giris();
    QTimer::singleShot(10000, &uygulama, [] {
        std::fprintf(stderr, "kok_hatasi: still running after 10 s\n");
        QCoreApplication::exit(2);
    });
    const int sonuc = uygulama.exec();
    uygulamaBitir();
    pencere.reset();
    return sonuc;
}
