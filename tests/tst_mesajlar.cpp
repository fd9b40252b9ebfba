// Panel messages and presence against a real loopback panel, in virtual time: the poll rhythm,
// one dialog at a time with heartbeats while it stays open, read notices, odd message ids and
// answers, the busy flag, and the exit notice bounded to 2 s. The dialogs are first a scripted
// stand-in, then the real dialog through a screen bridge on a screen stack in an offscreen window.
#include "temel/dil.h"
#include "panel/kimlik.h"
#include "panel/mesajlar.h"
#include "temel/saat.h"
#include "deneme_sunucusu.h"
#include "gezgin.h"
#include "ortak/mesaj_penceresi.h"
#include "sahte_arayuz.h"
#include "sahte_mesaj_penceresi.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(HazirCevap)

namespace {

// How a scripted dialog ends.
enum class Bitis { Baska, Gosterilemedi, Hata };

QCoro::Task<> bitinceIsaretle(QCoro::Task<> gorev, bool *bitti) {
    co_await gorev;
    *bitti = true;
}

template <typename T>
QCoro::Task<> sonucuYaz(QCoro::Task<T> gorev, std::optional<T> *sonuc, bool *bitti) {
    *sonuc = co_await gorev;
    *bitti = true;
}

QString alan(const KayitliIstek &istek, const QString &ad) {
    return QUrlQuery(QString::fromLatin1(istek.govde)).queryItemValue(ad, QUrl::FullyDecoded);
}

HazirCevap mesajCevabi(const QByteArray &liste) {
    return {200, "{\"durum\":\"ok\",\"mesajlar\":" + liste + "}"};
}

// A message whose text makes the answer `boy` bytes long, sent chunked.
HazirCevap buyukCevap(qint64 boy) {
    HazirCevap c = mesajCevabi("[{\"id\":1,\"baslik\":\"A\",\"metin\":\"@DOLGU@\"}]");
    c.dolgu = boy - (c.govde.size() - 7);
    c.aktarim = HazirCevap::Parcali;
    return c;
}

const QByteArray kMesajYolu = "/api/v1/mesajlar";
const QByteArray kOkunduYolu = "/api/v1/mesaj-okundu";
const QByteArray kCikisYolu = "/api/v1/cikis";

// A screen stack like the application root's: Gezgin's key on it, the mouse back button, the
// root's screen bridge, and a first screen that counts the keys reaching it.
const QByteArray kKok = "import QtQuick\n"
                        "import QtQuick.Controls.Basic\n"
                        "import Pelinor\n"
                        "Item {\n"
                        "  id: kok\n"
                        "  EkranBaglantisi { objectName: 'kokKoprusu'; ekran: kok }\n"
                        "  StackView {\n"
                        "    id: yigin\n"
                        "    objectName: 'yigin'\n"
                        "    anchors.fill: parent\n"
                        "    focus: true\n"
                        "    initialItem: Rectangle {\n"
                        "      objectName: 'altEkran'\n"
                        "      color: '#203040'\n"
                        "      focus: true\n"
                        "      property int tuslar: 0\n"
                        "      Keys.onPressed: tuslar++\n"
                        "    }\n"
                        "    Component.onCompleted: Gezgin.yigin = yigin\n"
                        "  }\n"
                        "  Connections {\n"
                        "    target: Gezgin\n"
                        "    function onUstuKapat() { yigin.pop() }\n"
                        "  }\n"
                        "  MouseArea {\n"
                        "    anchors.fill: parent\n"
                        "    acceptedButtons: Qt.BackButton\n"
                        "    onPressed: mouse => { Gezgin.geriTusu(); mouse.accepted = true }\n"
                        "  }\n"
                        "}\n";

}  // namespace

