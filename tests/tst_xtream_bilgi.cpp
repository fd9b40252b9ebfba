// Film and series details: the normalising rules one by one, the requests against a loopback
// server, real servers' answers, and the answer shapes that must not break the reader.
#include "temel/dil.h"
#include "temel/hata.h"
#include "temel/saat.h"
#include "xtream/xtream.h"
#include "deneme_sunucusu.h"
#include "gorev.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include <optional>

namespace {

// JSON written with single quotes, to keep the test data readable.
QByteArray json(const char *metin) {
    // The swap hits each single quote, so test data can't hold an apostrophe inside a text. The
    // result is not parsed here, which lets basarisiz_data build a deliberately broken body with
    // it.
    return QByteArray(metin).replace('\'', '"');
}

// The value is parsed as the sole element of an array, so bare texts, numbers and null can be
// written as test data. Text that doesn't parse gives an empty array, and at(0) then yields an
// undefined value instead of an error.
QJsonValue deger(const char *metin) {
    return QJsonDocument::fromJson('[' + json(metin) + ']').array().at(0);
}

// A typing slip in the data gives an empty object, not a failure; a row that expects an empty text
// would then pass for the wrong reason.
QJsonObject nesne(const char *metin) {
    return QJsonDocument::fromJson(json(metin)).object();
}

// Ten fields make nine bars, and an empty field keeps its bar. So "|||||||||mkv" is a record with
// just the extension, and "|||Drama||||||" one with just the fourth field, tur. Reordering the
// list here breaks the expected texts of the rows.
QString bilgiMetni(const Bilgi &b) {
    return QStringList{b.ozet, b.oyuncular, b.yonetmen, b.tur, b.yil, b.sure, b.puan, b.resim, b.arkaPlan, b.uzanti}
        .join(u'|');
}

// Eight fields, seven bars. The two numbers are printed even when they are 0, while an empty text
// leaves nothing between its bars: "|2|4|5||||" has no id, season 2, episode 4 and the name "5".
QString bolumMetni(const Bolum &b) {
    return QStringList{b.id, QString::number(b.sezon), QString::number(b.no), b.ad, b.uzanti, b.sure, b.ozet, b.resim}
        .join(u'|');
}

// Seasons and their episode ids: "1:a,b 2:c".
QString sezonlarMetni(const DiziBilgi &d) {
    // Nothing is sorted here: the text shows seasons and episodes in the order in which the record
    // holds them, which is what the order rows in diziSekilleri_data rely on. An episode with an
    // empty id still adds its comma, as in "2:77,".
    QStringList sezonlar;
    for (const auto &[sezon, bolumler] : d.sezonlar) {
        QStringList idler;
        for (const Bolum &b : bolumler) idler << b.id;
        sezonlar << QString::number(sezon) + u':' + idler.join(u',');
    }
    return sezonlar.join(u' ');
}

// Seasons and their episode counts: "1:7 2:13".
QString sayilarMetni(const DiziBilgi &d) {
    QStringList sezonlar;
    for (const auto &[sezon, bolumler] : d.sezonlar) sezonlar << QStringLiteral("%1:%2").arg(sezon).arg(bolumler.size());
    return sezonlar.join(u' ');
}

// The macro must expand to a string literal, since it is joined to the "/" at compile time. An
// empty name gives the sample directory itself.
QString ornekYolu(const QString &ad) {
    return QStringLiteral(XTREAM_ORNEKLERI "/") + ad;
}

// qFatal ends the whole test program, not just the current row. The data-driven sample tests
// therefore check that the file exists first, so that an absent sample counts as an ordinary
// failure.
QByteArray ornek(const QString &ad) {
    QFile f(ornekYolu(ad));
    if (!f.open(QIODevice::ReadOnly)) qFatal("missing %s", qPrintable(f.fileName()));
    return f.readAll();
}

// Rows that drive both requests carry this value in their "tur" column; the tests compare with it,
// and any other text, in practice "dizi", takes the series branch.
const QString kFilm = QStringLiteral("film");

}  // namespace

// Qt Test runs the private slots, calling each test once per row of the slot with the same name
// plus "_data". The static helpers above the slots are not tests: they push a body through a real
// request, so the shape and sample tests cover the transfer and the reading together.
class TstXtreamBilgi : public QObject {
    Q_OBJECT

    // The details read from an answer served as it is; a failed request fails the test.
    static DiziBilgi dizi(const QByteArray &govde) {
        // The server lives as long as this call, which is enough because sonuc hands back the
        // finished result and error text. qFail is called directly, as the QFAIL macro holds a
        // bare return that a function with a result can't use. It records the failure without
        // leaving, so the caller goes on with an empty record.
        DenemeSunucusu s;
        s.cevapla("/player_api.php", {200, govde});
        const auto [d, hata] = sonuc(Xtream(s.taban(), QStringLiteral("u"), QStringLiteral("p")).diziBilgi(QStringLiteral("1")));
        if (!d) QTest::qFail(qPrintable(QStringLiteral("request failed: ") + hata), __FILE__, __LINE__);
        return d.value_or(DiziBilgi());
    }

