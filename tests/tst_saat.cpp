// The clock and timer service: virtual time fires timers in due order, repeating timers
// keep their rhythm, and awaiting a wait completes exactly when the time has passed.
#include "temel/saat.h"

#include <QCoro/QCoroTask>
#include <QtTest>

class TstSaat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Saat::ayarla(nullptr); }

    void sanalZamanSiraylaTetikler() {
        SanalSaat saat;
        Saat::ayarla(&saat);
        QStringList olanlar;
        Zamanlayici a, b, c;
        connect(&a, &Zamanlayici::doldu, [&] { olanlar << QStringLiteral("a@%1").arg(saat.simdiMs()); });
        connect(&b, &Zamanlayici::doldu, [&] { olanlar << QStringLiteral("b@%1").arg(saat.simdiMs()); });
        connect(&c, &Zamanlayici::doldu, [&] { olanlar << QStringLiteral("c@%1").arg(saat.simdiMs()); });
        b.baslat(15000);
        a.baslat(8000);
        c.baslat(8000);  // same due time as a: started later, fires later
        saat.ilerlet(7999);
        QVERIFY(olanlar.isEmpty());
        saat.ilerlet(1);
        QCOMPARE(olanlar, (QStringList{"a@8000", "c@8000"}));
        saat.ilerlet(60000);
        QCOMPARE(olanlar.last(), QStringLiteral("b@15000"));
        QCOMPARE(saat.simdiMs(), 68000);
        QVERIFY(!a.etkinMi() && !b.etkinMi());
        QCOMPARE(saat.etkinSayisi(), 0);
    }

    void tekrarlayanVeDurdurulan() {
        SanalSaat saat;
        Saat::ayarla(&saat);
        Zamanlayici yoklama;
        yoklama.tekSeferlikAyarla(false);
        QList<qint64> anlar;
        connect(&yoklama, &Zamanlayici::doldu, [&] {
            anlar << saat.simdiMs();
            if (anlar.size() == 3) yoklama.baslat(60000);  // restart from inside its own tick
        });
        yoklama.baslat(8000);
        saat.ilerlet(3 * 60000);
        QCOMPARE(anlar, (QList<qint64>{8000, 16000, 24000, 84000, 144000}));
        yoklama.durdur();
        saat.ilerlet(600000);
        QCOMPARE(anlar.size(), 5);

        // A timer destroyed while pending never fires and leaves nothing behind.
        auto *gecici = new Zamanlayici;
        bool tetiklendi = false;
        connect(gecici, &Zamanlayici::doldu, [&] { tetiklendi = true; });
        gecici->baslat(100);
        delete gecici;
        saat.ilerlet(1000);
        QVERIFY(!tetiklendi);
    }

    void bekleSanalZamanda() {
        SanalSaat saat;
        Saat::ayarla(&saat);
        bool bitti = false;
        auto gorev = [&]() -> QCoro::Task<> {
            co_await Saat::bekle(15000);
            co_await Saat::bekle(15000);
            bitti = true;
        };
        auto t = gorev();
        saat.ilerlet(29999);
        QVERIFY(!bitti);
        saat.ilerlet(1);
        QVERIFY(bitti);
        QVERIFY(t.isReady());
    }

    void gercekSaatBekler() {
        QElapsedTimer olcum;
        olcum.start();
        QCoro::waitFor(Saat::bekle(30));
        QVERIFY(olcum.elapsed() >= 29);
        QVERIFY(Saat::gecerli().tarih().isValid());
    }
};

QTEST_GUILESS_MAIN(TstSaat)
#include "tst_saat.moc"
