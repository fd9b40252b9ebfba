// The toast: a short floating message at the bottom of the window, shown for 1800 ms. A new
// toast replaces the one on screen at once. Texts are masked (server addresses) before showing.
#pragma once

#include "temel/saat.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

// The toast host of a window: one in the application root (Bildirimler.qml draws it).
class BildirimYeri : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString metin READ metin NOTIFY metinDegisti)
    Q_PROPERTY(bool gorunur READ gorunur NOTIFY gorunurDegisti)
    // Counts the toasts shown; a change means "a new toast: drop the old one at once".
    Q_PROPERTY(int sayac READ sayac NOTIFY sayacDegisti)
public:
    static constexpr int kSure = 1800;  // ms

    explicit BildirimYeri(QQuickItem *ebeveyn = nullptr);
    ~BildirimYeri() override;

    QString metin() const { return _metin; }
    bool gorunur() const { return _gorunur; }
    int sayac() const { return _sayac; }

    // Shows `metin` (masked) in place of any toast shown now.
    Q_INVOKABLE void goster(const QString &metin);

    // The host serving `baglam`'s window; none when the item is in no window or the window has
    // no host.
    static BildirimYeri *bul(const QQuickItem *baglam);

Q_SIGNALS:
    void metinDegisti();
    void gorunurDegisti();
    void sayacDegisti();

private:
    QString _metin;
    bool _gorunur = false;
    int _sayac = 0;
    Zamanlayici _sure;
};

// Shows a toast in `baglam`'s window; returns at once, does nothing without a toast host.
void bildir(const QQuickItem *baglam, const QString &metin);

// QML face: `Bildirim.bildir(item, metin)`, with any item of the screen.
class BildirimNesnesi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Bildirim)
    QML_SINGLETON
public:
    static BildirimNesnesi *ornek();
    static BildirimNesnesi *create(QQmlEngine *, QJSEngine *);
    Q_INVOKABLE void bildir(QQuickItem *baglam, const QString &metin) const { ::bildir(baglam, metin); }

private:
    // Private, so the engine takes the one process-wide instance from create().
    BildirimNesnesi() = default;
};
