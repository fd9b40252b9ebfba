// The shared controls in a real window: a toast replacing the one shown, masked and timed in
// virtual time; channel logos against a loopback server (loaded, or the service logo for
// addresses that are not "http" and for failed loads); the primary button's highlight rules;
// the back button.
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "temel/gizle.h"
#include "temel/saat.h"
#include "deneme_sunucusu.h"
#include "gorunum_deneme.h"
#include "gezgin.h"
#include "ortak/bildirim.h"
#include "ortak/ekran_denetcisi.h"
#include "ortak/menu_secimi.h"
#include "ortak/resim_agi.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <utility>

#include <sys/stat.h>

namespace {

QByteArray png(QColor renk, int boyut = 64) {
    QImage resim(boyut, boyut, QImage::Format_RGB32);
    resim.fill(renk);
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return veri;
}

bool kirmiziMi(QRgb p) {
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

const QColor kZemin(0x20, 0x50, 0xA0);

// A screen controller that counts its closing steps and hands out its guard.
class DenemeDenetcisi : public EkranDenetcisi {
public:
    int kapatmalar = 0;
    Bekci bekci() const { return _bekci(); }

protected:
    void _kapat() override { ++kapatmalar; }
};

// What the guard said after an await on the clock.
struct BekciSonucu {
    bool bitti = false, yasiyor = false, devam = false;
};
QCoro::Task<> bekciyleBekle(EkranDenetcisi::Bekci ben, BekciSonucu *sonuc) {
    co_await Saat::bekle(1000);
    sonuc->bitti = true;
    sonuc->yasiyor = ben.yasiyor();
    if (!ben) co_return;
    sonuc->devam = true;
}

// The lines of the menus below: a heading, two entries, a divider, a note, an entry.
QVariantList menuSatirlari() {
    return {menuSatiri(QStringLiteral("baslik"), QStringLiteral("Ses")), menuSecenegi(QStringLiteral("a"), QStringLiteral("Birinci"), QStringLiteral("1")),
            menuSecenegi(QStringLiteral("b"), QStringLiteral("İkinci")), menuSatiri(QStringLiteral("ayrac")),
            menuSatiri(QStringLiteral("not"), QStringLiteral("Not")), menuSecenegi(QStringLiteral("c"), QStringLiteral("Üçüncü"))};
}

QCoro::Task<> menuYanitiniYaz(EkranArayuzu *arayuz, QPointF nokta, QString secim, QString *yanit, bool *bitti) {
    auto soru = menuSor(*arayuz, QStringLiteral("Başlık"), menuSatirlari(), nokta, secim);
    *yanit = co_await soru;
    *bitti = true;
}

}  // namespace

class TstOrtak : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    QQuickItem *_sahne = nullptr;
    DenemeSunucusu _sunucu;

