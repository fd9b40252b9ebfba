// The live TV screen's lists with a scripted interface, in virtual time: opening (which channel,
// which category, which view), locating a channel, the search in "__tum__" and in the dialog,
// the fading of the lists, and scrolling a row into sight.
#include "cekirdek/ayar.h"
#include "cekirdek/dil.h"
#include "cekirdek/duzen.h"
#include "cekirdek/saat.h"
#include "cekirdek/tercihler.h"
#include "cekirdek/veri.h"
#include "ekranlar/canli/canli_ekran.h"
#include "sahte_arayuz.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

Kanal kanal(const char *sid, const char *kat, const QString &ad = {}) {
    Kanal k;
    k.sid = QString::fromUtf8(sid);
    k.ad = ad.isEmpty() ? QStringLiteral("Kanal ") + k.sid : ad;
    k.kategoriId = QString::fromUtf8(kat);
    return k;
}

QStringList sidler(const QList<Kanal> &l) {
    QStringList s;
    for (const Kanal &k : l) s << k.sid;
    return s;
}

}  // namespace

class TstCanli : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    SanalSaat _saat;
    std::unique_ptr<SahteArayuz> _arayuz;
    std::unique_ptr<CanliEkran> _ekran;

    CanliEkran &ac(const QString &kanalId = {}, const QString &katId = {}) {
        _ekran = std::make_unique<CanliEkran>();
        _ekran->arayuzAyarla(_arayuz.get());
        _ekran->setProperty("kanalId", kanalId);
        _ekran->setProperty("katId", katId);
        _ekran->acildi();
        QCoreApplication::processEvents();
        return *_ekran;
    }
    QString kat() const { return _ekran->seciliKat(); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        Saat::ayarla(&_saat);
        Dil::kur(QStringLiteral("tr"));
    }
    void cleanupTestCase() {
        Saat::ayarla(nullptr);
        Tercihler::kapat();
    }

    void init() {
        Veri::_bosalt();
        Veri::kategoriler = {{QStringLiteral("1"), QStringLiteral("Haber")},
                             {QStringLiteral("2"), QStringLiteral("Spor")},
                             {QStringLiteral("3"), QStringLiteral("Yetişkin +18")}};
        Veri::kanallar = {kanal("10", "1", QStringLiteral("İstanbul Haber")), kanal("11", "1", QStringLiteral("istanbul")),
                          kanal("12", "1", QStringLiteral("Ankara Şehir")), kanal("20", "2"), kanal("21", "2"),
                          kanal("30", "3")};
        Ayar::yetiskin = false;
        Tercihler::ortak().sil(QStringLiteral("duzen"));
        QCoro::waitFor(Duzen::yukle());
        _arayuz = std::make_unique<SahteArayuz>();
    }
    void cleanup() {
        _ekran.reset();
        QCoreApplication::processEvents();
    }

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
        QCOMPARE(e.oynayanSid(), oynayan);
        QCOMPARE(e.durum()._kanallar.value(e.kanalIndex()).sid, oynayan);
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
        QCOMPARE(sidler(e.durum()._kanallar), QStringList{QStringLiteral("21")});
        QCOMPARE(e.kanalModeli()->rowCount(), 1);

        Duzen::katGizli = {QStringLiteral("__fav__"), QStringLiteral("__son__"), QStringLiteral("__tum__"),
                           QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        e._kategorileriKur();
        QCOMPARE(e.durum()._kategoriler.size(), 1);
        QCOMPARE(e.durum()._kategoriler[0].id, QStringLiteral("__fav__"));
        QCOMPARE(e.durum()._kategoriler[0].ad, QStringLiteral("Favoriler"));
        QVERIFY(e.durum()._kanallar.isEmpty());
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
        QCOMPARE(CanliEkran::_kucuk(metin), beklenen);
    }

    // Typing in "__tum__" filters by folded names; the selection goes to the top; clearing the
    // text gives the whole list back; a change of the arrangement is seen by the next keystroke.
    void arama() {
        CanliEkran &e = ac();
        QCOMPARE(kat(), QStringLiteral("__tum__"));
        QSignalSpy basa(&e, &CanliEkran::kanalListesiBasaIstendi);
        e.kanalSec(4);
        e._sorguDegis(QStringLiteral("  ISTANBUL "));
        QCOMPARE(e.sorgu(), QStringLiteral("ISTANBUL"));
        QCOMPARE(sidler(e.durum()._kanallar), (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
        QCOMPARE(e.kanalIndex(), 0);
        QCOMPARE(basa.count(), 1);
        e._sorguDegis(QStringLiteral("şehir"));
        QCOMPARE(sidler(e.durum()._kanallar), QStringList{QStringLiteral("12")});
        e._sorguDegis(QStringLiteral("yok böyle"));
        QVERIFY(e.durum()._kanallar.isEmpty());
        QCOMPARE(e.kanalIndex(), 0);
        Duzen::kanalSil(Duzen::kTum, QStringLiteral("11"));
        e._sorguDegis(QStringLiteral("istanbul"));
        QCOMPARE(sidler(e.durum()._kanallar), QStringList{QStringLiteral("10")});
        e._sorguDegis(QString());
        QCOMPARE(e.durum()._kanallar.size(), 4);  // 11 deleted, 30 adult
        // The search applies to "__tum__" only.
        e._sorguDegis(QStringLiteral("istanbul"));
        e.katSec(e.durum()._kategoriler.indexOf(Kategori{QStringLiteral("2"), QStringLiteral("Spor")}));
        QCOMPARE(sidler(e.durum()._kanallar), (QStringList{QStringLiteral("20"), QStringLiteral("21")}));
    }

    // Ctrl+F goes to "__tum__" and its search field; with "__tum__" hidden it opens the dialog,
    // whose results compare with plain lower-casing, and the chosen channel plays.
    void aramaYollari() {
        CanliEkran &e = ac();
        e.katSec(0);
        QSignalSpy alan(&e, &CanliEkran::aramaOdagiIstendi);
        e._ara();
        QCOMPARE(kat(), QStringLiteral("__tum__"));
        QCOMPARE(alan.count(), 1);
        QVERIFY(!e.kategoride());

        Tercihler::ortak().yaz(QStringLiteral("duzen"), QStringLiteral(R"({"katGizli":["__tum__"]})"));
        QCoro::waitFor(Duzen::yukle());
        CanliEkran &g = ac();
        QVERIFY(g.seciliKat() != QStringLiteral("__tum__"));
        g._ara();
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("sor:KanalAramaPenceresi"));
        _arayuz->yanitla(QStringLiteral("12"));
        QTRY_COMPARE(g.oynayanSid(), QStringLiteral("12"));
        QCOMPARE(g.seciliKat(), QStringLiteral("1"));

        auto ad = [](const QVariantList &l) {
            QStringList s;
            for (const QVariant &v : l) s << v.toMap().value(QStringLiteral("sid")).toString();
            return s;
        };
        QCOMPARE(ad(CanliEkran::aramaSonuclari(QStringLiteral("istanbul"))), QStringList{QStringLiteral("11")});
        QCOMPARE(ad(CanliEkran::aramaSonuclari(QStringLiteral("İstanbul"))), QStringList{QStringLiteral("10")});
        QVERIFY(CanliEkran::aramaSonuclari(QString()).isEmpty());
        QVERIFY(CanliEkran::aramaSonuclari(QStringLiteral("kanal 3")).isEmpty());  // adult hidden
        for (int i = 0; i < 80; ++i) Veri::kanallar.append(kanal("100", "2", QStringLiteral("Yedek %1").arg(i)));
        QCOMPARE(CanliEkran::aramaSonuclari(QStringLiteral("yedek")).size(), CanliEkran::kAramaSiniri);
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
        QCOMPARE(_saat.etkinSayisi(), 0);  // no timer outlives the screen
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
        QCOMPARE(CanliEkran::kaydirma(index, ust, 460, 46 * 46), beklenen);
        QCOMPARE(CanliEkran::kaydirma(index, ust, 0, 46 * 46), -1.0);  // not laid out
    }
};

QTEST_GUILESS_MAIN(TstCanli)
#include "tst_canli.moc"
