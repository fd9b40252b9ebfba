#include "depolar/tercihler.h"

#include "depolar/ozel.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <chrono>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
std::unique_ptr<Tercihler> &ortakDepo() {
    static std::unique_ptr<Tercihler> depo;
    return depo;
}
}  // namespace

Tercihler &Tercihler::ortak() {
    auto &d = ortakDepo();
    if (!d) d = std::make_unique<Tercihler>(dosyaYolu());
    return *d;
}

void Tercihler::kapat() {
    ortakDepo().reset();
}

Tercihler *Tercihler::acik() {
    return ortakDepo().get();
}

void Tercihler::acikOlanaYaz(const QString &anahtar, const QString &deger) {
    if (Tercihler *d = acik()) d->yaz(anahtar, deger);
    else qDebug("tercihler: the store has closed; the change of \"%s\" is dropped", qPrintable(anahtar));
}

QString Tercihler::dosyaYolu() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/pelinor-tv/tercihler.json");
}

Tercihler::Tercihler(QString yol) : _yol(std::move(yol)) {
    _yukle();
    _is = std::thread([this] { _yazici(); });
}

Tercihler::~Tercihler() {
    {
        std::lock_guard k(_kilit);
        _durdur = true;
    }
    _uyandir.notify_all();
    _is.join();
}

void Tercihler::_yukle() {
    QFile dosya(_yol);
    if (!dosya.exists()) return;
    // A file that is there but cannot be read now (another program holds it, no permission) is
    // tried again for about a second before this run gives up on it.
    QByteArray icerik;
    bool okundu = false;
    for (int deneme = 0; deneme < kOkumaDenemesi && !okundu; ++deneme) {
        if (deneme > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kOkumaAraligiMs));
        if (!dosya.open(QIODevice::ReadOnly)) continue;
        icerik = dosya.readAll();
        okundu = dosya.error() == QFileDevice::NoError;
        dosya.close();
    }
    if (!okundu) {
        // Not damaged, only out of reach: run with defaults and leave the file as it is.
        _okunamadi = true;
        _sonBasarili = false;
        qWarning("tercihler: %s cannot be read (%s); running with defaults, changes are not saved",
                 qPrintable(_yol), qPrintable(dosya.errorString()));
        return;
    }
    // The file holds the settings password's digest and the account's fingerprint: one left
    // readable to others (by an older version, or copied in) is narrowed to its owner now.
    ozel::yalnizSahibe(_yol);
    ozel::yalnizSahibe(QFileInfo(_yol).absolutePath());
    QJsonParseError hata{};
    const QJsonDocument belge = QJsonDocument::fromJson(icerik, &hata);
    if (hata.error == QJsonParseError::NoError && belge.isObject()) {
        const QJsonObject nesne = belge.object();
        for (auto it = nesne.begin(); it != nesne.end(); ++it)
            if (it.value().isString()) _degerler.insert(it.key(), it.value().toString());
        return;
    }
    // Damaged: keep it for inspection under another name and start empty, so the next write
    // produces a sound file again.
    const QString yeni = _yol + QStringLiteral(".bozuk-") +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (QFile::rename(_yol, yeni)) _kenaraAlinan = yeni;  // already narrowed to its owner above
    qWarning("tercihler: %s is damaged; set aside, starting empty", qPrintable(_yol));
}

QString Tercihler::oku(const QString &anahtar) const {
    auto it = _degerler.constFind(anahtar);
    return it == _degerler.constEnd() ? QString() : *it;
}

void Tercihler::yaz(const QString &anahtar, const QString &deger) {
    auto it = _degerler.find(anahtar);
    if (it != _degerler.end() && *it == deger) return;  // unchanged: already written or queued
    _degerler.insert(anahtar, deger.isNull() ? QStringLiteral("") : deger);
    _yazdirmayaGonder();
}

void Tercihler::sil(const QString &anahtar) {
    if (_degerler.remove(anahtar)) _yazdirmayaGonder();
}

void Tercihler::_yazdirmayaGonder() {
    if (_okunamadi) return;  // never over a file this run could not read
    QJsonObject nesne;
    for (auto it = _degerler.cbegin(); it != _degerler.cend(); ++it) nesne.insert(it.key(), it.value());
    {
        std::lock_guard k(_kilit);
        _bekleyen = std::move(nesne);
        ++_istenen;
    }
    _uyandir.notify_all();
}

void Tercihler::bosalt() {
    std::unique_lock k(_kilit);
    _bitti.wait(k, [this] { return _yazilan == _istenen; });
}

QCoro::Task<bool> Tercihler::yazildi() {
    QFuture<bool> bekleme = QtConcurrent::run([this] {
        bosalt();
        return sonYazmaBasariliMi();
    });
    const bool tamam = co_await bekleme;
    co_return tamam;
}

bool Tercihler::sonYazmaBasariliMi() const {
    std::lock_guard k(_kilit);
    return _sonBasarili;
}

void Tercihler::_yazici() {
    std::unique_lock k(_kilit);
    for (;;) {
        _uyandir.wait(k, [this] { return _durdur || _yazilan != _istenen; });
        if (_yazilan == _istenen) return;  // stopping with nothing left to write
        // Take the newest state; older ones it supersedes need not reach the disk.
        const quint64 nesil = _istenen;
        const QJsonObject nesne = std::move(_bekleyen);
        _bekleyen = QJsonObject();
        k.unlock();

        const QByteArray metin = QJsonDocument(nesne).toJson(QJsonDocument::Compact);
        // Folder 0700 and file 0600 whatever the umask: see _yukle for what the file holds.
        bool tamam = ozel::klasorHazirla(QFileInfo(_yol).absolutePath());
        if (tamam) {
            QSaveFile dosya(_yol);
            tamam = dosya.open(QIODevice::WriteOnly);
#ifdef Q_OS_UNIX
            // The temporary file is made 0666 less the umask, or with the old file's mode; narrow it
            // before anything is written into it. The rename carries the mode to the file.
            if (tamam && ::fchmod(dosya.handle(), S_IRUSR | S_IWUSR) != 0)
                qWarning("tercihler: %s cannot be made private to its owner", qPrintable(_yol));
#endif
            tamam = tamam && dosya.write(metin) == metin.size() && dosya.flush();
#ifdef Q_OS_UNIX
            // The rename is atomic; make sure the data is on disk before it, so a power cut
            // cannot leave an empty file behind either.
            if (tamam) ::fdatasync(dosya.handle());
#endif
            tamam = tamam && dosya.commit();
        }
        if (!tamam) qWarning("tercihler: could not write %s", qPrintable(_yol));

        k.lock();
        _sonBasarili = tamam;
        _yazilan = nesil;
        _bitti.notify_all();
    }
}
