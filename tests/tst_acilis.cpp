// The splash screen's state against a real loopback panel and stream server, in virtual time:
// the way to the home screen, the status texts, the 15-second retry, "YENİLE" while busy and
// while waiting, and a screen closed in the middle of an attempt.
#include "temel/dil.h"
#include "temel/gizle.h"
#include "temel/hata.h"
#include "panel/kimlik.h"
#include "panel/panel.h"
#include "temel/saat.h"
#include "xtream/veri.h"
#include "deneme_sunucusu.h"
#include "ekranlar/acilis/acilis.h"
#include "sahte_arayuz.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(HazirCevap)

namespace {

const QString kYukleniyor = QStringLiteral("Lütfen bekleyin, içerik yükleniyor…");

QByteArray okCevabi(const QString &taban) {
    return QStringLiteral("{\"durum\":\"ok\",\"domain\":\"%1\",\"username\":\"u\",\"password\":\"p\"}").arg(taban).toUtf8();
}

// A panel that signs the device in to a stream server on the same loopback server.
void hepsiniSun(DenemeSunucusu &s) {
    s.cevapla("/api/v1/aktivasyon", {200, okCevabi(s.taban())});
    s.cevapla("/player_api.php?action=get_live_categories", {200, "[{\"category_id\":\"1\",\"category_name\":\"Ulusal\"}]"});
    s.cevapla("/player_api.php?action=get_live_streams",
              {200, "[{\"stream_id\":1,\"name\":\"TRT 1\",\"stream_type\":\"live\",\"category_id\":\"1\"}]"});
    s.cevapla("/player_api.php?action=get_vod_streams", {200, "[]"});
    s.cevapla("/player_api.php?action=get_series", {200, "[]"});
    s.cevapla("/player_api.php", {200, "{\"user_info\":{\"username\":\"u\"}}"});
}

int aktivasyonSayisi(const DenemeSunucusu &s) {
    int n = 0;
    for (const auto &i : s.istekler()) n += i.yol == "/api/v1/aktivasyon";
    return n;
}

QString listeHatasi(const QString &neden) {
    return QStringLiteral("Yayın sunucusundan liste alınamadı (%1).\n15 sn sonra yeniden denenecek. Hemen denemek için YENİLE.")
        .arg(neden);
}

}  // namespace

class TstAcilis : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    std::unique_ptr<SanalSaat> _saat;
    std::unique_ptr<DenemeSunucusu> _sunucu;
    std::unique_ptr<SahteArayuz> _arayuz;
    std::unique_ptr<AcilisDurum> _durum;

    // A splash screen that has just been built (its first attempt runs).
    AcilisDurum &ac() {
        _durum = std::make_unique<AcilisDurum>();
        _durum->arayuzAyarla(_arayuz.get());
        _durum->acildi();
        return *_durum;
    }
    bool bekliyor() const { return !_durum->mesgul() && _durum->bekliyor(); }

