// The radio screen's view in a real window, with the scripted player: it loads without QML
// warnings, shows the counts, rows and empty texts, forwards keys (the media keys too) to the
// controller, draws its buttons with the shared vector icons, and a click on a button of the box
// gives the keys back to the screen.
#include "gorunum_deneme.h"
#include "depolar/ayar.h"
#include "temel/dil.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"
#include "ekranlar/radyo/radyo_ekran.h"
#include "radyo_deneme.h"
#include "sahte_oynatici.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TstRadyoGorunum : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    QQuickItem *_ekran = nullptr;

    void ac() {
        QQmlComponent bilesen(_motor, QUrl(QStringLiteral("qrc:/qt/qml/Pelinor/ekranlar/radyo/RadyoEkran.qml")));
        _ekran = qobject_cast<QQuickItem *>(bilesen.create());
        if (!_ekran) qWarning().noquote() << bilesen.errorString();
        QVERIFY(_ekran);
        _ekran->setParentItem(_pencere->contentItem());
        _ekran->setSize(_pencere->size());
        _ekran->forceActiveFocus();
        QCoreApplication::processEvents();
    }
    RadyoEkran *durum() const { return _ekran->findChild<RadyoEkran *>(QStringLiteral("radyoDurum")); }
    // The shared icon of a button of the box: a Simge, with nothing drawn as a glyph of the font.
    static QQuickItem *simge(QQuickItem *dugme) {
        QQuickItem *s = dugme ? oge(dugme, QStringLiteral("simge")) : nullptr;
        if (!s || !QByteArray(s->metaObject()->className()).startsWith("Simge")) return nullptr;
        for (QQuickItem *c : dugme->findChildren<QQuickItem *>())
            if (c->property("text").isValid() && !c->property("text").toString().isEmpty()) return nullptr;
        return s;
    }
    // A media key pressed and released in the window (QTest::keyClick knows no text for them).
    void medyaTusu(Qt::Key tus) { QTest::sendKeyEvent(QTest::Click, _pencere, tus, QString(), Qt::NoModifier); }
    static bool metinBul(QQuickItem *kok, const QString &metin) {
        if (!kok->isVisible()) return false;
        if (kok->property("text").toString() == metin) return true;
        for (QQuickItem *c : kok->childItems())
            if (metinBul(c, metin)) return true;
        return false;
    }

