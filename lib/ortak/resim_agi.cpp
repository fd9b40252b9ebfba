#include "resim_agi.h"

#include "depolar/ozel.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QStandardPaths>

namespace {
// The disk caches made so far (one per engine thread that loads images).
QMutex onbellekKilidi;
QList<QPointer<QNetworkDiskCache>> &onbellekler() {
    static QList<QPointer<QNetworkDiskCache>> l;
    return l;
}
int gecerliNesil = 0;
}  // namespace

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
    QMutexLocker kilit(&onbellekKilidi);
    onbellekler().removeIf([](const QPointer<QNetworkDiskCache> &o) { return o.isNull(); });
    onbellekler().append(onbellek);
    return ag;
}

void ResimAgi::temizle() {
    const QString yer = dizin();
    if (!yer.isEmpty() && QDir(yer).exists()) {
        // The files go from here, also those of earlier runs; each cache in use then forgets
        // what it counted, on its own thread.
        QNetworkDiskCache silici;
        silici.setCacheDirectory(yer);
        silici.clear();
    }
    {
        QMutexLocker kilit(&onbellekKilidi);
        for (const QPointer<QNetworkDiskCache> &o : std::as_const(onbellekler()))
            if (o) QMetaObject::invokeMethod(o.data(), &QNetworkDiskCache::clear, Qt::AutoConnection);
    }
    ++gecerliNesil;
    Q_EMIT ResimNesli::ornek()->degisti();
}

int ResimAgi::nesil() {
    return gecerliNesil;
}

ResimNesli *ResimNesli::ornek() {
    static ResimNesli *n = new ResimNesli;
    return n;
}

ResimNesli *ResimNesli::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(ornek(), QQmlEngine::CppOwnership);
    return ornek();
}

QString ResimNesli::ek() const {
    return gecerliNesil == 0 ? QString() : QStringLiteral("#") + QString::number(gecerliNesil);
}