    QQuickItem *olustur(const QByteArray &qml, QQuickItem *ebeveyn = nullptr) {
        QQmlComponent bilesen(_motor);
        bilesen.setData("import QtQuick\nimport QtQuick.Controls.Basic\nimport Pelinor\n" + qml, QUrl());
        auto *oge = qobject_cast<QQuickItem *>(bilesen.create());
        if (!oge) qWarning().noquote() << bilesen.errorString();
        if (oge) oge->setParentItem(ebeveyn ? ebeveyn : _sahne);
        return oge;
    }
    template <typename T = QQuickItem>
    T *bul(QObject *kok, const QString &ad) {
        return kok->findChild<T *>(ad);
    }
    QImage goruntu() { return _pencere->grabWindow(); }
    // A visible element under `kok` (in the visual tree) showing `metin`.
    static bool metinBul(QQuickItem *kok, const QString &metin) {
        if (!kok->isVisible()) return false;
        if (kok->property("text").toString() == metin) return true;
        for (QQuickItem *c : kok->childItems())
            if (metinBul(c, metin)) return true;
        return false;
    }
    QPoint merkez(QQuickItem *oge) { return oge->mapToScene(QPointF(oge->width() / 2, oge->height() / 2)).toPoint(); }

private Q_SLOTS:
    void initTestCase() {
        qputenv("XDG_CACHE_HOME", _dizin.filePath(QStringLiteral("onbellek")).toUtf8());
        Dil::kur(QStringLiteral("tr"));
        _sunucu.cevapla("/kirmizi.png", {200, png(Qt::red), "image/png"});
        _sunucu.cevapla("/bozuk.png", {200, "bu bir resim değil", "image/png"});
        HazirCevap yavas{200, png(Qt::red), "image/png"};
        yavas.gecikmeMs = 1500;
        _sunucu.cevapla("/yavas.png", yavas);

        _motor = new QQmlEngine(this);
        _motor->addImportPath(QStringLiteral("qrc:/qt/qml"));
        ResimAgi::kur(_motor);
        _pencere = new QQuickWindow;
        _pencere->resize(900, 640);
        QQmlComponent bilesen(_motor);
        bilesen.setData("import QtQuick\nRectangle { color: '#2050A0'; width: 900; height: 640 }", QUrl());
        _sahne = qobject_cast<QQuickItem *>(bilesen.create());
        QVERIFY(_sahne);
        _sahne->setParentItem(_pencere->contentItem());
        _pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(_pencere));
    }
    void cleanupTestCase() {
        delete _sahne;
        delete _pencere;
    }
    void cleanup() {
        Saat::ayarla(nullptr);
        // Each test builds its own elements on the scene.
        for (QQuickItem *c : _sahne->childItems()) delete c;
        QTest::mouseMove(_pencere, QPoint(890, 630));
    }

    // The controllers' base: the interface property and its signal, closing once, and the guard
    // that stops an operation resumed after its screen was closed or destroyed.
    void ekranDenetcisi_data() {
        QTest::addColumn<int>("olay");  // 0: nothing, 1: closed, 2: destroyed during the wait
        QTest::newRow("open") << 0;
        QTest::newRow("closed meanwhile") << 1;
        QTest::newRow("destroyed meanwhile") << 2;
    }
    void ekranDenetcisi() {
        QFETCH(int, olay);
        SanalSaat saat;
        Saat::ayarla(&saat);
        auto *d = new DenemeDenetcisi;
        auto silici = qScopeGuard([&] { delete d; });
        QSignalSpy arayuzSinyali(d, &EkranDenetcisi::arayuzDegisti);
        EkranKoprusu kopru;
        QVERIFY(d->setProperty("arayuz", QVariant::fromValue<EkranArayuzu *>(&kopru)));
        d->arayuzAyarla(&kopru);
        QCOMPARE(d->property("arayuz").value<EkranArayuzu *>(), &kopru);
        QCOMPARE(arayuzSinyali.size(), 1);

        BekciSonucu sonuc;
        ayrikCalistir(bekciyleBekle(d->bekci(), &sonuc), "test wait");
        if (olay == 1) {
            d->kapandi();
            d->kapandi();
            QCOMPARE(d->kapatmalar, 1);
            QVERIFY(d->kapandiMi());
        }
        if (olay == 2) delete std::exchange(d, nullptr);
        saat.ilerlet(1000);
        QVERIFY(sonuc.bitti);
        QCOMPARE(sonuc.yasiyor, olay != 2);
        QCOMPARE(sonuc.devam, olay == 0);
        if (d) QCOMPARE(d->kapatmalar, olay == 1 ? 1 : 0);
    }

    // The menu's selection: the entry given (else the first) when it opens, the keys skipping
    // what cannot be chosen and going round the ends, Home and End, the pointer, and Enter.
    void menuSecimi_data() {
        QTest::addColumn<QString>("secim");
        QTest::addColumn<QList<int>>("tuslar");
        QTest::addColumn<int>("secili");
        QTest::addColumn<QString>("secilen");  // what Enter then chooses
        using L = QList<int>;
        QTest::newRow("first entry") << QString() << L{} << 1 << "a";
        QTest::newRow("given entry") << "b" << L{} << 2 << "b";
        QTest::newRow("unknown value") << "zz" << L{} << 1 << "a";
        QTest::newRow("a heading's value is not an entry") << "Ses" << L{} << 1 << "a";
        QTest::newRow("down over divider and note") << "b" << L{Qt::Key_Down} << 5 << "c";
        QTest::newRow("down round the end") << "c" << L{Qt::Key_Down} << 1 << "a";
        QTest::newRow("up round the start") << QString() << L{Qt::Key_Up} << 5 << "c";
        QTest::newRow("up over note and divider") << "c" << L{Qt::Key_Up} << 2 << "b";
        QTest::newRow("end") << QString() << L{Qt::Key_End} << 5 << "c";
        QTest::newRow("end then home") << QString() << L{Qt::Key_End, Qt::Key_Home} << 1 << "a";
        QTest::newRow("pointer on a heading") << "b" << L{-0} << 2 << "b";
        QTest::newRow("pointer on an entry") << "b" << L{-5} << 5 << "c";
    }
    void menuSecimi() {
        QFETCH(QString, secim);
        QFETCH(QList<int>, tuslar);
        QFETCH(int, secili);
        QFETCH(QString, secilen);
        MenuSecimi m;
        m.setProperty("secim", secim);
        m.setProperty("ogeler", menuSatirlari());
        QSignalSpy secildi(&m, &MenuSecimi::secildi);
        for (int t : tuslar) {
            if (t <= 0)
                m.uzerinde(-t);  // a negative or zero number: the pointer over that line
            else
                QVERIFY(m.tus(t));
        }
        QCOMPARE(m.secili(), secili);
        QVERIFY(!m.tus(Qt::Key_Escape));  // left to the menu, which closes
        QVERIFY(!m.tus(Qt::Key_Left));
        QCOMPARE(secildi.size(), 0);
        m.sec(3);  // a divider
        QCOMPARE(secildi.size(), 0);
        QVERIFY(m.tus(Qt::Key_Return));
        QCOMPARE(secildi.size(), 1);
        QCOMPARE(secildi.first().first().toString(), secilen);
    }

    // A menu with nothing to choose selects nothing, and Enter chooses nothing.
    void menuSecimiBos() {
        MenuSecimi m;
        m.ogelerAyarla({menuSatiri(QStringLiteral("baslik"), QStringLiteral("Yok")), menuSatiri(QStringLiteral("ayrac"))});
        QSignalSpy secildi(&m, &MenuSecimi::secildi);
        QCOMPARE(m.secili(), -1);
        for (int t : {int(Qt::Key_Down), int(Qt::Key_Up), int(Qt::Key_Home), int(Qt::Key_Return)}) QVERIFY(m.tus(t));
        QCOMPARE(secildi.size(), 0);
        m.ogelerAyarla({});
        QVERIFY(m.tus(Qt::Key_Down));
        QVERIFY(m.tus(Qt::Key_End));
        QVERIFY(m.tus(Qt::Key_Enter));
        QCOMPARE(secildi.size(), 0);
    }

    // The real menu over a screen, through its bridge: keys, a resting pointer and a click
    // choose; Esc answers nothing.
    void menuPenceresi() {
        auto *ekran = olustur("Item { id: e; width: 900; height: 640; EkranBaglantisi { ekran: e } }");
        QVERIFY(ekran);
        auto *kopru = ekran->findChild<EkranKoprusu *>();
        QString yanit;
        bool bitti = false;
        auto menu = [&] { return ekran->findChild<QObject *>(QStringLiteral("menuPenceresi")); };
        auto satir = [&](const char *ad) {
            return oge(menu()->property("contentItem").value<QQuickItem *>(), QLatin1String(ad));
        };
        auto gorev = menuYanitiniYaz(kopru, QPointF(40, 40), QStringLiteral("b"), &yanit, &bitti);
        QTRY_VERIFY(menu() && menu()->property("opened").toBool());
        QCOMPARE(menu()->property("secili").toInt(), 2);
        QTest::keyClick(_pencere, Qt::Key_Down);
        QCOMPARE(menu()->property("secili").toInt(), 5);
        QTest::keyClick(_pencere, Qt::Key_Home);
        QCOMPARE(menu()->property("secili").toInt(), 1);
        QTest::keyClick(_pencere, Qt::Key_End);
        QCOMPARE(menu()->property("secili").toInt(), 5);
        // The pointer resting on an entry selects it; the keys go on from there.
        QTest::mouseMove(_pencere, merkez(satir("oge_a")));
        QTRY_COMPARE(menu()->property("secili").toInt(), 1);
        QTest::keyClick(_pencere, Qt::Key_Down);
        QCOMPARE(menu()->property("secili").toInt(), 2);
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_VERIFY(bitti);
        QCOMPARE(yanit, QStringLiteral("b"));
        QTRY_VERIFY(!menu());

        bitti = false;
        auto ikinci = menuYanitiniYaz(kopru, QPointF(40, 40), QString(), &yanit, &bitti);
        QTRY_VERIFY(menu() && menu()->property("opened").toBool());
        QTest::keyClick(_pencere, Qt::Key_Escape);
        QTRY_VERIFY(bitti);
        QCOMPARE(yanit, QString());
        QTRY_VERIFY(!menu());

        bitti = false;
        auto ucuncu = menuYanitiniYaz(kopru, QPointF(40, 40), QString(), &yanit, &bitti);
        QTRY_VERIFY(menu() && menu()->property("opened").toBool());
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(satir("satir_4")));  // the note: nothing
        QTest::qWait(50);
        QVERIFY(!bitti);
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(satir("oge_c")));
        QTRY_VERIFY(bitti);
        QCOMPARE(yanit, QStringLiteral("c"));
    }

    // Images come through one disk cache in the application's cache folder.
    void resimOnbellegi() {
        const QString dizin = ResimAgi::dizin();
        QVERIFY(dizin.startsWith(_dizin.path()));
        auto *onbellek = qobject_cast<QNetworkDiskCache *>(_motor->networkAccessManager()->cache());
        QVERIFY(onbellek);
        QCOMPARE(onbellek->cacheDirectory(), dizin + u'/');
        QCOMPARE(onbellek->maximumCacheSize(), ResimAgi::kEnBuyuk);
    }

    // The cache folder is the user's alone whatever the umask: made 0700 with the folders above
    // it that were missing, and narrowed when an older version left it open.
    void resimOnbellegiYalnizSahibe_data() {
        QTest::addColumn<int>("maske");
        QTest::addColumn<bool>("eskisiVar");
        QTest::newRow("made, umask 0") << 0 << false;
        QTest::newRow("made, umask 022") << 022 << false;
        QTest::newRow("left open, umask 022") << 022 << true;
    }
    void resimOnbellegiYalnizSahibe() {
        QFETCH(int, maske);
        QFETCH(bool, eskisiVar);
        auto kip = [](const QString &yol) {  // octal, "700"
            struct stat bilgi {};
            if (::stat(QFile::encodeName(yol).constData(), &bilgi) != 0) return QStringLiteral("missing");
            return QString::number(bilgi.st_mode & 07777, 8);
        };
        QTemporaryDir kok;
        const QByteArray eskiYer = qgetenv("XDG_CACHE_HOME");
        const mode_t eskiMaske = ::umask(mode_t(maske));
        auto geriAl = qScopeGuard([&] {
            ::umask(eskiMaske);
            qputenv("XDG_CACHE_HOME", eskiYer);
        });
        qputenv("XDG_CACHE_HOME", kok.filePath(QStringLiteral("yeni/onbellek")).toUtf8());
        const QString dizin = ResimAgi::dizin();
        QVERIFY(dizin.startsWith(kok.path()));
        if (eskisiVar) {
            QVERIFY(QDir().mkpath(dizin));
            QVERIFY(::chmod(QFile::encodeName(dizin).constData(), 0755) == 0);
        }

        ResimAgi fabrika;
        std::unique_ptr<QNetworkAccessManager> ag(fabrika.create(nullptr));
        QVERIFY(qobject_cast<QNetworkDiskCache *>(ag->cache()));
        QCOMPARE(kip(dizin), QStringLiteral("700"));
        if (!eskisiVar) {
            // Everything made on the way: the cache root, the application's folder under it.
            for (QString yol = QFileInfo(dizin).absolutePath(); yol.startsWith(kok.path() + u'/');
                 yol = QFileInfo(yol).absolutePath())
                QCOMPARE(kip(yol), QStringLiteral("700"));
        }
    }

    // A second toast replaces the first at once and shows for its own full 1800 ms; texts are masked.
    void bildirim() {
        SanalSaat saat;
        Saat::ayarla(&saat);
        auto *yer = qobject_cast<BildirimYeri *>(olustur("Bildirimler { anchors.fill: parent }"));
        QVERIFY(yer);
        auto *kutu = bul(yer, QStringLiteral("bildirim"));
        auto *ogeIcinde = olustur("Item { width: 10; height: 10 }");
        QVERIFY(!kutu->isVisible());
        QCOMPARE(BildirimYeri::bul(ogeIcinde), yer);

        bildir(ogeIcinde, QStringLiteral("Birinci"));
        QTRY_COMPARE(kutu->opacity(), 1.0);
        QCOMPARE(bul(yer, QStringLiteral("bildirimMetni"))->property("text").toString(), QStringLiteral("Birinci"));
        const QPoint kose = kutu->mapToScene(QPointF(6, kutu->height() / 2)).toPoint();
        const QColor kutuRengi = goruntu().pixelColor(kose);
        QVERIFY2(qAbs(kutuRengi.red() - 48) < 12 && qAbs(kutuRengi.blue() - 48) < 12, qPrintable(kutuRengi.name()));
        QCOMPARE(kutu->width(), 420.0);

        saat.ilerlet(1000);
        const QString adresli = QStringLiteral("Sunucu http://10.20.30.40:8080/get.php yanıt vermedi");
        bildir(ogeIcinde, adresli);
        // The first is gone at once: no fade-out, the new text in its place.
        QVERIFY(kutu->opacity() < 0.5);
        const QString gosterilen = bul(yer, QStringLiteral("bildirimMetni"))->property("text").toString();
        QCOMPARE(gosterilen, Gizle::metin(adresli));
        QVERIFY(!gosterilen.contains(QStringLiteral("10.20.30.40")));
        QTRY_COMPARE(kutu->opacity(), 1.0);

        saat.ilerlet(1000);  // past the first toast's end
        QVERIFY(yer->gorunur());
        saat.ilerlet(799);
        QVERIFY(yer->gorunur());
        QCOMPARE(kutu->opacity(), 1.0);
        saat.ilerlet(1);
        QVERIFY(!yer->gorunur());
        QTRY_VERIFY(!kutu->isVisible());
        QTRY_COMPARE(goruntu().pixelColor(kose), kZemin);

        // From QML, through the singleton.
        auto *dugme = olustur("Item { id: oge; function soyle(m) { Bildirim.bildir(oge, m) } }");
        QMetaObject::invokeMethod(dugme, "soyle", Q_ARG(QVariant, QStringLiteral("Üçüncü")));
        QTRY_VERIFY(kutu->isVisible());
        QCOMPARE(yer->metin(), QStringLiteral("Üçüncü"));
    }

    // Without a toast host (or a window) a toast does nothing.
    void bildirimYeriYok() {
        auto *oge = olustur("Item {}");
        QCOMPARE(BildirimYeri::bul(oge), nullptr);
        bildir(oge, QStringLiteral("kimse yok"));
        bildir(nullptr, QStringLiteral("kimse yok"));
        QQuickItem yetim;
        QCOMPARE(BildirimYeri::bul(&yetim), nullptr);
    }

    void kanalLogosu_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("yuklenir");
        const QString taban = _sunucu.taban();
        QTest::newRow("http image") << taban + "/kirmizi.png" << true;
        QTest::newRow("ftp address") << QStringLiteral("ftp://127.0.0.1/kirmizi.png") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("relative path") << QStringLiteral("logolar/kirmizi.png") << false;
        QTest::newRow("file address") << QStringLiteral("file:///usr/share/pixmaps/debian-logo.png") << false;
        QTest::newRow("http 404") << taban + "/yok.png" << false;
        QTest::newRow("http not an image") << taban + "/bozuk.png" << false;
        int bos;
        {
            DenemeSunucusu gecici;
            bos = gecici.port();
        }
        QTest::newRow("nobody listening") << QStringLiteral("http://127.0.0.1:%1/kirmizi.png").arg(bos) << false;
        QTest::newRow("https, nobody listening") << QStringLiteral("https://127.0.0.1:%1/kirmizi.png").arg(bos) << false;
    }
    // A loaded logo fills the square; anything else ends with the service logo.
    void kanalLogosu() {
        QFETCH(QString, adres);
        QFETCH(bool, yuklenir);
        auto *logo = olustur("KanalLogo { x: 100; y: 100; boyut: 120 }");
        QVERIFY(logo);
        logo->setProperty("adres", adres);
        auto *resim = bul(logo, QStringLiteral("resim"));
        auto *yedek = bul(logo, QStringLiteral("yedek"));
        QTRY_VERIFY_WITH_TIMEOUT(resim->isVisible() || yedek->isVisible(), 10000);
        QCOMPARE(resim->isVisible(), yuklenir);
        QCOMPARE(yedek->isVisible(), !yuklenir);
        QCOMPARE(logo->width(), 120.0);
        if (!yuklenir) {
            QTRY_COMPARE(yedek->property("status").toInt(), 1);  // Image.Ready: the service logo
            QCOMPARE(yedek->x(), 120 * 0.08);
            QCOMPARE(yedek->width(), 120 * (1 - 0.16));
        }
        QTRY_COMPARE(kirmiziMi(goruntu().pixel(merkez(logo))), yuklenir);
    }

    // While an "http" logo loads, the square stays empty.
    void kanalLogosuYuklenirken() {
        auto *logo = olustur("KanalLogo { x: 100; y: 100; boyut: 120 }");
        logo->setProperty("adres", _sunucu.taban() + "/yavas.png");
        auto *resim = bul(logo, QStringLiteral("resim"));
        auto *yedek = bul(logo, QStringLiteral("yedek"));
        QTest::qWait(300);
        QVERIFY(!resim->isVisible());
        QVERIFY(!yedek->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(resim->isVisible(), 10000);
        QVERIFY(!yedek->isVisible());
    }

    // Highlighted while the keyboard focus is shown on it or the mouse is over it, the most
    // recent change winning; Enter, Space and a click run it.
    void kirmiziDugme() {
        auto *kapsam = olustur("FocusScope { anchors.fill: parent; focus: true\n"
                               " property int birTik: 0; property int ikiTik: 0\n"
                               " Row { x: 100; y: 300; spacing: 40\n"
                               "  KirmiziDugme { objectName: 'bir'; text: 'Bir'; yaziBoyu: 20; otomatikOdak: true; onClicked: birTik++ }\n"
                               "  KirmiziDugme { objectName: 'iki'; text: 'İki'; yaziBoyu: 20; onClicked: ikiTik++ } } }");
        QVERIFY(kapsam);
        kapsam->forceActiveFocus();
        auto *bir = bul(kapsam, QStringLiteral("bir"));
        auto *iki = bul(kapsam, QStringLiteral("iki"));
        auto vurgulu = [](QQuickItem *d) { return d->property("vurgulu").toBool(); };

        // Given the focus when shown: highlighted, framed and grown.
        QTRY_VERIFY(bir->hasActiveFocus());
        QVERIFY(vurgulu(bir));
        QTRY_COMPARE(bir->scale(), 1.05);
        QCOMPARE(bul(bir, QStringLiteral("zemin"))->property("border").value<QObject *>()->property("width").toReal(), 2.0);
        QVERIFY(!vurgulu(iki));
        QCOMPARE(iki->scale(), 1.0);

        QTest::keyClick(_pencere, Qt::Key_Return);
        QTest::keyClick(_pencere, Qt::Key_Enter);
        QTest::keyClick(_pencere, Qt::Key_Space);
        QTRY_COMPARE(kapsam->property("birTik").toInt(), 3);

        // The mouse over the focused button and away again removes its highlight; focus stays.
        QTest::mouseMove(_pencere, merkez(bir));
        QTRY_VERIFY(bir->property("hovered").toBool());
        QVERIFY(vurgulu(bir));
        QTest::mouseMove(_pencere, QPoint(600, 100));
        QTRY_VERIFY(!vurgulu(bir));
        QVERIFY(bir->hasActiveFocus());
        QTRY_COMPARE(bir->scale(), 1.0);

        // Tab moves the shown focus.
        QTest::keyClick(_pencere, Qt::Key_Tab);
        QTRY_VERIFY(iki->hasActiveFocus());
        QVERIFY(vurgulu(iki));
        QVERIFY(!vurgulu(bir));

        // Hovering the other button highlights it; both can be highlighted, each by its latest change.
        QTest::mouseMove(_pencere, merkez(bir));
        QTRY_VERIFY(vurgulu(bir));
        QVERIFY(vurgulu(iki));
        // A click runs it; focus that came from the mouse is not shown once the mouse leaves.
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(bir));
        QTRY_COMPARE(kapsam->property("birTik").toInt(), 4);
        QTest::mouseMove(_pencere, QPoint(600, 100));
        QTRY_VERIFY(!vurgulu(bir));
        QTRY_VERIFY(!vurgulu(iki));
        QCOMPARE(kapsam->property("ikiTik").toInt(), 0);

        // Pixels: green face, white frame while highlighted.
        QTest::mouseMove(_pencere, merkez(iki));
        QTRY_COMPARE(iki->scale(), 1.05);
        const QImage g = goruntu();
        const QPointF sol = iki->mapToScene(QPointF(1, iki->height() / 2));
        const QColor yuz = g.pixelColor(iki->mapToScene(QPointF(iki->width() / 2, 5)).toPoint());
        QVERIFY2(yuz.green() > 140 && yuz.red() < 60, qPrintable(yuz.name()));
        const QColor cerceve = g.pixelColor(sol.toPoint());
        QVERIFY2(cerceve.red() > 200 && cerceve.green() > 200 && cerceve.blue() > 200, qPrintable(cerceve.name()));
    }

    // Without an action the back button closes the top screen, never the first; with one it runs
    // the action. It reacts to the mouse only.
    void geriDugme() {
        auto *kok = olustur("Item { anchors.fill: parent\n"
                            " property int tik: 0\n"
                            " StackView { id: y; objectName: 'yigin'; anchors.fill: parent; initialItem: Item {} }\n"
                            " Connections { target: Gezgin; function onUstuKapat() { y.pop() } }\n"
                            " function it() { y.push(Qt.createComponent('qrc:/qt/qml/Pelinor/ortak/YakindaEkran.qml'), {}, StackView.Immediate) }\n"
                            " GeriDugme { objectName: 'geri'; x: 20; y: 20 }\n"
                            " GeriDugme { objectName: 'eylemli'; x: 20; y: 100; etiket: 'Kapat'; eylem: () => tik++ }\n"
                            " KirmiziDugme { objectName: 'odak'; x: 300; y: 20; text: 'X'; focus: true } }");
        QVERIFY(kok);
        auto *yigin = bul(kok, QStringLiteral("yigin"));
        Gezgin::gezgin()->yiginAyarla(yigin);
        auto *geri = bul(kok, QStringLiteral("geri"));
        auto *eylemli = bul(kok, QStringLiteral("eylemli"));
        QTRY_VERIFY(geri->width() > 0);

        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(geri));
        QCOMPARE(yigin->property("depth").toInt(), 1);
        QMetaObject::invokeMethod(kok, "it");
        QCOMPARE(yigin->property("depth").toInt(), 2);
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(geri));
        QTRY_COMPARE(yigin->property("depth").toInt(), 1);

        QMetaObject::invokeMethod(kok, "it");
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(eylemli));
        QCOMPARE(kok->property("tik").toInt(), 1);
        QCOMPARE(yigin->property("depth").toInt(), 2);
        QVERIFY(metinBul(geri, QStringLiteral("Geri")));
        QVERIFY(metinBul(eylemli, QStringLiteral("Kapat")));

        // Hover: green with a white frame, a tooltip; never in the keyboard's way.
        QTest::mouseMove(_pencere, merkez(geri));
        QTRY_VERIFY(geri->property("uzerinde").toBool());
        QTRY_COMPARE(geri->property("color").value<QColor>(), QColor(0x22, 0xA0, 0x5A));
        QTRY_VERIFY(metinBul(_pencere->contentItem(), QStringLiteral("Geri (Esc)")));
        auto *odak = bul(kok, QStringLiteral("odak"));
        odak->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(_pencere, Qt::Key_Tab);
            QVERIFY(!geri->hasActiveFocus());
            QVERIFY(!eylemli->hasActiveFocus());
        }
        Gezgin::gezgin()->yiginAyarla(nullptr);
    }

    void afisYedek() {
        auto *yedek = olustur("AfisYedek { x: 100; y: 50; width: 200; height: 400 }");
        QVERIFY(yedek);
        QTRY_VERIFY(!goruntu().isNull());
        const QImage g = goruntu();
        // The green square's centre: 0.36 W wide, centred horizontally.
        const QList<QQuickItem *> cocuklar = yedek->childItems().first()->childItems();
        QQuickItem *kare = cocuklar.first();
        QCOMPARE(kare->width(), 72.0);
        QCOMPARE(kare->height(), 72.0);
        const QColor kenar = g.pixelColor(kare->mapToScene(QPointF(6, kare->height() / 2)).toPoint());
        QVERIFY2(kenar.green() > 140 && kenar.red() < 60, qPrintable(kenar.name()));
        // Column: square, 0.12 W gap, logo with 0.1 W margins, 0.2 W gap; centred vertically.
        QQuickItem *logo = cocuklar.at(2);
        QCOMPARE(logo->width(), 160.0);
        QCOMPARE(logo->x(), 20.0);
        const qreal toplam = 72 + 24 + logo->height() + 40;
        QCOMPARE(yedek->childItems().first()->height(), toplam);
        QVERIFY(qAbs(yedek->childItems().first()->y() - (400 - toplam) / 2) <= 0.5);
    }
};

QTEST_MAIN(TstOrtak)
#include "tst_ortak.moc"
