// Start-up of the application code: `main`, the close handler and the library's entry points.
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

class QQuickWindow;
class QQmlEngine;

namespace uygulama {

// The start-up sequence, run once when the host has handed over its window.
QCoro::Task<> main();

// The QML engine running the root (created by the entry point).
QQmlEngine *motor();

// Points the root element elsewhere before the entry point runs (a host that checks start-up
// failures does).
void kokAdresiAyarla(const QUrl &adres);

// Start-up has failed: one line on stderr, and the process ends with exit code 1, whether the
// event loop already runs or has yet to start.
void baslangicBasarisiz(const QString &neden);

}  // namespace uygulama

// Turns a click on the window's close button into an orderly exit.
class Kapanis : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QCoro::Task<> onWindowClose();
    bool kapaniyor() const { return _kapaniyor; }

private:
    bool _kapaniyor = false;
};

// What the entry point gives when another copy already runs (and has been asked to show its
// window): the host then ends with exit code 0 without showing its own.
inline constexpr int kBaskaKopyaAcik = 2;

extern "C" {
// Entry point called by the host: starts `main` on `pencere`. 0 on success, `kBaskaKopyaAcik`
// when another copy runs, anything else on failure.
Q_DECL_EXPORT int uygulamaGiris(QQuickWindow *pencere, int argc, const char *const *argv);
// Tears down the root and the engine; the host calls it before destroying the window.
Q_DECL_EXPORT void uygulamaBitir();
}
