// The settings: the password gate and the password dialog's rules, and the settings screen's
// controller with a scripted interface: tabs and keys, the account tab's values, the categories'
// hiding and order, the player chips, the parental lock, the language, start at login, the image
// cache and the arrangement reset. The settings and the arrangement are written to a private
// preference file, which the cases read back.
#include "cekirdek/ayar.h"
#include "cekirdek/ayrik.h"
#include "cekirdek/dil.h"
#include "cekirdek/duzen.h"
#include "cekirdek/kimlik.h"
#include "cekirdek/tercihler.h"
#include "cekirdek/veri.h"
#include "ekranlar/ayarlar/ayarlar.h"
#include "ekranlar/ayarlar/ayarlar_ekran.h"
#include "ortak/resim_agi.h"
#include "sahte_arayuz.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDirIterator>
#include <QNetworkDiskCache>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A stored digest of `sifre` made with few rounds, so that checking it is quick.
QString ozet(const QString &sifre) {
    return Ayar::_ozet(sifre, QByteArrayLiteral("0123456789abcdef"), 1000);
}

QString yanit(const QString &girilen) {
    return ayarlar::_sifreYaniti(girilen);
}

QStringList metinler(const QList<ayarlar::Satir> &satirlar, const QString &tur) {
    QStringList l;
    for (const auto &s : satirlar)
        if (s.tur == tur) l << s.metin;
    return l;
}

// The row of `tur` whose text (or first label) is `metin`; -1 when none.
int satirBul(const AyarlarEkran &e, const QString &tur, const QString &metin = {}) {
    const auto &l = e.satirListesi();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].tur == tur && (metin.isEmpty() || l[i].metin == metin || l[i].etiketler.value(0) == metin)) return i;
    return -1;
}

QString tablo(const AyarlarEkran &e, const QString &etiket) {
    for (const auto &s : e.satirListesi())
        if (s.tur == u"tablo" && s.metin == etiket) return s.aciklama;
    return QStringLiteral("<none>");
}

QStringList katSirasi() {
    QStringList l;
    for (const Kategori &k : Duzen::kategoriler(Veri::tvKategoriler(), true)) l << k.id;
    return l;
}

// The stored settings as a JSON object.
QJsonObject kayitliAyar() {
    Tercihler::kapat();
    return QJsonDocument::fromJson(Tercihler::ortak().oku(QStringLiteral("ayar")).toUtf8()).object();
}

}  // namespace

class TstAyarlar : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    std::unique_ptr<SahteArayuz> _arayuz;
    std::unique_ptr<AyarlarEkran> _ekran;

    AyarlarEkran &ac(int sekme) {
        _ekran = std::make_unique<AyarlarEkran>();
        _ekran->arayuzAyarla(_arayuz.get());
        _ekran->sekmeAyarla(sekme);
        _ekran->acildi();
        return *_ekran;
    }
    // Focus on control `sutun` of row `satir` by keys: into the content, then down and right.
    void odakla(AyarlarEkran &e, int satir, int sutun = 0) {
        QVERIFY(e._tus(Qt::Key_Right));
        for (int i = 0; i < 60 && e.odakSatir() < satir; ++i) e._tus(Qt::Key_Down);
        QCOMPARE(e.odakSatir(), satir);
        while (e.odakSutun() < sutun) QVERIFY(e._tus(Qt::Key_Right));
        QCOMPARE(e.odakSutun(), sutun);
    }

