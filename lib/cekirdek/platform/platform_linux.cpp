// Linux side of the platform layer.
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QProcess>
#include <QTextStream>

namespace {

// Keeps the start-at-login entry as a desktop file in the user's autostart folder, reads the
// machine id and hands a downloaded update to a helper program. The writer and the reader of the
// entry both take its path from one function, so they always mean the same file. Nothing is
// cached: each query reads the disk again. The media key functions do nothing here.
QString girisDosyasi() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/pelinor-tv.desktop");
}

// Quotes a path for a desktop entry's Exec key: inside double quotes ", `, $ and \ are
// escaped with a backslash, and the value itself escapes every backslash once more.
QString execDegeri(const QString &yol) {
    QString alinti;
    for (QChar c : yol) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') alinti += u'\\';
        alinti += c;
    }
    alinti = u'"' + alinti + u'"';
    alinti.replace(u'\\', QStringLiteral("\\\\"));
    return alinti;
}

}  // namespace

namespace platform {

bool acilistaYaz(bool ac, const std::string &yurutulebilir) {
    const QString dosya = girisDosyasi();
    if (!ac) {
        // exists() follows links, so a dangling link looks absent; the second test lets it be
        // removed too. An entry already gone counts as success.
        if (!QFileInfo::exists(dosya) && !QFileInfo(dosya).isSymLink()) return true;
        return QFile::remove(dosya);
    }
    const QString yol = QString::fromStdString(yurutulebilir);
    // A line break would end the Exec line early and turn the rest of the path into lines of its
    // own.
    if (yol.isEmpty() || yol.contains(u'\n') || yol.contains(u'\r')) return false;
    if (!QDir().mkpath(QFileInfo(dosya).absolutePath())) return false;
    QSaveFile f(dosya);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QString icerik = QStringLiteral(
                               "[Desktop Entry]\n"
                               "Type=Application\n"
                               "Name=Pelinor TV\n"
                               "Exec=%1\n"
                               "Terminal=false\n"
                               "X-GNOME-Autostart-enabled=true\n")
                               .arg(execDegeri(yol));
    const QByteArray veri = icerik.toUtf8();
    // A short write skips commit(), so the temporary file is dropped and an earlier entry stays as
    // it was.
    return f.write(veri) == veri.size() && f.commit();
}

bool acilistaMi() {
    QFile f(girisDosyasi());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    bool exec = false, gizli = false;
    while (!f.atEnd()) {
        const QString satir = QString::fromUtf8(f.readLine()).trimmed();
        if (satir.startsWith(u"Exec=")) exec = !satir.mid(5).trimmed().isEmpty();
        // An entry can be switched off while its file stays, so a filled Exec alone is not enough.
        if (satir == u"Hidden=true" || satir == u"X-GNOME-Autostart-enabled=false") gizli = true;
    }
    return exec && !gizli;
}

std::string makineKimligi() {
    for (const char *yol : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile f(QString::fromLatin1(yol));
        if (!f.open(QIODevice::ReadOnly)) continue;
        // An empty or blank file falls through to the next path.
        const QByteArray kimlik = f.read(256).trimmed();
        if (!kimlik.isEmpty()) return kimlik.toStdString();
    }
    return {};
}

bool kurucuBaslat(const std::string &dosya, const std::string &ozet, const std::string &surum,
                  const std::string &yurutulebilir, long long surec, std::string &hata) {
    const QString program = QFile::decodeName(QByteArray::fromStdString(yurutulebilir));
    const QString yardimci = QFileInfo(program).dir().filePath(QStringLiteral("pelinor-tv-guncelle"));
    if (!QFileInfo(yardimci).isExecutable()) {
        hata = "pelinor-tv-guncelle";
        return false;
    }
    if (!QFileInfo(QFileInfo(program).dir().filePath(QStringLiteral("pelinor-tv-kur"))).isExecutable()) {
        hata = "pelinor-tv-kur";
        return false;
    }
    // The helper asks for the administrator through pkexec: without it nothing would install.
    if (QStandardPaths::findExecutable(QStringLiteral("pkexec")).isEmpty()) {
        hata = "pkexec";
        return false;
    }
    const QStringList argumanlar{QString::number(surec), program, QFile::decodeName(QByteArray::fromStdString(dosya)),
                                 QString::fromStdString(ozet), QString::fromStdString(surum)};
    // Detached, because the helper has to outlive this process, whose end it waits for.
    if (!QProcess::startDetached(yardimci, argumanlar)) {
        hata = "pelinor-tv-guncelle";
        return false;
    }
    return true;
}

int medyaTuslariniKaydet() {
    return 0;
}

void medyaTuslariniBirak() {}

MedyaTusu medyaTusuMesaji(const void *) {
    return MedyaTusu::Yok;
}

}  // namespace platform
