// The channel and category arrangement: load rules for damaged stored texts, the stored form,
// the ordering rule, the category and channel lists with their pseudo-categories, every change,
// the bound of the recently watched list and writing through the preference store.
#include "temel/dil.h"
#include "depolar/duzen.h"
#include "depolar/tercihler.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// JSON written with single quotes, for readable tables.
QString j(const char *metin) {
    // Replaces every single quote, so a text passed here can't hold an apostrophe of its own.
    return QString::fromUtf8(metin).replace(u'\'', u'"');
}

// Empty parts are skipped so that "" gives an empty list and not a list holding one empty id; the
// data rows use "" for "nothing stored".
QStringList l(const char *virgullu) {
    return QString::fromUtf8(virgullu).split(u',', Qt::SkipEmptyParts);
}

// "1=12,10;__tum__=20" -> {"1": [12, 10], "__tum__": [20]}
SiraliHarita<QStringList> harita(const QString &metin) {
    SiraliHarita<QStringList> h;
    for (const QString &parca : metin.split(u';', Qt::SkipEmptyParts)) {
        // The key ends at the first "=" and the rest is the id list: in "1=12,10" the sign is at
        // 1, so the key is "1" and the list is cut from "12,10". Each part therefore needs its
        // "=".
        const qsizetype esit = parca.indexOf(u'=');
        h.ekle(parca.left(esit), parca.mid(esit + 1).split(u',', Qt::SkipEmptyParts));
    }
    return h;
}

// Joining the ids lets a single comparison check both which entries are present and their order.
QString katIdleri(const QList<Kategori> &liste) {
    QStringList s;
    for (const Kategori &k : liste) s << k.id;
    return s.join(u',');
}

QString kanalIdleri(const QList<Kanal> &liste) {
    QStringList s;
    for (const Kanal &k : liste) s << k.sid;
    return s.join(u',');
}

Kanal kanal(const char *sid, const char *kat, const char *ad = "") {
    Kanal k;
    k.sid = QString::fromUtf8(sid);
    k.kategoriId = QString::fromUtf8(kat);
    k.ad = QString::fromUtf8(ad);
    return k;
}

// The provider's categories and visible channels, in server order.
const QList<Kategori> kKategoriler = {{"1", "Haber"}, {"2", "Spor"}, {"3", "Sinema"}};
// The first digit of each stream id is its category, so expected lists can be read without looking
// here: 21 belongs to category 2. The categories hold three, two and one channels; the move tests
// depend on these counts for their valid row numbers.
const QList<Kanal> kKanallar = {kanal("10", "1"), kanal("11", "1"), kanal("12", "1"),
                                kanal("20", "2"), kanal("21", "2"), kanal("30", "3")};

// The stored form of an empty arrangement. All seven members are written even when empty, and a
// missing last channel is written as null.
const QString kBos = j("{'katSira':[],'katGizli':[],'sira':{},'gizli':{},'fav':[],'son':[],'sonKanal':null}");

// Reads the raw stored text, bypassing Duzen, so a test can tell what was saved from what is only
// in memory. The result is null when there is no record.
QString kayitli() {
    return Tercihler::ortak().oku(QStringLiteral("duzen"));
}

// A null text stands for "no record" and deletes the entry; any other text is stored as given,
// damaged or not. Waits for the load to finish, so the caller can use the Duzen fields right away.
void yukle(const QString &metin) {
    if (metin.isNull()) Tercihler::ortak().sil(QStringLiteral("duzen"));
    else Tercihler::ortak().yaz(QStringLiteral("duzen"), metin);
    QCoro::waitFor(Duzen::yukle());
}

}  // namespace

