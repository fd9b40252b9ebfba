// The radio screen's view in a real window, with the scripted player: it loads without QML
// warnings, shows the counts, rows and empty texts, forwards keys to the controller, and a click
// on a button of the box gives the keys back to the screen.
#include "cekirdek/dil.h"
#include "cekirdek/veri.h"
#include "cekirdek/xtream.h"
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
        _motor = new QQmlEngine(this);
        _motor->addImportPath(QStringLiteral("qrc:/qt/qml"));
        _pencere = new QQuickWindow;
        _pencere->resize(1280, 720);
        _pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(_pencere));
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
