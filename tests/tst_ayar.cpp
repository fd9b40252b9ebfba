// The settings store: load rules for every key, the stored form, saving through the
// preference store, the adult-name test, picture fits, the settings password and start at login.
#include "depolar/ayar.h"
#include "temel/dil.h"
#include "platform/platform.h"
#include "depolar/tercihler.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Puts the nine settings into one line, so that a comparison also catches a change in a key the
// row did not mean to touch. The switches print as 1 or 0. The two texts go in with one call, so a
// "%7" inside the password is not taken for a place to fill.
QString ozet() {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(Ayar::bicim)
        .arg(Ayar::donanim)
        .arg(Ayar::oran)
        .arg(Ayar::tampon)
        .arg(Ayar::yetiskin)
        .arg(Ayar::sifre, Ayar::sonRadyo)
        .arg(Ayar::radyoSes)
        .arg(Ayar::arayuzDili);
}
// The empty places are the password, the last radio and the interface language.
const QString kVarsayilan = QStringLiteral("ts|1|sigdir|32|0|||80|");
}  // namespace

// The settings are static and reset by init(), but the preference store keeps its text from one
// slot to the next, so slots that need a certain stored text write it themselves.
class TstAyar : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;

private Q_SLOTS:
    void initTestCase() {
        // Sends the configuration to a temporary directory before anything uses it; acilis() looks
        // for its autostart entry there, away from the user's own.
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        qputenv("LANG", "tr_TR.UTF-8");
    }
    // Qt Test calls this before every row too, so nothing read by one row is left for the next.
    void init() { Ayar::_varsayilanlar(); }

    void yuklemeKurallari_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("beklenen");
        auto satir = [](const char *ad, const char *kayit, const QString &beklenen) {
            QTest::newRow(ad) << QString::fromUtf8(kayit) << beklenen;
        };
        satir("empty object", "{}", kVarsayilan);
        satir("not JSON", "bicim=m3u8", kVarsayilan);
        satir("not an object", "[\"m3u8\"]", kVarsayilan);
        satir("a JSON text", "\"m3u8\"", kVarsayilan);
        // NaN is not JSON, so the whole text is refused and the valid bicim is lost with it.
        satir("NaN literal", R"({"bicim":"m3u8","radyoSes":NaN})", kVarsayilan);
        satir("all valid",
              R"({"bicim":"m3u8","donanim":false,"oran":"uzat","tampon":64,"yetiskin":true,"sifre":"p","sonRadyo":"42","radyoSes":55.5,"arayuzDili":"fr"})",
              "m3u8|0|uzat|64|1|p|42|55.5|fr");
        // Names are compared exactly, capitals included.
        satir("bicim in capitals", R"({"bicim":"M3U8"})", kVarsayilan);
        // Only a JSON true or false counts. Taken loosely, this text or the 0 below would switch
        // donanim off; instead it stays on.
        satir("donanim as text", R"({"donanim":"false"})", kVarsayilan);
        satir("donanim 0", R"({"donanim":0})", kVarsayilan);
        satir("oran unknown", R"({"oran":"UZAT"})", kVarsayilan);
        satir("oran doldur", R"({"oran":"doldur"})", "ts|1|doldur|32|0|||80|");
        // A whole number out of range is moved to the nearer limit, 16 or 256, and does not fall
        // back to 32.
        satir("tampon 8", R"({"tampon":8})", "ts|1|sigdir|16|0|||80|");
        satir("tampon 1000", R"({"tampon":1000})", "ts|1|sigdir|256|0|||80|");
        satir("tampon -5", R"({"tampon":-5})", "ts|1|sigdir|16|0|||80|");
        // How the number is written matters: 64.0 and 1e2 are whole in value, but a fraction or an
        // exponent gives the default.
        satir("tampon real", R"({"tampon":64.0})", kVarsayilan);
        satir("tampon exponent", R"({"tampon":1e2})", kVarsayilan);
        satir("tampon text", R"({"tampon":"64"})", kVarsayilan);
        // Too large for 64 bits, so it is no usable whole number and gives the default, while the
        // largest 64-bit value below is read and lowered to 256.
        satir("tampon huge", R"({"tampon":99999999999999999999999})", kVarsayilan);
        satir("tampon int64 max", R"({"tampon":9223372036854775807})", "ts|1|sigdir|256|0|||80|");
        satir("yetiskin as text", R"({"yetiskin":"true"})", kVarsayilan);
        satir("yetiskin 1", R"({"yetiskin":1})", kVarsayilan);
        // The volume is held between 0 and 100.
        satir("radyoSes 150", R"({"radyoSes":150})", "ts|1|sigdir|32|0|||100|");
        satir("radyoSes -5", R"({"radyoSes":-5})", "ts|1|sigdir|32|0|||0|");
        satir("radyoSes large", R"({"radyoSes":1e300})", "ts|1|sigdir|32|0|||100|");
        // Beyond the range of a real number the text is not readable JSON here: defaults.
        satir("radyoSes beyond double", R"({"bicim":"m3u8","radyoSes":1e400})", kVarsayilan);
        satir("tampon negative zero", R"({"tampon":-0})", "ts|1|sigdir|16|0|||80|");
        // The tampon inside x must not be taken for the outer one, and the closing brace inside a
        // string must not end the nested object.
        satir("tampon after a nested key", "{\"x\":{\"tampon\":1.5,\"y\":[1,\"}\"]},\"tampon\":100}", "ts|1|sigdir|100|0|||80|");
        // The escape stands for the letter p, so the key is tampon once decoded.
        satir("tampon escaped key", R"({"tam\u0070on":20})", "ts|1|sigdir|20|0|||80|");
        // A null counts as a missing key: the default stays and the reading goes on to the
        // language.
        satir("radyoSes null", R"({"radyoSes":null,"arayuzDili":"de"})", "ts|1|sigdir|32|0|||80|de");
        // A wrong type for a text or number stops the reading there: what came before stays.
        satir("sifre a number", R"({"bicim":"m3u8","sifre":5,"sonRadyo":"9","arayuzDili":"de"})",
              "m3u8|1|sigdir|32|0|||80|");
        // The password read before the fault stays, while the volume of 10 and the language after
        // it are not taken.
        satir("sonRadyo an object", R"({"sifre":"x","sonRadyo":{},"radyoSes":10,"arayuzDili":"de"})",
              "ts|1|sigdir|32|0|x||80|");
        satir("radyoSes NaN-like text", R"({"sonRadyo":"7","radyoSes":"NaN","arayuzDili":"de"})",
              "ts|1|sigdir|32|0||7|80|");
        satir("sifre null is missing", R"({"sifre":null,"sonRadyo":"3","arayuzDili":"en"})",
              "ts|1|sigdir|32|0||3|80|en");
        // An unknown language code leaves the setting empty.
        satir("arayuzDili es", R"({"arayuzDili":"es"})", kVarsayilan);
        satir("arayuzDili number", R"({"arayuzDili":5})", kVarsayilan);
        satir("arayuzDili upper", R"({"arayuzDili":"DE"})", kVarsayilan);
    }
    void yuklemeKurallari() {
        QFETCH(QString, kayit);
        QFETCH(QString, beklenen);
        Ayar::_oku(kayit);
        QCOMPARE(ozet(), beklenen);
    }

    void kayitBicimi() {
        // The exact text is fixed here, with the order of the keys and the volume written as 80.0.
        QCOMPARE(Ayar::_metin(),
                 QStringLiteral(R"({"bicim":"ts","donanim":true,"oran":"sigdir","tampon":32,"yetiskin":false,)"
                                R"("sifre":"","sonRadyo":"","radyoSes":80.0,"arayuzDili":""})"));
        Ayar::bicim = QStringLiteral("m3u8");
        // 55.25 has an exact binary form, so it can be compared as text. The quotes in the radio's
        // name test the escaping.
        Ayar::radyoSes = 55.25;
        Ayar::sonRadyo = QStringLiteral("Radyo \"1\"");
        const QString metin = Ayar::_metin();
        QVERIFY(metin.contains(QStringLiteral(R"("radyoSes":55.25,)")));
        const QString once = ozet();
        // Without this reset the comparison would pass even if _oku() read nothing.
        Ayar::_varsayilanlar();
        Ayar::_oku(metin);
        QCOMPARE(ozet(), once);
    }

    // Saving goes to the preference store under "ayar"; loading applies the language.
    void yukleVeKaydet() {
        Ayar::kaydet();  // before loading: nothing is written
        Tercihler::ortak().bosalt();
        // No slot above calls Ayar::yukle(), so the settings are still unloaded here; a slot that
        // loads them has to come after this one.
        QVERIFY(Tercihler::ortak().oku(QStringLiteral("ayar")).isNull());

        Tercihler::ortak().yaz(QStringLiteral("ayar"), QStringLiteral(R"({"oran":"doldur","arayuzDili":"de"})"));
        // waitFor() runs the event loop until the coroutine is done, so the values can be checked
        // on the next line.
        QCoro::waitFor(Ayar::yukle());
        QCOMPARE(Ayar::oran, QStringLiteral("doldur"));
        QCOMPARE(Dil::kod(), QStringLiteral("de"));

        // Cycling the fit three times comes back to the start, saving every step.
        QStringList adimlar;
        // The order is doldur, uzat, sigdir and back to doldur. The store must show the new value
        // as soon as sonrakiOran() returns.
        for (int i = 0; i < 3; ++i) {
            adimlar << Ayar::sonrakiOran();
            QVERIFY(Tercihler::ortak().oku(QStringLiteral("ayar")).contains(QStringLiteral("\"oran\":\"%1\"").arg(adimlar.last())));
        }
        QCOMPARE(adimlar, (QStringList{"uzat", "sigdir", "doldur"}));
        // A value outside the cycle leads to sigdir, the default.
        Ayar::oran = QStringLiteral("bozuk");
        QCOMPARE(Ayar::sonrakiOran(), QStringLiteral("sigdir"));

        Tercihler::kapat();  // flush and reopen from disk
        QVERIFY(Tercihler::ortak().oku(QStringLiteral("ayar")).contains(QStringLiteral("\"oran\":\"sigdir\"")));

        // Damaged text: defaults, and the language still follows the system.
        Tercihler::ortak().yaz(QStringLiteral("ayar"), QStringLiteral("{bozuk"));
        QCoro::waitFor(Ayar::yukle());
        QCOMPARE(ozet(), kVarsayilan);
        QCOMPARE(Dil::kod(), Dil::sistem());
        // The language is shared by the whole process, so a fixed one is put back whatever the
        // system's is.
        Dil::kur(QStringLiteral("tr"));
    }

    void yetiskinAdi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("yetiskin");
        const std::pair<const char16_t *, bool> satirlar[] = {
            {u"Adult", true}, {u"ADULT Channels", true}, {u"Adultswim", true}, {u"XXX Movies", true},
            {u"xXx", true}, {u"18+", true}, {u"18 +", true}, {u"18\t\t+", true}, {u"18\u00a0+", true},
            {u"+ 18", true}, {u"+18 Kanallar", true}, {u"Yetişkin", true}, {u"YETIŞKIN", true},
            {u"yetiskin", true}, {u"EROTIK", true}, {u"Porno", true}, {u"Sports 18", false},
            {u"18 Plus", false}, {u"18\u0085+", false}, {u"YETİŞKİN", false}, {u"yetıskın", false},
            {u"YETIſKIN", false}, {u"Belgesel", false}, {u"", false}, {u"EROTI\u212a", false},
        };
        for (const auto &[ad, sonuc] : satirlar)
            QTest::newRow(QString::fromUtf16(ad).toUtf8().constData()) << QString::fromUtf16(ad) << sonuc;
    }
    void yetiskinAdi() {
        QFETCH(QString, ad);
        QFETCH(bool, yetiskin);
        QCOMPARE(Ayar::yetiskinMi(ad), yetiskin);
    }

    void oranlarVeVideo() {
        // oranAdi() answers in the current language, so it is set before the names are compared.
        Dil::kur(QStringLiteral("tr"));
        QCOMPARE(Ayar::oranAdi(QStringLiteral("doldur")), QStringLiteral("Doldur (kırp)"));
        QCOMPARE(Ayar::oranAdi(QStringLiteral("uzat")), QStringLiteral("Ekrana yay"));
        // An unknown fit gets the name of sigdir, the same fallback as in sonrakiOran().
        QCOMPARE(Ayar::oranAdi(QStringLiteral("başka")), QStringLiteral("Sığdır (oranı koru)"));
        Dil::kur(QStringLiteral("en"));
        // The expected name comes from the table, looked up by its Turkish text, so the test does
        // not change with the translation.
        QCOMPARE(Ayar::oranAdi(QStringLiteral("uzat")), Dil::tablodan(QStringLiteral("Ekrana yay"), QStringLiteral("en")));
        Dil::kur(QStringLiteral("tr"));

        VideoAyar v = Ayar::videoAyar();
        QCOMPARE(v.hwdec, QStringLiteral("auto-safe"));
        // videoAyar() builds its answer from the settings at the time of the call, so it is called
        // again after the change. The values are those of mpv's hwdec option.
        Ayar::donanim = false;
        v = Ayar::videoAyar();
        QCOMPARE(v.hwdec, QStringLiteral("no"));
    }

    void sifre() {
        QCoro::waitFor(Ayar::sifreBelirle(QStringLiteral("4826")));
        const QString ilk = Ayar::sifre;
        QVERIFY(Ayar::_ozetMi(ilk));
        QVERIFY(!ilk.contains(QStringLiteral("4826")));
        QVERIFY(QCoro::waitFor(Ayar::sifreDogruMu(QStringLiteral("4826"))));
        // One digit more than the right password, so a comparison of the beginning alone would
        // show.
        QVERIFY(!QCoro::waitFor(Ayar::sifreDogruMu(QStringLiteral("48261"))));
        QVERIFY(!QCoro::waitFor(Ayar::sifreDogruMu(QString())));
        // A new salt every time.
        QCoro::waitFor(Ayar::sifreBelirle(QStringLiteral("4826")));
        // The same password gives another stored text, so two of them can only be compared through
        // sifreDogruMu().
        QVERIFY(Ayar::sifre != ilk);
        // The stored form names its parameters, so a later version can raise the iterations.
        QVERIFY(ilk.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(Ayar::_ozetTuru)));
        // _eslesir() gets only the stored text and the password, so the salt and the 1000
        // iterations must be read from the text itself.
        QVERIFY(Ayar::_eslesir(Ayar::_ozet(QStringLiteral("abc"), QByteArray("tuz-tuz-tuz"), 1000), QStringLiteral("abc")));

        // An empty password removes the protection: the setting becomes empty, not the digest of
        // an empty text.
        QCoro::waitFor(Ayar::sifreBelirle(QString()));
        QVERIFY(Ayar::sifre.isEmpty());
    }

    // A password stored in plain text by an older version still matches, and the next save
    // replaces it by its digest.
    void eskiDuzMetinSifre() {
        Tercihler::ortak().yaz(QStringLiteral("ayar"), QStringLiteral(R"({"sifre":"1234"})"));
        QCoro::waitFor(Ayar::yukle());
        // Loading leaves the plain text as it is; only saving starts the change to a digest.
        QCOMPARE(Ayar::sifre, QStringLiteral("1234"));
        QVERIFY(QCoro::waitFor(Ayar::sifreDogruMu(QStringLiteral("1234"))));
        QVERIFY(!QCoro::waitFor(Ayar::sifreDogruMu(QStringLiteral("12345"))));
        Ayar::kaydet();
        // The digest is made after kaydet() has returned, so the test waits for it, up to 20
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(Ayar::_ozetMi(Ayar::sifre), 20000);
        QVERIFY(QCoro::waitFor(Ayar::sifreDogruMu(QStringLiteral("1234"))));
        const QString kayit = Tercihler::ortak().oku(QStringLiteral("ayar"));
        QVERIFY(kayit.contains(Ayar::sifre));
        QVERIFY(!kayit.contains(QStringLiteral("\"sifre\":\"1234\"")));
        // A password changed while the digest was being made is not overwritten.
        Ayar::sifre = QStringLiteral("eski");
        Ayar::kaydet();
        Ayar::sifre.clear();
        // The event loop runs on during the wait, so a finished digest can be delivered; it
        // belongs to the old password and must be dropped.
        QTest::qWait(1500);
        QVERIFY(Ayar::sifre.isEmpty());
    }

    void acilis() {
        const QString giris = _dizin.filePath(QStringLiteral("autostart/pelinor-tv.desktop"));
        QVERIFY(!Ayar::acilistaMi());
        QVERIFY(Ayar::acilistaYaz(false));  // nothing to remove
        QVERIFY(Ayar::acilistaYaz(true));
        QVERIFY(Ayar::acilistaMi());
        QFile f(giris);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The line is checked with its quotes and line end, so nothing may follow the path.
        QVERIFY(f.readAll().contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\"\n"));
        f.close();
        QVERIFY(Ayar::acilistaYaz(false));
        QVERIFY(!Ayar::acilistaMi());
        QVERIFY(!QFile::exists(giris));

        // Quoting of awkward paths in the Exec key.
        QVERIFY(platform::acilistaYaz(true, "/opt/Pelinor TV/a\"b$c`d\\e"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Two layers of escaping meet here. Quoting puts a backslash before the quote, dollar,
        // backtick and backslash, and the desktop file's string rules then double every backslash.
        // In the file a quote has two backslashes before it, and one backslash of the path becomes
        // four.
        QVERIFY(f.readAll().contains("Exec=\"/opt/Pelinor TV/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e\"\n"));
        f.close();
        // A line break would end the Exec value and start a second key, so such a path is refused.
        QVERIFY(!platform::acilistaYaz(true, "/yol\nExec=/bin/kotu"));
        // Removing needs no path, so an empty one is accepted.
        QVERIFY(platform::acilistaYaz(false, {}));

        // An entry that is present but empty or hidden does not count.
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is there but starts nothing, so acilistaMi() has to read the entry and not only
        // look for the file.
        f.write("[Desktop Entry]\nExec=\n");
        f.close();
        QVERIFY(!Ayar::acilistaMi());

        // Write failures give false and never throw.
        QVERIFY(QFile::remove(giris));
        // rmdir() removes only an empty directory, so the entry has to go first.
        QVERIFY(QDir(_dizin.path()).rmdir(QStringLiteral("autostart")));
        // A plain file under the directory's name makes creating the directory fail even for root,
        // whom missing permissions would not stop.
        QFile engel(_dizin.filePath(QStringLiteral("autostart")));
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        QVERIFY(!Ayar::acilistaYaz(true));
        QVERIFY(!Ayar::acilistaMi());
        // Switching off succeeds here too, as there is no entry to remove.
        QVERIFY(Ayar::acilistaYaz(false));
        QVERIFY(engel.remove());
    }
};

// The QCoreApplication made here gives the program's path used in acilis() and the event loop
// behind the waits.
QTEST_GUILESS_MAIN(TstAyar)
#include "tst_ayar.moc"
