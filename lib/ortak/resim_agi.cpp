#include "resim_agi.h"

#include "cekirdek/ozel.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QStandardPaths>

void ResimAgi::kur(QQmlEngine *motor) {
    static ResimAgi fabrika;
    motor->setNetworkAccessManagerFactory(&fabrika);
}

QString ResimAgi::dizin() {
    const QString kok = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return kok.isEmpty() ? QString() : QDir(kok).filePath(QStringLiteral("resimler"));
}

QNetworkAccessManager *ResimAgi::create(QObject *ebeveyn) {
    auto *ag = new QNetworkAccessManager(ebeveyn);
    const QString yer = dizin();
    if (yer.isEmpty()) return ag;  // no cache folder: memory only
    // The images tell what the user browses: the folder is made 0700 before the cache
    // makes its own folders inside it.
    ozel::klasorHazirla(yer);
    auto *onbellek = new QNetworkDiskCache(ag);
    onbellek->setCacheDirectory(yer);
    onbellek->setMaximumCacheSize(kEnBuyuk);
    ag->setCache(onbellek);
    return ag;
}
