// The live TV screen's info box (now and next), the full-screen overlay timing, the clock's
// short-guide refresh and the programme guide panel (day tabs, a day's entries, the jump to
// now), with canned guide answers, in virtual time and in a time zone half an hour off UTC.
#include "canli_deneme.h"

#include <ctime>

namespace {

// A programme starting `dakika` minutes after `an`, lasting `uzunluk` minutes.
Program program(const QDateTime &an, int dakika, int uzunluk, const QString &baslik) {
    Program p;
    p.baslik = baslik;
    p.bas = an.addSecs(qint64(dakika) * 60);
    p.son = p.bas.addSecs(qint64(uzunluk) * 60);
    return p;
}

QStringList basliklar(const QVariantList &satirlar) {
    QStringList l;
    for (const QVariant &s : satirlar) l << s.toMap().value(QStringLiteral("baslik")).toString();
    return l;
}

}  // namespace

class TstCanliRehber : public CanliDeneme {
    Q_OBJECT
    // What the guide sources answer (titles get the channel's id in front), how often they were
    // asked, and how late they answer (virtual time).
    QList<Program> _kisa, _tum;
    int _kisaSayisi = 0, _tumSayisi = 0;
    int _gecikmeMs = 0;

    static QList<Program> kanalin(const Kanal &k, QList<Program> liste) {
        for (Program &p : liste) p.baslik = k.sid + u':' + p.baslik;
        return liste;
    }
    QCoro::Task<QList<Program>> kisaCevap(Kanal k) {
        ++_kisaSayisi;
        const QList<Program> cevap = kanalin(k, _kisa);
        if (_gecikmeMs > 0) co_await Saat::bekle(_gecikmeMs);
        co_return cevap;
    }
    QCoro::Task<QList<Program>> tumCevap(Kanal k) {
        ++_tumSayisi;
        const QList<Program> cevap = kanalin(k, _tum);
        if (_gecikmeMs > 0) co_await Saat::bekle(_gecikmeMs);
        co_return cevap;
    }

    QDateTime simdi() const { return _saat.tarih().toLocalTime(); }
    QDateTime bugun(int saat, int dakika) const { return QDateTime(simdi().date(), QTime(saat, dakika), Qt::LocalTime); }
    // Moves the clock on to the next local time of day `saat`:`dakika` (no screen is open).
    void saateIlerle(int saat, int dakika) {
        QDateTime hedef = bugun(saat, dakika);
        if (hedef <= simdi()) hedef = hedef.addDays(1);
        _saat.ilerlet(simdi().msecsTo(hedef));
    }

private Q_SLOTS:
    void initTestCase() {
        kur();
        CanliRehber::_kisaGetir = [this](Kanal k) { return kisaCevap(std::move(k)); };
        CanliRehber::_tumGetir = [this](Kanal k) { return tumCevap(std::move(k)); };
    }
    void cleanupTestCase() {
        CanliRehber::_kisaGetir = nullptr;
        CanliRehber::_tumGetir = nullptr;
        birak();
    }
    void init() {
        hazirla();
        _kisa.clear();
        _tum.clear();
        _kisaSayisi = _tumSayisi = 0;
        _gecikmeMs = 0;
    }
    void cleanup() { temizle(); }

    void saatDilimi() {
        QCOMPARE(simdi().offsetFromUtc(), 5 * 3600 + 1800);
    }