private Q_SLOTS:
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(_dizin.filePath(QStringLiteral("config"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(_dizin.filePath(QStringLiteral("cache"))));
        QCoro::waitFor(Ayar::yukle());
        QCoro::waitFor(Duzen::yukle());
    }
    void init() {
        Ayar::_varsayilanlar();
        Dil::kur(QStringLiteral("tr"));
        Duzen::_bosalt();
        Veri::_bosalt();
        Veri::kategoriler = {{QStringLiteral("1"), QStringLiteral("Ulusal")},
                             {QStringLiteral("2"), QStringLiteral("Spor")},
                             {QStringLiteral("3"), QStringLiteral("Haber")}};
        // The live categories are those with channels.
        for (const char *kat : {"1", "2", "3"}) {
            Kanal k;
            k.sid = QStringLiteral("10") + QLatin1String(kat);
            k.ad = k.sid;
            k.kategoriId = QLatin1String(kat);
            Veri::kanallar << k;
        }
        _arayuz = std::make_unique<SahteArayuz>();
    }
    void cleanup() {
        _ekran.reset();
        _arayuz.reset();
        QTest::qWait(0);
    }

    // -- the gate

    // The answers to "Ayarlar şifresi": a cancel does nothing but give the keys back, a wrong or
    // empty entry gives the toast too, the right one opens the screen on the tab asked for.
    void kapi_data() {
        QTest::addColumn<QString>("sifre");  // stored; empty: none
        QTest::addColumn<QStringList>("yanitlar");
        QTest::addColumn<QStringList>("istekler");
        const QString sor = QStringLiteral("sor:SifrePenceresi"), it = QStringLiteral("it:AyarlarEkran"),
                      yanlis = QStringLiteral("bildir:Şifre yanlış"), odak = QStringLiteral("odakla:");
        QTest::newRow("no password") << QString() << QStringList{} << QStringList{it};
        QTest::newRow("cancelled") << ozet("2580") << QStringList{QString()} << QStringList{sor, odak};
        QTest::newRow("wrong") << ozet("2580") << QStringList{yanit("2581")} << QStringList{sor, yanlis, odak};
        QTest::newRow("empty entry") << ozet("2580") << QStringList{yanit({})} << QStringList{sor, yanlis, odak};
        QTest::newRow("right") << ozet("2580") << QStringList{yanit("2580")} << QStringList{sor, it};
        QTest::newRow("plain text stored, right") << QStringLiteral("2580") << QStringList{yanit("2580")} << QStringList{sor, it};
        QTest::newRow("plain text stored, wrong") << QStringLiteral("2580") << QStringList{yanit("0852")}
                                                  << QStringList{sor, yanlis, odak};
    }
    void kapi() {
        QFETCH(QString, sifre);
        QFETCH(QStringList, yanitlar);
        QFETCH(QStringList, istekler);
        Ayar::sifre = sifre;
        ayrikCalistir(ayarlar::ayarlarAc(_arayuz.get(), 3), "settings");
        for (const QString &y : yanitlar) {
            QTRY_COMPARE(_arayuz->bekleyenSoruSayisi(), 1);
            const auto &soru = _arayuz->istekler.last();
            QCOMPARE(soru.girdiler.value(QStringLiteral("baslik")).toString(), QStringLiteral("Ayarlar şifresi"));
            QCOMPARE(soru.girdiler.value(QStringLiteral("ikiKez")).toBool(), false);
            _arayuz->yanitla(y);
        }
        QTRY_COMPARE(_arayuz->turler(), istekler);
        QTest::qWait(30);
        QCOMPARE(_arayuz->turler(), istekler);
        if (istekler.last() == u"it:AyarlarEkran") {
            QCOMPARE(_arayuz->istekler.last().girdiler, (QVariantMap{{"sekme", 3}}));
            QCOMPARE(_arayuz->acikEkranSayisi(), 1);
            _arayuz->ekraniKapat();
            QTest::qWait(10);
        }
        // A plain-text password that matched is kept as its digest from then on.
        if (!sifre.isEmpty() && !Ayar::_ozetMi(sifre) && istekler.last() == u"it:AyarlarEkran") {
            QTRY_VERIFY_WITH_TIMEOUT(Ayar::_ozetMi(Ayar::sifre), 20000);
            QVERIFY(QCoro::waitFor(Ayar::sifreDogruMu(QStringLiteral("2580"))));
            QTRY_VERIFY(kayitliAyar().value(u"sifre").toString().startsWith(u"pbkdf2-sha256$"));
        } else {
            QCOMPARE(Ayar::sifre, sifre);
        }
    }

    // One opening at a time: Enter held on "Ayarlar" gives one dialog, and one screen.
    void kapiBirKez() {
        Ayar::sifre = ozet("2580");
        for (int i = 0; i < 3; ++i) ayrikCalistir(ayarlar::ayarlarAc(_arayuz.get(), 0), "settings");
        QCOMPARE(_arayuz->turler(), QStringList{"sor:SifrePenceresi"});
        _arayuz->yanitla(yanit("2580"));
        QTRY_COMPARE(_arayuz->acikEkranSayisi(), 1);
        ayrikCalistir(ayarlar::ayarlarAc(_arayuz.get(), 0), "settings");
        QCOMPARE(_arayuz->istekler.size(), 2);
        _arayuz->ekraniKapat();
        QTest::qWait(0);
        // Closed: the next call opens again.
        Ayar::sifre.clear();
        ayrikCalistir(ayarlar::ayarlarAc(_arayuz.get(), 0), "settings");
        QCOMPARE(_arayuz->turler(), (QStringList{"sor:SifrePenceresi", "it:AyarlarEkran", "it:AyarlarEkran"}));
        _arayuz->ekraniKapat();
        QTest::qWait(10);
    }

    // A caller gone while the password is asked gets no toast and no screen.
    void kapiCagiranGidince() {
        // Many rounds: the check is still running when the caller goes.
        Ayar::sifre = Ayar::_ozet(QStringLiteral("2580"), QByteArrayLiteral("0123456789abcdef"), 400000);
        auto arayuz = std::make_unique<SahteArayuz>();
        ayrikCalistir(ayarlar::ayarlarAc(arayuz.get(), 0), "settings");
        QCOMPARE(arayuz->bekleyenSoruSayisi(), 1);
        arayuz->yanitla(yanit("1111"));
        QTest::qWait(5);
        QCOMPARE(arayuz->turler(), QStringList{"sor:SifrePenceresi"});
        arayuz.reset();
        // The opening that ended so does not block the next one.
        Ayar::sifre.clear();
        QTRY_VERIFY_WITH_TIMEOUT((ayrikCalistir(ayarlar::ayarlarAc(_arayuz.get(), 0), "settings"), !_arayuz->istekler.isEmpty()), 20000);
        QCOMPARE(_arayuz->turler(), QStringList{"it:AyarlarEkran"});
        _arayuz->ekraniKapat();
        QTest::qWait(10);
    }

    // -- the dialog's rules

    void sifreKurallari_data() {
        QTest::addColumn<QString>("birinci");
        QTest::addColumn<QString>("ikinci");
        QTest::addColumn<bool>("ikiKez");
        QTest::addColumn<QString>("engel");
        QTest::newRow("once, empty") << "" << "" << false << "";
        QTest::newRow("once, any") << "12" << "" << false << "";
        QTest::newRow("twice, 3 matching") << "123" << "123" << true << "En az 4 hane";
        QTest::newRow("twice, empty") << "" << "" << true << "En az 4 hane";
        QTest::newRow("twice, 3 differing") << "123" << "456" << true << "En az 4 hane";
        QTest::newRow("twice, 4 matching") << "1234" << "1234" << true << "";
        QTest::newRow("twice, 8 matching") << "12345678" << "12345678" << true << "";
        QTest::newRow("twice, differing") << "1234" << "1235" << true << "Şifreler aynı değil";
        QTest::newRow("twice, second shorter") << "12345" << "1234" << true << "Şifreler aynı değil";
    }
    void sifreKurallari() {
        QFETCH(QString, birinci);
        QFETCH(QString, ikinci);
        QFETCH(bool, ikiKez);
        QFETCH(QString, engel);
        QCOMPARE(ayarlar::_sifreEngeli(birinci, ikinci, ikiKez), engel);
        if (!engel.isEmpty()) QVERIFY(Dil::anahtarlar().contains(engel));
    }

    void sifreAlani_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("8 digits") << "01234567" << true;
        QTest::newRow("9 digits") << "012345678" << false;
        QTest::newRow("letter") << "12a4" << false;
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("12\u0663") << false;
        QTest::newRow("space") << "12 4" << false;
        QTest::newRow("newline after") << "1234\n" << false;
    }
    void sifreAlani() {
        QFETCH(QString, metin);
        QFETCH(bool, gecerli);
        QCOMPARE(ayarlar::_sifreGecerli(metin), gecerli);
    }

    // A cancelled dialog (empty answer) reads as nothing; "Tamam" on an empty field as the empty text.
    void sifreYaniti() {
        QVERIFY(!ayarlar::_sifreCoz(QString()));
        QVERIFY(ayarlar::_sifreCoz(yanit({})));
        QCOMPARE(ayarlar::_sifreCoz(yanit({}))->size(), 0);
        QCOMPARE(ayarlar::_sifreCoz(yanit("0042")).value_or("x"), QStringLiteral("0042"));
        QVERIFY(!ayarlar::_sifreCoz(QStringLiteral("0042")));
    }

    // -- the frame and the keys

    void ilkSekme_data() {
        QTest::addColumn<int>("girdi");
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("0") << 0 << 0 << "Üyelik Bilgisi";
        QTest::newRow("1") << 1 << 1 << "Kategoriler";
        QTest::newRow("2") << 2 << 2 << "Oynatıcı";
        QTest::newRow("3") << 3 << 3 << "Ebeveyn kilidi";
        QTest::newRow("4") << 4 << 4 << "Genel";
        QTest::newRow("5") << 5 << 5 << "Güncelleme";
        QTest::newRow("above") << 9 << 5 << "Güncelleme";
    }
    void ilkSekme() {
        QFETCH(int, girdi);
        QFETCH(int, sekme);
        QFETCH(QString, baslik);
        auto &e = ac(girdi);
        QCOMPARE(e.sekme(), sekme);
        QCOMPARE(e.sekmeOdak(), sekme);
        QVERIFY(e.sekmede());
        QCOMPARE(e.satirListesi().value(0).metin, baslik);
        QCOMPARE(e.sekmeler().size(), 6);
        QCOMPARE(e.sekmeler().value(3).toMap().value("etiket").toString(), QStringLiteral("Ebeveyn kilidi"));
    }

    // Up/Down move over the tabs, Enter selects; Right goes into the first control, Left at a
    // row's start comes back; Esc closes; held keys move but never press.
    void tuslar() {
        auto &e = ac(0);
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Down, 0, {}, true));
        QCOMPARE(e.sekmeOdak(), 2);
        QCOMPARE(e.sekme(), 0);
        QVERIFY(e._tus(Qt::Key_Return, 0, {}, true));  // a repeat selects nothing
        QCOMPARE(e.sekme(), 0);
        QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(e.sekme(), 2);
        QCOMPARE(e.satirListesi().first().metin, QStringLiteral("Oynatıcı"));
        QVERIFY(e._tus(Qt::Key_Up));
        QVERIFY(e._tus(Qt::Key_Up));
        QVERIFY(e._tus(Qt::Key_Up));
        QCOMPARE(e.sekmeOdak(), 5);  // wraps
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Down));

        // Into the content: the format chips' first chip.
        QVERIFY(e._tus(Qt::Key_Right));
        QVERIFY(!e.sekmede());
        const int bicim = e.odakSatir();
        QCOMPARE(e.satirListesi()[bicim].etiketler, (QStringList{"MPEG-TS (önerilen)", "HLS (m3u8)"}));
        QCOMPARE(e.odakSutun(), 0);
        QVERIFY(e._tus(Qt::Key_Right));
        QCOMPARE(e.odakSutun(), 1);
        QVERIFY(e._tus(Qt::Key_Right));  // the row's end: stays
        QCOMPARE(e.odakSutun(), 1);
        QVERIFY(e._tus(Qt::Key_Return, 0, {}, true));
        QCOMPARE(Ayar::bicim, QStringLiteral("ts"));
        QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(Ayar::bicim, QStringLiteral("m3u8"));
        QCOMPARE(e.odakSatir(), bicim);  // the rebuild keeps the focus
        // Down to the fit chips (3 of them, the nearest place kept), Tab to the buffer chips.
        QVERIFY(e._tus(Qt::Key_Down));
        QCOMPARE(e.satirListesi()[e.odakSatir()].etiketler.size(), 3);
        QCOMPARE(e.odakSutun(), 1);
        QVERIFY(e._tus(Qt::Key_Tab));
        QCOMPARE(e.satirListesi()[e.odakSatir()].etiketler.size(), 4);
        QVERIFY(e._tus(Qt::Key_Space));
        QCOMPARE(Ayar::tampon, 32);
        QVERIFY(e._tus(Qt::Key_Tab));
        QCOMPARE(e.satirListesi()[e.odakSatir()].tur, QStringLiteral("anahtar"));
        QVERIFY(e._tus(Qt::Key_Down));  // the last row: stays
        QCOMPARE(e.satirListesi()[e.odakSatir()].tur, QStringLiteral("anahtar"));
        QVERIFY(e._tus(Qt::Key_Tab, Qt::ShiftModifier));
        QCOMPARE(e.satirListesi()[e.odakSatir()].etiketler.size(), 4);
        QCOMPARE(e.odakSutun(), 0);  // the switch's place
        QVERIFY(e._tus(Qt::Key_Right));
        QVERIFY(e._tus(Qt::Key_Left));
        QVERIFY(!e.sekmede());
        QCOMPARE(e.odakSutun(), 0);
        QVERIFY(e._tus(Qt::Key_Left));
        QVERIFY(e.sekmede());
        QCOMPARE(e.sekmeOdak(), 2);
        QVERIFY(!e._tus(Qt::Key_A));
        QVERIFY(_arayuz->istekler.isEmpty());

        // Esc closes, once.
        QVERIFY(e._tus(Qt::Key_Escape, 0, {}, true));
        QVERIFY(_arayuz->istekler.isEmpty());
        QVERIFY(e._tus(Qt::Key_Escape));
        QCOMPARE(_arayuz->turler(), QStringList{"kapat:"});
    }

    // A tab with nothing to focus keeps the keys on the tabs; Right from a tab row that is not the
    // selected one selects it first.
    void sagTus() {
        auto &e = ac(0);
        QVERIFY(e._tus(Qt::Key_Right));
        QVERIFY(e.sekmede());
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Right));
        QCOMPARE(e.sekme(), 1);
        QVERIFY(!e.sekmede());
        QCOMPARE(e.satirListesi()[e.odakSatir()].tur, QStringLiteral("kategori"));
    }

    // -- account

    void hesap_data() {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<QString>("deneme");
        const qint64 son = QDateTime(QDate(2031, 5, 7), QTime(12, 0)).toSecsSinceEpoch();
        const QByteArray ss = QByteArray::number(son);
        QTest::newRow("full") << QByteArray(R"({"username":"ali","exp_date":")" + ss + R"(","is_trial":"1"})") << "ali"
                              << "07/05/2031" << "Evet";
        QTest::newRow("trial number 1") << QByteArray(R"({"exp_date":)" + ss + R"(,"is_trial":1})") << "—" << "07/05/2031" << "Evet";
        QTest::newRow("trial true") << QByteArray(R"({"is_trial":true})") << "—" << "—" << "Hayır";
        QTest::newRow("trial null") << QByteArray(R"({"is_trial":null})") << "—" << "—" << "Hayır";
        QTest::newRow("trial 0") << QByteArray(R"({"is_trial":"0"})") << "—" << "—" << "Hayır";
        QTest::newRow("trial 1.0") << QByteArray(R"({"is_trial":"1.0"})") << "—" << "—" << "Hayır";
        QTest::newRow("expiry none") << QByteArray(R"({"username":"a b","exp_date":null})") << "a b" << "—" << "Hayır";
        QTest::newRow("expiry not a number") << QByteArray(R"({"exp_date":"yarın"})") << "—" << "—" << "Hayır";
        QTest::newRow("expiry empty") << QByteArray(R"({"exp_date":""})") << "—" << "—" << "Hayır";
        QTest::newRow("no account") << QByteArray("{}") << "—" << "—" << "Hayır";
    }
    void hesap() {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, ad);
        QFETCH(QString, bitis);
        QFETCH(QString, deneme);
        Veri::hesap = QJsonDocument::fromJson(kayit).object();
        Kimlik::mac = QStringLiteral("AA:BB:CC:DD:EE:FF");
        Kimlik::key = QStringLiteral("0A1B2C3D");
        auto &e = ac(0);
        QCOMPARE(tablo(e, "Hesap İsmi:"), ad);
        QCOMPARE(tablo(e, "Bitiş Tarihi:"), bitis);
        QCOMPARE(tablo(e, "Deneme:"), deneme);
        QCOMPARE(tablo(e, "MAC Adresi:"), QStringLiteral("AA:BB:CC:DD:EE:FF"));
        QCOMPARE(tablo(e, "KEY:"), QStringLiteral("0A1B2C3D"));
        QCOMPARE(tablo(e, "Versiyon:"), QStringLiteral("windows 1.2.1"));
        QCOMPARE(metinler(e.satirListesi(), "baslik"), (QStringList{"Üyelik Bilgisi", "Uygulama Bilgisi"}));
    }

    // The translated prefix comes off in the other languages too; "KEY:" is never translated.
    void hesapIngilizce() {
        Dil::kur(QStringLiteral("en"));
        Veri::hesap = QJsonDocument::fromJson(R"({"exp_date":"1936000000"})").object();
        auto &e = ac(0);
        const QString tarih = tablo(e, Dil::tablodan("Bitiş Tarihi:", "en"));
        QVERIFY2(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$").match(tarih).hasMatch(), qPrintable(tarih));
        QCOMPARE(tablo(e, "KEY:"), Kimlik::key);
    }

    // -- categories

    void kategoriler() {
        auto &e = ac(1);
        QStringList satirlar = metinler(e.satirListesi(), "kategori");
        QCOMPARE(satirlar, (QStringList{"✓   1. Favoriler", "✓   2. Tümü", "✓   3. Ulusal", "✓   4. Spor", "✓   5. Haber"}));
        const int ilk = satirBul(e, "kategori");
        // The arrows: ▲ from the second row, ▼ up to the last but one.
        QCOMPARE(e.satirListesi()[ilk].etkin, (QList<bool>{true, false, true}));
        QCOMPARE(e.satirListesi()[ilk + 2].etkin, (QList<bool>{true, true, true}));
        QCOMPARE(e.satirListesi()[ilk + 4].etkin, (QList<bool>{true, true, false}));

        // Hiding "Favoriler" is refused; "Tümü" and "Spor" hide (greyed, marked), and "Spor" shows again.
        odakla(e, ilk);
        QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(_arayuz->turler(), QStringList{"bildir:Favoriler gizlenemez"});
        QVERIFY(Duzen::katGizli.isEmpty());
        e.calistir(ilk + 1, 0);
        e.calistir(ilk + 3, 0);
        QCOMPARE(Duzen::katGizli, (QStringList{"__tum__", "2"}));
        satirlar = metinler(e.satirListesi(), "kategori");
        QCOMPARE(satirlar[1], QStringLiteral("✕   2. Tümü   — gizli"));
        QCOMPARE(satirlar[3], QStringLiteral("✕   4. Spor   — gizli"));
        QVERIFY(e.satirListesi()[ilk + 3].deger);
        e.calistir(ilk + 3, 0);
        QCOMPARE(Duzen::katGizli, QStringList{"__tum__"});

        // ▼ on "Ulusal", with the focus going along; ▲ twice brings it first; a disabled arrow does nothing.
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Right));
        QVERIFY(e._tus(Qt::Key_Right));
        QCOMPARE(e.odakSatir(), ilk + 2);
        QCOMPARE(e.odakSutun(), 2);
        QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(katSirasi(), (QStringList{"__fav__", "__tum__", "2", "1", "3"}));
        QCOMPARE(e.odakSatir(), ilk + 3);
        QVERIFY(e._tus(Qt::Key_Left));
        QCOMPARE(e.odakSutun(), 1);
        for (int i = 0; i < 3; ++i) QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(katSirasi(), (QStringList{"1", "__fav__", "__tum__", "2", "3"}));
        QCOMPARE(e.odakSatir(), ilk);
        QCOMPARE(e.odakSutun(), 0);  // ▲ went off: the nearest control that is on
        e.calistir(ilk, 1);
        QCOMPARE(katSirasi(), (QStringList{"1", "__fav__", "__tum__", "2", "3"}));
        QCOMPARE(Duzen::katSira, katSirasi());

        // "Sıfırla": the default order, nothing hidden, the toast.
        const int sifirla = satirBul(e, "dugmeler", "Sıfırla");
        QVERIFY(sifirla > ilk);
        e.calistir(sifirla, 0);
        QCOMPARE(katSirasi(), (QStringList{"__fav__", "__tum__", "1", "2", "3"}));
        QVERIFY(Duzen::katGizli.isEmpty());
        QCOMPARE(_arayuz->istekler.last().ad, QStringLiteral("Sıfırlandı"));
        // The change reached the preference file.
        Duzen::katGizleDegis(QStringLiteral("3"));
        Tercihler::kapat();
        const QJsonObject duzen = QJsonDocument::fromJson(Tercihler::ortak().oku(QStringLiteral("duzen")).toUtf8()).object();
        QCOMPARE(duzen.value(u"katGizli").toArray(), QJsonArray{"3"});
    }

    // Dragging: a → gap b lands at b − 1 when a < b, else at b.
    void surukleme_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("hedef");  // category index dropped over; -1: below the list
        QTest::addColumn<bool>("altYari");
        QTest::addColumn<QStringList>("sira");
        QTest::newRow("first below the third") << 0 << 3 << false << QStringList{"__tum__", "1", "__fav__", "2", "3"};
        QTest::newRow("first on the third's lower half") << 0 << 2 << true << QStringList{"__tum__", "1", "__fav__", "2", "3"};
        QTest::newRow("third above the first") << 2 << 0 << false << QStringList{"1", "__fav__", "__tum__", "2", "3"};
        QTest::newRow("onto itself") << 2 << 2 << false << QStringList{"__fav__", "__tum__", "1", "2", "3"};
        QTest::newRow("just below itself") << 2 << 3 << false << QStringList{"__fav__", "__tum__", "1", "2", "3"};
        QTest::newRow("below the list") << 1 << -1 << false << QStringList{"__fav__", "1", "2", "3", "__tum__"};
        QTest::newRow("last to the heading") << 4 << -2 << false << QStringList{"3", "__fav__", "__tum__", "1", "2"};
    }
    void surukleme() {
        QFETCH(int, a);
        QFETCH(int, hedef);
        QFETCH(bool, altYari);
        QFETCH(QStringList, sira);
        auto &e = ac(1);
        const int ilk = satirBul(e, "kategori");
        const int satir = hedef == -1 ? -1 : hedef == -2 ? 0 : ilk + hedef;
        e.kategoriBirakildi(ilk + a, satir, altYari);
        QCOMPARE(katSirasi(), sira);
        QCOMPARE(metinler(e.satirListesi(), "kategori").size(), 5);
    }

    void birakmaYeri() {
        QCOMPARE(AyarlarEkran::_birakmaYeri(0, 3), 2);
        QCOMPARE(AyarlarEkran::_birakmaYeri(2, 0), 0);
        QCOMPARE(AyarlarEkran::_birakmaYeri(1, 1), 1);
        QCOMPARE(AyarlarEkran::_birakmaYeri(1, 2), 1);
    }

    // -- player

    void oynatici_data() {
        QTest::addColumn<int>("satir");  // which chip row: 0 format, 1 fit, 2 buffer
        QTest::addColumn<int>("cip");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QJsonValue>("deger");
        QTest::newRow("HLS") << 0 << 1 << "bicim" << QJsonValue("m3u8");
        QTest::newRow("MPEG-TS") << 0 << 0 << "bicim" << QJsonValue("ts");
        QTest::newRow("fill") << 1 << 1 << "oran" << QJsonValue("doldur");
        QTest::newRow("stretch") << 1 << 2 << "oran" << QJsonValue("uzat");
        QTest::newRow("low") << 2 << 0 << "tampon" << QJsonValue(16);
        QTest::newRow("very high") << 2 << 3 << "tampon" << QJsonValue(128);
    }
    void oynatici() {
        QFETCH(int, satir);
        QFETCH(int, cip);
        QFETCH(QString, anahtar);
        QFETCH(QJsonValue, deger);
        Ayar::bicim = QStringLiteral("m3u8");
        auto &e = ac(2);
        QList<int> cipler;
        for (int i = 0; i < e.satirListesi().size(); ++i)
            if (e.satirListesi()[i].tur == u"secenekler") cipler << i;
        QCOMPARE(cipler.size(), 3);
        e.calistir(cipler[satir], cip);
        QCOMPARE(e.satirListesi()[cipler[satir]].secili, cip);
        QCOMPARE(kayitliAyar().value(anahtar), deger);
    }

    // The chips show the stored values: "Normal" for a new installation, none for a buffer no
    // chip stands for; the switch saves at once.
    void oynaticiSecili() {
        auto &e = ac(2);
        const int tampon = satirBul(e, "secenekler", "Düşük");
        QCOMPARE(e.satirListesi()[tampon].etiketler[e.satirListesi()[tampon].secili], QStringLiteral("Normal"));
        QCOMPARE(e.satirListesi()[satirBul(e, "secenekler", "MPEG-TS (önerilen)")].secili, 0);
        QCOMPARE(e.satirListesi()[satirBul(e, "secenekler", "Sığdır (oranı koru)")].secili, 0);
        Ayar::_oku(QStringLiteral(R"({"tampon":48})"));
        QCOMPARE(Ayar::tampon, 48);
        e.sekmeSec(2);
        QCOMPARE(e.satirListesi()[tampon].secili, -1);
        const int anahtar = satirBul(e, "anahtar");
        QCOMPARE(e.satirListesi()[anahtar].metin, QStringLiteral("Donanım hızlandırma"));
        QVERIFY(e.satirListesi()[anahtar].deger);
        e.calistir(anahtar, 0);
        QVERIFY(!Ayar::donanim);
        QVERIFY(!e.satirListesi()[anahtar].deger);
        QCOMPARE(kayitliAyar().value(u"donanim"), QJsonValue(false));
        QCOMPARE(kayitliAyar().value(u"tampon"), QJsonValue(48));
    }

    // -- parental lock

    // No password: one button, "Şifre belirle"; the new password asked twice is stored as its
    // digest only, and the tab shows "var" with two buttons after it.
    void sifreBelirle() {
        auto &e = ac(3);
        QCOMPARE(metinler(e.satirListesi(), "metin"), QStringList{"Ayarlar şifresi: yok"});
        const int dugmeler = satirBul(e, "dugmeler");
        QCOMPARE(e.satirListesi()[dugmeler].etiketler, QStringList{"Şifre belirle"});
        odakla(e, dugmeler);
        QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(_arayuz->turler(), QStringList{"sor:SifrePenceresi"});
        QCOMPARE(_arayuz->istekler.last().girdiler.value("baslik").toString(), QStringLiteral("Yeni şifre (en az 4 hane)"));
        QVERIFY(_arayuz->istekler.last().girdiler.value("ikiKez").toBool());
        QVERIFY(e._mesgul());
        e.calistir(dugmeler, 0);  // nothing while the dialog is open
        QCOMPARE(_arayuz->istekler.size(), 1);
        _arayuz->yanitla(yanit("73519"));
        QTRY_VERIFY_WITH_TIMEOUT(!e._mesgul(), 20000);
        QVERIFY(Ayar::sifre.startsWith(u"pbkdf2-sha256$"));
        QVERIFY(!Ayar::sifre.contains(u"73519"));
        QCOMPARE(_arayuz->turler(), (QStringList{"sor:SifrePenceresi", "bildir:Ayarlar şifresi kaydedildi", "odakla:odak"}));
        const QJsonObject kayit = kayitliAyar();
        QCOMPARE(kayit.value(u"sifre").toString(), Ayar::sifre);
        QCOMPARE(metinler(e.satirListesi(), "metin"), QStringList{"Ayarlar şifresi: var"});
        QCOMPARE(e.satirListesi()[dugmeler].etiketler, (QStringList{"Şifreyi değiştir", "Şifreyi kaldır"}));
        QVERIFY(QCoro::waitFor(Ayar::sifreDogruMu(QStringLiteral("73519"))));
    }

    // With a password each button asks "Mevcut şifre" first. A cancel changes nothing and says
    // nothing; a wrong one says "Şifre yanlış".
    void mevcutSifre_data() {
        QTest::addColumn<int>("dugme");  // 0: change, 1: remove
        QTest::addColumn<QStringList>("yanitlar");
        QTest::addColumn<QStringList>("istekler");
        QTest::addColumn<QString>("sonra");  // the password that matches afterwards; empty: none
        QTest::newRow("change, cancelled") << 0 << QStringList{QString()} << QStringList{"sor:SifrePenceresi", "odakla:odak"} << "2580";
        QTest::newRow("change, wrong") << 0 << QStringList{yanit("1111")}
                                       << QStringList{"sor:SifrePenceresi", "bildir:Şifre yanlış", "odakla:odak"} << "2580";
        QTest::newRow("change, new one cancelled") << 0 << QStringList{yanit("2580"), QString()}
                                                   << QStringList{"sor:SifrePenceresi", "sor:SifrePenceresi", "odakla:odak"} << "2580";
        QTest::newRow("change") << 0 << QStringList{yanit("2580"), yanit("9999")}
                                << QStringList{"sor:SifrePenceresi", "sor:SifrePenceresi", "bildir:Ayarlar şifresi kaydedildi", "odakla:odak"}
                                << "9999";
        QTest::newRow("remove, wrong") << 1 << QStringList{yanit({})}
                                       << QStringList{"sor:SifrePenceresi", "bildir:Şifre yanlış", "odakla:odak"} << "2580";
        QTest::newRow("remove") << 1 << QStringList{yanit("2580")}
                                << QStringList{"sor:SifrePenceresi", "bildir:Ayarlar şifresi kaldırıldı", "odakla:odak"} << "";
    }
    void mevcutSifre() {
        QFETCH(int, dugme);
        QFETCH(QStringList, yanitlar);
        QFETCH(QStringList, istekler);
        QFETCH(QString, sonra);
        Ayar::sifre = ozet("2580");
        auto &e = ac(3);
        e.calistir(satirBul(e, "dugmeler"), dugme);
        for (int i = 0; i < yanitlar.size(); ++i) {
            QTRY_COMPARE_WITH_TIMEOUT(_arayuz->bekleyenSoruSayisi(), 1, 20000);
            QCOMPARE(_arayuz->istekler.last().girdiler.value("baslik").toString(),
                     i == 0 ? QStringLiteral("Mevcut şifre") : QStringLiteral("Yeni şifre (en az 4 hane)"));
            QCOMPARE(_arayuz->istekler.last().girdiler.value("ikiKez").toBool(), i == 1);
            _arayuz->yanitla(yanitlar[i]);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!e._mesgul(), 20000);
        QCOMPARE(_arayuz->turler(), istekler);
        if (sonra.isEmpty()) {
            QVERIFY(Ayar::sifre.isEmpty());
            QCOMPARE(kayitliAyar().value(u"sifre").toString(), QString());
            QCOMPARE(metinler(e.satirListesi(), "metin"), QStringList{"Ayarlar şifresi: yok"});
        } else {
            QVERIFY(QCoro::waitFor(Ayar::sifreDogruMu(sonra)));
        }
    }

    // Switching adult content on asks for the password (when there is one); off asks nothing.
    void yetiskin_data() {
        QTest::addColumn<bool>("sifreVar");
        QTest::addColumn<bool>("acik");  // the state before the switch is flipped
        QTest::addColumn<QString>("yanit");  // answer to the dialog, when one is asked
        QTest::addColumn<bool>("sonra");
        QTest::addColumn<QStringList>("istekler");
        QTest::newRow("no password, on") << false << false << "" << true << QStringList{"odakla:odak"};
        QTest::newRow("password, off") << true << true << "" << false << QStringList{"odakla:odak"};
        QTest::newRow("password, on, right") << true << false << yanit("2580") << true
                                             << QStringList{"sor:SifrePenceresi", "odakla:odak"};
        QTest::newRow("password, on, wrong") << true << false << yanit("0000") << false
                                             << QStringList{"sor:SifrePenceresi", "bildir:Şifre yanlış", "odakla:odak"};
        QTest::newRow("password, on, cancelled") << true << false << QString() << false
                                                 << QStringList{"sor:SifrePenceresi", "odakla:odak"};
    }
    void yetiskin() {
        QFETCH(bool, sifreVar);
        QFETCH(bool, acik);
        QFETCH(QString, yanit);
        QFETCH(bool, sonra);
        QFETCH(QStringList, istekler);
        if (sifreVar) Ayar::sifre = ozet("2580");
        Ayar::yetiskin = acik;
        auto &e = ac(3);
        const int anahtar = satirBul(e, "anahtar");
        QCOMPARE(e.satirListesi()[anahtar].deger, acik);
        e.calistir(anahtar, 0);
        if (istekler.first() == u"sor:SifrePenceresi") {
            QCOMPARE(_arayuz->bekleyenSoruSayisi(), 1);
            _arayuz->yanitla(yanit);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!e._mesgul(), 20000);
        QCOMPARE(_arayuz->turler(), istekler);
        QCOMPARE(Ayar::yetiskin, sonra);
        QCOMPARE(e.satirListesi()[anahtar].deger, sonra);
        if (sonra != acik) QCOMPARE(kayitliAyar().value(u"yetiskin"), QJsonValue(sonra));
    }

    // -- general

    // A language choice saves the setting; another language rebuilds the whole stack (home, then
    // the settings on the general tab), the same language only the tab.
    void dilSecimi_data() {
        QTest::addColumn<QString>("once");  // the language shown before
        QTest::addColumn<int>("cip");       // 0: device, 1 tr, 2 en, 3 fr, 4 de
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("yigin");
        QTest::newRow("tr to en") << "tr" << 2 << "en" << "en" << true;
        QTest::newRow("tr to de") << "tr" << 4 << "de" << "de" << true;
        QTest::newRow("en to en") << "en" << 2 << "en" << "en" << false;
        QTest::newRow("device language shown, device chosen") << Dil::sistem() << 0 << "" << Dil::sistem() << false;
        QTest::newRow("fr to device") << (Dil::sistem() == u"fr" ? "de" : "fr") << 0 << "" << Dil::sistem() << true;
    }
    void dilSecimi() {
        QFETCH(QString, once);
        QFETCH(int, cip);
        QFETCH(QString, kayit);
        QFETCH(QString, kod);
        QFETCH(bool, yigin);
        Dil::kur(once);
        auto &e = ac(4);
        const int dil = satirBul(e, "secenekler");
        QCOMPARE(e.satirListesi()[dil].etiketler.mid(1), (QStringList{"Türkçe", "English", "Français", "Deutsch"}));
        e.calistir(dil, cip);
        QCOMPARE(Ayar::arayuzDili, kayit);
        QCOMPARE(kayitliAyar().value(u"arayuzDili").toString(), kayit);
        QCOMPARE(Dil::kod(), kod);
        if (yigin) {
            QCOMPARE(_arayuz->turler(), QStringList{"yigin:AnaEkran,AyarlarEkran"});
            QCOMPARE(_arayuz->istekler.last().girdiler.value("girdiler").toList(),
                     (QVariantList{QVariantMap{}, QVariantMap{{"sekme", 4}}}));
        } else {
            QVERIFY(_arayuz->istekler.isEmpty());
            QCOMPARE(e.satirListesi()[dil].secili, cip);
        }
    }

    // The heading and the device-language chip follow the language shown and are never translated.
    void dilEtiketleri_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("cihaz");
        QTest::newRow("tr") << "tr" << "Dil / Language" << "Cihaz dili";
        QTest::newRow("en") << "en" << "Language" << "Device language";
        QTest::newRow("fr") << "fr" << "Langue / Language" << "Langue de l'appareil";
        QTest::newRow("de") << "de" << "Sprache / Language" << "Gerätesprache";
    }
    void dilEtiketleri() {
        QFETCH(QString, kod);
        QFETCH(QString, baslik);
        QFETCH(QString, cihaz);
        Dil::kur(kod);
        auto &e = ac(4);
        QCOMPARE(metinler(e.satirListesi(), "baslik").value(1), baslik);
        QCOMPARE(e.satirListesi()[satirBul(e, "secenekler")].etiketler.first(), cihaz);
        QCOMPARE(metinler(e.satirListesi(), "baslik").first(), Dil::cevir(QStringLiteral("Genel")));
    }

    // Start at login: the switch shows what is registered; a failed write says so.
    void acilis() {
        const QString autostart = _dizin.filePath(QStringLiteral("config/autostart"));
        QDir(autostart).removeRecursively();
        auto &e = ac(4);
        const int anahtar = satirBul(e, "anahtar");
        QVERIFY(!e.satirListesi()[anahtar].deger);
        e.calistir(anahtar, 0);
        QVERIFY(e.satirListesi()[anahtar].deger);
        QVERIFY(QFile::exists(autostart + QStringLiteral("/pelinor-tv.desktop")));
        e.calistir(anahtar, 0);
        QVERIFY(!e.satirListesi()[anahtar].deger);
        QVERIFY(_arayuz->istekler.isEmpty());
        // A file where the folder should be: the write fails.
        QDir(autostart).removeRecursively();
        QFile engel(autostart);
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        e.calistir(anahtar, 0);
        QVERIFY(!e.satirListesi()[anahtar].deger);
        QCOMPARE(_arayuz->turler(), QStringList{"bildir:Ayar yazılamadı"});
        QFile::remove(autostart);
    }

    // Clearing the image cache empties the disk cache and starts a new generation of addresses.
    void onbellek() {
        ResimAgi fabrika;
        std::unique_ptr<QNetworkAccessManager> ag(fabrika.create(nullptr));
        auto *onbellek = qobject_cast<QNetworkDiskCache *>(ag->cache());
        QVERIFY(onbellek);
        QNetworkCacheMetaData m;
        m.setUrl(QUrl(QStringLiteral("http://resim.example/a.png")));
        m.setSaveToDisk(true);
        QIODevice *yaz = onbellek->prepare(m);
        QVERIFY(yaz);
        yaz->write(QByteArray(4096, 'x'));
        onbellek->insert(yaz);
        QVERIFY(onbellek->cacheSize() > 0);
        auto dosyaSayisi = [] {
            int n = 0;
            QDirIterator it(ResimAgi::dizin(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                ++n;
            }
            return n;
        };
        QVERIFY(dosyaSayisi() > 0);
        QSignalSpy nesil(ResimNesli::ornek(), &ResimNesli::degisti);
        const int once = ResimAgi::nesil();
        auto &e = ac(4);
        e.calistir(satirBul(e, "dugmeler", "Önbelleği temizle"), 0);
        QCOMPARE(_arayuz->turler(), QStringList{"bildir:Önbellek temizlendi"});
        QCOMPARE(dosyaSayisi(), 0);
        QCOMPARE(onbellek->cacheSize(), 0);
        QVERIFY(!onbellek->data(m.url()));
        QCOMPARE(ResimAgi::nesil(), once + 1);
        QCOMPARE(nesil.count(), 1);
        QCOMPARE(ResimNesli::ornek()->ek(), QStringLiteral("#") + QString::number(once + 1));
    }

    // "Düzeni sıfırla" asks first ("Evet" focused is the dialog's); only "evet" resets, and the
    // recently watched channels stay.
    void duzenSifirla_data() {
        QTest::addColumn<QString>("yanit");
        QTest::addColumn<bool>("sifirlandi");
        QTest::newRow("dismissed") << "" << false;
        QTest::newRow("yes") << "evet" << true;
    }
    void duzenSifirla() {
        QFETCH(QString, yanit);
        QFETCH(bool, sifirlandi);
        Duzen::fav = {QStringLiteral("10")};
        Duzen::son = {QStringLiteral("11")};
        Duzen::katGizli = {QStringLiteral("2")};
        auto &e = ac(4);
        e.calistir(satirBul(e, "dugmeler", "Düzeni sıfırla"), 0);
        QCOMPARE(_arayuz->turler(), QStringList{"sor:OnayPenceresi"});
        QCOMPARE(_arayuz->istekler.last().girdiler.value("soru").toString(),
                 QStringLiteral("Kanal sırası, silinen kanallar ve favoriler sıfırlansın mı?"));
        _arayuz->yanitla(yanit);
        QTRY_VERIFY(!e._mesgul());
        QCOMPARE(Duzen::fav.isEmpty(), sifirlandi);
        QCOMPARE(Duzen::katGizli.isEmpty(), sifirlandi);
        QCOMPARE(Duzen::son, QStringList{"11"});
        QStringList beklenen{"sor:OnayPenceresi"};
        if (sifirlandi) beklenen << "bildir:Düzen sıfırlandı";
        beklenen << "odakla:odak";
        QCOMPARE(_arayuz->turler(), beklenen);
    }

    // A "yes" that arrives after the screen has gone still resets, without a toast or a focus
    // request.
    void ekranGidince() {
        Duzen::fav = {QStringLiteral("10")};
        auto &e = ac(4);
        e.calistir(satirBul(e, "dugmeler", "Düzeni sıfırla"), 0);
        _ekran.reset();
        _arayuz->yanitla(QStringLiteral("evet"));
        QTest::qWait(20);
        QVERIFY(Duzen::fav.isEmpty());
        QCOMPARE(_arayuz->turler(), QStringList{"sor:OnayPenceresi"});
    }
};

QTEST_MAIN(TstAyarlar)
#include "tst_ayarlar.moc"
