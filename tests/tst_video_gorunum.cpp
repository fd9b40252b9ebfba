// The video view in a real window: the picture of a live stream is drawn, an open made before
// the view exists still gets its picture, the fit modes reach the player, and the display is
// kept awake only while the picture plays.
#include "demo_sureci.h"
#include "gorev.h"
#include "oynatici/mpv_oynatici.h"
#include "xtream/veri.h"
#include "oynatici/video_gorunum.h"
#include "xtream/xtream.h"

#include <QJsonObject>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

class TstVideoGorunum : public QObject {
    Q_OBJECT

    Demo _demo;
    QString _adres;

    static std::optional<QString> oku(MedyaOynatici &o, const QString &ad) {
        return sonuc(o.ozellikOku(ad)).first.value_or(std::nullopt);
    }
    // Share of pixels that are clearly not black.
    static double renkliOran(const QImage &resim) {
        qint64 renkli = 0;
        for (int y = 0; y < resim.height(); y += 2)
            for (int x = 0; x < resim.width(); x += 2) {
                const QRgb p = resim.pixel(x, y);
                if (qRed(p) + qGreen(p) + qBlue(p) > 60) ++renkli;
            }
        return double(renkli) / (double(resim.width() / 2) * double(resim.height() / 2));
    }

private Q_SLOTS:
    void initTestCase() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QVERIFY(_demo.baslat({}));
        QVERIFY(hatasi(Veri::yukle(QJsonObject{{"durum", "ok"}, {"domain", _demo.taban}, {"username", "demo"}, {"password", "demo"}})).isEmpty());
        QVERIFY(!Veri::kanallar.isEmpty());
        _adres = Veri::xtream->yayinAdresi(Veri::kanallar.first());
    }

    void resimCizilir() {
        OynaticiSecenekleri s;
        s.sesCikisi = false;
        MpvOynatici oynatici(s);
        // Opened before any view exists: the open waits for the view's render context.
        auto acilis = oynatici.ac(_adres, {{QStringLiteral("User-Agent"), QStringLiteral("Pelinor.Win." PELINOR_SURUM)}});

        QQuickWindow pencere;
        pencere.setColor(Qt::black);
        pencere.resize(640, 360);
        auto *gorunum = new VideoGorunum(pencere.contentItem());
        gorunum->setSize(QSizeF(640, 360));
        gorunum->oynaticiAyarla(&oynatici);
        QVERIFY(!EkranUyanik::tutuluyor());
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));

        QTRY_VERIFY_WITH_TIMEOUT(acilis.isReady(), 15000);
        QCOMPARE(sonuc(std::move(acilis)).first, true);
        QTRY_VERIFY_WITH_TIMEOUT(oynatici.durum().oynuyor, 15000);
        QVERIFY(EkranUyanik::tutuluyor());
        QTRY_VERIFY_WITH_TIMEOUT(gorunum->kareSayisi() > 10, 15000);
        QTest::qWait(200);
        const QImage resim = pencere.grabWindow();
        if (qEnvironmentVariableIsSet("PELINOR_RESIM_KAYDET")) resim.save(qEnvironmentVariable("PELINOR_RESIM_KAYDET"));
        QVERIFY(!resim.isNull());
        const double oran = renkliOran(resim);
        QVERIFY2(oran > 0.5, qPrintable(QString::number(oran)));

        // Fit modes.
        QCOMPARE(oku(oynatici, QStringLiteral("keepaspect")), QStringLiteral("yes"));
        gorunum->kipAyarla(QStringLiteral("doldur"));
        QTRY_COMPARE_WITH_TIMEOUT(oku(oynatici, QStringLiteral("panscan")).value_or(QString()).toDouble(), 1.0, 3000);
        gorunum->kipAyarla(QStringLiteral("uzat"));
        QTRY_COMPARE_WITH_TIMEOUT(oku(oynatici, QStringLiteral("keepaspect")), QStringLiteral("no"), 3000);
        QCOMPARE(oku(oynatici, QStringLiteral("panscan")).value_or(QString()).toDouble(), 0.0);
        gorunum->altyaziBosluguAyarla(60);
        QTRY_COMPARE_WITH_TIMEOUT(oku(oynatici, QStringLiteral("sub-margin-y")), QStringLiteral("60"), 3000);
        // A view with no height yet asks for more than libmpv takes: the highest it takes.
        gorunum->altyaziBosluguAyarla(93600);
        QTRY_COMPARE_WITH_TIMEOUT(oku(oynatici, QStringLiteral("sub-margin-y")), QStringLiteral("600"), 3000);

        // Awake only while playing and shown.
        oynatici.oynatDuraklat();
        QTRY_VERIFY_WITH_TIMEOUT(!EkranUyanik::tutuluyor(), 5000);
        oynatici.oynatDuraklat();
        QTRY_VERIFY_WITH_TIMEOUT(EkranUyanik::tutuluyor(), 5000);
        gorunum->setVisible(false);
        QVERIFY(!EkranUyanik::tutuluyor());
        gorunum->setVisible(true);
        QVERIFY(EkranUyanik::tutuluyor());
        delete gorunum;
        QVERIFY(!EkranUyanik::tutuluyor());
    }

    // The player may go before its view: the view lets go of the picture and goes on drawing.
    void oynaticiOnceGider() {
        QQuickWindow pencere;
        pencere.resize(320, 180);
        auto *gorunum = new VideoGorunum(pencere.contentItem());
        gorunum->setSize(QSizeF(320, 180));
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        {
            OynaticiSecenekleri s;
            s.sesCikisi = false;
            MpvOynatici oynatici(s);
            gorunum->oynaticiAyarla(&oynatici);
            auto acilis = oynatici.ac(_adres, {});
            QTRY_VERIFY_WITH_TIMEOUT(gorunum->kareSayisi() > 3, 15000);
        }
        QVERIFY(!gorunum->oynatici());
        QVERIFY(!EkranUyanik::tutuluyor());
        QTest::qWait(300);
        QVERIFY(!pencere.grabWindow().isNull());
    }
};

QTEST_MAIN(TstVideoGorunum)
#include "tst_video_gorunum.moc"
