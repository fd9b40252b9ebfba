// Address masking: which parts of a text are taken for server addresses, what they become, and
// what stays (file names, programming names, already masked text). Matching follows script
// regular expression rules, so the rows with Kelvin sign, long s, dotless i, non-breaking space
// and lone surrogates pin where a plain PCRE2 reading would differ.
#include "temel/gizle.h"

#include <QtTest>

namespace {
QVariant v(const QString &s) { return QVariant(s); }
QString tek(char16_t c) { return QString(QChar(c)); }
}  // namespace

class TstGizle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void metin_data() {
        QTest::addColumn<QVariant>("girdi");
        QTest::addColumn<QString>("beklenen");

        // Host akis.ornekservis.tv has 19 characters: 3 kept, 11 stars, the last 5.
        QTest::newRow("sema, kullanici, port, yol, sorgu")
            << v(QStringLiteral("Bağlanılamadı: http://ali:gizli@akis.ornekservis.tv:8080/yol/a.php?k=1&p=2 "
                                "tekrar deneyin"))
            << QStringLiteral("Bağlanılamadı: aki***********is.tv tekrar deneyin");
        QTest::newRow("IPv4 ve port")
            << v(QStringLiteral("Sunucu 10.1.2.3:8080 ve 192.168.100.200/yol yanıt vermiyor"))
            << QStringLiteral("Sunucu 1******* ve 192*******0.200 yanıt vermiyor");
        QTest::newRow("1-4 karakterlik adlar")
            << v(QStringLiteral("http://a/x ftp://ab:21 https://abc?q=1 a.tv"))
            << QStringLiteral("a*** a*** a*** a***");
        QTest::newRow("9 ve 10 karakter 11 olur")
            << v(QStringLiteral("ornek.com ve sunucu.net")) << QStringLiteral("orn***k.com ve sun***u.net");
        QTest::newRow("dosya adlari")
            << v(QStringLiteral("setup.exe ve logo.png indirildi; liste.m3u8, gizle.cpp, gizle.hpp"))
            << QStringLiteral("setup.exe ve logo.png indirildi; liste.m3u8, gizle.cpp, giz***e.hpp");
        // A kept tail that itself reads as an address stays; an address set apart from the stars
        // is still masked.
        QTest::newRow("maskeli kuyruk")
            << v(QStringLiteral("portal-1.tv stream.a.tv")) << QStringLiteral("por***-1.tv str***.a.tv");
        QTest::newRow("yildizdan sonra ayri adres")
            << v(QStringLiteral("Hata *** evil.com ***:kotu.net")) << QStringLiteral("Hata *** e******* ***:k*******");
        QTest::newRow("yolu resim dosyasi olan adres")
            << v(QStringLiteral("Kapak: ornek.com/resim/logo.png 10.1.2.3/kapak.jpg"))
            << QStringLiteral("Kapak: ornek.com/resim/logo.png 10.1.2.3/kapak.jpg");
        // The upper-case test is case-sensitive and reads the text as written.
        QTest::newRow("programlama adlari")
            << v(QStringLiteral("Player.Open çağrısı, SUNUCU.COM, Player.open"))
            << QStringLiteral("Player.Open çağrısı, SUNUCU.COM, Pla***.open");
        QTest::newRow("video.mp4") << v(QStringLiteral("video.mp4")) << QStringLiteral("v*******4");
        QTest::newRow("zaten gizli")
            << v(QStringLiteral("aki***********is.tv, 1*******, orn***k.com, v*******4, a***"))
            << QStringLiteral("aki***********is.tv, 1*******, orn***k.com, v*******4, a***");
        // The "*" before a match only protects addresses without a scheme.
        QTest::newRow("yildizdan sonra sema")
            << v(QStringLiteral("*http://ornek.com *ornek.com")) << QStringLiteral("*orn***k.com *ornek.com");
        QTest::newRow("parantez, tirnak, acili ayrac")
            << v(QStringLiteral("Hata (http://ornek.com/x) ve \"https://akis.ornekservis.tv/y\" ile "
                                "'ftp://dosya.ornek.net' <http://ornek.com>"))
            << QStringLiteral("Hata (orn***k.com) ve \"aki***********is.tv\" ile 'dos*******k.net' <orn***k.com>");
        QTest::newRow("adressiz metin")
            << v(QStringLiteral("Bağlantı zaman aşımına uğradı. Lütfen tekrar deneyin: sürüm 1.2.3, %50"))
            << QStringLiteral("Bağlantı zaman aşımına uğradı. Lütfen tekrar deneyin: sürüm 1.2.3, %50");
        QTest::newRow("bos") << v(QString()) << QString();
        QTest::newRow("yok") << QVariant() << QString();
        QTest::newRow("metin olmayan degerler") << QVariant(42) << QStringLiteral("42");
        QTest::newRow("bayt dizisi") << QVariant(QByteArray("http://ornek.com/a")) << QStringLiteral("orn***k.com");

