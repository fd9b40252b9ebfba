// What the window tests share: a QML engine that finds the application's module, a window shown
// on the display, items looked up in the item tree, and the wait for a view that scrolls itself.
#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// The first item named `ad` below `kok` in the item tree (a view's delegates have no object
// parent, so findChild does not reach them).
inline QQuickItem *oge(QQuickItem *kok, const QString &ad) {
    if (!kok) return nullptr;
    for (QQuickItem *c : kok->childItems()) {
        if (c->objectName() == ad) return c;
        if (QQuickItem *i = oge(c, ad)) return i;
    }
    return nullptr;
}

// The item named `ad` inside a flickable view, as drawn: it exists, is visible and lies wholly
// inside the view's visible area; nothing otherwise.
inline QQuickItem *gorunenOge(QQuickItem *gorunum, const QString &ad) {
    QQuickItem *o = oge(gorunum, ad);
    if (!o || !o->isVisible()) return nullptr;
    const QRectF r = o->mapRectToItem(gorunum, QRectF(0, 0, o->width(), o->height()));
    return r.top() >= -1 && r.bottom() <= gorunum->height() + 1 ? o : nullptr;
}

// A QML engine that imports the application's module from its resources.
inline QQmlEngine *qmlMotoru(QObject *ebeveyn) {
    auto *motor = new QQmlEngine(ebeveyn);
    motor->addImportPath(QStringLiteral("qrc:/qt/qml"));
    return motor;
}

// A window of the given size, shown; nothing when the display did not expose it.
inline QQuickWindow *acikPencere(int genislik, int yukseklik) {
    auto *pencere = new QQuickWindow;
    pencere->resize(genislik, yukseklik);
    pencere->show();
    if (QTest::qWaitForWindowExposed(pencere)) return pencere;
    delete pencere;
    return nullptr;
}

// Waits until a flickable view (a list or a grid that scrolls itself to its focused item) has
// stopped moving: the same contentY twice, 60 ms apart.
inline void durulsun(QQuickItem *gorunum) {
    QVERIFY(gorunum);
    auto y = [gorunum] { return gorunum->property("contentY").toReal(); };
    qreal once = -1;
    QTRY_VERIFY([&] {
        const qreal simdi = y();
        const bool durdu = qFuzzyCompare(simdi + 1, once + 1);
        once = simdi;
        QTest::qWait(60);
        return durdu && qFuzzyCompare(y() + 1, simdi + 1);
    }());
}
