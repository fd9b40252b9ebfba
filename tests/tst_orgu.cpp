// The interlace watchdog against a scripted player, in virtual time.
#include "oynatici/orgu.h"
#include "temel/saat.h"
#include "sahte_oynatici.h"

#include <QtTest>

using Cevaplar = QList<std::optional<QString>>;
Q_DECLARE_METATYPE(Cevaplar)

class TstOrgu : public QObject {
    Q_OBJECT

    SanalSaat *_saat = nullptr;

    // Runs several passes because handling one event can queue another, such as the next step of a
    // pending reply. The virtual clock does not move here.
    void bosalt() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Moves time on in small steps so that replies land between the polls.
    void ilerle(qint64 ms) {
        // Time advances in whole steps of 100 ms, so a value that is not a multiple would be
        // rounded up: 1250 would move the clock 1300.
        for (qint64 t = 0; t < ms; t += 100) {
            _saat->ilerlet(100);
            bosalt();
        }
    }
    // Counts reads by searching the player's call log, so it includes reads whose answer is still
    // held back.
    static int okumaSayisi(const SahteOynatici &o) {
        return int(o.cagrilar.filter(QStringLiteral("ozellikOku video-frame-info/interlaced")).size());
    }

private Q_SLOTS:
    void init() {
        // A fresh clock for each test keeps timers and elapsed time from carrying over to the next
        // one.
        _saat = new SanalSaat;
        Saat::ayarla(_saat);
    }
    void cleanup() {
        // The clock is detached before it is deleted, so Saat is not left pointing at freed
        // memory.
        Saat::ayarla(nullptr);
        delete _saat;
    }

    void yanitlar_data() {
        QTest::addColumn<Cevaplar>("cevaplar");
        QTest::addColumn<int>("okumalar");
        QTest::addColumn<bool>("acildi");
        // An empty string is an answer without a value, while nullopt stands for a read that gives
        // no answer at all.
        const std::optional<QString> bos = QString(), evet = QStringLiteral("yes"), hayir = QStringLiteral("no"),
                                     yok = std::nullopt;
        QTest::newRow("örgülü ilk okumada") << Cevaplar{evet} << 1 << true;
        QTest::newRow("kare yokken bekler, sonra örgülü") << Cevaplar{bos, bos, bos, evet} << 4 << true;
        // One scripted answer has to serve three reads, so this row relies on the player repeating
        // its last answer.
        QTest::newRow("üç hayır yeter") << Cevaplar{hayir} << 3 << false;
        // Empty answers do not reset the count of "no": the third one arrives on read 5, so the
        // "yes" in sixth place is never asked for.
        QTest::newRow("hayırlar arasında boş") << Cevaplar{hayir, bos, hayir, bos, hayir, evet} << 5 << false;
        QTest::newRow("iki hayırdan sonra örgülü") << Cevaplar{hayir, hayir, evet} << 3 << true;
        QTest::newRow("hiç kare gelmez: sekiz okuma") << Cevaplar{bos} << 8 << false;
        QTest::newRow("okunamaz: boş sayılır") << Cevaplar{yok} << 8 << false;
        QTest::newRow("sekizinci okumada örgülü") << Cevaplar{bos, bos, bos, bos, bos, bos, bos, evet} << 8 << true;
        QTest::newRow("dokuzuncu okumaya kalmaz") << Cevaplar{bos, bos, bos, bos, bos, bos, bos, bos, evet} << 8 << false;
    }
    void yanitlar() {
        QFETCH(Cevaplar, cevaplar);
        QFETCH(int, okumalar);
        QFETCH(bool, acildi);
        SahteOynatici o;
        for (const auto &c : cevaplar) o.okumalar[QStringLiteral("video-frame-info/interlaced")].push_back(c);
        // A lone nullopt is turned into having no script for the property, which makes every read
        // go unanswered.
        if (cevaplar.size() == 1 && !cevaplar.first()) o.okumalar.clear();
        OrguDenetimi orgu(&o);
        auto t = orgu.basla();
        bosalt();
        QCOMPARE(o.cagrilar.value(0), QStringLiteral("ozellikYaz deinterlace=no"));
        // Nothing is read before the first pause.
        ilerle(1100);
        QCOMPARE(okumaSayisi(o), 0);
        // Eight reads about 1200 ms apart need some 9600 ms; the 14400 ms given here leave time
        // for an unwanted ninth to show up in the count.
        ilerle(1200 * 12);
        QVERIFY(t.isReady());
        QCOMPARE(okumaSayisi(o), okumalar);
        QCOMPARE(o.yazilanlar.value(QStringLiteral("deinterlace")), acildi ? QStringLiteral("yes") : QStringLiteral("no"));
    }

