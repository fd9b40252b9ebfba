// A start-up that fails ends the process with exit code 1 and one clear line on stderr, whether
// it fails before the event loop runs or inside it.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TstBaslangic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kokYuklenemez_data() {
        QTest::addColumn<QStringList>("argumanlar");
        QTest::newRow("before the event loop") << QStringList();
        QTest::newRow("inside the event loop") << QStringList{QStringLiteral("gec")};
    }
    void kokYuklenemez() {
        QFETCH(QStringList, argumanlar);
        QTemporaryDir dizin;
        QProcess surec;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), dizin.filePath(QStringLiteral("config")));
        ortam.insert(QStringLiteral("XDG_CACHE_HOME"), dizin.filePath(QStringLiteral("cache")));
        ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ortam.insert(QStringLiteral("ZEFIRA_PANEL"), QStringLiteral("http://127.0.0.1:9"));
        surec.setProcessEnvironment(ortam);
        surec.start(QStringLiteral(KOK_HATASI), argumanlar);
        QVERIFY(surec.waitForFinished(30000));
        const QString hata = QString::fromLocal8Bit(surec.readAllStandardError());
        QCOMPARE(surec.exitStatus(), QProcess::NormalExit);
        QVERIFY2(surec.exitCode() == 1, qPrintable(QStringLiteral("exit code %1; stderr:\n%2").arg(surec.exitCode()).arg(hata)));
        const QStringList satirlar = hata.split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("start-up failed"));
        QCOMPARE(satirlar.size(), 1);
        QVERIFY2(satirlar[0].startsWith(QStringLiteral("PelinorTV: start-up failed: the root could not be built:")) &&
                     satirlar[0].contains(QStringLiteral("qrc:/yok/Yok.qml")),
                 qPrintable(satirlar[0]));
    }
};

QTEST_GUILESS_MAIN(TstBaslangic)
#include "tst_baslangic.moc"
