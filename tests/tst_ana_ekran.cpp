// The home screen's state with a scripted interface: menu keys and actions, the recent channels
// and poster rows, the rebuild after a pushed screen closes, the exit question and the delayed
// update check (virtual time), and sideways wheel scrolling of the rows.
#include "depolar/ayar.h"
#include "temel/dil.h"
#include "depolar/duzen.h"
#include "pencere/pencere.h"
#include "temel/saat.h"
#include "xtream/veri.h"
#include "ekranlar/ana/ana_ekran.h"
#include "ekranlar/ayarlar/ayarlar.h"
#include "sahte_arayuz.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

Kanal kanal(const QString &sid, const QString &kat, bool radyo = false) {
    Kanal k;
    k.sid = sid;
    k.ad = QStringLiteral("Kanal ") + sid;
    k.logo = QStringLiteral("http://logo/") + sid + QStringLiteral(".png");
    k.kategoriId = kat;
    k.radyo = radyo;
    return k;
}

// Picture and rating are stored exactly as given, which lets `afisSatirlari` feed in values that
// the screen has to drop.
Afis afis(const QString &id, const QString &resim, const QString &puan, bool dizi = false) {
    Afis a;
    a.id = id;
    a.ad = QStringLiteral("Afiş ") + id;
    a.resim = resim;
    a.puan = puan;
    a.dizi = dizi;
    return a;
}

// Reduces a row to its ids in row order. An entry without "sid" becomes an empty string instead of
// vanishing, so a malformed card still fails the comparison.
QStringList sidler(const QVariantList &satir) {
    QStringList l;
    for (const QVariant &v : satir) l << v.toMap().value(QStringLiteral("sid")).toString();
    return l;
}

}  // namespace

class TstAnaEkran : public QObject {
    Q_OBJECT
    std::unique_ptr<SahteArayuz> _arayuz;
    // Declared after `_arayuz`, so it is destroyed first: the screen is handed a raw pointer to
    // the interface.
    std::unique_ptr<AnaEkranDurum> _ekran;

    // Call it after the stores are filled, since later changes to them do not show until the
    // screen reads them again. A second call destroys the previous screen, so references from the
    // earlier call must not be used any more. `acildi` is left to the tests that need it.
    AnaEkranDurum &ac() {
        _ekran = std::make_unique<AnaEkranDurum>();
        _ekran->arayuzAyarla(_arayuz.get());
        return *_ekran;
    }

private Q_SLOTS:
    // Menu labels and the expiry text are compared in Turkish.
    void initTestCase() { Dil::kur(QStringLiteral("tr")); }
    void init() {
        Ayar::_varsayilanlar();
        Veri::_bosalt();
        Duzen::_bosalt();
        // Category 2 is the adult one. Category 9, used by channel 13 below, is left out on
        // purpose to give a channel whose category is unknown.
        Veri::kategoriler = {{QStringLiteral("1"), QStringLiteral("Ulusal")},
                             {QStringLiteral("2"), QStringLiteral("XXX Gold")},
                             {QStringLiteral("3"), QStringLiteral("Radyolar")}};
        Veri::kanallar = {kanal("10", "1"), kanal("11", "1"), kanal("12", "2"), kanal("13", "9")};
        Veri::radyolar = {kanal("20", "3", true)};
        _arayuz = std::make_unique<SahteArayuz>();
    }
    // Also runs after a failed check has left the test early. The screen goes before the interface
    // it points to. The clock and the update hook may still refer to locals of the finished test,
    // so both are cleared before the next one starts.
    void cleanup() {
        _ekran.reset();
        _arayuz.reset();
        Saat::ayarla(nullptr);
        AnaEkranDurum::_guncellemeDenetimi = nullptr;
    }

    void menu() {
        auto &e = ac();
        QStringList etiketler, simgeler;
        for (const QVariant &o : e.menu()) {
            etiketler << o.toMap().value(QStringLiteral("etiket")).toString();
            simgeler << o.toMap().value(QStringLiteral("simge")).toString();
        }
        QCOMPARE(etiketler, (QStringList{"Kanallar", "TV Rehberi", "Filmler", "Diziler", "Radyo", "Ayarlar", "Çıkış"}));
        QCOMPARE(simgeler, (QStringList{"tv", "rehber", "film", "tiyatro", "radyo", "kart", "cikis"}));
        QCOMPARE(e.secili(), 0);
    }

