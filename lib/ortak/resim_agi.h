// Network access of the QML engine: posters and logos loaded from addresses go through one disk
// cache under the application's cache folder. Decoded images are kept in QML's own (process-wide)
// pixmap cache, at the size each element asks for (`sourceSize`).
#pragma once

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
};
