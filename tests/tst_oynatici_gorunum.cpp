// The film player's view in a real window on a screen stack, with real libmpv playing the demo
// provider's streams: the bars and the pointer hide while the pointer rests on a playing film,
// the subtitles sit on a box, the sound stops as soon as the screen starts to close, a film cut
// again after a good stretch of playback is opened again each time, and a film served without a
// length plays on without being taken for a stall.
#include "gorunum_deneme.h"
#include "temel/dil.h"
#include "depolar/izleme.h"
#include "temel/saat.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"
#include "demo_sureci.h"
#include "ekranlar/oynatici/oynatici_ekran.h"
#include "gorev.h"
#include "oynatici/video_gorunum.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TstOynaticiGorunum : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    QString _kayit;
    Demo _demo;
    SanalSaat _saat;
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    QQuickItem *_yigin = nullptr;
    Afis _film, _kesikFilm;

    // The stack with a screen under the player, whose pop slides for a while: long enough to
    // see what happens while the player's screen leaves.
    void yiginKur() {
        QQmlComponent bilesen(_motor);
        bilesen.setData(R"(
            import QtQuick
            import QtQuick.Controls.Basic
            import Pelinor
            StackView {
                id: yigin
                initialItem: Item {}
                popExit: Transition { NumberAnimation { property: "x"; to: yigin.width; duration: 1500 } }
                Component.onCompleted: Gezgin.yigin = yigin
                function kapat() { if (yigin.depth > 1) yigin.pop(null, StackView.Immediate) }
                function oynat(liste, konum) {
                    return yigin.push("qrc:/qt/qml/Pelinor/ekranlar/oynatici/OynaticiEkran.qml",
                                      { liste: liste, konum: konum })
                }
            })",
                        QUrl());
        _yigin = qobject_cast<QQuickItem *>(bilesen.create());
        if (!_yigin) qWarning().noquote() << bilesen.errorString();
        QVERIFY(_yigin);
        _yigin->setParentItem(_pencere->contentItem());
        _yigin->setSize(_pencere->size());
        _yigin->forceActiveFocus();
    }
    // Pushes the player with one item and waits until its picture plays.
    QQuickItem *oynat(const QString &adres, QVariant konum = {}, bool resimBekle = true) {
        QVariant ekran;
        const QVariantList liste{Parca{adres, QStringLiteral("Deneme filmi"), QString(), QStringLiteral("f1")}.harita()};
        QMetaObject::invokeMethod(_yigin, "oynat", Q_RETURN_ARG(QVariant, ekran), Q_ARG(QVariant, QVariant(liste)),
                                  Q_ARG(QVariant, konum));
        auto *oge = ekran.value<QQuickItem *>();
        if (!oge) return nullptr;
        if (!QTest::qWaitFor([&] { return durum(oge) && durum(oge)->oynuyor(); }, 20000)) return nullptr;
        if (resimBekle) {
            auto *video = oge->findChild<VideoGorunum *>(QStringLiteral("video"));
            if (!video || !QTest::qWaitFor([&] { return video->kareSayisi() > 5; }, 20000)) return nullptr;
        }
        return oge;
    }
    static OynaticiEkran *durum(QQuickItem *ekran) {
        return ekran->findChild<OynaticiEkran *>(QStringLiteral("oynaticiDurum"));
    }
    QQuickItem *oge(QQuickItem *ekran, const char *ad) const {
        return ekran->findChild<QQuickItem *>(QString::fromLatin1(ad));
    }
    // Both bars are out of the picture: the top one above it, the bottom one below it.
    bool cubuklarGizli(QQuickItem *ekran) const {
        QQuickItem *ust = oge(ekran, "ustCubuk"), *alt = oge(ekran, "altCubuk");
        return ust->y() <= -ust->height() + 0.5 && alt->y() >= ekran->height() - 0.5;
    }
    bool cubuklarGorunur(QQuickItem *ekran) const {
        QQuickItem *ust = oge(ekran, "ustCubuk"), *alt = oge(ekran, "altCubuk");
        return ust->y() >= -0.5 && alt->y() <= ekran->height() - alt->height() + 0.5;
    }
    static std::optional<QString> oku(MedyaOynatici *o, const QString &ad) {
        return sonuc(o->ozellikOku(ad)).first.value_or(std::nullopt);
    }
    // Stream requests the demo logged whose path holds `parca`.
    int istekSayisi(const QString &parca) const {
        QFile f(_kayit);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        int n = 0;
        while (!f.atEnd()) {
            const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
            if (o.value(QStringLiteral("yol")).toString().contains(parca)) ++n;
        }
        return n;
    }
    // Closes the player's screen, if one is open, and waits until the stack is still.
    void kapat() {
        QMetaObject::invokeMethod(_yigin, "kapat");
        QTRY_VERIFY_WITH_TIMEOUT(!_yigin->property("busy").toBool() && _yigin->property("depth").toInt() == 1, 10000);
    }