    // The arrows wrap around; other keys are passed on.
    void oklar() {
        auto &e = ac();
        QSignalSpy degisim(&e, &AnaEkranDurum::seciliDegisti);
        QVERIFY(e._tus(Qt::Key_Up));
        QCOMPARE(e.secili(), 6);
        QVERIFY(e._tus(Qt::Key_Down));
        QCOMPARE(e.secili(), 0);
        for (int i = 0; i < 9; ++i) QVERIFY(e._tus(Qt::Key_Down));  // held down: repeats
        QCOMPARE(e.secili(), 2);
        QCOMPARE(degisim.count(), 11);
        for (int tus : {int(Qt::Key_Left), int(Qt::Key_Right), int(Qt::Key_A), int(Qt::Key_Space), int(Qt::Key_F)})
            QVERIFY(!e._tus(tus));
        QCOMPARE(e.secili(), 2);
        QVERIFY(_arayuz->istekler.isEmpty());
    }

    void enterEylemleri_data() {
        QTest::addColumn<int>("sira");
        QTest::addColumn<int>("tus");
        QTest::addColumn<QString>("istek");
        QTest::addColumn<QVariantMap>("girdiler");
        const QStringList beklenen{"it:CanliEkran", "it:RehberEkran", "it:IcerikEkran", "it:IcerikEkran", "it:RadyoEkran", "it:AyarlarEkran", "sor:CikisPenceresi"};
        const QList<QVariantMap> girdiler{{}, {}, {{"dizi", false}}, {{"dizi", true}}, {}, {{"sekme", 0}}, {}};
        for (int i = 0; i < 7; ++i) {
            QTest::addRow("%d Return", i) << i << int(Qt::Key_Return) << beklenen[i] << girdiler[i];
            QTest::addRow("%d keypad Enter", i) << i << int(Qt::Key_Enter) << beklenen[i] << girdiler[i];
        }
    }
    void enterEylemleri() {
        QFETCH(int, sira);
        QFETCH(int, tus);
        QFETCH(QString, istek);
        QFETCH(QVariantMap, girdiler);
        auto &e = ac();
        e.sec(sira);
        QVERIFY(e._tus(tus));
        QCOMPARE(_arayuz->turler(), QStringList{istek});
        QCOMPARE(_arayuz->istekler.first().girdiler, girdiler);
    }

    // A click selects the line and runs it; hovering only selects.
    void fare() {
        auto &e = ac();
        e.sec(3);
        QCOMPARE(e.secili(), 3);
        QVERIFY(_arayuz->istekler.isEmpty());
        e.calistir(2);
        QCOMPARE(e.secili(), 2);
        QCOMPARE(_arayuz->turler(), QStringList{"it:IcerikEkran"});
        e.sec(9);
        e.calistir(-1);
        QCOMPARE(e.secili(), 2);
        QCOMPARE(_arayuz->istekler.size(), 1);
    }

    // Esc asks; "Hayır" and dismissing do nothing but give the focus back; "Evet" asks the window
    // controller to close the window.
    void cikis() {
        QQuickWindow pencere;
        auto &denetci = PencereDenetci::ornek();
        denetci.kur(&pencere);
        denetci.kapanmayiEngelle(true);
        QSignalSpy kapatma(&denetci, &PencereDenetci::kapatmaIstendi);

        auto &e = ac();
        QVERIFY(e._tus(Qt::Key_Escape));
        QCOMPARE(_arayuz->turler(), QStringList{"sor:CikisPenceresi"});
        _arayuz->yanitla(QString());
        QTRY_COMPARE(_arayuz->turler(), (QStringList{"sor:CikisPenceresi", "odakla:"}));
        QCOMPARE(kapatma.count(), 0);

        e.sec(6);
        QVERIFY(e._tus(Qt::Key_Return));
        _arayuz->yanitla(QStringLiteral("evet"));
        QTRY_COMPARE(kapatma.count(), 1);
        QCOMPARE(_arayuz->istekler.size(), 3);  // no focus request after "Evet"
        denetci.kapanmayiEngelle(false);
        denetci.kur(nullptr);
    }

