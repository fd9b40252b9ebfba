// The film and series browser's controller against a loopback server: the adult filter and the
// counts, the continue-watching row, the search (Turkish folding) and its Esc order, load
// failures, opening an item, and the keyboard between the categories, the search box and the grid.
#include "depolar/ayar.h"
#include "temel/dil.h"
#include "depolar/izleme.h"
#include "depolar/tercihler.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"
#include "deneme_sunucusu.h"
#include "ekranlar/icerik/icerik_ekran.h"
#include "sahte_arayuz.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Category 3 has no film and no series, so it stands for the empty category that must stay out of
// the list. The same answer serves both modes. In series mode only category 2 holds an item.
const QByteArray kKategoriler =
    R"([{"category_id":"1","category_name":"Yetişkin +18"},{"category_id":"2","category_name":"Aksiyon"},)"
    R"({"category_id":"3","category_name":"Boş"},{"category_id":"4","category_name":"Dram"}])";
// Each entry covers a case: 101 sits in the adult category, 204 in category 99, which the category
// list lacks, and 202 comes twice, in categories 2 and 4. Both copies of 202 count as cards. With
// adult off that leaves 5 in total but 2+2 in the categories, because 204 shows up in "Tümü"
// alone.
const QByteArray kFilmler =
    R"([{"stream_id":101,"name":"Gece","category_id":"1","container_extension":"mp4"},)"
    R"({"stream_id":201,"name":"İSTANBUL IŞIKLARI","category_id":"2","rating":"7.5","container_extension":"mkv"},)"
    R"({"stream_id":202,"name":"Çiçek Bahçesi","category_id":"2"},)"
    R"({"stream_id":203,"name":"<b>Kalın</b>","category_id":"4"},)"
    R"({"stream_id":204,"name":"Bilinmeyen","category_id":"99"},)"
    R"({"stream_id":202,"name":"Çiçek Bahçesi 2","category_id":"4"}])";
const QByteArray kDiziler = R"([{"series_id":9,"name":"Dizi","category_id":"2"}])";

// Reads the names through the grid model in row order, so a comparison checks the filter and the
// order together.
QStringList adlar(const IcerikEkran &e) {
    QStringList l;
    for (int i = 0; i < e.satirSayisi(); ++i) l << e.izgaraModeli().afis(i)->ad;
    return l;
}

// Flattens each category row to "id=count", for example "2=2", so that one list comparison covers
// which rows exist, their order and their counts.
QStringList kategoriOzeti(const IcerikEkran &e) {
    QStringList l;
    for (const QVariant &v : e.kategoriler()) {
        const QVariantMap m = v.toMap();
        l << m.value(QStringLiteral("id")).toString() + u'=' + m.value(QStringLiteral("sayi")).toString();
    }
    return l;
}

// Builds a continue-watching entry. The episode id and its label are added only when bolum is
// given, so a film entry carries neither key.
Izleme::Kayit devamKaydi(const QString &tur, const QString &id, const QString &ad, const QString &bolum = {}) {
    Izleme::Kayit k;
    k.ekle(QStringLiteral("tur"), tur);
    k.ekle(QStringLiteral("id"), id);
    k.ekle(QStringLiteral("ad"), ad);
    if (!bolum.isEmpty()) {
        k.ekle(QStringLiteral("bolum"), bolum);
        k.ekle(QStringLiteral("etiket"), QStringLiteral("S1 B2"));
    }
    return k;
}

}  // namespace

