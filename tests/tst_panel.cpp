// Device identity, panel sign-in against a real loopback server, status texts and the
// account check.
#include "depolar/ayar.h"
#include "temel/dil.h"
#include "temel/hata.h"
#include "panel/kimlik.h"
#include "panel/panel.h"
#include "temel/saat.h"
#include "depolar/tercihler.h"
#include "deneme_sunucusu.h"

#include <QCoro/QCoroTask>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// Checks the identity, sign-in and account code through static state that the tests share: the
// derived identity, the preferences, the language, the clock and the ZEFIRA_PANEL variable. Each
// sign-in test starts its own local server, puts that server's address in ZEFIRA_PANEL and only
// then runs the request, waiting on the event loop for the answer. The whole run keeps its
// preferences in one temporary directory, so a test that changes the language, the machine id
// source or the directory has to put it back. The metatype below lets canned answers serve as a
// test data column.
Q_DECLARE_METATYPE(HazirCevap)

namespace {
// Runs a task to its end on the event loop.
template <typename T>
T bitir(QCoro::Task<T> &&gorev) {
    // A named rvalue reference is an lvalue, and a task can be moved but not copied, hence the
    // move.
    return QCoro::waitFor(std::move(gorev));
}
}  // namespace

class TstPanel : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;

private Q_SLOTS:
    void initTestCase() {
        // Set before anything opens the preferences, so the tests write to the temporary directory
        // and not to the user's own settings.
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        Dil::kur(QStringLiteral("tr"));
    }
    // Qt Test calls this after each test function and each data row, even when one stops at a
    // failed check, so a virtual clock or panel address does not leak into the next.
    void cleanup() {
        Saat::ayarla(nullptr);
        qunsetenv("ZEFIRA_PANEL");
    }

    void hex() {
        QCOMPARE(Kimlik::_hex(0), QStringLiteral("00"));
        QCOMPARE(Kimlik::_hex(10), QStringLiteral("0A"));
        QCOMPARE(Kimlik::_hex(171), QStringLiteral("AB"));
        QCOMPARE(Kimlik::_hex(255), QStringLiteral("FF"));
    }

    // Derives the expected values independently from a SHA-256 of prefix plus machine id. Bytes 0
    // to 5 give the MAC, 8 to 11 the key (8 hex digits) and 16 to 31 the token (32 digits), so the
    // three share no bytes. Moving a slice would give every device a new identity.
    void kimlikTuretme() {
        const QByteArray ozet =
            QCryptographicHash::hash((Kimlik::_onEk + QStringLiteral("makine-1")).toUtf8(), QCryptographicHash::Sha256);
        Kimlik::_turet(QStringLiteral("makine-1"));
        QCOMPARE(Kimlik::key, QString::fromLatin1(ozet.mid(8, 4).toHex().toUpper()));
        QCOMPARE(Kimlik::belirtec, QString::fromLatin1(ozet.mid(16, 16).toHex().toUpper()));
        QCOMPARE(Kimlik::mac.mid(3), QString::fromLatin1(ozet.mid(1, 5).toHex(':').toUpper()));
        // Bit 1 marks a MAC as locally administered and bit 0 as multicast, so the first is set
        // and the second cleared: 0x35 becomes 0x37, then 0x36. The cast keeps bytes above 0x7F
        // from turning negative where char is signed.
        const int ilk = (static_cast<unsigned char>(ozet[0]) | 2) & ~1;
        QCOMPARE(Kimlik::mac.left(2), Kimlik::_hex(ilk));

        // With bit 1 set and bit 0 clear, the second hex digit can only be 2, 6, A or E. Many ids
        // are tried because a single digest could match by luck.
        static const QRegularExpression macBicimi(QStringLiteral("^[0-9A-F][26AE](:[0-9A-F]{2}){5}$"));
        for (int i = 0; i < 200; ++i) {
            Kimlik::_turet(QString::number(i));
            QVERIFY2(macBicimi.match(Kimlik::mac).hasMatch(), qPrintable(Kimlik::mac));
            QCOMPARE(Kimlik::key.size(), 8);
            QCOMPARE(Kimlik::belirtec.size(), 32);
        }
    }

    // Two runs present the same identity: from the machine id, or from the stored fallback.
    void kimlikKalici() {
        QCoro::waitFor(Kimlik::hazirla());
        const QString mac = Kimlik::mac, key = Kimlik::key;
        QCoro::waitFor(Kimlik::hazirla());
        QCOMPARE(Kimlik::mac, mac);
        QCOMPARE(Kimlik::key, key);
        QVERIFY(Tercihler::ortak().oku(QStringLiteral("yedek_kimlik")).isNull());  // machine id was used

        auto eski = Kimlik::_makineKaynagi;
        // An empty machine id forces the stored fallback. The MAC must then differ from the
        // earlier one, which shows that the identity was derived anew and not left over in the
        // static fields.
        Kimlik::_makineKaynagi = [] { return std::string(); };
        QCoro::waitFor(Kimlik::hazirla());
        const QString yedek = Tercihler::ortak().oku(QStringLiteral("yedek_kimlik"));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(yedek).hasMatch());
        const QString yedekMac = Kimlik::mac;
        QVERIFY(yedekMac != mac);
        Tercihler::kapat();  // "next run": read back from disk
        QCoro::waitFor(Kimlik::hazirla());
        QCOMPARE(Tercihler::ortak().oku(QStringLiteral("yedek_kimlik")), yedek);
        QCOMPARE(Kimlik::mac, yedekMac);
        Kimlik::_makineKaynagi = eski;
    }

    // An unset and an empty ZEFIRA_PANEL both leave just the default address; any other value
    // replaces the default instead of being added to it.
    void tabanlar() {
        QCOMPARE(Panel::tabanlar(), QStringList{Panel::varsayilanTaban()});
        QVERIFY(Panel::varsayilanTaban().startsWith(QStringLiteral("https://")));
        qputenv("ZEFIRA_PANEL", "");
        QCOMPARE(Panel::tabanlar(), QStringList{Panel::varsayilanTaban()});
        qputenv("ZEFIRA_PANEL", "http://127.0.0.1:9");
        QCOMPARE(Panel::tabanlar(), QStringList{QStringLiteral("http://127.0.0.1:9")});
        // This string is not the User-Agent of the sign-in request, which aktivasyonIstegi checks
        // separately.
        QCOMPARE(Panel::uaBaslik().value(0).second, QByteArray("Pelinor.Win." PELINOR_SURUM));
    }

    // The sign-in request carries exactly the agreed header and fields.
    void aktivasyonIstegi() {
        DenemeSunucusu sunucu;
        sunucu.cevapla("/api/v1/aktivasyon",
                       {200, "{\"durum\":\"ok\",\"domain\":\"http://x:8080\",\"username\":\"u\",\"password\":\"p\"}"});
        qputenv("ZEFIRA_PANEL", sunucu.taban().toUtf8());
        Kimlik::_turet(QStringLiteral("makine-1"));
        const QJsonObject cevap = bitir(Panel::aktivasyon());
        QCOMPARE(cevap.value(u"durum").toString(), QStringLiteral("ok"));
        QCOMPARE(cevap.value(u"password").toString(), QStringLiteral("p"));

        // Exactly one request also means no retry after a good answer, and it guards the call to
        // first() below, which needs a non-empty list.
        QCOMPARE(sunucu.istekler().size(), 1);
        const KayitliIstek istek = sunucu.istekler().first();
        QCOMPARE(istek.yontem, QByteArray("POST"));
        QCOMPARE(istek.yol, QByteArray("/api/v1/aktivasyon"));
        QCOMPARE(istek.baslik("User-Agent"), QByteArray("PelinorMasaustu/" PELINOR_SURUM " (windows)"));
        QCOMPARE(istek.baslik("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The body is compared byte by byte, so field order matters as well as content. Colons in
        // the MAC are percent-encoded as in any form: 02:AB is sent as 02%3AAB.
        const QByteArray beklenen = "mac=" + Kimlik::mac.toLatin1().replace(":", "%3A") + "&key=" + Kimlik::key.toLatin1() +
                                    "&belirtec=" + Kimlik::belirtec.toLatin1() + "&surum=windows-" PELINOR_SURUM;
        QCOMPARE(istek.govde, beklenen);
    }

    // The body decides, not the HTTP status: a JSON object passes its own status through even with
    // 403 or 500, while anything else, even with 200, becomes baglanti_yok.
    void kotuPaneller_data() {
        QTest::addColumn<HazirCevap>("cevap");
        QTest::addColumn<QString>("durum");
        QTest::newRow("403 with a JSON object") << HazirCevap{403, "{\"durum\":\"pasif\"}"} << "pasif";
        QTest::newRow("400 with a JSON object") << HazirCevap{400, "{\"durum\":\"kayitli_degil\"}"} << "kayitli_degil";
        QTest::newRow("500 with a JSON object") << HazirCevap{500, "{\"durum\":\"atanmamis\"}"} << "atanmamis";
        QTest::newRow("HTML") << HazirCevap{200, "<html><body>Bakım</body></html>", "text/html"} << "baglanti_yok";
        QTest::newRow("JSON array") << HazirCevap{200, "[{\"durum\":\"ok\"}]"} << "baglanti_yok";
        QTest::newRow("JSON text") << HazirCevap{200, "\"ok\""} << "baglanti_yok";
        QTest::newRow("invalid UTF-8") << HazirCevap{200, "{\"durum\":\"\xff\xfe\"}"} << "baglanti_yok";
        // The text starts with a complete object that says ok, yet the extra character must make
        // the whole answer invalid.
        QTest::newRow("trailing garbage") << HazirCevap{200, "{\"durum\":\"ok\"} x"} << "baglanti_yok";
        QTest::newRow("empty body") << HazirCevap{200, ""} << "baglanti_yok";
        QTest::newRow("dropped") << HazirCevap{200, "{}", "application/json", 0, HazirCevap::Dusur} << "baglanti_yok";
        // The prepared body says ok, but a transfer that breaks off must not count as a sign-in.
        QTest::newRow("cut in the middle")
            << HazirCevap{200, "{\"durum\":\"ok\",\"domain\":\"http://x\"}", "application/json", 0, HazirCevap::Yarim}
            << "baglanti_yok";
        QTest::newRow("404 page") << HazirCevap{404, "Not Found", "text/plain"} << "baglanti_yok";
    }
    void kotuPaneller() {
        QFETCH(HazirCevap, cevap);
        QFETCH(QString, durum);
        DenemeSunucusu sunucu;
        sunucu.cevapla("/api/v1/aktivasyon", cevap);
        qputenv("ZEFIRA_PANEL", sunucu.taban().toUtf8());
        QCOMPARE(bitir(Panel::aktivasyon()).value(u"durum").toString(), durum);
    }

    void kimseDinlemiyor() {
        // The temporary server is destroyed at the end of the block, which leaves a port number
        // that was valid a moment ago and now has no listener.
        int bosPort;
        {
            DenemeSunucusu gecici;
            bosPort = gecici.port();
        }
        qputenv("ZEFIRA_PANEL", QByteArray("http://127.0.0.1:") + QByteArray::number(bosPort));
        QCOMPARE(bitir(Panel::aktivasyon()).value(u"durum").toString(), QStringLiteral("baglanti_yok"));
        // An address that is not a usable URL has to end in the same status as a refused
        // connection.
        qputenv("ZEFIRA_PANEL", "bozuk adres");
        QCOMPARE(bitir(Panel::aktivasyon()).value(u"durum").toString(), QStringLiteral("baglanti_yok"));
    }

    // A panel that never answers is given up after 15 s (virtual time).
    void zamanAsimi() {
        DenemeSunucusu sunucu;
        sunucu.cevapla("/api/v1/aktivasyon", {200, "{}", "application/json", 0, HazirCevap::Sessiz});
        qputenv("ZEFIRA_PANEL", sunucu.taban().toUtf8());
        SanalSaat saat;
        Saat::ayarla(&saat);
        // Stays empty until the coroutine finishes, which tells a request still waiting from one
        // that has been answered.
        std::optional<QJsonObject> sonuc;
        // The closure is kept: the coroutine reads its captures after the first suspension.
        auto basla = [&]() -> QCoro::Task<> {
            auto istek = Panel::aktivasyon();
            sonuc = co_await istek;
        };
        auto gorev = basla();
        // The request must have reached the server before the clock moves, otherwise the virtual
        // time could pass before the wait it is meant to measure.
        QVERIFY(sunucu.istekBekle(1));
        saat.ilerlet(14999);
        // Real time for the event loop to deliver a timeout that fired too early. At 14999 ms
        // there must be none; one more millisecond reaches the limit of 15000.
        QTest::qWait(50);
        QVERIFY(!sonuc);
        saat.ilerlet(1);
        QTRY_VERIFY_WITH_TIMEOUT(sonuc.has_value(), 2000);
        QCOMPARE(sonuc->value(u"durum").toString(), QStringLiteral("baglanti_yok"));
    }

    void durumMetinleri() {
        QCOMPARE(Panel::mesaj(QStringLiteral("pasif")), QStringLiteral("Abonelik pasif. Yöneticinize başvurun."));
        QCOMPARE(Panel::mesaj(QStringLiteral("kayitli_degil")),
                 QStringLiteral("Cihaz kayıtlı değil ya da KEY eşleşmiyor. MAC + KEY'i panele girin."));
        QCOMPARE(Panel::mesaj(QStringLiteral("atanmamis")), QStringLiteral("Cihaz kayıtlı ama yayın kaynağı atanmamış."));
        QCOMPARE(Panel::mesaj(QStringLiteral("baglanti_yok")),
                 QStringLiteral("Sunucuya bağlanılamadı. İnternet bağlantınızı kontrol edin."));
        // A status without a text of its own is quoted in the message, so the word null is treated
        // like any unknown status.
        QCOMPARE(Panel::mesaj(QStringLiteral("null")), QStringLiteral("Beklenmeyen yanıt: null"));
        Dil::kur(QStringLiteral("en"));
        QCOMPARE(Panel::mesaj(QStringLiteral("pasif")), QStringLiteral("Subscription inactive. Contact your provider."));
        QVERIFY(Panel::mesaj(QStringLiteral("tuhaf")).endsWith(QStringLiteral("tuhaf")));
        // The language is shared, and hesapYazilamazsa later compares a Turkish error text.
        Dil::kur(QStringLiteral("tr"));
    }

    // The fingerprint is the address, a bar and the user name. The address loses its scheme, outer
    // spaces, trailing slashes and upper case; the user name is only trimmed, so Ali and ali are
    // different accounts.
    void parmakIzi_data() {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QString>("iz");
        QTest::newRow("plain") << "{\"domain\":\"host.tv:8080\",\"username\":\"ali\"}" << "host.tv:8080|ali";
        QTest::newRow("scheme, case, slashes") << "{\"domain\":\" HTTPS://Host.TV:8080// \",\"username\":\" ali \"}"
                                               << "host.tv:8080|ali";
        QTest::newRow("http") << "{\"domain\":\"http://host.tv:8080/\",\"username\":\"ali\"}" << "host.tv:8080|ali";
        QTest::newRow("user case kept") << "{\"domain\":\"host.tv\",\"username\":\"Ali\"}" << "host.tv|Ali";
        // Missing fields still give a fingerprint, just the bar between two empty parts.
        QTest::newRow("missing") << "{}" << "|";
        QTest::newRow("numbers") << "{\"domain\":12,\"username\":345}" << "12|345";
    }
    void parmakIzi() {
        QFETCH(QString, cevap);
        QFETCH(QString, iz);
        QCOMPARE(Hesap::_parmakIzi(QJsonDocument::fromJson(cevap.toUtf8()).object()), iz);
    }

    // Another account on the panel clears what belonged to the old one; the same account
    // (however its address is written, whatever its password) keeps it.
    void hesapDenetimi() {
        auto cevap = [](const char *alan, const char *kullanici, const char *sifre = "p") {
            return QJsonObject{{"durum", "ok"}, {"domain", alan}, {"username", kullanici}, {"password", sifre}};
        };
        QCoro::waitFor(Ayar::yukle());
        auto &depo = Tercihler::ortak();
        // With no stored fingerprint the next check counts as a first sign-in: it records the
        // account and clears nothing.
        depo.sil(QStringLiteral("hesap"));
        Ayar::sonRadyo = QStringLiteral("77");

        QCoro::waitFor(Hesap::denetle(cevap("http://tv.example:8080", "ali")));  // first sign-in
        QCOMPARE(Ayar::sonRadyo, QStringLiteral("77"));
        QCOMPARE(depo.oku(QStringLiteral("hesap")), QStringLiteral("tv.example:8080|ali"));

        QCoro::waitFor(Hesap::denetle(cevap("HTTP://TV.example:8080//", "ali", "yeni-sifre")));
        QCOMPARE(Ayar::sonRadyo, QStringLiteral("77"));

        QCoro::waitFor(Hesap::denetle(cevap("http://tv.example:8080", "veli")));
        QCOMPARE(Ayar::sonRadyo, QString());
        // The cleared value must also be in the stored settings, or the old account's station
        // would return at the next start.
        QVERIFY(depo.oku(QStringLiteral("ayar")).contains(QStringLiteral("\"sonRadyo\":\"\"")));
        QCOMPARE(depo.oku(QStringLiteral("hesap")), QStringLiteral("tv.example:8080|veli"));

        Ayar::sonRadyo = QStringLiteral("5");
        // The port is part of the fingerprint, so moving from 8080 to 8081 with the same user
        // counts as another account.
        QCoro::waitFor(Hesap::denetle(cevap("http://tv.example:8081", "veli")));  // another port
        QCOMPARE(Ayar::sonRadyo, QString());
    }

    void hesapYazilamazsa() {
        QTemporaryDir bozuk;
        // A plain file takes the name the settings directory needs, so the directory cannot be
        // created and saving fails. Unlike removed permissions, this also stops root.
        QFile engel(bozuk.filePath(QStringLiteral("pelinor-tv")));
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        qputenv("XDG_CONFIG_HOME", bozuk.path().toUtf8());
        // Drops the store that is already open, so that the next use opens one under the new path.
        // The same is done at the end to return to the shared directory.
        Tercihler::kapat();
        // (This QCoro's waitFor does not carry exceptions: catch inside the coroutine.)
        QString hata;
        const QJsonObject cevap{{"domain", "a.tv"}, {"username", "u"}};
        // The closure may be a temporary here, since waitFor returns only when the coroutine is
        // done and the closure lives until the end of the statement.
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                auto denetim = Hesap::denetle(cevap);
                co_await denetim;
            } catch (const Hata &h) {
                hata = h.metin();
            }
        }());
        QCOMPARE(hata, QStringLiteral("Ayar yazılamadı"));
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        Tercihler::kapat();
    }
};

// No window is needed, so the tests run without a display, but the application object still
// provides the event loop that sockets and tasks depend on.
QTEST_GUILESS_MAIN(TstPanel)
#include "tst_panel.moc"
