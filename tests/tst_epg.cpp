// The programme guide: reading the stream server's guide answers (real servers' answers, and
// every wrong shape and time format), the panel's guide request and answer, the order in which
// the service asks its two sources, and the full-list cache, against real loopback servers in
// virtual time. The process runs in a zone far from UTC (+05:45), so a time read in the wrong
// zone shows.
#include "xtream/epg.h"
#include "panel/kimlik.h"
#include "panel/panel.h"
#include "temel/saat.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"
#include "deneme_sunucusu.h"
#include "gorev.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <memory>
#include <optional>

// Holds one QtTest class whose slots feed canned answers to the guide code and check what comes
// out, as short texts that show title, times and description together. Tests that go through the
// signed-in account call kur() first: it puts up the loopback server, the virtual clock, the
// stream client and the panel address, which are process-wide state. They then register answers
// with cevapla(), run the coroutine to its end with bitir(), and compare both the result and the
// requests the server recorded. cleanup() takes that shared state down again, so a row starts
// without the cache or clock of the one before. The metatype declaration lets a whole canned
// answer be a column of a test table.
Q_DECLARE_METATYPE(HazirCevap)

namespace {

// The virtual clock's start, where every test's "now" is.
const QDateTime kSimdi(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
// Initialised after kSimdi, in the order of this source file, which it depends on. It is built
// from a UTC date-time, so it does not change when initTestCase() moves the process to another
// zone. Its value is 1767268800.
const qint64 T0 = kSimdi.toSecsSinceEpoch();
constexpr qint64 kDakika = 60, kSaat = 3600;

// Runs the event loop until the task is done and hands back its result. The virtual clock stands
// still meanwhile, so a test of a timeout cannot use it: such a test keeps the task in a variable,
// moves the clock itself and polls for the result.
template <typename T>
T bitir(QCoro::Task<T> &&gorev) {
    return QCoro::waitFor(std::move(gorev));
}

// Reads the date and time in the zone of the process, so it must be called after initTestCase()
// has set the zone; the data functions are. For 2024-05-01 20:00 it gives 1714572900, which is
// 20700 seconds less than the same wall time in UTC.
qint64 yerel(int yil, int ay, int gun, int saat, int dakika, int saniye = 0) {
    return QDateTime(QDate(yil, ay, gun), QTime(saat, dakika, saniye), Qt::LocalTime).toSecsSinceEpoch();
}

// The text goes through UTF-8 first, so Turkish letters become several bytes before they are
// encoded. The result is plain ASCII, which is why Latin-1 is enough to turn it back into a
// QString.
QString b64(const QString &metin) {
    return QString::fromLatin1(metin.toUtf8().toBase64());
}

// "title@start-end/description" with the times in seconds since 1970; "!" in front of an entry
// whose times are not local date-times.
QString metin(const Program &p) {
    // An entry titled A from 5 to 6 with the description 7 becomes "A@5-6/7". An end before 1970
    // brings its own minus sign, so an end of -60 reads "0--60".
    QString m =
        p.baslik + u'@' + QString::number(p.bas.toSecsSinceEpoch()) + u'-' + QString::number(p.son.toSecsSinceEpoch());
    // An empty description leaves out the slash too, so an expected text without a slash also
    // checks that no description was read.
    if (!p.aciklama.isEmpty()) m += u'/' + p.aciklama;
    // Comparing seconds alone would not show a date-time left in UTC, since the instant is the
    // same. The mark makes such an entry differ from its expected text.
    if (p.bas.timeSpec() != Qt::LocalTime || p.son.timeSpec() != Qt::LocalTime) m.prepend(u'!');
    return m;
}
QStringList metinler(const QList<Program> &liste) {
    QStringList m;
    for (const Program &p : liste) m.append(metin(p));
    return m;
}
QStringList basliklar(const QList<Program> &liste) {
    QStringList m;
    for (const Program &p : liste) m.append(p.baslik);
    return m;
}
// A map as "sid: entries" lines, sorted by stream id.
QStringList haritaMetni(const QHash<QString, QList<Program>> &harita) {
    QStringList satirlar;
    for (auto it = harita.cbegin(); it != harita.cend(); ++it)
        satirlar.append(it.key() + QStringLiteral(": ") + metinler(*it).join(QStringLiteral(", ")));
    // A QHash has no fixed order of iteration, so the lines are sorted to make the comparison
    // repeatable. The order is that of text, not of numbers: "11: ..." comes before "7: ...".
    satirlar.sort();
    return satirlar;
}

// A stream server guide answer: (title, start, end) with times relative to now, Base64 titles
// and timestamps as texts, as most servers send them.
struct Giris {
    QString baslik;
    qint64 bas, son;
};
// Offsets are seconds from T0, so {"A", -3600, 0} is a programme that ends exactly now. The
// entries keep the order given, which lets a test send them unsorted and see whether the code
// sorts them. An empty list gives a valid answer with an empty "epg_listings".
QByteArray sunucuGovdesi(const QList<Giris> &girisler) {
    QJsonArray dizi;
    for (const Giris &g : girisler)
        dizi.append(QJsonObject{{"title", b64(g.baslik)},
                                {"description", b64(g.baslik + QStringLiteral(" açıklaması"))},
                                {"start_timestamp", QString::number(T0 + g.bas)},
                                {"stop_timestamp", QString::number(T0 + g.son)}});
    return QJsonDocument(QJsonObject{{"epg_listings", dizi}}).toJson(QJsonDocument::Compact);
}
// A panel guide answer for one channel, times relative to now as numbers.
QByteArray panelGovdesi(const QString &sid, const QList<Giris> &girisler) {
    QJsonArray dizi;
    // No "a" field is sent, so entries read from this answer have an empty description. The title
    // is plain text here, not Base64 as on the stream server.
    for (const Giris &g : girisler) dizi.append(QJsonObject{{"t", g.baslik}, {"b", T0 + g.bas}, {"s", T0 + g.son}});
    return QJsonDocument(QJsonObject{{"programlar", QJsonObject{{sid, dizi}}}}).toJson(QJsonDocument::Compact);
}

QByteArray dosya(const QString &yol) {
    QFile f(yol);
    // A missing sample ends the whole run. The QtTest macros cannot be used here, because they
    // leave the function with a plain return and this one has to return a value.
    if (!f.open(QIODevice::ReadOnly)) qFatal("missing %s", qPrintable(yol));
    return f.readAll();
}

// The fields of a form body, in order.
QList<QPair<QString, QString>> formAlanlari(const QByteArray &govde) {
    QList<QPair<QString, QString>> alanlar;
    // Splitting comes before decoding, so an encoded ampersand inside a value, as in a channel
    // name, does not cut that value in two.
    for (const QByteArray &parca : govde.split('&')) {
        const qsizetype esit = parca.indexOf('=');
        // The plus signs must become spaces before the percent codes are decoded. The other way
        // round, a real plus sent as %2B would first turn into "+" and then into a space.
        auto coz = [](QByteArray b) { return QUrl::fromPercentEncoding(b.replace('+', ' ')); };
        alanlar.append({coz(parca.left(esit)), coz(parca.mid(esit + 1))});
    }
    return alanlar;
}

int yolSayisi(const DenemeSunucusu &s, const QByteArray &parca) {
    int n = 0;
    // The path is compared together with its query, so a part may be the name of an action as well
    // as an address. The boolean adds 0 or 1, and a request counts once however often the part
    // occurs in it.
    for (const KayitliIstek &i : s.istekler()) n += i.yol.contains(parca);
    return n;
}

// All three texts follow from the id: "7" gives the name "Kanal 7" and the guide id "kanal7.tr".
// The panel tests spell these out in the JSON they expect, so a change here must be made there
// too.
Kanal kanal(const QString &sid) {
    Kanal k;
    k.sid = sid;
    k.ad = QStringLiteral("Kanal ") + sid;
    k.epgId = QStringLiteral("kanal") + sid + QStringLiteral(".tr");
    return k;
}

}  // namespace

// QtTest calls only the private slots; the members above them are helpers. initTestCase() runs
// once at the start, cleanup() after every test row, and a test with a partner named with _data
// runs once for each row that the partner adds. The slots share one object, so anything kept in
// its fields outlives a single test unless cleanup() clears it.
class TstEpg : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    // Owned here, while Saat::ayarla() is given only the bare pointer. The object must therefore
    // live until Saat has been given another pointer.
    std::unique_ptr<SanalSaat> _saat;
    std::unique_ptr<DenemeSunucusu> _sunucu;

