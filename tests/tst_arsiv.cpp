// Catch-up: the server's clock read from its account answer, the archive addresses with their
// start in the server's wall-clock time, which programmes can be played, and the memory of the
// address form each server takes. The process runs in a zone unlike any server's below
// (America/Los_Angeles), with the programmes' times in local time as the guide gives them, so a
// start written in the machine's zone shows.
#include "xtream/arsiv.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <ctime>

namespace {

// Fixes an instant in UTC, so the expected values in the tables below can be worked out by hand
// whatever zone the process runs in.
QDateTime utc(int yil, int ay, int gun, int saat, int dakika, int saniye = 0) {
    return QDateTime(QDate(yil, ay, gun), QTime(saat, dakika, saniye), Qt::UTC);
}

// Hands the times over in the machine's zone: 18:30 UTC in January becomes 10:30 in Los Angeles,
// which no expected address contains. An empty arsivde means the guide did not say whether the
// programme is archived, which is not the same as false.
Program program(const QDateTime &bas, const QDateTime &son, std::optional<bool> arsivde = std::nullopt) {
    Program p;
    p.baslik = QStringLiteral("Haberler");
    p.bas = bas.toLocalTime();
    p.son = son.toLocalTime();
    p.arsivde = arsivde;
    return p;
}

// The sid 42 comes back in the addresses as "/42.ts" and "stream=42". By default the channel has
// an archive of 3 days; oynatilabilir() passes its own values.
Kanal kanal(bool arsiv = true, int sure = 3) {
    Kanal k;
    k.sid = QStringLiteral("42");
    k.ad = QStringLiteral("Kanal 42");
    k.arsiv = arsiv;
    k.arsivSuresi = sure;
    return k;
}

// A missing sample ends the whole run through qFatal, so it cannot pass for an empty answer from a
// server.
QByteArray dosya(const QString &yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) qFatal("missing %s", qPrintable(yol));
    return f.readAll();
}

}  // namespace

