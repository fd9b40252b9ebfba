// The stream server client: request framing, the two readers of the catalogue lists (which
// must agree on every awkward element real servers send), lists, failures and addresses.
#include "xtream/esleme.h"
#include "temel/hata.h"
#include "temel/saat.h"
#include "xtream/xtream.h"
#include "deneme_sunucusu.h"
#include "gorev.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <optional>

// Makes the type known to Qt's meta-type system, for the answer column of hatalar_data. The macro
// belongs at global scope, so it stands before the unnamed namespace.
Q_DECLARE_METATYPE(HazirCevap)

namespace {

// A missing file ends the whole run. Returning an empty body instead would let comparisons between
// the two readers pass with nothing on either side.
QByteArray dosya(const QString &yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) qFatal("missing %s", qPrintable(yol));
    return f.readAll();
}

// QJsonDocument takes only an array or an object at the top, so the body is wrapped in an array
// and taken out again: "5" is read as "[5]" and gives 5. If the body is not valid, the array is
// empty and the result is an undefined value.
QJsonValue qtOku(const QByteArray &govde) {
    return QJsonDocument::fromJson('[' + govde + ']').array().at(0);
}

// One text for a whole record lets a single comparison show which field differs. The order is id,
// name, logo, category, guide id, radio mark. The archive fields are not in it, so tests that care
// about them compare the records with == too.
QString kanalMetni(const Kanal &k) {
    return QStringList{k.sid, k.ad, k.logo, k.kategoriId, k.epgId, k.radyo ? "R" : "-"}.join(u'|');
}

// The order is id, name, picture, score, time added, category, file extension, then D for a series
// or F for a film.
QString afisMetni(const Afis &a) {
    return QStringList{a.id, a.ad, a.resim, a.puan, QString::number(a.eklenme), a.kategoriId, a.uzanti, a.dizi ? "D" : "F"}
        .join(u'|');
}

// The four combinations of series or film (first flag) and newest entries or full list (second
// flag). Both flags change which keys are read or how, so the readers are compared under each
// combination.
const AfisTuru kTurler[] = {{false, false}, {true, false}, {false, true}, {true, true}};

}  // namespace