    // Works like dizi, with the film request. The id is arbitrary, because the prepared answer is
    // registered for the path and not for the query.
    static Bilgi film(const QByteArray &govde) {
        DenemeSunucusu s;
        s.cevapla("/player_api.php", {200, govde});
        const auto [b, hata] = sonuc(Xtream(s.taban(), QStringLiteral("u"), QStringLiteral("p")).filmBilgi(QStringLiteral("1")));
        if (!b) QTest::qFail(qPrintable(QStringLiteral("request failed: ") + hata), __FILE__, __LINE__);
        return b.value_or(Bilgi());
    }

private Q_SLOTS:
    // The expected durations are written with the Turkish units "sa" and "dk", so the language has
    // to be set before the first test.
    void initTestCase() { Dil::kur(QStringLiteral("tr")); }
    // Runs after each row, also a failed one. zamanAsimi installs a clock that is its own local
    // variable, so the pointer must not stay behind for the tests that follow.
    void cleanup() { Saat::ayarla(nullptr); }

    void sure_data() {
        QTest::addColumn<QJsonValue>("saniye");
        QTest::addColumn<QJsonValue>("sure");
        QTest::addColumn<QString>("beklenen");
        // Undefined is what a lookup gives for an absent key, while a default-built QJsonValue is
        // JSON null. The rows use both, since both have to count as not given.
        const QJsonValue yok(QJsonValue::Undefined);
        // 5400 s is one hour and 1800 s over, which is 30 minutes.
        QTest::newRow("5400 s") << QJsonValue(5400) << yok << "1 sa 30 dk";
        QTest::newRow("2700 s") << QJsonValue(2700) << yok << "45 dk";
        // Left-over seconds are dropped, not rounded up, and a duration under a minute is still
        // shown as "0 dk" instead of an empty text.
        QTest::newRow("59 s") << QJsonValue(59) << yok << "0 dk";
        QTest::newRow("3600 s: whole hour") << QJsonValue(3600) << yok << "1 sa 0 dk";
        QTest::newRow("seconds win over the text") << QJsonValue(5400) << QJsonValue("00:10:00") << "1 sa 30 dk";
        QTest::newRow("seconds as a JSON text") << QJsonValue("5400") << yok << "1 sa 30 dk";
        // Zero seconds means not known, so the text decides: 01:05:00 becomes 1 hour 5 minutes,
        // without the leading zeros.
        QTest::newRow("0 s, 01:05:00") << QJsonValue(0) << QJsonValue("01:05:00") << "1 sa 5 dk";
        QTest::newRow("no seconds, 00:45:10") << yok << QJsonValue("00:45:10") << "45 dk";
        QTest::newRow("null seconds, 10:05:59") << QJsonValue() << QJsonValue("10:05:59") << "10 sa 5 dk";
        QTest::newRow("00:00:30") << yok << QJsonValue("00:00:30") << "0 dk";
        // In this row and the next two the seconds are negative, fractional or a word. None of
        // them is cut down to a usable number; the text "95" is taken instead and read as minutes.
        QTest::newRow("negative seconds") << QJsonValue(-60) << QJsonValue("95") << "95 dk";
        QTest::newRow("seconds with a fraction") << QJsonValue(5400.5) << QJsonValue("95") << "95 dk";
        QTest::newRow("seconds as a word") << QJsonValue("uzun") << QJsonValue("95") << "95 dk";
        QTest::newRow("95") << yok << QJsonValue("95") << "95 dk";
        QTest::newRow("95 as a JSON number") << yok << QJsonValue(95) << "95 dk";
        // A text made of digits gets the unit appended as it stands, without a trip through a
        // number that would turn 007 into 7.
        QTest::newRow("007 keeps its zeros") << yok << QJsonValue("007") << "007 dk";
        QTest::newRow("free text unchanged") << yok << QJsonValue("1h 35m") << "1h 35m";
        QTest::newRow("empty") << yok << QJsonValue("") << "";
        QTest::newRow("both missing") << yok << yok << "";
        // From here on the texts come close to a known form without matching it, and must come
        // back untouched. The clock form needs two digits in each of its parts.
        QTest::newRow("three-digit hours unchanged") << yok << QJsonValue("100:00:00") << "100:00:00";
        QTest::newRow("minutes of one digit unchanged") << yok << QJsonValue("1:5:00") << "1:5:00";
        // In a regular expression "$" also matches before a final line break, so a pattern that
        // ends with it would accept this row and the next. The match has to cover the text to its
        // very end.
        QTest::newRow("final line break unchanged") << yok << QJsonValue("01:05:00\n") << "01:05:00\n";
        QTest::newRow("digits then a line break unchanged") << yok << QJsonValue("95\n") << "95\n";
        // These characters count as digits in Unicode, so a check by character class could take
        // them for minutes; the accepted digits are 0 to 9.
        QTest::newRow("non-ASCII digits unchanged") << yok << QJsonValue(QStringLiteral("\u0669\u0665")) << "\u0669\u0665";
    }
    void sure() {
        QFETCH(QJsonValue, saniye);
        QFETCH(QJsonValue, sure);
        QFETCH(QString, beklenen);
        QCOMPARE(Xtream::_sure(saniye, sure), beklenen);
    }