// Qt Test runs a slot once for each row its _data partner fills in, and runs the slots in the
// order they are declared.
class TstArsiv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Must come before any conversion to local time; tzset() makes the C library read the
        // changed variable.
        qputenv("TZ", "America/Los_Angeles");
        tzset();
        // Los Angeles is 8 hours behind UTC in January. If the zone did not take effect, the
        // failure here stops the run before the other slots.
        QCOMPARE(QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::LocalTime).offsetFromUtc(), -8 * 3600);
    }

    // The server's clock in the account answers of real servers.
    void sunucuSaati_data() {
        QTest::addColumn<QString>("dosyaAdi");
        QTest::addColumn<QString>("dilim");
        QTest::addColumn<qint64>("damga");
        // A value streamed into a row must have exactly its column's type, so the numbers are
        // wrapped in qint64; a plain int would be refused at run time.
        QTest::newRow("New York, timestamp a number") << "login__tellytv-eternal.json" << "America/New_York" << qint64(1535230019);
        QTest::newRow("London") << "login__tellytv-iris.json" << "Europe/London" << qint64(1535233106);
        QTest::newRow("UTC") << "login__ektotv-mock.json" << "UTC" << qint64(1740599153);
    }
    void sunucuSaati() {
        QFETCH(QString, dosyaAdi);
        QFETCH(QString, dilim);
        QFETCH(qint64, damga);
        // KORPUS has to be a string literal, because it is joined with "/" at compile time. An
        // answer without server_info would give an empty object here, not an error.
        const QJsonObject cevap = QJsonDocument::fromJson(dosya(QStringLiteral(KORPUS "/") + dosyaAdi)).object();
        const SunucuSaati s = SunucuSaati::oku(cevap.value(u"server_info").toObject());
        QCOMPARE(s.dilim, dilim);
        QCOMPARE(s.damga, std::optional<qint64>(damga));
        // The id shows that the named zone itself was taken, with its daylight saving rules, and
        // not just a fixed offset.
        QCOMPARE(s.bolge().id(), dilim.toUtf8());
        // Without the zone's name, time_now against timestamp_now gives the same offset.
        SunucuSaati adsiz = s;
        // With no name left, bolge() has only the two clock values to work from.
        adsiz.dilim.clear();
        // The offsets are compared at the answer's own instant, since one taken from two clocks
        // knows nothing of daylight saving. The New York answer falls in August, so both give -4
        // hours; in January the named zone would give -5.
        const QDateTime an = QDateTime::fromSecsSinceEpoch(damga, Qt::UTC);
        QCOMPARE(adsiz.bolge().offsetFromUtc(an), s.bolge().offsetFromUtc(an));
    }

    // The archive addresses: the start in the server's wall-clock time, to the minute; the
    // length in minutes rounded up, at least 1; the account percent-encoded as in live addresses.
    void adresler_data() {
        QTest::addColumn<QString>("dilim");
        QTest::addColumn<QString>("yerelZaman");  // time_now
        QTest::addColumn<qint64>("damga");        // timestamp_now, -1: not given
        QTest::addColumn<QDateTime>("bas");
        QTest::addColumn<QDateTime>("son");
        QTest::addColumn<QDateTime>("an");  // invalid: from the programme's start
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<int>("dakika");
        // A default QDateTime is invalid, which makes adresler() call adres() without an instant.
        const QDateTime bastan;
        const qint64 yok = -1;
        // 18:30 UTC plus 3 hours is 21:30.
        QTest::newRow("east of UTC") << "Europe/Istanbul" << "" << yok << utc(2026, 1, 15, 18, 30) << utc(2026, 1, 15, 19, 15)
                                     << bastan << "2026-01-15:21-30" << 45;
        // 03:10 UTC minus 5 hours is 22:10 on the 14th, so the date has to move along with the
        // hour.
        QTest::newRow("west of UTC, the day before") << "America/New_York" << "" << yok << utc(2026, 1, 15, 3, 10)
                                                     << utc(2026, 1, 15, 4, 0) << bastan << "2026-01-14:22-10" << 50;
        // 18:45 UTC plus 5:30 is 00:15 on the 16th. The length of 20 minutes 30 seconds rounds up
        // to 21.
        QTest::newRow("half-hour zone, the day after") << "Asia/Kolkata" << "" << yok << utc(2026, 1, 15, 18, 45)
                                                       << utc(2026, 1, 15, 19, 5, 30) << bastan << "2026-01-16:00-15" << 21;
        // The start is 23:59:59 in India and its seconds are dropped, not rounded into the new
        // year, while the length of 30 minutes 1 second goes up to 31.
        QTest::newRow("half-hour zone, new year") << "Asia/Kolkata" << "" << yok << utc(2026, 12, 31, 18, 29, 59)
                                                  << utc(2026, 12, 31, 19, 0) << bastan << "2026-12-31:23-59" << 31;
        // The clocks change at 01:00 UTC, in the middle of this programme. The start still has the
        // winter offset, and the length is 60 real minutes although the wall clock moves from
        // 01:30 to 03:30.
        QTest::newRow("Berlin, before the spring change") << "Europe/Berlin" << "" << yok << utc(2026, 3, 29, 0, 30)
                                                          << utc(2026, 3, 29, 1, 30) << bastan << "2026-03-29:01-30" << 60;
        // Fifteen minutes after the change the offset is 2 hours, so 01:15 UTC is 03:15.
        QTest::newRow("Berlin, after the spring change") << "Europe/Berlin" << "" << yok << utc(2026, 3, 29, 1, 15)
                                                         << utc(2026, 3, 29, 2, 0) << bastan << "2026-03-29:03-15" << 45;
        QTest::newRow("Berlin, summer time in autumn") << "Europe/Berlin" << "" << yok << utc(2026, 10, 25, 0, 10)
                                                       << utc(2026, 10, 25, 1, 40) << bastan << "2026-10-25:02-10" << 90;
        // One hour after the start in the row above, yet the same text: 00:10 UTC plus 2 hours and
        // 01:10 UTC plus 1 hour are both 02:10, and the address has no place for an offset.
        QTest::newRow("Berlin, the repeated hour") << "Europe/Berlin" << "" << yok << utc(2026, 10, 25, 1, 10)
                                                   << utc(2026, 10, 25, 2, 0) << bastan << "2026-10-25:02-10" << 50;
        // 23:40 on the server against 20:10 UTC gives +3:30, which takes 20:45 UTC to 00:15 the
        // next day.
        QTest::newRow("no zone: time_now's offset") << "" << "2026-01-15 23:40:00" << utc(2026, 1, 15, 20, 10).toSecsSinceEpoch()
                                                    << utc(2026, 1, 15, 20, 45) << utc(2026, 1, 15, 21, 0) << bastan
                                                    << "2026-01-16:00-15" << 15;
        // The server's clock is 2:59:53 behind UTC. With that offset or with a full 3 hours, 01:00
        // UTC falls in the minute 22:00 of the day before.
        QTest::newRow("unknown zone: time_now's offset, west, seconds apart")
            << "Mars/Olympus" << "2026-01-15 21:00:07" << utc(2026, 1, 16, 0, 0).toSecsSinceEpoch() << utc(2026, 1, 16, 1, 0)
            << utc(2026, 1, 16, 2, 0) << bastan << "2026-01-15:22-00" << 60;
        // Half a minute still counts as one, and the start stays at 23:59 instead of moving to
        // midnight.
        QTest::newRow("no zone, no time_now: UTC") << "" << "" << yok << utc(2026, 1, 15, 23, 59, 30) << utc(2026, 1, 16, 0, 0)
                                                   << bastan << "2026-01-15:23-59" << 1;
        // One clock value alone gives no offset, so time_now is left out of account.
        QTest::newRow("no zone, time_now without timestamp: UTC") << "" << "2026-01-15 23:40:00" << yok << utc(2026, 1, 15, 20, 45)
                                                                  << utc(2026, 1, 15, 22, 0) << bastan << "2026-01-15:20-45" << 75;
        // Here time_now is 48 hours ahead of timestamp_now, which cannot be a zone's offset.
        QTest::newRow("no zone, offsets past 14 hours: UTC") << "" << "2026-01-17 00:00:00" << utc(2026, 1, 15, 0, 0).toSecsSinceEpoch()
                                                             << utc(2026, 1, 15, 20, 45) << utc(2026, 1, 15, 21, 0) << bastan
                                                             << "2026-01-15:20-45" << 15;
        QTest::newRow("no length: one minute") << "UTC" << "" << yok << utc(2026, 1, 15, 20, 0) << utc(2026, 1, 15, 20, 0)
                                               << bastan << "2026-01-15:20-00" << 1;
        // The length runs from the exact instant, not from the minute in the address: 20:17:40 to
        // 21:00 is 42 minutes 20 seconds, so 43.
        QTest::newRow("from an instant: to the end") << "Europe/Istanbul" << "" << yok << utc(2026, 1, 15, 20, 0)
                                                     << utc(2026, 1, 15, 21, 0) << utc(2026, 1, 15, 20, 17, 40)
                                                     << "2026-01-15:23-17" << 43;
        // The programme starts at 23:30 on the 14th in New York, but the instant is one second
        // past midnight there, so the address takes the 15th. The 29:59 left round up to 30.
        QTest::newRow("from an instant, past midnight west") << "America/New_York" << "" << yok << utc(2026, 1, 15, 4, 30)
                                                             << utc(2026, 1, 15, 5, 30) << utc(2026, 1, 15, 5, 0, 1)
                                                             << "2026-01-15:00-00" << 30;
        // The length would be -5 minutes and is held at 1; the start stays the instant asked for.
        QTest::newRow("from an instant past the end: one minute") << "UTC" << "" << yok << utc(2026, 1, 15, 20, 0)
                                                                  << utc(2026, 1, 15, 21, 0) << utc(2026, 1, 15, 21, 5)
                                                                  << "2026-01-15:21-05" << 1;
    }
    void adresler() {
        QFETCH(QString, dilim);
        QFETCH(QString, yerelZaman);
        QFETCH(qint64, damga);
        QFETCH(QDateTime, bas);
        QFETCH(QDateTime, son);
        QFETCH(QDateTime, an);
        QFETCH(QString, baslangic);
        QFETCH(int, dakika);
        SunucuSaati saat;
        saat.dilim = dilim;
        saat.yerelZaman = yerelZaman;
        // For -1 damga stays empty, as when the server sent no timestamp.
        if (damga >= 0) saat.damga = damga;
        // The base must come out with scheme and host in lower case and the double slash made
        // single. The account holds a space, a slash, a non-ASCII letter, a question mark and a
        // hash, which would break an address if left as they are.
        const Xtream x(QStringLiteral("HTTP://Sunucu:8080//alt"), QStringLiteral("ali veli"), QStringLiteral("p/ş?#"));
        const Arsiv arsiv(x, saat);
        const Program p = program(bas, son);
        const Kanal k = kanal();
        const QString yol = an.isValid() ? arsiv.adres(ArsivBicimi::Yol, k, p, an.toLocalTime()) : arsiv.adres(ArsivBicimi::Yol, k, p);
        const QString sorgu =
            an.isValid() ? arsiv.adres(ArsivBicimi::Sorgu, k, p, an.toLocalTime()) : arsiv.adres(ArsivBicimi::Sorgu, k, p);
        // A bare slash would split the password into two path segments, and ? or # would end the
        // path. The letter ş is encoded as its two UTF-8 bytes, C5 and 9F.
        const QString hesap = QStringLiteral("ali%20veli"), sifre = QStringLiteral("p%2F%C5%9F%3F%23");
        const QString dk = QString::number(dakika);
        QCOMPARE(yol, "http://sunucu:8080/alt/timeshift/" + hesap + '/' + sifre + '/' + dk + '/' + baslangic + "/42.ts");
        QCOMPARE(sorgu, "http://sunucu:8080/alt/streaming/timeshift.php?username=" + hesap + "&password=" + sifre +
                            "&stream=42&start=" + baslangic + "&duration=" + dk);
        // The account goes in as the live addresses have it.
        QVERIFY(x.yayinAdresi(k).contains('/' + hesap + '/' + sifre + '/'));
        // Strict mode refuses characters that should have been encoded, where the default mode
        // would quietly repair them.
        QVERIFY(QUrl(yol, QUrl::StrictMode).isValid());
        QVERIFY(QUrl(sorgu, QUrl::StrictMode).isValid());
    }

    // The signed-in account's archive: its base and its server's zone; none before sign-in.
    void hesaptan() {
        // Veri is shared by the whole process, so it is emptied first to have no account at the
        // start.
        Veri::_bosalt();
        QVERIFY(!Arsiv::hesaptan());
        Veri::xtream = std::make_shared<const Xtream>(QStringLiteral("http://h"), QStringLiteral("u"), QStringLiteral("p"));
        Veri::sunucuSaati.dilim = QStringLiteral("Asia/Kolkata");
        const std::optional<Arsiv> a = Arsiv::hesaptan();
        QVERIFY(a);
        // The base gains a closing slash even though the address was given without one.
        QCOMPARE(a->taban(), QStringLiteral("http://h/"));
        QCOMPARE(a->bolge().id(), QByteArray("Asia/Kolkata"));
        // Leaves nothing signed in for later slots, and the check below shows that the server's
        // clock is cleared as well.
        Veri::_bosalt();
        QCOMPARE(Veri::sunucuSaati, SunucuSaati());
    }

    // Which programmes play from the archive, and which can be started over.
    void oynatilabilir_data() {
        QTest::addColumn<bool>("arsivKanali");
        QTest::addColumn<int>("gun");             // tv_archive_duration
        QTest::addColumn<int>("basDakika");       // start, minutes before now (negative: after)
        QTest::addColumn<int>("sureDakika");
        QTest::addColumn<int>("arsivde");         // has_archive: 1, 0, -1 not given
        QTest::addColumn<bool>("oynar");
        QTest::addColumn<bool>("basaSarilir");
        const int gun = 24 * 60;
        // The guide's mark is enough to play a past programme, even on a channel with no archive
        // and 0 days.
        QTest::newRow("marked, past") << false << 0 << 120 << 60 << 1 << true << false;
        // A mark of 0 wins over the channel's archive, though the programme lies well within the 3
        // days.
        QTest::newRow("marked 0 on an archive channel") << true << 3 << 120 << 60 << 0 << false << false;
        QTest::newRow("marked, but still to come") << true << 3 << -10 << 60 << 1 << false << false;
        // On air until 50 minutes from now. Starting over needs the channel's archive and a
        // programme still running; the mark of 0 only blocks playing.
        QTest::newRow("marked 0, on air: starts over") << true << 3 << 10 << 60 << 0 << false << true;
        QTest::newRow("not said, archive channel, past") << true << 3 << 120 << 60 << -1 << true << false;
        QTest::newRow("not said, on air") << true << 3 << 10 << 60 << -1 << true << true;
        QTest::newRow("not said, to come") << true << 3 << -1 << 60 << -1 << false << false;
        // The limit is inclusive and measured from the programme's start: 3 * 1440 = 4320 minutes
        // ago still plays, and 4321 in the next row does not.
        QTest::newRow("not said, just within the days") << true << 3 << 3 * gun << 60 << -1 << true << false;
        QTest::newRow("not said, past the days") << true << 3 << 3 * gun + 1 << 60 << -1 << false << false;
        QTest::newRow("not said, no days given") << true << 0 << 120 << 60 << -1 << false << false;
        QTest::newRow("not said, channel without archive") << false << 7 << 120 << 60 << -1 << false << false;
        // The reverse of the marked 0 row: the mark allows playing, but without the channel's
        // archive there is no starting over.
        QTest::newRow("on air, channel without archive") << false << 7 << 10 << 60 << 1 << true << false;
        // Started 60 minutes ago with a length of 60, so the end equals now, and the end no longer
        // counts as on air.
        QTest::newRow("ends now: not on air") << true << 3 << 60 << 60 << -1 << true << false;
    }
    void oynatilabilir() {
        QFETCH(bool, arsivKanali);
        QFETCH(int, gun);
        QFETCH(int, basDakika);
        QFETCH(int, sureDakika);
        QFETCH(int, arsivde);
        QFETCH(bool, oynar);
        QFETCH(bool, basaSarilir);
        // Now is passed in as a fixed time, so the limits can be tested to the minute.
        const QDateTime simdi = utc(2026, 5, 1, 12, 0).toLocalTime();
        // Negative minutes put the start in the future: -10 gives 12:10 UTC.
        const QDateTime bas = simdi.addSecs(-60LL * basDakika);
        const Program p = program(bas, bas.addSecs(60LL * sureDakika),
                                  arsivde < 0 ? std::nullopt : std::optional<bool>(arsivde == 1));
        QCOMPARE(Arsiv::oynatilabilir(kanal(arsivKanali, gun), p, simdi), oynar);
        QCOMPARE(Arsiv::basaSarilabilir(kanal(arsivKanali, gun), p, simdi), basaSarilir);
    }

    // The form tried first on each server, learnt from what opened, for the run.
    void bicimSecimi() {
        // Servers are told apart by their base address, in the form taban() gives.
        const QString a = QStringLiteral("http://a/"), b = QStringLiteral("http://b/");
        ArsivBicimSecici s;
        // The path form first; on its failure the query form; then nothing.
        QCOMPARE(s.ilk(a), ArsivBicimi::Yol);
        QCOMPARE(s.basarisiz(a, ArsivBicimi::Yol), std::optional(ArsivBicimi::Sorgu));
        QCOMPARE(s.basarisiz(a, ArsivBicimi::Sorgu), std::optional<ArsivBicimi>());
        // A new attempt starts again with the path form; this time the query form opens.
        QCOMPARE(s.ilk(a), ArsivBicimi::Yol);
        QCOMPARE(s.basarisiz(a, ArsivBicimi::Yol), std::optional(ArsivBicimi::Sorgu));
        s.calisti(a, ArsivBicimi::Sorgu);
        // Remembered for that server only.
        QCOMPARE(s.ilk(a), ArsivBicimi::Sorgu);
        QCOMPARE(s.ilk(a), ArsivBicimi::Sorgu);
        // What was learnt for the first server must not change where another one starts.
        QCOMPARE(s.ilk(b), ArsivBicimi::Yol);
        s.calisti(b, ArsivBicimi::Yol);
        QCOMPARE(s.ilk(b), ArsivBicimi::Yol);
        QCOMPARE(s.ilk(a), ArsivBicimi::Sorgu);
        // The remembered form failing: the other one next, and nothing after both.
        QCOMPARE(s.basarisiz(a, ArsivBicimi::Sorgu), std::optional(ArsivBicimi::Yol));
        QCOMPARE(s.basarisiz(a, ArsivBicimi::Yol), std::optional<ArsivBicimi>());
        // ... and forgotten: the next attempt starts on the path form.
        QCOMPARE(s.ilk(a), ArsivBicimi::Yol);
        s.calisti(a, ArsivBicimi::Yol);
        QCOMPARE(s.ilk(a), ArsivBicimi::Yol);
        // One shared for the run.
        QCOMPARE(&ArsivBicimSecici::ortak(), &ArsivBicimSecici::ortak());
    }
};

// Only a QCoreApplication is created, so the test needs no display.
QTEST_GUILESS_MAIN(TstArsiv)
#include "tst_arsiv.moc"