    // A screen gone before the answer does not act on it.
    void cikisEkranGidince() {
        QQuickWindow pencere;
        auto &denetci = PencereDenetci::ornek();
        denetci.kur(&pencere);
        denetci.kapanmayiEngelle(true);
        QSignalSpy kapatma(&denetci, &PencereDenetci::kapatmaIstendi);
        ac()._cikis();
        _ekran.reset();
        // The question outlives the screen in the fake interface, so the answer arrives with
        // nobody left to take it.
        _arayuz->yanitla(QStringLiteral("evet"));
        // Lets pending events run first; otherwise the zero below could merely mean that the
        // reaction had not come yet.
        QTest::qWait(20);
        QCOMPARE(kapatma.count(), 0);
        denetci.kapanmayiEngelle(false);
        denetci.kur(nullptr);
    }

    // Recent channels: newest first, without radio stations, channels no longer offered and
    // channels of adult categories (even with adult content allowed).
    void sonKanallar_data() {
        // "son" is the stored history and "satir" the row expected from it, using the channels set
        // up in `init`.
        QTest::addColumn<QStringList>("son");
        QTest::addColumn<bool>("yetiskin");
        QTest::addColumn<QStringList>("satir");
        QTest::newRow("none") << QStringList{} << false << QStringList{};
        QTest::newRow("order kept") << QStringList{"11", "10"} << false << QStringList{"11", "10"};
        QTest::newRow("radio skipped") << QStringList{"20", "10"} << false << QStringList{"10"};
        QTest::newRow("removed skipped") << QStringList{"11", "99", "10"} << false << QStringList{"11", "10"};
        QTest::newRow("adult hidden") << QStringList{"12", "10"} << false << QStringList{"10"};
        QTest::newRow("adult hidden when allowed") << QStringList{"12", "10"} << true << QStringList{"10"};
        // Channel 13 belongs to category 9, which has no entry and therefore no name marking it as
        // adult.
        QTest::newRow("unknown category kept") << QStringList{"13"} << false << QStringList{"13"};
        // Each id drops out for a different reason: 20 is a radio station, 12 is in the adult
        // category, 77 is in no list. The row ends up empty.
        QTest::newRow("only hidden ones") << QStringList{"20", "12", "77"} << true << QStringList{};
    }
    void sonKanallar() {
        QFETCH(QStringList, son);
        QFETCH(bool, yetiskin);
        QFETCH(QStringList, satir);
        Duzen::son = son;
        Ayar::yetiskin = yetiskin;
        auto &e = ac();
        QCOMPARE(sidler(e.sonKanallar()), satir);
        // An empty row has no first card to look at.
        if (!satir.isEmpty()) {
            const QVariantMap ilk = e.sonKanallar().first().toMap();
            QCOMPARE(ilk.value("ad").toString(), QStringLiteral("Kanal ") + satir.first());
            QCOMPARE(ilk.value("logo").toString(), QStringLiteral("http://logo/") + satir.first() + QStringLiteral(".png"));
        }
    }

    // A card opens the live screen on the channel, in the recently watched pseudo-category.
    void kanalKarti() {
        Duzen::son = {"11", "10"};
        auto &e = ac();
        // The argument is a position in the row, not an id: position 1 of 11, 10 is channel 10.
        e.kanalAc(1);
        QCOMPARE(_arayuz->turler(), QStringList{"it:CanliEkran"});
        QCOMPARE(_arayuz->istekler.first().girdiler, (QVariantMap{{"kanalId", "10"}, {"katId", "__son__"}}));
        // One past the end of the two cards, so no request is added.
        e.kanalAc(2);
        QCOMPARE(_arayuz->istekler.size(), 1);
    }