    // Now is the first programme that has not ended; next is the one after it in the list.
    void simdiSonra_data() {
        QTest::addColumn<QList<int>>("programlar");  // start and length in minutes from now, in pairs
        QTest::addColumn<QString>("simdi");
        QTest::addColumn<QString>("sonra");
        QTest::addColumn<double>("ilerleme");
        QTest::newRow("first ended, second on air") << QList<int>{-90, 60, -30, 60, 30, 30} << QStringLiteral("1") << QStringLiteral("2") << 0.5;
        QTest::newRow("last on air, no next") << QList<int>{-10, 20} << QStringLiteral("0") << QStringLiteral("") << 0.5;
        QTest::newRow("everything ended") << QList<int>{-60, 30} << QStringLiteral("") << QStringLiteral("") << 0.0;
        QTest::newRow("ending this moment is still now") << QList<int>{-30, 30, 0, 30} << QStringLiteral("0") << QStringLiteral("1") << 1.0;
        QTest::newRow("zero length") << QList<int>{0, 0} << QStringLiteral("0") << QStringLiteral("") << 0.0;
        QTest::newRow("overlapping") << QList<int>{-60, 120, -10, 20} << QStringLiteral("0") << QStringLiteral("1") << 0.5;
        QTest::newRow("only future ones") << QList<int>{10, 30, 40, 30} << QStringLiteral("0") << QStringLiteral("1") << 0.0;
        QTest::newRow("no guide") << QList<int>{} << QStringLiteral("") << QStringLiteral("") << 0.0;
    }
    void simdiSonra() {
        QFETCH(QList<int>, programlar);
        QFETCH(QString, simdi);
        QFETCH(QString, sonra);
        QFETCH(double, ilerleme);
        const QDateTime an = this->simdi();
        QList<Program> liste;
        for (int i = 0; i + 1 < programlar.size(); i += 2)
            liste << program(an, programlar[i], programlar[i + 1], QString::number(i / 2));
        const CanliRehber::SimdiSonra s = CanliRehber::_simdiSonra(liste, an);
        QCOMPARE(s.simdi ? s.simdi->baslik : QString(), simdi);
        QCOMPARE(s.sonra ? s.sonra->baslik : QString(), sonra);
        QCOMPARE(s.simdi ? CanliRehber::_ilerleme(*s.simdi, an) : 0.0, ilerleme);
    }

