// A task started without anyone awaiting it: a failure escaping it is logged under the name it
// was started with (masked), whether it fails at once or after a wait, and the program goes on.
#include "temel/ayrik.h"

#include <QtTest>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {
QCoro::Task<> basarisiz(int tur, bool bekle, bool *bitti) {
    if (bekle) co_await QCoro::sleepFor(20ms);
    *bitti = true;
    if (tur == 0) throw Hata(QStringLiteral("sunucu http://ali:gizli@ornek.tv:8080/a yanıt vermedi"));
    if (tur == 1) throw std::runtime_error("bozuk yanıt");
    throw 7;
}

QCoro::Task<int> basarili(bool *bitti) {
    co_await QCoro::sleepFor(20ms);
    *bitti = true;
    co_return 3;
}
}  // namespace

class TstAyrik : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hataGunluge_data() {
        QTest::addColumn<int>("tur");
        QTest::addColumn<bool>("bekle");
        QTest::addColumn<QString>("beklenen");
        const QString hata =
            QStringLiteral("deneme failed: ") + Gizle::metin(QStringLiteral("sunucu http://ali:gizli@ornek.tv:8080/a yanıt vermedi"));
        QTest::newRow("our failure, at once") << 0 << false << hata;
        QTest::newRow("our failure, after a wait") << 0 << true << hata;
        QTest::newRow("a standard exception") << 1 << true << QStringLiteral("deneme failed: bozuk yanıt");
        QTest::newRow("anything else") << 2 << true << QStringLiteral("deneme failed with an unknown exception");
    }
    void hataGunluge() {
        QFETCH(int, tur);
        QFETCH(bool, bekle);
        QFETCH(QString, beklenen);
        QVERIFY(!beklenen.contains(QStringLiteral("gizli")));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(beklenen));
        bool bitti = false;
        ayrikCalistir(basarisiz(tur, bekle, &bitti), "deneme");
        QTRY_VERIFY(bitti);
        QTest::qWait(50);  // the message, if any, has been written by now
    }

    void basariSessiz() {
        bool bitti = false;
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        ayrikCalistir(basarili(&bitti), "deneme");
        QTRY_VERIFY(bitti);
        QTest::qWait(50);
    }
};

QTEST_GUILESS_MAIN(TstAyrik)
#include "tst_ayrik.moc"