    void afisSatirlari() {
        // The films mix good and bad values so that picture and rating are judged separately: film
        // 4 loses its relative picture path but keeps its rating of 8.
        Veri::filmler = {afis("1", "http://p/1.jpg", "7.5"), afis("2", "", "0"), afis("3", "ftp://p/3.jpg", ""),
                         afis("4", "/resim/4.jpg", "8"), afis("5", "https://p/5.jpg", "6")};
        Veri::diziler = {afis("6", "http://p/6.jpg", "9", true)};
        auto &e = ac();
        QStringList resimler, rozetler;
        for (const QVariant &v : e.filmler()) {
            resimler << v.toMap().value("resim").toString();
            rozetler << v.toMap().value("rozet").toString();
        }
        // Only http and https addresses survive; the empty, ftp and relative ones become empty
        // strings.
        QCOMPARE(resimler, (QStringList{"http://p/1.jpg", "", "", "", "https://p/5.jpg"}));
        // A rating of "0" gives no badge, just like an empty one.
        QCOMPARE(rozetler, (QStringList{"7.5", "", "", "8", "6"}));
        QCOMPARE(e.diziler().size(), 1);

        // The first argument picks the row, false for films and true for series. Film 2 opens
        // although it has no picture, while position 3 is ignored because there is only one
        // series.
        e.afisAc(false, 1);
        e.afisAc(true, 0);
        e.afisAc(true, 3);
        QCOMPARE(_arayuz->turler(), (QStringList{"it:FilmDetay", "it:DiziDetay"}));
        QCOMPARE(_arayuz->istekler[0].girdiler.value("afis").toMap(), AnaEkranDurum::afisHaritasi(Veri::filmler[1]));
        QCOMPARE(_arayuz->istekler[1].girdiler.value("afis").toMap().value("id").toString(), QStringLiteral("6"));
    }

    // The parental lock in the poster rows: an item of an adult category shows only with adult
    // content on; a row drawn while it was on opens the item, after adult content went off, only
    // behind the settings password.
    void yetiskinAfisleri_data() {
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<bool>("yetiskin");
        QTest::addColumn<bool>("sifreli");
        QTest::addColumn<bool>("gorunur");   // in the row as it is built with the setting
        QTest::addColumn<QString>("sonra");  // opening the row drawn with adult content on, then the setting: "acar", "sorar"
        QTest::newRow("ordinary, adult off") << "Aksiyon" << false << true << true << "acar";
        QTest::newRow("XXX, adult off, password") << "XXX Filmler" << false << true << false << "sorar";
        QTest::newRow("18+, adult off, no password") << "Film 18+" << false << false << false << "acar";
        QTest::newRow("Yetişkin, adult on, password") << "Yetişkin" << true << true << true << "acar";
        QTest::newRow("adult in another case, adult off, password") << "aDuLt" << false << true << false << "sorar";
    }
    void yetiskinAfisleri() {
        QFETCH(QString, kategori);
        QFETCH(bool, yetiskin);
        QFETCH(bool, sifreli);
        QFETCH(bool, gorunur);
        QFETCH(QString, sonra);
        Veri::filmKategorileri = {{QStringLiteral("7"), kategori}};
        Veri::diziKategorileri = {{QStringLiteral("7"), kategori}};
        Afis f = afis("1", "", ""), d = afis("2", "", "", true);
        f.kategoriId = d.kategoriId = QStringLiteral("7");
        Veri::filmler = {f};
        Veri::diziler = {d};
        // A digest of few rounds, so that checking it is quick.
        if (sifreli) Ayar::sifre = Ayar::_ozet(QStringLiteral("1234"), QByteArrayLiteral("0123456789abcdef"), 1000);
        Ayar::yetiskin = yetiskin;
        QCOMPARE(ac().filmler().size(), gorunur ? 1 : 0);
        QCOMPARE(_ekran->diziler().size(), gorunur ? 1 : 0);

        for (const bool dizi : {false, true}) {
            // The rows drawn with adult content on (coming back from a screen draws them
            // again); then the setting of the row applies.
            Ayar::yetiskin = true;
            _ekran->yenile();
            Ayar::yetiskin = yetiskin;
            _arayuz->istekler.clear();
            _ekran->afisAc(dizi, 0);
            const QString ekran = dizi ? QStringLiteral("it:DiziDetay") : QStringLiteral("it:FilmDetay");
            if (sonra == u"acar") {
                QCOMPARE(_arayuz->turler(), QStringList{ekran});
                _arayuz->ekraniKapat();
                QTest::qWait(20);
                continue;
            }
            QCOMPARE(_arayuz->turler(), QStringList{QStringLiteral("sor:SifrePenceresi")});
            // Each answer is let through before the next dialog (the scripted dialogs wake on a
            // queued signal).
            _arayuz->yanitla(ayarlar::_sifreYaniti(QStringLiteral("9999")));
            QTRY_COMPARE(_arayuz->turler().mid(1), (QStringList{"bildir:Şifre yanlış", "odakla:"}));
            _arayuz->istekler.clear();
            _ekran->afisAc(dizi, 0);
            _arayuz->yanitla(QString());  // cancelled: nothing said
            QTRY_COMPARE(_arayuz->turler(), (QStringList{"sor:SifrePenceresi", "odakla:"}));
            _arayuz->istekler.clear();
            _ekran->afisAc(dizi, 0);
            _arayuz->yanitla(ayarlar::_sifreYaniti(QStringLiteral("1234")));
            QTRY_VERIFY(_arayuz->turler().contains(ekran));
            QVERIFY(!Ayar::yetiskin);  // opening one item switches nothing on
            _arayuz->ekraniKapat();
            QTest::qWait(20);
        }
    }

