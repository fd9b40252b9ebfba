#include "pencere/tek_kopya.h"

#include "pencere/pencere.h"
#include "depolar/tercihler.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <memory>

#ifdef Q_OS_WIN
#include <QLockFile>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// The running copy answers this line with "tamam" once it has brought its window forward.
constexpr QByteArrayView kIstek = "goster\n";
constexpr QByteArrayView kYanit = "tamam\n";

// The lock held for the copy's life. On Unix an flock on an open file: the system lets it go
// when the process ends in any way, so a killed copy leaves nothing that blocks; the file
// itself may stay. Windows: a lock file, which the next copy finds stale by its process id.
class Kilit {
public:
    explicit Kilit(QString yol) : _yol(std::move(yol)) {}
    ~Kilit() { birak(); }
    enum class Durum { Alindi, Tutuluyor, Hata };

    Durum al() {
#ifdef Q_OS_WIN
        if (!_dosya) {
            _dosya = std::make_unique<QLockFile>(_yol);
            _dosya->setStaleLockTime(0);
        }
        if (_dosya->tryLock(0)) return Durum::Alindi;
        return _dosya->error() == QLockFile::LockFailedError ? Durum::Tutuluyor : Durum::Hata;
#else
        if (_fd < 0) {
            // Close-on-exec: the update helper started from this copy must not carry the lock
            // over to the copy it starts.
            _fd = ::open(QFile::encodeName(_yol).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (_fd < 0) return Durum::Hata;
        }
        if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) return Durum::Alindi;
        return errno == EWOULDBLOCK ? Durum::Tutuluyor : Durum::Hata;
#endif
    }

    void birak() {
#ifdef Q_OS_WIN
        if (_dosya) _dosya->unlock();
        _dosya.reset();
#else
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
#endif
    }

private:
    QString _yol;
#ifdef Q_OS_WIN
    std::unique_ptr<QLockFile> _dosya;
#else
    int _fd = -1;
#endif
};

struct Durum {
    std::unique_ptr<Kilit> kilit;
    QLocalServer *sunucu = nullptr;
};

Durum &durum() {
    static Durum d;
    return d;
}

QString soketAdi() {
#ifdef Q_OS_WIN
    return TekKopya::ad();  // a pipe name; the pipe itself is open to this user only
#else
    return TekKopya::klasor() + u'/' + TekKopya::ad() + QStringLiteral(".soket");
#endif
}

// A request from a later start: bring the window forward, then say so.
void istekGeldi(QLocalSocket *soket) {
    while (soket->canReadLine()) {
        const QByteArray satir = soket->readLine(64);
        if (satir == kIstek) {
            PencereDenetci::ornek().oneGetir();
            soket->write(kYanit.data(), kYanit.size());
            soket->flush();
        }
    }
    if (soket->bytesAvailable() > 64) soket->abort();  // not one of ours
}

void dinle() {
    auto &d = durum();
    const QString ad = soketAdi();
    QLocalServer::removeServer(ad);  // left by a copy that was killed; the lock is ours now
    auto *sunucu = new QLocalServer(QCoreApplication::instance());
    sunucu->setSocketOptions(QLocalServer::UserAccessOption);
    if (!sunucu->listen(ad)) {
        qWarning("tek kopya: cannot listen on %s: %s", qPrintable(ad), qPrintable(sunucu->errorString()));
        delete sunucu;
        return;
    }
    QObject::connect(sunucu, &QLocalServer::newConnection, sunucu, [sunucu] {
        while (QLocalSocket *soket = sunucu->nextPendingConnection()) {
            QObject::connect(soket, &QLocalSocket::disconnected, soket, &QObject::deleteLater);
            QObject::connect(soket, &QLocalSocket::readyRead, soket, [soket] { istekGeldi(soket); });
            istekGeldi(soket);
        }
    });
    d.sunucu = sunucu;
}

// Asks the copy that holds the lock to show its window; true once it has answered.
bool iste() {
    QLocalSocket soket;
    soket.connectToServer(soketAdi());
    if (!soket.waitForConnected(500)) return false;
    soket.write(kIstek.data(), kIstek.size());
    if (!soket.waitForBytesWritten(1000)) return false;
    QByteArray yanit;
    QDeadlineTimer son(2000);
    while (!yanit.contains('\n') && !son.hasExpired() && soket.waitForReadyRead(int(son.remainingTime())))
        yanit += soket.readAll();
    return yanit == kYanit;
}

}  // namespace

QString TekKopya::klasor() {
#ifdef Q_OS_WIN
    const QString yer = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (yer.isEmpty()) return {};
    const QString klasor = yer + QStringLiteral("/pelinor-tv");
    return QDir().mkpath(klasor) ? klasor : QString();
#else
    // Qt hands out the runtime folder only when it belongs to this user, with mode 0700.
    const QString yer = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (yer.isEmpty()) return {};
    const QFileInfo bilgi(yer);
    constexpr auto baskalari = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (!bilgi.isDir() || bilgi.ownerId() != ::geteuid() || (bilgi.permissions() & baskalari)) return {};
    return yer;
#endif
}

QString TekKopya::ad() {
    // One name per preference store: copies that keep their preferences apart may run side by side.
    const QString depo = QDir::cleanPath(QFileInfo(Tercihler::dosyaYolu()).absoluteFilePath());
    const QByteArray ozet = QCryptographicHash::hash(depo.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("pelinor-tv-") + QString::fromLatin1(ozet.left(16));
}

TekKopya::Sonuc TekKopya::baslat(std::chrono::milliseconds sure) {
    auto &d = durum();
    const QString klasor = TekKopya::klasor();
    if (klasor.isEmpty()) {
        qWarning("tek kopya: no private runtime folder; a second copy cannot be told from this one");
        return Sonuc::Ilk;
    }
    d.kilit = std::make_unique<Kilit>(klasor + u'/' + ad() + QStringLiteral(".kilit"));
    const QDeadlineTimer son(sure);
    for (;;) {
        switch (d.kilit->al()) {
        case Kilit::Durum::Alindi:
            dinle();
            return Sonuc::Ilk;
        case Kilit::Durum::Hata:
            qWarning("tek kopya: the lock in %s cannot be taken; starting unguarded", qPrintable(klasor));
            d.kilit.reset();
            return Sonuc::Ilk;
        case Kilit::Durum::Tutuluyor:
            break;
        }
        // Held: by a running copy, which answers, or by one that is closing, which lets it go.
        if (iste()) {
            d.kilit.reset();
            return Sonuc::BaskasiVar;
        }
        if (son.hasExpired()) {
            d.kilit.reset();
            return Sonuc::Yanitsiz;
        }
        QThread::msleep(100);
    }
}

void TekKopya::dinlemeyiBirak() {
    auto &d = durum();
    delete d.sunucu;  // closing removes the socket
    d.sunucu = nullptr;
}

void TekKopya::bitir() {
    dinlemeyiBirak();
    durum().kilit.reset();
}