class TstMesajlar : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    std::unique_ptr<SanalSaat> _saat;
    std::unique_ptr<SahteMesajPenceresi> _sahte;
    std::unique_ptr<DenemeSunucusu> _sunucu;

    // Window tests.
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    QQuickItem *_kok = nullptr;

    DenemeSunucusu &sunucu() { return *_sunucu; }

    QList<KayitliIstek> istekler(const QByteArray &yol) const {
        QList<KayitliIstek> sonuc;
        for (const KayitliIstek &i : _sunucu->istekler())
            if (i.yol == yol) sonuc << i;
        return sonuc;
    }

    // The ids of the read notices, sorted: they are not awaited, so they may arrive in any order.
    QStringList okunanlar() const {
        QStringList idler;
        for (const KayitliIstek &i : istekler(kOkunduYolu)) idler << alan(i, QStringLiteral("id"));
        idler.sort();
        return idler;
    }

    // Moves time on second by second; whether a poll started meanwhile (a poll stays busy for
    // longer than a second, waiting for the network or for its 10 s deadline).
    bool yoklamaBasladi(int saniye) {
        for (int i = 0; i < saniye; ++i) {
            _saat->ilerlet(1000);
            if (Mesajlar::_mesgul()) return true;
        }
        return false;
    }

    // Lets the poll run until it shows a dialog beyond the first `gorulen`, or ends.
    bool pencereyeYaDaSonaKadar(qsizetype gorulen = 0) {
        return QTest::qWaitFor(
            [&] { return (_sahte->acik && _sahte->gosterilenler.size() > gorulen) || !Mesajlar::_mesgul(); }, 5000);
    }

    void kimlikAlanlariVar(const KayitliIstek &istek) {
        QCOMPARE(istek.yontem, QByteArray("POST"));
        QCOMPARE(istek.baslik("User-Agent"), QByteArray("PelinorMasaustu/" PELINOR_SURUM " (windows)"));
        QCOMPARE(istek.baslik("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(alan(istek, QStringLiteral("mac")), Kimlik::mac);
        QCOMPARE(alan(istek, QStringLiteral("key")), Kimlik::key);
        QCOMPARE(alan(istek, QStringLiteral("belirtec")), Kimlik::belirtec);
    }

    EkranKoprusu *kokKoprusu() const { return _kok->findChild<EkranKoprusu *>(QStringLiteral("kokKoprusu")); }
    QQuickItem *yigin() const { return _kok->findChild<QQuickItem *>(QStringLiteral("yigin")); }
    int derinlik() const { return yigin()->property("depth").toInt(); }
    QQuickItem *ustEkran() const { return yigin()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *altEkran() const { return _kok->findChild<QQuickItem *>(QStringLiteral("altEkran")); }
    QQuickItem *pencereParcasi(const char *ad) const {
        QQuickItem *ust = ustEkran();
        return ust ? ust->findChild<QQuickItem *>(QLatin1String(ad)) : nullptr;
    }
    // The title of the dialog on top; empty while there is none.
    QString pencereBasligi() const {
        QQuickItem *baslik = pencereParcasi("mesajBasligi");
        return baslik ? baslik->property("text").toString() : QString();
    }

    void pencereKur(int genislik) {
        _pencere = new QQuickWindow;
        _pencere->resize(genislik, 760);
        QQmlComponent bilesen(_motor);
        bilesen.setData(kKok, QUrl());
        _kok = qobject_cast<QQuickItem *>(bilesen.create());
        QVERIFY2(_kok, qPrintable(bilesen.errorString()));
        _kok->setParentItem(_pencere->contentItem());
        _kok->setSize(_pencere->size());
        _pencere->show();
        _pencere->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(_pencere));
        QTRY_VERIFY(altEkran()->hasActiveFocus());
    }

    void geriTusunaBas() {
        QTest::mousePress(_pencere, Qt::BackButton, {}, QPoint(20, 20));
        QTest::mouseRelease(_pencere, Qt::BackButton, {}, QPoint(20, 20));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        Dil::kur(QStringLiteral("tr"));
        Kimlik::_turet(QStringLiteral("makine-mesajlar"));
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        _motor = new QQmlEngine(this);
        _motor->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

    void init() {
        _saat = std::make_unique<SanalSaat>();
        Saat::ayarla(_saat.get());
        _sunucu = std::make_unique<DenemeSunucusu>();
        sunucu().cevapla(kMesajYolu, mesajCevabi("[]"));
        sunucu().cevapla(kOkunduYolu, {200, "{\"durum\":\"ok\"}"});
        sunucu().cevapla(kCikisYolu, {200, "{\"durum\":\"ok\"}"});
        qputenv("ZEFIRA_PANEL", sunucu().taban().toUtf8());
        Mesajlar::_sifirla();
        _sahte = std::make_unique<SahteMesajPenceresi>();
    }

    void cleanup() {
        // A dialog left open lets its poll end before the next test.
        if (_sahte->acik) _sahte->kapat(false);
        QTRY_VERIFY(!Mesajlar::_mesgul());
        Mesajlar::_sifirla();
        Gezgin::gezgin()->yiginAyarla(nullptr);
        delete _kok;
        _kok = nullptr;
        delete _pencere;
        _pencere = nullptr;
        _sunucu.reset();
        Saat::ayarla(nullptr);
        _saat.reset();
        qunsetenv("ZEFIRA_PANEL");
        Dil::kur(QStringLiteral("tr"));
    }

    // First poll 8 s after start, then every 60 s, each a message request with the device's
    // identity.
    void yoklamaZamanlari() {
        Mesajlar::baslat(_sahte.get());
        QList<qint64> anlar;
        for (int adim = 0; adim < 181; ++adim) {
            _saat->ilerlet(1000);
            if (Mesajlar::_mesgul()) {
                anlar << _saat->simdiMs();
                QTRY_VERIFY(!Mesajlar::_mesgul());
            }
        }
        QCOMPARE(anlar, (QList<qint64>{8000, 60000, 120000, 180000}));
        QVERIFY(sunucu().istekBekle(4));
        const QList<KayitliIstek> yoklamalar = istekler(kMesajYolu);
        QCOMPARE(yoklamalar.size(), 4);
        kimlikAlanlariVar(yoklamalar.first());
        QCOMPARE(QUrlQuery(QString::fromLatin1(yoklamalar.first().govde)).queryItems().size(), 3);
        QVERIFY(_sahte->gosterilenler.isEmpty());
    }

    // Two messages one after the other, the second only after "OKUDUM" on the first; while a
    // dialog stays open for minutes the panel gets a heartbeat every 60 s and nothing else shows.
    void birPencereBirdenNabiz() {
        sunucu().cevapla(kMesajYolu, mesajCevabi("[{\"id\":1,\"baslik\":\"Bakım\",\"metin\":\"Gece 2'de\"},"
                                                 "{\"id\":2,\"baslik\":\"Kampanya\",\"metin\":\"Yeni paket\"}]"));
        Mesajlar::baslat(_sahte.get());
        _saat->ilerlet(8000);
        QVERIFY(pencereyeYaDaSonaKadar());
        QCOMPARE(_sahte->gosterilenler, QStringList{QStringLiteral("Bakım|Gece 2'de")});
        QVERIFY(Mesajlar::_pencereAcik());

        for (int dakika = 1; dakika <= 5; ++dakika) {
            _saat->ilerlet(60000);
            QVERIFY(sunucu().istekBekle(1 + dakika));
        }
        QTest::qWait(50);
        const QList<KayitliIstek> mesajIstekleri = istekler(kMesajYolu);
        QCOMPARE(mesajIstekleri.size(), 6);  // the poll and five heartbeats
        kimlikAlanlariVar(mesajIstekleri.last());
        QCOMPARE(_sahte->gosterilenler.size(), 1);
        QVERIFY(okunanlar().isEmpty());

        _sahte->kapat(true);
        QTRY_COMPARE(_sahte->gosterilenler.size(), 2);
        QCOMPARE(_sahte->gosterilenler.last(), QStringLiteral("Kampanya|Yeni paket"));
        QTRY_COMPARE(okunanlar(), QStringList{QStringLiteral("1")});
        kimlikAlanlariVar(istekler(kOkunduYolu).first());
        QCOMPARE(QUrlQuery(QString::fromLatin1(istekler(kOkunduYolu).first().govde)).queryItems().size(), 4);

        _sahte->kapat(true);
        QTRY_VERIFY(!Mesajlar::_mesgul());
        QVERIFY(!Mesajlar::_pencereAcik());
        QTRY_COMPARE(okunanlar(), (QStringList{"1", "2"}));
        // Back to polls: the next tick asks for messages again, and the panel lists both again.
        sunucu().cevapla(kMesajYolu, mesajCevabi("[]"));
        _saat->ilerlet(60000);
        QVERIFY(Mesajlar::_mesgul());
        QTRY_VERIFY(!Mesajlar::_mesgul());
        QCOMPARE(_sahte->gosterilenler.size(), 2);
    }

    // What a poll shows for the answers panels give, and the read notices that follow when
    // every dialog is confirmed.
    void cevaplar_data() {
        QTest::addColumn<HazirCevap>("cevap");
        QTest::addColumn<QStringList>("gosterilenler");
        QTest::addColumn<QStringList>("okunanlar");

        QTest::newRow("two messages") << mesajCevabi("[{\"id\":1,\"baslik\":\"A\",\"metin\":\"a\"},"
                                                     "{\"id\":2,\"baslik\":\"B\",\"metin\":\"b\"}]")
                                      << QStringList{"A|a", "B|b"} << QStringList{"1", "2"};
        QTest::newRow("same id twice") << mesajCevabi("[{\"id\":5,\"baslik\":\"A\"},{\"id\":5,\"baslik\":\"A2\"}]")
                                       << QStringList{"A|"} << QStringList{"5"};
        QTest::newRow("same id as text and number")
            << mesajCevabi("[{\"id\":\"4\",\"baslik\":\"A\"},{\"id\":4,\"baslik\":\"B\"}]") << QStringList{"A|"}
            << QStringList{"4"};
        QTest::newRow("id as text") << mesajCevabi("[{\"id\":\"12\",\"baslik\":\"On iki\",\"metin\":\"x\"}]")
                                    << QStringList{"On iki|x"} << QStringList{"12"};
        QTest::newRow("id abc skipped") << mesajCevabi("[{\"id\":\"abc\",\"baslik\":\"X\"},{\"id\":3,\"baslik\":\"Y\"}]")
                                        << QStringList{"Y|"} << QStringList{"3"};
        QTest::newRow("unusable ids skipped")
            << mesajCevabi("[{\"baslik\":\"yok\"},{\"id\":\"\",\"baslik\":\"bos\"},{\"id\":null,\"baslik\":\"null\"},"
                           "{\"id\":2.5,\"baslik\":\"kesir\"},{\"id\":true,\"baslik\":\"dogru\"},"
                           "{\"id\":[7],\"baslik\":\"dizi\"},{\"id\":\"7x\",\"baslik\":\"harf\"},"
                           "{\"id\":99999999999999999999,\"baslik\":\"buyuk\"},{\"id\":7,\"baslik\":\"Yedi\"}]")
            << QStringList{"Yedi|"} << QStringList{"7"};
        QTest::newRow("negative and whole-valued ids")
            << mesajCevabi("[{\"id\":-3,\"baslik\":\"eksi\"},{\"id\":8.0,\"baslik\":\"sekiz\"},{\"id\":\" 9 \",\"baslik\":\"dokuz\"}]")
            << QStringList{"eksi|", "sekiz|", "dokuz|"} << QStringList{"-3", "8", "9"};
        QTest::newRow("elements that are not objects")
            << mesajCevabi("[\"x\",3,null,[1],{\"id\":8}]") << QStringList{"|"} << QStringList{"8"};
        QTest::newRow("title and text as values")
            << mesajCevabi("[{\"id\":9,\"baslik\":42,\"metin\":null}]") << QStringList{"42|"} << QStringList{"9"};
        QTest::newRow("no messages") << mesajCevabi("[]") << QStringList{} << QStringList{};
        QTest::newRow("messages missing") << HazirCevap{200, "{\"durum\":\"ok\"}"} << QStringList{} << QStringList{};
        QTest::newRow("messages null") << mesajCevabi("null") << QStringList{} << QStringList{};
        QTest::newRow("messages an object") << mesajCevabi("{\"id\":1}") << QStringList{} << QStringList{};
        QTest::newRow("status word not ok")
            << HazirCevap{200, "{\"durum\":\"yok\",\"mesajlar\":[{\"id\":1,\"baslik\":\"A\"}]}"} << QStringList{}
            << QStringList{};
        QTest::newRow("403 with messages")
            << HazirCevap{403, "{\"durum\":\"ok\",\"mesajlar\":[{\"id\":1,\"baslik\":\"A\"}]}"} << QStringList{}
            << QStringList{};
        QTest::newRow("500") << HazirCevap{500, "{\"durum\":\"ok\",\"mesajlar\":[{\"id\":1}]}"} << QStringList{}
                             << QStringList{};
        QTest::newRow("JSON array") << HazirCevap{200, "[{\"id\":1}]"} << QStringList{} << QStringList{};
        QTest::newRow("JSON text") << HazirCevap{200, "\"ok\""} << QStringList{} << QStringList{};
        QTest::newRow("HTML") << HazirCevap{200, "<html>Bakım</html>", "text/html"} << QStringList{} << QStringList{};
        QTest::newRow("invalid UTF-8")
            << HazirCevap{200, "{\"durum\":\"ok\",\"mesajlar\":[{\"id\":1,\"baslik\":\"\xff\"}]}"} << QStringList{}
            << QStringList{};
        QTest::newRow("cut in the middle")
            << HazirCevap{200, "{\"durum\":\"ok\",\"mesajlar\":[{\"id\":1,\"baslik\":\"A\"}]}", "application/json", 0,
                          HazirCevap::Yarim}
            << QStringList{} << QStringList{};
        // A panel answer's whole bound is read; past it the poll ends as if the panel could not
        // be reached.
        const HazirCevap tam = buyukCevap(YanitSiniri::kPanel);
        QTest::newRow("a panel answer of its full bound")
            << tam << QStringList{u"A|"_qs + QString(tam.dolgu, u'x')} << QStringList{"1"};
        QTest::newRow("larger than a panel answer") << buyukCevap(YanitSiniri::kPanel + 1) << QStringList{} << QStringList{};
    }
    void cevaplar() {
        QFETCH(HazirCevap, cevap);
        QFETCH(QStringList, gosterilenler);
        QFETCH(QStringList, okunanlar);
        sunucu().cevapla(kMesajYolu, cevap);
        Mesajlar::baslat(_sahte.get());
        _saat->ilerlet(8000);
        QVERIFY(Mesajlar::_mesgul());
        for (qsizetype gorulen = 0;; gorulen = _sahte->gosterilenler.size()) {
            QVERIFY(pencereyeYaDaSonaKadar(gorulen));
            if (!Mesajlar::_mesgul()) break;
            QVERIFY(_sahte->gosterilenler.size() <= gosterilenler.size());
            _sahte->kapat(true);
        }
        QCOMPARE(_sahte->gosterilenler, gosterilenler);
        // Nothing else is sent in this poll: one message request and the read notices.
        QVERIFY(sunucu().istekBekle(1 + int(okunanlar.size())));
        QVERIFY(!sunucu().istekBekle(2 + int(okunanlar.size()), 200));
        QCOMPARE(istekler(kMesajYolu).size(), 1);
        QCOMPARE(this->okunanlar(), okunanlar);
    }

    // A dialog that is not confirmed ends the poll: no read notice, the other messages wait, and
    // the next poll shows it again. The dialog flag comes down in every case.
    void onaylanmayanPencere_data() {
        QTest::addColumn<int>("kapanis");
        QTest::newRow("closed another way") << int(Bitis::Baska);
        QTest::newRow("could not be shown") << int(Bitis::Gosterilemedi);
        QTest::newRow("failed while showing") << int(Bitis::Hata);
    }
    void onaylanmayanPencere() {
        QFETCH(int, kapanis);
        sunucu().cevapla(kMesajYolu, mesajCevabi("[{\"id\":1,\"baslik\":\"A\"},{\"id\":2,\"baslik\":\"B\"}]"));
        Mesajlar::baslat(_sahte.get());
        if (Bitis(kapanis) == Bitis::Hata) _sahte->hataVer = true;
        _saat->ilerlet(8000);
        QVERIFY(pencereyeYaDaSonaKadar());
        if (Bitis(kapanis) == Bitis::Baska) _sahte->kapat(false);
        if (Bitis(kapanis) == Bitis::Gosterilemedi) _sahte->kapat(std::nullopt);
        QTRY_VERIFY(!Mesajlar::_mesgul());
        QVERIFY(!Mesajlar::_pencereAcik());
        QCOMPARE(_sahte->gosterilenler, QStringList{"A|"});

        _saat->ilerlet(60000);
        QVERIFY(pencereyeYaDaSonaKadar(1));
        QVERIFY(_sahte->acik);
        QCOMPARE(_sahte->gosterilenler, (QStringList{"A|", "A|"}));
        QCOMPARE(istekler(kMesajYolu).size(), 2);  // a poll, not a heartbeat
        QVERIFY(okunanlar().isEmpty());
        _sahte->kapat(true);
        QTRY_COMPARE(_sahte->gosterilenler.size(), 3);
        _sahte->kapat(true);
        QTRY_COMPARE(okunanlar(), (QStringList{"1", "2"}));
    }

    // With no screen stack mounted nothing is shown and the poll ends; once it is mounted the
    // next poll shows the message.
    void yiginYokken() {
        sunucu().cevapla(kMesajYolu, mesajCevabi("[{\"id\":6,\"baslik\":\"A\"}]"));
        _sahte->ekranYok = true;
        Mesajlar::baslat(_sahte.get());
        _saat->ilerlet(8000);
        QVERIFY(Mesajlar::_mesgul());
        QTRY_VERIFY(!Mesajlar::_mesgul());
        QVERIFY(!Mesajlar::_pencereAcik());
        QVERIFY(_sahte->gosterilenler.isEmpty());
        QVERIFY(!sunucu().istekBekle(2, 200));

        _sahte->ekranYok = false;
        _saat->ilerlet(52000);
        QVERIFY(pencereyeYaDaSonaKadar());
        QCOMPARE(_sahte->gosterilenler, QStringList{"A|"});
    }

    // A poll started while one is running does nothing; a panel that never answers is given
    // up after 10 s and the service is free again.
    void mesgulBayragi() {
        sunucu().cevapla(kMesajYolu, {200, "{}", "application/json", 0, HazirCevap::Sessiz});
        Mesajlar::baslat(_sahte.get());
        _saat->ilerlet(8000);
        QVERIFY(Mesajlar::_mesgul());
        QVERIFY(sunucu().istekBekle(1));
        auto ikinci = Mesajlar::_yokla();
        QVERIFY(ikinci.isReady());
        QVERIFY(!sunucu().istekBekle(2, 200));
        _saat->ilerlet(9999);
        QTest::qWait(50);
        QVERIFY(Mesajlar::_mesgul());
        _saat->ilerlet(1);
        QTRY_VERIFY(!Mesajlar::_mesgul());

        sunucu().cevapla(kMesajYolu, mesajCevabi("[{\"id\":1,\"baslik\":\"A\"}]"));
        auto ucuncu = Mesajlar::_yokla();
        QVERIFY(pencereyeYaDaSonaKadar());
        QVERIFY(_sahte->acik);
        // A tick while the dialog is open is a heartbeat, not a poll.
        auto dorduncu = Mesajlar::_yokla();
        QVERIFY(dorduncu.isReady());
        QVERIFY(sunucu().istekBekle(3));
        QCOMPARE(_sahte->gosterilenler.size(), 1);
    }

    // Only the first start counts, also after a stop; a stop within the first 8 s means no poll.
    void baslatVeDurdur() {
        Mesajlar::baslat(_sahte.get());
        Mesajlar::baslat(_sahte.get());
        _saat->ilerlet(8000);
        QVERIFY(Mesajlar::_mesgul());
        QTRY_VERIFY(!Mesajlar::_mesgul());
        QVERIFY(sunucu().istekBekle(1));
        _saat->ilerlet(52000);
        QVERIFY(sunucu().istekBekle(2));
        QTRY_VERIFY(!Mesajlar::_mesgul());
        QVERIFY(!sunucu().istekBekle(3, 200));  // one periodic timer, not two

        Mesajlar::durdur();
        Mesajlar::baslat(_sahte.get());
        QCOMPARE(_saat->etkinSayisi(), 0);
        QVERIFY(!yoklamaBasladi(10 * 60));

        Mesajlar::_sifirla();
        Mesajlar::baslat(_sahte.get());
        _saat->ilerlet(5000);
        Mesajlar::durdur();
        QCOMPARE(_saat->etkinSayisi(), 0);
        QVERIFY(!yoklamaBasladi(10 * 60));
        QVERIFY(!sunucu().istekBekle(3, 200));
    }

    // Closing within 8 s of start sends the exit notice, though no poll has run, and nothing
    // is polled after it.
    void cikisBildirimi() {
        Mesajlar::baslat(_sahte.get());
        _saat->ilerlet(3000);
        bool bitti = false;
        auto gorev = bitinceIsaretle(Mesajlar::cikis(), &bitti);
        QTRY_VERIFY(bitti);
        QCOMPARE(sunucu().istekler().size(), 1);
        const KayitliIstek cikis = sunucu().istekler().first();
        QCOMPARE(cikis.yol, kCikisYolu);
        kimlikAlanlariVar(cikis);
        QCOMPARE(QUrlQuery(QString::fromLatin1(cikis.govde)).queryItems().size(), 3);
        QCOMPARE(_saat->etkinSayisi(), 0);
        QVERIFY(!yoklamaBasladi(10 * 60));
        QVERIFY(!sunucu().istekBekle(2, 200));
    }

    // The exit notice holds the closing for 2 s at most, whatever the panel does.
    void cikisSiniri_data() {
        QTest::addColumn<HazirCevap>("cevap");
        QTest::addColumn<bool>("bekletir");  // the panel never answers: only the 2 s end it
        QTest::newRow("never answers") << HazirCevap{200, "{}", "application/json", 0, HazirCevap::Sessiz} << true;
        QTest::newRow("500") << HazirCevap{500, "hata", "text/plain"} << false;
        QTest::newRow("dropped") << HazirCevap{200, "{}", "application/json", 0, HazirCevap::Dusur} << false;
        QTest::newRow("cut in the middle") << HazirCevap{200, "{\"durum\":\"ok\"}", "application/json", 0, HazirCevap::Yarim}
                                           << false;
    }
    void cikisSiniri() {
        QFETCH(HazirCevap, cevap);
        QFETCH(bool, bekletir);
        sunucu().cevapla(kCikisYolu, cevap);
        bool bitti = false;
        auto gorev = bitinceIsaretle(Mesajlar::cikis(), &bitti);
        QVERIFY(sunucu().istekBekle(1));
        if (bekletir) {
            _saat->ilerlet(1999);
            QTest::qWait(50);
            QVERIFY(!bitti);
            _saat->ilerlet(1);
        }
        QTRY_VERIFY(bitti);
    }

    void cikisPanelYok() {
        int bosPort;
        {
            DenemeSunucusu gecici;
            bosPort = gecici.port();
        }
        qputenv("ZEFIRA_PANEL", QByteArray("http://127.0.0.1:") + QByteArray::number(bosPort));
        bool bitti = false;
        auto gorev = bitinceIsaretle(Mesajlar::cikis(), &bitti);
        QTRY_VERIFY(bitti);
        qputenv("ZEFIRA_PANEL", "bozuk adres");
        bitti = false;
        auto ikinci = bitinceIsaretle(Mesajlar::cikis(), &bitti);
        QTRY_VERIFY(bitti);
    }

    // The application's dialog asks its screen bridge for "MesajPenceresi" with the title and
    // the text, and reads the answer: "okudum" confirms, any other answer does not, none means it
    // could not be shown; with the bridge gone nothing is asked.
    void ekranPenceresiYaniti_data() {
        QTest::addColumn<QString>("yanit");
        QTest::addColumn<int>("sonuc");  // 1 true, 0 false, -1 nothing
        QTest::newRow("confirmed") << QStringLiteral("okudum") << 1;
        QTest::newRow("taken off") << QStringLiteral("geri") << 0;
        QTest::newRow("not shown") << QString() << -1;
    }
    void ekranPenceresiYaniti() {
        QFETCH(QString, yanit);
        QFETCH(int, sonuc);
        auto arayuz = std::make_unique<SahteArayuz>();
        EkranMesajPenceresi pencere(arayuz.get());
        std::optional<std::optional<bool>> alinan;
        bool bitti = false;
        auto gorev = sonucuYaz(pencere.goster(QStringLiteral("Bakım"), QStringLiteral("<b>x</b>")), &alinan, &bitti);
        QCOMPARE(arayuz->turler(), QStringList{QStringLiteral("sor:MesajPenceresi")});
        QCOMPARE(arayuz->istekler.first().girdiler,
                 (QVariantMap{{QStringLiteral("baslik"), QStringLiteral("Bakım")}, {QStringLiteral("metin"), QStringLiteral("<b>x</b>")}}));
        QVERIFY(!bitti);
        arayuz->yanitla(yanit);
        QTRY_VERIFY(bitti);
        const std::optional<bool> beklenen = sonuc < 0 ? std::nullopt : std::optional<bool>(sonuc == 1);
        QCOMPARE(*alinan, beklenen);

        arayuz.reset();
        bitti = false;
        auto ikinci = sonucuYaz(pencere.goster(QStringLiteral("A"), QStringLiteral("a")), &alinan, &bitti);
        QVERIFY(bitti);
        QCOMPARE(*alinan, std::optional<bool>());
    }

    // The real dialog on a screen stack: title, text, "OKUDUM" focused, the screen below still
    // in sight and deaf to keys; Enter confirms, the focus goes back where it was.
    void gercekPencere() {
        pencereKur(1280);
        EkranMesajPenceresi arayuz(kokKoprusu());
        std::optional<std::optional<bool>> sonuc;
        bool bitti = false;
        auto gorev = sonucuYaz(arayuz.goster(QStringLiteral("Bakım"), QStringLiteral("<b>Gece</b> 02:00")), &sonuc, &bitti);
        QCOMPARE(derinlik(), 2);
        QCOMPARE(ustEkran()->objectName(), QStringLiteral("mesajPenceresi"));
        QCOMPARE(pencereBasligi(), QStringLiteral("Bakım"));
        QQuickItem *metin = pencereParcasi("mesajMetni");
        QCOMPARE(metin->property("text").toString(), QStringLiteral("<b>Gece</b> 02:00"));  // never markup
        QVERIFY(metin->property("selectByMouse").toBool());
        QVERIFY(metin->property("readOnly").toBool());
        QQuickItem *okudum = pencereParcasi("okudum");
        QTRY_VERIFY(okudum->hasActiveFocus());
        QCOMPARE(okudum->property("text").toString(), QStringLiteral("OKUDUM"));
        QTRY_VERIFY(altEkran()->isVisible());

        // Keys stay with the dialog; a click beside it does not close it.
        QTest::keyClick(_pencere, Qt::Key_Escape);
        QTest::keyClick(_pencere, Qt::Key_Left);
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::qWait(50);
        QCOMPARE(altEkran()->property("tuslar").toInt(), 0);
        QCOMPARE(derinlik(), 2);
        QVERIFY(!bitti);

        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_VERIFY(bitti);
        QCOMPARE(sonuc, std::optional<std::optional<bool>>(std::optional<bool>(true)));
        QCOMPARE(derinlik(), 1);
        QTRY_VERIFY(altEkran()->hasActiveFocus());
    }

    // Space presses "OKUDUM" as well; an empty title shows "Mesaj", in the interface's language.
    void gercekPencereBosBaslik() {
        pencereKur(1280);
        EkranMesajPenceresi arayuz(kokKoprusu());
        std::optional<std::optional<bool>> sonuc;
        bool bitti = false;
        auto gorev = sonucuYaz(arayuz.goster(QString(), QStringLiteral("x")), &sonuc, &bitti);
        QCOMPARE(pencereBasligi(), QStringLiteral("Mesaj"));
        Dil::kur(QStringLiteral("en"));
        QCOMPARE(pencereBasligi(), QStringLiteral("Message"));
        QCOMPARE(pencereParcasi("okudum")->property("text").toString(), QStringLiteral("GOT IT"));
        QTRY_VERIFY(pencereParcasi("okudum")->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Space);
        QTRY_VERIFY(bitti);
        QCOMPARE(sonuc->value_or(false), true);
        QCOMPARE(derinlik(), 1);
    }

    // The mouse back button takes the dialog off without confirming it; with no stack mounted
    // nothing is shown.
    void gercekPencereGeriTusu() {
        pencereKur(1280);
        EkranMesajPenceresi arayuz(kokKoprusu());
        std::optional<std::optional<bool>> sonuc;
        bool bitti = false;
        auto gorev = sonucuYaz(arayuz.goster(QStringLiteral("A"), QStringLiteral("a")), &sonuc, &bitti);
        QCOMPARE(derinlik(), 2);
        geriTusunaBas();
        QTRY_VERIFY(bitti);
        QCOMPARE(sonuc, std::optional<std::optional<bool>>(std::optional<bool>(false)));
        QTRY_COMPARE(derinlik(), 1);

        Gezgin::gezgin()->yiginAyarla(nullptr);
        bitti = false;
        auto ikinci = sonucuYaz(arayuz.goster(QStringLiteral("A"), QStringLiteral("a")), &sonuc, &bitti);
        QVERIFY(bitti);
        QCOMPARE(sonuc, std::optional<std::optional<bool>>(std::optional<bool>()));
        QCOMPARE(derinlik(), 1);
    }

    // Sizes follow the window width over 1280, between 0.8 and 1.6: the text box is at most
    // 560 by 360 units, and a long text scrolls (also from the keyboard).
    void gercekPencereOlcek_data() {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<double>("olcek");
        QTest::newRow("1280") << 1280 << 1.0;
        QTest::newRow("960") << 960 << 0.8;
        QTest::newRow("1600") << 1600 << 1.25;
        QTest::newRow("2560") << 2560 << 1.6;
    }
    void gercekPencereOlcek() {
        QFETCH(int, genislik);
        QFETCH(double, olcek);
        pencereKur(genislik);
        _pencere->resize(genislik, 1100);
        _kok->setSize(_pencere->size());
        EkranMesajPenceresi arayuz(kokKoprusu());
        std::optional<std::optional<bool>> sonuc;
        bool bitti = false;
        QString uzun;
        for (int i = 0; i < 80; ++i) uzun += QStringLiteral("Satır %1: bir iki üç dört beş altı yedi sekiz dokuz on, on bir on iki on üç on dört on beş on altı\n").arg(i);
        auto gorev = sonucuYaz(arayuz.goster(QStringLiteral("Uzun"), uzun), &sonuc, &bitti);
        QCOMPARE(ustEkran()->property("olcek").toDouble(), olcek);
        auto *kaydirma = pencereParcasi("mesajKaydirma");
        QCOMPARE(kaydirma->width(), 560 * olcek);
        QCOMPARE(kaydirma->height(), 360 * olcek);
        QVERIFY(kaydirma->property("contentHeight").toDouble() > kaydirma->height());
        QCOMPARE(kaydirma->property("contentY").toDouble(), 0.0);
        QTRY_VERIFY(pencereParcasi("okudum")->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Down);
        QVERIFY(kaydirma->property("contentY").toDouble() > 0);
        for (int i = 0; i < 30; ++i) QTest::keyClick(_pencere, Qt::Key_PageDown);
        QCOMPARE(kaydirma->property("contentY").toDouble(),
                 kaydirma->property("contentHeight").toDouble() - kaydirma->height());

        // A short text keeps the box small.
        QTest::keyClick(_pencere, Qt::Key_Enter);
        QTRY_VERIFY(bitti);
        bitti = false;
        auto kisa = sonucuYaz(arayuz.goster(QStringLiteral("K"), QStringLiteral("Tamam")), &sonuc, &bitti);
        kaydirma = pencereParcasi("mesajKaydirma");
        QCOMPARE(kaydirma->width(), 280 * olcek);
        QVERIFY(kaydirma->height() < 60 * olcek);
        QTRY_VERIFY(pencereParcasi("okudum")->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Enter);
        QTRY_VERIFY(bitti);
    }

    // The service with its real dialog: messages one at a time on the stack, "OKUDUM" sends the
    // read notice, the back button leaves the rest for a later poll.
    void servisGercekPencereyle() {
        pencereKur(1280);
        EkranMesajPenceresi gercek(kokKoprusu());
        sunucu().cevapla(kMesajYolu, mesajCevabi("[{\"id\":\"21\",\"baslik\":\"Bir\",\"metin\":\"1\"},"
                                                 "{\"id\":22,\"baslik\":\"\",\"metin\":\"2\"},"
                                                 "{\"id\":23,\"baslik\":\"Üç\",\"metin\":\"3\"}]"));
        Mesajlar::baslat(&gercek);
        _saat->ilerlet(8000);
        QTRY_COMPARE(derinlik(), 2);
        QCOMPARE(pencereBasligi(), QStringLiteral("Bir"));
        QTRY_VERIFY(pencereParcasi("okudum")->hasActiveFocus());
        QVERIFY(Mesajlar::_pencereAcik());

        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_COMPARE(pencereBasligi(), QStringLiteral("Mesaj"));
        QCOMPARE(derinlik(), 2);  // one dialog at a time
        QTRY_COMPARE(okunanlar(), QStringList{"21"});

        geriTusunaBas();
        QTRY_VERIFY(!Mesajlar::_mesgul());
        QTRY_COMPARE(derinlik(), 1);
        QVERIFY(!Mesajlar::_pencereAcik());
        QVERIFY(!sunucu().istekBekle(3, 200));
        QCOMPARE(okunanlar(), QStringList{"21"});
        QTRY_VERIFY(altEkran()->hasActiveFocus());
    }
};

QTEST_MAIN(TstMesajlar)
#include "tst_mesajlar.moc"