        // Script case folding: the Kelvin sign is not k, the long s is not s.
        QTest::newRow("Kelvin isareti")
            << v(QStringLiteral("lin\u212A.tv app.ap\u212A")) << QStringLiteral("lin\u212A.tv a*****\u212A");
        QTest::newRow("uzun s")
            << v(QStringLiteral("po\u017Ft.com http\u017F://ornek.com"))
            << QStringLiteral("po\u017Ft**** http\u017F://orn***k.com");
        QTest::newRow("Turkce I")
            << v(QStringLiteral("İptv.com ıptv.com sunucu.hatası"))
            << QStringLiteral("İp****** ıp****** sun****hatası");
        // \b and \d are ASCII-only.
        QTest::newRow("ASCII kelime ve rakam")
            << v(QStringLiteral("éornek.com 10.1.2.\u0663")) << QStringLiteral("éorn***k.com 10.1.2.\u0663");
        QTest::newRow("bolunmez bosluk ve FEFF")
            << v(QStringLiteral("http://ornek.com/a\u00A0sonra ornek.com/yol\uFEFFson"))
            << QStringLiteral("orn***k.com\u00A0sonra orn***k.com\uFEFFson");
        QTest::newRow("sondan once satir sonu")
            << v(QStringLiteral("Player.Open\nsetup.exe\nornek.com\n"))
            << QStringLiteral("Player.Open\nsetup.exe\norn***k.com\n");
        QTest::newRow("yalniz vekil birimler")
            << v(tek(0xDC00) + QStringLiteral("ornek.com") + tek(0xD800) + QStringLiteral(" \U0001F600ornek.com ")
                 + tek(0xDBFF))
            << tek(0xDC00) + QStringLiteral("orn***k.com") + tek(0xD800) + QStringLiteral(" \U0001F600orn***k.com ")
                   + tek(0xDBFF);
        QTest::newRow("yalniz vekil, adressiz")
            << v(tek(0xD800) + QStringLiteral("a.b") + tek(0xDFFF) + tek(0xD800))
            << tek(0xD800) + QStringLiteral("a.b") + tek(0xDFFF) + tek(0xD800);
    }

    void metin() {
        QFETCH(QVariant, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(Gizle::metin(girdi), beklenen);
        if (girdi.typeId() == QMetaType::QString) QCOMPARE(Gizle::metin(girdi.toString()), beklenen);
        QCOMPARE(Gizle::metin(beklenen), beklenen);  // masking again changes nothing
    }

    // PCRE2 gives up on very long pieces with a quadratic search: the address in the next piece is
    // still masked, and one inside the piece does not come out in clear.
    void cokUzunParca() {
        const QString uzun = QStringLiteral("a.").repeated(100000);
        const QString ayri = Gizle::metin(uzun + QStringLiteral(" http://gizli.ornek.com/x"));
        QVERIFY(ayri.endsWith(QStringLiteral(" giz*******k.com")));
        QVERIFY(!ayri.contains(QStringLiteral("gizli")));
        const QString ici = Gizle::metin(uzun + QStringLiteral(",http://gizli.ornek.com/x"));
        QVERIFY(!ici.contains(QStringLiteral("gizli")));
        QVERIFY(!ici.contains(QStringLiteral("ornek")));
    }

    void adres_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("0") << QString() << QString();
        QTest::newRow("yalniz bosluk") << QStringLiteral(" \t\u00A0") << QString();
        QTest::newRow("1") << QStringLiteral("a") << QStringLiteral("a***");
        QTest::newRow("3") << QStringLiteral("abc") << QStringLiteral("a***");
        QTest::newRow("4") << QStringLiteral("abcd") << QStringLiteral("a***");
        QTest::newRow("8") << QStringLiteral("abcdefgh") << QStringLiteral("a*******");
        QTest::newRow("9") << QStringLiteral("abcdefghi") << QStringLiteral("abc***efghi");
        QTest::newRow("10") << QStringLiteral("abcdefghij") << QStringLiteral("abc***fghij");
        QTest::newRow("11") << QStringLiteral("abcdefghijk") << QStringLiteral("abc***ghijk");
        QTest::newRow("19") << QStringLiteral("abcdefghijklmnopqrs") << QStringLiteral("abc***********opqrs");
        QTest::newRow("kirpilir") << QStringLiteral("  ornek.com \t\n") << QStringLiteral("orn***k.com");
        // Scripts trim U+00A0 and U+FEFF, but not U+0085.
        QTest::newRow("betik boslugu")
            << QStringLiteral("\u00A0ornek.com\uFEFF") << QStringLiteral("orn***k.com");
        QTest::newRow("U+0085 bosluk sayilmaz") << QStringLiteral("\u0085ab") << QStringLiteral("\u0085***");
    }

    void adres() {
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        QCOMPARE(Gizle::adres(ad), beklenen);
    }

    void sunucu_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("sema") << QStringLiteral("http://ornek.com") << QStringLiteral("ornek.com");
        QTest::newRow("semasiz") << QStringLiteral("ornek.com") << QStringLiteral("ornek.com");
        QTest::newRow("ilk sema ayirici") << QStringLiteral("a://b://c") << QStringLiteral("b");
        QTest::newRow("icinde @ olan kullanici")
            << QStringLiteral("https://ali:p@ss@ornek.com:8443/x") << QStringLiteral("ornek.com");
        QTest::newRow("port") << QStringLiteral("ornek.com:8080") << QStringLiteral("ornek.com");
        // Only a colon at the very start is kept; "::1" has one after it.
        QTest::newRow("::1") << QStringLiteral("::1") << QStringLiteral(":");
        QTest::newRow("bastaki iki nokta") << QStringLiteral("http://:8080/x") << QStringLiteral(":8080");
        QTest::newRow("koseli IPv6") << QStringLiteral("http://[::1]:8080/x") << QStringLiteral("[::1]");
        QTest::newRow("yol") << QStringLiteral("ornek.com/a:b@c") << QStringLiteral("ornek.com");
        QTest::newRow("sorgu") << QStringLiteral("ornek.com?x=1:2") << QStringLiteral("ornek.com");
        QTest::newRow("parca") << QStringLiteral("ornek.com#a@b") << QStringLiteral("ornek.com");
        QTest::newRow("bos sonuc: yol") << QStringLiteral("http:///yol") << QStringLiteral("http:///yol");
        QTest::newRow("bos sonuc: @") << QStringLiteral("ali@") << QStringLiteral("ali@");
        QTest::newRow("bos") << QString() << QString();
    }

    void sunucu() {
        QFETCH(QString, adres);
        QFETCH(QString, beklenen);
        QCOMPARE(Gizle::_sunucu(adres), beklenen);
    }
};

QTEST_GUILESS_MAIN(TstGizle)
#include "tst_gizle.moc"
