// The live TV screen's lists with a scripted interface, in virtual time: opening (which channel,
// which category, which view), locating a channel, the search in "__tum__" and in the dialog,
// the fading of the lists, and scrolling a row into sight.
#include "depolar/ayar.h"
#include "temel/dil.h"
#include "depolar/duzen.h"
#include "temel/saat.h"
#include "depolar/tercihler.h"
#include "xtream/veri.h"
#include "ekranlar/canli/canli_ekran.h"
#include "canli_deneme.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TstCanli : public CanliDeneme {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { kur(); }
    void cleanupTestCase() { birak(); }
    void init() { hazirla(); }
    void cleanup() { temizle(); }

    // Which category and channel the screen opens on, and in which view.
    void acilis_data() {
        QTest::addColumn<QString>("kayitli");   // the stored arrangement
        QTest::addColumn<QString>("kanalId");
        QTest::addColumn<QString>("katId");
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<QString>("oynayan");
        QTest::addColumn<bool>("tam");
        QTest::newRow("nothing stored: first category with channels") << QString() << QString() << QString()
                                                                       << QStringLiteral("__tum__") << QStringLiteral("10") << false;
        QTest::newRow("the channel watched last") << QStringLiteral(R"({"sonKanal":"21","son":["21"]})") << QString()
                                                  << QString() << QStringLiteral("2") << QStringLiteral("21") << false;
        QTest::newRow("from the home screen's recent row")
            << QStringLiteral(R"({"son":["12","20"]})") << QStringLiteral("20") << QStringLiteral("__son__")
            << QStringLiteral("__son__") << QStringLiteral("20") << true;
        QTest::newRow("stored channel gone") << QStringLiteral(R"({"sonKanal":"99"})") << QString() << QString()
                                             << QStringLiteral("__tum__") << QStringLiteral("10") << false;
        QTest::newRow("hidden category: favourites instead")
            << QStringLiteral(R"({"katGizli":["1"],"fav":["12"]})") << QStringLiteral("12") << QString()
            << QStringLiteral("__fav__") << QStringLiteral("12") << true;
        QTest::newRow("adult channel, adult hidden") << QString() << QStringLiteral("30") << QString()
                                                     << QStringLiteral("__tum__") << QStringLiteral("10") << true;
    }
    void acilis() {
        QFETCH(QString, kayitli);
        QFETCH(QString, kanalId);
        QFETCH(QString, katId);
        QFETCH(QString, kategori);
        QFETCH(QString, oynayan);
        QFETCH(bool, tam);
        if (!kayitli.isEmpty()) {
            Tercihler::ortak().yaz(QStringLiteral("duzen"), kayitli);
            QCoro::waitFor(Duzen::yukle());
        }
        CanliEkran &e = ac(kanalId, katId);
        QCOMPARE(kat(), kategori);
        QCOMPARE(e.oynatma()->oynayanSid(), oynayan);
        QCOMPARE(e.liste()->durum()._kanallar.value(e.liste()->kanalIndex()).sid, oynayan);
        QCOMPARE(e.tam(), tam);
        QCOMPARE(Duzen::sonKanal.value_or(QString()), oynayan);  // watched
    }

    // Adult channels never show among the recently watched; no visible category gives "Favoriler".
    void listeler() {
        Ayar::yetiskin = true;
        Tercihler::ortak().yaz(QStringLiteral("duzen"), QStringLiteral(R"({"son":["30","21"]})"));
        QCoro::waitFor(Duzen::yukle());
        CanliEkran &e = ac(QStringLiteral("21"), QStringLiteral("__son__"));
        QCOMPARE(kat(), QStringLiteral("__son__"));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), QStringList{QStringLiteral("21")});
        QCOMPARE(e.liste()->kanalModeli()->rowCount(), 1);

        Duzen::katGizli = {QStringLiteral("__fav__"), QStringLiteral("__son__"), QStringLiteral("__tum__"),
                           QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        e.liste()->_kategorileriKur();
        QCOMPARE(e.liste()->durum()._kategoriler.size(), 1);
        QCOMPARE(e.liste()->durum()._kategoriler[0].id, QStringLiteral("__fav__"));
        QCOMPARE(e.liste()->durum()._kategoriler[0].ad, QStringLiteral("Favoriler"));
        QVERIFY(e.liste()->durum()._kanallar.isEmpty());
    }

    // Odd provider data: empty and absurdly long names, markup in names, a category with no
    // channels; lists, search and the dialog take them, and the model hands names on as they are.
    void tuhafVeri() {
        const QString uzun(20000, QChar(u'Ş'));
        Veri::kategoriler.append({QStringLiteral("4"), QString()});
        Veri::kategoriler.append({QStringLiteral("5"), QStringLiteral("Boş kategori")});
        Veri::kanallar.append(kanal("40", "4", QStringLiteral(" ")));
        Veri::kanallar.append(kanal("41", "4", uzun));
        Veri::kanallar.append(kanal("42", "4", QStringLiteral("<img src=\"http://127.0.0.1:9/x.png\">Kanal")));
        Veri::kanallar[6].ad.clear();  // "40" with no name at all
        CanliEkran &e = ac();
        islet();
        e.liste()->_sorguDegis(QStringLiteral("şşş"));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), QStringList{QStringLiteral("41")});
        e.liste()->_sorguDegis(QStringLiteral("<img"));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), QStringList{QStringLiteral("42")});
        QCOMPARE(e.liste()->kanalModeli()->data(e.liste()->kanalModeli()->index(0, 0), KanalModeli::AdRolu).toString(),
                 QStringLiteral("<img src=\"http://127.0.0.1:9/x.png\">Kanal"));
        QCOMPARE(CanliListe::aramaSonuclari(QStringLiteral("ş")).size(), 2);  // "Ankara Şehir" and the long one
        // A category without channels is not listed; a channel without a name still plays.
        for (const Kategori &k : e.liste()->durum()._kategoriler) QVERIFY(k.id != u"5");
        e.liste()->_sorguDegis(QString());
        e.liste()->katSec(e.liste()->durum()._kategoriler.indexOf(Kategori{QStringLiteral("4"), QString()}));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("42")}));
        e.kanalTiklandi(0);
        islet();
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("40"));
    }

    void katlama_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("dotted capital I") << QStringLiteral("İSTANBUL") << QStringLiteral("istanbul");
        QTest::newRow("dotless capital I") << QStringLiteral("IŞIK") << QStringLiteral("isik");
        QTest::newRow("Turkish letters") << QStringLiteral("ÇĞÖŞÜçğöşüı") << QStringLiteral("cgosucgosui");
        QTest::newRow("others unchanged") << QStringLiteral("TRT 1 HD+") << QStringLiteral("trt 1 hd+");
    }
    void katlama() {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(CanliListe::_kucuk(metin), beklenen);
    }

    // Typing in "__tum__" filters by folded names; the selection goes to the top; clearing the
    // text gives the whole list back; a change of the arrangement is seen by the next keystroke.
    void arama() {
        CanliEkran &e = ac();
        QCOMPARE(kat(), QStringLiteral("__tum__"));
        QSignalSpy basa(&e, &CanliEkran::kanalListesiBasaIstendi);
        e.liste()->kanalSec(4);
        e.liste()->_sorguDegis(QStringLiteral("  ISTANBUL "));
        QCOMPARE(e.liste()->sorgu(), QStringLiteral("ISTANBUL"));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
        QCOMPARE(e.liste()->kanalIndex(), 0);
        QCOMPARE(basa.count(), 1);
        e.liste()->_sorguDegis(QStringLiteral("şehir"));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), QStringList{QStringLiteral("12")});
        e.liste()->_sorguDegis(QStringLiteral("yok böyle"));
        QVERIFY(e.liste()->durum()._kanallar.isEmpty());
        QCOMPARE(e.liste()->kanalIndex(), 0);
        Duzen::kanalSil(Duzen::kTum, QStringLiteral("11"));
        e.liste()->_sorguDegis(QStringLiteral("istanbul"));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), QStringList{QStringLiteral("10")});
        e.liste()->_sorguDegis(QString());
        QCOMPARE(e.liste()->durum()._kanallar.size(), 4);  // 11 deleted, 30 adult
        // The search applies to "__tum__" only.
        e.liste()->_sorguDegis(QStringLiteral("istanbul"));
        e.liste()->katSec(e.liste()->durum()._kategoriler.indexOf(Kategori{QStringLiteral("2"), QStringLiteral("Spor")}));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{QStringLiteral("20"), QStringLiteral("21")}));
    }

    // Ctrl+F goes to "__tum__" and its search field; with "__tum__" hidden it opens the dialog,
    // whose results compare with plain lower-casing, and the chosen channel plays.
    void aramaYollari() {
        CanliEkran &e = ac();
        e.liste()->katSec(0);
        QSignalSpy alan(&e, &CanliEkran::aramaOdagiIstendi);
        e._ara();
        QCOMPARE(kat(), QStringLiteral("__tum__"));
        QCOMPARE(alan.count(), 1);
        QVERIFY(!e.liste()->kategoride());

        Tercihler::ortak().yaz(QStringLiteral("duzen"), QStringLiteral(R"({"katGizli":["__tum__"]})"));
        QCoro::waitFor(Duzen::yukle());
        CanliEkran &g = ac();
        QVERIFY(g.liste()->seciliKat() != QStringLiteral("__tum__"));
        g._ara();
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("sor:KanalAramaPenceresi"));
        _arayuz->yanitla(QStringLiteral("12"));
        QTRY_COMPARE(g.oynatma()->oynayanSid(), QStringLiteral("12"));
        QCOMPARE(g.liste()->seciliKat(), QStringLiteral("1"));

        auto ad = [](const QVariantList &l) {
            QStringList s;
            for (const QVariant &v : l) s << v.toMap().value(QStringLiteral("sid")).toString();
            return s;
        };
        QCOMPARE(ad(CanliListe::aramaSonuclari(QStringLiteral("istanbul"))), QStringList{QStringLiteral("11")});
        QCOMPARE(ad(CanliListe::aramaSonuclari(QStringLiteral("İstanbul"))), QStringList{QStringLiteral("10")});
        QVERIFY(CanliListe::aramaSonuclari(QString()).isEmpty());
        QVERIFY(CanliListe::aramaSonuclari(QStringLiteral("kanal 3")).isEmpty());  // adult hidden
        for (int i = 0; i < 80; ++i) Veri::kanallar.append(kanal("100", "2", QStringLiteral("Yedek %1").arg(i)));
        QCOMPARE(CanliListe::aramaSonuclari(QStringLiteral("yedek")).size(), CanliListe::kAramaSiniri);
    }

    // The lists fade 3 s after the last input, but not while the search field has the focus, a
    // dialog is open or the screen is in the full-screen view.
    void listeGizleme() {
        CanliEkran &e = ac();
        _saat.ilerlet(CanliEkran::kGizlemeMs - 1);
        QVERIFY(!e.listeGizli());
        e._listeUyandir();
        _saat.ilerlet(CanliEkran::kGizlemeMs - 1);
        QVERIFY(!e.listeGizli());
        _saat.ilerlet(1);
        QVERIFY(e.listeGizli());
        e._listeUyandir();
        QVERIFY(!e.listeGizli());

        e.aramaOdagi(true);
        _saat.ilerlet(4 * CanliEkran::kGizlemeMs);
        QVERIFY(!e.listeGizli());
        e.aramaOdagi(false);
        _saat.ilerlet(CanliEkran::kGizlemeMs);
        QVERIFY(e.listeGizli());

        e.ustteMi(false);
        e._listeUyandir();
        _saat.ilerlet(3 * CanliEkran::kGizlemeMs);
        QVERIFY(!e.listeGizli());
        e.ustteMi(true);
        _saat.ilerlet(CanliEkran::kGizlemeMs);
        QVERIFY(e.listeGizli());

        e.kapandi();
        e._listeUyandir();
        _saat.ilerlet(CanliEkran::kGizlemeMs);
        QVERIFY(e.listeGizli());  // a closed screen changes nothing any more
    }

    // A channel opens its live address (account as path segments, container of the settings) with
    // the stream user agent alone; the connection protection is set once, in order.
    void oynatma() {
        Ayar::bicim = QStringLiteral("m3u8");
        CanliEkran &e = ac();
        islet();
        QCOMPARE(acilislar(), QStringList{QStringLiteral("ac http://127.0.0.1:9/live/ali%20veli/p%40ss/10.m3u8 User-Agent=Pelinor.Win." PELINOR_SURUM)});
        QCOMPARE(oynatici().baslikAnahtari(), QStringLiteral("k10"));  // its remembered track languages
        QCOMPARE(oynatici().cagrilarBaslayan(QStringLiteral("ozellikYaz n")).size(), 1);
        const QStringList yazilan = oynatici().cagrilarBaslayan(QStringLiteral("ozellikYaz "));
        QVERIFY(yazilan.size() >= 3);
        QCOMPARE(yazilan[0], QStringLiteral("ozellikYaz network-timeout=10"));
        QVERIFY(yazilan[1].startsWith(QStringLiteral("ozellikYaz stream-lavf-o=reconnect=1,")));
        QVERIFY(yazilan[2].endsWith(QStringLiteral(",seg_max_retry=3,m3u8_hold_counters=10")));
        // The interlace watchdog starts after the open.
        QVERIFY(oynatici().cagrilar.contains(QStringLiteral("ozellikYaz deinterlace=no")));

        // Zapping wraps, and returns to the playing channel's category first.
        e._kanalDegis(-1);
        islet();
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("21"));
        e.liste()->katSec(e.liste()->durum()._kategoriler.indexOf(Kategori{QStringLiteral("1"), QStringLiteral("Haber")}));
        e._kanalDegis(1);
        islet();
        QCOMPARE(e.liste()->seciliKat(), QStringLiteral("__tum__"));
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("10"));
        // R switches between the last two channels.
        e._geriCagir();
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("21"));
        islet();
        e._geriCagir();
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("10"));
        islet();
        QCOMPARE(acilislar().size(), 5);

        // Muting remembers the volume; audio languages cycle with the track's language.
        oynatici().sesAyarla(70);
        e.oynatma()->_sessiz();
        QCOMPARE(oynatici().durum().ses, 0.0);
        e.oynatma()->_sessiz();
        QCOMPARE(oynatici().durum().ses, 70.0);
        e.oynatma()->_sesDili();
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("bildir:Bu kanalda tek ses dili var"));
        oynatici().izleriAyarla({{QStringLiteral("auto"), {}, {}}, {QStringLiteral("1"), {}, QStringLiteral("tur")},
                                 {QStringLiteral("2"), QStringLiteral("English"), {}}},
                                {}, QStringLiteral("2"));
        e.oynatma()->_sesDili();
        QCOMPARE(oynatici().durum().sesIzi, QStringLiteral("1"));
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("bildir:Ses: tur"));
    }

    // Zapping counts a channel as watched, and asks its guide, only once it has stayed current
    // for a second; a channel chosen directly counts at once and ends a pending zap.
    void zapYerlesmesi() {
        QStringList sorulan;
        CanliRehber::_kisaGetir = [&sorulan](Kanal k) -> QCoro::Task<QList<Program>> {
            sorulan << k.sid;
            co_return QList<Program>{};
        };
        const auto birak = qScopeGuard([] { CanliRehber::_kisaGetir = nullptr; });
        CanliEkran &e = ac();
        islet();
        QCOMPARE(Duzen::son, QStringList{"10"});
        QCOMPARE(sorulan, QStringList{"10"});
        for (int i = 0; i < 4; ++i) e.tuslar()->tus(Qt::Key_PageDown);
        islet();
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("21"));
        QVERIFY(acilislar().last().contains(QStringLiteral("/21.ts")));  // the stream opens at once
        _saat.ilerlet(CanliOynatma::kYerlesmeMs - 1);
        islet();
        QCOMPARE(Duzen::son, QStringList{"10"});
        QCOMPARE(sorulan, QStringList{"10"});
        _saat.ilerlet(1);
        islet();
        QCOMPARE(Duzen::son, (QStringList{"21", "10"}));
        QCOMPARE(sorulan, (QStringList{"10", "21"}));

        e.tuslar()->tus(Qt::Key_PageUp);
        e.kanalTiklandi(1);
        islet();
        QCOMPARE(Duzen::son, (QStringList{"11", "21", "10"}));
        _saat.ilerlet(2 * CanliOynatma::kYerlesmeMs);
        islet();
        QCOMPARE(Duzen::son, (QStringList{"11", "21", "10"}));
        QCOMPARE(sorulan, (QStringList{"10", "21", "11"}));

        // Leaving right after a zap still records the channel it stopped on.
        e.tuslar()->tus(Qt::Key_PageDown);
        islet();
        e.kapandi();
        QCOMPARE(Duzen::son.value(0), QStringLiteral("12"));
        QCOMPARE(Duzen::sonKanal.value_or(QString()), QStringLiteral("12"));
    }

    // A key storm (Page Down held): one open in flight at a time, and the channel the storm stops on
    // is the one opened last; every channel passed is still recorded as playing in turn.
    void tusFirtinasi() {
        for (int i = 0; i < 200; ++i) Veri::kanallar.append(kanal(qPrintable(QString::number(300 + i)), "2"));
        CanliEkran &e = ac();
        for (int i = 0; i < 150; ++i) e.tuslar()->tus(Qt::Key_PageDown);
        islet();
        QCOMPARE(e.liste()->kanalIndex(), 150);
        const QString son = e.oynatma()->oynayanSid();
        QCOMPARE(e.liste()->durum()._kanallar[150].sid, son);
        QVERIFY2(acilislar().size() <= 3, qPrintable(acilislar().join(u'\n')));
        QVERIFY(acilislar().last().contains(QStringLiteral("/") + son + QStringLiteral(".ts")));
        e.tuslar()->tus(Qt::Key_PageDown);
        islet();
        QVERIFY(acilislar().last().contains(QStringLiteral("/") + e.oynatma()->oynayanSid() + QStringLiteral(".ts")));
    }

    // A stream that keeps failing is reopened after 0, 2, 4, 8, 16, 16 s, never sooner than
    // 1.5 s after the last open; the toast comes from the second attempt; a paused channel is
    // left alone; 30 s of moving playback resets the attempts.
    void yenidenBaglanma() {
        CanliEkran &e = ac();
        islet();
        QCOMPARE(acilislar().size(), 1);
        oynatici().hataVer(QStringLiteral("erken"));  // too soon after the open
        islet();
        QCOMPARE(acilislar().size(), 1);
        int acilis = 1;
        for (int gecikme : {0, 2, 4, 8, 16, 16}) {
            _saat.ilerlet(CanliOynatma::kAcilisKorumaMs + 100);
            oynatici().hataVer(QStringLiteral("kopuk"));
            islet();
            if (gecikme > 0) {
                _saat.ilerlet(gecikme * 1000 - 1);
                QCOMPARE(acilislar().size(), acilis);
                _saat.ilerlet(1);
                islet();
            }
            QCOMPARE(acilislar().size(), ++acilis);
        }
        QCOMPARE(_arayuz->turler().filter(QStringLiteral("Bağlantı yenileniyor")).size(), 5);

        // Moving for more than 30 s after the open resets the attempts: the next failure is at once.
        for (int t = 0; t < 17; ++t) {
            oynatici().konumAyarla(1000 * (t + 1));
            _saat.ilerlet(CanliOynatma::kBekciMs);
        }
        oynatici().hataVer(QStringLiteral("kopuk"));
        islet();
        QCOMPARE(acilislar().size(), ++acilis);

        e.oynatma()->_duraklat();
        _saat.ilerlet(60000);
        oynatici().hataVer(QStringLiteral("kopuk"));
        islet();
        _saat.ilerlet(60000);
        QCOMPARE(acilislar().size(), acilis);
        e.oynatma()->_duraklat();
        e.kapandi();
        oynatici().hataVer(QStringLiteral("kopuk"));
        _saat.ilerlet(60000);
        islet();
        QCOMPARE(acilislar().size(), acilis);  // nothing outlives the screen
    }

    // The watch (every 2 s) reopens a stream that never moved after 20 s, and one that moved and
    // then stopped after 8 s; the first attempt is at once.
    void takilanAkis() {
        ac();
        islet();
        _saat.ilerlet(CanliOynatma::kDuranIlkSn * 1000 - CanliOynatma::kBekciMs);
        islet();
        QCOMPARE(acilislar().size(), 1);
        _saat.ilerlet(CanliOynatma::kBekciMs);
        islet();
        QCOMPARE(acilislar().size(), 2);

        ac();
        islet();
        oynatici().konumAyarla(5000);
        _saat.ilerlet(CanliOynatma::kBekciMs);  // seen moving
        _saat.ilerlet(CanliOynatma::kDuranSn * 1000 - CanliOynatma::kBekciMs);
        islet();
        QCOMPARE(acilislar().size(), 1);
        _saat.ilerlet(CanliOynatma::kBekciMs);
        islet();
        QCOMPARE(acilislar().size(), 2);
    }

    // The key table: for each mode, a key's effect on the selection, the playing channel and the
    // views, whether it was handled, and the toast or request it made.
    void tuslar_data() {
        QTest::addColumn<QString>("kip");
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("degistirici");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("islendi");
        QTest::addColumn<QString>("sonuc");   // category, row, playing, t(full screen), m(move), g(guide), k(categories column)
        QTest::addColumn<QString>("istek");   // the last request to the interface, or ""
        auto s = [](const char *ad, const char *kip, int tus, bool islendi, const char *sonuc, const char *istek = "",
                    int degistirici = 0, const char *metin = "") {
            QTest::newRow(ad) << QString::fromUtf8(kip) << tus << degistirici << QString::fromUtf8(metin) << islendi
                              << QString::fromUtf8(sonuc) << QString::fromUtf8(istek);
        };
        const char *bas = "__tum__ 0 10 t0 m0 g0 k0";
        s("list: Down", "liste", Qt::Key_Down, true, "__tum__ 1 10 t0 m0 g0 k0");
        s("list: Up wraps", "liste", Qt::Key_Up, true, "__tum__ 4 10 t0 m0 g0 k0");
        s("list: Left", "liste", Qt::Key_Left, true, "__tum__ 0 10 t0 m0 g0 k1");
        s("list: Enter on the playing row", "liste", Qt::Key_Return, true, "__tum__ 0 10 t1 m0 g0 k0");
        s("list: Page Down", "liste", Qt::Key_PageDown, true, "__tum__ 1 11 t0 m0 g0 k0");
        s("list: Page Up wraps", "liste", Qt::Key_PageUp, true, "__tum__ 4 21 t0 m0 g0 k0");
        s("list: Channel Up", "liste", Qt::Key_ChannelUp, true, "__tum__ 1 11 t0 m0 g0 k0");
        s("list: R without a previous", "liste", Qt::Key_R, true, bas, "bildir:Önceki kanal yok");
        s("list: T", "liste", Qt::Key_T, true, "__tum__ 0 10 t0 m1 g0 k0");
        s("list: Esc leaves", "liste", Qt::Key_Escape, true, bas, "kapat:");
        s("list: Backspace leaves", "liste", Qt::Key_Backspace, true, bas, "kapat:");
        s("list: F1", "liste", Qt::Key_F1, true, "__fav__ 0 10 t0 m0 g0 k0");
        s("list: G", "liste", Qt::Key_G, true, "__tum__ 0 10 t0 m0 g1 k0");
        s("list: F", "liste", Qt::Key_F, true, "__tum__ 0 10 t1 m0 g0 k0");
        s("list: F11", "liste", Qt::Key_F11, true, "__tum__ 0 10 t1 m0 g0 k0");
        s("list: Space", "liste", Qt::Key_Space, true, bas, "bildir:Duraklatıldı");
        s("list: digit", "liste", Qt::Key_5, true, bas, "bildir:Kanal: 5", 0, "5");
        s("list: O", "liste", Qt::Key_O, true, bas, "bildir:Görüntü: Doldur (kırp)");
        s("list: other", "liste", Qt::Key_X, false, bas);
        s("full: Up is next", "tam", Qt::Key_Up, true, "__tum__ 1 11 t1 m0 g0 k0");
        s("full: Down is previous", "tam", Qt::Key_Down, true, "__tum__ 4 21 t1 m0 g0 k0");
        s("full: Page Up is previous", "tam", Qt::Key_PageUp, true, "__tum__ 4 21 t1 m0 g0 k0");
        s("full: Left does nothing", "tam", Qt::Key_Left, false, "__tum__ 0 10 t1 m0 g0 k0");
        s("full: Esc to the list", "tam", Qt::Key_Escape, true, bas);
        s("full: Enter to the list", "tam", Qt::Key_Enter, true, bas);
        s("move: other keys swallowed", "tasima", Qt::Key_PageDown, true, "__tum__ 0 10 t0 m1 g0 k0");
        s("move: Esc ends", "tasima", Qt::Key_Escape, true, bas, "bildir:Yeni sıra kaydedildi");
        s("move: Down moves nothing in __tum__", "tasima", Qt::Key_Down, true, "__tum__ 0 10 t0 m1 g0 k0");
        s("list: F3", "liste", Qt::Key_F3, true, bas, "bildir:Favorilere eklendi");
        s("list: Delete", "liste", Qt::Key_Delete, true, bas,
          "bildir:İstanbul Haber silindi (kategori menüsünden geri getirilebilir)");
        s("list: menu key", "liste", Qt::Key_Menu, true, bas, "sor:MenuPenceresi");
        s("guide: Left stays on the first day", "akis", Qt::Key_Left, true, "__tum__ 0 10 t0 m0 g1 k0");
        s("guide: G closes it", "akis", Qt::Key_G, true, bas);
        s("guide: Esc closes it", "akis", Qt::Key_Escape, true, bas);
        s("guide: Down is the panel's", "akis", Qt::Key_Down, true, "__tum__ 0 10 t0 m0 g1 k0");
        s("guide: Space still pauses", "akis", Qt::Key_Space, true, "__tum__ 0 10 t0 m0 g1 k0", "bildir:Duraklatıldı");
        s("guide: Page Down still zaps", "akis", Qt::Key_PageDown, true, "__tum__ 1 11 t0 m0 g1 k0");
        s("search: letters go to the field", "arama", Qt::Key_A, false, bas, "", 0, "a");
        s("search: Esc", "arama", Qt::Key_Escape, true, bas);
        s("search: Ctrl+F elsewhere", "liste", Qt::Key_F, true, bas, "", int(Qt::ControlModifier));
    }
    void tuslar() {
        QFETCH(QString, kip);
        QFETCH(int, tus);
        QFETCH(int, degistirici);
        QFETCH(QString, metin);
        QFETCH(bool, islendi);
        QFETCH(QString, sonuc);
        QFETCH(QString, istek);
        Ayar::oran = QStringLiteral("sigdir");
        CanliEkran &e = ac();
        islet();
        if (kip == u"tam") e.tamEkran(true);
        if (kip == u"tasima") e.tuslar()->tus(Qt::Key_T);
        if (kip == u"akis") e.rehber()->_akisAc();
        if (kip == u"arama") e.aramaOdagi(true);
        islet();
        const int istekler = int(_arayuz->istekler.size());
        QCOMPARE(e.tuslar()->tus(tus, degistirici, metin), islendi);
        islet();
        const CanliDurum &d = e.durum();
        const CanliListeDurumu &l = e.liste()->durum();
        const QString ozet = QStringLiteral("%1 %2 %3 t%4 m%5 g%6 k%7")
                                 .arg(e.liste()->seciliKat()).arg(l._kanalIndex).arg(e.oynatma()->oynayanSid())
                                 .arg(int(d._tam)).arg(int(e.menuler()->tasima())).arg(int(e.rehber()->akisAcik())).arg(int(l._kategoride));
        QCOMPARE(ozet, sonuc);
        QCOMPARE(_arayuz->istekler.size() > istekler ? _arayuz->turler().last() : QString(), istek);
    }

    // Two digits within 900 ms play that row of the current list; 0 or a row past the end does
    // nothing.
    void rakamlar() {
        for (int i = 0; i < 30; ++i) Veri::kanallar.append(kanal(qPrintable(QString::number(200 + i)), "2"));
        CanliEkran &e = ac();
        islet();
        e.tuslar()->tus(Qt::Key_2, 0, QStringLiteral("2"));
        _saat.ilerlet(CanliTuslar::kRakamMs - 1);
        e.tuslar()->tus(Qt::Key_5, 0, QStringLiteral("5"));
        _saat.ilerlet(CanliTuslar::kRakamMs - 1);
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("10"));
        _saat.ilerlet(1);
        islet();
        QCOMPARE(e.liste()->kanalIndex(), 24);
        QCOMPARE(e.oynatma()->oynayanSid(), e.liste()->durum()._kanallar[24].sid);
        for (const char *girdi : {"0", "99"}) {
            for (const char *c = girdi; *c; ++c) e.tuslar()->tus(Qt::Key_0 + (*c - '0'), 0, QString(QLatin1Char(*c)));
            _saat.ilerlet(CanliTuslar::kRakamMs);
            islet();
            QCOMPARE(e.liste()->kanalIndex(), 24);
        }
    }

    // A back request closes the guide, then ends move mode, then leaves the full-screen view,
    // and only then the screen; the view reads whether it may close the screen itself.
    void geriIstegi() {
        CanliEkran &e = ac();
        islet();
        e.tamEkran(true);
        e.rehber()->_akisAc();
        QVERIFY(!e.geriKapatabilir());
        e.geriIstegi();
        QVERIFY(!e.rehber()->akisAcik() && e.tam());
        e.geriIstegi();
        QVERIFY(!e.tam());
        QVERIFY(e.geriKapatabilir());
        e.tuslar()->tus(Qt::Key_T);
        e.geriIstegi();
        QVERIFY(!e.menuler()->tasima());
        const int n = int(_arayuz->istekler.size());
        e.geriIstegi();
        QCOMPARE(_arayuz->istekler.size(), n + 1);
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("kapat:"));
    }

    // Mouse: a click on the playing row goes full screen, on another row plays it; dragging a
    // row reorders the category (never "__tum__").
    void fare() {
        CanliEkran &e = ac();
        islet();
        e.kanalTiklandi(2);
        islet();
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("12"));
        QVERIFY(!e.tam());
        e.kanalTiklandi(2);
        QVERIFY(e.tam());
        e.resimCiftTiklandi();
        QVERIFY(!e.tam());

        e.menuler()->kanalBirakildi(0, 3);
        QCOMPARE(sidler(e.liste()->durum()._kanallar).first(), QStringLiteral("10"));  // "__tum__" keeps its order
        e.kategoriTiklandi(e.liste()->durum()._kategoriler.indexOf(Kategori{QStringLiteral("1"), QStringLiteral("Haber")}));
        e.menuler()->kanalBirakildi(0, 2);  // dropped before the third row: second place
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{QStringLiteral("11"), QStringLiteral("10"), QStringLiteral("12")}));
        QCOMPARE(e.liste()->kanalIndex(), 1);
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("bildir:Yeni sıra kaydedildi"));
        e.menuler()->kanalBirakildi(1, 2);  // onto itself
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{QStringLiteral("11"), QStringLiteral("10"), QStringLiteral("12")}));
    }

    void kaydirma_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("ust");
        QTest::addColumn<qreal>("beklenen");
        // 460 visible, 46 rows of 46 (2116 in all).
        QTest::newRow("in sight") << 3 << 0.0 << -1.0;
        QTest::newRow("above") << 2 << 200.0 << 92.0;
        QTest::newRow("below") << 20 << 0.0 << 506.0;
        QTest::newRow("last row") << 45 << 0.0 << 1656.0;
        QTest::newRow("just fits") << 9 << 0.0 << -1.0;
        QTest::newRow("just below") << 10 << 0.0 << 46.0;
    }
    void kaydirma() {
        QFETCH(int, index);
        QFETCH(qreal, ust);
        QFETCH(qreal, beklenen);
        QCOMPARE(CanliListe::kaydirma(index, ust, 460, 46 * 46), beklenen);
        QCOMPARE(CanliListe::kaydirma(index, ust, 0, 46 * 46), -1.0);  // not laid out
    }
};

QTEST_GUILESS_MAIN(TstCanli)
#include "tst_canli.moc"
