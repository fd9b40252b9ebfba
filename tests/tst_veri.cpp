// The content store: the start-up load (seven requests, nothing kept on failure), the TV and
// radio split, the parental rule, the shared catalogue request and the expiry line.
#include "depolar/ayar.h"
#include "temel/dil.h"
#include "temel/hata.h"
#include "temel/saat.h"
#include "xtream/veri.h"
#include "deneme_sunucusu.h"
#include "gorev.h"

#include <QCoro/QCoroTask>
#include <QtTest>

namespace {

// Blocks until the load ends and returns its error text, empty on success. taban is the base
// address of the test's own server, so the load talks only to that server.
QString yukle(const QString &taban) {
    return hatasi(Veri::yukle(QJsonObject{{"durum", "ok"}, {"domain", taban}, {"username", "u"}, {"password", "p"}}));
}

// Fetches the series or the film catalogue and waits for it. The failure comes back as text, so a
// test can compare it in one line; an empty text means success. Only Hata is caught here.
QString katalogHatasi(bool dizi, Veri::Katalog *sonuc = nullptr) {
    QString hata;
    // The closure is a temporary, but waitFor blocks inside the same full expression, so its
    // captures by reference stay valid until the coroutine ends.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            auto gorev = dizi ? Veri::diziListesi() : Veri::filmListesi();
            Veri::Katalog k = co_await gorev;
            // Reached only when nothing was thrown: on failure the caller's catalogue keeps what
            // it held before.
            if (sonuc) *sonuc = k;
        } catch (const Hata &h) {
            hata = h.metin();
        }
    }());
    return hata;
}

QStringList idler(const QList<Kategori> &l) {
    QStringList s;
    for (const auto &k : l) s << k.id;
    return s;
}

QStringList idler(const QList<Kanal> &l) {
    QStringList s;
    for (const auto &k : l) s << k.sid;
    return s;
}

// Counts the requests whose action is exactly eylem. The name must be followed by "&" or end the
// path; a plain search for "get_series" would also count "get_series_categories".
int eylemSayisi(const DenemeSunucusu &s, const QByteArray &eylem) {
    int n = 0;
    for (const auto &i : s.istekler()) n += i.yol.contains("action=" + eylem + "&") || i.yol.endsWith("action=" + eylem);
    return n;
}

// Category 2 is the adult one, 4 has no channel, and 5 holds both a TV channel and a radio. Its id
// is a JSON number while the others are texts, so the tests also show that both forms end up as
// the same kind of id.
const QByteArray kKategoriler =
    "[{\"category_id\":\"1\",\"category_name\":\"Ulusal\"},{\"category_id\":\"2\",\"category_name\":\"XXX Gold\"},"
    "{\"category_id\":\"3\",\"category_name\":\"Radyolar\"},{\"category_id\":\"4\",\"category_name\":\"Boş\"},"
    "{\"category_id\":5,\"category_name\":\"Karışık\"}]";
// TV and radio entries are mixed on purpose: the split has to give 1, 3, 5 and 2, 4, 6, each in
// the order of this list.
const QByteArray kKanallar =
    "[{\"stream_id\":1,\"name\":\"TRT 1\",\"stream_type\":\"live\",\"category_id\":\"1\"},"
    "{\"stream_id\":2,\"name\":\"Radyo 1\",\"stream_type\":\"radio_streams\",\"category_id\":\"3\"},"
    "{\"stream_id\":3,\"name\":\"Gece\",\"stream_type\":\"live\",\"category_id\":\"2\"},"
    "{\"stream_id\":4,\"name\":\"Radyo 2\",\"stream_type\":\"radio_streams\",\"category_id\":\"5\"},"
    "{\"stream_id\":5,\"name\":\"Show\",\"stream_type\":\"live\",\"category_id\":\"5\"},"
    "{\"stream_id\":6,\"name\":\"Radyo 3\",\"stream_type\":\"radio_streams\",\"category_id\":\"3\"}]";

// Sets a good answer for each of the seven requests of a load; the path without an action is the
// account request. Tests call this first and then set one path again to replace just that answer.
void katalogSun(DenemeSunucusu &s) {
    s.cevapla("/player_api.php?action=get_live_categories", {200, kKategoriler});
    s.cevapla("/player_api.php?action=get_live_streams", {200, kKanallar});
    s.cevapla("/player_api.php?action=get_vod_streams",
              {200, "[{\"stream_id\":7,\"name\":\"F\",\"added\":\"5\"},{\"stream_id\":8,\"name\":\"G\",\"added\":\"9\"}]"});
    s.cevapla("/player_api.php?action=get_series", {200, "[{\"series_id\":9,\"name\":\"D\"}]"});
    s.cevapla("/player_api.php?action=get_vod_categories", {200, "[{\"category_id\":\"10\",\"category_name\":\"Aksiyon\"}]"});
    s.cevapla("/player_api.php?action=get_series_categories", {200, "[]"});
    s.cevapla("/player_api.php", {200, "{\"user_info\":{\"username\":\"u\",\"exp_date\":\"1893456000\"}}"});
}

}  // namespace

