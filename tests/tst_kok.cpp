// The application root: the screen stack with its first screen, the mouse back button, and the
// title bar that goes away in full screen without the screens losing their state.
#include "cekirdek/dil.h"
#include "cekirdek/pencere.h"
#include "gezgin.h"

#include <QCoro/QCoroTask>
#include <QQmlComponent>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

class TstKok : public QObject {
    Q_OBJECT
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    QQuickItem *_kok = nullptr;

    QQuickItem *yigin() const { return _kok->findChild<QQuickItem *>(QStringLiteral("yigin")); }
    int derinlik() const { return yigin()->property("depth").toInt(); }
    QQuickItem *baslikYuvasi() const { return _kok->findChild<QQuickItem *>(QStringLiteral("baslikYuvasi")); }

    // StackView's push and pop are script functions: call them through the engine.
    void yiginCagir(const char *islev, QObject *arguman = nullptr) {
        QJSValue y = _motor->newQObject(yigin());
        QJSValueList argumanlar;
        if (arguman) argumanlar << _motor->newQObject(arguman);
        const QJSValue sonuc = y.property(QLatin1String(islev)).callWithInstance(y, argumanlar);
        QVERIFY2(!sonuc.isError(), qPrintable(sonuc.toString()));
    }

    void geriTusunaBas() {
        QTest::mousePress(_pencere, Qt::BackButton, {}, QPoint(400, 300));
        QTest::mouseRelease(_pencere, Qt::BackButton, {}, QPoint(400, 300));
    }

    QQuickItem *ekranIt(const QByteArray &qml) {
        QQmlComponent bilesen(_motor);
        bilesen.setData(qml, QUrl());
        auto *ekran = qobject_cast<QQuickItem *>(bilesen.create());
        if (!ekran) qWarning() << bilesen.errorString();
        QQmlEngine::setObjectOwnership(ekran, QQmlEngine::CppOwnership);
        yiginCagir("push", ekran);
        return ekran;
    }

private Q_SLOTS:
    void initTestCase() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Dil::kur(QStringLiteral("tr"));
        _motor = new QQmlEngine(this);
        _motor->addImportPath(QStringLiteral("qrc:/qt/qml"));
        _pencere = new QQuickWindow;
        _pencere->resize(1280, 760);
        QQmlComponent bilesen(_motor, QUrl(QStringLiteral("qrc:/qt/qml/Pelinor/ZefiraUygulama.qml")));
        _kok = qobject_cast<QQuickItem *>(bilesen.create());
        QVERIFY2(_kok, qPrintable(bilesen.errorString()));
        _kok->setParentItem(_pencere->contentItem());
        _kok->setSize(_pencere->size());
        _pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(_pencere));
    }
    void cleanupTestCase() {
        delete _kok;
        delete _pencere;
    }

    void geriTusu() {
        QCOMPARE(derinlik(), 1);
        QCOMPARE(Gezgin::gezgin()->yigin(), yigin());
        geriTusunaBas();
        QCOMPARE(derinlik(), 1);  // the first screen stays

        ekranIt("import QtQuick\nItem {}");
        ekranIt("import QtQuick\nItem {}");
        QCOMPARE(derinlik(), 3);
        geriTusunaBas();
        QTRY_COMPARE(derinlik(), 2);
        // A screen may refuse to be closed this way.
        ekranIt("import QtQuick\nItem { property bool geriKapatabilir: false }");
        geriTusunaBas();
        QCOMPARE(derinlik(), 3);
        yiginCagir("pop");
        geriTusunaBas();
        QTRY_COMPARE(derinlik(), 1);
        geriTusunaBas();
        QCOMPARE(derinlik(), 1);

        // A left click is not taken by the back-button listener.
        auto *ekran = ekranIt("import QtQuick\nMouseArea { property int tik: 0; onClicked: tik++ }");
        QTRY_VERIFY(ekran->width() > 0 && !yigin()->property("busy").toBool());
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, QPoint(400, 300));
        QTRY_COMPARE(ekran->property("tik").toInt(), 1);
        geriTusunaBas();
        QTRY_COMPARE(derinlik(), 1);
    }

    void tamEkranBaslikCubugu() {
        auto *ekran = ekranIt("import QtQuick\nItem { property int durum: 7 }");
        QVERIFY(baslikYuvasi()->property("active").toBool());
        QCOMPARE(baslikYuvasi()->height(), 32.0);
        QCOMPARE(yigin()->y(), 32.0);

        QCoro::waitFor(Pencere::tamEkran(true));
        QVERIFY(!baslikYuvasi()->property("active").toBool());
        QCOMPARE(yigin()->y(), 0.0);
        QCOMPARE(yigin()->height(), 760.0);
        QCoro::waitFor(Pencere::tamEkran(false));
        QVERIFY(baslikYuvasi()->property("active").toBool());
        QCOMPARE(yigin()->y(), 32.0);

        // The same screen, with its state, is still on top.
        QCOMPARE(yigin()->property("currentItem").value<QQuickItem *>(), ekran);
        QCOMPARE(ekran->property("durum").toInt(), 7);
    }
};

QTEST_MAIN(TstKok)
#include "tst_kok.moc"
