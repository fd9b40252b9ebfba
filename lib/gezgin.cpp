#include "gezgin.h"

#include <QQmlEngine>
#include <QVariant>

Gezgin *Gezgin::gezgin() {
    static Gezgin *g = new Gezgin;
    return g;
}

Gezgin *Gezgin::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(gezgin(), QQmlEngine::CppOwnership);
    return gezgin();
}

void Gezgin::yiginAyarla(QQuickItem *y) {
    if (_yigin == y) return;
    _yigin = y;
    Q_EMIT yiginDegisti();
}

int Gezgin::derinlik() const {
    return _yigin ? _yigin->property("depth").toInt() : 0;
}

bool Gezgin::geriTusu() {
    if (derinlik() <= 1) return false;
    // A screen may refuse to be closed this way (it sets `geriKapatabilir` to false).
    const QVariant ust = _yigin->property("currentItem");
    if (auto *ekran = ust.value<QQuickItem *>()) {
        const QVariant izin = ekran->property("geriKapatabilir");
        if (izin.isValid() && !izin.toBool()) return false;
    }
    Q_EMIT ustuKapat();
    return true;
}