private Q_SLOTS:
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        Dil::kur(QStringLiteral("tr"));
        Kimlik::_turet(QStringLiteral("acilis-makinesi"));
    }
    void init() {
        Veri::_bosalt();
        _saat = std::make_unique<SanalSaat>();
        Saat::ayarla(_saat.get());
        _sunucu = std::make_unique<DenemeSunucusu>();
        qputenv("ZEFIRA_PANEL", _sunucu->taban().toUtf8());
        _arayuz = std::make_unique<SahteArayuz>();
    }
    void cleanup() {
        _durum.reset();
        _arayuz.reset();
        _sunucu.reset();
        Saat::ayarla(nullptr);
        _saat.reset();
        qunsetenv("ZEFIRA_PANEL");
    }

    void ilkDurum() {
        AcilisDurum durum;
        QCOMPARE(durum.durumMetni(), QStringLiteral("Bağlanılıyor…"));
        QVERIFY(!durum.mesgul());
        QCOMPARE(durum.denemeNo(), 0);
        QCOMPARE(durum.kimlikMetni(), QStringLiteral("MAC: ") + Kimlik::mac + QStringLiteral("\nKEY: ") + Kimlik::key);
        QVERIFY(!Kimlik::mac.isEmpty() && !Kimlik::key.isEmpty());
    }

    // Registered device, reachable servers: the home screen follows without any click.
    void kayitliCihazAnaEkranaGecer() {
        hepsiniSun(*_sunucu);
        auto &durum = ac();
        QVERIFY(durum.mesgul());
        QCOMPARE(durum.durumMetni(), QStringLiteral("Yenileniyor…"));
        QTRY_COMPARE(_arayuz->turler(), QStringList{QStringLiteral("degistir:AnaEkran")});
        QCOMPARE(durum.durumMetni(), kYukleniyor);
        // Done: still busy, no retry planned, and the store is filled.
        QVERIFY(durum.mesgul());
        QVERIFY(!durum.bekliyor());
        QCOMPARE(Veri::kanallar.size(), 1);
        QCOMPARE(aktivasyonSayisi(*_sunucu), 1);
        _saat->ilerlet(60000);
        QTest::qWait(20);
        QCOMPARE(aktivasyonSayisi(*_sunucu), 1);
        QCOMPARE(_arayuz->istekler.size(), 1);
    }

    void durumMetinleri_data() {
        QTest::addColumn<HazirCevap>("panel");
        QTest::addColumn<int>("canliDurum");
        QTest::addColumn<QString>("metin");
        const QString yok = QStringLiteral("Sunucuya bağlanılamadı. İnternet bağlantınızı kontrol edin.");
        QTest::newRow("not registered") << HazirCevap{200, "{\"durum\":\"kayitli_degil\"}"} << 200
                                        << "Cihaz kayıtlı değil ya da KEY eşleşmiyor. MAC + KEY'i panele girin.";
        QTest::newRow("inactive, HTTP 403") << HazirCevap{403, "{\"durum\":\"pasif\"}"} << 200
                                            << "Abonelik pasif. Yöneticinize başvurun.";
        QTest::newRow("unassigned") << HazirCevap{200, "{\"durum\":\"atanmamis\"}"} << 200
                                    << "Cihaz kayıtlı ama yayın kaynağı atanmamış.";
        QTest::newRow("unknown word") << HazirCevap{200, "{\"durum\":\"bakim\"}"} << 200 << "Beklenmeyen yanıt: bakim";
        QTest::newRow("no status") << HazirCevap{200, "{}"} << 200 << "Beklenmeyen yanıt: null";
        QTest::newRow("null status") << HazirCevap{200, "{\"durum\":null}"} << 200 << "Beklenmeyen yanıt: null";
        QTest::newRow("number status") << HazirCevap{200, "{\"durum\":5}"} << 200 << "Beklenmeyen yanıt: 5";
        // Signed in, but to an address nothing can be played from: nothing is loaded.
        QTest::newRow("ftp server") << HazirCevap{200, "{\"durum\":\"ok\",\"domain\":\"ftp://h/\",\"username\":\"u\"}"} << 200
                                    << Gizle::metin(QStringLiteral("Beklenmeyen yanıt: ftp://h/"));
        QTest::newRow("no server address") << HazirCevap{200, "{\"durum\":\"ok\",\"username\":\"u\"}"} << 200
                                           << "Beklenmeyen yanıt: ";
        QTest::newRow("address without scheme") << HazirCevap{200, "{\"durum\":\"ok\",\"domain\":\"h:8080\"}"} << 200
                                                << "Beklenmeyen yanıt: h:8080";
        QTest::newRow("panel not JSON") << HazirCevap{502, "<html>Bad gateway</html>", "text/html"} << 200 << yok;
        QTest::newRow("panel drops") << HazirCevap{200, "{}", "application/json", 0, HazirCevap::Dusur} << 200 << yok;
        QTest::newRow("stream server 404") << HazirCevap{} << 404 << listeHatasi(QStringLiteral("Exception: HTTP 404"));
        QTest::newRow("stream server 500") << HazirCevap{} << 500 << listeHatasi(QStringLiteral("Exception: HTTP 500"));
    }
    // Every answer but success ends in a status text and the retry timer.
    void durumMetinleri() {
        QFETCH(HazirCevap, panel);
        QFETCH(int, canliDurum);
        QFETCH(QString, metin);
        hepsiniSun(*_sunucu);
        if (panel.durum != 200 || !panel.govde.isEmpty() || panel.kip != HazirCevap::Normal)
            _sunucu->cevapla("/api/v1/aktivasyon", panel);
        if (canliDurum != 200) _sunucu->cevapla("/player_api.php?action=get_live_streams", {canliDurum, "[]"});
        auto &durum = ac();
        QTRY_VERIFY(!durum.mesgul());
        QCOMPARE(durum.durumMetni(), metin);
        // Only a device the panel does not know gets the large MAC, KEY and QR code.
        QCOMPARE(durum.bilinmiyor(), metin == Panel::mesaj(QStringLiteral("kayitli_degil")));
        QVERIFY(durum.bekliyor());
        QVERIFY(_arayuz->istekler.isEmpty());
        QCOMPARE(durum.denemeNo(), 1);
    }

    // Server addresses in a status text are masked.
    void adresGizlenir() {
        const QString adres = QStringLiteral("http://10.20.30.40:8080/panel");
        _sunucu->cevapla("/api/v1/aktivasyon", {200, QStringLiteral("{\"durum\":\"%1\"}").arg(adres).toUtf8()});
        auto &durum = ac();
        QTRY_VERIFY(!durum.mesgul());
        QVERIFY2(!durum.durumMetni().contains(QStringLiteral("10.20.30.40")), qPrintable(durum.durumMetni()));
        QCOMPARE(durum.durumMetni(), Gizle::metin(Panel::mesaj(adres)));
    }

    // A registration made in the panel meanwhile is picked up by the next timed attempt.
    void onBesSaniyedeBirYenidenDener() {
        _sunucu->cevapla("/api/v1/aktivasyon", {200, "{\"durum\":\"kayitli_degil\"}"});
        auto &durum = ac();
        QTRY_VERIFY(bekliyor());
        QVERIFY(durum.bilinmiyor());
        _saat->ilerlet(AcilisDurum::kYenidenDeneme - 1);
        QTest::qWait(20);
        QCOMPARE(aktivasyonSayisi(*_sunucu), 1);
        _saat->ilerlet(1);
        QCOMPARE(durum.denemeNo(), 2);
        QTRY_VERIFY(bekliyor());
        QCOMPARE(aktivasyonSayisi(*_sunucu), 2);

        hepsiniSun(*_sunucu);
        _saat->ilerlet(AcilisDurum::kYenidenDeneme);
        QTRY_COMPARE(_arayuz->turler(), QStringList{QStringLiteral("degistir:AnaEkran")});
        QCOMPARE(durum.denemeNo(), 3);
        QVERIFY(!durum.bilinmiyor());
    }

    // "YENİLE" during an attempt is ignored.
    void mesgulkenYenileYokSayilir() {
        HazirCevap yavas{200, "{\"durum\":\"pasif\"}"};
        yavas.gecikmeMs = 300;
        _sunucu->cevapla("/api/v1/aktivasyon", yavas);
        auto &durum = ac();
        QVERIFY(_sunucu->istekBekle(1));
        QCOMPARE(durum.durumMetni(), QStringLiteral("Yenileniyor…"));
        durum._dene();
        durum._dene();
        QCOMPARE(durum.denemeNo(), 1);
        QTRY_VERIFY(bekliyor());
        QCOMPARE(aktivasyonSayisi(*_sunucu), 1);
    }

    // "YENİLE" while waiting: the pending retry is dropped, the attempt starts at once, and only
    // one further attempt follows, 15 s after this one ends.
    void beklerkenYenileHemenDener() {
        _sunucu->cevapla("/api/v1/aktivasyon", {200, "{\"durum\":\"pasif\"}"});
        auto &durum = ac();
        QTRY_VERIFY(bekliyor());
        _saat->ilerlet(5000);
        durum._dene();
        QVERIFY(durum.mesgul());
        QVERIFY(!durum.bekliyor());
        QTRY_VERIFY(bekliyor());
        QCOMPARE(aktivasyonSayisi(*_sunucu), 2);
        // The first timer would have fired 10 s from here.
        _saat->ilerlet(AcilisDurum::kYenidenDeneme - 1);
        QTest::qWait(20);
        QCOMPARE(aktivasyonSayisi(*_sunucu), 2);
        _saat->ilerlet(1);
        QTRY_COMPARE(aktivasyonSayisi(*_sunucu), 3);
        QCOMPARE(durum.denemeNo(), 3);
    }

    // A screen closed during an attempt uses nothing of the answer; closing cancels the retry.
    void kapananEkranCevabiKullanmaz() {
        HazirCevap yavas{200, okCevabi(_sunucu->taban())};
        yavas.gecikmeMs = 200;
        hepsiniSun(*_sunucu);
        _sunucu->cevapla("/api/v1/aktivasyon", yavas);
        ac();
        QVERIFY(_sunucu->istekBekle(1));
        _durum.reset();
        QTest::qWait(500);
        QVERIFY(_arayuz->istekler.isEmpty());
        QCOMPARE(_sunucu->istekler().size(), 1);  // no load started

        _sunucu->cevapla("/api/v1/aktivasyon", {200, "{\"durum\":\"pasif\"}"});
        ac();
        QTRY_VERIFY(bekliyor());
        const int zamanlayicilar = _saat->etkinSayisi();
        _durum.reset();
        QCOMPARE(_saat->etkinSayisi(), zamanlayicilar - 1);
        _saat->ilerlet(AcilisDurum::kYenidenDeneme * 2);
        QTest::qWait(20);
        QCOMPARE(aktivasyonSayisi(*_sunucu), 2);
    }

    // "GÜNCELLE" opens the update dialog over the screen, whatever the attempt is doing.
    void guncelle() {
        _sunucu->cevapla("/api/v1/aktivasyon", {200, "{\"durum\":\"pasif\"}"});
        auto &durum = ac();
        durum._guncelle();
        QCOMPARE(_arayuz->turler(), QStringList{QStringLiteral("sor:GuncellemePenceresi")});
        QTRY_VERIFY(bekliyor());
        _arayuz->yanitla(QString());
        QCOMPARE(_arayuz->bekleyenSoruSayisi(), 0);
    }

    // Failures of the account check or the load read "Exception: " and their (translated) text.
    void hataMetni() {
        QCOMPARE(AcilisDurum::_hataMetni(Hata(QStringLiteral("HTTP 404"))), QStringLiteral("Exception: HTTP 404"));
        Dil::kur(QStringLiteral("en"));
        QCOMPARE(AcilisDurum::_hataMetni(Hata(QStringLiteral("Ayar yazılamadı"))),
                 QStringLiteral("Exception: Could not save the setting"));
        Dil::kur(QStringLiteral("tr"));
        QCOMPARE(AcilisDurum::_hataMetni(std::runtime_error("bozuk")), QStringLiteral("Exception: bozuk"));
    }
};

QTEST_MAIN(TstAcilis)
#include "tst_acilis.moc"
