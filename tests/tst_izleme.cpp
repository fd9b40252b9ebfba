// Watch history: load rules for damaged stored texts, the stored form and its member order,
// the finished rule, resume points and progress, the bounds of the position table and the
// continue-watching list, and writing through the preference store.
#include "depolar/izleme.h"
#include "depolar/tercihler.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

// JSON written with single quotes, for readable tables.
QString j(const char *metin) {
    // Every single quote is turned, so the tables can't hold an apostrophe as data. A quote inside
    // a JSON value is written \\' in the source, which becomes \" in the JSON, as kayitBicimi does
    // for the title with quotes.
    return QString::fromUtf8(metin).replace(u'\'', u'"');
}

// The exact text of an empty state: both members are present and konum comes first. Comparisons
// against it are by text, so spacing and member order count.
const QString kBos = j("{'konum':{},'devam':[]}");

// Reads the preference store, not the state in memory, so comparing it with Izleme::_metin() shows
// whether a change was saved. The result is a null string while nothing is stored under the key.
QString kayitli() {
    return Tercihler::ortak().oku(QStringLiteral("izleme"));
}

// Puts the text in the store first and then loads from it, blocking until the task is done. A null
// text removes the key, which is a different case from storing an empty text.
void yukle(const QString &metin) {
    if (metin.isNull()) Tercihler::ortak().sil(QStringLiteral("izleme"));
    else Tercihler::ortak().yaz(QStringLiteral("izleme"), metin);
    QCoro::waitFor(Izleme::yukle());
}

// The order of the members matters: kayitBicimi expects them in the stored text in the order given
// here.
Izleme::Kayit film(const QString &id, const QString &ad) {
    return {{"tur", "film"}, {"id", id}, {"ad", ad}, {"resim", "http://r/" + id}, {"puan", "7"}, {"uzanti", "mkv"}};
}

// The id is that of the series and bolum that of the episode. The empty resim and puan are still
// written to the stored text as empty values.
Izleme::Kayit dizi(const QString &id, const QString &bolum, const QString &etiket) {
    return {{"tur", "dizi"}, {"id", id}, {"ad", "Dizi " + id}, {"resim", ""}, {"puan", ""}, {"bolum", bolum},
            {"etiket", etiket}};
}

// Flattens a list to text such as "film:2,dizi:1", so that one comparison checks members, order
// and length together.
QString kimlikler(const QList<Izleme::Kayit> &liste) {
    QStringList s;
    for (const auto &k : liste) s << k.value(QStringLiteral("tur")) + u':' + k.value(QStringLiteral("id"));
    return s.join(u',');
}

}  // namespace

// The tests share the static state of Izleme and the one preference store, and QtTest runs them in
// the order they are declared. A test that depends on what is stored calls yukle first to set it.
class TstIzleme : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;

