// Catch-up on the live TV screen, with canned guides, the scripted player and virtual time, the
// machine half an hour off UTC and the server in New York: the guide panel's highlight and
// Enter, B and L, zapping, the programme's end going by time, seeking in the stream or by
// reopening, reconnecting at the position, and the address form fallback with its memory.
#include "canli_deneme.h"

#include "ekranlar/rehber/rehber_ekran.h"
#include "xtream/arsiv.h"

#include <ctime>

namespace {

// The clock starts at 2026-01-01 12:00 UTC (07:00 in New York, 17:30 on the machine).
QDateTime utc(int saat, int dakika) {
    return QDateTime(QDate(2026, 1, 1), QTime(saat, dakika), QTimeZone::utc());
}

Program program(const QDateTime &bas, int uzunluk, const QString &baslik, std::optional<bool> arsivde) {
    Program p;
    p.baslik = baslik;
    p.bas = bas;
    p.son = bas.addSecs(qint64(uzunluk) * 60);
    p.arsivde = arsivde;
    return p;
}

// The guide of every channel: three past programmes (the first in the archive, the second
// without a word on it, so in the archive of an archived channel, the third not in it), one on
// air, one to come.
QList<Program> rehber() {
    return {program(utc(10, 0), 30, QStringLiteral("Sabah"), true), program(utc(10, 30), 30, QStringLiteral("Haber"), std::nullopt),
            program(utc(11, 0), 30, QStringLiteral("Kısa"), false), program(utc(11, 30), 60, QStringLiteral("Öğle"), false),
            program(utc(12, 30), 30, QStringLiteral("Akşam"), false)};
}

}  // namespace

class TstCanliArsiv : public CanliDeneme {
    Q_OBJECT

    static QCoro::Task<QList<Program>> cevap(Kanal) { co_return rehber(); }
    static QString canli(const char *sid) { return QStringLiteral("ac http://127.0.0.1:9/live/ali%20veli/p%40ss/%1.ts").arg(QLatin1String(sid)); }
    // The archive addresses in the path and the query form, as the server must get them.
    static QString yol(const char *sid, int dakika, const char *bas) {
        return QStringLiteral("ac http://127.0.0.1:9/timeshift/ali%20veli/p%40ss/%1/%2/%3.ts")
            .arg(dakika).arg(QLatin1String(bas), QLatin1String(sid));
    }
    static QString sorgu(const char *sid, int dakika, const char *bas) {
        return QStringLiteral("ac http://127.0.0.1:9/streaming/timeshift.php?username=ali%20veli&password=p%40ss&stream=%1&start=%2&duration=%3")
            .arg(QLatin1String(sid), QLatin1String(bas)).arg(dakika);
    }
    // Opens the screen on `sid` with its guide panel open.
    CanliEkran &akisla(const char *sid) {
        CanliEkran &e = ac(QString::fromLatin1(sid), QStringLiteral("1"));
        islet();
        e.tuslar()->tus(Qt::Key_G);
        islet();
        return e;
    }
    QString sonAcilis() const { return acilislar().value(acilislar().size() - 1).section(u' ', 0, 1); }
    // The open stream moved on to `ms`.
    void oynadi(qint64 ms) {
        oynatici().konumAyarla(ms);
        islet();
    }

private Q_SLOTS:
    void initTestCase() {
        kur();
        CanliRehber::_kisaGetir = cevap;
        CanliRehber::_tumGetir = cevap;
    }
    void cleanupTestCase() {
        CanliRehber::_kisaGetir = nullptr;
        CanliRehber::_tumGetir = nullptr;
        birak();
    }
    void init() {
        hazirla();
        Veri::kanallar[0].arsiv = true;
        Veri::kanallar[0].arsivSuresi = 3;
        Veri::sunucuSaati = SunucuSaati{QStringLiteral("America/New_York"), {}, std::nullopt};
        // Each test starts on a server whose working form is not known yet.
        ArsivBicimSecici::ortak() = ArsivBicimSecici();
    }
    void cleanup() { temizle(); }