    // The views' list models hold the rows, and their counts follow; a row that did not change
    // is not touched.
    void satirModelleri() {
        Duzen::son = {"10"};
        Veri::filmler = {afis("1", "", ""), afis("2", "", "")};
        auto &e = ac();
        auto satirlar = [](QAbstractItemModel *m) {
            QVariantList l;
            for (int i = 0; i < m->rowCount(); ++i) l << m->data(m->index(i, 0), Qt::UserRole + 1);
            return l;
        };
        QCOMPARE(satirlar(e.sonKanalModeli()), e.sonKanallar());
        QCOMPARE(satirlar(e.filmModeli()), e.filmler());
        QCOMPARE(satirlar(e.diziModeli()), e.diziler());
        QCOMPARE(e.property("sonKanalSayisi").toInt(), 1);
        QCOMPARE(e.property("filmSayisi").toInt(), 2);
        QCOMPARE(e.property("diziSayisi").toInt(), 0);
        QSignalSpy filmSifirlama(e.filmModeli(), &QAbstractItemModel::modelReset);
        e.calistir(4);
        Duzen::izlendi(QStringLiteral("11"));
        _arayuz->ekraniKapat();
        QTRY_COMPARE(e.property("sonKanalSayisi").toInt(), 2);
        QCOMPARE(satirlar(e.sonKanalModeli()), e.sonKanallar());
        QCOMPARE(filmSifirlama.count(), 0);
    }

    // The rows are read again when a pushed screen closes; unchanged rows are left alone.
    void kapanincaYenidenKurulur() {
        Duzen::son = {"10"};
        Veri::filmler = {afis("1", "", "")};
        auto &e = ac();
        QSignalSpy kanalDegisimi(&e, &AnaEkranDurum::sonKanallarDegisti);
        QSignalSpy filmDegisimi(&e, &AnaEkranDurum::filmlerDegisti);
        e.sec(0);
        QVERIFY(e._tus(Qt::Key_Return));
        Duzen::izlendi(QStringLiteral("11"));  // watched on the live screen
        QCOMPARE(sidler(e.sonKanallar()), QStringList{"10"});
        _arayuz->ekraniKapat();
        QTRY_COMPARE(sidler(e.sonKanallar()), (QStringList{"11", "10"}));
        QCOMPARE(kanalDegisimi.count(), 1);
        QCOMPARE(filmDegisimi.count(), 0);
        QCOMPARE(e.secili(), 0);

        // The same after the settings, and after a screen opened from a card.
        e.calistir(5);
        Duzen::son = {"10"};
        _arayuz->ekraniKapat();
        QTRY_COMPARE(sidler(e.sonKanallar()), QStringList{"10"});
        e.kanalAc(0);
        Duzen::izlendi(QStringLiteral("13"));
        _arayuz->ekraniKapat();
        QTRY_COMPARE(sidler(e.sonKanallar()), (QStringList{"13", "10"}));
        QCOMPARE(kanalDegisimi.count(), 3);

        // A home screen gone meanwhile is left alone when the screen above it closes.
        e.kanalAc(0);
        _ekran.reset();
        _arayuz->ekraniKapat();
        QTest::qWait(20);
    }

    void bitisSatiri() {
        SanalSaat saat;
        Saat::ayarla(&saat);
        // The 100 spare seconds keep the remaining time above three full days, so the count of
        // whole days is 3.
        Veri::hesap = QJsonObject{{"exp_date", QString::number(saat.tarih().toSecsSinceEpoch() + 3 * 86400 + 100)}};
        auto &e = ac();
        QCOMPARE(e.bitis(), Veri::bitis());
        QVERIFY(e.bitis().endsWith(QStringLiteral("3 gün kaldı")));
        Veri::hesap = QJsonObject();
        // The line is kept by the screen, so clearing the account shows only after this refresh.
        e.yenile();
        QCOMPARE(e.bitis(), QString());
    }