private Q_SLOTS:
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        Dil::kur(QStringLiteral("tr"));
        RadyoEkran::_oynaticiYap = [](QObject *ebeveyn) { return new SahteOynatici(ebeveyn); };
        _motor = qmlMotoru(this);
        _pencere = acikPencere(1280, 720);
        QVERIFY(_pencere);
    }
    void cleanupTestCase() { delete _pencere; }
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qml|QML")));
        Veri::_bosalt();
        Veri::kategoriler = {{QStringLiteral("1"), QStringLiteral("Pop")}, {QStringLiteral("2"), QStringLiteral("Haber")}};
        Veri::radyolar = {istasyon("1", "1", QStringLiteral("<b>Pop FM</b>")), istasyon("2", "1", QStringLiteral("Rock FM")),
                          istasyon("3", "2", QString())};
        Veri::xtream = std::make_shared<const Xtream>(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("a"),
                                                      QStringLiteral("b"));
    }
    void cleanup() {
        delete _ekran;
        _ekran = nullptr;
        QCoreApplication::processEvents();
    }

    void gorunum() {
        ac();
        RadyoEkran *d = durum();
        QVERIFY(d);
        QTRY_VERIFY(metinBul(_ekran, QStringLiteral("3 istasyon")));
        QVERIFY(metinBul(_ekran, QStringLiteral("Tümü")));
        QVERIFY(metinBul(_ekran, QStringLiteral("<b>Pop FM</b>")));
        QVERIFY(metinBul(_ekran, QStringLiteral("Bir istasyon seçin")));
        QVERIFY(metinBul(_ekran, QStringLiteral("Enter ya da tıklayarak çalın")));

        QTest::keyClick(_pencere, Qt::Key_Down);
        QCOMPARE(d->imlec(), 1);
        QTest::keyClick(_pencere, Qt::Key_Return);
        QCOMPARE(d->calanSid(), QStringLiteral("2"));
        QTRY_VERIFY(metinBul(_ekran, QStringLiteral("Bağlanıyor…")));

        // A click on the large button (not playing: the station starts again), and the keys keep
        // working afterwards.
        auto *dugme = _ekran->findChild<QQuickItem *>(QStringLiteral("oynatDugme"));
        QVERIFY(dugme);
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, dugme->mapToScene(QPointF(dugme->width() / 2, dugme->height() / 2)).toPoint());
        auto *oynatici = static_cast<SahteOynatici *>(d->oynatici());
        QTRY_COMPARE(oynatici->cagrilarBaslayan(QStringLiteral("ac ")).size(), 2);
        QTest::keyClick(_pencere, Qt::Key_Up);
        QCOMPARE(d->imlec(), 0);
        QTest::keyClick(_pencere, Qt::Key_Left);
        QVERIFY(d->kategoride());
    }

    // Each button of the box shows the shared icon for its state, and the icon is really drawn:
    // the icon's square holds pixels of its colour.
    void simgeler() {
        ac();
        RadyoEkran *d = durum();
        auto *oynatici = static_cast<SahteOynatici *>(d->oynatici());
        auto ad = [this](const char *dugme) {
            QQuickItem *s = simge(oge(_ekran, QString::fromLatin1(dugme)));
            return s ? s->property("ad").toString() : QStringLiteral("<no icon>");
        };
        // How many pixels of the icon's square are near its colour.
        auto boyali = [this](const char *dugme) {
            QQuickItem *s = simge(oge(_ekran, QString::fromLatin1(dugme)));
            if (!s) return 0;
            const QColor renk = s->property("renk").value<QColor>();
            const QImage resim = _pencere->grabWindow();
            const QRect alan = s->mapRectToScene(QRectF(0, 0, s->width(), s->height())).toRect();
            int n = 0;
            for (int y = alan.top(); y <= alan.bottom(); ++y)
                for (int x = alan.left(); x <= alan.right(); ++x) {
                    const QColor p = resim.pixelColor(x * resim.width() / _pencere->width(), y * resim.height() / _pencere->height());
                    if (std::abs(p.red() - renk.red()) + std::abs(p.green() - renk.green()) + std::abs(p.blue() - renk.blue()) < 60) ++n;
                }
            return n * 100 / std::max(1, alan.width() * alan.height());
        };
        QTRY_COMPARE(ad("oncekiDugme"), QStringLiteral("onceki"));
        QCOMPARE(ad("oynatDugme"), QStringLiteral("oynat"));
        QCOMPARE(ad("sonrakiDugme"), QStringLiteral("sonraki"));
        QCOMPARE(ad("sessizDugme"), QStringLiteral("ses"));
        for (const char *dugme : {"oncekiDugme", "oynatDugme", "sonrakiDugme", "sessizDugme"})
            QTRY_VERIFY2(boyali(dugme) >= 8, dugme);

        QTest::keyClick(_pencere, Qt::Key_Return);
        oynatici->oynuyorYap(true);
        QTRY_COMPARE(ad("oynatDugme"), QStringLiteral("duraklat"));
        QTest::keyClick(_pencere, Qt::Key_M);
        QTRY_COMPARE(ad("sessizDugme"), QStringLiteral("sessiz"));
        for (const char *dugme : {"oynatDugme", "sessizDugme"}) QTRY_VERIFY2(boyali(dugme) >= 8, dugme);
        // The playing station's row: the equaliser, a pause symbol once stopped.
        auto *calan = oge(_ekran, QStringLiteral("calanSimge"));
        QVERIFY(calan);
        QVERIFY(QByteArray(calan->metaObject()->className()).startsWith("Simge"));
        QCOMPARE(calan->property("ad").toString(), QStringLiteral("ekolayzir"));
        QTest::keyClick(_pencere, Qt::Key_Space);
        oynatici->oynuyorYap(false);
        QTRY_COMPARE(calan->property("ad").toString(), QStringLiteral("duraklat"));
        QCOMPARE(ad("oynatDugme"), QStringLiteral("oynat"));
    }

    // The media keys through the window: Play starts or resumes, Pause stops, Play/Pause toggles.
    void medyaTuslari() {
        Ayar::sonRadyo.clear();  // the cursor on the first station
        ac();
        RadyoEkran *d = durum();
        auto *oynatici = static_cast<SahteOynatici *>(d->oynatici());
        auto acilis = [oynatici] { return oynatici->cagrilarBaslayan(QStringLiteral("ac ")).size(); };
        auto durdurma = [oynatici] { return oynatici->cagrilar.count(QStringLiteral("durdur")); };
        medyaTusu(Qt::Key_MediaPause);  // nothing to stop
        QCOMPARE(d->calanSid(), QString());
        medyaTusu(Qt::Key_MediaPlay);
        QCOMPARE(d->calanSid(), QStringLiteral("1"));
        QTRY_COMPARE(acilis(), 1);
        medyaTusu(Qt::Key_MediaPlay);  // connecting: left to finish
        oynatici->oynuyorYap(true);
        medyaTusu(Qt::Key_MediaPlay);  // playing: nothing
        QTest::qWait(50);
        QCOMPARE(acilis(), 1);
        QCOMPARE(durdurma(), 0);

        medyaTusu(Qt::Key_MediaPause);
        QCOMPARE(durdurma(), 1);
        oynatici->oynuyorYap(false);
        QTRY_VERIFY(metinBul(_ekran, QStringLiteral("Duraklatıldı")));
        medyaTusu(Qt::Key_MediaPause);  // stopped already
        QCOMPARE(durdurma(), 1);
        medyaTusu(Qt::Key_MediaPlay);   // resumes
        QTRY_COMPARE(acilis(), 2);
        QVERIFY(!d->durduruldu());
        QTRY_VERIFY(metinBul(_ekran, QStringLiteral("Bağlanıyor…")));

        oynatici->oynuyorYap(true);
        medyaTusu(Qt::Key_MediaTogglePlayPause);
        QCOMPARE(durdurma(), 2);
        oynatici->oynuyorYap(false);
        medyaTusu(Qt::Key_MediaTogglePlayPause);
        QTRY_COMPARE(acilis(), 3);
    }

    // A long list: the cursor walks down it and the column follows; the rows stay the same
    // objects (a move of the cursor does not rebuild the list).
    void uzunListe() {
        Veri::radyolar.clear();
        for (int i = 0; i < 60; ++i)
            Veri::radyolar.append(istasyon(QByteArray::number(100 + i).constData(), "1", QStringLiteral("İstasyon %1").arg(i)));
        ac();
        auto *liste = _ekran->findChild<QQuickItem *>(QStringLiteral("istasyonListesi"));
        QVERIFY(liste);
        QTRY_VERIFY(liste->property("count").toInt() == 60);
        // The row of station `i` among the list's items.
        auto satir = [liste](int i) -> QQuickItem * {
            for (QQuickItem *c : liste->property("contentItem").value<QQuickItem *>()->childItems())
                if (c->isVisible() && c->property("modelData").isValid() && c->property("index").toInt() == i) return c;
            return nullptr;
        };
        QVERIFY(satir(0));
        satir(0)->setProperty("isaretli", true);
        QTest::keyClick(_pencere, Qt::Key_Down);
        QTest::qWait(100);
        QVERIFY(satir(0));
        QVERIFY(satir(0)->property("isaretli").toBool());  // the same row, not a new one
        for (int i = 1; i < 40; ++i) QTest::keyClick(_pencere, Qt::Key_Down);
        QCOMPARE(durum()->imlec(), 40);
        // Row 40 is in sight: its bottom edge at the column's bottom at most.
        QTRY_VERIFY(liste->property("contentY").toReal() >= 41 * 50 - liste->height() - 0.5);
        QVERIFY(liste->property("contentY").toReal() <= 40 * 50 + 0.5);
        // Page Up on the first row plays the last, and the column follows to the end.
        QTest::keyClick(_pencere, Qt::Key_Home);  // not in the table: nothing happens
        QCOMPARE(durum()->imlec(), 40);
        for (int i = 0; i < 40; ++i) QTest::keyClick(_pencere, Qt::Key_Up);
        QTRY_COMPARE(liste->property("contentY").toReal(), 0.0);
        QTest::keyClick(_pencere, Qt::Key_PageUp);
        QCOMPARE(durum()->calanSid(), QStringLiteral("159"));
        QTRY_VERIFY(liste->property("contentY").toReal() >= 60 * 50 - liste->height() - 0.5);
    }

    // Every station in a hidden adult category: the count, and "Tümü" without a station.
    void bosKategori() {
        Veri::kategoriler.append({QStringLiteral("3"), QStringLiteral("Yetişkin +18")});
        Veri::radyolar = {istasyon("5", "3", QStringLiteral("Gece"))};
        ac();
        QTRY_VERIFY(metinBul(_ekran, QStringLiteral("Bu kategoride istasyon yok")));
        QVERIFY(metinBul(_ekran, QStringLiteral("1 istasyon")));
        QVERIFY(metinBul(_ekran, QStringLiteral("Bir istasyon seçin")));
        QVERIFY(!metinBul(_ekran, QStringLiteral("Bu hesapta radyo istasyonu yok")));
    }

    void bosHesap() {
        Veri::radyolar.clear();
        ac();
        QTRY_VERIFY(metinBul(_ekran, QStringLiteral("Bu hesapta radyo istasyonu yok")));
        QVERIFY(!metinBul(_ekran, QStringLiteral("Bir istasyon seçin")));
    }
};

QTEST_MAIN(TstRadyoGorunum)
#include "tst_radyo_gorunum.moc"
