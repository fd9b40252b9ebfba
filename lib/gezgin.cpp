/*
 * Links the QML screen stack to C++ through one shared object. QML hands over its stack and
 * reports dialogs as they open and close; geriTusu() goes through that dialog list first and the
 * stack second, and asks for the pop by signal. Stack and dialogs are held as weak pointers, so a
 * destroyed one reads as null.
 */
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

void Gezgin::pencereAcildi(QObject *pencere) {
    if (!pencere) return;
    // Taking it out first keeps one entry per dialog and moves a reopened one to the end.
    pencereKapandi(pencere);
    _pencereler.append(pencere);
}

void Gezgin::pencereKapandi(QObject *pencere) {
    _pencereler.removeIf([pencere](const QPointer<QObject> &p) { return !p || p == pencere; });
}

bool Gezgin::geriTusu() {
    // The newest dialog still open closes first, as if dismissed.
    while (!_pencereler.isEmpty()) {
        QPointer<QObject> pencere = _pencereler.takeLast();
        if (pencere && pencere->property("visible").toBool()) {
            QMetaObject::invokeMethod(pencere, "close");
            return true;
        }
    }
    if (derinlik() <= 1) return false;
    const QVariant ust = _yigin->property("currentItem");
    if (auto *ekran = ust.value<QQuickItem *>()) {
        const QVariant izin = ekran->property("geriKapatabilir");
        // A screen without the property yields an invalid variant and counts as closable.
        if (izin.isValid() && !izin.toBool()) {
            const QMetaObject *mo = ekran->metaObject();
            if (mo->indexOfMethod("geriIstegi()") < 0) return false;
            QMetaObject::invokeMethod(ekran, "geriIstegi");
            return true;
        }
    }
    Q_EMIT ustuKapat();
    return true;
}