    // The duration texts are interface texts: they follow the language.
    void sureCevrilir() {
        Dil::kur(QStringLiteral("en"));
        const QString saatli = Xtream::_sure(QJsonValue(5400), QJsonValue());
        const QString dakikali = Xtream::_sure(QJsonValue(), QJsonValue("95"));
        // The language goes back before the comparisons, because a failing QCOMPARE leaves the
        // function at once and the later tests would then run in English.
        Dil::kur(QStringLiteral("tr"));
        QCOMPARE(saatli, QStringLiteral("1 h 30 min"));
        QCOMPARE(dakikali, QStringLiteral("95 min"));
    }

    // Two steps are tested: which key supplies the date, and which four digits of it are the year.
    // A key that is present with an empty text is chosen and ends the search; null passes on to
    // the next key.
    void yil_data() {
        QTest::addColumn<QJsonObject>("nesne");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("releasedate") << nesne("{'releasedate':'2019-05-01'}") << "2019";
        // The result is empty although "year" holds 2018: an empty text counts as an answer.
        QTest::newRow("empty releasedate does not fall through") << nesne("{'releasedate':'','year':'2018'}") << "";
        QTest::newRow("null releasedate falls through") << nesne("{'releasedate':null,'releaseDate':'2020-02-02'}") << "2020";
        QTest::newRow("releaseDate before release_date")
            << nesne("{'release_date':'2001-01-01','releaseDate':'2022-11-17'}") << "2022";
        QTest::newRow("release_date alone") << nesne("{'release_date':'2008-07-16'}") << "2008";
        QTest::newRow("year as a number") << nesne("{'year':2001}") << "2001";
        QTest::newRow("releasedate first of all") << nesne("{'year':'1999','releasedate':'2005'}") << "2005";
        // A year is 19 or 20 followed by two digits, so neither 1899 nor 2100 in the next row
        // gives one.
        QTest::newRow("date without a year-like run") << nesne("{'releasedate':'1899-12-31'}") << "";
        QTest::newRow("21st century beyond 2099") << nesne("{'year':'2100'}") << "";
        QTest::newRow("first match in free text") << nesne("{'releasedate':'12/03/2021, re-released 2023'}") << "2021";
        // The run needs no boundary after it: 19999 gives its first four digits, 1999.
        QTest::newRow("first four of a longer run") << nesne("{'year':'19999'}") << "1999";
        QTest::newRow("nothing given") << nesne("{'name':'2019'}") << "";
        QTest::newRow("not a text or number") << nesne("{'year':['2019']}") << "";
    }
    void yil() {
        // The fetched variable must have the column's name, and so hides the helper function nesne
        // inside this test.
        QFETCH(QJsonObject, nesne);
        QFETCH(QString, beklenen);
        QCOMPARE(Xtream::_yil(nesne), beklenen);
    }

    // The value may be a list or a single text, as servers send both for the backdrop. From a list
    // the first element is used, whatever it is.
    void ilk_data() {
        QTest::addColumn<QJsonValue>("deger");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("empty array") << deger("[]") << "";
        QTest::newRow("array of two") << deger("['a.jpg','b.jpg']") << "a.jpg";
        QTest::newRow("single text") << deger("'a.jpg'") << "a.jpg";
        QTest::newRow("empty text") << deger("''") << "";
        QTest::newRow("null") << deger("null") << "";
        QTest::newRow("number first") << deger("[12,'b.jpg']") << "12";
        // The first element decides even when it is null; the search does not move on to "b.jpg".
        QTest::newRow("null first") << deger("[null,'b.jpg']") << "";
        QTest::newRow("object") << deger("{'a':'b'}") << "";
    }
    void ilk() {
        QFETCH(QJsonValue, deger);
        QFETCH(QString, beklenen);
        QCOMPARE(Xtream::_ilk(deger), beklenen);
    }