class TstIcerik : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    std::unique_ptr<DenemeSunucusu> _sunucu;
    std::unique_ptr<SahteArayuz> _arayuz;
    // Declared last so that it is destroyed first: it holds a plain pointer to _arayuz.
    std::unique_ptr<IcerikEkran> _ekran;

    // The status and the film list apply to the film calls; the series calls answer 200 whatever
    // is passed. Calling it again replaces the earlier answers, which hatalar() uses to turn a
    // failing server into a working one.
    void sunucuKur(int durum = 200, const QByteArray &filmler = kFilmler) {
        _sunucu->cevapla("/player_api.php?action=get_vod_categories", {durum, kKategoriler});
        _sunucu->cevapla("/player_api.php?action=get_vod_streams", {durum, filmler});
        _sunucu->cevapla("/player_api.php?action=get_series_categories", {200, kKategoriler});
        _sunucu->cevapla("/player_api.php?action=get_series", {200, kDiziler});
    }
    // The interface and the mode are set before acildi(), which starts the loading. The returned
    // reference dies with _ekran, so it must not be used after the next reset() or ac().
    IcerikEkran &ac(bool dizi = false) {
        _ekran = std::make_unique<IcerikEkran>();
        _ekran->arayuzAyarla(_arayuz.get());
        _ekran->setProperty("dizi", dizi);
        _ekran->acildi();
        bekle();
        return *_ekran;
    }
    // Runs the event loop until loading ends, for at most 10 s. On a timeout the macro leaves this
    // helper alone, so the calling test goes on and its next comparisons fail too.
    void bekle() { QTRY_VERIFY_WITH_TIMEOUT(!_ekran->yukleniyor(), 10000); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        // Must come before the first use of the preferences, so that they are kept in the
        // temporary directory and not in the user's own configuration.
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        // The expected messages below are Turkish, so the language is fixed here.
        Dil::kur(QStringLiteral("tr"));
    }
    void cleanupTestCase() { Tercihler::kapat(); }
    void init() {
        // Lists loaded by the previous test are dropped first. The client comes after the server
        // because it needs the server's base address.
        Veri::_bosalt();
        _sunucu = std::make_unique<DenemeSunucusu>();
        sunucuKur();
        Veri::xtream = std::make_shared<const Xtream>(_sunucu->taban(), QStringLiteral("u"), QStringLiteral("p"));
        Ayar::yetiskin = false;
        // The stored history goes before the load, so loading finds nothing; the reset then leaves
        // an empty history in memory and in the store.
        Tercihler::ortak().sil(QStringLiteral("izleme"));
        QCoro::waitFor(Izleme::yukle());
        QCoro::waitFor(Izleme::sifirla());
        _arayuz = std::make_unique<SahteArayuz>();
    }
    void cleanup() {
        // The screen goes before init() replaces the interface it points to. Events still queued
        // are then handled with no screen left to receive them.
        _ekran.reset();
        QCoreApplication::processEvents();
    }

    // Adult categories and their items only with the adult setting on; empty categories never.
    void yukleme_data() {
        QTest::addColumn<bool>("yetiskin");
        QTest::addColumn<QStringList>("kategoriler");
        QTest::addColumn<QStringList>("tumu");
        // The adult film 101 is missing from the total as well as from the rows: 6 entries minus 1
        // gives 5.
        QTest::newRow("adult off") << false << QStringList{"__tumu__=5", "2=2", "4=2"}
                                   << QStringList{"İSTANBUL IŞIKLARI", "Çiçek Bahçesi", "<b>Kalın</b>", "Bilinmeyen", "Çiçek Bahçesi 2"};
        QTest::newRow("adult on") << true << QStringList{"__tumu__=6", "1=1", "2=2", "4=2"}
                                  << QStringList{"Gece", "İSTANBUL IŞIKLARI", "Çiçek Bahçesi", "<b>Kalın</b>", "Bilinmeyen", "Çiçek Bahçesi 2"};
    }
    void yukleme() {
        QFETCH(bool, yetiskin);
        QFETCH(QStringList, kategoriler);
        QFETCH(QStringList, tumu);
        // Set before the screen opens, so the filter is in force when the lists load.
        Ayar::yetiskin = yetiskin;
        IcerikEkran &e = ac();
        QCOMPARE(e.hata(), QString());
        QCOMPARE(kategoriOzeti(e), kategoriler);
        QCOMPARE(e.seciliKat(), QStringLiteral("__tumu__"));
        QCOMPARE(adlar(e), tumu);
        // The search must not reach around the adult filter: "Gece" is found only when the setting
        // is on.
        e.sorguDegis(QStringLiteral("gece"));
        QCOMPARE(e.satirSayisi(), yetiskin ? 1 : 0);
        // Takes a category id, unlike kategoriSec(), which takes a row. It also replaces the
        // search still active from the step above.
        e._kategoriSec(QStringLiteral("4"));
        QCOMPARE(adlar(e), (QStringList{"<b>Kalın</b>", "Çiçek Bahçesi 2"}));
        QCOMPARE(e.bolge(), QStringLiteral("kategori"));
    }

    // Folded search over every item, whatever the category.
    void arama_data() {
        QTest::addColumn<QString>("sorgu");
        QTest::addColumn<QStringList>("bulunan");
        QTest::newRow("istanbul finds İSTANBUL") << QStringLiteral("istanbul") << QStringList{"İSTANBUL IŞIKLARI"};
        QTest::newRow("ISIK finds IŞIK") << QStringLiteral("ISIK") << QStringList{"İSTANBUL IŞIKLARI"};
        QTest::newRow("cicek finds Çiçek") << QStringLiteral("cicek") << QStringList{"Çiçek Bahçesi", "Çiçek Bahçesi 2"};
        // The blanks are cut off before matching, so this searches for "kalın".
        QTest::newRow("blanks around") << QStringLiteral("  kalın ") << QStringList{"<b>Kalın</b>"};
        QTest::newRow("markup is text") << QStringLiteral("<b>") << QStringList{"<b>Kalın</b>"};
        QTest::newRow("no match") << QStringLiteral("yok") << QStringList{};
    }
    void arama() {
        QFETCH(QString, sorgu);
        QFETCH(QStringList, bulunan);
        IcerikEkran &e = ac();
        // Category 4 holds neither İSTANBUL IŞIKLARI nor the first Çiçek Bahçesi, so finding them
        // proves that the search ignores the selected category.
        e._kategoriSec(QStringLiteral("4"));
        e.sorguDegis(sorgu);
        QCOMPARE(adlar(e), bulunan);
        QCOMPARE(e.seciliKat(), QStringLiteral("4"));  // kept, but not highlighted while searching
        // The message quotes the trimmed query: "yok" gives "yok" in quotes followed by
        // "bulunamadı".
        if (bulunan.isEmpty()) QCOMPARE(e.bosMetin(), QStringLiteral("\"%1\" bulunamadı").arg(sorgu.trimmed()));
    }

    // Choosing a category clears the search; Esc clears the search first, then leaves.
    void aramaVeGeri() {
        IcerikEkran &e = ac();
        // The text box belongs to the view, so the controller asks for it to be emptied by this
        // signal. The count must grow by one for each clearing.
        QSignalSpy temizle(&e, &IcerikEkran::aramaTemizleIstendi);
        e.sorguDegis(QStringLiteral("cicek"));
        e.kategoriSec(1);  // "2" (after "Tümü")
        QCOMPARE(temizle.size(), 1);
        QCOMPARE(e.sorgu(), QString());
        QCOMPARE(adlar(e), (QStringList{"İSTANBUL IŞIKLARI", "Çiçek Bahçesi"}));

        e._tus(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(e.bolge(), QStringLiteral("arama"));
        e.sorguDegis(QStringLiteral("kal"));
        // The first Esc is used up by the search: the query empties and no request reaches the
        // interface. The second finds no query and asks to close.
        QVERIFY(e._tus(Qt::Key_Escape));
        QCOMPARE(e.sorgu(), QString());
        QCOMPARE(temizle.size(), 2);
        QVERIFY(_arayuz->istekler.isEmpty());
        QVERIFY(e._tus(Qt::Key_Escape));
        QCOMPARE(_arayuz->turler(), QStringList{QStringLiteral("kapat:")});
    }

    // The continue row: only with entries of this mode, selected at opening, its progress and
    // labels; entries of hidden items neither shown nor counted; updated after an item's screen.
    void devam() {
        Izleme::devamEkle(devamKaydi(QStringLiteral("film"), QStringLiteral("101"), QStringLiteral("Gece")));
        Izleme::devamEkle(devamKaydi(QStringLiteral("film"), QStringLiteral("202"), QStringLiteral("Çiçek Bahçesi")));
        Izleme::konumYaz(Izleme::filmAnahtari(QStringLiteral("202")), std::chrono::minutes(30), std::chrono::minutes(60));
        IcerikEkran &e = ac();
        QCOMPARE(e.seciliKat(), QStringLiteral("__devam__"));
        QCOMPARE(kategoriOzeti(e).first(), QStringLiteral("__devam__=1"));
        QCOMPARE(adlar(e), QStringList{QStringLiteral("Çiçek Bahçesi")});
        QCOMPARE(e.izgaraModeli().ilerleme(0), 0.5);
        QCOMPARE(e.katOdak(), 0);

        // Opening a card, then watching another film meanwhile.
        e.ac(0);
        QCoreApplication::processEvents();
        QCOMPARE(_arayuz->istekler.last().ad, QStringLiteral("FilmDetay"));
        QCOMPARE(_arayuz->istekler.last().girdiler.value(QStringLiteral("afis")).toMap().value(QStringLiteral("id")).toString(),
                 QStringLiteral("202"));
        Izleme::devamEkle(devamKaydi(QStringLiteral("film"), QStringLiteral("203"), QString()));
        _arayuz->ekraniKapat();
        QCoreApplication::processEvents();
        QCOMPARE(kategoriOzeti(e).first(), QStringLiteral("__devam__=2"));
        QCOMPARE(adlar(e), (QStringList{QString(), QStringLiteral("Çiçek Bahçesi")}));  // newest first
        QCOMPARE(e.kartOdak(), 1);  // the focus followed the opened film

        // The series browser has no continue row of its own; with adult on, the adult entry shows.
        _ekran.reset();
        IcerikEkran &d = ac(true);
        QCOMPARE(d.seciliKat(), QStringLiteral("__tumu__"));
        QCOMPARE(kategoriOzeti(d).first(), QStringLiteral("__tumu__=1"));
        _ekran.reset();
        Ayar::yetiskin = true;
        QCOMPARE(kategoriOzeti(ac()).first(), QStringLiteral("__devam__=3"));
    }

    // An entry written for an item of an adult category carries the mark: the continue row
    // leaves it out with adult content off also when the catalogue could not be loaded.
    void yetiskinDevamKatalogsuz() {
        Izleme::Kayit gizli = devamKaydi(QStringLiteral("film"), QStringLiteral("101"), QStringLiteral("Gece"));
        Izleme::yetiskinIsaretle(gizli, true);
        Izleme::devamEkle(gizli);
        Izleme::devamEkle(devamKaydi(QStringLiteral("film"), QStringLiteral("202"), QStringLiteral("Çiçek Bahçesi")));
        sunucuKur(500);
        IcerikEkran &e = ac();
        QCOMPARE(e.hata(), QStringLiteral("Liste yüklenemedi"));
        QCOMPARE(kategoriOzeti(e).value(0), QStringLiteral("__devam__=1"));
        _ekran.reset();
        Ayar::yetiskin = true;
        QCOMPARE(kategoriOzeti(ac()).value(0), QStringLiteral("__devam__=2"));
    }

    void seriDevam() {
        Izleme::devamEkle(devamKaydi(QStringLiteral("dizi"), QStringLiteral("9"), QStringLiteral("Dizi"), QStringLiteral("77")));
        Izleme::konumYaz(Izleme::bolumAnahtari(QStringLiteral("77")), std::chrono::minutes(10), std::chrono::minutes(40));
        IcerikEkran &e = ac(true);
        QCOMPARE(e.seciliKat(), QStringLiteral("__devam__"));
        QCOMPARE(e.izgaraModeli().etiket(0), QStringLiteral("S1 B2"));
        QCOMPARE(e.izgaraModeli().ilerleme(0), 0.25);
        QVERIFY(e.izgaraModeli().afis(0)->dizi);
    }

    // A failed list offers "Tekrar dene" (with the focus); an empty one says so without retry.
    void hatalar() {
        // Film calls alone fail, which is enough because ac() opens the film mode.
        sunucuKur(500);
        IcerikEkran &e = ac();
        QCOMPARE(e.hata(), QStringLiteral("Liste yüklenemedi"));
        QVERIFY(e.tekrarVar());
        QCOMPARE(e.bolge(), QStringLiteral("tekrar"));
        sunucuKur();
        QVERIFY(e._tus(Qt::Key_Return));
        // This wait returns at once if nothing is loading, so the key press must have started the
        // reload before it returns.
        bekle();
        QCOMPARE(e.hata(), QString());
        QCOMPARE(e.satirSayisi(), 5);

        _ekran.reset();
        // Starts over as init() does, so the lists loaded by the retry cannot answer for the empty
        // server list.
        Veri::_bosalt();
        Veri::xtream = std::make_shared<const Xtream>(_sunucu->taban(), QStringLiteral("u"), QStringLiteral("p"));
        // The categories still arrive; the message depends on there being no films.
        sunucuKur(200, "[]");
        IcerikEkran &bos = ac();
        QCOMPARE(bos.hata(), QStringLiteral("Film bulunamadı"));
        QVERIFY(!bos.tekrarVar());
        QVERIFY(!bos._tus(Qt::Key_Return));
    }

    // An answer after the screen closed changes nothing.
    void kapandiktanSonra() {
        _sunucu->cevapla("/player_api.php?action=get_vod_streams", {200, kFilmler, "application/json", 300});
        // ac() is no use here because it waits for the loading to end. The screen closes before
        // the event loop runs, so the replies come during the wait below.
        _ekran = std::make_unique<IcerikEkran>();
        _ekran->arayuzAyarla(_arayuz.get());
        _ekran->acildi();
        _ekran->kapandi();
        QTest::qWait(600);
        // Even the loading flag keeps its value, which shows that the late reply was dropped
        // whole.
        QVERIFY(_ekran->yukleniyor());
        QCOMPARE(_ekran->satirSayisi(), 0);
    }

    // Rows of their own (the continue row) are changed row by row, never by a reset: the rows
    // end as given, a kept row's index follows it, and the model stays consistent throughout.
    // The same choice of items again changes nothing; another one starts afresh.
    void yerindeGuncelleme_data() {
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("sonra");  // ids; "*" after an id: its progress changed
        QTest::newRow("same") << "abcd" << "abcd";
        QTest::newRow("progress only") << "abcd" << "abc*d";
        QTest::newRow("watched moves to front") << "abcdef" << "e*abcdf";
        QTest::newRow("new in front") << "abc" << "xabc";
        QTest::newRow("removed") << "abcde" << "ace";
        QTest::newRow("reversed") << "abcde" << "edcba";
        QTest::newRow("mixed") << "abcdef" << "fxb*dy";
        QTest::newRow("repeated id") << "abab" << "bab";
        QTest::newRow("to empty") << "abc" << "";
        QTest::newRow("from empty") << "" << "ab";
    }
    void yerindeGuncelleme() {
        QFETCH(QString, once);
        QFETCH(QString, sonra);
        auto satirlar = [](const QString &tanim) {
            QList<IzgaraModeli::Satir> l;
            for (QChar c : tanim) {
                if (c == u'*') {
                    l.last().ilerleme = 0.5;
                    continue;
                }
                IzgaraModeli::Satir s;
                s.afis.id = c;
                s.afis.ad = QStringLiteral("Film ") + c;
                l << s;
            }
            return l;
        };
        const QList<Afis> kaynak;
        IzgaraModeli m(&kaynak);
        m.satirlariGoster(satirlar(once));
        QAbstractItemModelTester denetci(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A persistent index on the last row whose id stays.
        QPersistentModelIndex izlenen;
        QString izlenenId;
        for (int i = m.rowCount() - 1; i >= 0 && !izlenen.isValid(); --i)
            if (sonra.contains(m.afis(i)->id)) {
                izlenen = m.index(i);
                izlenenId = m.afis(i)->id;
            }
        QSignalSpy sifirlama(&m, &QAbstractItemModel::modelReset);
        QSignalSpy degisim(&m, &QAbstractItemModel::dataChanged);
        m.satirlariGoster(satirlar(sonra));
        QCOMPARE(sifirlama.size(), 0);
        QCOMPARE(m.rowCount(), int(satirlar(sonra).size()));
        for (int i = 0; i < m.rowCount(); ++i) {
            QCOMPARE(m.afis(i)->id, satirlar(sonra)[i].afis.id);
            QCOMPARE(m.data(m.index(i), IzgaraModeli::IlerlemeRolu).toDouble(), satirlar(sonra)[i].ilerleme);
        }
        if (izlenen.isValid()) QCOMPARE(m.afis(izlenen.row())->id, izlenenId);
        QCOMPARE(degisim.size(), int(sonra.count(u'*')));

        // Picked items of the list: the same choice signals nothing, another one resets.
        QList<Afis> liste(3);
        for (int i = 0; i < 3; ++i) liste[i].id = QString::number(i + 1);
        IzgaraModeli secim(&liste);
        secim.sec({0, 2});
        QSignalSpy secimSifirlama(&secim, &QAbstractItemModel::modelReset);
        secim.sec({0, 2});
        QCOMPARE(secimSifirlama.size(), 0);
        secim.sec({1});
        QCOMPARE(secimSifirlama.size(), 1);
        QCOMPARE(secim.afis(0)->id, QStringLiteral("2"));
    }

    // The keyboard: categories, grid (5 columns), search box.
    void tuslar() {
        IcerikEkran &e = ac();
        // The view reports its column count, and Up and Down move by it. Two columns put the 5
        // cards in rows 0-1, 2-3 and 4.
        e.sutunBildir(2);
        QCOMPARE(e.bolge(), QStringLiteral("kategori"));
        QCOMPARE(e.katOdak(), 0);
        e._tus(Qt::Key_Up);
        QCOMPARE(e.katOdak(), 0);
        // Three steps over the three rows "Tümü", "2" and "4": the third has nowhere to go and the
        // focus stays on row 2.
        e._tus(Qt::Key_Down);
        e._tus(Qt::Key_Down);
        e._tus(Qt::Key_Down);
        QCOMPARE(e.katOdak(), 2);  // the last row
        e._tus(Qt::Key_Return);
        QCOMPARE(e.seciliKat(), QStringLiteral("4"));
        e._tus(Qt::Key_Up);
        e._tus(Qt::Key_Up);
        e._tus(Qt::Key_Return);  // back to "Tümü": 5 cards in rows of 2
        QCOMPARE(e.seciliKat(), QStringLiteral("__tumu__"));
        e._tus(Qt::Key_Right);
        QCOMPARE(e.bolge(), QStringLiteral("izgara"));
        QCOMPARE(e.kartOdak(), 0);
        // Right goes to card 1 and Down to 3. The next Down would land on 5, which does not exist,
        // so it settles on 4.
        e._tus(Qt::Key_Right);
        e._tus(Qt::Key_Down);
        e._tus(Qt::Key_Down);
        QCOMPARE(e.kartOdak(), 4);  // the short last row: its only card
        e._tus(Qt::Key_Down);
        QCOMPARE(e.kartOdak(), 4);
        e._tus(Qt::Key_Up);
        QCOMPARE(e.kartOdak(), 2);
        e._tus(Qt::Key_Left);  // first column: back to the categories
        QCOMPARE(e.bolge(), QStringLiteral("kategori"));
        QCOMPARE(e.katOdak(), 0);
        // Entering the grid again starts in its first row, although card 2 had the focus before.
        // Otherwise one Up would reach card 0 and not the search box.
        e._tus(Qt::Key_Right);
        e._tus(Qt::Key_Up);  // first row: the search box
        QCOMPARE(e.bolge(), QStringLiteral("arama"));
        // Returning false leaves the key to the text box; a true here would swallow the letter.
        QVERIFY(!e._tus(Qt::Key_A));  // typed into the box
        e.sorguDegis(QStringLiteral("istanbul"));
        e._tus(Qt::Key_Down);
        QCOMPARE(e.bolge(), QStringLiteral("izgara"));
        // The search leaves one card, film 201, and its "mkv" in the request shows that the right
        // item was passed on.
        e._tus(Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("it:FilmDetay"));
        QCOMPARE(_arayuz->istekler.last().girdiler.value(QStringLiteral("afis")).toMap().value(QStringLiteral("uzanti")).toString(),
                 QStringLiteral("mkv"));
    }
};

// No window system is needed: the controller runs under a core application.
QTEST_GUILESS_MAIN(TstIcerik)
#include "tst_icerik.moc"
