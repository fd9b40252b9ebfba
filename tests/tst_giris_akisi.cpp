// The real splash and home screens in the application root, in a real window, against a loopback
// panel and stream server: from sign-in to the home screen without a click, the keyboard and the
// mouse on the home screen, the screens that stand in for those not built yet, the exit dialog,
// and the splash's own controls.
#include "temel/dil.h"
#include "depolar/duzen.h"
#include "panel/kimlik.h"
#include "panel/panel.h"
#include "pencere/pencere.h"
#include "xtream/veri.h"
#include "deneme_sunucusu.h"
#include "gezgin.h"
#include "ortak/ekran_arayuzu.h"
#include "ortak/resim_agi.h"
#include "temel/gizle.h"
#include "temel/qr.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QFont>
#include <QImage>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray okCevabi(const QString &taban) {
    return QStringLiteral("{\"durum\":\"ok\",\"domain\":\"%1\",\"username\":\"u\",\"password\":\"p\"}").arg(taban).toUtf8();
}

QByteArray png() {
    QImage resim(40, 60, QImage::Format_RGB32);
    resim.fill(Qt::darkCyan);
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return veri;
}

void katalogSun(DenemeSunucusu &s) {
    s.cevapla("/api/v1/aktivasyon", {200, okCevabi(s.taban())});
    s.cevapla("/player_api.php?action=get_live_categories", {200, "[{\"category_id\":\"1\",\"category_name\":\"Ulusal\"}]"});
    s.cevapla("/player_api.php?action=get_live_streams",
              {200, "[{\"stream_id\":1,\"name\":\"TRT 1\",\"stream_type\":\"live\",\"category_id\":\"1\"},"
                    "{\"stream_id\":2,\"name\":\"Show\",\"stream_type\":\"live\",\"category_id\":\"1\"}]"});
    QByteArray filmler = "[";
    for (int i = 1; i <= 20; ++i) {
        if (i > 1) filmler += ',';
        const QByteArray resim = i % 3 ? s.taban().toUtf8() + "/afis.png" : "";
        filmler += "{\"stream_id\":" + QByteArray::number(i) + ",\"name\":\"Film " + QByteArray::number(i) +
                   "\",\"stream_icon\":\"" + resim + "\",\"rating\":\"" + QByteArray::number(i % 2 ? 0 : 7) +
                   "\",\"added\":\"" + QByteArray::number(1000 + i) + "\"}";
    }
    filmler += ']';
    s.cevapla("/player_api.php?action=get_vod_streams", {200, filmler});
    s.cevapla("/player_api.php?action=get_series", {200, "[]"});
    s.cevapla("/player_api.php", {200, "{\"user_info\":{\"username\":\"u\",\"exp_date\":\"4102444800\"}}"});
    s.cevapla("/afis.png", {200, png(), "image/png"});
}

}  // namespace

