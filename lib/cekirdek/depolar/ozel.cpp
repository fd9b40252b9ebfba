#include "depolar/ozel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

namespace ozel {

bool yalnizSahibe(const QString &yol) {
#ifdef Q_OS_UNIX
    const QByteArray yerel = QFile::encodeName(yol);
    struct stat bilgi {};
    if (::stat(yerel.constData(), &bilgi) != 0) return false;
    const mode_t kip = bilgi.st_mode & 07777;
    if ((kip & (S_IRWXG | S_IRWXO)) == 0) return true;
    return ::chmod(yerel.constData(), kip & ~mode_t(S_IRWXG | S_IRWXO)) == 0;
#else
    return QFileInfo::exists(yol);
#endif
}

bool klasorHazirla(const QString &klasor) {
    const QString mutlak = QDir::cleanPath(QDir(klasor).absolutePath());
#ifdef Q_OS_UNIX
    // Down from the root, each missing folder made 0700. mkdir applies the umask, which can only
    // take bits away; an odd one that took the owner's own is put right at once.
    QString yol;
    for (const QString &parca : mutlak.split(u'/', Qt::SkipEmptyParts)) {
        yol += u'/' + parca;
        const QByteArray yerel = QFile::encodeName(yol);
        struct stat bilgi {};
        if (::stat(yerel.constData(), &bilgi) == 0) {
            if (!S_ISDIR(bilgi.st_mode)) return false;
            continue;
        }
        if (::mkdir(yerel.constData(), S_IRWXU) == 0) ::chmod(yerel.constData(), S_IRWXU);
        else if (errno != EEXIST) return false;  // made meanwhile by another thread is fine
    }
    if (!QFileInfo(mutlak).isDir()) return false;
    if (!yalnizSahibe(mutlak))
        qWarning("ozel: %s stays open to other users; its mode could not be changed", qPrintable(mutlak));
    return true;
#else
    return QDir().mkpath(mutlak);
#endif
}

}  // namespace ozel