// The store, the settings, the language and the clock are shared by the whole process, so the
// tests are kept apart by init and cleanup and not by objects of their own.
class TstVeri : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row. Adult content is off after this, which the
    // first filter checks count on, and the Turkish texts are needed because bitisSatiri leaves
    // the language on English.
    void init() {
        Veri::_bosalt();
        Ayar::_varsayilanlar();
        Dil::kur(QStringLiteral("tr"));
    }
    // bitisSatiri installs a clock that lives on its own stack. QtTest calls this even when a
    // failed check has returned early, so the next test does not run on a clock that is gone.
    void cleanup() { Saat::ayarla(nullptr); }

    void yuklemeVeSuzme() {
        DenemeSunucusu s;
        katalogSun(s);
        QCOMPARE(yukle(s.taban()), QString());
        QVERIFY(Veri::xtream);
        QCOMPARE(idler(Veri::kategoriler), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(idler(Veri::kanallar), (QStringList{"1", "3", "5"}));  // server order kept
        QCOMPARE(idler(Veri::radyolar), (QStringList{"2", "4", "6"}));
        QCOMPARE(Veri::hesap.value(u"username").toString(), QStringLiteral("u"));
        // Film 8 was added at 9 and film 7 at 5, so the server's order is turned round.
        QCOMPARE(Veri::filmler.first().id, QStringLiteral("8"));  // newest first
        QCOMPARE(Veri::diziler.size(), 1);
        // Seven requests, started together: the film and series categories come with the newest
        // entries.
        QCOMPARE(s.istekler().size(), 7);
        QCOMPARE(idler(Veri::filmKategorileri), (QStringList{"10"}));

        // Adult content hidden: the category and its channels are missing from what screens
        // list, but the channel can still be found by its id.
        QCOMPARE(idler(Veri::tvKategoriler()), (QStringList{"1", "5"}));
        // Category 5 is in both lists because it holds channel 5 and radio 4; category 4 holds
        // neither kind and is in none.
        QCOMPARE(idler(Veri::radyoKategoriler()), (QStringList{"3", "5"}));
        QCOMPARE(idler(Veri::gorunurKanallar()), (QStringList{"1", "5"}));
        QVERIFY(Veri::kanal(QStringLiteral("3")).has_value());
        QVERIFY(!Veri::kanal(QStringLiteral("2")).has_value());  // radio is not searched
        QVERIFY(Veri::yetiskinKanal(*Veri::kanal(QStringLiteral("3"))));
        QVERIFY(!Veri::yetiskinKanal(*Veri::kanal(QStringLiteral("1"))));
        Kanal yabanci;
        yabanci.kategoriId = QStringLiteral("99");
        // A category id that the store does not know counts as not adult.
        QVERIFY(!Veri::yetiskinKanal(yabanci));

        // The setting is changed after the load and without a new one: the lists follow it at the
        // next call, so nothing filtered may be kept from the calls above.
        Ayar::yetiskin = true;
        QCOMPARE(idler(Veri::tvKategoriler()), (QStringList{"1", "2", "5"}));
        QCOMPARE(idler(Veri::gorunurKanallar()), (QStringList{"1", "3", "5"}));
        QVERIFY(Veri::_yetiskinKat().isEmpty());
    }

    void hesapHatasiYuklemeyiDurdurmaz() {
        DenemeSunucusu s;
        katalogSun(s);
        // Only the request without an action fails. Unlike the live lists in canliListeHatasi, the
        // account is optional: the load succeeds, the expiry line is empty and the channels are
        // there.
        s.cevapla("/player_api.php", {500, "{}"});
        QCOMPARE(yukle(s.taban()), QString());
        QVERIFY(Veri::hesap.isEmpty());
        QCOMPARE(Veri::bitis(), QString());
        QCOMPARE(Veri::kanallar.size(), 3);
    }

    // The newest films and series in the home rows: items of adult categories only with adult
    // content on; without their category list (it failed to load) the rows stay empty rather than
    // unfiltered.
    void yeniEklenenlerSuzulur_data() {
        QTest::addColumn<QByteArray>("kategoriler");  // empty: the request fails
        QTest::addColumn<bool>("yetiskin");
        QTest::addColumn<QStringList>("filmler");
        QTest::addColumn<QStringList>("diziler");
        const QByteArray k = "[{\"category_id\":\"1\",\"category_name\":\"Aksiyon\"},"
                             "{\"category_id\":\"2\",\"category_name\":\"Adult 18+\"},"
                             "{\"category_id\":\"3\",\"category_name\":\"Yetişkin\"}]";
        // Film 7 is in category 2 and series 5 in category 3, the two with adult names. Newest
        // first, the films are 8, 7, 6, so hiding 7 leaves 8, 6; the series 9, 5 become 9.
        QTest::newRow("adult off") << k << false << QStringList{"8", "6"} << QStringList{"9"};
        QTest::newRow("adult on") << k << true << QStringList{"8", "7", "6"} << QStringList{"9", "5"};
        QTest::newRow("categories failed") << QByteArray() << false << QStringList{} << QStringList{};
        // Even with adult content on, an unknown category list gives empty rows: the setting does
        // not stand in for the list.
        QTest::newRow("categories failed, adult on") << QByteArray() << true << QStringList{} << QStringList{};
    }
    void yeniEklenenlerSuzulur() {
        QFETCH(QByteArray, kategoriler);
        QFETCH(bool, yetiskin);
        QFETCH(QStringList, filmler);
        QFETCH(QStringList, diziler);
        DenemeSunucusu s;
        katalogSun(s);
        s.cevapla("/player_api.php?action=get_vod_streams",
                  {200, "[{\"stream_id\":6,\"name\":\"A\",\"added\":\"1\",\"category_id\":\"1\"},"
                        "{\"stream_id\":7,\"name\":\"B\",\"added\":\"2\",\"category_id\":\"2\"},"
                        "{\"stream_id\":8,\"name\":\"C\",\"added\":\"3\",\"category_id\":\"1\"}]"});
        s.cevapla("/player_api.php?action=get_series",
                  {200, "[{\"series_id\":5,\"name\":\"D\",\"last_modified\":\"1\",\"category_id\":\"3\"},"
                        "{\"series_id\":9,\"name\":\"E\",\"last_modified\":\"2\",\"category_id\":1}]"});
        // The failing answer has a body that is valid JSON, so it is the status that makes the
        // request fail. The load itself must still succeed.
        const HazirCevap cevap = kategoriler.isEmpty() ? HazirCevap{500, "[]"} : HazirCevap{200, kategoriler};
        s.cevapla("/player_api.php?action=get_vod_categories", cevap);
        s.cevapla("/player_api.php?action=get_series_categories", cevap);
        QCOMPARE(yukle(s.taban()), QString());
        Ayar::yetiskin = yetiskin;
        auto idleri = [](const QList<Afis> &l) {
            QStringList s;
            for (const Afis &a : l) s << a.id;
            return s;
        };
        QCOMPARE(idleri(Veri::gorunurAfisler(Veri::filmler)), filmler);
        QCOMPARE(idleri(Veri::gorunurAfisler(Veri::diziler)), diziler);
    }

    // A failed load keeps nothing of itself and leaves what an earlier load stored.
    void canliListeHatasi() {
        DenemeSunucusu iyi;
        katalogSun(iyi);
        QCOMPARE(yukle(iyi.taban()), QString());
        const auto onceki = Veri::xtream;

        // The first round fails the channels with HTTP 500 while the categories come back as a
        // valid empty list. Five categories afterwards prove that this good half was not stored on
        // its own.
        for (const QByteArray eylem : {"get_live_streams", "get_live_categories"}) {
            DenemeSunucusu kotu;
            katalogSun(kotu);
            kotu.cevapla("/player_api.php?action=" + eylem, {500, "[]"});
            // In the second round this replaces the HTTP 500 set just above: the categories answer
            // 200 with a body that is not JSON, so that round tests a failed reading and not a
            // failed request.
            kotu.cevapla("/player_api.php?action=get_live_categories",
                         eylem == "get_live_categories" ? HazirCevap{200, "bozuk"} : HazirCevap{200, "[]"});
            const QString hata = yukle(kotu.taban());
            QVERIFY2(hata == u"HTTP 500" || hata.startsWith(u"invalid JSON"), qPrintable(hata));
            QCOMPARE(kotu.istekler().size(), 7);  // all seven ran to their end
            QCOMPARE(Veri::xtream, onceki);
            QCOMPARE(Veri::kanallar.size(), 3);
            QCOMPARE(Veri::kategoriler.size(), 5);
        }
    }

    // Quick successive openings share one request; a failure is forgotten.
    void katalogPaylasilir() {
        QVERIFY(!katalogHatasi(false).isEmpty());  // before sign-in
        DenemeSunucusu s;
        katalogSun(s);
        QCOMPARE(yukle(s.taban()), QString());
        s.cevapla("/player_api.php?action=get_vod_streams",
                  {200, "[{\"stream_id\":7,\"name\":\"F\"},{\"stream_id\":8,\"name\":\"G\"}]", "application/json", 200});
        // The load has already asked for get_vod_streams once. Forgetting its requests makes the
        // counts below cover the catalogue alone.
        s.temizle();

        std::optional<Veri::Katalog> a, b;
        // The closures are kept: the coroutines read their captures after suspending.
        auto ac = [](std::optional<Veri::Katalog> *hedef) -> QCoro::Task<> {
            auto istek = Veri::filmListesi();
            *hedef = co_await istek;
        };
        // QCoro tasks start at once, so both calls are made before the event loop can deliver an
        // answer, and the second has to join the request of the first.
        auto ilk = ac(&a);
        auto ikinci = ac(&b);
        QTRY_VERIFY(a.has_value() && b.has_value());
        QCOMPARE(eylemSayisi(s, "get_vod_streams"), 1);
        QCOMPARE(eylemSayisi(s, "get_vod_categories"), 1);
        QCOMPARE(a->second.size(), 2);
        QCOMPARE(b->first.size(), 1);
        QCOMPARE(b->first.first().ad, QStringLiteral("Aksiyon"));
        QCOMPARE(katalogHatasi(false), QString());  // cached: no new request
        QCOMPARE(eylemSayisi(s, "get_vod_streams"), 1);

        // The first call fails and the second succeeds, which makes two get_series requests. A
        // remembered failure would give the error again and leave the count at one.
        s.cevapla("/player_api.php?action=get_series", {500, "[]"});
        QCOMPARE(katalogHatasi(true), QStringLiteral("HTTP 500"));
        s.cevapla("/player_api.php?action=get_series", {200, "[{\"series_id\":9,\"name\":\"D\"}]"});
        Veri::Katalog diziler;
        QCOMPARE(katalogHatasi(true, &diziler), QString());
        QCOMPARE(diziler.second.size(), 1);
        QCOMPARE(eylemSayisi(s, "get_series"), 2);
    }

    void bitisSatiri_data() {
        QTest::addColumn<QJsonValue>("son");
        QTest::addColumn<QString>("kalan");
        // The rows are offsets from this moment, so they hold only while it equals the time at
        // which a new SanalSaat stands.
        const qint64 simdi = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
        // Six hours past is -0.25 of a day and still shows 0 days; thirty hours past is -1.25 and
        // counts as expired.
        QTest::newRow("six hours past") << QJsonValue(QString::number(simdi - 6 * 3600)) << "0 gün kaldı";
        QTest::newRow("thirty hours past") << QJsonValue(QString::number(simdi - 30 * 3600)) << "süresi doldu";
        QTest::newRow("ten days ahead") << QJsonValue(QString::number(simdi + 10 * 86400 + 3600)) << "10 gün kaldı";
        QTest::newRow("a number") << QJsonValue(double(simdi + 86400)) << "1 gün kaldı";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
        QTest::newRow("not a number") << QJsonValue(QStringLiteral("yakında")) << "";
        // Undefined is a mark for the test function, which then leaves the key out of the account
        // altogether.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
    }
    void bitisSatiri() {
        QFETCH(QJsonValue, son);
        QFETCH(QString, kalan);
        SanalSaat saat;
        Saat::ayarla(&saat);
        // The account is set directly, so no server or load is needed here.
        Veri::hesap = QJsonObject();
        if (!son.isUndefined()) Veri::hesap.insert(QStringLiteral("exp_date"), son);
        const QString satir = Veri::bitis();
        if (kalan.isEmpty()) {
            QCOMPARE(satir, QString());
            return;
        }
        // The date is worked out in local time, so the test holds in any time zone. Going through
        // QVariant reads the time from a text as well as from a number.
        const QDate gun = QDateTime::fromSecsSinceEpoch(qint64(son.toVariant().toDouble())).toLocalTime().date();
        QCOMPARE(satir, QStringLiteral("Bitiş: %1\n%2").arg(gun.toString(QStringLiteral("dd/MM/yyyy")), kalan));
        // The line is built anew at each call, so a change of language shows without a new load.
        Dil::kur(QStringLiteral("en"));
        QVERIFY(Veri::bitis().startsWith(Dil::tablodan(QStringLiteral("Bitiş: "), QStringLiteral("en"))));
    }
};

QTEST_GUILESS_MAIN(TstVeri)
#include "tst_veri.moc"
