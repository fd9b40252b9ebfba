// The root screen stack's key: lets code outside any screen push and pop screens and
// dialogs on the stack that the root mounts.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQmlEngine>

class Gezgin : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem *yigin READ yigin WRITE yiginAyarla NOTIFY yiginDegisti)
public:
    static Gezgin *gezgin();
    static Gezgin *create(QQmlEngine *, QJSEngine *);

    QQuickItem *yigin() const { return _yigin; }
    void yiginAyarla(QQuickItem *y);

    // Screens on the stack.
    int derinlik() const;
    // The mouse back button: closes the top dialog when one is open; otherwise the top screen,
    // unless it is the first one. A screen that refuses to be closed this way (its property
    // `geriKapatabilir` is false) gets the request as its own back action instead: its function
    // `geriIstegi()` runs, when it has one. True when something was done.
    Q_INVOKABLE bool geriTusu();

    // Dialogs open over the screens, newest last; the QML side reports them.
    Q_INVOKABLE void pencereAcildi(QObject *pencere);
    Q_INVOKABLE void pencereKapandi(QObject *pencere);

Q_SIGNALS:
    void yiginDegisti();
    // The root pops its top screen when it hears this (StackView's pop is not callable from C++).
    void ustuKapat();

private:
    // Private, so the engine takes the one process-wide instance from create().
    Gezgin() = default;
    QPointer<QQuickItem> _yigin;
    QList<QPointer<QObject>> _pencereler;
};

// Process-wide key of the root screen stack.
inline Gezgin *gezgin() {
    return Gezgin::gezgin();
}
