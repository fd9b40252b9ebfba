// The application root: the screen stack with its first screen, the mouse back button, and the
// title bar that goes away in full screen without the screens losing their state.
#include "temel/dil.h"
#include "pencere/pencere.h"
#include "gezgin.h"
#include "ortak/ekran_arayuzu.h"

#include <QCoro/QCoroTask>
#include <QQmlComponent>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Asks `kopru` for the exit dialog and notes its answer once it has closed.
QCoro::Task<> cikisSor(EkranKoprusu *kopru, QString *yanit, bool *bitti) {
    // The task starts at once and goes on after the caller drops its handle, so `kopru`, `yanit`
    // and `bitti` have to outlive the dialog. The caller makes sure of that by waiting for
    // `bitti`.
    auto soru = kopru->sor(QStringLiteral("CikisPenceresi"), {});
    *yanit = co_await soru;
    *bitti = true;
}

// Sends one key event with a chosen autorepeat flag. Delivery is synchronous, so the handlers have
// run when this returns. Space carries its text as a real key press would; the other keys have
// none.
void tusGonder(QWindow *pencere, QEvent::Type tur, int tus, bool tekrar) {
    QKeyEvent olay(tur, tus, Qt::NoModifier, tus == Qt::Key_Space ? QStringLiteral(" ") : QString(), tekrar);
    QCoreApplication::sendEvent(pencere, &olay);
}
}  // namespace

class TstKok : public QObject {
    Q_OBJECT
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    // Has the window's content item as its visual parent but no QObject parent, so it is deleted
    // separately.
    QQuickItem *_kok = nullptr;

    QQuickItem *yigin() const { return _kok->findChild<QQuickItem *>(QStringLiteral("yigin")); }
    // Counts the first screen too: 1 means that nothing has been pushed.
    int derinlik() const { return yigin()->property("depth").toInt(); }
    QQuickItem *baslikYuvasi() const { return _kok->findChild<QQuickItem *>(QStringLiteral("baslikYuvasi")); }

