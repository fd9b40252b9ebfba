// Network access of the QML engine: posters and logos loaded from addresses go through one disk
// cache under the application's cache folder. Decoded images are kept in QML's own (process-wide)
// pixmap cache, at the size each element asks for (`sourceSize`).
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>

class QQmlEngine;

class ResimAgi : public QQmlNetworkAccessManagerFactory {
public:
    static constexpr qint64 kEnBuyuk = 256LL * 1024 * 1024;  // bytes on disk

    // Gives `motor` the shared factory (the engine does not own it).
    static void kur(QQmlEngine *motor);
    // The disk cache folder: "resimler" in the application's cache folder, private to the user
    // (0700); empty when there is none.
    static QString dizin();

    // Called by the engine on its threads (the image loader has its own).
    QNetworkAccessManager *create(QObject *ebeveyn) override;

    // Empties the disk cache and starts a new generation of image addresses, so that the images
    // shown are fetched and decoded again. (QML's pixmap cache cannot be emptied in Qt 6.4; an
    // address of the new generation is a new entry in it.)
    static void temizle();
    static int nesil();
};

// QML face of the image generation: image elements append `Resimler.ek` to their addresses.
class ResimNesli : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Resimler)
    QML_SINGLETON
    // "" in the first generation, then "#<generation>" (a fragment: never sent to the server).
    Q_PROPERTY(QString ek READ ek NOTIFY degisti)
public:
    static ResimNesli *ornek();
    static ResimNesli *create(QQmlEngine *, QJSEngine *);
    QString ek() const;

Q_SIGNALS:
    void degisti();

private:
    ResimNesli() = default;
};
