// The demo provider as a child process of a test, on a free loopback port.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

struct Demo {
    QProcess surec;
    QString taban;  // http://127.0.0.1:PORT, once started

    // Starts `pelinor-demo --port 0 <argumanlar>` and reads the address from its first line.
    bool baslat(const QStringList &argumanlar, int beklemeMs = 10000) {
        surec.start(QStringLiteral(PELINOR_DEMO), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + argumanlar);
        if (!surec.waitForStarted(5000)) return false;
        QElapsedTimer sure;
        sure.start();
        while (!surec.canReadLine() && sure.elapsed() < beklemeMs)
            if (!surec.waitForReadyRead(500) && surec.state() != QProcess::Running) return false;
        static const QRegularExpression satir(QStringLiteral("^pelinor-demo dinliyor (http://127\\.0\\.0\\.1:[1-9][0-9]*)\\n$"));
        const auto es = satir.match(QString::fromUtf8(surec.readLine()));
        taban = es.captured(1);
        return es.hasMatch();
    }
    ~Demo() {
        if (surec.state() != QProcess::NotRunning) {
            surec.kill();
            surec.waitForFinished(5000);
        }
    }
};