    // The guide panel: the highlight starts on the programme on air and Up/Down move it; Enter
    // plays a past programme the archive has from its start, starts the one on air over on an
    // archived channel, goes back to live on the row playing from the archive, and does nothing
    // on a future programme or one the archive lacks; B starts over, L and zapping go live.
    void tuslar_data() {
        QTest::addColumn<QString>("sid");
        QTest::addColumn<QList<int>>("tuslar");
        QTest::addColumn<int>("secili");
        QTest::addColumn<QString>("acilis");  // the last stream opened ("": none after the live one)
        QTest::addColumn<QString>("bildirim");
        const int yukari = Qt::Key_Up, asagi = Qt::Key_Down, enter = Qt::Key_Return;
        const QList<int> ilkine{yukari, yukari, yukari};
        QTest::newRow("the highlight starts on air") << "10" << QList<int>{} << 3 << "" << "";
        QTest::newRow("up stops at the first row") << "10" << QList<int>{yukari, yukari, yukari, yukari, yukari} << 0 << "" << "";
        QTest::newRow("down stops at the last row") << "10" << QList<int>{asagi, asagi, asagi} << 4 << "" << "";
        QTest::newRow("past, archived: from its start") << "10" << ilkine + QList<int>{enter} << 0 << yol("10", 30, "2026-01-01:05-00") << "";
        QTest::newRow("past, archived channel: from its start") << "10" << QList<int>{yukari, yukari, enter} << 1 << yol("10", 30, "2026-01-01:05-30") << "";
        QTest::newRow("on air: started over") << "10" << QList<int>{enter} << 3 << yol("10", 60, "2026-01-01:06-30") << "";
        QTest::newRow("past, not archived: nothing") << "10" << QList<int>{yukari, enter} << 2 << "" << "";
        QTest::newRow("future: nothing") << "10" << QList<int>{asagi, enter} << 4 << "" << "";
        QTest::newRow("Enter on the playing row: live") << "10" << ilkine + QList<int>{enter, enter} << 0 << canli("10") << "";
        QTest::newRow("on air, channel not archived") << "11" << QList<int>{enter} << 3 << "" << "";
        QTest::newRow("past, unsaid, channel not archived") << "11" << QList<int>{yukari, yukari, enter} << 1 << "" << "";
        QTest::newRow("B: started over") << "10" << QList<int>{Qt::Key_B} << 3 << yol("10", 60, "2026-01-01:06-30") << "";
        QTest::newRow("B, channel not archived: a toast") << "11" << QList<int>{Qt::Key_B} << 3 << "" << "Bu kanalın arşivi yok";
        QTest::newRow("L: live") << "10" << QList<int>{Qt::Key_B, Qt::Key_L} << 3 << canli("10") << "";
        QTest::newRow("zapping: live") << "10" << QList<int>{Qt::Key_B, Qt::Key_PageDown} << 3 << canli("11") << "";
    }
    void tuslar() {
        QFETCH(QString, sid);
        QFETCH(QList<int>, tuslar);
        QFETCH(int, secili);
        QFETCH(QString, acilis);
        QFETCH(QString, bildirim);
        CanliEkran &e = akisla(qPrintable(sid));
        QVERIFY(e.rehber()->akisAcik());
        QCOMPARE(acilislar().size(), 1);
        const QString duzen = Duzen::_metin();
        for (int t : tuslar) {
            QVERIFY(e.tuslar()->tus(t));
            islet();
        }
        QCOMPARE(e.rehber()->akisSecili(), secili);
        QCOMPARE(acilislar().size() > 1 ? sonAcilis() : QString(), acilis);
        QCOMPARE(e.arsiv()->etkin(), acilis.contains(u"timeshift"));
        QCOMPARE(_arayuz->sonBildirim(), bildirim);
        const QVariantList satirlar = e.rehber()->akisProgramlari();
        QCOMPARE(satirlar.size(), 5);
        // Marks: the archived past programme, and the one on air of an archived channel.
        QList<bool> isaretler;
        for (const QVariant &s : satirlar) isaretler << s.toMap().value(QStringLiteral("arsiv")).toBool();
        QCOMPARE(isaretler, e.oynatma()->oynayanSid() == u"10" ? QList<bool>({true, true, false, true, false})
                                                         : QList<bool>({true, false, false, false, false}));
        // Playing from the archive records nothing as watched (nor does a zap that has not
        // settled yet).
        QCOMPARE(Duzen::_metin(), duzen);
    }