    // The column "alan" names the one field a row looks at, so each row tests a single rule while
    // the whole record is built. The order of keys inside a row has no meaning, since QJsonObject
    // does not keep it.
    void bilgi_data() {
        QTest::addColumn<QJsonObject>("nesne");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("plot before description") << nesne("{'plot':'P','description':'D'}") << "ozet" << "P";
        QTest::newRow("empty plot does not fall through") << nesne("{'plot':'','description':'D'}") << "ozet" << "";
        // The doubled backslash leaves \n for the JSON parser, so the value really ends in a line
        // break, which is trimmed along with the spaces.
        QTest::newRow("null plot falls through, trimmed") << nesne("{'plot':null,'description':' D \\n'}") << "ozet" << "D";
        QTest::newRow("cast before actors") << nesne("{'actors':'A','cast':'C'}") << "oyuncular" << "C";
        QTest::newRow("actors when no cast") << nesne("{'actors':' A '}") << "oyuncular" << "A";
        QTest::newRow("director trimmed") << nesne("{'director':'  Nolan '}") << "yonetmen" << "Nolan";
        QTest::newRow("genre as a number") << nesne("{'genre':12}") << "tur" << "12";
        QTest::newRow("movie_image first") << nesne("{'cover':'c','cover_big':'b','movie_image':'m'}") << "resim" << "m";
        QTest::newRow("cover_big when movie_image is null")
            << nesne("{'movie_image':null,'cover_big':'b','cover':'c'}") << "resim" << "b";
        QTest::newRow("cover last") << nesne("{'cover':'c'}") << "resim" << "c";
        QTest::newRow("empty movie_image does not fall through") << nesne("{'movie_image':'','cover':'c'}") << "resim" << "";
        // The two sources give different results, 45 and 50 minutes, so the expected text shows
        // which of them was read.
        QTest::newRow("duration before episode_run_time")
            << nesne("{'duration':'00:45:00','episode_run_time':50}") << "sure" << "45 dk";
        QTest::newRow("episode_run_time when duration is null")
            << nesne("{'duration':null,'episode_run_time':'50'}") << "sure" << "50 dk";
        QTest::newRow("empty duration does not fall through") << nesne("{'duration':'','episode_run_time':50}") << "sure" << "";
        // 5599 s is one hour and 1999 s over; 1999 / 60 is 33 with a rest that is dropped. The
        // text "9" would have given "9 dk".
        QTest::newRow("duration_secs first") << nesne("{'duration_secs':5599,'duration':'9'}") << "sure" << "1 sa 33 dk";
        // Ratings are rounded to one decimal, 5.791 to 5.8. A rating of 0 stands for not rated and
        // gives an empty text in the next row.
        QTest::newRow("rating text") << nesne("{'rating':'5.791'}") << "puan" << "5.8";
        QTest::newRow("rating 0") << nesne("{'rating':0}") << "puan" << "";
        QTest::newRow("backdrop list") << nesne("{'backdrop_path':['a','b']}") << "arkaPlan" << "a";
        QTest::newRow("backdrop text") << nesne("{'backdrop_path':'a'}") << "arkaPlan" << "a";
        QTest::newRow("year") << nesne("{'releaseDate':'2022-11-17'}") << "yil" << "2022";
    }
    void bilgi() {
        QFETCH(QJsonObject, nesne);
        QFETCH(QString, alan);
        QFETCH(QString, beklenen);
        // The extension is handed in by the caller and not looked up in the object, so it must
        // come out unchanged in each row.
        const Bilgi b = Xtream::_bilgi(nesne, QStringLiteral("mkv"));
        const QHash<QString, QString> alanlar{{"ozet", b.ozet},         {"oyuncular", b.oyuncular}, {"yonetmen", b.yonetmen},
                                              {"tur", b.tur},           {"yil", b.yil},             {"sure", b.sure},
                                              {"puan", b.puan},         {"resim", b.resim},         {"arkaPlan", b.arkaPlan}};
        // Guards against a misspelt name in a row: value() would return an empty text for it, and
        // rows that expect an empty text would pass without testing anything.
        QVERIFY(alanlar.contains(alan));
        QCOMPARE(alanlar.value(alan), beklenen);
        QCOMPARE(b.uzanti, QStringLiteral("mkv"));
    }

    // The query carries the account first, then the action and the id; the stream user agent.
    void istek_data() {
        // The raw path is compared byte for byte, so the order of the query's parameters is part
        // of what is tested.
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("yol");
        QTest::newRow("film") << kFilm << "42" << QByteArray("/player_api.php?username=u&password=p&action=get_vod_info&vod_id=42");
        QTest::newRow("series") << "dizi" << "7"
                                << QByteArray("/player_api.php?username=u&password=p&action=get_series_info&series_id=7");
    }
    void istek() {
        QFETCH(QString, tur);
        QFETCH(QString, id);
        QFETCH(QByteArray, yol);
        DenemeSunucusu s;
        // An empty object is enough for success, so the error text has to be empty for both kinds
        // of request.
        s.cevapla("/player_api.php", {200, "{}"});
        const Xtream x(s.taban(), QStringLiteral("u"), QStringLiteral("p"));
        const QString hata = tur == kFilm ? sonuc(x.filmBilgi(id)).second : sonuc(x.diziBilgi(id)).second;
        QCOMPARE(hata, QString());
        // One call makes exactly one request, with no separate login or retry.
        QCOMPARE(s.istekler().size(), 1);
        const KayitliIstek i = s.istekler().first();
        QCOMPARE(i.yontem, QByteArray("GET"));
        QCOMPARE(i.yol, yol);
        QCOMPARE(i.baslik("User-Agent"), QByteArray("Pelinor.Win." PELINOR_SURUM));
    }