// Servers and clients are local to each test. The clock is the one thing a test here replaces for
// the whole process, and cleanup puts it back.
class TstXtream : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // zamanAsimi installs a clock from its own stack; this removes it even when a check there has
    // failed and returned early.
    void cleanup() { Saat::ayarla(nullptr); }

    void istekCercevesi_data() {
        QTest::addColumn<QString>("taban");
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("no slash") << "http://h:8080" << "u" << "p"
                                  << "http://h:8080/player_api.php?username=u&password=p&action=get_live_streams";
        QTest::newRow("slash") << "http://h:8080/" << "u" << "p"
                               << "http://h:8080/player_api.php?username=u&password=p&action=get_live_streams";
        // In the query a space becomes "+", so a real "+" has to become %2B, and "&", "=" and "#"
        // must be escaped or they would end the value early. In the path of a stream address a
        // space is %20 instead, see adresParcalari.
        QTest::newRow("space and symbols") << "http://h" << "ali veli" << "p&=+?#%"
                                           << "http://h/player_api.php?username=ali+veli&password=p%26%3D%2B%3F%23%25"
                                              "&action=get_live_streams";
        // The escapes are those of the UTF-8 bytes: "ç" is C3 A7 and "ğ" is C4 9F.
        QTest::newRow("non-ASCII") << "http://h/" << "çağ" << "ş"
                                   << "http://h/player_api.php?username=%C3%A7a%C4%9F&password=%C5%9F&action=get_live_streams";
        QTest::newRow("path kept") << "https://h/tv/" << "u" << "p"
                                   << "https://h/tv/player_api.php?username=u&password=p&action=get_live_streams";
    }
    void istekCercevesi() {
        QFETCH(QString, taban);
        QFETCH(QString, kullanici);
        QFETCH(QString, sifre);
        QFETCH(QString, beklenen);
        const Xtream x(taban, kullanici, sifre);
        // The fully encoded form shows the escapes as they are sent; a decoded form could hide a
        // missing one.
        QCOMPARE(x._adres({{"action", "get_live_streams"}}).toString(QUrl::FullyEncoded), beklenen);
    }

    // The panel's "domain" in the forms real panels write it: one base for every address, and
    // anything but an http or https address with a host refused.
    void tabanBicimleri_data() {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("taban");  // empty: refused
        QTest::newRow("capitals, two slashes") << "HTTP://127.0.0.1:8080//" << "http://127.0.0.1:8080/";
        QTest::newRow("host in capitals") << "http://TV.Example.COM:8080" << "http://tv.example.com:8080/";
        QTest::newRow("spaces around") << "  https://h/  " << "https://h/";
        // A port is dropped only when it is the default of its own scheme: 80 on http and 443 on
        // https go, but 80 on https stays, as it leads somewhere else.
        QTest::newRow("http default port") << "http://h:80/" << "http://h/";
        QTest::newRow("https default port") << "HTTPS://h:443" << "https://h/";
        QTest::newRow("http port on https") << "https://h:80" << "https://h:80/";
        QTest::newRow("path prefix") << "http://h:8080/sub/" << "http://h:8080/sub/";
        // Repeated slashes shrink to one and a closing slash is added, because the other addresses
        // are made by appending to the base.
        QTest::newRow("prefix with repeated slashes") << "http://h:8080//sub//tv" << "http://h:8080/sub/tv/";
        // An escape already in the prefix stays as it is, neither decoded nor escaped a second
        // time to %2520.
        QTest::newRow("encoded prefix") << "http://h/a%20b/" << "http://h/a%20b/";
        QTest::newRow("IPv6") << "HtTp://[::1]:8443/" << "http://[::1]:8443/";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no scheme") << "127.0.0.1:8080" << "";
        // Letters, digits and dots may form a scheme, so a URL parser can take "tv.example.com"
        // for the scheme and 8080 for the path. It is refused all the same.
        QTest::newRow("host and port only") << "tv.example.com:8080" << "";
        QTest::newRow("ftp") << "ftp://h/" << "";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("libmpv protocol") << "av://lavfi:sine" << "";
        QTest::newRow("no host") << "http:///live" << "";
        QTest::newRow("user info") << "http://u:p@h/" << "";
        QTest::newRow("query") << "http://h/?x=1" << "";
        QTest::newRow("fragment") << "http://h/#a" << "";
    }
    void tabanBicimleri() {
        QFETCH(QString, alan);
        QFETCH(QString, taban);
        // A refused address is an empty optional, turned here into the empty text that the table
        // uses for it.
        QCOMPARE(Xtream::tabanCoz(alan).value_or(QString()), taban);
        if (taban.isEmpty()) {
            // The constructor throws for the same inputs, so no client can exist with a base that
            // tabanCoz refuses.
            QVERIFY_THROWS_EXCEPTION(Hata, Xtream(alan, QStringLiteral("u"), QStringLiteral("p")));
            return;
        }
        const Xtream x(alan, QStringLiteral("u"), QStringLiteral("p"));
        QCOMPARE(x.taban(), taban);
        Kanal k;
        k.sid = QStringLiteral("42");
        QCOMPARE(x.yayinAdresi(k), taban + QStringLiteral("live/u/p/42.ts"));
        QCOMPARE(x.filmAdresi(QStringLiteral("7"), QStringLiteral("mkv")), taban + QStringLiteral("movie/u/p/7.mkv"));
        // An empty extension falls back to mp4.
        QCOMPARE(x.bolumAdresi(QStringLiteral("9"), QString()), taban + QStringLiteral("series/u/p/9.mp4"));
        QCOMPARE(x._adres({}).toString(QUrl::FullyEncoded), taban + QStringLiteral("player_api.php?username=u&password=p"));
        // Already in its one form: parsing it again changes nothing.
        QCOMPARE(Xtream::tabanCoz(taban).value_or(QString()), taban);
    }

    void istekSunucuya() {
        DenemeSunucusu s;
        // The id 12 is a number and must come out as the text "12"; the bare 5 is not an object
        // and is skipped without failing the list.
        s.cevapla("/player_api.php?action=get_live_categories", {200, "[{\"category_id\":12,\"category_name\":\"Haber\"},5]"});
        s.cevapla("/player_api.php", {200, "{\"user_info\":{\"username\":\"u\",\"exp_date\":null},\"server_info\":{}}"});
        const Xtream x(s.taban(), QStringLiteral("u"), QStringLiteral("p"));
        const auto kategoriler = sonuc(x.canliKategoriler());
        QVERIFY(kategoriler.first);
        QCOMPARE(kategoriler.first->size(), 1);
        QCOMPARE(kategoriler.first->first(), (Kategori{"12", "Haber"}));
        const auto hesap = sonuc(x.hesap());
        // hesap gives the inner user_info object, so the key is found directly in it. A null value
        // still counts as a key that is there.
        QVERIFY(hesap.first && hesap.first->contains(u"exp_date"));
        const auto istekler = s.istekler();
        // Each call is waited for before the next begins, so the order of the requests is fixed
        // and can be checked by index.
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler[0].yontem, QByteArray("GET"));
        QCOMPARE(istekler[0].yol, QByteArray("/player_api.php?username=u&password=p&action=get_live_categories"));
        QCOMPARE(istekler[0].baslik("User-Agent"), QByteArray("Pelinor.Win." PELINOR_SURUM));
        QCOMPARE(istekler[1].yol, QByteArray("/player_api.php?username=u&password=p"));
    }

    void hatalar_data() {
        QTest::addColumn<HazirCevap>("cevap");
        QTest::addColumn<QString>("hata");
        // The body is a valid empty list, so a client that looked at the body before the status
        // would report success here.
        QTest::newRow("500") << HazirCevap{500, "[]"} << "HTTP 500";
        QTest::newRow("404 HTML") << HazirCevap{404, "<html/>", "text/html"} << "HTTP 404";
        QTest::newRow("garbage") << HazirCevap{200, "<html>oops</html>"} << "invalid JSON";
        // The first element is complete, yet the list fails as a whole: a cut-off answer must not
        // pass for a short one.
        QTest::newRow("truncated") << HazirCevap{200, "[{\"stream_id\":1},{\"stream_id\":"} << "invalid JSON";
        QTest::newRow("trailing") << HazirCevap{200, "[{\"stream_id\":1}] x"} << "invalid JSON";
        // The wording of a broken connection is left open: the empty prefix matches any text, and
        // the test still asks that the text is not empty.
        QTest::newRow("dropped") << HazirCevap{200, "[]", "application/json", 0, HazirCevap::Dusur} << "";
    }
    void hatalar() {
        QFETCH(HazirCevap, cevap);
        QFETCH(QString, hata);
        DenemeSunucusu s;
        // No answer is set for a single action, so this one serves the requests of all the calls
        // below.
        s.cevapla("/player_api.php", cevap);
        const Xtream x(s.taban(), QStringLiteral("u"), QStringLiteral("p"));
        for (auto &&[ad, s2] : {std::pair{"channels", sonuc(x.canliKanallar()).second},
                                std::pair{"categories", sonuc(x.canliKategoriler()).second},
                                std::pair{"films", sonuc(x.filmler()).second}}) {
            QVERIFY2(!s2.isEmpty() && s2.startsWith(hata), qPrintable(QString::fromLatin1(ad) + ": " + s2));
        }
        // The newest entries never fail.
        const auto yeni = sonuc(x.sonFilmler());
        // A failed request and a server without entries look the same to the caller: an empty list
        // and no error.
        QVERIFY(yeni.first && yeni.first->isEmpty());
    }

    // Nesting far deeper than any reader allows: no crash, no hang. The category reader fails;
    // the channel reader skips the inner arrays without descending and gives nothing.
    void derinIcIce() {
        DenemeSunucusu s;
        // 100000 arrays inside one another, properly closed, so the depth is the only thing
        // unusual about the body.
        s.cevapla("/player_api.php", {200, QByteArray(100000, '[') + QByteArray(100000, ']')});
        const Xtream x(s.taban(), QStringLiteral("u"), QStringLiteral("p"));
        QVERIFY(sonuc(x.canliKategoriler()).second.startsWith(QStringLiteral("invalid JSON")));
        const auto kanallar = sonuc(x.canliKanallar());
        // Either an error or an empty list will do; what must not come out is a record.
        QVERIFY(!kanallar.second.isEmpty() || (kanallar.first && kanallar.first->isEmpty()));
        QVERIFY(sonuc(x.sonFilmler()).first->isEmpty());
    }

    void zamanAsimi() {
        DenemeSunucusu s;
        s.cevapla("/player_api.php", {200, "[]", "application/json", 0, HazirCevap::Sessiz});
        SanalSaat saat;
        // The clock is replaced before the request is made, so that the request's time limit is
        // measured on it and the test need not wait a real minute.
        Saat::ayarla(&saat);
        const Xtream x(s.taban(), QStringLiteral("u"), QStringLiteral("p"));
        // Three states are told apart: no value while the request is open, an empty text after
        // success, and the error text after a failure.
        std::optional<QString> hata;
        auto istek = [&]() -> QCoro::Task<> {
            try {
                auto kanallar = x.canliKanallar();
                co_await kanallar;
                hata = QString();
            } catch (const Hata &h) {
                hata = h.metin();
            }
        };
        auto gorev = istek();  // (the closure outlives the coroutine that uses its captures)
        // Time may move only once the request has reached the server; moved earlier, it could pass
        // before the limit had begun to count.
        QVERIFY(s.istekBekle(1));
        saat.ilerlet(59999);
        // Gives the event loop real time to deliver a time-out that fires too early. Without it
        // the next check would pass simply because nothing had run yet.
        QTest::qWait(20);
        QVERIFY(!hata);
        // The limit is exactly 60000 ms: 59999 is still waiting, and one more ends it.
        saat.ilerlet(1);
        QTRY_VERIFY(hata.has_value());
        QVERIFY2(hata->contains(QStringLiteral("time-out")), qPrintable(*hata));
    }

    // Both readers build the same records from every element, odd or not, and skip the same
    // non-object elements.
    void ikiOkuyucuAyni() {
        const QByteArray kanallar = dosya(QStringLiteral(VERI "/tuhaf_kanallar.json"));
        // Each reader fills its own report, so the number of skipped elements and the reasons can
        // be compared as well as the records.
        EslemeRaporu r1, r2;
        const QList<Kanal> a = kanallarQt(qtOku(kanallar), &r1);
        const QList<Kanal> b = kanallarHizli(kanallar, &r2);
        // Seven objects become records and the five other elements are counted as skipped.
        QCOMPARE(a.size(), 7);
        QCOMPARE(b.size(), a.size());
        for (qsizetype i = 0; i < a.size(); ++i) QCOMPARE(kanalMetni(b[i]), kanalMetni(a[i]));
        QCOMPARE(r2.atlanan, r1.atlanan);
        QCOMPARE(r2.nedenler, r1.nedenler);
        QCOMPARE(r1.atlanan, 5);
        // What the rules make of them.
        QCOMPARE(kanalMetni(a[0]), QStringLiteral("101|TRT 1 HD|http://logo/1.png|12|trt1.tr|-"));
        QCOMPARE(kanalMetni(a[1]), QStringLiteral("202|Radyo Çay||12||R"));
        QCOMPARE(kanalMetni(a[2]), QStringLiteral("1.5|true|||false|-"));
        QCOMPARE(kanalMetni(a[3]), QStringLiteral("2|Dup||0||-"));
        QCOMPARE(kanalMetni(a[4]), QStringLiteral("1e+20|Big|a/bé|100|12|-"));
        // An object without any usable field still makes a record, with empty texts. Only
        // non-objects are dropped, so a missing id does not shorten the list.
        QCOMPARE(kanalMetni(a[5]), QStringLiteral("|||||-"));
        // The spaces around the category id stay, as does the tab in the name: inner and outer
        // blanks of an id are not cleaned up by either reader.
        QCOMPARE(kanalMetni(a[6]), QStringLiteral("0007|Tab\tName||  5 ||-"));

        const QByteArray afisler = dosya(QStringLiteral(VERI "/tuhaf_afisler.json"));
        // The file is read as each of the four kinds, so every key choice is compared, also where
        // the kind does not suit the element.
        for (const AfisTuru tur : kTurler) {
            const QList<Afis> qa = afislerQt(qtOku(afisler), tur);
            const QList<Afis> ha = afislerHizli(afisler, tur);
            QCOMPARE(qa.size(), 10);
            QCOMPARE(ha.size(), qa.size());
            for (qsizetype i = 0; i < qa.size(); ++i) QCOMPARE(afisMetni(ha[i]), afisMetni(qa[i]));
        }
        const QList<Afis> film = afislerQt(qtOku(afisler), {false, false});
        QCOMPARE(afisMetni(film[0]), QStringLiteral("1|Film A|http://p/a.jpg|7.5|1700000000|3|mkv|F"));
        QCOMPARE(afisMetni(film[1]), QStringLiteral("2|Film B||8|1700000100|3||F"));
        QCOMPARE(film[2].eklenme, 0);           // no "added" in the full list
        QCOMPARE(film[3].puan, QString());      // -1
        QCOMPARE(film[4].puan, QString());      // a word
        QCOMPARE(film[4].eklenme, 0);           // "1.7e9" is not a whole number
        QCOMPARE(film[6].puan, QStringLiteral("6.3"));
        QCOMPARE(film[6].eklenme, 1690000000);
        const QList<Afis> dizi = afislerQt(qtOku(afisler), {true, false});
        // The same first element as film[0], but now the id is 55 instead of 1 and the time
        // 1600000000 instead of 1700000000: the kind decides which keys are read.
        QCOMPARE(afisMetni(dizi[0]), QStringLiteral("55|Film A|c.jpg|7.5|1600000000|3||D"));
        const QList<Afis> yeniFilm = afislerQt(qtOku(afisler), {false, true});
        QCOMPARE(yeniFilm[0].ad, QStringLiteral(" Film A "));  // not trimmed in the newest list
        QCOMPARE(yeniFilm[2].eklenme, 1500000000);             // "added" null: "last_modified"
        QCOMPARE(yeniFilm[5].eklenme, 1650000000);
        QCOMPARE(yeniFilm[7].eklenme, 0);                      // false is present, reads "false"
    }

    // Bodies at the edges of JSON. Both readers take what jsonOku takes and nothing else, and make
    // the same records of it: simdjson's on-demand reader never looks at what it skips, and Qt's
    // reader takes a few departures from JSON that simdjson refuses. Texts lose the byte order
    // marks at their start in both, escaped or not; whole values beyond 2^53 written with an
    // exponent are whole numbers in both.
    void kiyidakiGovdeler_data() {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("kanallar");  // kanalMetni of each record, one a line; "!" when refused
        QTest::newRow("skipped bad word") << QByteArray("[trum]") << "!";
        QTest::newRow("skipped bad null") << QByteArray(R"([{"stream_id":1,"x":nul}])") << "!";
        QTest::newRow("skipped array without comma") << QByteArray(R"([{"stream_id":1,"x":[1 2]}])") << "!";
        QTest::newRow("skipped leading zero") << QByteArray(R"([{"stream_id":1,"x":01}])") << "!";
        QTest::newRow("skipped object without colon") << QByteArray(R"([{"stream_id":1},{"a" 1}])") << "!";
        // The backslash of an unknown escape is dropped and the letter kept, so a\qb reads "aqb".
        QTest::newRow("unknown escape") << QByteArray(R"([{"stream_id":1,"name":"a\qb","x":"\q"}])") << "1|aqb||||-";
        // Half a surrogate pair is kept as a single UTF-16 unit. UTF-8 has no form for it, so the
        // expected text is built from UTF-16.
        QTest::newRow("unpaired surrogate") << QByteArray(R"([{"stream_id":1,"name":"\ud800x"}])")
                                            << QString::fromUtf16(u"1|\xD800x||||-");
        // "1." reads as 1 and "2.e1" as 20.
        QTest::newRow("dot without digits") << QByteArray(R"([{"stream_id":1.,"epg_channel_id":2.e1}])") << "1||||20|-";
        QTest::newRow("byte order mark first") << QByteArray("\xEF\xBB\xBF[{\"stream_id\":1}]") << "1|||||-";
        // Valid JSON that is not a list gives no records, but it is not refused: the expected text
        // is empty and not "!".
        QTest::newRow("bare number") << QByteArray("5") << "";
        // The brackets are inside a text, so they must not be taken for a list. One empty record
        // would show as "|||||-".
        QTest::newRow("bare text") << QByteArray(R"("[{}]")") << "";
        // The literals are split after \xBF because a hex escape takes in every hex digit that
        // follows, such as the 7 or the A of "Ad". The name starts with two marks and loses both,
        // and the stream type is still recognised as radio.
        QTest::newRow("byte order mark in texts")
            << QByteArray("[{\"stream_id\":\"\xEF\xBB\xBF" "7\",\"name\":\"\xEF\xBB\xBF\xEF\xBB\xBF" "Ad\","
                          "\"stream_icon\":\"\xEF\xBB\xBFh:\\/\\/l\",\"category_id\":\"\\ufeff3\","
                          "\"stream_type\":\"\xEF\xBB\xBFradio_streams\"}]")
            << "7|Ad|h://l|3||R";
        // Whole numbers pass through a double: 9999999999999999e2 is 999999999999999900, and the
        // nearest double is 999999999999999872. 1e18 fits in 64 bits and is written out, 1e19 does
        // not and stays "1e+19", and -2.0e3 becomes -2000.
        QTest::newRow("whole numbers with exponents")
            << QByteArray(R"([{"stream_id":9999999999999999e2,"epg_channel_id":1e18,"category_id":-2.0e3,"name":1e19}])")
            << "999999999999999872|1e+19||-2000|1000000000000000000|-";
    }
    void kiyidakiGovdeler() {
        QFETCH(QByteArray, govde);
        QFETCH(QString, kanallar);
        // Both start as "!" and are replaced only after the whole body has been read, so a Hata
        // leaves the mark. That keeps a refused body apart from one that gives no records, which
        // is an empty text.
        QString qt = QStringLiteral("!"), hizli = QStringLiteral("!");
        try {
            QStringList satirlar;
            // The Qt side goes through jsonOku and not through qtOku, because jsonOku is what
            // decides which bodies are accepted.
            for (const Kanal &k : kanallarQt(jsonOku(govde))) satirlar << kanalMetni(k);
            qt = satirlar.join(u'\n');
        } catch (const Hata &) {
        }
        try {
            QStringList satirlar;
            for (const Kanal &k : kanallarHizli(govde)) satirlar << kanalMetni(k);
            hizli = satirlar.join(u'\n');
        } catch (const Hata &) {
        }
        // Each reader is held against the table rather than against the other, so a mistake they
        // share would show too.
        QCOMPARE(qt, kanallar);
        QCOMPARE(hizli, kanallar);
    }

    // Lists of several megabytes are read in pieces by the fast reader: the records still match
    // the Qt reader's one for one, and a fault in the middle still fails the whole list.
    void buyukListeParcaParca() {
        const QByteArray tek = dosya(QStringLiteral(VERI "/tuhaf_afisler.json")).trimmed();
        // Takes off the outer brackets, so the ten elements can be repeated 2000 times inside one
        // new list: 20000 records.
        const QByteArray ic = tek.mid(1, tek.size() - 2).trimmed();
        QList<QByteArray> parcalar(2000, ic);
        const QByteArray buyuk = '[' + parcalar.join(",\n") + ']';
        // Guards the size, so a smaller data file cannot quietly turn this into a test of a short
        // list.
        QVERIFY(buyuk.size() > 1000000);
        for (const AfisTuru tur : kTurler) {
            const QList<Afis> qa = afislerQt(qtOku(buyuk), tur);
            const QList<Afis> ha = afislerHizli(buyuk, tur);
            QCOMPARE(qa.size(), 20000);
            QCOMPARE(ha.size(), qa.size());
            // A step of 7 has no common factor with the 10 elements that repeat, so the sample
            // visits each of the ten in turn and not the same few.
            for (qsizetype i = 0; i < qa.size(); i += 7) QCOMPARE(afisMetni(ha[i]), afisMetni(qa[i]));
            QCOMPARE(afisMetni(ha.last()), afisMetni(qa.last()));
        }
        // (The last two are only seen when a skipped element is checked too.)
        for (const QByteArray &bozuk : {QByteArray(",,"), QByteArray(",]"), QByteArray("}{"), QByteArray(",[1 2],"),
                                        QByteArray(",{\"x\":01},")}) {
            QByteArray hatali = buyuk;
            // Finds the first comma and line break from the middle on and puts the fault in their
            // place, so there are thousands of good records before and after it.
            hatali.replace(buyuk.size() / 2 + buyuk.mid(buyuk.size() / 2).indexOf(",\n"), 2, bozuk);
            bool atildi = false;
            try {
                // The result is dropped on purpose: returning at all, even with the good records,
                // counts as a failure here.
                afislerHizli(hatali, {false, false});
            } catch (const Hata &) {
                atildi = true;
            }
            QVERIFY2(atildi, bozuk.constData());
        }
    }

    // The archive fields of a channel, as numbers, texts or missing, the same by both readers.
    void arsivAlanlari_data() {
        QTest::addColumn<QByteArray>("alanlar");  // members after "stream_id"
        QTest::addColumn<bool>("arsiv");
        QTest::addColumn<int>("sure");
        QTest::newRow("numbers") << QByteArray(R"("tv_archive":1,"tv_archive_duration":7)") << true << 7;
        QTest::newRow("texts") << QByteArray(R"("tv_archive":"1","tv_archive_duration":"3")") << true << 3;
        QTest::newRow("text duration, padded") << QByteArray(R"("tv_archive":1,"tv_archive_duration":" 5 ")") << true << 5;
        QTest::newRow("not archived") << QByteArray(R"("tv_archive":0,"tv_archive_duration":0)") << false << 0;
        QTest::newRow("not archived, as texts") << QByteArray(R"("tv_archive":"0","tv_archive_duration":"0")") << false << 0;
        QTest::newRow("missing") << QByteArray(R"("name":"A")") << false << 0;
        QTest::newRow("null") << QByteArray(R"("tv_archive":null,"tv_archive_duration":null)") << false << 0;
        // The flag and the duration are read apart from each other: a duration that is not usable
        // becomes 0 and the channel still counts as archived.
        QTest::newRow("duration not whole") << QByteArray(R"("tv_archive":1,"tv_archive_duration":"2.5")") << true << 0;
        QTest::newRow("duration negative") << QByteArray(R"("tv_archive":1,"tv_archive_duration":-4)") << true << 0;
        // Too large a value is held at the largest int and does not wrap round to a negative one.
        QTest::newRow("duration past int") << QByteArray(R"("tv_archive":1,"tv_archive_duration":99999999999)") << true
                                           << std::numeric_limits<int>::max();
        // Only a 1, as a number or a text, sets the flag among these rows. A word or a JSON true
        // does not, and the duration is read even when the flag is off.
        QTest::newRow("flag a word") << QByteArray(R"("tv_archive":"yes","tv_archive_duration":3)") << false << 3;
        QTest::newRow("flag true") << QByteArray(R"("tv_archive":true)") << false << 0;
        // With a repeated key the last value wins. The fast reader meets the members one by one,
        // so it has to let a later one overwrite an earlier one as Qt's object does.
        QTest::newRow("repeated: the last") << QByteArray(R"("tv_archive":0,"tv_archive":1)") << true << 0;
    }
    void arsivAlanlari() {
        QFETCH(QByteArray, alanlar);
        QFETCH(bool, arsiv);
        QFETCH(int, sure);
        const QByteArray govde = R"([{"stream_id":5,)" + alanlar + "}]";
        const QList<Kanal> qt = kanallarQt(qtOku(govde)), hizli = kanallarHizli(govde);
        QCOMPARE(qt.size(), 1);
        QCOMPARE(hizli.size(), 1);
        QCOMPARE(qt[0].arsiv, arsiv);
        QCOMPARE(qt[0].arsivSuresi, sure);
        // The Qt record has just been checked against the table, so equality carries the same
        // values over to the fast reader, along with the fields the table does not name.
        QVERIFY(hizli[0] == qt[0]);
    }

    // Every real server answer in the corpus is read, identically by both readers.
    void korpus() {
        const QDir dizin(QStringLiteral(KORPUS));
        QVERIFY2(dizin.exists(), KORPUS);
        int dosyalar = 0;
        for (const QString &ad : dizin.entryList({"get_live_streams__*.json", "get_vod_streams__*.json", "get_series__*.json"})) {
            const QByteArray govde = dosya(dizin.filePath(ad));
            const QJsonArray ham = QJsonDocument::fromJson(govde).array();
            qsizetype nesneler = 0;
            // The expected number of records comes from the raw JSON and not from either reader,
            // so both dropping the same object would be noticed.
            for (const QJsonValue &v : ham) nesneler += v.isObject();
            if (ad.startsWith(u"get_live")) {
                const QList<Kanal> a = kanallarQt(qtOku(govde)), b = kanallarHizli(govde);
                QCOMPARE(a.size(), nesneler);
                QCOMPARE(b.size(), a.size());
                for (qsizetype i = 0; i < a.size(); ++i) {
                    QCOMPARE(kanalMetni(b[i]), kanalMetni(a[i]));
                    // Also covers the archive fields, which kanalMetni leaves out; the text
                    // comparison above comes first because it shows the difference better.
                    QVERIFY2(b[i] == a[i], qPrintable(a[i].sid));
                }
                QVERIFY2(std::all_of(a.begin(), a.end(), [](const Kanal &k) { return !k.sid.isEmpty(); }), qPrintable(ad));
            } else {
                // The kind comes from the file name: what is not a live or a series list matched
                // the film pattern.
                const bool dizi = ad.startsWith(u"get_series");
                for (const bool yeniler : {false, true}) {
                    const QList<Afis> a = afislerQt(qtOku(govde), {dizi, yeniler}), b = afislerHizli(govde, {dizi, yeniler});
                    QCOMPARE(a.size(), nesneler);
                    QCOMPARE(b.size(), a.size());
                    for (qsizetype i = 0; i < a.size(); ++i) QCOMPARE(afisMetni(b[i]), afisMetni(a[i]));
                }
            }
            ++dosyalar;
        }
        // Without a lower bound an empty directory would pass, since the loop would have nothing
        // to check.
        QVERIFY(dosyalar >= 10);
        // Radio streams of a real server are recognised.
        const QList<Kanal> tnt = kanallarHizli(dosya(dizin.filePath("get_live_streams__tellytv-tnt.json")));
        QVERIFY(std::count_if(tnt.begin(), tnt.end(), [](const Kanal &k) { return k.radyo; }) >= 10);
        // Archived channels of real servers, their reach given as a number or a text.
        const QList<Kanal> iris = kanallarHizli(dosya(dizin.filePath("get_live_streams__tellytv-iris.json")));
        // Collects the different durations of the archived channels. A text duration that was not
        // understood would add a 0 and break the comparison below.
        QSet<int> sureler;
        for (const Kanal &k : iris) {
            if (k.arsiv) sureler.insert(k.arsivSuresi);
            else QCOMPARE(k.arsivSuresi, 0);
        }
        QCOMPARE(sureler, (QSet<int>{2, 3, 6, 7}));
        const QList<Kanal> fishit = kanallarQt(qtOku(dosya(dizin.filePath("get_live_streams__fishit.json"))));
        QCOMPARE(std::count_if(fishit.begin(), fishit.end(), [](const Kanal &k) { return k.arsiv; }), 37);
    }

    void puan_data() {
        QTest::addColumn<QString>("ham");
        QTest::addColumn<QString>("puan");
        // Zero, negative and non-numeric scores give no text. The rest are rounded to one decimal,
        // 7.45678 to 7.5 and 6.549 to 6.5, while a whole score loses its decimal, 8.0 to 8. The
        // sign is tested before rounding, so 0.04 is still shown, as 0.0.
        for (auto [h, p] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"0", ""}, {"-1", ""}, {"word", ""}, {"", ""}, {"8.0", "8"}, {"8", "8"}, {"7.45678", "7.5"},
                 {"6.549", "6.5"}, {" 7 ", "7"}, {"NaN", ""}, {"inf", ""}, {"0.04", "0.0"}, {"1e1", "10"}})
            QTest::newRow(h) << QString::fromLatin1(h) << QString::fromLatin1(p);
    }
    void puan() {
        QFETCH(QString, ham);
        QFETCH(QString, puan);
        QCOMPARE(Xtream::_puanMetni(ham), puan);
    }

    void sonEklenenler() {
        QByteArray yirmiBes = "[";
        // 7919 leaves 19 when divided by 25 and shares no factor with it, so the 25 films get 25
        // different minutes in mixed order: 0, 19, 13 and so on.
        for (int i = 0; i < 25; ++i)
            yirmiBes += (i ? "," : "") + QByteArray("{\"stream_id\":") + QByteArray::number(i) + ",\"name\":\"F\",\"added\":\"" +
                        QByteArray::number(1700000000 + (i * 7919) % 25 * 60) + "\"}";
        yirmiBes += "]";
        DenemeSunucusu s;
        s.cevapla("/player_api.php?action=get_vod_streams", {200, yirmiBes});
        // Series 3 has no time. It must stay in the list, and series 2 comes first with 9.
        s.cevapla("/player_api.php?action=get_series",
                  {200, "[{\"series_id\":1,\"last_modified\":5},{\"series_id\":2,\"last_modified\":9},{\"series_id\":3}]"});
        const Xtream x(s.taban(), QStringLiteral("u"), QStringLiteral("p"));
        const QList<Afis> filmler = *sonuc(x.sonFilmler()).first;
        // The list is cut to 20 after sorting: the first entry has the highest time, minute 24,
        // wherever the server put it.
        QCOMPARE(filmler.size(), 20);
        for (qsizetype i = 1; i < filmler.size(); ++i) QVERIFY(filmler[i - 1].eklenme >= filmler[i].eklenme);
        QCOMPARE(filmler.first().eklenme, 1700000000 + 24 * 60);
        const QList<Afis> diziler = *sonuc(x.sonDiziler()).first;
        QCOMPARE(diziler.size(), 3);
        QCOMPARE(diziler[0].id, QStringLiteral("2"));
        QVERIFY(diziler[0].dizi);
    }

    void adresler() {
        const Xtream x(QStringLiteral("http://h:8080"), QStringLiteral("u"), QStringLiteral("p"));
        Kanal k;
        k.sid = QStringLiteral("42");
        // Live addresses end in ts unless the caller names another extension; films and episodes
        // fall back to mp4.
        QCOMPARE(x.yayinAdresi(k), QStringLiteral("http://h:8080/live/u/p/42.ts"));
        QCOMPARE(x.yayinAdresi(k, QStringLiteral("m3u8")), QStringLiteral("http://h:8080/live/u/p/42.m3u8"));
        QCOMPARE(x.filmAdresi(QStringLiteral("7"), QString()), QStringLiteral("http://h:8080/movie/u/p/7.mp4"));
        QCOMPARE(x.filmAdresi(QStringLiteral("7"), QStringLiteral("mkv")), QStringLiteral("http://h:8080/movie/u/p/7.mkv"));
        QCOMPARE(x.bolumAdresi(QStringLiteral("9"), QString()), QStringLiteral("http://h:8080/series/u/p/9.mp4"));
        // Ordinary accounts keep the plain address: unreserved characters are not encoded.
        const Xtream duz(QStringLiteral("http://h:8080/"), QStringLiteral("Ali.Veli-1_~"), QStringLiteral("aB9.-_~"));
        QCOMPARE(duz.yayinAdresi(k), QStringLiteral("http://h:8080/live/Ali.Veli-1_~/aB9.-_~/42.ts"));
    }

    // An account or id holding characters that mean something in an address stays inside its
    // own path segment; the parsed address has exactly the path segments of the plain one.
    void adresParcalari_data() {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("space") << QStringLiteral("ali veli") << QStringLiteral("p w") << QStringLiteral("http://h/live/ali%20veli/p%20w/42.ts");
        QTest::newRow("at") << QStringLiteral("ali@ev") << QStringLiteral("p@ss") << QStringLiteral("http://h/live/ali%40ev/p%40ss/42.ts");
        QTest::newRow("hash and question mark") << QStringLiteral("a#b") << QStringLiteral("p?x=1") << QStringLiteral("http://h/live/a%23b/p%3Fx%3D1/42.ts");
        // The slash is escaped, so "../a" stays one segment and cannot climb out of "live". The
        // dots need no escape once the slash is gone.
        QTest::newRow("slash and dots") << QStringLiteral("../a") << QStringLiteral("p/q") << QStringLiteral("http://h/live/..%2Fa/p%2Fq/42.ts");
        // The percent sign itself is escaped to %25, so "%41+" comes back as typed and is not read
        // as "A+".
        QTest::newRow("percent and plus") << QStringLiteral("%41+") << QStringLiteral("ü") << QStringLiteral("http://h/live/%2541%2B/%C3%BC/42.ts");
    }
    void adresParcalari() {
        QFETCH(QString, kullanici);
        QFETCH(QString, sifre);
        QFETCH(QString, beklenen);
        const Xtream x(QStringLiteral("http://h"), kullanici, sifre);
        Kanal k;
        k.sid = QStringLiteral("42");
        const QString adres = x.yayinAdresi(k);
        QCOMPARE(adres, beklenen);
        // Strict mode refuses an address with bad characters; the tolerant one would repair it and
        // hide the mistake.
        const QUrl url(adres, QUrl::StrictMode);
        QVERIFY(url.isValid());
        QVERIFY(!url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty());
        // The path is split while still encoded. Decoded first, the %2F of an account would turn
        // into a slash and give more parts than there are segments.
        const QStringList parcalar = url.path(QUrl::FullyEncoded).split(u'/');
        QCOMPARE(parcalar.size(), 5);  // "", live, user, password, file
        // Decoding one segment must give back exactly the account that went in, which also shows
        // that nothing was escaped twice.
        QCOMPARE(QUrl::fromPercentEncoding(parcalar[2].toUtf8()), kullanici);
        QCOMPARE(QUrl::fromPercentEncoding(parcalar[3].toUtf8()), sifre);
    }

    // A very large answer is read off the interface thread: the event loop keeps turning.
    void buyukCevapArayuzuDondurmaz() {
        QByteArray govde = "[";
        for (int i = 0; i < 200000; ++i)
            govde += (i ? "," : "") + QByteArray("{\"stream_id\":") + QByteArray::number(i) +
                     ",\"name\":\"Kanal numarası uzun bir ad\",\"stream_type\":\"live\",\"category_id\":\"1\","
                     "\"stream_icon\":\"http://logo.example/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.png\"}";
        govde += "]";
        DenemeSunucusu s;
        s.cevapla("/player_api.php", {200, govde});
        const Xtream x(s.taban(), QStringLiteral("u"), QStringLiteral("p"));
        int tikler = 0;
        QTimer nabiz;
        // The timer fires only while this thread's event loop runs, so the ticks show whether the
        // loop turned while sonuc was waiting.
        connect(&nabiz, &QTimer::timeout, [&] { ++tikler; });
        nabiz.start(5);
        const auto k = sonuc(x.canliKanallar());
        QVERIFY(k.first);
        QCOMPARE(k.first->size(), 200000);
        // The bound is low because the number of ticks depends on the speed of the machine.
        QVERIFY2(tikler > 3, "the event loop did not run while the list was read");
    }
};

// The tests need an event loop for the network and the timers but no window, so the application is
// made without a GUI.
QTEST_GUILESS_MAIN(TstXtream)
#include "tst_xtream.moc"