    // StackView's push and pop are script functions: call them through the engine.
    void yiginCagir(const char *islev, QObject *arguman = nullptr) {
        QJSValue y = _motor->newQObject(yigin());
        QJSValueList argumanlar;
        if (arguman) argumanlar << _motor->newQObject(arguman);
        // The stack is passed as `this`; a plain call would run the function without its object.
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
        // The screen has no QObject parent, so wrapping it for the push would hand it to the
        // JavaScript garbage collector. Explicit C++ ownership keeps the pointer returned here
        // valid after a pop.
        QQmlEngine::setObjectOwnership(ekran, QQmlEngine::CppOwnership);
        yiginCagir("push", ekran);
        return ekran;
    }

private Q_SLOTS:
    void initTestCase() {
        // The graphics API has to be chosen before the first window is created; the software
        // renderer needs no GPU.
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
        // The size is set by hand once; the 760 expected in tamEkranBaslikCubugu comes from here.
        _kok->setSize(_pencere->size());
        _pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(_pencere));
    }
    void cleanupTestCase() {
        // The root goes before the window, while the content item it sits in still exists.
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
        // A pop called directly takes off the screen that refused the back button: 3 becomes 2,
        // and the next press brings it to 1.
        yiginCagir("pop");
        geriTusunaBas();
        QTRY_COMPARE(derinlik(), 1);
        geriTusunaBas();
        QCOMPARE(derinlik(), 1);

        // A left click is not taken by the back-button listener.
        auto *ekran = ekranIt("import QtQuick\nMouseArea { property int tik: 0; onClicked: tik++ }");
        // StackView blocks mouse input while a transition runs, and an item without a size gets no
        // click, so both have to be settled first.
        QTRY_VERIFY(ekran->width() > 0 && !yigin()->property("busy").toBool());
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, QPoint(400, 300));
        QTRY_COMPARE(ekran->property("tik").toInt(), 1);
        geriTusunaBas();
        QTRY_COMPARE(derinlik(), 1);
    }

    // The back button closes the newest dialog first (as dismissed), then screens; a screen that
    // refuses to be closed gets the request as its own back action.
    void geriTusuPencereVeRet() {
        auto *ekran = ekranIt("import QtQuick\nimport Pelinor\nItem { id: e; EkranBaglantisi { ekran: e } }");
        QTRY_VERIFY(!yigin()->property("busy").toBool());
        auto *kopru = ekran->findChild<EkranKoprusu *>();
        QVERIFY(kopru);
        // The placeholder tells "no answer yet" from the empty answer that a dismissed dialog
        // gives.
        QString yanit = QStringLiteral("-");
        bool bitti = false;
        cikisSor(kopru, &yanit, &bitti);
        QObject *pencere = nullptr;
        // The dialog is looked up again on each try, since it may not exist yet, and the press
        // waits until it is fully open.
        QTRY_VERIFY((pencere = ekran->findChild<QObject *>(QStringLiteral("cikisPenceresi"))) &&
                    pencere->property("opened").toBool());
        geriTusunaBas();
        QTRY_VERIFY(bitti);
        QCOMPARE(yanit, QString());
        QCOMPARE(derinlik(), 2);  // the screen under the dialog stays
        geriTusunaBas();
        QTRY_COMPARE(derinlik(), 1);

        auto *reddeden = ekranIt("import QtQuick\nItem { property bool geriKapatabilir: false; property int geri: 0;"
                                 " function geriIstegi() { geri++ } }");
        geriTusunaBas();
        geriTusunaBas();
        QCOMPARE(reddeden->property("geri").toInt(), 2);
        QCOMPARE(derinlik(), 2);
        // The back button cannot remove this screen, so the test pops it itself.
        yiginCagir("pop");
        QTRY_COMPARE(derinlik(), 1);
    }

    // A screen's replacement (one screen, or the whole stack) waits while another item is on top
    // of the stack (a panel message) or the stack is moving, and is done once the screen is on top
    // and the stack still; the screen's dialogs open over it, answer, and go.
    void degisimBekler_data() {
        QTest::addColumn<int>("engel");    // 0: none, 1: an item on top, 2: the stack moving
        QTest::addColumn<bool>("yiginin");  // the whole stack rather than one screen
        QTest::newRow("free, one screen") << 0 << false;
        QTest::newRow("free, whole stack") << 0 << true;
        QTest::newRow("item on top, one screen") << 1 << false;
        QTest::newRow("item on top, whole stack") << 1 << true;
        QTest::newRow("moving, one screen") << 2 << false;
        QTest::newRow("moving, whole stack") << 2 << true;
    }
    void degisimBekler() {
        QFETCH(int, engel);
        QFETCH(bool, yiginin);
        auto *ekran = ekranIt("import QtQuick\nimport Pelinor\nItem { id: e; objectName: 'eski'; EkranBaglantisi { ekran: e } }");
        QTRY_VERIFY(!yigin()->property("busy").toBool());
        auto *kopru = ekran->findChild<EkranKoprusu *>();
        QVERIFY(kopru);
        const int once = derinlik();
        QPointer<QQuickItem> ust;
        if (engel == 1) {
            ust = ekranIt("import QtQuick\nItem { objectName: 'ustteki' }");
            QTRY_VERIFY(!yigin()->property("busy").toBool());
        }
        if (engel == 2) {
            ust = ekranIt("import QtQuick\nItem { objectName: 'ustteki' }");
            QVERIFY(yigin()->property("busy").toBool());
            yiginCagir("pop");  // back to the screen, still moving
            QVERIFY(yigin()->property("busy").toBool());
        }
        if (yiginin)
            kopru->yiginiKur({QStringLiteral("Birinci"), QStringLiteral("Ikinci")}, {});
        else
            kopru->degistir(QStringLiteral("Yeni"), {});
        auto ustAdi = [&] {
            auto *u = yigin()->property("currentItem").value<QQuickItem *>();
            return u ? u->objectName() + u':' + u->property("ekranAdi").toString() : QString();
        };
        const QString beklenen = yiginin ? QStringLiteral("yakinda:Ikinci") : QStringLiteral("yakinda:Yeni");
        const int sonraki = yiginin ? 2 : once;
        if (engel != 0) {
            QVERIFY(kopru->_degisimBekliyor());
            QTest::qWait(50);
            QCOMPARE(derinlik(), engel == 1 ? once + 1 : once);
            QVERIFY(ustAdi() != beklenen);
            if (engel == 1) yiginCagir("pop");
        }
        QTRY_COMPARE(ustAdi(), beklenen);
        QVERIFY(!kopru->_degisimBekliyor());
        QCOMPARE(derinlik(), sonraki);
        if (yiginin) {
            QJSValue y = _motor->newQObject(yigin());
            auto *alt = y.property(QStringLiteral("get")).callWithInstance(y, {0, 1}).toQObject();  // StackView.ForceLoad
            QVERIFY(alt);
            QCOMPARE(alt->property("ekranAdi").toString(), QStringLiteral("Birinci"));
        }
        // Back to the one first screen.
        QJSValue y = _motor->newQObject(yigin());
        y.property(QStringLiteral("pop")).callWithInstance(y, {QJSValue(QJSValue::NullValue), QJSValue(0)});
        QTRY_COMPARE(derinlik(), 1);
        QTRY_VERIFY(!yigin()->property("busy").toBool());
        delete ust;
    }

    // A dialog opens over its screen with its inputs, the back button knows it, it answers its
    // `yanit` once closed and is gone then; one that cannot be made answers nothing at once.
    void pencereYasami() {
        auto *ekran = ekranIt("import QtQuick\nimport Pelinor\nItem { id: e; EkranBaglantisi { ekran: e } }");
        QTRY_VERIFY(!yigin()->property("busy").toBool());
        auto *kopru = ekran->findChild<EkranKoprusu *>();
        QString yanit = QStringLiteral("-");
        bool bitti = false;
        auto sor = [&](const QString &ad, const QVariantMap &girdiler) {
            yanit = QStringLiteral("-");
            bitti = false;
            return [](EkranKoprusu *k, QString ad, QVariantMap g, QString *y, bool *b) -> QCoro::Task<> {
                auto soru = k->sor(ad, g);
                *y = co_await soru;
                *b = true;
            }(kopru, ad, girdiler, &yanit, &bitti);
        };
        auto onay = [&] { return ekran->findChild<QObject *>(QStringLiteral("onayPenceresi")); };

        auto g1 = sor(QStringLiteral("OnayPenceresi"), {{QStringLiteral("soru"), QStringLiteral("Emin misiniz?")}});
        QObject *pencere = onay();
        QVERIFY(pencere);
        QCOMPARE(pencere->property("parent").value<QQuickItem *>(), ekran);
        QCOMPARE(pencere->findChild<QQuickItem *>(QStringLiteral("soru"))->property("text").toString(),
                 QStringLiteral("Emin misiniz?"));
        QTRY_VERIFY(pencere->property("opened").toBool());
        QTest::keyClick(_pencere, Qt::Key_Return);  // "Evet" has the focus
        QTRY_VERIFY(bitti);
        QCOMPARE(yanit, QStringLiteral("evet"));
        QTRY_VERIFY(!onay());

        auto g2 = sor(QStringLiteral("OnayPenceresi"), {{QStringLiteral("soru"), QStringLiteral("?")}});
        QTRY_VERIFY(onay() && onay()->property("opened").toBool());
        geriTusunaBas();
        QTRY_VERIFY(bitti);
        QCOMPARE(yanit, QString());
        QTRY_VERIFY(!onay());
        QCOMPARE(derinlik(), 2);

        // Not a dialog: the coming-soon screen stands for unknown names.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not a Popup"));
        auto g3 = sor(QStringLiteral("YokBoylePencere"), {});
        QVERIFY(bitti);
        QCOMPARE(yanit, QString());
        QVERIFY(!ekran->findChild<QObject *>(QStringLiteral("yakinda")));
        yiginCagir("pop");
        QTRY_COMPARE(derinlik(), 1);
    }

    // A held Enter, Space or Esc acts once; arrows repeat.
    void basiliTutulanTus() {
        PencereDenetci::ornek().kur(_pencere);
        auto *ekran = ekranIt("import QtQuick\nimport Pelinor\nFocusScope { property int tik: 0; property int asagi: 0;"
                              " Keys.onDownPressed: asagi++;"
                              " KirmiziDugme { objectName: 'dugme'; text: 'x'; onClicked: tik++ } }");
        QTRY_VERIFY(!yigin()->property("busy").toBool());
        auto *dugme = ekran->findChild<QQuickItem *>(QStringLiteral("dugme"));
        QVERIFY(dugme);
        dugme->forceActiveFocus();
        QTRY_VERIFY(dugme->hasActiveFocus());
        int beklenen = 0;
        for (int tus : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)}) {
            tusGonder(_pencere, QEvent::KeyPress, tus, false);
            for (int i = 0; i < 5; ++i) {
                // A held key arrives as release and press pairs, both flagged as repeats. Each key
                // thus sends 12 events: the first press, five pairs and the real release.
                tusGonder(_pencere, QEvent::KeyRelease, tus, true);
                tusGonder(_pencere, QEvent::KeyPress, tus, true);
            }
            tusGonder(_pencere, QEvent::KeyRelease, tus, false);
            // The counter runs on across the keys, so the expected totals are 1, 2 and 3.
            QCOMPARE(ekran->property("tik").toInt(), ++beklenen);
        }
        tusGonder(_pencere, QEvent::KeyPress, Qt::Key_Down, false);
        for (int i = 0; i < 3; ++i) tusGonder(_pencere, QEvent::KeyPress, Qt::Key_Down, true);
        tusGonder(_pencere, QEvent::KeyRelease, Qt::Key_Down, false);
        // The button has the focus and lets Down pass up to the FocusScope: one press and three
        // repeats make 4.
        QCOMPARE(ekran->property("asagi").toInt(), 4);
        // Detaches the window again, so the hook is in place for this test alone.
        PencereDenetci::ornek().kur(nullptr);
        yiginCagir("pop");
        QTRY_COMPARE(derinlik(), 1);
    }

    void tamEkranBaslikCubugu() {
        auto *ekran = ekranIt("import QtQuick\nItem { property int durum: 7 }");
        QVERIFY(baslikYuvasi()->property("active").toBool());
        QCOMPARE(baslikYuvasi()->height(), 32.0);
        QCOMPARE(yigin()->y(), 32.0);

        // Runs an event loop until the change is done, so the geometry can be compared directly.
        QCoro::waitFor(Pencere::tamEkran(true));
        QVERIFY(!baslikYuvasi()->property("active").toBool());
        QCOMPARE(yigin()->y(), 0.0);
        // The stack gains the 32 units of the bar and fills the whole height.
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
