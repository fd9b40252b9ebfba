#include "resim_agi.h"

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
    auto *onbellek = new QNetworkDiskCache(ag);
    onbellek->setCacheDirectory(yer);
    onbellek->setMaximumCacheSize(kEnBuyuk);
    ag->setCache(onbellek);
    return ag;
}