    // The automatic update check runs once, 3 s after the screen first appears, and not when
    // the screen has gone.
    void guncellemeDenetimi() {
        SanalSaat saat;
        Saat::ayarla(&saat);
        QList<EkranArayuzu *> cagrilar;
        // Replaces the real check and records the interface it was given. `co_return` is what
        // makes the lambda a coroutine, as its return type requires.
        AnaEkranDurum::_guncellemeDenetimi = [&](QPointer<EkranArayuzu> a) -> QCoro::Task<> {
            cagrilar << a.data();
            co_return;
        };
        auto &e = ac();
        e.acildi();
        // Stops one millisecond short of the delay.
        saat.ilerlet(AnaEkranDurum::kGuncellemeGecikmesi - 1);
        QVERIFY(cagrilar.isEmpty());
        // This comes 1 ms before the check is due. If it restarted the delay, the single
        // millisecond below would not be enough to trigger the call.
        e.acildi();  // shown again after a pushed screen: no second check
        saat.ilerlet(1);
        QCOMPARE(cagrilar, QList<EkranArayuzu *>{_arayuz.get()});
        saat.ilerlet(60000);
        QCOMPARE(cagrilar.size(), 1);

        // A new screen plans its own check, but is destroyed 1 s into the delay. Passing the full
        // delay afterwards must leave the count at 1.
        ac().acildi();
        saat.ilerlet(1000);
        _ekran.reset();
        saat.ilerlet(AnaEkranDurum::kGuncellemeGecikmesi);
        QCOMPARE(cagrilar.size(), 1);
    }

    void tekerlek_data() {
        QTest::addColumn<qreal>("konum");
        QTest::addColumn<qreal>("son");
        QTest::addColumn<QPointF>("aci");
        QTest::addColumn<QPointF>("piksel");
        // An invalid value means the row does not take the event.
        QTest::addColumn<QVariant>("beklenen");
        // The new position is the old one minus the vertical delta: 0 - (-120) = 120. One notch of
        // an ordinary wheel is 120.
        QTest::newRow("wheel towards the user") << 0.0 << 500.0 << QPointF(0, -120) << QPointF() << QVariant(120.0);
        QTest::newRow("wheel away") << 200.0 << 500.0 << QPointF(0, 120) << QPointF() << QVariant(80.0);
        // 450 + 120 = 570, cut to the end at 500.
        QTest::newRow("kept at the end") << 450.0 << 500.0 << QPointF(0, -120) << QPointF() << QVariant(500.0);
        QTest::newRow("kept at the start") << 30.0 << 500.0 << QPointF(0, 240) << QPointF() << QVariant(0.0);
        // The end lies before the start here, and the start wins: the row stays at 0 and never
        // goes to -200.
        QTest::newRow("row shorter than the view") << 0.0 << -200.0 << QPointF(0, -120) << QPointF() << QVariant(0.0);
        // Pixels take precedence over the angle when present: 100 + 7 = 107, not 140.
        QTest::newRow("touchpad pixels") << 100.0 << 500.0 << QPointF(0, -40) << QPointF(0, -7) << QVariant(107.0);
        QTest::newRow("horizontal wheel") << 100.0 << 500.0 << QPointF(-120, 0) << QPointF() << QVariant();
        // Any sideways part is enough to decline, even when the vertical part is larger.
        QTest::newRow("diagonal touchpad") << 100.0 << 500.0 << QPointF(-8, -30) << QPointF(-2, -6) << QVariant();
    }
    void tekerlek() {
        QFETCH(qreal, konum);
        QFETCH(qreal, son);
        QFETCH(QPointF, aci);
        QFETCH(QPointF, piksel);
        QFETCH(QVariant, beklenen);
        const QVariant sonuc = AnaEkranDurum::_tekerlek(konum, 0, son, aci, piksel);
        // Validity is compared first because an invalid value converts to 0, which would pass for
        // the start of the row.
        QCOMPARE(sonuc.isValid(), beklenen.isValid());
        if (beklenen.isValid()) QCOMPARE(sonuc.toReal(), beklenen.toReal());
    }
};

// Supplies `main` with the application object that the tests' `QQuickWindow` needs. The moc
// include after it is required because the `Q_OBJECT` class is defined in a source file.
QTEST_MAIN(TstAnaEkran)
#include "tst_ana_ekran.moc"