class TstGirisAkisi : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    QQuickItem *_kok = nullptr;
    std::unique_ptr<DenemeSunucusu> _sunucu;

    QQuickItem *yigin() const { return _kok->findChild<QQuickItem *>(QStringLiteral("yigin")); }
    QQuickItem *ustteki() const { return yigin()->property("currentItem").value<QQuickItem *>(); }
    QString ustAdi() const { return ustteki() ? ustteki()->objectName() : QString(); }
    int derinlik() const { return yigin()->property("depth").toInt(); }
    // By object name, among the object's children or (for views' delegates) in its visual tree.
    template <typename T = QQuickItem>
    T *bul(QObject *kok, const QString &ad) const {
        if (!kok) return nullptr;
        if (T *o = kok->findChild<T *>(ad)) return o;
        if (auto *oge = qobject_cast<QQuickItem *>(kok))
            for (QQuickItem *c : oge->childItems()) {
                if (c->objectName() == ad && qobject_cast<T *>(c)) return qobject_cast<T *>(c);
                if (T *o = bul<T>(c, ad)) return o;
            }
        return nullptr;
    }
    QPoint merkez(QQuickItem *oge) const {
        return oge->mapToScene(QPointF(oge->width() / 2, oge->height() / 2)).toPoint();
    }
    void tus(Qt::Key t) { QTest::keyClick(_pencere, t); }
    void yiginCagir(const char *islev, const QJSValueList &argumanlar = {}) {
        QJSValue y = _motor->newQObject(yigin());
        const QJSValue sonuc = y.property(QLatin1String(islev)).callWithInstance(y, argumanlar);
        QVERIFY2(!sonuc.isError(), qPrintable(sonuc.toString()));
    }

    void kokuKur() {
        QQmlComponent bilesen(_motor, QUrl(QStringLiteral("qrc:/qt/qml/Pelinor/ZefiraUygulama.qml")));
        _kok = qobject_cast<QQuickItem *>(bilesen.create());
        QVERIFY2(_kok, qPrintable(bilesen.errorString()));
        _kok->setParentItem(_pencere->contentItem());
        _kok->setSize(_pencere->size());
        _kok->forceActiveFocus();
    }
    // Signs in and waits for the home screen.
    QQuickItem *anaEkranaGec() {
        kokuKur();
        if (!_kok) return nullptr;
        [&] { QTRY_COMPARE_WITH_TIMEOUT(ustAdi(), QStringLiteral("anaEkran"), 15000); }();
        QQuickItem *ana = ustteki();
        if (QTest::currentTestFailed()) return nullptr;
        [&] { QTRY_COMPARE(ana->opacity(), 1.0); }();
        [&] { QTRY_VERIFY(ana->hasActiveFocus()); }();
        return QTest::currentTestFailed() ? nullptr : ana;
    }
    int secili(QQuickItem *ana) const { return bul<QObject>(ana, QStringLiteral("anaDurum"))->property("secili").toInt(); }