    void yeniAkisEskiDonguyuBitirir() {
        SahteOynatici o;
        o.okumalar[QStringLiteral("video-frame-info/interlaced")] = {QString()};
        OrguDenetimi orgu(&o);
        auto ilk = orgu.basla();
        ilerle(1300 * 2);
        QCOMPARE(okumaSayisi(o), 2);
        auto ikinci = orgu.basla();
        QCOMPARE(orgu.nesil(), 2);
        // Long enough for the first loop to use up its six remaining reads too, which would make
        // the total 16 instead of 10.
        ilerle(1200 * 12);
        QVERIFY(ilk.isReady());
        QVERIFY(ikinci.isReady());
        // 2 by the first loop, then 8 by the second alone: the first did not read on.
        QCOMPARE(okumaSayisi(o), 10);
    }

    void birakDonguyuBitirir() {
        SahteOynatici o;
        o.okumalar[QStringLiteral("video-frame-info/interlaced")] = {QString()};
        OrguDenetimi orgu(&o);
        auto t = orgu.basla();
        ilerle(1300);
        orgu.birak();
        ilerle(1200 * 10);
        QVERIFY(t.isReady());
        QCOMPARE(okumaSayisi(o), 1);
    }

    // A read that is still on its way when the stream changes is dropped.
    void okumaSirasindaDegisen() {
        SahteOynatici o;
        o.okumalar[QStringLiteral("video-frame-info/interlaced")] = {QStringLiteral("yes")};
        o.okumaBeklet = true;
        OrguDenetimi orgu(&o);
        auto t = orgu.basla();
        ilerle(1300);  // the read is sent; its answer is held back
        QCOMPARE(okumaSayisi(o), 1);
        orgu.birak();
        o.okumalariBirak();
        bosalt();
        QVERIFY(t.isReady());
        // The "no" written at the start still stands; had the late "yes" been acted on, this would
        // read "yes".
        QCOMPARE(o.yazilanlar.value(QStringLiteral("deinterlace")), QStringLiteral("no"));
    }

    void libmpvDisindaSifirlamaYok() {
        SahteOynatici o;
        o.libmpv = false;
        o.okumalar[QStringLiteral("video-frame-info/interlaced")] = {QStringLiteral("no")};
        OrguDenetimi orgu(&o);
        auto t = orgu.basla();
        // Three "no" answers end the loop after about 3600 ms, within these 4800. Even the opening
        // reset must then be absent from the log.
        ilerle(1200 * 4);
        QVERIFY(t.isReady());
        QVERIFY(o.cagrilar.filter(QStringLiteral("ozellikYaz")).isEmpty());
    }

    // Set-up failures are ignored; the owner going away ends the loop quietly.
    void yazmaHatasiVeSahibinGitmesi() {
        SahteOynatici o;
        o.yazilamayanlar << QStringLiteral("deinterlace");
        o.okumalar[QStringLiteral("video-frame-info/interlaced")] = {QString(), QStringLiteral("yes")};
        auto *orgu = new OrguDenetimi(&o);
        auto t = orgu->basla();
        ilerle(1300);
        // One read after the refused write shows that the loop carried on past the failure.
        QCOMPARE(okumaSayisi(o), 1);
        // Deleted while the loop waits between reads. The future must still finish, and the
        // scripted "yes" must stay unread. The player outlives the watchdog here.
        delete orgu;
        ilerle(1200 * 10);
        QVERIFY(t.isReady());
        QCOMPARE(okumaSayisi(o), 1);
    }
};

QTEST_GUILESS_MAIN(TstOrgu)
#include "tst_orgu.moc"