    // The info box of the playing channel, in local time; a channel with no guide has no "now".
    void bilgiKutusu() {
        saateIlerle(20, 10);
        _kisa = {program(bugun(19, 0), 0, 60, QStringLiteral("Haberler")),
                 program(bugun(20, 0), 0, 60, QStringLiteral("<b>Film</b>")),
                 program(bugun(21, 0), 0, 30, QStringLiteral("Spor"))};
        CanliEkran &e = ac();
        islet();
        QVariantMap b = e.rehber()->bilgi();
        QCOMPARE(b.value(QStringLiteral("simdi")).toMap(),
                 (QVariantMap{{QStringLiteral("saat"), QStringLiteral("20:00")}, {QStringLiteral("baslik"), QStringLiteral("10:<b>Film</b>")}}));
        QCOMPARE(b.value(QStringLiteral("sonra")).toMap().value(QStringLiteral("saat")).toString(), QStringLiteral("21:00"));
        QCOMPARE(b.value(QStringLiteral("ilerleme")).toDouble(), 10.0 / 60.0);
        QCOMPARE(e.oynatma()->oynayanAd(), QStringLiteral("İstanbul Haber"));

        _kisa.clear();
        e.tuslar()->tus(Qt::Key_PageDown);
        islet();
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("11"));
        QVERIFY(!e.rehber()->bilgi().contains(QStringLiteral("simdi")));
        QCOMPARE(e.rehber()->saat(), QStringLiteral("20:10"));
    }

    // Full-screen view: the overlay hides 5 s after the last reason to show it; the list view
    // keeps it.
    void kaplama() {
        CanliEkran &e = ac();
        islet();
        e.tamEkran(true);
        islet();
        QVERIFY(e.rehber()->bilgiGorunur());
        _saat.ilerlet(4999);
        QVERIFY(e.rehber()->bilgiGorunur());
        _saat.ilerlet(1);
        QVERIFY(!e.rehber()->bilgiGorunur());
        e.fareHareketi();
        QVERIFY(e.rehber()->bilgiGorunur());
        _saat.ilerlet(3000);
        e.resimTiklandi();  // restarts the 5 s
        _saat.ilerlet(4000);
        QVERIFY(e.rehber()->bilgiGorunur());
        _saat.ilerlet(1000);
        QVERIFY(!e.rehber()->bilgiGorunur());
        e.tuslar()->tus(Qt::Key_PageDown);  // a new channel shows it again
        islet();
        QVERIFY(e.rehber()->bilgiGorunur());

        e.tamEkran(false);
        islet();
        _saat.ilerlet(6000);
        QVERIFY(e.rehber()->bilgiGorunur());
    }

    // The clock's refresh asks for the short guide again only with less than two programmes
    // left and more than 9 whole minutes after the last request.
    void epgTazele_data() {
        QTest::addColumn<int>("kalan");
        QTest::addColumn<int>("saniye");
        QTest::addColumn<int>("istek");
        QTest::newRow("one left, 9 min 50 s") << 1 << 590 << 0;
        QTest::newRow("one left, 10 min") << 1 << 600 << 1;
        QTest::newRow("none left, 10 min") << 0 << 600 << 1;
        QTest::newRow("two left, 30 min") << 2 << 1800 << 0;
        QTest::newRow("one left, 25 min: every 10 min at most") << 1 << 1500 << 2;
    }
    void epgTazele() {
        QFETCH(int, kalan);
        QFETCH(int, saniye);
        QFETCH(int, istek);
        const QDateTime an = simdi();
        _kisa = {program(an, -120, 60, QStringLiteral("bitti"))};
        for (int i = 0; i < kalan; ++i) _kisa << program(an, -30 + i * 120, 120, QString::number(i));
        ac();
        islet();
        QCOMPARE(_kisaSayisi, 1);
        _saat.ilerlet(qint64(saniye) * 1000);
        islet();
        QCOMPARE(_kisaSayisi - 1, istek);
    }

    // An empty answer keeps the old list; an answer for a channel no longer playing is dropped.
    void epgTazeleYanitlari() {
        const QDateTime an = simdi();
        _kisa = {program(an, -10, 60, QStringLiteral("eski"))};
        CanliEkran &e = ac();
        islet();
        _kisa.clear();
        _saat.ilerlet(600 * 1000);
        islet();
        QCOMPARE(_kisaSayisi, 2);
        QCOMPARE(e.rehber()->bilgi().value(QStringLiteral("simdi")).toMap().value(QStringLiteral("baslik")).toString(), QStringLiteral("10:eski"));

        _kisa = {program(simdi(), -5, 60, QStringLiteral("yeni"))};
        _gecikmeMs = 5000;
        _saat.ilerlet(600 * 1000);  // asks; the answer comes 5 s later
        QCOMPARE(_kisaSayisi, 3);
        _gecikmeMs = 0;
        _kisa = {program(simdi(), -5, 60, QStringLiteral("oteki"))};
        e.tuslar()->tus(Qt::Key_PageDown);
        islet();
        _saat.ilerlet(5000);
        islet();
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("11"));
        QCOMPARE(e.rehber()->bilgi().value(QStringLiteral("simdi")).toMap().value(QStringLiteral("baslik")).toString(), QStringLiteral("11:oteki"));
    }

    // Opening the panel at 20:10: tabs for today and tomorrow, the programme crossing midnight
    // under both, the jump to the row before the one on air, and the day keys clamped.
    void akisPaneli() {
        saateIlerle(20, 10);
        const QDateTime gece = bugun(0, 0);
        _tum = {program(gece, -120, 60, QStringLiteral("dun")),  // yesterday 22:00
                program(gece, 15 * 60, 60, QStringLiteral("a")), program(gece, 16 * 60, 60, QStringLiteral("b")),
                program(gece, 17 * 60, 60, QStringLiteral("c")), program(gece, 18 * 60, 60, QStringLiteral("d")),
                program(gece, 19 * 60, 60, QStringLiteral("e")), program(gece, 20 * 60, 60, QStringLiteral("f")),
                program(gece, 21 * 60, 60, QStringLiteral("g")), program(gece, 23 * 60 + 30, 60, QStringLiteral("gece yarisi")),
                program(gece, 25 * 60, 60, QStringLiteral("yarin"))};
        CanliEkran &e = ac();
        islet();
        QSignalSpy kaydir(e.rehber(), &CanliRehber::akisSimdiyeKaydirIstendi);
        e.tuslar()->tus(Qt::Key_G);
        islet();
        QVERIFY(e.rehber()->akisAcik());
        QCOMPARE(_tumSayisi, 1);
        QVERIFY(!e.rehber()->akisYukleniyor());
        QCOMPARE(kaydir.size(), 1);
        QCOMPARE(e.rehber()->akisGunEtiketleri(), (QStringList{QStringLiteral("Bugün"), QStringLiteral("Yarın")}));
        QCOMPARE(e.rehber()->akisKaydirma(10000), 4.0 * 58);
        QCOMPARE(e.rehber()->akisKaydirma(100), 100.0);
        const QVariantList bugunku = e.rehber()->akisProgramlari();
        QCOMPARE(basliklar(bugunku), (QStringList{QStringLiteral("10:a"), QStringLiteral("10:b"), QStringLiteral("10:c"), QStringLiteral("10:d"), QStringLiteral("10:e"), QStringLiteral("10:f"), QStringLiteral("10:g"), QStringLiteral("10:gece yarisi")}));
        const QVariantMap yayinda = bugunku[5].toMap();
        QCOMPARE(yayinda.value(QStringLiteral("saatler")).toString(), QStringLiteral("20:00 – 21:00"));
        QVERIFY(yayinda.value(QStringLiteral("yayinda")).toBool());
        QCOMPARE(yayinda.value(QStringLiteral("ilerleme")).toDouble(), 10.0 / 60.0);
        QVERIFY(bugunku[4].toMap().value(QStringLiteral("gecti")).toBool());
        QVERIFY(!bugunku[6].toMap().value(QStringLiteral("gecti")).toBool());
        QCOMPARE(bugunku[6].toMap().value(QStringLiteral("ilerleme")).toDouble(), -1.0);

        e.tuslar()->tus(Qt::Key_Left);  // stays on the first tab
        QCOMPARE(e.rehber()->akisGun(), 0);
        e.tuslar()->tus(Qt::Key_Right);
        e.tuslar()->tus(Qt::Key_Right);  // stays on the last
        QCOMPARE(e.rehber()->akisGun(), 1);
        QCOMPARE(basliklar(e.rehber()->akisProgramlari()), (QStringList{QStringLiteral("10:gece yarisi"), QStringLiteral("10:yarin")}));
        QCOMPARE(e.rehber()->akisKaydirma(10000), 0.0);
        e.rehber()->akisGunSec(0);
        QCOMPARE(e.rehber()->akisGun(), 0);
        QCOMPARE(e.rehber()->akisKaydirma(10000), 4.0 * 58);

        // Another channel while it is open: loaded again for that one.
        e.tuslar()->tus(Qt::Key_PageDown);
        islet();
        QCOMPARE(_tumSayisi, 2);
        QCOMPARE(basliklar(e.rehber()->akisProgramlari()).value(0), QStringLiteral("11:a"));
        QCOMPARE(e.rehber()->akisGun(), 0);

        e.tuslar()->tus(Qt::Key_Escape);
        QVERIFY(!e.rehber()->akisAcik());
        QVERIFY(!e.tam());
    }

    // Tabs: at most five, from the first day with something left; far days by date.
    void akisGunleri_data() {
        QTest::addColumn<QList<int>>("gunler");  // days from today of programmes at 12:00
        QTest::addColumn<int>("sekme");
        QTest::addColumn<int>("ilkGun");         // days from today of the first tab
        QTest::newRow("starts the day after tomorrow") << QList<int>{2, 3} << 2 << 2;
        QTest::newRow("a week: five tabs") << QList<int>{0, 1, 2, 3, 4, 5, 6} << 5 << 0;
        QTest::newRow("far future only") << QList<int>{400} << 1 << 400;
        QTest::newRow("only ended ones") << QList<int>{-3, -1} << 0 << 0;
        QTest::newRow("unsorted, repeated days") << QList<int>{3, 1, 1, 3} << 2 << 1;
    }
    void akisGunleri() {
        QFETCH(QList<int>, gunler);
        QFETCH(int, sekme);
        QFETCH(int, ilkGun);
        saateIlerle(10, 0);
        for (int g : gunler) _tum << program(bugun(12, 0).addDays(g), 0, 60, QString::number(g));
        CanliEkran &e = ac();
        islet();
        e.rehber()->_akisAc();
        islet();
        const QStringList etiketler = e.rehber()->akisGunEtiketleri();
        QCOMPARE(etiketler.size(), sekme);
        if (sekme == 0) {
            QVERIFY(e.rehber()->akisProgramlari().isEmpty());
            QCOMPARE(e.rehber()->akisKaydirma(1000), 0.0);
            e.tuslar()->tus(Qt::Key_Right);
            QCOMPARE(e.rehber()->akisGun(), 0);
            return;
        }
        static const char *const aylar[] = {"Ocak", "Şubat", "Mart",  "Nisan", "Mayıs", "Haziran",
                                            "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
        static const char *const haftaninGunleri[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
        const QDate ilk = simdi().date().addDays(ilkGun);
        const QString beklenen = ilkGun == 0   ? QStringLiteral("Bugün")
                                 : ilkGun == 1 ? QStringLiteral("Yarın")
                                               : QStringLiteral("%1 %2 %3").arg(ilk.day()).arg(QString::fromUtf8(aylar[ilk.month() - 1]),
                                                                                            QString::fromUtf8(haftaninGunleri[ilk.dayOfWeek() - 1]));
        QCOMPARE(etiketler.first(), beklenen);
        QCOMPARE(basliklar(e.rehber()->akisProgramlari()).value(0), QStringLiteral("10:%1").arg(ilkGun));
    }

    // No channel: a toast and nothing else. A guide answer after the channel changed, or after
    // the screen closed, is dropped.
    void akisKenarDurumlari() {
        Veri::kanallar.clear();
        CanliEkran &bos = ac();
        islet();
        const qsizetype ilk = _arayuz->istekler.size();
        bos.tuslar()->tus(Qt::Key_F2);
        QVERIFY(!bos.rehber()->akisAcik());
        QCOMPARE(isteklerSonra(ilk), QStringList{QStringLiteral("bildir:Önce bir kanal açın")});
        temizle();

        hazirla();
        _tum = {program(simdi(), -10, 60, QStringLiteral("x"))};
        _gecikmeMs = 3000;
        CanliEkran &e = ac();
        islet();
        e.rehber()->_akisAc();
        QVERIFY(e.rehber()->akisYukleniyor());
        _saat.ilerlet(1000);
        e.tuslar()->tus(Qt::Key_PageDown);  // the second load starts at 1 s
        islet();
        _saat.ilerlet(2000);       // the first answer (channel 10) arrives: dropped
        islet();
        QVERIFY(e.rehber()->akisYukleniyor());
        _saat.ilerlet(1000);
        islet();
        QVERIFY(!e.rehber()->akisYukleniyor());
        QCOMPARE(basliklar(e.rehber()->akisProgramlari()), QStringList{QStringLiteral("11:x")});

        e.rehber()->_akisAc();
        e.rehber()->_akisAc();  // reopened: loading again
        e.kapandi();
        _saat.ilerlet(5000);
        islet();
        QVERIFY(e.rehber()->akisYukleniyor());  // the answer after closing was not applied
    }
};

int main(int argc, char *argv[]) {
    // Local time half an hour off whole hours from UTC, so that a time taken in the wrong zone
    // shows.
    qputenv("TZ", "Asia/Kolkata");
    tzset();
    QCoreApplication uygulama(argc, argv);
    TstCanliRehber deneme;
    return QTest::qExec(&deneme, argc, argv);
}

#include "tst_canli_rehber.moc"