private Q_SLOTS:
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", _dizin.filePath(QStringLiteral("ayar")).toUtf8());
        qputenv("XDG_CACHE_HOME", _dizin.filePath(QStringLiteral("onbellek")).toUtf8());
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Dil::kur(QStringLiteral("tr"));
        Kimlik::_turet(QStringLiteral("akis-makinesi"));
        _motor = new QQmlEngine(this);
        _motor->addImportPath(QStringLiteral("qrc:/qt/qml"));
        ResimAgi::kur(_motor);
        _pencere = new QQuickWindow;
        _pencere->resize(1280, 760);
        _pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(_pencere));
    }
    void cleanupTestCase() { delete _pencere; }
    void init() {
        // The pointer away from the menu: a line that appears under it would be selected.
        QTest::mouseMove(_pencere, QPoint(_pencere->width() - 5, _pencere->height() - 5));
        Veri::_bosalt();
        Duzen::_bosalt();
        _sunucu = std::make_unique<DenemeSunucusu>();
        qputenv("ZEFIRA_PANEL", _sunucu->taban().toUtf8());
    }
    void cleanup() {
        delete _kok;
        _kok = nullptr;
        Gezgin::gezgin()->yiginAyarla(nullptr);
        _sunucu.reset();
        PencereDenetci::ornek().kapanmayiEngelle(false);
        PencereDenetci::ornek().kur(nullptr);
    }

    // Panel reachable, device registered: the home screen follows without a click; the keyboard
    // works the menu; screens not built yet stand in and close with Esc and the back button.
    void anaEkran() {
        katalogSun(*_sunucu);
        Duzen::son = {QStringLiteral("2"), QStringLiteral("99"), QStringLiteral("1")};
        kokuKur();
        QCOMPARE(ustAdi(), QStringLiteral("acilis"));
        QTRY_VERIFY(bul(ustteki(), QStringLiteral("yenile"))->hasActiveFocus());
        QTRY_COMPARE_WITH_TIMEOUT(ustAdi(), QStringLiteral("anaEkran"), 15000);
        QCOMPARE(derinlik(), 1);
        QQuickItem *ana = ustteki();
        QTRY_COMPARE(ana->opacity(), 1.0);
        QTRY_VERIFY(ana->hasActiveFocus());

        // Rows: the recent channels (the removed one left out), the films, no series.
        auto *son = bul(ana, QStringLiteral("sonKanallar"));
        QVERIFY(son->isVisible());
        QVERIFY(bul(ana, QStringLiteral("kanalKarti0")));
        QVERIFY(bul(ana, QStringLiteral("kanalKarti1")));
        QVERIFY(!bul(ana, QStringLiteral("kanalKarti2")));
        QVERIFY(!bul(ana, QStringLiteral("sonKanalYok"))->isVisible());
        QVERIFY(bul(ana, QStringLiteral("filmler"))->isVisible());
        QVERIFY(bul(ana, QStringLiteral("diziYok"))->isVisible());
        QCOMPARE(bul(ana, QStringLiteral("diziYok"))->property("text").toString(), QStringLiteral("İçerik yok"));
        QVERIFY(bul(ana, QStringLiteral("bitis"))->property("text").toString().startsWith(QStringLiteral("Bitiş: 01/01/2100")));

        // Menu keys.
        QCOMPARE(secili(ana), 0);
        tus(Qt::Key_Up);
        QCOMPARE(secili(ana), 6);
        tus(Qt::Key_Down);
        QCOMPARE(secili(ana), 0);
        tus(Qt::Key_Down);
        QCOMPARE(secili(ana), 1);
        tus(Qt::Key_Up);

        // Enter on "Kanallar": the live screen in its list view; Esc comes back.
        tus(Qt::Key_Return);
        QTRY_COMPARE(ustAdi(), QStringLiteral("canliEkran"));
        QTRY_VERIFY(!yigin()->property("busy").toBool());
        QVERIFY(!ustteki()->findChild<QObject *>(QStringLiteral("canliDurum"))->property("tam").toBool());
        tus(Qt::Key_Escape);
        QTRY_COMPARE(ustAdi(), QStringLiteral("anaEkran"));
        QTRY_VERIFY(ana->hasActiveFocus());
        tus(Qt::Key_Down);
        QCOMPARE(secili(ana), 1);

        // The mouse: a recent channel card opens the live screen in its full-screen view; the mouse
        // back button first leaves that view (the screen takes the request), then the screen.
        QTRY_VERIFY(!yigin()->property("busy").toBool());
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(bul(ana, QStringLiteral("kanalKarti0"))));
        QTRY_COMPARE(ustAdi(), QStringLiteral("canliEkran"));
        QTRY_VERIFY(!yigin()->property("busy").toBool());
        QObject *canli = ustteki()->findChild<QObject *>(QStringLiteral("canliDurum"));
        QVERIFY(canli->property("tam").toBool());
        QTest::mousePress(_pencere, Qt::BackButton, {}, QPoint(600, 400));
        QTest::mouseRelease(_pencere, Qt::BackButton, {}, QPoint(600, 400));
        QTRY_VERIFY(!canli->property("tam").toBool());
        QCOMPARE(ustAdi(), QStringLiteral("canliEkran"));
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(bul(ustteki(), QStringLiteral("anaMenu"))));
        QTRY_COMPARE(ustAdi(), QStringLiteral("anaEkran"));
        QCOMPARE(secili(ana), 1);  // survives pushed screens

        // A controller's toast reaches the root's toast host, masked.
        const QString metin = QStringLiteral("Sunucu http://10.9.8.7:8080 yanıt vermedi");
        ana->findChild<EkranKoprusu *>()->bildir(metin);
        auto *bildirim = bul(_kok, QStringLiteral("bildirimMetni"));
        QCOMPARE(bildirim->property("text").toString(), Gizle::metin(metin));
        QTRY_VERIFY(bul(_kok, QStringLiteral("bildirim"))->isVisible());

        // Hovering a menu line selects it.
        QTRY_VERIFY(!yigin()->property("busy").toBool());
        QTest::mouseMove(_pencere, merkez(bul(ana, QStringLiteral("menuSatiri3"))));
        QTRY_COMPARE(secili(ana), 3);
        // A click on a line selects it and runs it.
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(bul(ana, QStringLiteral("menuSatiri2"))));
        QCOMPARE(secili(ana), 2);
        QTRY_COMPARE(ustAdi(), QStringLiteral("icerikEkran"));
        QCOMPARE(ustteki()->property("dizi").toBool(), false);
    }

    // A plain wheel over a row scrolls the row, not the page; at once and within its ends.
    void yatayTekerlek() {
        katalogSun(*_sunucu);
        QQuickItem *ana = anaEkranaGec();
        QVERIFY(ana);
        auto *serit = bul(ana, QStringLiteral("filmler"));
        auto *liste = serit->property("liste").value<QQuickItem *>();
        auto *sayfa = bul(ana, QStringLiteral("sayfa"));
        QVERIFY(liste && sayfa);
        QTRY_VERIFY(liste->property("contentWidth").toReal() > liste->width());
        const QPointF yer = merkez(serit);
        auto tekerlek = [&](QPoint aci) {
            QWheelEvent olay(yer, _pencere->mapToGlobal(yer), QPoint(), aci, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                             false);
            QGuiApplication::sendEvent(_pencere, &olay);
        };
        const qreal sayfaY = sayfa->property("contentY").toReal();
        tekerlek(QPoint(0, -120));
        QCOMPARE(liste->property("contentX").toReal(), 120.0);
        tekerlek(QPoint(0, 360));
        QCOMPARE(liste->property("contentX").toReal(), 0.0);
        for (int i = 0; i < 60; ++i) tekerlek(QPoint(0, -120));
        const qreal son = liste->property("contentWidth").toReal() - liste->width();
        QVERIFY(qAbs(liste->property("contentX").toReal() - son) < 1);
        QCOMPARE(sayfa->property("contentY").toReal(), sayfaY);

        // Posters: the placeholder for an entry without an address, the rating badge only when not "0".
        QTRY_VERIFY(bul(ana, QStringLiteral("filmKarti0")));
        QQuickItem *kart = nullptr;
        for (int i = 0; i < 20 && !kart; ++i) {
            QQuickItem *k = bul(ana, QStringLiteral("filmKarti%1").arg(i));
            if (k && bul(k, QStringLiteral("afisYedek"))->isVisible()) kart = k;
        }
        QVERIFY(kart);  // every third film has no poster address
        QVERIFY(!bul(kart, QStringLiteral("afis"))->isVisible());
    }

    // Esc asks; Esc in the dialog closes it and nothing else happens; Enter on "Çıkış" asks, and
    // Enter confirms (it has "Evet" focused): the window is asked to close.
    void cikisPenceresi() {
        katalogSun(*_sunucu);
        auto &denetci = PencereDenetci::ornek();
        denetci.kur(_pencere);
        denetci.kapanmayiEngelle(true);
        QSignalSpy kapatma(&denetci, &PencereDenetci::kapatmaIstendi);
        QQuickItem *ana = anaEkranaGec();
        QVERIFY(ana);

        tus(Qt::Key_Escape);
        auto *pencere = bul<QObject>(ana, QStringLiteral("cikisPenceresi"));
        QVERIFY(pencere);
        QTRY_VERIFY(pencere->property("opened").toBool());
        QTRY_VERIFY(bul(pencere, QStringLiteral("evet"))->hasActiveFocus());
        QCOMPARE(bul(pencere, QStringLiteral("soru"))->property("text").toString(), QStringLiteral("Uygulamadan çıkılsın mı?"));
        tus(Qt::Key_Escape);
        QTRY_VERIFY(!bul<QObject>(ana, QStringLiteral("cikisPenceresi")));
        QCOMPARE(kapatma.count(), 0);
        QTRY_VERIFY(ana->hasActiveFocus());

        // "Hayır" with the mouse.
        tus(Qt::Key_Escape);
        pencere = bul<QObject>(ana, QStringLiteral("cikisPenceresi"));
        QTRY_VERIFY(pencere->property("opened").toBool());
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(bul(pencere, QStringLiteral("hayir"))));
        QTRY_VERIFY(!bul<QObject>(ana, QStringLiteral("cikisPenceresi")));
        QCOMPARE(kapatma.count(), 0);

        QTRY_VERIFY(ana->hasActiveFocus());
        tus(Qt::Key_Up);
        QCOMPARE(secili(ana), 6);
        tus(Qt::Key_Return);
        pencere = bul<QObject>(ana, QStringLiteral("cikisPenceresi"));
        QVERIFY(pencere);
        QTRY_VERIFY(bul(pencere, QStringLiteral("evet"))->hasActiveFocus());
        tus(Qt::Key_Return);
        QTRY_COMPARE(kapatma.count(), 1);
    }

    // A screen pushed over the splash (a panel message) stays on top; the home screen takes the
    // splash's place once it is gone.
    void mesajUstteykenBekler() {
        katalogSun(*_sunucu);
        HazirCevap yavas{200, okCevabi(_sunucu->taban())};
        yavas.gecikmeMs = 500;
        _sunucu->cevapla("/api/v1/aktivasyon", yavas);
        kokuKur();
        QQmlComponent mesaj(_motor);
        mesaj.setData("import QtQuick\nItem { objectName: 'mesaj' }", QUrl());
        yiginCagir("push", {_motor->toScriptValue(&mesaj), QJSValue(), QJSValue(0)});  // StackView.Immediate
        QCOMPARE(ustAdi(), QStringLiteral("mesaj"));
        QTRY_VERIFY_WITH_TIMEOUT(!Veri::kanallar.isEmpty(), 10000);
        QTest::qWait(200);
        QCOMPARE(ustAdi(), QStringLiteral("mesaj"));
        QCOMPARE(derinlik(), 2);
        yiginCagir("pop");
        QTRY_COMPARE(ustAdi(), QStringLiteral("anaEkran"));
        QCOMPARE(derinlik(), 1);
    }

    // A device the panel does not know: MAC and KEY large, beside a QR code of the same text drawn
    // module for module; registered in the panel meanwhile, "YENİLE" goes on to the home screen.
    void acilisBilinmeyenCihaz() {
        _sunucu->cevapla("/api/v1/aktivasyon", {400, "{\"durum\":\"kayitli_degil\"}"});
        kokuKur();
        QQuickItem *acilis = ustteki();
        QCOMPARE(acilis->objectName(), QStringLiteral("acilis"));
        auto *metin = bul(acilis, QStringLiteral("durumMetni"));
        QTRY_COMPARE(metin->property("text").toString(), Panel::mesaj(QStringLiteral("kayitli_degil")));
        auto *kimlik = bul(acilis, QStringLiteral("kimlik"));
        auto *qr = bul(acilis, QStringLiteral("qr"));
        QTRY_VERIFY(qr->isVisible());
        const QString beklenen = QStringLiteral("MAC: %1\nKEY: %2").arg(Kimlik::mac, Kimlik::key);
        QCOMPARE(kimlik->property("text").toString(), beklenen);
        QCOMPARE(qr->property("metin").toString(), beklenen);
        // Across a room: at this window size the letters stand over 30 pixels, the code over 200,
        // and all of it, with the status line, inside the window without overlapping.
        QVERIFY(kimlik->property("font").value<QFont>().pixelSize() >= 30);
        QVERIFY(qr->width() >= 200);
        const QRectF kutu = qr->parentItem()->parentItem()->parentItem()->mapRectToScene(
            QRectF(0, 0, qr->parentItem()->parentItem()->parentItem()->width(), qr->parentItem()->parentItem()->parentItem()->height()));
        const QRectF durumKutusu = metin->parentItem()->mapRectToScene(QRectF(0, 0, metin->parentItem()->width(), metin->parentItem()->height()));
        QVERIFY2(kutu.top() >= 0 && kutu.bottom() < durumKutusu.top(), qPrintable(QStringLiteral("%1 %2").arg(kutu.bottom()).arg(durumKutusu.top())));
        // Every module as drawn: dark where the code is dark, white where it is light.
        const QrKod kod = QrKod::kodla(beklenen.toUtf8());
        QCOMPARE(qr->property("modulSayisi").toInt(), kod.boyut());
        QImage resim;
        QTRY_VERIFY((resim = _pencere->grabWindow(), !resim.isNull()));
        int yanlis = 0;
        for (int y = -1; y <= kod.boyut(); ++y)
            for (int x = -1; x <= kod.boyut(); ++x) {
                QPointF merkez;
                QMetaObject::invokeMethod(qr, "modulMerkezi", Q_RETURN_ARG(QPointF, merkez), Q_ARG(int, x), Q_ARG(int, y));
                const QPoint p = qr->mapToScene(merkez).toPoint() * resim.devicePixelRatio();
                const bool koyu = qGray(resim.pixel(p)) < 128;
                if (koyu != kod.koyu(x, y)) ++yanlis;
            }
        QCOMPARE(yanlis, 0);

        // Registered meanwhile: the next attempt signs in.
        katalogSun(*_sunucu);
        QTRY_VERIFY(bul(acilis, QStringLiteral("yenile"))->hasActiveFocus());
        tus(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(ustAdi(), QStringLiteral("anaEkran"), 15000);
    }

    // The splash waiting: its status text, Enter on "YENİLE", the selectable MAC and KEY, and
    // "GÜNCELLE" opening the update dialog over it.
    void acilisBeklerken() {
        _sunucu->cevapla("/api/v1/aktivasyon", {403, "{\"durum\":\"pasif\"}"});
        kokuKur();
        QQuickItem *acilis = ustteki();
        QCOMPARE(acilis->objectName(), QStringLiteral("acilis"));
        auto *durum = bul<QObject>(acilis, QStringLiteral("acilisDurum"));
        auto *metin = bul(acilis, QStringLiteral("durumMetni"));
        QTRY_COMPARE(metin->property("text").toString(), Panel::mesaj(QStringLiteral("pasif")));
        QCOMPARE(durum->property("denemeNo").toInt(), 1);
        QVERIFY(!bul(acilis, QStringLiteral("qr"))->isVisible());  // the device is known
        QTRY_VERIFY(bul(acilis, QStringLiteral("yenile"))->hasActiveFocus());
        tus(Qt::Key_Return);
        QCOMPARE(durum->property("denemeNo").toInt(), 2);
        QTRY_VERIFY(!durum->property("mesgul").toBool());

        // MAC and KEY: selected with the mouse and copied.
        auto *kimlik = bul(acilis, QStringLiteral("kimlik"));
        QCOMPARE(kimlik->property("text").toString(), QStringLiteral("MAC: %1\nKEY: %2").arg(Kimlik::mac, Kimlik::key));
        const QPoint bas = kimlik->mapToScene(QPointF(1, 2)).toPoint();
        const QPoint son = kimlik->mapToScene(QPointF(kimlik->width() - 1, kimlik->height() - 2)).toPoint();
        QTest::mousePress(_pencere, Qt::LeftButton, {}, bas);
        QTest::mouseMove(_pencere, (bas + son) / 2);
        QTest::mouseMove(_pencere, son);
        QTest::mouseRelease(_pencere, Qt::LeftButton, {}, son);
        QTRY_VERIFY(kimlik->property("selectedText").toString().contains(Kimlik::key));
        QMetaObject::invokeMethod(kimlik, "copy");
        QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(Kimlik::mac));

        // The update dialog, over the splash; Esc closes it.
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(bul(acilis, QStringLiteral("guncelle"))));
        auto *pencere = bul<QObject>(acilis, QStringLiteral("guncellemePenceresi"));
        QVERIFY(pencere);
        QTRY_VERIFY(pencere->property("opened").toBool());
        QCOMPARE(pencere->property("width").toReal(), 560.0);
        tus(Qt::Key_Escape);
        QTRY_VERIFY(!bul<QObject>(acilis, QStringLiteral("guncellemePenceresi")));
        QCOMPARE(ustteki(), acilis);
    }
};

QTEST_MAIN(TstGirisAkisi)
#include "tst_giris_akisi.moc"