    // A fresh loopback server that is both the stream server of the signed-in account and the
    // panel, and the virtual clock at its start.
    DenemeSunucusu &kur() {
        // The server comes first because the client and the panel address below are both made from
        // its base address. The reference returned stays good until cleanup() destroys the server.
        _sunucu = std::make_unique<DenemeSunucusu>();
        _saat = std::make_unique<SanalSaat>(kSimdi);
        Saat::ayarla(_saat.get());
        Veri::xtream = std::make_shared<const Xtream>(_sunucu->taban(), QStringLiteral("u"), QStringLiteral("p"));
        // The panel code takes its base address from the environment here, so its requests reach
        // the same server as those of the stream client. Tests tell the two apart by path:
        // /api/v1/epg against /player_api.php.
        qputenv("ZEFIRA_PANEL", _sunucu->taban().toUtf8());
        return *_sunucu;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        // Points the configuration directory of XDG systems at the temporary one, so the run does
        // not touch the settings of the user who starts it.
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        qputenv("TZ", "Asia/Kathmandu");
        // The C library reads TZ again only when told to, and the next check proves that the
        // change took effect: 5 hours 45 minutes is 20700 seconds. Without that check, a machine
        // without the zone data could run in UTC, where a local time and a UTC time are the same
        // and the zone rows below would prove nothing.
        tzset();
        QCOMPARE(QDateTime(QDate(2024, 5, 1), QTime(20, 0), Qt::LocalTime).offsetFromUtc(), 5 * 3600 + 45 * 60);
        Kimlik::_turet(QStringLiteral("makine-epg"));
    }
    // Runs after a failed row too, so it cannot rely on how far the test got.
    void cleanup() {
        Veri::xtream.reset();
        // Tests use the same channel ids and start at the same virtual time. A list kept from an
        // earlier test would therefore look fresh, and the next test would get it without any
        // request.
        Epg::_tum.clear();
        // The clock service lets go of the clock before the next line destroys it; the other order
        // would leave it with a pointer to a dead object.
        Saat::ayarla(nullptr);
        _saat.reset();
        _sunucu.reset();
        qunsetenv("ZEFIRA_PANEL");
    }

    // ---------------------------------------------------------------- reading the stream server

    // Timestamps are instants; a text without a zone is local time; what cannot be read is now.
    void zaman_data() {
        QTest::addColumn<QByteArray>("damga");  // JSON, empty: missing
        QTest::addColumn<QByteArray>("yazi");   // JSON, empty: missing
        QTest::addColumn<qint64>("beklenen");   // seconds since 1970

        const qint64 an = 1714593600;  // 2024-05-01 20:00 UTC
        const qint64 yerel20 = yerel(2024, 5, 1, 20, 0);
        // Both fields are readable and differ by more than 20 years, so the row shows that the
        // timestamp wins over the text.
        QTest::newRow("timestamp text") << QByteArray("\"1714593600\"") << QByteArray("\"2001-01-01 00:00:00\"") << an;
        QTest::newRow("timestamp number") << QByteArray("1714593600") << QByteArray() << an;
        // A JSON real with nothing after the point counts as a whole number. The row with
        // 1714593600.5 further down is the other side of this rule: there the timestamp is passed
        // over and the text is used.
        QTest::newRow("timestamp written as a real") << QByteArray("1714593600.0") << QByteArray() << an;
        QTest::newRow("timestamp with spaces") << QByteArray("\" 1714593600 \"") << QByteArray() << an;
        QTest::newRow("before 1970") << QByteArray("\"-3600\"") << QByteArray() << qint64(-3600);
        QTest::newRow("text, space") << QByteArray() << QByteArray("\"2024-05-01 20:00:00\"") << yerel20;
        // A null timestamp counts as missing, and so do the empty text and the word in the rows
        // below: in each case the reader goes on to the text.
        QTest::newRow("text, T") << QByteArray("null") << QByteArray("\"2024-05-01T20:00:00\"") << yerel20;
        // The comparison is in whole seconds, so this row shows that a fraction does not make the
        // text unreadable, not whether the 750 milliseconds are kept.
        QTest::newRow("text with a fraction")
            << QByteArray("\"\"") << QByteArray("\"2024-05-01 20:00:00.750\"") << yerel20;
        QTest::newRow("empty timestamp") << QByteArray("\"\"") << QByteArray("\"2024-05-01 20:00:00\"") << yerel20;
        QTest::newRow("word timestamp") << QByteArray("\"yok\"") << QByteArray("\"2024-05-01 20:00:00\"") << yerel20;
        QTest::newRow("fractional timestamp text")
            << QByteArray("\"1714593600.5\"") << QByteArray("\"2024-05-01 20:00:00\"") << yerel20;
        QTest::newRow("fractional timestamp number")
            << QByteArray("1714593600.5") << QByteArray("\"2024-05-01 20:00:00\"") << yerel20;
        // True must not be read as the number 1, which would put the programme in 1970.
        QTest::newRow("boolean timestamp") << QByteArray("true") << QByteArray("\"2024-05-01 20:00:00\"") << yerel20;
        // Twenty nines do not fit in a signed 64-bit number, whose largest value has 19 digits.
        // The number is refused, not cut to fit, and the text is used.
        QTest::newRow("timestamp beyond any date")
            << QByteArray("\"99999999999999999999\"") << QByteArray("\"2024-05-01 20:00:00\"") << yerel20;
        QTest::newRow("text in UTC") << QByteArray() << QByteArray("\"2024-05-01T20:00:00Z\"") << an;
        // 20:00 at three hours east of UTC is 17:00 UTC, so the instant is 10800 seconds before
        // that of the UTC row. A zone in the text takes precedence over the zone of the process.
        QTest::newRow("text with an offset")
            << QByteArray() << QByteArray("\"2024-05-01 20:00:00+03:00\"") << an - 3 * kSaat;
        // West of UTC the sign turns: 20:00 at -01:30 is 21:30 UTC, which is 5400 seconds later
        // than the UTC row.
        QTest::newRow("text with an offset, no colon")
            << QByteArray() << QByteArray("\"2024-05-01T20:00:00-0130\"") << an + 90 * kDakika;
        // Real servers put the timestamp in "end" as well.
        QTest::newRow("timestamp in the text") << QByteArray() << QByteArray("\"1741012393\"") << qint64(1741012393);
        // From here on neither field can be read, and the expected value is the start of the
        // virtual clock, not 0. Such a programme thus begins or ends "now".
        QTest::newRow("date only") << QByteArray() << QByteArray("\"2024-05-01\"") << T0;
        // These are digits only, like the timestamp in the row above them, but as seconds they
        // would lie some 640,000 years ahead. The value is taken neither as a timestamp nor as a
        // date.
        QTest::newRow("XMLTV form") << QByteArray() << QByteArray("\"20240501200000\"") << T0;
        QTest::newRow("no month 13") << QByteArray() << QByteArray("\"2024-13-01 20:00:00\"") << T0;
        QTest::newRow("no seconds") << QByteArray() << QByteArray("\"2024-05-01 20:00\"") << T0;
        QTest::newRow("day first") << QByteArray() << QByteArray("\"01.05.2024 20:00:00\"") << T0;
        // The array holds a text that would be readable by itself. Values of the wrong JSON type
        // are not looked into.
        QTest::newRow("object") << QByteArray("{}") << QByteArray("[\"2024-05-01 20:00:00\"]") << T0;
        QTest::newRow("neither") << QByteArray() << QByteArray() << T0;
    }
    void zaman() {
        QFETCH(QByteArray, damga);
        QFETCH(QByteArray, yazi);
        QFETCH(qint64, beklenen);
        SanalSaat saat(kSimdi);
        Saat::ayarla(&saat);
        // The value is wrapped in an array because a JSON document is expected to have an array or
        // an object at the top, and a bare number or text is neither. An empty column becomes
        // Undefined, which is also what QJsonObject gives for a key it does not have.
        auto oku = [](const QByteArray &json) {
            return json.isEmpty() ? QJsonValue(QJsonValue::Undefined)
                                  : QJsonDocument::fromJson('[' + json + ']').array().at(0);
        };
        const QDateTime z = Xtream::_epg_zaman(oku(damga), oku(yazi));
        QCOMPARE(z.toSecsSinceEpoch(), beklenen);
        // The zone kind is checked apart from the instant: even a text in UTC or with an offset
        // must come out as a local date-time, since the guide shows these times as they are.
        QCOMPARE(z.timeSpec(), Qt::LocalTime);
    }

