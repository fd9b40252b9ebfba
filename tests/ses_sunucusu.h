// A private PulseAudio server with one null sink, as a child process of a test that plays sound
// (tests/e2e/ses.sh does the same for the end-to-end scripts). `baslat` points this process's
// sound clients (libmpv's audio output) at it through PULSE_SERVER and PULSE_COOKIE, so nothing
// of the machine's own sound setup is used or touched. What reached the sink is read back from its
// monitor.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

struct SesSunucusu {
    static constexpr const char *kCikis = "pelinor_bos";
    QTemporaryDir dizin;
    QProcess surec;
    QString hata;  // why `baslat` failed

    QString sunucu() const { return QStringLiteral("unix:") + dizin.filePath(QStringLiteral("native")); }

    bool baslat() {
        for (const char *arac : {"pulseaudio", "pactl", "parec"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(arac)).isEmpty()) {
                hata = QStringLiteral("%1 is missing (scripts/kur.sh installs pulseaudio and pulseaudio-utils)").arg(QLatin1String(arac));
                return false;
            }
        if (!dizin.isValid()) return false;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        // No X11 and no session bus: it never starts one of its own. Its home and runtime folder
        // are private.
        ortam.remove(QStringLiteral("DISPLAY"));
        ortam.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + dizin.filePath(QStringLiteral("yok")));
        ortam.insert(QStringLiteral("HOME"), dizin.path());
        ortam.insert(QStringLiteral("XDG_RUNTIME_DIR"), dizin.path());
        surec.setProcessEnvironment(ortam);
        surec.setProcessChannelMode(QProcess::MergedChannels);
        // -n: no default script (no hardware modules); no idle exit; as root it only warns.
        surec.start(QStringLiteral("pulseaudio"),
                    {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                     QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                     QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=warning"),
                     QStringLiteral("--load=module-null-sink sink_name=%1 rate=48000").arg(QLatin1String(kCikis)),
                     QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                         dizin.filePath(QStringLiteral("native"))});
        if (!surec.waitForStarted(5000)) {
            hata = QStringLiteral("pulseaudio did not start");
            return false;
        }
        qputenv("PULSE_SERVER", sunucu().toUtf8());
        qputenv("PULSE_COOKIE", dizin.filePath(QStringLiteral("cerez")).toUtf8());
        QElapsedTimer sure;
        sure.start();
        while (sure.elapsed() < 10000) {
            if (calistir(QStringLiteral("pactl"), {QStringLiteral("info")}).contains("Server Name")) return true;
            if (surec.state() != QProcess::Running) break;
            QThread::msleep(100);
        }
        hata = QStringLiteral("the PulseAudio server did not answer: ") + QString::fromUtf8(surec.readAll());
        return false;
    }

    ~SesSunucusu() {
        if (surec.state() != QProcess::NotRunning) {
            surec.terminate();
            if (!surec.waitForFinished(3000)) {
                surec.kill();
                surec.waitForFinished(3000);
            }
        }
    }

    // The output of a tool run against the server.
    QByteArray calistir(const QString &arac, const QStringList &argumanlar, int sureMs = 5000) const {
        QProcess p;
        p.start(arac, argumanlar);
        if (!p.waitForFinished(sureMs)) {
            p.kill();
            p.waitForFinished(2000);
        }
        return p.readAllStandardOutput();
    }

    // The streams playing into the server, each as "application name|stream name".
    QStringList girdiler() const {
        QStringList l;
        static const QRegularExpression uygulama(QStringLiteral("application\\.name = \"([^\"]*)\""));
        static const QRegularExpression ad(QStringLiteral("media\\.name = \"([^\"]*)\""));
        const QString cikti = QString::fromUtf8(calistir(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")}));
        for (const QString &blok : cikti.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts)) {
            if (!blok.contains(QStringLiteral("Driver:"))) continue;
            l << uygulama.match(blok).captured(1) + u'|' + ad.match(blok).captured(1);
        }
        return l;
    }

    // Loudness (RMS, 0 .. 1) of each `pencereMs` of what the sink plays over the next `sureMs`,
    // from its monitor; the event loop runs meanwhile. The recording counts from its first data:
    // a recording stream can take a second to start.
    QList<double> duzeyler(int sureMs, int pencereMs = 250) const {
        QProcess p;
        p.start(QStringLiteral("parec"), {QStringLiteral("-d"), QLatin1String(kCikis) + QStringLiteral(".monitor"),
                                          QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                          QStringLiteral("--channels=1"), QStringLiteral("--rate=8000"),
                                          // without it the server hands a recording over in 2 s pieces
                                          QStringLiteral("--latency-msec=20")});
        if (!p.waitForStarted(3000)) return {};
        auto bekle = [&p](int ms, bool veriyeKadar) {
            QEventLoop dongu;
            QTimer sinir;
            sinir.setSingleShot(true);
            QObject::connect(&sinir, &QTimer::timeout, &dongu, &QEventLoop::quit);
            if (veriyeKadar) QObject::connect(&p, &QProcess::readyReadStandardOutput, &dongu, &QEventLoop::quit);
            sinir.start(ms);
            dongu.exec();
        };
        bekle(5000, true);
        p.readAllStandardOutput();
        bekle(sureMs, false);
        p.terminate();
        p.waitForFinished(2000);
        const QByteArray veri = p.readAllStandardOutput();
        const auto *ornek = reinterpret_cast<const qint16 *>(veri.constData());
        const qsizetype n = veri.size() / 2, pencere = 8 * pencereMs;
        QList<double> l;
        for (qsizetype bas = 0; bas + pencere <= n; bas += pencere) {
            double toplam = 0;
            for (qsizetype i = bas; i < bas + pencere; ++i) toplam += double(ornek[i]) * ornek[i];
            l << std::sqrt(toplam / double(pencere)) / 32768.0;
        }
        return l;
    }

    // The loudness of the quietest quarter second of the next `sureMs`; 0 when nothing came.
    double duzey(int sureMs = 1000) const {
        const QList<double> l = duzeyler(sureMs);
        return l.isEmpty() ? 0 : *std::min_element(l.cbegin(), l.cend());
    }
};