    // Film details wait 30 s, series details 45 s (virtual time).
    void zamanAsimi_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<int>("ms");
        QTest::newRow("film") << kFilm << 30000;
        QTest::newRow("series") << "dizi" << 45000;
    }
    void zamanAsimi() {
        QFETCH(QString, tur);
        QFETCH(int, ms);
        DenemeSunucusu s;
        // The answer is held back. Were the body delivered, the call would succeed and the test
        // would see an empty error text.
        s.cevapla("/player_api.php", {200, "{}", "application/json", 0, HazirCevap::Sessiz});
        SanalSaat saat;
        // The virtual clock is installed before the request starts, so that the time limit is
        // measured on it and the test needn't wait 30 or 45 real seconds.
        Saat::ayarla(&saat);
        const Xtream x(s.taban(), QStringLiteral("u"), QStringLiteral("p"));
        // Has three states: unset while the request is running, an empty text after a success, and
        // the error's text after a failure.
        std::optional<QString> hata;
        auto istek = [&]() -> QCoro::Task<> {
            try {
                if (tur == kFilm) co_await x.filmBilgi(QStringLiteral("1"));
                else co_await x.diziBilgi(QStringLiteral("1"));
                hata = QString();
            } catch (const Hata &h) {
                hata = h.metin();
            }
        };
        auto gorev = istek();  // (the closure outlives the coroutine that uses its captures)
        // Time may move only after the request has reached the server; moved earlier, the step
        // could pass before the limit has begun to count.
        QVERIFY(s.istekBekle(1));
        // Stops one millisecond short of the limit, at 29999 for a film. The short real wait then
        // lets the event loop deliver a time-out that came too early, which the check after it
        // would catch.
        saat.ilerlet(ms - 1);
        QTest::qWait(20);
        QVERIFY(!hata);
        // This last millisecond reaches the limit exactly. The error arrives through the event
        // loop, so it is awaited and not checked at once.
        saat.ilerlet(1);
        QTRY_VERIFY(hata.has_value());
        QVERIFY2(!hata->isEmpty(), "a time-out must fail");
    }

    // An empty "hata" column means that some error text is required but its wording is left open,
    // as with the JSON errors; for HTTP errors the text must match exactly.
    void basarisiz_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("hata");
        // The body is valid JSON that would succeed with status 200, so the status alone has to
        // cause the failure.
        QTest::newRow("film, HTTP 500") << kFilm << 500 << QByteArray("{}") << "HTTP 500";
        QTest::newRow("series, HTTP 500") << "dizi" << 500 << QByteArray("{}") << "HTTP 500";
        QTest::newRow("series, HTTP 404") << "dizi" << 404 << QByteArray("{}") << "HTTP 404";
        QTest::newRow("film, invalid JSON") << kFilm << 200 << json("{'info':") << "";
        QTest::newRow("series, HTML") << "dizi" << 200 << QByteArray("<html></html>") << "";
    }
    void basarisiz() {
        QFETCH(QString, tur);
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, hata);
        DenemeSunucusu s;
        s.cevapla("/player_api.php", {durum, govde});
        const Xtream x(s.taban(), QStringLiteral("u"), QStringLiteral("p"));
        const QString alinan = tur == kFilm ? sonuc(x.filmBilgi(QStringLiteral("1"))).second
                                            : sonuc(x.diziBilgi(QStringLiteral("1"))).second;
        QVERIFY2(!alinan.isEmpty(), "the request must fail");
        if (!hata.isEmpty()) QCOMPARE(alinan, hata);
    }

    // Answers of other shapes are not failures: the empty record, or what can be read.
    void filmSekilleri_data() {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("beklenen");
        // The text of an empty record, nine bars, taken from the type itself so that it follows a
        // change of the fields.
        const QString bos = bilgiMetni(Bilgi());
        QTest::newRow("array") << json("[{'info':{'plot':'x'}}]") << bos;
        // Bare null and a bare text are valid JSON although neither is an object or an array. They
        // give the empty record, unlike the broken bodies in basarisiz_data, which must fail.
        QTest::newRow("null") << json("null") << bos;
        QTest::newRow("text") << json("'x'") << bos;
        QTest::newRow("no info") << json("{}") << bos;
        // The two parts of the answer are read independently: an unusable "info" does not cost the
        // extension from "movie_data", and in the next row an unusable "movie_data" does not cost
        // the genre.
        QTest::newRow("info an array, extension kept") << json("{'info':[],'movie_data':{'container_extension':'mkv'}}")
                                                      << "|||||||||mkv";
        QTest::newRow("movie_data an array") << json("{'info':{'genre':'Drama'},'movie_data':['mkv']}") << "|||Drama||||||";
        QTest::newRow("extension as a number") << json("{'movie_data':{'container_extension':4}}") << "|||||||||4";
    }
    void filmSekilleri() {
        QFETCH(QByteArray, govde);
        QFETCH(QString, beklenen);
        QCOMPARE(bilgiMetni(film(govde)), beklenen);
    }

    void diziSekilleri_data() {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("sezonlar");
        // Episode a sits under key 1 but says season 2, and ends up in season 2. Numbers may also
        // come as texts, as with '3'.
        QTest::newRow("season from the element, not the key")
            << json("{'episodes':{'1':[{'id':'a','season':2}],'2':[{'id':'b','season':'3'}]}}") << "2:a 3:b";
        QTest::newRow("episodes 3, 1, 2")
            << json("{'episodes':{'1':[{'id':'c','season':1,'episode_num':3},{'id':'a','season':1,'episode_num':'1'},"
                    "{'id':'b','season':1,'episode_num':2}]}}")
            << "1:a,b,c";
        // QJsonObject sorts its keys as text, which puts 10 before 2, so the numeric order has to
        // come from the season numbers and not from walking the object.
        QTest::newRow("seasons 10, 2, 1 in numeric order")
            << json("{'episodes':{'10':[{'id':'j','season':10}],'2':[{'id':'b','season':2}],'1':[{'id':'a','season':1}]}}")
            << "1:a 2:b 10:j";
        // The fallback is season 1, not the key 5 the list stands under, and 1.5 is not cut to a
        // whole number. The episode numbers 1 to 4 fix the expected order.
        QTest::newRow("no season, or not whole: season 1")
            << json("{'episodes':{'5':[{'id':'a','episode_num':1},{'id':'b','season':'x','episode_num':2},"
                    "{'id':'c','season':1.5,'episode_num':3},{'id':'d','season':null,'episode_num':4}]}}")
            << "1:a,b,c,d";
        // Episode a has the unusable number 'x', which becomes 0, and so moves ahead of b with
        // number 1.
        QTest::newRow("episode number missing or not whole: 0")
            << json("{'episodes':{'1':[{'id':'b','season':1,'episode_num':1},{'id':'a','season':1,'episode_num':'x'}]}}")
            << "1:a,b";
        // Negative numbers are valid and sort as numbers: season -1 comes before 1, and within it
        // b with -2 comes before c, whose absent number counts as 0.
        QTest::newRow("negative season and episode")
            << json("{'episodes':{'1':[{'id':'a','season':1},{'id':'b','season':-1,'episode_num':-2},{'id':'c','season':-1}]}}")
            << "-1:b,c 1:a";
        // Under a season key just the objects directly in the list are read. The list inside it is
        // not opened, and season 2 is dropped because its value is a single object instead of a
        // list.
        QTest::newRow("non-objects skipped, non-array seasons skipped")
            << json("{'episodes':{'1':[1,'x',null,[{'id':'deep'}],{'id':'a'}],'2':{'id':'z','season':2},'3':'x','4':null}}")
            << "1:a";
        // Episodes b and c both have number 0, one by default and one as given, and stay in the
        // order of the answer.
        QTest::newRow("episodes as an array of lists")
            << json("{'episodes':[[{'id':'a','season':1}],[{'id':'b','season':2},{'id':'c','season':2,'episode_num':0}]]}")
            << "1:a 2:b,c";
        // Objects at the top are taken directly and a list there is opened one level deep: b is
        // found, while "deep" lies a level further down and is skipped. With no season of its own,
        // b goes to season 1, ahead of a in season 2.
        QTest::newRow("episodes as a flat array, nesting flattened once")
            << json("{'episodes':[{'id':'a','season':2},7,[[{'id':'deep'}],{'id':'b'}],'x']}") << "1:b 2:a";
        QTest::newRow("episodes empty array") << json("{'episodes':[]}") << "";
        QTest::newRow("episodes a text") << json("{'episodes':'1'}") << "";
        QTest::newRow("no episodes key") << json("{'info':{'name':'x'}}") << "";
        QTest::newRow("answer an array") << json("[{'episodes':{'1':[{'id':'a'}]}}]") << "";
        QTest::newRow("answer null") << json("null") << "";
    }
    void diziSekilleri() {
        QFETCH(QByteArray, govde);
        QFETCH(QString, sezonlar);
        const DiziBilgi d = dizi(govde);
        QCOMPARE(sezonlarMetni(d), sezonlar);
        // The season is stored twice, as the key and in the episode, and the two must agree, also
        // where the season was filled in by default.
        for (const auto &[sezon, bolumler] : d.sezonlar)
            for (const Bolum &b : bolumler) QCOMPARE(b.sezon, sezon);
    }

    // Every field of an episode, and of one read from a mostly malformed element.
    void bolumAlanlari() {
        const DiziBilgi d = dizi(json(
            "{'info':[],'episodes':{'1':["
            "{'id':77,'season':'2','episode_num':'3','title':'  Pilot \\t','container_extension':'mkv',"
            "'info':{'duration_secs':'2719','duration':'00:10:00','plot':' Plot. ','movie_image':'e.jpg',"
            "'season':'9'}},"
            "{'id':null,'season':2,'episode_num':4,'info':['x'],'title':5}]}}"));
        QCOMPARE(bilgiMetni(d.bilgi), bilgiMetni(Bilgi()));
        // The null id becomes an empty text, yet the episode is kept, hence the trailing comma.
        QCOMPARE(sezonlarMetni(d), QStringLiteral("2:77,"));
        // The comparison above leaves the test if it fails, so season 2 and its two episodes are
        // certain to exist here.
        const QList<Bolum> &sezon = d.sezonlar.at(2);
        // The numeric id becomes text, and 2719 s gives 45 minutes, ahead of the 10 minutes in
        // "duration". The season is the element's own 2; the 9 inside "info" is ignored.
        QCOMPARE(bolumMetni(sezon.at(0)), QStringLiteral("77|2|3|Pilot|mkv|45 dk|Plot.|e.jpg"));
        // An "info" that is a list leaves duration, plot and image empty without harming the rest,
        // and the numeric title is taken as the text "5".
        QCOMPARE(bolumMetni(sezon.at(1)), QStringLiteral("|2|4|5||||"));
    }

    // The series' own details: first-of rules as for a film, and never an extension.
    void diziBilgisi() {
        const DiziBilgi d = dizi(json("{'info':{'plot':' P ','cast':'C','cover':'k.jpg','episode_run_time':'50',"
                                      "'releaseDate':'2022-11-17','rating':'8','backdrop_path':['b1','b2'],"
                                      "'container_extension':'mkv'}}"));
        // The text ends with a bar: the extension stays empty although "info" contains a
        // container_extension. The whole rating 8 is shown without a decimal.
        QCOMPARE(bilgiMetni(d.bilgi), QStringLiteral("P|C|||2022|50 dk|8|k.jpg|b1|"));
        QVERIFY(d.sezonlar.empty());
    }

    // Real servers' answers.
    void filmOrnekleri_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("beklenen");  // year|duration|rating|extension|backdrop|cast
        // The expected texts belong to the stored answers, so replacing a sample file means
        // updating its row.
        QTest::newRow("docs") << "get_vod_info__xc-vm-docs.json"
                              << "2008|2 sa 32 dk|8.5|mp4|http://176.124.192.118:80/images/"
                                 "7pQr8EhEi05VXRmZc5QfCADBzwKB171qpiTTqrZdeATVLqPvNOO1tw6QZZproFAJRjrtA4EzIxoMJZlI2R3OlQ.jpg|"
                                 "Christian Bale, Heath Ledger, Aaron Eckhart, Michael Caine, Maggie Gyllenhaal";
        QTest::newRow("tmdb url") << "get_vod_info__fishit-tmdb-url.json"
                                  << "2006|2 sa 10 dk|5.8|mkv|https://image.tmdb.org/t/p/w1280/wEmmi7lHyMj3ebi03Xpngdt9pAc.jpg|"
                                     "Akshaye Khanna, Shahid Kapoor, Kareena Kapoor Khan, Paresh Rawal, Johnny Lever";
        // A backdrop list holding only the image server's base address is taken as it is.
        QTest::newRow("kinopoisk url") << "get_vod_info__fishit-kinopoisk-url.json"
                                       << "2023|1 sa 33 dk|6|mp4|https://image.tmdb.org/t/p/w1280|"
                                          "Allie Marshall, Anacaren Delgado, Acei Martin, Jamie Lyn Bagley, Jordan Pacheco";
        // Five bars for six empty fields: an "info" that is an empty list still gives a valid
        // record.
        QTest::newRow("info an empty array") << "get_vod_info__ektotv-mock-empty-info.json" << "|||||";
    }
    void filmOrnekleri() {
        QFETCH(QString, dosya);
        QFETCH(QString, beklenen);
        QVERIFY2(QFile::exists(ornekYolu(dosya)), qPrintable(ornekYolu(dosya)));
        const Bilgi b = film(ornek(dosya));
        // These six fields have their own order, given at the column in the data slot, which
        // differs from that of bilgiMetni.
        QCOMPARE(QStringList({b.yil, b.sure, b.puan, b.uzanti, b.arkaPlan, b.oyuncular}).join(u'|'), beklenen);
    }

    // Details of single fields of the film answers.
    void filmOrnekAlanlari() {
        // Checks the directory first, so that a wrong sample path fails with its name before ornek
        // would end the program.
        QVERIFY2(QDir(ornekYolu({})).exists(), XTREAM_ORNEKLERI);
        const Bilgi docs = film(ornek(QStringLiteral("get_vod_info__xc-vm-docs.json")));
        // The plot is compared by its beginning; on failure the text actually read is printed.
        QVERIFY2(docs.ozet.startsWith(QStringLiteral("Batman raises the stakes")), qPrintable(docs.ozet));
        QCOMPARE(docs.tur, QStringLiteral("Drama, Action, Crime"));
        QVERIFY(docs.resim.endsWith(QStringLiteral("OljuWhs_Jbsg3Nu1tBcV0ErgPL_v9ei3c1fI0mNI7C5eos.jpg")));
        // Plot and description both present and empty: no plot, not a fall-through.
        const Bilgi kp = film(ornek(QStringLiteral("get_vod_info__fishit-kinopoisk-url.json")));
        QCOMPARE(kp.ozet, QString());
        QCOMPARE(kp.yonetmen, QStringLiteral("Jordan Pacheco"));
        const Bilgi tmdb = film(ornek(QStringLiteral("get_vod_info__fishit-tmdb-url.json")));
        // The umlaut shows that non-ASCII text comes through the request and the parser intact.
        QCOMPARE(tmdb.tur, QStringLiteral("Komödie, Thriller"));
    }

    void diziOrnekleri_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("sezonlar");
        QTest::addColumn<QString>("bilgi");      // year|duration|rating|cover
        QTest::addColumn<QString>("ilkBolum");   // the first episode of the first season
        // Season 0 "Extras" is listed under "seasons" but has no episodes.
        QTest::newRow("breaking bad") << "get_series_info__fishit-breaking-bad.json" << "1:7 2:13 3:13 4:13 5:16"
                                      << "2008|0 dk|9|https://image.tmdb.org/t/p/w600_and_h900_bestv2/u1N5AQ0T6Xr28bZGP84AcSJ5M6b.jpg"
                                      << "770316|1|1|Breaking Bad - S01E01 - Der Einstieg|mkv|55 dk";
        QTest::newRow("1899") << "get_series_info__fishit-1899.json" << "1:8"
                              << "2022|50 dk|8|https://image.tmdb.org/t/p/w600_and_h900_bestv2/2QK8tIXafyiz93PvAbKxxfK2BLb.jpg"
                              << "396757|1|1|1899 - S01E01 - Das Schiff|mp4|1 sa 0 dk";
        QTest::newRow("docs") << "get_series_info__xc-vm-docs.json" << "1:1"
                              << "2001|25 dk|7|http://176.124.192.118:80/images/7pQr8EhEi05VXRmZc5QfCLaoCzC2XshRjzbEF-0-"
                                 "ISX3OBAKZPN21ASjMFFF_OljpT6mCZeHa4zLXMQZ2eaTpGZUSOucptPKyuP5tgpEZm0.jpg"
                              << "2|1|1|Braceface - S01E01 - Brace Yourself|mp4|10 dk";
        QTest::newRow("mock") << "get_series_info__ektotv-mock.json" << "1:2"
                              << "2025|37 dk||https://example-iptv.com/images/small-town-main.jpg"
                              << "935666|1|1|Small Town Stories - S01E01 - Monday, February 24, 2025|mp4|36 dk";
        // A series that was not found is no error: the request succeeds with no seasons and four
        // empty fields.
        QTest::newRow("not found") << "get_series_info__ektotv-mock-not-found.json" << "" << "|||" << "";
    }
    void diziOrnekleri() {
        QFETCH(QString, dosya);
        QFETCH(QString, sezonlar);
        QFETCH(QString, bilgi);
        QFETCH(QString, ilkBolum);
        QVERIFY2(QFile::exists(ornekYolu(dosya)), qPrintable(ornekYolu(dosya)));
        const DiziBilgi d = dizi(ornek(dosya));
        // Compares seasons and episode counts before single episodes are touched, so a list of the
        // wrong length is reported as such.
        QCOMPARE(sayilarMetni(d), sezonlar);
        QCOMPARE(QStringList({d.bilgi.yil, d.bilgi.sure, d.bilgi.puan, d.bilgi.resim}).join(u'|'), bilgi);
        QCOMPARE(d.bilgi.uzanti, QString());
        // Without seasons there is no first element to read, so the test ends here, after making
        // sure that the row expects no episode.
        if (d.sezonlar.empty()) {
            QCOMPARE(ilkBolum, QString());
            return;
        }
        // The seasons are held in numeric order, so begin() is the lowest season, and its first
        // episode has the lowest number.
        const Bolum &b = d.sezonlar.begin()->second.first();
        QCOMPARE(QStringList({b.id, QString::number(b.sezon), QString::number(b.no), b.ad, b.uzanti, b.sure}).join(u'|'),
                 ilkBolum);
        for (const auto &[sezon, bolumler] : d.sezonlar) {
            for (qsizetype i = 0; i < bolumler.size(); ++i) {
                QCOMPARE(bolumler[i].sezon, sezon);
                // Equal neighbours are allowed, since episodes without a usable number all count
                // as 0.
                if (i > 0) QVERIFY(bolumler[i - 1].no <= bolumler[i].no);
            }
        }
    }
};

// Sets up an application object without a GUI: the network requests and the waiting need an event
// loop, but no display.
QTEST_GUILESS_MAIN(TstXtreamBilgi)
#include "tst_xtream_bilgi.moc"