// The arrangement lives in static members of Duzen and the record in a shared preference store, so
// the tests are not independent by themselves. init() empties only the arrangement; a test that
// checks the stored text first sets the record through yukle().
class TstDuzen : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        // Has to be set before the first use of the preference store, so that its file lands in
        // the temporary directory and not among the user's own settings.
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        // The names of the pseudo-categories are translated; fixing the language makes the
        // expected names independent of the machine's locale.
        Dil::kur(QStringLiteral("tr"));
    }
    // Runs before each test function and each data row, so the fields a row doesn't set are empty.
    // kayitBicimi checks this state at its start.
    void init() { Duzen::_bosalt(); }

    // Must run first: before loading there is no store handle, so changes stay in memory.
    void yuklemedenOnceYazilmaz() {
        QSignalSpy haber(&DuzenHaberci::ornek(), &DuzenHaberci::degisti);
        Duzen::izlendi(QStringLiteral("10"));
        QVERIFY(Duzen::favoriDegis(QStringLiteral("11")));
        QCOMPARE(Duzen::son, l("10"));
        QCOMPARE(Duzen::fav, l("11"));
        // Null, not merely empty: no record was made at all. Both changes were still announced, as
        // the count below shows, so listeners follow the memory state and not the saving.
        QVERIFY(kayitli().isNull());
        QCOMPARE(haber.count(), 2);
    }

    void yukleme_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("beklenen");
        auto satir = [](const char *ad, const QString &kayit, const QString &beklenen) {
            QTest::newRow(ad) << kayit << beklenen;
        };
        // The keys of both maps are deliberately out of sorted order ("2" before "1"), so a map
        // that sorted its keys would fail the "all valid" row.
        const QString tam = j("{'katSira':['2','__fav__'],'katGizli':['3'],'sira':{'2':['21','20'],'1':['12']},"
                              "'gizli':{'__tum__':['30'],'1':['11']},'fav':['20','10'],'son':['12','30'],"
                              "'sonKanal':'12'}");
        satir("no text", QString(), kBos);
        satir("empty object", j("{}"), kBos);
        satir("not JSON", QStringLiteral("katSira=1,2"), kBos);
        // The cut falls inside the first id of sira, after katSira and katGizli are complete.
        // Still nothing is kept: text that does not parse gives an empty arrangement, unlike the
        // wrong types below, where the earlier members survive.
        satir("cut short", tam.left(60), kBos);
        satir("an array", j("[['1']]"), kBos);
        satir("a JSON text", j("'duzen'"), kBos);
        // Every member, with the map keys in their stored order (not sorted).
        satir("all valid", tam, tam);
        // Members may come in any order and some may be missing; writing always uses the one fixed
        // order and adds the missing ones as empty.
        satir("members in another order",
              j("{'sonKanal':'5','fav':['1'],'katSira':['2']}"),
              j("{'katSira':['2'],'katGizli':[],'sira':{},'gizli':{},'fav':['1'],'son':[],'sonKanal':'5'}"));
        satir("null members read as missing",
              j("{'katSira':null,'sira':null,'fav':['1'],'sonKanal':null}"),
              j("{'katSira':[],'katGizli':[],'sira':{},'gizli':{},'fav':['1'],'son':[],'sonKanal':null}"));
        // katGizli and the lists inside gizli act as sets and keep the first of each repeat: 2,3,2
        // becomes 2,3. katSira and the lists inside sira are orders and stay as stored.
        satir("sets lose repeats, lists keep them",
              j("{'katSira':['1','1'],'katGizli':['2','3','2'],'sira':{'1':['10','10']},'gizli':{'1':['11','12','11']}}"),
              j("{'katSira':['1','1'],'katGizli':['2','3'],'sira':{'1':['10','10']},'gizli':{'1':['11','12']},"
                "'fav':[],'son':[],'sonKanal':null}"));
        satir("repeated member: the last counts",
              j("{'fav':['1'],'fav':['2']}"),
              j("{'katSira':[],'katGizli':[],'sira':{},'gizli':{},'fav':['2'],'son':[],'sonKanal':null}"));
        // A wrong type stops the reading: what came before stays, the rest is empty.
        satir("katSira a text", j("{'katSira':'1,2','katGizli':['3'],'fav':['10']}"), kBos);
        // One bad element discards the whole list: the valid "1" before the number is not kept
        // either.
        satir("katSira holding a number", j("{'katSira':['1',2],'fav':['10']}"), kBos);
        satir("katGizli an object",
              j("{'katSira':['2'],'katGizli':{'3':true},'fav':['10']}"),
              j("{'katSira':['2'],'katGizli':[],'sira':{},'gizli':{},'fav':[],'son':[],'sonKanal':null}"));
        satir("sira an array",
              j("{'katSira':['2'],'katGizli':['3'],'sira':[['1']],'fav':['10']}"),
              j("{'katSira':['2'],'katGizli':['3'],'sira':{},'gizli':{},'fav':[],'son':[],'sonKanal':null}"));
        // A bad value under one key empties the whole map, including the good entry for "1".
        // Reading goes katSira, katGizli, sira, gizli, fav, son, sonKanal, so katGizli survives
        // here while gizli and fav are lost.
        satir("one sira value bad",
              j("{'katGizli':['3'],'sira':{'1':['12'],'2':'21'},'gizli':{'1':['11']},'fav':['10']}"),
              j("{'katSira':[],'katGizli':['3'],'sira':{},'gizli':{},'fav':[],'son':[],'sonKanal':null}"));
        satir("gizli value holding null",
              j("{'sira':{'1':['12']},'gizli':{'1':[null]},'fav':['10']}"),
              j("{'katSira':[],'katGizli':[],'sira':{'1':['12']},'gizli':{},'fav':[],'son':[],'sonKanal':null}"));
        satir("fav holding an array",
              j("{'gizli':{'1':['11']},'fav':[['10']],'son':['20']}"),
              j("{'katSira':[],'katGizli':[],'sira':{},'gizli':{'1':['11']},'fav':[],'son':[],'sonKanal':null}"));
        satir("son a number",
              j("{'fav':['10'],'son':20,'sonKanal':'20'}"),
              j("{'katSira':[],'katGizli':[],'sira':{},'gizli':{},'fav':['10'],'son':[],'sonKanal':null}"));
        // sonKanal is read last, so a wrong type there costs nothing but itself.
        satir("sonKanal a number",
              j("{'fav':['10'],'son':['20'],'sonKanal':20}"),
              j("{'katSira':[],'katGizli':[],'sira':{},'gizli':{},'fav':['10'],'son':['20'],'sonKanal':null}"));
        // An empty text is a value and is written back as such; it must not turn into null, which
        // means no last channel.
        satir("sonKanal empty text",
              j("{'sonKanal':''}"),
              j("{'katSira':[],'katGizli':[],'sira':{},'gizli':{},'fav':[],'son':[],'sonKanal':''}"));
        satir("texts with quotes and letters",
              QStringLiteral("{\"fav\":[\"\\\"a\\\"\",\"Çağ ü\"]}"),
              QStringLiteral("{\"katSira\":[],\"katGizli\":[],\"sira\":{},\"gizli\":{},"
                             "\"fav\":[\"\\\"a\\\"\",\"Çağ ü\"],\"son\":[],\"sonKanal\":null}"));
    }

    // Damaged texts load as far as they are readable; the next change replaces them with a
    // complete object of the state in memory.
    void yukleme() {
        QFETCH(QString, kayit);
        QFETCH(QString, beklenen);
        // A leftover id that no row expects: it would show in the comparison if loading merged
        // into the old state.
        Duzen::fav = l("eski");  // loading starts from nothing
        yukle(kayit);
        QCOMPARE(Duzen::_metin(), beklenen);
        QCOMPARE(kayitli(), kayit);  // loading writes nothing

        // Any change would do to trigger a save. This one also has a visible result in every row:
        // 99 becomes the first recent entry and the last channel.
        Duzen::izlendi(QStringLiteral("99"));
        const QString yeni = kayitli();
        QCOMPARE(yeni, Duzen::_metin());
        QVERIFY(QJsonDocument::fromJson(yeni.toUtf8()).isObject());
        // Loading the saved text must give the same text again, so the written form is one the
        // reader accepts in full.
        yukle(yeni);
        QCOMPARE(Duzen::_metin(), yeni);
        QCOMPARE(Duzen::son.value(0), QStringLiteral("99"));
        QCOMPARE(Duzen::sonKanal, std::optional<QString>(QStringLiteral("99")));
    }

    void kayitBicimi() {
        QCOMPARE(Duzen::_metin(), kBos);
        // Sets the fields directly, which saves nothing, and checks only the text made from them.
        // The key "3" is added before "1" in sira and must stay first.
        Duzen::katSira = l("3,__fav__");
        Duzen::katGizli = l("2");
        Duzen::sira = harita("3=31,30;1=12,11");
        Duzen::gizli = harita("__tum__=30;1=10");
        Duzen::fav = l("21,10");
        Duzen::son = l("11,20");
        Duzen::sonKanal = QStringLiteral("11");
        QCOMPARE(Duzen::_metin(),
                 j("{'katSira':['3','__fav__'],'katGizli':['2'],'sira':{'3':['31','30'],'1':['12','11']},"
                   "'gizli':{'__tum__':['30'],'1':['10']},'fav':['21','10'],'son':['11','20'],'sonKanal':'11'}"));
    }

    void siralamaKurali() {
        // Gives the id under which an element is looked up in the order list.
        const auto ad = [](int x) { return QString::number(x); };
        const QList<int> liste = {5, 1, 4, 1, 3, 2};
        // With the order 4,9,1,4 the 4 leads, 9 matches nothing, both 1s follow in their given
        // order, and the second 4 has no effect. The unlisted 5, 3, 2 come after them as they
        // stood.
        QCOMPARE(Duzen::_sirala(liste, {}, ad), liste);
        // Listed first by their first position; repeated elements keep their given order.
        QCOMPARE(Duzen::_sirala(liste, l("4,9,1,4"), ad), (QList<int>{4, 1, 1, 5, 3, 2}));
        QCOMPARE(Duzen::_sirala(liste, l("2"), ad), (QList<int>{2, 5, 1, 4, 1, 3}));
        QCOMPARE(Duzen::_sirala(QList<int>{}, l("2"), ad), QList<int>{});
    }

    // The rows pin down where entries missing from the stored order go. The base order is
    // favourites, recently watched, all, then the provider's categories; stored ids move to the
    // front, and the recently watched and all entries, when not stored, go right behind favourites
    // wherever that one lands.
    void kategoriListesi_data() {
        QTest::addColumn<QStringList>("katSira");
        QTest::addColumn<QStringList>("son");
        QTest::addColumn<QStringList>("katGizli");
        QTest::addColumn<bool>("hepsi");
        QTest::addColumn<QString>("beklenen");
        auto satir = [](const char *ad, const char *katSira, const char *son, const char *katGizli, bool hepsi,
                        const char *beklenen) {
            QTest::newRow(ad) << l(katSira) << l(son) << l(katGizli) << hepsi << QString::fromUtf8(beklenen);
        };
        satir("nothing stored", "", "", "", false, "__fav__,__tum__,1,2,3");
        satir("recently watched", "", "20", "", false, "__fav__,__son__,__tum__,1,2,3");
        // Recently watched is not in the stored order, as when it was saved while nothing had been
        // watched. It comes in right after favourites and not at the end.
        satir("order without recently watched", "2,__fav__,__tum__,1,3", "20", "", false,
              "2,__fav__,__son__,__tum__,1,3");
        satir("order of two provider categories", "2,1", "20", "", false, "2,1,__fav__,__son__,__tum__,3");
        satir("order of two, nothing watched", "2,1", "", "", false, "2,1,__fav__,__tum__,3");
        // Without a watched channel the recent category is not shown, even if the stored order
        // names it.
        satir("stored __son__ while none watched", "__son__,1,__fav__", "", "", false, "1,__fav__,__tum__,2,3");
        satir("stored __son__ and __tum__", "__tum__,__son__,3", "20", "", false, "__tum__,__son__,3,__fav__,1,2");
        satir("stored __tum__, not __son__", "__tum__,3", "20", "", false, "__tum__,3,__fav__,__son__,1,2");
        // The two unstored pseudo-categories go between favourites and the stored "1"; plain
        // appending would have put them after it.
        satir("favourites moved, the others follow them", "3,__fav__,1", "20", "", false,
              "3,__fav__,__son__,__tum__,1,2");
        satir("favourites moved, nothing watched", "3,__fav__,1", "", "", false, "3,__fav__,__tum__,1,2");
        satir("first position counts", "1,3,1", "", "", false, "1,3,__fav__,__tum__,2");
        satir("unknown ids ignored", "99,2,98", "", "", false, "2,__fav__,__tum__,1,3");
        satir("hidden left out", "", "20", "2,__son__", false, "__fav__,__tum__,1,3");
        // The same state as the row before, but hepsi is true: hidden entries are listed too, at
        // their usual places, so that they can be shown again.
        satir("hidden kept for settings", "", "20", "2,__son__", true, "__fav__,__son__,__tum__,1,2,3");
        satir("hidden and ordered", "3,2", "", "3", false, "2,__fav__,__tum__,1");
    }

    void kategoriListesi() {
        QFETCH(QStringList, katSira);
        QFETCH(QStringList, son);
        QFETCH(QStringList, katGizli);
        QFETCH(bool, hepsi);
        QFETCH(QString, beklenen);
        // kategoriler() reads the static fields, so assigning them is enough; no load or save is
        // needed.
        Duzen::katSira = katSira;
        Duzen::son = son;
        Duzen::katGizli = katGizli;
        QCOMPARE(katIdleri(Duzen::kategoriler(kKategoriler, hepsi)), beklenen);
    }

    void sahteKategoriAdlari() {
        Duzen::son = l("10");
        const QList<Kategori> liste = Duzen::kategoriler(kKategoriler);
        // Three pseudo-categories, recently watched among them because son is not empty, plus the
        // provider's three.
        QCOMPARE(liste.size(), 6);
        QCOMPARE(liste[0], (Kategori{"__fav__", "Favoriler"}));
        QCOMPARE(liste[1], (Kategori{"__son__", "Son İzlenenler"}));
        QCOMPARE(liste[2], (Kategori{"__tum__", "Tümü"}));
        QCOMPARE(liste.mid(3), kKategoriler);
        Dil::kur(QStringLiteral("en"));
        // The names are looked up when the list is built, so a list built after the switch has the
        // new language.
        QCOMPARE(Duzen::kategoriler(kKategoriler)[1].ad, QStringLiteral("Recently Watched"));
        Dil::kur(QStringLiteral("tr"));
    }

    void kanalListesi_data() {
        QTest::addColumn<QString>("kat");
        QTest::addColumn<QStringList>("fav");
        QTest::addColumn<QStringList>("son");
        QTest::addColumn<QStringList>("katGizli");
        QTest::addColumn<QString>("gizli");
        QTest::addColumn<QString>("sira");
        QTest::addColumn<QString>("beklenen");
        auto satir = [](const char *ad, const char *kat, const char *fav, const char *son, const char *katGizli,
                        const char *gizli, const char *sira, const char *beklenen) {
            QTest::newRow(ad) << QString::fromUtf8(kat) << l(fav) << l(son) << l(katGizli) << QString::fromUtf8(gizli)
                              << QString::fromUtf8(sira) << QString::fromUtf8(beklenen);
        };
        // Id 99 is a favourite that the provider no longer offers; it is skipped in the list.
        satir("favourites in their order", "__fav__", "21,10,99", "", "", "", "", "21,10");
        satir("favourites ignore hiding and removal", "__fav__", "21,10", "", "2", "2=21;__fav__=10", "", "21,10");
        satir("recent in their order", "__son__", "", "30,11,98", "", "", "", "30,11");
        satir("recent ignore hiding and removal", "__son__", "", "20,11", "2", "1=11;__tum__=20", "", "20,11");
        satir("all channels", "__tum__", "", "", "", "", "", "10,11,12,20,21,30");
        // Hiding category 2 also takes its channels 20 and 21 out of the list of all channels.
        satir("all without a hidden category", "__tum__", "", "", "2", "", "", "10,11,12,30");
        // The list of all channels leaves out a channel removed under its own category or under
        // __tum__. Removal under another category doesn't count: 11 belongs to category 1, so
        // "2=11" further down changes nothing.
        satir("all without one removed from its category", "__tum__", "", "", "", "1=11", "", "10,12,20,21,30");
        satir("all without one removed from all", "__tum__", "", "", "", "__tum__=20", "", "10,11,12,21,30");
        satir("all keeps server order", "__tum__", "", "", "", "", "__tum__=30,10", "10,11,12,20,21,30");
        satir("removed under another category only", "__tum__", "", "", "", "2=11", "", "10,11,12,20,21,30");
        satir("category in server order", "1", "", "", "", "", "", "10,11,12");
        satir("category in stored order", "1", "", "", "", "", "1=12,10", "12,10,11");
        // The unknown 99 and the second 12 are ignored; 12 comes first and the unlisted 10 and 11
        // follow in server order.
        satir("category order with unknown and repeated ids", "1", "", "", "", "", "1=99,12,12", "12,10,11");
        satir("category without a removed channel", "1", "", "", "", "1=11", "1=12,11,10", "12,10");
        // Removal works one way: taken out of its category, a channel also leaves the list of all,
        // but taken out of the list of all it stays in its category.
        satir("removed from all stays in its category", "1", "", "", "", "__tum__=11", "", "10,11,12");
        satir("hidden category still lists its channels", "2", "", "", "2", "", "", "20,21");
        satir("unknown category", "7", "", "", "", "", "", "");
    }

    void kanalListesi() {
        QFETCH(QString, kat);
        QFETCH(QStringList, fav);
        QFETCH(QStringList, son);
        QFETCH(QStringList, katGizli);
        QFETCH(QString, gizli);
        QFETCH(QString, sira);
        QFETCH(QString, beklenen);
        Duzen::fav = fav;
        Duzen::son = son;
        Duzen::katGizli = katGizli;
        // The maps travel through the data table as short text and are built here.
        Duzen::gizli = harita(gizli);
        Duzen::sira = harita(sira);
        QCOMPARE(kanalIdleri(Duzen::kanallar(kat, kKanallar)), beklenen);
    }

    // Of two channels with the same stream id, favourites and recent show the later one once.
    void ayniKimlikliKanallar() {
        const QList<Kanal> liste = {kanal("10", "1", "eski"), kanal("11", "1"), kanal("10", "2", "yeni")};
        Duzen::fav = l("10,11");
        Duzen::son = l("10");
        const QList<Kanal> favoriler = Duzen::kanallar(QStringLiteral("__fav__"), liste);
        // The position comes from the stored list and the data from the later channel: id 10 is
        // still first, but as "yeni".
        QCOMPARE(kanalIdleri(favoriler), QStringLiteral("10,11"));
        QCOMPARE(favoriler[0].ad, QStringLiteral("yeni"));
        QCOMPARE(Duzen::kanallar(QStringLiteral("__son__"), liste).value(0).ad, QStringLiteral("yeni"));
    }

    void kanalSilme() {
        // Deletes the record left by earlier tests and loads, so that the changes below are saved.
        yukle(QString());
        Duzen::fav = l("10,20");
        Duzen::son = l("20,10");
        // What is deleted depends on the category: from the favourites and recent lists the id
        // itself is taken out, while for others, __tum__ included, it is added to the removed ids
        // in gizli.
        Duzen::kanalSil(QStringLiteral("__fav__"), QStringLiteral("10"));
        Duzen::kanalSil(QStringLiteral("__son__"), QStringLiteral("10"));
        Duzen::kanalSil(QStringLiteral("1"), QStringLiteral("11"));
        Duzen::kanalSil(QStringLiteral("1"), QStringLiteral("11"));  // a set: no repeat
        Duzen::kanalSil(QStringLiteral("__tum__"), QStringLiteral("20"));
        Duzen::kanalSil(QStringLiteral("1"), QStringLiteral("12"));
        QCOMPARE(Duzen::fav, l("20"));
        QCOMPARE(Duzen::son, l("20"));
        QCOMPARE(Duzen::gizli, harita("1=11,12;__tum__=20"));
        QCOMPARE(kayitli(), Duzen::_metin());
        // 11 and 12 are missing through their category 1, and 20 through the list of all.
        QCOMPARE(kanalIdleri(Duzen::kanallar(QStringLiteral("__tum__"), kKanallar)), QStringLiteral("10,21,30"));

        // The live screen restores one category by deleting its entry, then saves.
        Duzen::gizli.remove(QStringLiteral("1"));
        // Editing a field directly doesn't write anything; without this call the stored text would
        // still hold the entry for "1".
        Duzen::kaydet();
        QCOMPARE(kayitli(), j("{'katSira':[],'katGizli':[],'sira':{},'gizli':{'__tum__':['20']},'fav':['20'],"
                              "'son':['20'],'sonKanal':null}"));
    }

    void kanalTasima_data() {
        QTest::addColumn<QString>("kat");
        QTest::addColumn<int>("eski");
        QTest::addColumn<int>("yeni");
        QTest::addColumn<QString>("beklenen");
        // Stored: favourites 21, 10, 99 (99 is not offered, so not shown), recent 30, 11,
        // category 1 with 12 first.
        auto satir = [](const char *ad, const char *kat, int eski, int yeni, const char *sira, const char *fav,
                        const char *son) {
            // The expected value is the complete stored text, since a move saves the whole
            // arrangement. The three parts are filled in by one arg() call.
            QTest::newRow(ad) << QString::fromUtf8(kat) << eski << yeni
                              << j("{'katSira':[],'katGizli':[],'sira':{%1},'gizli':{},'fav':[%2],'son':[%3],"
                                   "'sonKanal':null}")
                                     .arg(j(sira), j(fav), j(son));
        };
        // The shown list is 21, 10. Moving row 0 to row 1 gives 10, 21, and storing just what was
        // shown drops 99.
        satir("favourite down, unshown dropped", "__fav__", 0, 1, "'1':['12']", "'10','21'", "'30','11'");
        satir("recent up", "__son__", 1, 0, "'1':['12']", "'21','10','99'", "'11','30'");
        // The shown list is 12, 10, 11, because only 12 was stored. Moving row 0 to row 2 gives
        // 10, 11, 12, and now all three are stored.
        satir("category", "1", 0, 2, "'1':['10','11','12']", "'21','10','99'", "'30','11'");
        satir("category without an order", "2", 1, 0, "'1':['12'],'2':['21','20']", "'21','10','99'", "'30','11'");
        // Moving a row onto itself still saves: category 2 had no order before and has 20, 21
        // afterwards.
        satir("same place", "2", 1, 1, "'1':['12'],'2':['20','21']", "'21','10','99'", "'30','11'");
        // A row that is not there moves nothing and writes nothing.
        const QString dokunulmamis = j("{'sira':{'1':['12']},'fav':['21','10','99'],'son':['30','11']}");
        QTest::newRow("to past the end") << QStringLiteral("__fav__") << 0 << 2 << dokunulmamis;
        // Category 1 shows three channels, so rows 0 to 2 exist and 3 is the first that doesn't.
        QTest::newRow("from past the end") << QStringLiteral("1") << 3 << 0 << dokunulmamis;
        QTest::newRow("negative") << QStringLiteral("__son__") << -1 << 0 << dokunulmamis;
        // No channel has the category "yok", so its list is empty and even row 0 does not exist.
        QTest::newRow("empty list") << QStringLiteral("yok") << 0 << 0 << dokunulmamis;
    }

    // Moving stores the whole shown list.
    void kanalTasima() {
        QFETCH(QString, kat);
        QFETCH(int, eski);
        QFETCH(int, yeni);
        QFETCH(QString, beklenen);
        yukle(j("{'sira':{'1':['12']},'fav':['21','10','99'],'son':['30','11']}"));
        // Row numbers refer to the list as shown, so the list passed must come from kanallar()
        // with the same category.
        Duzen::kanalTasi(kat, Duzen::kanallar(kat, kKanallar), eski, yeni);
        QCOMPARE(kayitli(), beklenen);
    }

    void favoriDegisimi() {
        yukle(QString());
        Duzen::fav = l("10,20,30");
        // The result tells the new state: false when the channel was taken out, true when it was
        // added.
        QVERIFY(!Duzen::favoriDegis(QStringLiteral("20")));
        QCOMPARE(Duzen::fav, l("10,30"));
        QCOMPARE(kayitli(), Duzen::_metin());
        QVERIFY(Duzen::favoriDegis(QStringLiteral("20")));
        QCOMPARE(Duzen::fav, l("10,30,20"));  // back, at the end
        QCOMPARE(kayitli(), Duzen::_metin());
        Duzen::fav = l("5,6,5");
        QVERIFY(!Duzen::favoriDegis(QStringLiteral("5")));  // only the first goes
        QCOMPARE(Duzen::fav, l("6,5"));
    }

    void kategoriDegisiklikleri() {
        yukle(QString());
        Duzen::katGizleDegis(QStringLiteral("2"));
        // Toggled twice, here and two lines below, so it is gone again at the end, while 2 and 3
        // stay in the order they were hidden.
        Duzen::katGizleDegis(QStringLiteral("__fav__"));  // refusing is the caller's task
        Duzen::katGizleDegis(QStringLiteral("3"));
        Duzen::katGizleDegis(QStringLiteral("__fav__"));
        QCOMPARE(Duzen::katGizli, l("2,3"));
        QCOMPARE(kayitli(), Duzen::_metin());

        // Needed so that the recently watched category is in the list that is stored next.
        Duzen::izlendi(QStringLiteral("10"));
        // With hidden entries included, the list is favourites, recent, all, 1, 2, 3; mid(1) drops
        // the first.
        Duzen::katSiraYaz(Duzen::kategoriler(kKategoriler, true).mid(1));  // favourites not listed
        QCOMPARE(Duzen::katSira, l("__son__,__tum__,1,2,3"));
        // 2 and 3 are still hidden, and favourites, missing from the stored order, come after the
        // stored ids.
        QCOMPARE(katIdleri(Duzen::kategoriler(kKategoriler)), QStringLiteral("__son__,__tum__,1,__fav__"));
        QCOMPARE(kayitli(), Duzen::_metin());

        // Clears the order and the hidden categories only; the watched list stays, so the recent
        // category is back in its usual place.
        Duzen::katSifirla();
        QVERIFY(Duzen::katSira.isEmpty());
        QVERIFY(Duzen::katGizli.isEmpty());
        QCOMPARE(Duzen::son, l("10"));
        QCOMPARE(katIdleri(Duzen::kategoriler(kKategoriler)), QStringLiteral("__fav__,__son__,__tum__,1,2,3"));
        QCOMPARE(kayitli(), Duzen::_metin());
    }

    void izlendiSiniri() {
        yukle(QString());
        // One more than the bound of 12: the newest goes to the front and the oldest, "1", falls
        // off.
        for (int i = 1; i <= 13; ++i) Duzen::izlendi(QString::number(i));
        QCOMPARE(Duzen::son, l("13,12,11,10,9,8,7,6,5,4,3,2"));
        QCOMPARE(Duzen::sonKanal, std::optional<QString>(QStringLiteral("13")));
        // A channel already in the list moves to the front instead of being added again, so the
        // length stays 12.
        Duzen::izlendi(QStringLiteral("7"));
        QCOMPARE(Duzen::son, l("7,13,12,11,10,9,8,6,5,4,3,2"));
        Duzen::izlendi(QStringLiteral("7"));
        QCOMPARE(Duzen::son.size(), 12);
        QCOMPARE(Duzen::sonKanal, std::optional<QString>(QStringLiteral("7")));
        QCOMPARE(kayitli(), Duzen::_metin());
        // A stored list longer than the bound is cut at the next watch.
        yukle(j("{'son':['1','2','3','4','5','6','7','8','9','10','11','12','13','14']}"));
        // Loading keeps the list at its stored length; the bound applies only when a channel is
        // watched.
        QCOMPARE(Duzen::son.size(), 14);
        Duzen::izlendi(QStringLiteral("14"));
        // 14 is taken from its old place and put first, and the remaining 13 are cut to 11, so 12
        // and 13 are lost.
        QCOMPARE(Duzen::son, l("14,1,2,3,4,5,6,7,8,9,10,11"));
    }

    void sifirlamalar() {
        const QString dolu = j("{'katSira':['2'],'katGizli':['3'],'sira':{'1':['12']},'gizli':{'1':['11']},"
                               "'fav':['10'],'son':['20'],'sonKanal':'20'}");
        yukle(dolu);
        // Empties the categories, orders, removals and favourites but keeps what was watched: son
        // and sonKanal survive. sifirla() below clears those too.
        Duzen::hepsiniSifirla();
        QCOMPARE(kayitli(), j("{'katSira':[],'katGizli':[],'sira':{},'gizli':{},'fav':[],'son':['20'],'sonKanal':'20'}"));
        yukle(dolu);
        auto gorev = Duzen::sifirla();  // done at once, before awaiting
        QCOMPARE(kayitli(), kBos);
        // The task can only be moved, not copied, so it is handed over to the wait.
        QCoro::waitFor(std::move(gorev));
        QCOMPARE(Duzen::_metin(), kBos);
        QVERIFY(!Duzen::sonKanal);
    }

    void degisimHaberi() {
        QSignalSpy haber(&DuzenHaberci::ornek(), &DuzenHaberci::degisti);
        yukle(QString());
        // A load announces itself once, even when there was no record to read.
        QCOMPARE(haber.count(), 1);
        Duzen::kanalSil(QStringLiteral("1"), QStringLiteral("10"));
        Duzen::kanalTasi(QStringLiteral("2"), Duzen::kanallar(QStringLiteral("2"), kKanallar), 0, 1);
        Duzen::favoriDegis(QStringLiteral("10"));
        Duzen::katGizleDegis(QStringLiteral("1"));
        Duzen::katSiraYaz(kKategoriler);
        Duzen::katSifirla();
        Duzen::izlendi(QStringLiteral("10"));
        Duzen::hepsiniSifirla();
        QCoro::waitFor(Duzen::sifirla());
        // One signal for the load and one for each of the nine changes. The move is between the
        // two existing rows of category 2; a move outside the list would not save and is no use
        // for this count.
        QCOMPARE(haber.count(), 10);
    }

    // A change reaches the preference file, and the next start reads it back.
    void dosyayaUlasir() {
        yukle(QString());
        Duzen::favoriDegis(QStringLiteral("21"));
        Duzen::izlendi(QStringLiteral("Çağ"));
        Duzen::kanalSil(QStringLiteral("__tum__"), QStringLiteral("30"));
        const QString beklenen = Duzen::_metin();
        // Saving to the store and writing the file are separate steps: the file can be read only
        // once yazildi() reports success.
        QVERIFY(QCoro::waitFor(Tercihler::ortak().yazildi()));
        QFile dosya(Tercihler::dosyaYolu());
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        // The arrangement is kept in the file as a text member holding JSON, not as a nested
        // object, hence toString().
        QCOMPARE(QJsonDocument::fromJson(dosya.readAll()).object().value(u"duzen").toString(), beklenen);

        // Closing the store and emptying the memory state stands in for a new start: what comes
        // back can only have come from the file.
        Tercihler::kapat();
        Duzen::_bosalt();
        QCoro::waitFor(Duzen::yukle());
        QCOMPARE(Duzen::_metin(), beklenen);
        QCOMPARE(Duzen::son, l("Çağ"));
    }

    // The store never writes into a preference store that has closed (late in the exit): the
    // change is dropped, and once a store is open again the next change reaches that one.
    void kapanmisDepoya() {
        yukle(QString());
        Duzen::favoriDegis(QStringLiteral("21"));
        const QString once = Duzen::_metin();
        Tercihler::kapat();
        Duzen::favoriDegis(QStringLiteral("10"));
        // The change is kept in memory although it was not saved.
        QCOMPARE(Duzen::fav, l("21,10"));
        QCOMPARE(kayitli(), once);  // reopened from the file: the late change did not reach it

        Duzen::favoriDegis(QStringLiteral("30"));
        // A save writes the whole state and not just the last change, so 10, dropped from the
        // store earlier, now arrives together with 30.
        QCOMPARE(kayitli(), Duzen::_metin());
        QVERIFY(QCoro::waitFor(Tercihler::ortak().yazildi()));
        Tercihler::kapat();
        // Read after another close and reopen, so the text comes from the file and not from the
        // store's memory.
        QCOMPARE(kayitli(), j("{'katSira':[],'katGizli':[],'sira':{},'gizli':{},'fav':['21','10','30'],'son':[],"
                              "'sonKanal':null}"));
    }
};

QTEST_GUILESS_MAIN(TstDuzen)
#include "tst_duzen.moc"