private Q_SLOTS:
    void initTestCase() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QVERIFY(_dizin.isValid());
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        Dil::kur(QStringLiteral("tr"));
        QCoro::waitFor(Izleme::yukle());
        _kayit = _dizin.filePath(QStringLiteral("kayit.jsonl"));
        // Find the films first, then start the demo again with a fault on one of them.
        const QJsonObject giris{{"durum", "ok"}, {"username", "demo"}, {"password", "demo"}};
        {
            Demo kesif;
            QVERIFY(kesif.baslat({}));
            QJsonObject g = giris;
            g.insert(QStringLiteral("domain"), kesif.taban);
            QVERIFY(hatasi(Veri::yukle(g)).isEmpty());
        }
        for (const Afis &a : std::as_const(Veri::filmler)) {
            if (a.uzanti == u"mkv" && _film.id.isEmpty()) _film = a;
            if (a.uzanti == u"mp4" && _kesikFilm.id.isEmpty()) _kesikFilm = a;
        }
        QVERIFY(!_film.id.isEmpty() && !_kesikFilm.id.isEmpty());
        QVERIFY(_demo.baslat({QStringLiteral("--kayit"), _kayit, QStringLiteral("--yayin-arizasi"),
                              _kesikFilm.id + QStringLiteral(":kesik:32")}));
        QJsonObject g = giris;
        g.insert(QStringLiteral("domain"), _demo.taban);
        QVERIFY(hatasi(Veri::yukle(g)).isEmpty());
        _motor = qmlMotoru(this);
        _pencere = acikPencere(1280, 720);
        QVERIFY(_pencere);
        _pencere->setColor(Qt::black);
        yiginKur();
    }
    void cleanupTestCase() {
        delete _yigin;
        delete _pencere;
    }
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("qml|QML"))); }
    void cleanup() {
        kapat();
        Saat::ayarla(nullptr);
    }

    // The pointer moved once, then rests on the playing film: hover events keep coming where it
    // is (Qt sends one for every frame the video draws, and the test adds its own), and the bars
    // and the pointer are gone 4 s after the movement. The next real movement brings them back.
    void duranFare() {
        Saat::ayarla(&_saat);
        QQuickItem *ekran = oynat(Veri::xtream->filmAdresi(_film.id, _film.uzanti));
        QVERIFY(ekran);
        const QPoint yer(640, 360);
        QTest::mouseMove(_pencere, yer);
        QTRY_VERIFY(cubuklarGorunur(ekran));
        for (int i = 0; i < 40; ++i) {
            QTest::mouseMove(_pencere, yer);
            QHoverEvent hover(QEvent::HoverMove, yer, _pencere->mapToGlobal(yer), yer);
            QCoreApplication::sendEvent(_pencere, &hover);
            QTest::qWait(25);  // frames of the playing video come meanwhile
            _saat.ilerlet(100);
        }
        QVERIFY(durum(ekran)->oynuyor());
        QVERIFY(!durum(ekran)->cubuklar());
        QTRY_VERIFY(cubuklarGizli(ekran));
        QCOMPARE(_pencere->cursor().shape(), Qt::BlankCursor);

        QTest::mouseMove(_pencere, yer + QPoint(30, 10));
        QTRY_VERIFY(cubuklarGorunur(ekran));
        QCOMPARE(_pencere->cursor().shape(), Qt::ArrowCursor);
        // A key of the table counts as an action: 3 s on, without movement, they hide again.
        QTest::keyClick(_pencere, Qt::Key_Right);
        _saat.ilerlet(2900);
        QVERIFY(durum(ekran)->cubuklar());
        _saat.ilerlet(200);
        QTRY_VERIFY(cubuklarGizli(ekran));
    }

    // The subtitles: white on a translucent black box, 1.3 lines apart, kept off the bottom
    // bar. The picture is paused on a subtitle (Space) and saved when PELINOR_RESIM_KAYDET
    // names a file.
    void altyaziKutusu() {
        QQuickItem *ekran = oynat(Veri::xtream->filmAdresi(_film.id, _film.uzanti));
        QVERIFY(ekran);
        MedyaOynatici *o = durum(ekran)->oynatici();
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().altyaziIzleri.size() == 3, 10000);
        o->altyaziIziSec(o->durum().altyaziIzleri.last().id);
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().konumMs > 2500, 15000);
        QTest::keyClick(_pencere, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!o->durum().oynuyor, 5000);
        QCOMPARE(oku(o, QStringLiteral("sub-back-color")).value_or(QString()).toUpper(), QStringLiteral("#99000000"));
        QCOMPARE(oku(o, QStringLiteral("sub-color")).value_or(QString()).toUpper(), QStringLiteral("#FFFFFFFF"));
        QCOMPARE(oku(o, QStringLiteral("sub-border-size")).value_or(QString()).toDouble(), 0.0);
        QCOMPARE(oku(o, QStringLiteral("sub-font-size")).value_or(QString()).toDouble(), 34.0);
        // 0.3 of 34 pixels of a 720-line window between lines.
        QCOMPARE(oku(o, QStringLiteral("sub-ass-line-spacing")).value_or(QString()).toDouble(), 10.0);
        QCOMPARE(oku(o, QStringLiteral("sub-margin-y")), QStringLiteral("130"));
        QTest::qWait(500);
        if (qEnvironmentVariableIsSet("PELINOR_RESIM_KAYDET"))
            _pencere->grabWindow().save(qEnvironmentVariable("PELINOR_RESIM_KAYDET"));
    }

    // Back (Esc): the sound stops at once, while the screen is still sliding away.
    void kapanirkenSes() {
        QQuickItem *ekran = oynat(Veri::xtream->filmAdresi(_film.id, _film.uzanti));
        QVERIFY(ekran);
        QPointer<MedyaOynatici> o = durum(ekran)->oynatici();
        QPointer<QQuickItem> giden = ekran;
        QTest::keyClick(_pencere, Qt::Key_Escape);
        QTRY_VERIFY(_yigin->property("busy").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!giden || !o || !o->durum().oynuyor, 5000);
        QVERIFY2(giden && o, "the screen was gone before its sound stopped");
        QVERIFY(_yigin->property("busy").toBool());  // still sliding
        QCOMPARE(oku(o, QStringLiteral("idle-active")), QStringLiteral("yes"));
        QTRY_VERIFY_WITH_TIMEOUT(!giden, 10000);
    }

    // Every connection to the film is cut 32 s after where it starts. Opened at 1:00, it is cut
    // at about 1:32 and opened there again; cut again at about 2:04, after a good stretch of
    // playback, it is opened there once more and plays to its end (2:30): "Bitti", never an
    // error.
    void tekrarKesilen() {
        const QString adres = Veri::xtream->filmAdresi(_kesikFilm.id, _kesikFilm.uzanti);
        QQuickItem *ekran = oynat(adres, 60);
        QVERIFY(ekran);
        OynaticiEkran *d = durum(ekran);
        QElapsedTimer sure;
        sure.start();
        while (!d->bitti() && sure.elapsed() < 150000) {
            QTest::qWait(500);
            QVERIFY2(d->hata().isEmpty(), qPrintable(QStringLiteral("%1 at %2 ms").arg(d->hata()).arg(d->gosterilenMs())));
        }
        QVERIFY(d->bitti());
        QVERIFY(d->hata().isEmpty());
        QVERIFY(oge(ekran, "mesaj")->isVisible());
        // Opened three times: each open asks for the film from where it plays.
        QVERIFY2(istekSayisi(QUrl(adres).path()) >= 3, qPrintable(QString::number(istekSayisi(QUrl(adres).path()))));
    }

    // A film served as MPEG-TS without a length plays for a minute: it is never opened again,
    // no error shows, and its position has moved on all along.
    void uzunluksuzFilm() {
        const QString adres = Veri::xtream->filmAdresi(_film.id, QStringLiteral("ts"));
        const QString yol = QUrl(adres).path();
        QQuickItem *ekran = oynat(adres);
        QVERIFY(ekran);
        OynaticiEkran *d = durum(ekran);
        QCOMPARE(istekSayisi(yol), 1);
        QElapsedTimer sure;
        sure.start();
        qint64 onceki = 0;
        while (sure.elapsed() < 60000) {
            QTest::qWait(5000);
            QVERIFY2(d->hata().isEmpty(), qPrintable(d->hata()));
            const qint64 simdi = d->oynatici()->durum().konumMs;
            QVERIFY2(simdi > onceki, qPrintable(QStringLiteral("%1 after %2").arg(simdi).arg(onceki)));
            onceki = simdi;
        }
        QVERIFY(d->oynuyor());
        QVERIFY(onceki > 55000);
        QCOMPARE(istekSayisi(yol), 1);
        QPointer<OynaticiEkran> kalan = d;
        QTest::keyClick(_pencere, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!kalan, 10000);
    }
};

QTEST_MAIN(TstOynaticiGorunum)
#include "tst_oynatici_gorunum.moc"