    // Base64 of UTF-8 is decoded; anything else is shown as sent.
    void coz_data() {
        QTest::addColumn<QJsonValue>("deger");
        QTest::addColumn<QString>("beklenen");
        // The decoder has to guess, because servers send both plain and encoded titles with no
        // flag to tell them apart. The rows come in pairs around that guess: what is valid Base64
        // of readable text is decoded, and what fails any of the conditions stays as it was sent.
        QTest::newRow("Base64, Turkish") << QJsonValue(b64("Akşam Haberleri: Çığ")) << "Akşam Haberleri: Çığ";
        QTest::newRow("Base64 from a real server") << QJsonValue("ZmFrZSBwcm9ncmFtbWU=") << "fake programme";
        // A line break is a control character too, but it is common in descriptions, so it must
        // not make the decoder reject the text as the row with "Film" does.
        QTest::newRow("Base64 of two lines") << QJsonValue(b64("Satır 1\nSatır 2")) << "Satır 1\nSatır 2";
        QTest::newRow("plain text") << QJsonValue("Morning News") << "Morning News";
        // Four letters of the Base64 alphabet always decode to something, here to the bytes 4A 9A
        // 2B. 9A can only continue a UTF-8 character and none was begun, so the result is refused
        // and the word is kept.
        QTest::newRow("plain, valid Base64 but not UTF-8") << QJsonValue("Spor") << "Spor";
        // This word decodes to 16 29 66, which is valid UTF-8 but begins with a control character.
        // The UTF-8 test alone would let it through and show garbage in place of the title.
        QTest::newRow("plain, Base64 of control characters") << QJsonValue("Film") << "Film";
        QTest::newRow("Base64 of a zero byte") << QJsonValue("AAAA") << "AAAA";
        QTest::newRow("digits") << QJsonValue("1234") << "1234";
        QTest::newRow("Base64 of invalid UTF-8") << QJsonValue("/w==") << "/w==";
        // Six characters are not a multiple of four, so the text is not taken for Base64 although
        // a lenient decoder would accept it. The next row does the same for the characters "-" and
        // "_", which are not in the standard alphabet.
        QTest::newRow("Base64 without padding") << QJsonValue("ZmFrZQ") << "ZmFrZQ";
        QTest::newRow("URL-safe alphabet") << QJsonValue("Zm9-Zm9_") << "Zm9-Zm9_";
        QTest::newRow("markup stays text") << QJsonValue("<b>Maç</b>") << "<b>Maç</b>";
        // Decoding does not escape or strip markup, so whatever displays a title has to treat it
        // as plain text.
        QTest::newRow("Base64 of markup") << QJsonValue(b64("<img src=x>")) << "<img src=x>";
        QTest::newRow("empty") << QJsonValue("") << "";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
        QTest::newRow("number") << QJsonValue(12) << "12";
    }
    void coz() {
        QFETCH(QJsonValue, deger);
        QFETCH(QString, beklenen);
        QCOMPARE(Xtream::_epg_coz(deger), beklenen);
    }

