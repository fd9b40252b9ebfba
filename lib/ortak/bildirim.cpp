/*
 * Toasts reach a window through a process-wide list of hosts, which each host joins when built and
 * leaves when destroyed. bildir() finds the host by the item's window and hands it the text. The
 * host then shows it until its timer runs out; a further toast restarts that timer.
 */
#include "bildirim.h"

#include "temel/gizle.h"

#include <QList>
#include <QPointer>
#include <QQuickWindow>

namespace {
QList<BildirimYeri *> &yerler() {
    static QList<BildirimYeri *> l;
    return l;
}
}  // namespace

BildirimYeri::BildirimYeri(QQuickItem *ebeveyn) : QQuickItem(ebeveyn) {
    yerler().append(this);
    connect(&_sure, &Zamanlayici::doldu, this, [this] {
        _gorunur = false;
        Q_EMIT gorunurDegisti();
    });
}

BildirimYeri::~BildirimYeri() {
    // The list holds bare pointers and owns nothing: a host left in it would be read by bul()
    // after its destruction.
    yerler().removeAll(this);
}

void BildirimYeri::goster(const QString &metin) {
    _metin = Gizle::metin(metin);
    ++_sayac;
    _sure.baslat(kSure);
    Q_EMIT metinDegisti();
    Q_EMIT sayacDegisti();
    if (!_gorunur) {
        _gorunur = true;
        Q_EMIT gorunurDegisti();
    }
}

BildirimYeri *BildirimYeri::bul(const QQuickItem *baglam) {
    if (!baglam || !baglam->window()) return nullptr;
    for (BildirimYeri *y : std::as_const(yerler()))
        if (y->window() == baglam->window()) return y;
    return nullptr;
}

void bildir(const QQuickItem *baglam, const QString &metin) {
    if (BildirimYeri *y = BildirimYeri::bul(baglam)) y->goster(metin);
}

BildirimNesnesi *BildirimNesnesi::ornek() {
    static BildirimNesnesi *n = new BildirimNesnesi;
    return n;
}

BildirimNesnesi *BildirimNesnesi::create(QQmlEngine *, QJSEngine *) {
    // Otherwise the engine would own, and delete, the shared instance.
    QQmlEngine::setObjectOwnership(ornek(), QQmlEngine::CppOwnership);
    return ornek();
}