private Q_SLOTS:
    // Runs before any test touches the store, so a configuration path taken from this variable
    // lies in the temporary directory and not in the user's own settings.
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
    }
    // QtTest calls this before each test function and each data row. It doesn't undo loading:
    // devamListesi still saves to the store after the same call, which is why the test without a
    // store can only come first.
    void init() { Izleme::_bosalt(); }

    // Must run first: before loading there is no store, so changes live in memory only.
    void yuklemedenOnceYazilmaz() {
        Izleme::konumYaz(QStringLiteral("f1"), 100s, 1000s);
        Izleme::devamEkle(film(QStringLiteral("1"), QStringLiteral("A")));
        QCOMPARE(Izleme::konum(QStringLiteral("f1")), std::optional<seconds>(100s));
        QCOMPARE(Izleme::devam.size(), 1);
        // Null, not merely empty: even a saved empty state would give a text here.
        QVERIFY(kayitli().isNull());
    }

    // Each row pairs a stored text with the text that memory must give back after loading it, so
    // contents and order are checked at once.
    void yukleme_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("beklenen");
        auto satir = [](const char *ad, const QString &kayit, const QString &beklenen) {
            QTest::newRow(ad) << kayit << beklenen;
        };
        // Keys in written order, not sorted: "f9" was written before "b1".
        const QString tam = j("{'konum':{'f9':[100,200],'b1':[-1,3000],'b10':[0,1]},"
                              "'devam':[{'tur':'dizi','id':'4','ad':'D','bolum':'b1','etiket':'S1 B2'},"
                              "{'tur':'film','id':'9','ad':'F','uzanti':'mp4'}]}");
        // Expected wherever only the list is damaged: the position table survives and the list is
        // empty.
        const QString yalnizKonum = j("{'konum':{'f9':[100,200]},'devam':[]}");
        satir("no text", QString(), kBos);
        satir("empty object", j("{}"), kBos);
        satir("not JSON", QStringLiteral("konum: f9"), kBos);
        // The first 70 characters hold the complete konum table and end inside the first devam
        // entry. Nothing of the table is kept, because the text as a whole is not valid JSON.
        satir("cut short", tam.left(70), kBos);
        satir("an array", j("[{'konum':{}}]"), kBos);
        satir("a number", QStringLiteral("12"), kBos);
        satir("all valid", tam, tam);
        satir("members swapped", j("{'devam':[{'tur':'film','id':'9'}],'konum':{'f9':[100,200]}}"),
              j("{'konum':{'f9':[100,200]},'devam':[{'tur':'film','id':'9'}]}"));
        // The entry's own member order, id before tur, is kept and not brought into the order used
        // elsewhere.
        satir("missing konum", j("{'devam':[{'id':'9','tur':'film'}]}"), j("{'konum':{},'devam':[{'id':'9','tur':'film'}]}"));
        satir("null konum and devam", j("{'konum':null,'devam':null}"), kBos);
        // The last value wins but the first place stays: f1 becomes [60,100] and still stands
        // before f2.
        satir("repeated position key keeps its place",
              j("{'konum':{'f1':[40,100],'f2':[50,100],'f1':[60,100]}}"),
              j("{'konum':{'f1':[60,100],'f2':[50,100]},'devam':[]}"));
        // A damaged table leaves both empty; a damaged list leaves the table.
        satir("konum an array", j("{'konum':[[100,200]],'devam':[{'tur':'film','id':'9'}]}"), kBos);
        satir("konum a text", j("{'konum':'f9','devam':[]}"), kBos);
        // One bad pair discards the whole table, including the valid f9 before it.
        satir("position a real number", j("{'konum':{'f9':[100,200],'f8':[10.5,200]},'devam':[]}"), kBos);
        // 100.0 is refused although its value is whole, so the loader has to tell how the number
        // was written and not just what it equals.
        satir("position written with a fraction", j("{'konum':{'f9':[100.0,200]},'devam':[]}"), kBos);
        satir("position a text", j("{'konum':{'f9':['100',200]},'devam':[]}"), kBos);
        satir("position null", j("{'konum':{'f9':[null,200]},'devam':[]}"), kBos);
        // This is 2^64 - 1, which fits an unsigned 64-bit number but not a signed one.
        satir("position beyond 64 bits", j("{'konum':{'f9':[18446744073709551615,200]},'devam':[]}"), kBos);
        satir("pair of three", j("{'konum':{'f9':[100,200,300]},'devam':[]}"), kBos);
        satir("pair of one", j("{'konum':{'f9':[100]},'devam':[]}"), kBos);
        satir("pair an object", j("{'konum':{'f9':{'0':100,'1':200}},'devam':[]}"), kBos);
        satir("devam an object", j("{'konum':{'f9':[100,200]},'devam':{'tur':'film'}}"), yalnizKonum);
        // One bad entry empties the list; the valid film before it is not kept.
        satir("devam entry a text", j("{'konum':{'f9':[100,200]},'devam':[{'tur':'film','id':'9'},'f9']}"), yalnizKonum);
        // Values in an entry must be texts, so an id written as the number 9 counts as damage.
        satir("devam value a number", j("{'konum':{'f9':[100,200]},'devam':[{'tur':'film','id':9}]}"), yalnizKonum);
        satir("devam value null", j("{'konum':{'f9':[100,200]},'devam':[{'tur':'film','ad':null}]}"), yalnizKonum);
    }

    // Damaged texts load as far as they are readable; the first change replaces them with the
    // state in memory.
    void yukleme() {
        QFETCH(QString, kayit);
        QFETCH(QString, beklenen);
        Izleme::konumYaz(QStringLiteral("eski"), 100s, 1000s);  // loading starts from nothing
        yukle(kayit);
        QCOMPARE(Izleme::_metin(), beklenen);
        QCOMPARE(kayitli(), kayit);  // loading writes nothing

        // 40 s of 1000 s is an ordinary unfinished position. Saving it writes the whole state, so
        // a damaged text is replaced by a valid one.
        Izleme::konumYaz(QStringLiteral("f77"), 40s, 1000s);
        const QString yeni = kayitli();
        QCOMPARE(yeni, Izleme::_metin());
        // Writing a position must leave the list alone, so everything from "devam" to the end is
        // still the expected text.
        QVERIFY(yeni.endsWith(beklenen.mid(beklenen.indexOf(QStringLiteral("\"devam\"")))));
        yukle(yeni);
        QCOMPARE(Izleme::_metin(), yeni);
        // The table is ordered by writing, with the newest key last, and that order survives a
        // save and a load.
        QCOMPARE(Izleme::_konum.keys().last(), QStringLiteral("f77"));
    }

    void kayitBicimi() {
        QCOMPARE(Izleme::_metin(), kBos);
        // The keys as stored: a film by its stream id, an episode by its id.
        Izleme::konumYaz(Izleme::filmAnahtari(QStringLiteral("5")), 1500ms, 4000s);
        // 10 s before the end counts as finished: the position is stored as -1 while the duration
        // of 4000 s is kept.
        Izleme::konumYaz(Izleme::bolumAnahtari(QStringLiteral("12")), 3990s, 4000s);
        Izleme::konumYaz(QStringLiteral("a"), 70s, 100s);
        Izleme::devamEkle(film(QStringLiteral("5"), QStringLiteral("Film \"5\"")));
        Izleme::devamEkle(dizi(QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("S2 B5")));
        // The two parts run in opposite directions: positions go from oldest to newest, the list
        // from newest to oldest. The 1500 ms written for f5 is stored as 1 whole second.
        QCOMPARE(Izleme::_metin(),
                 j("{'konum':{'f5':[1,4000],'b12':[-1,4000],'a':[70,100]},'devam':["
                   "{'tur':'dizi','id':'8','ad':'Dizi 8','resim':'','puan':'','bolum':'12','etiket':'S2 B5'},"
                   "{'tur':'film','id':'5','ad':'Film \\'5\\'','resim':'http://r/5','puan':'7','uzanti':'mkv'}]}"));
    }

    // The rows fix two ways to be finished: 95 % or more watched, or less than 120 s left when the
    // item is longer than 600 s. Positions below 30 s are stored and count as progress but give no
    // resume point.
    void bitisKurali_data() {
        QTest::addColumn<qint64>("konumMs");
        QTest::addColumn<qint64>("sureMs");
        QTest::addColumn<qint64>("saklanan");  // the stored position; -2 when nothing is stored
        QTest::addColumn<qint64>("saklananSure");
        QTest::addColumn<qint64>("devamNoktasi");  // -1: none
        QTest::addColumn<double>("ilerleme");
        auto satir = [](const char *ad, qint64 konum, qint64 sure, qint64 saklanan, qint64 saklananSure,
                        qint64 devamNoktasi, double ilerleme) {
            QTest::newRow(ad) << konum << sure << saklanan << saklananSure << devamNoktasi << ilerleme;
        };
        satir("29 s: stored, no resume", 29'000, 1000'000, 29, 1000, -1, 0.029);
        satir("29.999 s truncated to 29", 29'999, 1000'000, 29, 1000, -1, 0.029);
        satir("30 s resumes", 30'000, 1000'000, 30, 1000, 30, 0.03);
        satir("0 s", 0, 1000'000, 0, 1000, -1, 0.0);
        satir("100 min film at 95 %", 5700'000, 6000'000, -1, 6000, -1, 0.0);
        // 5699 / 6000 is just under 95 %, and 301 s left is far above 120 s, so neither limit is
        // met.
        satir("100 min film, 301 s left", 5699'000, 6000'000, 5699, 6000, 5699, 5699.0 / 6000);
        satir("50 min episode, 119 s left", 2881'000, 3000'000, -1, 3000, -1, 0.0);
        // Only 88.1 % is watched, so the remaining time alone makes this finished. With 120 s
        // left, in the next row, it is not.
        satir("1000 s item, 119 s left", 881'000, 1000'000, -1, 1000, -1, 0.0);
        satir("1000 s item, 120 s left", 880'000, 1000'000, 880, 1000, 880, 0.88);
        satir("1000 s item, 120.5 s left", 879'500, 1000'000, 879, 1000, 879, 0.879);
        // 100 s left would be enough for a longer item, but at exactly 600 s only the 95 % limit
        // applies. The 601 s row shows the other side.
        satir("10 min item, 100 s left", 500'000, 600'000, 500, 600, 500, 500.0 / 600);
        satir("601 s item, 119 s left", 482'000, 601'000, -1, 601, -1, 0.0);
        satir("10 min item at 95 %", 570'000, 600'000, -1, 600, -1, 0.0);
        satir("at the end", 600'000, 600'000, -1, 600, -1, 0.0);
        satir("past the end", 700'000, 600'000, -1, 600, -1, 0.0);
        satir("one second", 0, 1'000, 0, 1, -1, 0.0);
        // 999 ms truncates to a duration of 0 s, which is treated like no duration: nothing is
        // stored.
        satir("duration below a second", 500, 999, -2, 0, -1, 0.0);
        satir("duration 0", 10'000, 0, -2, 0, -1, 0.0);
        satir("duration negative", 10'000, -5'000, -2, 0, -1, 0.0);
    }

    void bitisKurali() {
        QFETCH(qint64, konumMs);
        QFETCH(qint64, sureMs);
        QFETCH(qint64, saklanan);
        QFETCH(qint64, saklananSure);
        QFETCH(qint64, devamNoktasi);
        QFETCH(double, ilerleme);
        const QString a = QStringLiteral("f1");
        Izleme::konumYaz(a, milliseconds(konumMs), milliseconds(sureMs));
        // -2 exists only in this test's table, whereas -1 is the value really stored for a
        // finished item.
        if (saklanan == -2) {
            QVERIFY(!Izleme::_konum.contains(a));
        } else {
            QCOMPARE(Izleme::_konum.value(a), (Izleme::Nokta{saklanan, saklananSure}));
        }
        QCOMPARE(Izleme::bitti(a), saklanan == -1);
        QCOMPARE(Izleme::konum(a), devamNoktasi < 0 ? std::nullopt : std::optional<seconds>(devamNoktasi));
        // The expected ratio uses the stored whole seconds: 29.999 s of 1000 s gives 0.029, not
        // 0.029999.
        QCOMPARE(Izleme::ilerleme(a), ilerleme);
    }

    // Stored values outside what writing produces still give sane answers.
    void okunanUcDegerler() {
        // A zero duration gives progress 0 instead of a division by zero, yet its position still
        // resumes. Ratios are held between 0 and 1, so 300 of 100 gives 1. Only -1 means finished;
        // -5 does not.
        yukle(j("{'konum':{'s0':[50,0],'neg':[-5,100],'fazla':[300,100],'bitti':[-1,0]}}"));
        QCOMPARE(Izleme::ilerleme(QStringLiteral("s0")), 0.0);
        QCOMPARE(Izleme::konum(QStringLiteral("s0")), std::optional<seconds>(50s));
        QCOMPARE(Izleme::ilerleme(QStringLiteral("neg")), 0.0);
        QVERIFY(!Izleme::bitti(QStringLiteral("neg")));
        QCOMPARE(Izleme::ilerleme(QStringLiteral("fazla")), 1.0);
        QVERIFY(Izleme::bitti(QStringLiteral("bitti")));
        QVERIFY(!Izleme::bitti(QStringLiteral("yok")));
        QCOMPARE(Izleme::ilerleme(QStringLiteral("yok")), 0.0);
        QVERIFY(!Izleme::konum(QStringLiteral("yok")));
    }

    // A stream without a length records nothing: the earlier record stays and nothing is saved.
    void sifirSureEskiKaydiKorur() {
        yukle(QString());
        Izleme::konumYaz(QStringLiteral("f1"), 100s, 1000s);
        Izleme::konumYaz(QStringLiteral("f2"), 100s, 1000s);
        const QString once = kayitli();
        // Created after the two valid writes, so it counts only what the call with zero duration
        // announces.
        QSignalSpy haber(&IzlemeHaberci::ornek(), &IzlemeHaberci::degisti);
        Izleme::konumYaz(QStringLiteral("f1"), 200s, 0s);
        QCOMPARE(Izleme::_konum.value(QStringLiteral("f1")), (Izleme::Nokta{100, 1000}));
        QCOMPARE(Izleme::_konum.keys(), (QStringList{"f1", "f2"}));  // not made the newest
        QCOMPARE(kayitli(), once);
        QCOMPARE(haber.count(), 0);
    }

    void konumSiniri() {
        yukle(QString());
        // The positions run from 40 s to 539 s of 3000 s, above the resume limit and far from the
        // end, so each is stored as given. That makes b2 appear as [42,3000] below.
        for (int i = 0; i < 500; ++i) Izleme::konumYaz(QStringLiteral("b%1").arg(i), seconds(i + 40), 3000s);
        QCOMPARE(Izleme::_konum.size(), 500);
        Izleme::konumYaz(QStringLiteral("b0"), 45s, 3000s);  // written again: now the newest
        Izleme::konumYaz(QStringLiteral("f500"), 50s, 3000s);
        QCOMPARE(Izleme::_konum.size(), 500);
        // Rewriting b0 moved it to the end without adding a key, so b1 had become the oldest and
        // gave way to f500.
        QVERIFY(!Izleme::_konum.contains(QStringLiteral("b1")));
        QCOMPARE(Izleme::_konum.keys().first(), QStringLiteral("b2"));
        QCOMPARE(Izleme::_konum.keys().mid(498), (QStringList{"b0", "f500"}));
        QCOMPARE(Izleme::konum(QStringLiteral("b0")), std::optional<seconds>(45s));
        QCOMPARE(kayitli(), Izleme::_metin());
        QVERIFY(kayitli().startsWith(QStringLiteral("{\"konum\":{\"b2\":[42,3000],\"b3\":")));

        // A stored table above the bound is cut at the next save, oldest first.
        QString metin = QStringLiteral("{\"konum\":{");
        for (int i = 0; i < 505; ++i) metin += QStringLiteral("%1\"k%2\":[60,100]").arg(i ? QLatin1String(",") : QLatin1String("")).arg(i);
        metin += QStringLiteral("}}");
        yukle(metin);
        // Loading keeps all 505 keys; the bound is applied only when something is saved.
        QCOMPARE(Izleme::_konum.size(), 505);
        // A change to the list is enough to cut the table: k0 to k4 go, and k5 to k504 remain.
        Izleme::devamEkle(film(QStringLiteral("1"), QStringLiteral("A")));
        QCOMPARE(Izleme::_konum.size(), 500);
        QCOMPARE(Izleme::_konum.keys().first(), QStringLiteral("k5"));
        QCOMPARE(Izleme::_konum.keys().last(), QStringLiteral("k504"));
    }

    void devamListesi() {
        yukle(QString());
        Izleme::devamEkle(film(QStringLiteral("1"), QStringLiteral("A")));
        Izleme::devamEkle(dizi(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("S1 B1")));
        Izleme::devamEkle(film(QStringLiteral("2"), QStringLiteral("B")));
        QCOMPARE(kimlikler(Izleme::devam), QStringLiteral("film:2,dizi:1,film:1"));  // same id, other kind

        // Same kind and id as an older entry: that one is removed and the new record, with its new
        // title, goes to the front.
        Izleme::devamEkle(film(QStringLiteral("1"), QStringLiteral("A yeni")));
        QCOMPARE(kimlikler(Izleme::devam), QStringLiteral("film:1,film:2,dizi:1"));
        QCOMPARE(Izleme::devam[0].value(QStringLiteral("ad")), QStringLiteral("A yeni"));

        // The episode isn't part of an entry's identity, so a series has one entry that moves on
        // from episode 100 to 205.
        Izleme::devamEkle(dizi(QStringLiteral("1"), QStringLiteral("205"), QStringLiteral("S2 B5")));
        QCOMPARE(kimlikler(Izleme::devam), QStringLiteral("dizi:1,film:1,film:2"));
        QCOMPARE(Izleme::devam[0].value(QStringLiteral("bolum")), QStringLiteral("205"));
        QCOMPARE(Izleme::devam[0].value(QStringLiteral("etiket")), QStringLiteral("S2 B5"));

        QCOMPARE(kimlikler(Izleme::devamListesi(QStringLiteral("film"))), QStringLiteral("film:1,film:2"));
        QCOMPARE(kimlikler(Izleme::devamListesi(QStringLiteral("dizi"))), QStringLiteral("dizi:1"));
        QVERIFY(Izleme::devamListesi(QStringLiteral("radyo")).isEmpty());
        QCOMPARE(kayitli(), Izleme::_metin());

        // The 41st distinct entry drops the oldest.
        Izleme::_bosalt();
        for (int i = 1; i <= 41; ++i) Izleme::devamEkle(film(QString::number(i), QStringLiteral("F")));
        QCOMPARE(Izleme::devam.size(), 40);
        QCOMPARE(Izleme::devam.first().value(QStringLiteral("id")), QStringLiteral("41"));
        QCOMPARE(Izleme::devam.last().value(QStringLiteral("id")), QStringLiteral("2"));
        // Re-adding one already listed keeps all others.
        Izleme::devamEkle(film(QStringLiteral("2"), QStringLiteral("F")));
        QCOMPARE(Izleme::devam.size(), 40);
        // Film 2 was last and moved to the front, which leaves 3 at the end.
        QCOMPARE(Izleme::devam.last().value(QStringLiteral("id")), QStringLiteral("3"));
        QCOMPARE(kayitli(), Izleme::_metin());
    }

    void sifirlama() {
        yukle(j("{'konum':{'f9':[100,200]},'devam':[{'tur':'film','id':'9'}]}"));
        // Created after loading, because loading sends the signal too, as degisimHaberi shows.
        QSignalSpy haber(&IzlemeHaberci::ornek(), &IzlemeHaberci::degisti);
        auto gorev = Izleme::sifirla();  // done at once, before awaiting
        // The reset stores the empty state and doesn't remove the key. It is checked before the
        // wait, so the work may not be put off until the task is awaited.
        QCOMPARE(kayitli(), kBos);
        QCoro::waitFor(std::move(gorev));
        QVERIFY(Izleme::_konum.isEmpty());
        QVERIFY(Izleme::devam.isEmpty());
        QVERIFY(!Izleme::konum(QStringLiteral("f9")));
        QCOMPARE(haber.count(), 1);
    }

    void degisimHaberi() {
        QSignalSpy haber(&IzlemeHaberci::ornek(), &IzlemeHaberci::degisti);
        yukle(QString());
        Izleme::konumYaz(QStringLiteral("f1"), 100s, 1000s);
        Izleme::devamEkle(film(QStringLiteral("1"), QStringLiteral("A")));
        // One signal each for the load, the position and the list entry. The load counts even
        // though nothing was stored.
        QCOMPARE(haber.count(), 3);
    }

    // A change reaches the preference file, and the next start reads it back.
    void dosyayaUlasir() {
        yukle(QString());
        Izleme::konumYaz(QStringLiteral("f3"), 1234s, 5000s);
        Izleme::konumYaz(QStringLiteral("b1"), 4990s, 5000s);
        Izleme::devamEkle(film(QStringLiteral("3"), QStringLiteral("Çağ")));
        const QString beklenen = Izleme::_metin();
        // The file is opened only after this wait, since a change is visible through the store
        // before it has to be on disk.
        QVERIFY(QCoro::waitFor(Tercihler::ortak().yazildi()));
        QFile dosya(Tercihler::dosyaYolu());
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        // The history is a JSON text held as a string value inside the preference file's own JSON,
        // so it is read with toString and not as an object.
        QCOMPARE(QJsonDocument::fromJson(dosya.readAll()).object().value(u"izleme").toString(), beklenen);

        Tercihler::kapat();
        // Memory is emptied, so the values compared below can only come from the loaded text.
        Izleme::_bosalt();
        // Calls Izleme::yukle directly, because the helper of the same name would first overwrite
        // or remove the stored text.
        QCoro::waitFor(Izleme::yukle());
        QCOMPARE(Izleme::_metin(), beklenen);
        QCOMPARE(Izleme::konum(QStringLiteral("f3")), std::optional<seconds>(1234s));
        QVERIFY(Izleme::bitti(QStringLiteral("b1")));
        QCOMPARE(Izleme::devamListesi(QStringLiteral("film")).value(0).value(QStringLiteral("ad")), QStringLiteral("Çağ"));
    }
};

// Runs with a core application and no window system; its event loop is what the waits on tasks
// need.
QTEST_GUILESS_MAIN(TstIzleme)
#include "tst_izleme.moc"