    // The programme's end goes by time (archive streams run on past it): the next programme the
    // archive has plays from its start; after the last one the channel goes live. Space pauses
    // the player itself.
    void programSonu() {
        CanliEkran &e = akisla("10");
        for (int i = 0; i < 3; ++i) e.tuslar()->tus(Qt::Key_Up);
        e.tuslar()->tus(Qt::Key_Return);
        islet();
        QCOMPARE(e.arsiv()->baslik(), QStringLiteral("Sabah"));
        QCOMPARE(e.arsiv()->sureSn(), 1800.0);
        oynadi(600'000);
        QCOMPARE(e.arsiv()->konumSn(), 600.0);
        QCOMPARE(e.arsiv()->konumMetni(), QStringLiteral("10:00 / 30:00"));
        e.tuslar()->tus(Qt::Key_Space);
        QCOMPARE(oynatici().cagrilarBaslayan(QStringLiteral("oynatDuraklat")).size(), 1);
        QVERIFY(e.oynatma()->duraklatildi());
        e.tuslar()->tus(Qt::Key_Space);
        oynadi(1'799'000);
        QCOMPARE(acilislar().size(), 2);
        // At 10:30 "Haber" follows from its start.
        oynadi(1'800'000);
        QCOMPARE(sonAcilis(), yol("10", 30, "2026-01-01:05-30"));
        QCOMPARE(e.arsiv()->baslik(), QStringLiteral("Haber"));
        QCOMPARE(e.arsiv()->konumSn(), 0.0);
        QCOMPARE(acilislar().size(), 3);
        oynadi(1'000);
        QCOMPARE(e.arsiv()->konumSn(), 1.0);
        oynadi(1'800'000);
        // "Kısa" (11:00) is not in the archive: the channel goes live.
        QCOMPARE(sonAcilis(), canli("10"));
        QVERIFY(!e.arsiv()->etkin());
        QCOMPARE(acilislar().size(), 4);
    }

    // Seeking 30 s: within the stream when libmpv can seek in it, else by opening the stream
    // again at the minute of the new position (from-an-instant address, minutes to the end).
    void atlama_data() {
        QTest::addColumn<QString>("aranabilir");
        QTest::addColumn<int>("tus");
        QTest::addColumn<qint64>("konumMs");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("seekable, forward") << "yes" << int(Qt::Key_Right) << qint64(600'000) << "ara 630";
        QTest::newRow("seekable, back") << "yes" << int(Qt::Key_Left) << qint64(600'000) << "ara 570";
        QTest::newRow("seekable, back past the start") << "yes" << int(Qt::Key_Left) << qint64(10'000) << "ara 0";
        QTest::newRow("not seekable, forward") << "no" << int(Qt::Key_Right) << qint64(600'000) << yol("10", 20, "2026-01-01:05-10");
        QTest::newRow("not seekable, back a minute over") << "no" << int(Qt::Key_Left) << qint64(620'000) << yol("10", 21, "2026-01-01:05-09");
    }
    void atlama() {
        QFETCH(QString, aranabilir);
        QFETCH(int, tus);
        QFETCH(qint64, konumMs);
        QFETCH(QString, beklenen);
        CanliEkran &e = akisla("10");
        oynatici().okumalar[QStringLiteral("seekable")] = {aranabilir};
        e.tuslar()->tus(Qt::Key_Up);
        e.tuslar()->tus(Qt::Key_Up);
        e.tuslar()->tus(Qt::Key_Up);
        e.tuslar()->tus(Qt::Key_Return);
        e.tuslar()->tus(Qt::Key_G);  // the guide panel closes
        e.tamEkran(true);
        islet();
        oynadi(konumMs);
        const qsizetype acilis = acilislar().size();
        QVERIFY(e.tuslar()->tus(tus));
        islet();
        if (beklenen.startsWith(u"ara")) {
            QCOMPARE(oynatici().cagrilarBaslayan(QStringLiteral("ara ")), QStringList{beklenen});
            QCOMPARE(acilislar().size(), acilis);
        } else {
            QCOMPARE(sonAcilis(), beklenen);
            QVERIFY(oynatici().cagrilarBaslayan(QStringLiteral("ara ")).isEmpty());
            // The position counts from where the new stream begins.
            oynadi(5'000);
            QCOMPARE(e.arsiv()->konumSn(), (tus == Qt::Key_Right ? 600.0 : 540.0) + 5);
        }
        QVERIFY(e.arsiv()->etkin());
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("10"));
    }

    // An address the server refuses (an error before the stream moved) is tried in the other
    // form; the form that played is tried first from then on; when both fail the channel goes
    // live with a toast. A stream that had played and drops is reconnected at its position.
    void bicimYedegi() {
        CanliEkran &e = akisla("10");
        e.tuslar()->tus(Qt::Key_B);
        islet();
        QCOMPARE(sonAcilis(), yol("10", 60, "2026-01-01:06-30"));
        // libmpv may report one refused open more than once: the second report reaches the
        // query form's open while it is still in flight, and is not that form failing.
        oynatici().hataVer(QStringLiteral("loading failed"));
        oynatici().hataVer(QStringLiteral("HTTP error 404 Not Found"));
        islet();
        QCOMPARE(sonAcilis(), sorgu("10", 60, "2026-01-01:06-30"));
        QVERIFY(e.arsiv()->etkin());
        QCOMPARE(_arayuz->sonBildirim(), QString());
        oynadi(120'000);
        // The next programme opened goes straight to the query form.
        for (int i = 0; i < 3; ++i) e.tuslar()->tus(Qt::Key_Up);
        e.tuslar()->tus(Qt::Key_Return);
        islet();
        QCOMPARE(sonAcilis(), sorgu("10", 30, "2026-01-01:05-00"));
        oynadi(754'000);
        // A drop after it played: reconnected at 10:00 + 12:34, to the minute.
        _saat.ilerlet(CanliOynatma::kAcilisKorumaMs);
        oynatici().hataVer(QStringLiteral("connection reset"));
        islet();
        QCOMPARE(sonAcilis(), sorgu("10", 18, "2026-01-01:05-12"));
        QVERIFY(e.arsiv()->etkin());
        oynadi(1'000);
        QCOMPARE(e.arsiv()->konumSn(), 12 * 60 + 1.0);

        // Both forms refused on another programme: live again, and a toast.
        ArsivBicimSecici::ortak() = ArsivBicimSecici();
        e.tuslar()->tus(Qt::Key_B);
        islet();
        oynatici().hataVer(QStringLiteral("loading failed"));
        islet();
        oynatici().hataVer(QStringLiteral("loading failed"));
        islet();
        QCOMPARE(sonAcilis(), canli("10"));
        QVERIFY(!e.arsiv()->etkin());
        QCOMPARE(_arayuz->sonBildirim(), QStringLiteral("Program arşivden açılamadı"));
    }

    // The guide grid: E opens it over live TV at the playing channel; a channel chosen in it plays
    // here, and a past programme chosen in it plays from the archive, also when the grid opened
    // live TV itself (the channel given as the screen's input). The channel a grid request is
    // not for takes nothing from it.
    void izgara() {
        CanliEkran &e = ac(QStringLiteral("10"), QStringLiteral("1"));
        islet();
        QVERIFY(e.tuslar()->tus(Qt::Key_E));
        islet();
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("it:RehberEkran"));
        QCOMPARE(_arayuz->istekler.last().girdiler,
                 (QVariantMap{{QStringLiteral("kanalId"), QStringLiteral("10")},
                              {QStringLiteral("katId"), QStringLiteral("1")},
                              {QStringLiteral("canlidan"), true}}));
        // On air on another channel: it plays live.
        Q_EMIT RehberHaberci::ornek().kanalIstendi(QStringLiteral("11"), QStringLiteral("1"));
        islet();
        QCOMPARE(sonAcilis(), canli("11"));
        QVERIFY(!e.arsiv()->etkin());
        // A past programme of the first channel: the channel, then the programme from the archive.
        const QList<Program> liste = rehber();
        RehberHaberci::ornek().bekleyenArsiv = RehberHaberci::ArsivIstegi{QStringLiteral("10"), liste[0], liste};
        Q_EMIT RehberHaberci::ornek().kanalIstendi(QStringLiteral("10"), QStringLiteral("1"));
        islet();
        QCOMPARE(sonAcilis(), yol("10", 30, "2026-01-01:05-00"));
        QCOMPARE(e.arsiv()->baslik(), QStringLiteral("Sabah"));
        QVERIFY(!RehberHaberci::ornek().bekleyenArsiv);
        // The grid closed: its choices no longer reach this screen.
        _arayuz->ekraniKapat();
        islet();
        const qsizetype acilan = acilislar().size();
        Q_EMIT RehberHaberci::ornek().kanalIstendi(QStringLiteral("11"), QStringLiteral("1"));
        islet();
        QCOMPARE(acilislar().size(), acilan);
        temizle();
        init();

        // Live TV opened by the grid on a past programme; a request for another channel is
        // dropped.
        RehberHaberci::ornek().bekleyenArsiv = RehberHaberci::ArsivIstegi{QStringLiteral("10"), liste[1], liste};
        CanliEkran &f = ac(QStringLiteral("10"), QStringLiteral("1"));
        islet();
        QCOMPARE(sonAcilis(), yol("10", 30, "2026-01-01:05-30"));
        QCOMPARE(f.arsiv()->baslik(), QStringLiteral("Haber"));
        temizle();
        init();
        RehberHaberci::ornek().bekleyenArsiv = RehberHaberci::ArsivIstegi{QStringLiteral("10"), liste[1], liste};
        CanliEkran &g = ac(QStringLiteral("11"), QStringLiteral("1"));
        islet();
        QCOMPARE(sonAcilis(), canli("11"));
        QVERIFY(!g.arsiv()->etkin());
        QVERIFY(!RehberHaberci::ornek().bekleyenArsiv);
    }
};

int main(int argc, char *argv[]) {
    qputenv("TZ", "Asia/Kolkata");
    tzset();
    QCoreApplication uygulama(argc, argv);
    TstCanliArsiv deneme;
    return QTest::qExec(&deneme, argc, argv);
}

#include "tst_canli_arsiv.moc"