    // The requests: the player API framing with the action, the stream id and, for the short
    // guide, the limit.
    void sunucuIstekleri() {
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php?action=get_short_epg",
                  {200, sunucuGovdesi({{"Şimdi", -10 * kDakika, 20 * kDakika}})});
        s.cevapla("/player_api.php?action=get_simple_data_table", {200, sunucuGovdesi({})});
        // The space and the ampersand are there to test the encoding: the space must arrive as "+"
        // and the ampersand as "%26", since a bare one would end the password field early. This
        // client is a separate one; the one in Veri::xtream is not used here.
        const Xtream x(s.taban(), QStringLiteral("ali veli"), QStringLiteral("p&1"));
        QCOMPARE(basliklar(bitir(x.kisaEpg(QStringLiteral("12 3")))), QStringList{"Şimdi"});
        QVERIFY(bitir(x.tumEpg(QStringLiteral("12"))).isEmpty());
        const auto istekler = s.istekler();
        // Exactly two: the short guide had an entry, so it did not go on to ask for the table, and
        // the full guide asked once.
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler[0].yontem, QByteArray("GET"));
        QCOMPARE(
            istekler[0].yol,
            QByteArray("/player_api.php?username=ali+veli&password=p%261&action=get_short_epg&stream_id=12+3&limit=3"));
        QCOMPARE(istekler[0].baslik("User-Agent"), QByteArray("Pelinor.Win." PELINOR_SURUM));
        QCOMPARE(
            istekler[1].yol,
            QByteArray("/player_api.php?username=ali+veli&password=p%261&action=get_simple_data_table&stream_id=12"));
    }

    // Answers of every wrong shape give an empty list; elements that are not objects are skipped.
    void sunucuCevaplari_data() {
        QTest::addColumn<HazirCevap>("cevap");
        QTest::addColumn<QStringList>("beklenen");
        const QStringList yok;
        // The body holds a valid guide, so an empty result can only come from the status code.
        QTest::newRow("500") << HazirCevap{500, sunucuGovdesi({{"A", 0, 60}})} << yok;
        QTest::newRow("404 HTML") << HazirCevap{404, "<html/>", "text/html"} << yok;
        QTest::newRow("HTML with 200") << HazirCevap{200, "<html><body>502 Bad Gateway</body></html>", "text/html"}
                                       << yok;
        QTest::newRow("cut in the middle")
            << HazirCevap{200, sunucuGovdesi({{"A", 0, 60}}), "application/json", 0, HazirCevap::Yarim} << yok;
        QTest::newRow("dropped") << HazirCevap{200, "{}", "application/json", 0, HazirCevap::Dusur} << yok;
        QTest::newRow("empty body") << HazirCevap{200, ""} << yok;
        QTest::newRow("array at the top") << HazirCevap{200, "[{\"epg_listings\":[{\"title\":\"A\"}]}]"} << yok;
        QTest::newRow("text at the top") << HazirCevap{200, "\"epg_listings\""} << yok;
        QTest::newRow("no listings") << HazirCevap{200, "{\"user_info\":{\"auth\":1}}"} << yok;
        QTest::newRow("listings null") << HazirCevap{200, "{\"epg_listings\":null}"} << yok;
        QTest::newRow("listings an object") << HazirCevap{200, "{\"epg_listings\":{\"0\":{\"title\":\"A\"}}}"} << yok;
        QTest::newRow("listings a text") << HazirCevap{200, "{\"epg_listings\":\"A\"}"} << yok;
        // Of seven elements, two are objects. The first shows lenient types: a number and a text
        // as times, and the number 7 as description. The empty object still gives an entry, with
        // no title and with now for both times, since unreadable times become now.
        QTest::newRow("odd elements skipped")
            << HazirCevap{200,
                          "{\"epg_listings\":[1,\"x\",null,[],{\"title\":\"QQ==\",\"start_timestamp\":5,"
                          "\"stop_timestamp\":\"6\",\"description\":7},true,{}]}"}
            << QStringList{"A@5-6/7", QStringLiteral("@%1-%1").arg(T0)};
        // Malformed bytes are replaced; the rest of the entry stands.
        QTest::newRow("malformed UTF-8")
            << HazirCevap{200, "{\"epg_listings\":[{\"title\":\"Ma\xff\",\"start_timestamp\":1,\"stop_timestamp\":2}]}"}
            << QStringList{QStringLiteral("Ma\uFFFD@1-2")};
    }
    void sunucuCevaplari() {
        QFETCH(HazirCevap, cevap);
        QFETCH(QStringList, beklenen);
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php", cevap);
        // One answer is registered for the bare path and serves both actions. _epg() is called
        // directly, because kisaEpg() would turn to the table after an empty short guide and hide
        // which of the two answers was misread.
        for (const char *eylem : {"get_short_epg", "get_simple_data_table"}) {
            const QList<Program> liste = bitir(Veri::xtream->_epg(QString::fromLatin1(eylem), QStringLiteral("7"), 10));
            QCOMPARE(metinler(liste), beklenen);
        }
    }

    // Real servers' guide answers, as they are.
    void korpus_data() {
        QTest::addColumn<QString>("dosyaAdi");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        // In these columns an empty first or last text means "not checked", as for answers with a
        // single entry or none.
        QTest::newRow("Base64, end holds a timestamp")
            << "get_short_epg__ektotv-mock.json" << 4 << "fake programme@1741010222-1741012393/fake description"
            << "fake programme@1741018869-1741021172/fake description";
        QTest::newRow("empty") << "get_short_epg__fishit-empty.json" << 0 << ""
                               << "";
        // With no timestamps to go by, the expected values are worked out in the zone of the
        // process, so this row fails if the texts are read as UTC.
        QTest::newRow("plain text, no timestamps: local times")
            << "get_short_epg__xc-vm-docs.json" << 1
            << QStringLiteral("Morning News@%1-%2/Daily morning news update.")
                   .arg(yerel(2022, 8, 15, 7, 0))
                   .arg(yerel(2022, 8, 15, 8, 0))
            << "";
        QTest::newRow("timestamps as texts and as numbers")
            << "get_short_epg__xtream-code-client-test.json" << 2 << "Some Title@1713301200-1713304800/Some Description"
            << "Some Title@1713301200-1713304800/Some Description";
        QTest::newRow("table") << "get_simple_data_table__ektotv-mock.json" << 10
                               << "fake programme@1740355884-1740358728/fake description"
                               << "";
        QTest::newRow("table, flags as texts") << "get_simple_data_table__xtream-code-client-test.json" << 1
                                               << "Some Title@1712619180-1712619300/Some Description"
                                               << "";
    }
    void korpus() {
        QFETCH(QString, dosyaAdi);
        QFETCH(int, adet);
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php", {200, dosya(QStringLiteral(KORPUS "/") + dosyaAdi)});
        // The part of the file name before the double underscore is the action to ask for, so a
        // new sample has to be named in that way, such as get_simple_data_table__name.json.
        const QString eylem = dosyaAdi.section(QStringLiteral("__"), 0, 0);
        const QList<Program> liste = bitir(Veri::xtream->_epg(eylem, QStringLiteral("1"), 10));
        const QStringList m = metinler(liste);
        QCOMPARE(m.size(), adet);
        // The guard is also needed for the empty sample, since first() must not be called on an
        // empty list.
        if (!ilk.isEmpty()) QCOMPARE(m.first(), ilk);
        if (!son.isEmpty()) QCOMPARE(m.last(), son);
        for (const Program &p : liste) {
            QVERIFY2(p.bas <= p.son, qPrintable(metin(p)));
            QVERIFY2(!metin(p).startsWith(u'!'), qPrintable(metin(p)));
        }
        // The full list of the same answer: the same entries, earliest first.
        const QList<Program> tablo = bitir(Veri::xtream->tumEpg(QStringLiteral("1")));
        QCOMPARE(tablo.size(), adet);
        // Equal starts are allowed: one of the samples holds two entries that begin at the same
        // second.
        for (qsizetype i = 1; i < tablo.size(); ++i) QVERIFY(tablo[i - 1].bas <= tablo[i].bas);
    }

    // "has_archive" of each entry as a number, a text or not given, from the full table; real
    // servers' tables give it as a number and as a text.
    void arsivde_data() {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("beklenen");  // per entry: 1, 0 or ? (not given)
        // Eight entries, eight marks. A missing key and null both mean "not given", while an empty
        // text means no. Spaces around the 1 do not matter.
        QTest::newRow("numbers, texts, missing, null")
            << QByteArray(R"({"epg_listings":[{"has_archive":1},{"has_archive":"1"},{"has_archive":0},{"has_archive":"0"},)"
                          R"({},{"has_archive":null},{"has_archive":" 1 "},{"has_archive":""}]})")
            << "1 1 0 0 ? ? 1 0";
        QTest::newRow("real table, numbers") << dosya(QStringLiteral(KORPUS "/get_simple_data_table__ektotv-mock.json"))
                                             << "0 0 0 0 0 0 0 0 0 0";
        QTest::newRow("real table, texts") << dosya(QStringLiteral(KORPUS "/get_simple_data_table__xtream-code-client-test.json"))
                                           << "0";
        // A short guide's body is served under the table action here, because the test asks only
        // for that one. What counts is that the entries have no such field.
        QTest::newRow("short guide: not given") << dosya(QStringLiteral(KORPUS "/get_short_epg__ektotv-mock.json"))
                                                << "? ? ? ?";
    }
    void arsivde() {
        QFETCH(QByteArray, govde);
        QFETCH(QString, beklenen);
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php", {200, govde});
        QStringList bayraklar;
        // The flag has three states: testing it asks whether the server gave it, and dereferencing
        // it asks what was given. Folding the two would make "not given" look like "no".
        for (const Program &p : bitir(Veri::xtream->_epg(QStringLiteral("get_simple_data_table"), QStringLiteral("1"), 10)))
            bayraklar << (p.arsivde ? (*p.arsivde ? QStringLiteral("1") : QStringLiteral("0")) : QStringLiteral("?"));
        QCOMPARE(bayraklar.join(u' '), beklenen);
    }

    // A short guide that is empty: the next 3 entries of the table that have not ended, earliest
    // first. One that ends exactly now has ended.
    void kisaTablodan() {
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php?action=get_short_epg", {200, "{\"epg_listings\":[]}"});
        // Two of the six have ended, "Tam bitti" at this very second. The four left are put in
        // order of start and cut to three, so "Sonra 3" falls out although it was sent first.
        // Cutting before filtering or sorting would give a different list, which is why the order
        // sent is mixed.
        s.cevapla("/player_api.php?action=get_simple_data_table",
                  {200, sunucuGovdesi({{"Sonra 3", 2 * kSaat, 3 * kSaat},
                                       {"Bitti", -2 * kSaat, -1 * kSaat},
                                       {"Sonra 1", 30 * kDakika, 1 * kSaat},
                                       {"Şimdi", -30 * kDakika, 30 * kDakika},
                                       {"Tam bitti", -1 * kSaat, 0},
                                       {"Sonra 2", 1 * kSaat, 2 * kSaat}})});
        const QList<Program> liste = bitir(Veri::xtream->kisaEpg(QStringLiteral("5")));
        QCOMPARE(basliklar(liste), (QStringList{"Şimdi", "Sonra 1", "Sonra 2"}));
        QCOMPARE(liste.first().aciklama, QStringLiteral("Şimdi açıklaması"));
        QCOMPARE(yolSayisi(s, "get_short_epg"), 1);
        QCOMPARE(yolSayisi(s, "get_simple_data_table"), 1);
    }

    // 10 seconds for the short guide, then 20 for the table, on the clock service.
    void zamanAsimlari() {
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php", {200, "{}", "application/json", 0, HazirCevap::Sessiz});
        // Empty until the call has finished, which keeps "still waiting" apart from "finished with
        // an empty list".
        std::optional<QList<Program>> sonuc;
        // (The closure outlives the coroutine that uses its captures.)
        auto iste = [&]() -> QCoro::Task<> {
            auto istek = Veri::xtream->kisaEpg(QStringLiteral("5"));
            sonuc = co_await istek;
        };
        auto gorev = iste();
        // The clock may move only once the request has arrived. Moving it earlier could use up the
        // time before anything is waiting on it.
        QVERIFY(s.istekBekle(1));
        // One millisecond short of the limit. The short real wait gives the event loop a chance to
        // send a second request too early, and the count shows that it did not.
        _saat->ilerlet(9999);
        QTest::qWait(20);
        QCOMPARE(s.istekler().size(), 1);
        _saat->ilerlet(1);
        QVERIFY(s.istekBekle(2));
        QVERIFY(s.istekler()[1].yol.contains("get_simple_data_table"));
        // The table has a limit of its own that starts with its request at 10 seconds, so the
        // whole call ends at 30 seconds of virtual time.
        _saat->ilerlet(19999);
        QTest::qWait(20);
        QVERIFY(!sonuc);
        _saat->ilerlet(1);
        QTRY_VERIFY(sonuc.has_value());
        QVERIFY(sonuc->isEmpty());
    }

    // ---------------------------------------------------------------- the panel

    // The form: the device fields, the first 60 channels as JSON with their keys in order, the
    // period in seconds; the panel's user agent at /api/v1/epg.
    void panelIstegi() {
        DenemeSunucusu &s = kur();
        s.cevapla("/api/v1/epg", {200, "{\"programlar\":{}}"});
        QList<Kanal> kanallar;
        // The ids run from 1000 to 1064. Only 60 may be sent, so the last one expected is 1059 and
        // the final five are left out.
        for (int i = 0; i < 65; ++i) kanallar.append(kanal(QString::number(1000 + i)));
        // Each of these characters is special at some layer: the quotes in JSON, the ampersand and
        // the plus in the form, and the Turkish letter in UTF-8. The name has to come back whole
        // after both decodings.
        kanallar[0].ad = QStringLiteral("Kanal \"1\" & Ş+");
        // A channel without a guide id is still sent, with the key present and its text empty.
        kanallar[1].epgId.clear();
        const QDateTime bas = QDateTime::fromSecsSinceEpoch(1714500000),
                        son = QDateTime::fromSecsSinceEpoch(1714543200);
        QVERIFY(bitir(Panel::epg(kanallar, bas, son)).isEmpty());

        QCOMPARE(s.istekler().size(), 1);
        const KayitliIstek istek = s.istekler().first();
        QCOMPARE(istek.yontem, QByteArray("POST"));
        QCOMPARE(istek.yol, QByteArray("/api/v1/epg"));
        QCOMPARE(istek.baslik("User-Agent"), QByteArray("PelinorMasaustu/" PELINOR_SURUM " (windows)"));
        QCOMPARE(istek.baslik("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        const auto alanlar = formAlanlari(istek.govde);
        QStringList adlar;
        for (const auto &[ad, deger] : alanlar) adlar.append(ad);
        // The order is checked first because the comparisons below pick the fields by position.
        QCOMPARE(adlar, (QStringList{"mac", "key", "belirtec", "kanallar", "bas", "son"}));
        QCOMPARE(alanlar[0].second, Kimlik::mac);
        QCOMPARE(alanlar[1].second, Kimlik::key);
        QCOMPARE(alanlar[2].second, Kimlik::belirtec);
        QCOMPARE(alanlar[4].second, QStringLiteral("1714500000"));
        QCOMPARE(alanlar[5].second, QStringLiteral("1714543200"));
        const QString json = alanlar[3].second;
        // Compared as raw text, because parsing would lose what is being checked: QJsonObject
        // sorts its keys and would report "ad" first whatever was sent. The rest of the array is
        // then checked through the parser.
        QVERIFY2(json.startsWith(
                     QStringLiteral("[{\"sid\":\"1000\",\"epg_id\":\"kanal1000.tr\",\"ad\":\"Kanal \\\"1\\\" & Ş+\"},"
                                    "{\"sid\":\"1001\",\"epg_id\":\"\",\"ad\":\"Kanal 1001\"},")),
                 qPrintable(json));
        const QJsonArray dizi = QJsonDocument::fromJson(json.toUtf8()).array();
        QCOMPARE(dizi.size(), 60);
        QCOMPARE(dizi.last().toObject().value(u"sid").toString(), QStringLiteral("1059"));
    }

    void panelCevaplari_data() {
        QTest::addColumn<HazirCevap>("cevap");
        QTest::addColumn<QStringList>("beklenen");
        const QStringList yok;
        // The later programme stands first and stays first, so this layer does not sort. Channel 8
        // is kept with an empty list, which differs from a channel that is absent: Epg::kisa()
        // accepts the first as an answer and not the second.
        QTest::newRow("entries")
            << HazirCevap{200,
                          "{\"durum\":\"ok\",\"programlar\":{\"7\":[{\"t\":\"Maç\",\"b\":1714500000,\"s\":"
                          "\"1714503600\","
                          "\"a\":\"Canlı\"},{\"t\":\"Önce\",\"b\":\"1714400000\",\"s\":1714403600}],\"8\":[]}}"}
            << QStringList{"7: Maç@1714500000-1714503600/Canlı, Önce@1714400000-1714403600", "8: "};
        // Channels 8, 9 and 10 are dropped because their values are not arrays. The empty object
        // in channel 11 becomes "@0-0": an unreadable time from the panel is 1970, whereas from
        // the stream server it is now.
        QTest::newRow("odd entries and channels")
            << HazirCevap{200,
                          "{\"programlar\":{\"7\":[1,\"x\",null,[],{\"t\":12,\"b\":5,\"s\":6,\"a\":null}],"
                          "\"8\":{\"t\":\"A\"},\"9\":\"A\",\"10\":null,\"11\":[{}]}}"}
            << QStringList{"11: @0-0", "7: 12@5-6"};
        // A fraction is cut from a JSON number, so 1714500000.9 becomes 1714500000, but a text
        // with a fraction gives 0. In "C@0--60" the first dash is the separator and the second
        // belongs to the time -60.
        QTest::newRow("times that are not whole numbers")
            << HazirCevap{200,
                          "{\"programlar\":{\"7\":[{\"t\":\"A\",\"b\":1714500000.9,\"s\":\"1714503600.5\"},"
                          "{\"t\":\"B\",\"b\":\"yarın\",\"s\":true},{\"t\":\"C\",\"b\":1e300,\"s\":\"-60\"},"
                          "{\"t\":\"D\",\"b\":{},\"s\":[1]}]}}"}
            << QStringList{"7: A@1714500000-0, B@0-0, C@0--60, D@0-0"};
        QTest::newRow("no programmes") << HazirCevap{200, "{\"durum\":\"ok\"}"} << yok;
        QTest::newRow("programmes an array") << HazirCevap{200, "{\"programlar\":[[{\"t\":\"A\"}]]}"} << yok;
        QTest::newRow("500") << HazirCevap{500, "{\"programlar\":{\"7\":[{\"t\":\"A\"}]}}"} << yok;
        QTest::newRow("403 with a JSON object") << HazirCevap{403, "{\"durum\":\"pasif\"}"} << yok;
        QTest::newRow("HTML") << HazirCevap{200, "<html>Bakım</html>", "text/html"} << yok;
        QTest::newRow("JSON array") << HazirCevap{200, "[{\"programlar\":{}}]"} << yok;
        // One bad byte discards the whole panel answer. The stream server is treated more gently:
        // there the byte is replaced and the entry stays.
        QTest::newRow("invalid UTF-8") << HazirCevap{200, "{\"programlar\":{\"7\":[{\"t\":\"\xff\"}]}}"} << yok;
        QTest::newRow("cut in the middle")
            << HazirCevap{200, "{\"programlar\":{\"7\":[{\"t\":\"A\"}]}}", "application/json", 0, HazirCevap::Yarim}
            << yok;
        QTest::newRow("dropped") << HazirCevap{200, "{}", "application/json", 0, HazirCevap::Dusur} << yok;
    }
    void panelCevaplari() {
        QFETCH(HazirCevap, cevap);
        QFETCH(QStringList, beklenen);
        DenemeSunucusu &s = kur();
        s.cevapla("/api/v1/epg", cevap);
        // Only channel 7 is asked for, yet some rows expect others as well: the map holds the
        // channels that the answer names, not those of the request.
        const auto harita = bitir(Panel::epg({kanal(QStringLiteral("7"))}, kSimdi, kSimdi.addSecs(kSaat)));
        QCOMPARE(haritaMetni(harita), beklenen);
    }

    void panelSaati_data() {
        QTest::addColumn<QJsonValue>("deger");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("number") << QJsonValue(1714500000) << qint64(1714500000);
        QTest::newRow("text") << QJsonValue("1714500000") << qint64(1714500000);
        // The number and the text with the same digits part ways here: the number loses its
        // fraction, while the text two rows down is refused and gives 0.
        QTest::newRow("real number") << QJsonValue(1714500000.75) << qint64(1714500000);
        QTest::newRow("negative") << QJsonValue(-90) << qint64(-90);
        QTest::newRow("real in a text") << QJsonValue("1714500000.75") << qint64(0);
        QTest::newRow("date text") << QJsonValue("2024-05-01 20:00:00") << qint64(0);
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << qint64(0);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(0);
        QTest::newRow("boolean") << QJsonValue(true) << qint64(0);
        // Far outside the range of a 64-bit number, where a plain conversion would have no defined
        // result in C++. It has to be caught and become 0.
        QTest::newRow("huge") << QJsonValue(1e300) << qint64(0);
        QTest::newRow("huge text") << QJsonValue("99999999999999999999") << qint64(0);
    }
    void panelSaati() {
        QFETCH(QJsonValue, deger);
        QFETCH(qint64, beklenen);
        const QDateTime z = Panel::epg_z(deger);
        QCOMPARE(z.toSecsSinceEpoch(), beklenen);
        QCOMPARE(z.timeSpec(), Qt::LocalTime);
    }

    // The base addresses in order: no answer, an error status or a body that is not a JSON
    // object moves on; an answer of the panel ends the search, with a guide or without.
    void panelAdresleri_data() {
        QTest::addColumn<HazirCevap>("ilk");
        QTest::addColumn<bool>("ikinciSoruldu");
        QTest::addColumn<QStringList>("beklenen");
        const QStringList ikinci{"7: İkinci@1-2"}, yok;
        QTest::newRow("500, then 200") << HazirCevap{500, "{}"} << true << ikinci;
        // This body would be a good answer with status 200. The expected list comes from the
        // second address, so the status is judged before the body.
        QTest::newRow("404 with a guide")
            << HazirCevap{404, "{\"programlar\":{\"7\":[{\"t\":\"Birinci\"}]}}"} << true << ikinci;
        QTest::newRow("not JSON") << HazirCevap{200, "<html/>", "text/html"} << true << ikinci;
        QTest::newRow("JSON array") << HazirCevap{200, "[]"} << true << ikinci;
        QTest::newRow("dropped") << HazirCevap{200, "{}", "application/json", 0, HazirCevap::Dusur} << true << ikinci;
        QTest::newRow("a guide") << HazirCevap{200, "{\"programlar\":{\"7\":[{\"t\":\"Birinci\",\"b\":3,\"s\":4}]}}"}
                                 << false << QStringList{"7: Birinci@3-4"};
        // A JSON object with status 200 counts as the panel speaking, even with nothing useful in
        // it. The second address is not asked, although it does have a guide.
        QTest::newRow("an answer without a guide") << HazirCevap{200, "{\"programlar\":null}"} << false << yok;
    }
    void panelAdresleri() {
        QFETCH(HazirCevap, ilk);
        QFETCH(bool, ikinciSoruldu);
        QFETCH(QStringList, beklenen);
        DenemeSunucusu a, b;
        a.cevapla("/api/v1/epg", ilk);
        b.cevapla("/api/v1/epg", {200, "{\"programlar\":{\"7\":[{\"t\":\"İkinci\",\"b\":1,\"s\":2}]}}"});
        // The addresses are passed in directly, so neither kur() nor the environment variable is
        // needed. Server b has a good answer ready in every row, and its request count tells
        // whether the search went on.
        const auto harita =
            bitir(Panel::_epgSor({a.taban(), b.taban()}, {kanal(QStringLiteral("7"))}, kSimdi, kSimdi.addSecs(kSaat)));
        QCOMPARE(haritaMetni(harita), beklenen);
        // (Qt's network layer sends a request once more when the connection closes unanswered.)
        QVERIFY(!a.istekler().isEmpty());
        QCOMPARE(b.istekler().size(), ikinciSoruldu ? 1 : 0);
    }

    // A panel that never answers is given up after 12 seconds, and the next address is asked.
    void panelZamanAsimi() {
        SanalSaat saat(kSimdi);
        Saat::ayarla(&saat);
        DenemeSunucusu a, b;
        a.cevapla("/api/v1/epg", {200, "{}", "application/json", 0, HazirCevap::Sessiz});
        b.cevapla("/api/v1/epg", {200, "{\"programlar\":{\"7\":[{\"t\":\"İkinci\",\"b\":1,\"s\":2}]}}"});
        std::optional<QHash<QString, QList<Program>>> sonuc;
        // Named variables, because iste() captures by reference and its coroutine is still using
        // them after the call has returned at its first wait.
        const QStringList tabanlar{a.taban(), b.taban()};
        const QList<Kanal> kanallar{kanal(QStringLiteral("7"))};
        auto iste = [&]() -> QCoro::Task<> {
            auto istek = Panel::_epgSor(tabanlar, kanallar, kSimdi, kSimdi);
            sonuc = co_await istek;
        };
        auto gorev = iste();
        QVERIFY(a.istekBekle(1));
        // One millisecond before the limit of 12000, when the second address must not have been
        // asked yet.
        saat.ilerlet(11999);
        QTest::qWait(20);
        QCOMPARE(b.istekler().size(), 0);
        saat.ilerlet(1);
        QTRY_VERIFY(sonuc.has_value());
        QCOMPARE(haritaMetni(*sonuc), QStringList{"7: İkinci@1-2"});
    }

    void panelKanalsiz() {
        DenemeSunucusu &s = kur();
        s.cevapla("/api/v1/epg", {200, "{\"programlar\":{\"7\":[]}}"});
        // With no channels there is nothing to ask, so the result comes without a request. The
        // server has an answer ready, so the count of 0 is not just a failed call.
        QVERIFY(bitir(Panel::epg({}, kSimdi, kSimdi)).isEmpty());
        QCOMPARE(s.istekler().size(), 0);
    }

    // ---------------------------------------------------------------- the service

    // Now and next: the stream server while it has something still to come, else the panel's
    // list for the channel when it has one (as sent, also empty), else the stream server's.
    void kisaSirasi_data() {
        QTest::addColumn<HazirCevap>("kisa");
        QTest::addColumn<HazirCevap>("tablo");
        QTest::addColumn<HazirCevap>("panel");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<bool>("panelSoruldu");

        const HazirCevap bos{200, "{\"epg_listings\":[]}"}, hata{500, ""};
        // Ended two hours ago: the stream server did answer, but with nothing still to come. These
        // entries serve only as the last resort.
        const HazirCevap eski{200, sunucuGovdesi({{"Eski", -3 * kSaat, -2 * kSaat}})};
        // P2 is sent before P1 although it starts later. Expecting the same order back shows that
        // Epg::kisa() passes the panel's list on unsorted, unlike Epg::tum().
        const HazirCevap panelde{200, panelGovdesi(QStringLiteral("7"), {{"P2", kSaat, 2 * kSaat}, {"P1", 0, kSaat}})};
        QTest::newRow("the stream server has now")
            << HazirCevap{200, sunucuGovdesi({{"Şimdi", -30 * kDakika, 30 * kDakika}, {"Sonra", 30 * kDakika, kSaat}})}
            << bos << panelde << QStringList{"Şimdi", "Sonra"} << false;
        QTest::newRow("only the table has now")
            << bos << HazirCevap{200, sunucuGovdesi({{"Tablodan", -kDakika, kDakika}})} << panelde
            << QStringList{"Tablodan"} << false;
        QTest::newRow("stale: the panel's list, as sent") << eski << bos << panelde << QStringList{"P2", "P1"} << true;
        // The panel knows the channel and says it has nothing, and that outweighs the stale entry
        // of the stream server.
        QTest::newRow("stale: the panel's empty list")
            << eski << bos << HazirCevap{200, "{\"programlar\":{\"7\":[]}}"} << QStringList{} << true;
        // The answer is valid but speaks of channel 8 only. For channel 7 this is the same as no
        // answer, so the stale entry comes back.
        QTest::newRow("stale: the panel lacks the channel")
            << eski << bos << HazirCevap{200, panelGovdesi(QStringLiteral("8"), {{"Başka", 0, kSaat}})}
            << QStringList{"Eski"} << true;
        QTest::newRow("stale: the panel fails") << eski << bos << hata << QStringList{"Eski"} << true;
        // The end equals now, and that counts as over: the panel is asked. As it fails, the entry
        // that has just ended is still given.
        QTest::newRow("ended exactly now") << HazirCevap{200, sunucuGovdesi({{"Az önce", -kSaat, 0}})} << bos << hata
                                           << QStringList{"Az önce"} << true;
        QTest::newRow("nothing on the stream server") << bos << bos << panelde << QStringList{"P2", "P1"} << true;
        QTest::newRow("the stream server fails") << hata << hata << panelde << QStringList{"P2", "P1"} << true;
        QTest::newRow("both fail") << hata << hata << hata << QStringList{} << true;
    }
    void kisaSirasi() {
        QFETCH(HazirCevap, kisa);
        QFETCH(HazirCevap, tablo);
        QFETCH(HazirCevap, panel);
        QFETCH(QStringList, beklenen);
        QFETCH(bool, panelSoruldu);
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php?action=get_short_epg", kisa);
        s.cevapla("/player_api.php?action=get_simple_data_table", tablo);
        s.cevapla("/api/v1/epg", panel);
        const QList<Program> liste = bitir(Epg::kisa(kanal(QStringLiteral("7"))));
        QCOMPARE(basliklar(liste), beklenen);
        QCOMPARE(yolSayisi(s, "/api/v1/epg"), panelSoruldu ? 1 : 0);
        if (panelSoruldu) {
            // This one channel, from now to 12 hours on.
            const auto alanlar = formAlanlari(s.istekler().last().govde);
            QCOMPARE(alanlar.value(3).second,
                     QStringLiteral("[{\"sid\":\"7\",\"epg_id\":\"kanal7.tr\",\"ad\":\"Kanal 7\"}]"));
            QCOMPARE(alanlar.value(4).second, QString::number(T0));
            // 12 hours are 43200 seconds. The start is the virtual now itself, so the seconds can
            // be compared exactly.
            QCOMPARE(alanlar.value(5).second, QString::number(T0 + 12 * kSaat));
        }
        // The short guide is never kept.
        QVERIFY(Epg::_tum.isEmpty());
    }

    // Before sign-in there is no stream server client: nothing is asked of anyone.
    void girisOncesi() {
        DenemeSunucusu &s = kur();
        s.cevapla("/api/v1/epg", {200, panelGovdesi(QStringLiteral("7"), {{"P", 0, kSaat}})});
        // Has to follow kur(), which puts a client in place. The panel has a programme ready for
        // this channel, so the empty results show that it is not used as a substitute before
        // sign-in.
        Veri::xtream.reset();
        QVERIFY(bitir(Epg::kisa(kanal(QStringLiteral("7")))).isEmpty());
        QVERIFY(bitir(Epg::tum(kanal(QStringLiteral("7")))).isEmpty());
        QCOMPARE(s.istekler().size(), 0);
    }

    // The full list, sorted, is kept for 10 minutes of the clock; then the server is asked again.
    void tumOnbellek() {
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php?action=get_simple_data_table",
                  {200, sunucuGovdesi({{"C", 2 * kSaat, 3 * kSaat}, {"A", -kSaat, kSaat}, {"B", kSaat, 2 * kSaat}})});
        const QList<Program> ilk = bitir(Epg::tum(kanal(QStringLiteral("7"))));
        QCOMPARE(metinler(ilk),
                 (QStringList{QStringLiteral("A@%1-%2/A açıklaması").arg(T0 - kSaat).arg(T0 + kSaat),
                              QStringLiteral("B@%1-%2/B açıklaması").arg(T0 + kSaat).arg(T0 + 2 * kSaat),
                              QStringLiteral("C@%1-%2/C açıklaması").arg(T0 + 2 * kSaat).arg(T0 + 3 * kSaat)}));
        QCOMPARE(yolSayisi(s, "get_simple_data_table"), 1);

        // The server's guide changes; within 10 minutes the kept list is given.
        s.cevapla("/player_api.php?action=get_simple_data_table", {200, sunucuGovdesi({{"Yeni", 0, 4 * kSaat}})});
        // One millisecond less than 10 minutes. The server would now answer "Yeni", so getting the
        // old list back proves that it came from the cache.
        _saat->ilerlet(10 * 60 * 1000 - 1);
        QCOMPARE(bitir(Epg::tum(kanal(QStringLiteral("7")))), ilk);
        QCOMPARE(yolSayisi(s, "get_simple_data_table"), 1);
        // Another channel has a list of its own.
        QCOMPARE(basliklar(bitir(Epg::tum(kanal(QStringLiteral("8"))))), QStringList{"Yeni"});
        // Only channel 8 caused this second request. Its list is fetched at 9:59.999 and has its
        // own age from then on.
        QCOMPARE(yolSayisi(s, "get_simple_data_table"), 2);

        // The age is now exactly 10 minutes, which already counts as too old: a list is good for
        // less than 10 minutes, not up to and including them.
        _saat->ilerlet(1);
        QCOMPARE(basliklar(bitir(Epg::tum(kanal(QStringLiteral("7"))))), QStringList{"Yeni"});
        QCOMPARE(yolSayisi(s, "get_simple_data_table"), 3);
        // The renewed entry carries the time of the new fetch, so its 10 minutes begin again.
        QCOMPARE(Epg::_tum.value(QStringLiteral("7")).zaman, kSimdi.addSecs(10 * 60));
        QCOMPARE(yolSayisi(s, "/api/v1/epg"), 0);
    }

    // With nothing still to come on the stream server, the panel is asked from 6 hours back to
    // 4 days on, and its list (sorted) is the one kept.
    void tumPaneldenSirali() {
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php?action=get_simple_data_table",
                  {200, sunucuGovdesi({{"Eski", -5 * kSaat, -4 * kSaat}})});
        s.cevapla("/api/v1/epg",
                  {200, panelGovdesi(QStringLiteral("7"),
                                     {{"P3", 2 * kSaat, 3 * kSaat}, {"P1", -kSaat, kSaat}, {"P2", kSaat, 2 * kSaat}})});
        // Sent as P3, P1, P2 and given back by start. The full list is sorted whichever source it
        // came from.
        QCOMPARE(basliklar(bitir(Epg::tum(kanal(QStringLiteral("7"))))), (QStringList{"P1", "P2", "P3"}));
        const auto alanlar = formAlanlari(s.istekler().last().govde);
        QCOMPARE(alanlar.value(4).second, QString::number(T0 - 6 * kSaat));
        // 4 days are 96 hours, or 345600 seconds after T0; the start above is 21600 seconds before
        // it. Looking back lets the list include programmes that are over.
        QCOMPARE(alanlar.value(5).second, QString::number(T0 + 96 * kSaat));
        QCOMPARE(basliklar(Epg::_tum.value(QStringLiteral("7")).liste), (QStringList{"P1", "P2", "P3"}));
        // A panel without the channel leaves the stale server list, which is kept too.
        s.cevapla("/api/v1/epg", {200, "{\"programlar\":{}}"});
        // Another channel id is used on purpose, since channel 7 would now be answered from the
        // cache without asking anyone.
        QCOMPARE(basliklar(bitir(Epg::tum(kanal(QStringLiteral("8"))))), QStringList{"Eski"});
        QCOMPARE(basliklar(Epg::_tum.value(QStringLiteral("8")).liste), QStringList{"Eski"});
    }

    // An empty result is not kept: every request asks again. A kept list that has run out of
    // time and comes back empty is dropped.
    void tumBosTutulmaz() {
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php?action=get_simple_data_table", {200, "{\"epg_listings\":[]}"});
        s.cevapla("/api/v1/epg", {500, ""});
        for (int i = 1; i <= 2; ++i) {
            QVERIFY(bitir(Epg::tum(kanal(QStringLiteral("7")))).isEmpty());
            // The counts grow by one in each round for both sources, so the second call was not
            // answered from a kept empty list. A failure that lasts a moment is thus not held for
            // 10 minutes.
            QCOMPARE(yolSayisi(s, "get_simple_data_table"), i);
            QCOMPARE(yolSayisi(s, "/api/v1/epg"), i);
        }
        QVERIFY(Epg::_tum.isEmpty());

        // Placed by hand with an age of 11 minutes, one more than allowed, so that the service has
        // to ask again. Both sources give nothing, and the old entry must then be removed, not
        // left behind.
        Epg::_tum.insert(QStringLiteral("7"), {kSimdi.addSecs(-11 * 60), {Program{"Eski", kSimdi, kSimdi, {}}}});
        QVERIFY(bitir(Epg::tum(kanal(QStringLiteral("7")))).isEmpty());
        QVERIFY(!Epg::_tum.contains(QStringLiteral("7")));
    }

    // A list stored "later" than now (the clock was set back) is not used.
    void tumIleriTarihli() {
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php?action=get_simple_data_table", {200, sunucuGovdesi({{"Yeni", 0, kSaat}})});
        // Its age comes out as minus 3600 seconds, which is also "less than 10 minutes". A check
        // of the upper limit alone would go on using this list for 70 minutes.
        Epg::_tum.insert(QStringLiteral("7"),
                         {kSimdi.addSecs(3600), {Program{"Gelecekten", kSimdi, kSimdi.addSecs(60), {}}}});
        QCOMPARE(basliklar(bitir(Epg::tum(kanal(QStringLiteral("7"))))), QStringList{"Yeni"});
    }

    // At most 200 channels are kept: a new one beyond that empties the cache first; a channel
    // already there is replaced in place.
    void tumSiniri_data() {
        QTest::addColumn<int>("digerleri");   // other channels already kept, fresh
        QTest::addColumn<bool>("eskisiVar");  // the channel itself is kept, 11 minutes old
        QTest::addColumn<int>("sonra");
        QTest::newRow("the 200th") << 199 << false << 200;
        // With 200 others kept, the new channel would be the 201st. The cache is emptied as a
        // whole and then holds just the new one; no single oldest entry is picked out.
        QTest::newRow("the 201st empties") << 200 << false << 1;
        // The cache is full at 200, but the channel is one of them. Replacing it adds nothing, so
        // the other 199 must stay.
        QTest::newRow("a renewal at 200") << 199 << true << 200;
        QTest::newRow("a few") << 3 << false << 4;
    }
    void tumSiniri() {
        QFETCH(int, digerleri);
        QFETCH(bool, eskisiVar);
        QFETCH(int, sonra);
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php?action=get_simple_data_table", {200, sunucuGovdesi({{"Yeni", 0, kSaat}})});
        const QList<Program> eski{Program{"Eski", kSimdi, kSimdi.addSecs(60), {}}};
        for (int i = 0; i < digerleri; ++i) Epg::_tum.insert(QStringLiteral("d%1").arg(i), {kSimdi, eski});
        // 11 minutes old, so the list has to be fetched again and stored over the old one. A fresh
        // entry would be returned as it is and no storing would take place.
        if (eskisiVar) Epg::_tum.insert(QStringLiteral("7"), {kSimdi.addSecs(-11 * 60), eski});
        QCOMPARE(basliklar(bitir(Epg::tum(kanal(QStringLiteral("7"))))), QStringList{"Yeni"});
        QCOMPARE(Epg::_tum.size(), qsizetype(sonra));
        QCOMPARE(basliklar(Epg::_tum.value(QStringLiteral("7")).liste), QStringList{"Yeni"});
        // Ties the numbers in the table to the limit that the service itself uses, so raising one
        // without the other shows up here or in the line above.
        QVERIFY(Epg::_tum.size() <= Epg::_enCokKanal);
    }

    // Two requests for one channel at once both get the list and leave one entry.
    void tumAyniAnda() {
        DenemeSunucusu &s = kur();
        s.cevapla("/player_api.php?action=get_simple_data_table",
                  {200, sunucuGovdesi({{"A", 0, kSaat}}), "application/json", 50});
        std::optional<QList<Program>> birinci, ikinci;
        // The target is passed as a parameter because the closure is called twice with different
        // ones. A coroutine copies its parameters into its own frame, so the pointer stays good
        // after the call returns.
        auto iste = [](std::optional<QList<Program>> *sonuc) -> QCoro::Task<> {
            auto istek = Epg::tum(kanal(QStringLiteral("7")));
            *sonuc = co_await istek;
        };
        auto g1 = iste(&birinci);
        // Starts while the first call is still waiting for its answer. Nothing is in the cache
        // yet, so this one asks the server as well.
        auto g2 = iste(&ikinci);
        QTRY_VERIFY(birinci && ikinci);
        QCOMPARE(basliklar(*birinci), QStringList{"A"});
        QCOMPARE(*ikinci, *birinci);
        // Calls under way are not merged: two requests go out. The second result is stored under
        // the same key, so only one entry remains.
        QCOMPARE(yolSayisi(s, "get_simple_data_table"), 2);
        QCOMPARE(Epg::_tum.size(), 1);
        QCOMPARE(Epg::_tum.value(QStringLiteral("7")).liste, *birinci);
    }
};

// Uses a core application without a display, which still gives the event loop that the network and
// the coroutines need. The moc output is included below because a class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TstEpg)
#include "tst_epg.moc"
