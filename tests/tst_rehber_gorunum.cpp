// The guide grid's view in a real window on a root stack, over 20,000 channels: only the rows in
// view and their cells in the time window exist; titles are plain text; real keys move the
// highlight and keep its row in sight; the mouse clicks and double-clicks cells and scrolls both
// ways; and after live TV (the real screen, with a scripted player) the grid is back with the
// keys.
#include "ekranlar/canli/canli_ekran.h"
#include "gezgin.h"
#include "gorunum_deneme.h"
#include "rehber_deneme.h"
#include "sahte_oynatici.h"
#include "xtream/xtream.h"

#include <QQmlComponent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <memory>

class TstRehberGorunum : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    std::unique_ptr<SanalSaat> _saat;
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    QQuickItem *_kok = nullptr;
    QDateTime _taban;
    static constexpr int kKanal = 20000;

    QQuickItem *yigin() const { return oge(_kok, QStringLiteral("yigin")); }
    QQuickItem *ustteki() const { return yigin()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *liste() const { return oge(_kok, QStringLiteral("rehberListesi")); }
    RehberEkran *durum() const { return _kok->findChild<RehberEkran *>(QStringLiteral("rehberDurum")); }
    void tus(Qt::Key t, int kez = 1) {
        for (int i = 0; i < kez; ++i) QTest::keyClick(_pencere, t);
    }
    // The row delegates of the list that exist: all of them (with those kept for reuse), or those
    // in use lying in the list's visible area.
    QList<QQuickItem *> satirlar(bool gorunenler = true) const {
        QList<QQuickItem *> l;
        const qreal ust = liste()->property("contentY").toReal(), alt = ust + liste()->height();
        for (QQuickItem *c : liste()->property("contentItem").value<QQuickItem *>()->childItems())
            if (c->objectName().startsWith(u"satir") &&
                (!gorunenler || (!c->property("havuzda").toBool() && c->y() + c->height() > ust && c->y() < alt)))
                l << c;
        return l;
    }
    // The highlighted cell as drawn, and its title.
    QQuickItem *seciliHucre() const { return oge(liste(), QStringLiteral("seciliHucre")); }
    QString seciliBaslik() const {
        QQuickItem *h = seciliHucre();
        QQuickItem *y = h ? oge(h, QStringLiteral("hucreBaslik")) : nullptr;
        return y ? y->property("text").toString() : QStringLiteral("<none>");
    }
    // Programme cells below `kok` in the item tree.
    static int hucreSayisi(QQuickItem *kok) {
        int n = 0;
        for (QQuickItem *c : kok->childItems())
            n += (c->objectName() == u"hucre" || c->objectName() == u"seciliHucre") + hucreSayisi(c);
        return n;
    }
    QString ilkSaat() const { return durum()->saatler().value(0).toMap().value(QStringLiteral("etiket")).toString(); }
    static QPoint merkez(QQuickItem *o) { return o->mapToScene(QPointF(o->width() / 2, o->height() / 2)).toPoint(); }
    void tekerlek(QPoint yer, QPoint aci, Qt::KeyboardModifiers tuslar = Qt::NoModifier) {
        QWheelEvent olay(yer, _pencere->mapToGlobal(yer), QPoint(), aci, Qt::NoButton, tuslar, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(_pencere, &olay);
    }
    void ac() {
        QVERIFY(QMetaObject::invokeMethod(_kok, "ac", Q_ARG(QVariant, QStringLiteral("qrc:/qt/qml/Pelinor/ekranlar/rehber/RehberEkran.qml"))));
        QTRY_VERIFY(durum() && liste());
        QTRY_VERIFY(ustteki()->hasActiveFocus() || oge(ustteki(), QStringLiteral("odak"))->hasActiveFocus());
        QTRY_VERIFY(seciliHucre());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        qputenv("TZ", "UTC");
        tzset();
        Dil::kur(QStringLiteral("tr"));
        CanliEkran::_oynaticiYap = [](QObject *ebeveyn) { return new SahteOynatici(ebeveyn); };
        _motor = qmlMotoru(this);
        _pencere = acikPencere(1280, 720);
        QVERIFY(_pencere);
    }
    void cleanupTestCase() {
        delete _pencere;
        RehberEkran::_kaynakYap = nullptr;
        Tercihler::kapat();
    }
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qml|QML")));
        QTest::mouseMove(_pencere, QPoint(5, 5));
        _taban = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);
        _saat = std::make_unique<SanalSaat>(_taban.addSecs(600).toUTC());
        Saat::ayarla(_saat.get());
        // Programmes from 10:00, one every 45 minutes.
        RehberEkran::_kaynakYap = [this](QObject *ebeveyn) { return new UretilenKaynak(_taban.addSecs(-7200), ebeveyn); };
        Veri::_bosalt();
        Veri::kategoriler = {{QStringLiteral("1"), QStringLiteral("Haber")}};
        QList<Kanal> kanallar;
        for (int i = 0; i < kKanal; ++i)
            kanallar << rehberKanali(QString::number(1000 + i), QStringLiteral("1"),
                                     i == 0 ? QStringLiteral("<b>Kalın</b>") : QStringLiteral("Kanal %1").arg(i + 1));
        Veri::kanallar = kanallar;
        Veri::xtream = std::make_shared<const Xtream>(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("u"), QStringLiteral("p"));
        qputenv("ZEFIRA_PANEL", "http://127.0.0.1:9");
        rehberDuzeniKur();
        QQmlComponent bilesen(_motor);
        bilesen.setData("import QtQuick\nimport QtQuick.Controls.Basic\n"
                        "Item {\n"
                        " StackView { id: y; objectName: 'yigin'; anchors.fill: parent }\n"
                        " function ac(adres) { y.push(adres, {}, StackView.Immediate) }\n"
                        " function kapat() { y.pop(null, StackView.Immediate) }\n"
                        "}",
                        QUrl());
        _kok = qobject_cast<QQuickItem *>(bilesen.create());
        QVERIFY2(_kok, qPrintable(bilesen.errorString()));
        _kok->setParentItem(_pencere->contentItem());
        _kok->setSize(_pencere->size());
        Gezgin::gezgin()->yiginAyarla(yigin());
    }
    void cleanup() {
        Gezgin::gezgin()->yiginAyarla(nullptr);
        delete _kok;
        _kok = nullptr;
        QCoreApplication::processEvents();
        Saat::ayarla(nullptr);
    }

    // Opening on 20,000 channels makes the rows in view only, each with the cells of the window;
    // a title with markup is shown as it is; the keys move the highlight, scroll the list to it
    // and scroll time.
    void gorunum() {
        ac();
        RehberEkran *d = durum();
        QCOMPARE(d->kanalSayisi(), kKanal);
        const int gorunen = int(liste()->height() / oge(ustteki(), QStringLiteral("satir0"))->height()) + 1;
        QVERIFY2(satirlar().size() <= gorunen + 1, qPrintable(QString::number(satirlar().size())));
        QVERIFY2(satirlar(false).size() <= 3 * gorunen, qPrintable(QString::number(satirlar(false).size())));
        // 12:00 .. 14:00 holds programmes 2 (11:30) to 5 (13:45): four cells a row.
        QCOMPARE(hucreSayisi(oge(liste(), QStringLiteral("satir1"))), 4);
        QCOMPARE(seciliBaslik(), QStringLiteral("<b>Kalın</b> 2"));
        QCOMPARE(oge(seciliHucre(), QStringLiteral("hucreBaslik"))->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(oge(ustteki(), QStringLiteral("simdiCizgisi"))->isVisible());
        QCOMPARE(ilkSaat(), QStringLiteral("12:00"));

        tus(Qt::Key_Right);
        QTRY_COMPARE(seciliBaslik(), QStringLiteral("<b>Kalın</b> 3"));
        tus(Qt::Key_Down, 30);
        QCOMPARE(d->kanalIndex(), 30);
        QTRY_VERIFY(gorunenOge(liste(), QStringLiteral("satir30")));
        QTRY_COMPARE(seciliBaslik(), QStringLiteral("Kanal 31 3"));
        // Page Down scrolls a page: the highlighted row (above the last one) stays where it was drawn.
        tus(Qt::Key_Up, 3);
        const qreal yer = oge(liste(), QStringLiteral("satir27"))->mapToItem(liste(), QPointF(0, 0)).y();
        tus(Qt::Key_PageDown);
        const int sayfa = int(liste()->height() / oge(ustteki(), QStringLiteral("satir27"))->height());
        QCOMPARE(d->kanalIndex(), 27 + sayfa);
        QTRY_VERIFY(gorunenOge(liste(), QStringLiteral("satir%1").arg(27 + sayfa)));
        QTRY_COMPARE(oge(liste(), QStringLiteral("satir%1").arg(27 + sayfa))->mapToItem(liste(), QPointF(0, 0)).y(), yer);
        QTRY_VERIFY2(satirlar().size() <= gorunen + 1, qPrintable(QStringLiteral("%1 rows of %2").arg(satirlar().size()).arg(gorunen)));
        QVERIFY2(satirlar(false).size() <= 3 * gorunen, qPrintable(QString::number(satirlar(false).size())));
        tus(Qt::Key_Right, 4);
        QTRY_COMPARE(ilkSaat(), QStringLiteral("13:30"));
        tus(Qt::Key_Home);
        QTRY_COMPARE(ilkSaat(), QStringLiteral("12:00"));
        // A channel number typed: the row once the entry has run out.
        QTest::keyClick(_pencere, Qt::Key_8);
        _saat->ilerlet(RehberEkran::kRakamMs);
        QCOMPARE(d->kanalIndex(), 7);
        QTRY_VERIFY(gorunenOge(liste(), QStringLiteral("satir7")));
        // That channel has no guide: one empty cell across the axis, highlighted.
        QTRY_VERIFY(seciliHucre() && seciliHucre()->parentItem()->parentItem() == oge(liste(), QStringLiteral("satir7")));
        QQuickItem *bos = seciliHucre();
        QVERIFY(qAbs(bos->x()) < 1);
        QVERIFY(qAbs(bos->width() - (bos->parentItem()->width() - 3 * ustteki()->property("k").toReal())) < 1);
        // Left to the first column: the category selector, whose Esc gives the grid the keys back.
        tus(Qt::Key_Left, 40);
        QTRY_VERIFY(oge(ustteki(), QStringLiteral("kategoriPaneli"))->isVisible());
        tus(Qt::Key_Escape);
        QTRY_VERIFY(!oge(ustteki(), QStringLiteral("kategoriPaneli"))->isVisible());
        QCOMPARE(ustteki()->objectName(), QStringLiteral("rehberEkran"));
    }

    // The mouse: a click on a cell highlights it; the wheel scrolls the rows down and back up,
    // and sideways (or with Shift) moves the time both ways; a double-click on a programme on
    // air opens live TV at its channel.
    void fare() {
        ac();
        RehberEkran *d = durum();
        QQuickItem *satir = oge(liste(), QStringLiteral("satir3"));
        QVERIFY(satir);
        QQuickItem *hucreler = nullptr;
        for (QQuickItem *c : satir->childItems())
            if (c->x() > 100) hucreler = c;
        QVERIFY(hucreler);
        // 3/4 across the window: 13:30, programme 4 (13:00 .. 13:45).
        const QPoint yer = hucreler->mapToScene(QPointF(hucreler->width() * 0.75, hucreler->height() / 2)).toPoint();
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, yer);
        QCOMPARE(d->kanalIndex(), 3);
        QTRY_COMPARE(seciliBaslik(), QStringLiteral("Kanal 4 4"));

        QTest::mouseMove(_pencere, yer);
        const qreal y0 = liste()->property("contentY").toReal();
        tekerlek(yer, QPoint(0, -360));
        QTRY_VERIFY(liste()->property("contentY").toReal() > y0);
        durulsun(liste());
        // Guide data arriving meanwhile redraws the rows where they are (no jump back to the
        // highlighted row).
        const qreal asagi = liste()->property("contentY").toReal();
        Q_EMIT d->kaynak()->degisti();
        QTest::qWait(100);
        QCOMPARE(liste()->property("contentY").toReal(), asagi);
        tekerlek(yer, QPoint(0, 720));
        QTRY_COMPARE(liste()->property("contentY").toReal(), y0);
        durulsun(liste());
        QCOMPARE(ilkSaat(), QStringLiteral("12:00"));

        tekerlek(yer, QPoint(-240, 0));
        QTRY_COMPARE(ilkSaat(), QStringLiteral("13:00"));
        tekerlek(yer, QPoint(120, 0));
        QTRY_COMPARE(ilkSaat(), QStringLiteral("12:30"));
        tekerlek(yer, QPoint(0, 120), Qt::ShiftModifier);
        QTRY_COMPARE(ilkSaat(), QStringLiteral("12:00"));
        QCOMPARE(liste()->property("contentY").toReal(), y0);

        // The category button opens the selector and closes it.
        QQuickItem *katDugmesi = oge(ustteki(), QStringLiteral("kategoriDugmesi"));
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(katDugmesi));
        QTRY_VERIFY(oge(ustteki(), QStringLiteral("kategoriPaneli"))->isVisible());
        QCOMPARE(ilkSaat(), QStringLiteral("12:00"));
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, merkez(katDugmesi));
        QTRY_VERIFY(!oge(ustteki(), QStringLiteral("kategoriPaneli"))->isVisible());

        // On row 2, the programme on air is programme 2 (11:30 .. 12:15), at the window's left
        // edge: a double-click there opens live TV.
        QQuickItem *satir2 = oge(liste(), QStringLiteral("satir2"));
        QQuickItem *hucreler2 = nullptr;
        for (QQuickItem *c : satir2->childItems())
            if (c->x() > 100) hucreler2 = c;
        QTest::mouseDClick(_pencere, Qt::LeftButton, {}, hucreler2->mapToScene(QPointF(hucreler2->width() * 0.02, 10)).toPoint());
        QTRY_COMPARE(ustteki()->objectName(), QStringLiteral("canliEkran"));
        QObject *canli = ustteki()->findChild<QObject *>(QStringLiteral("canliDurum"));
        QVERIFY(canli);
        QCOMPARE(canli->property("kanalId").toString(), QStringLiteral("1002"));
        QObject *oynatma = canli->property("oynatma").value<QObject *>();
        QVERIFY(oynatma);
        QTRY_COMPARE(oynatma->property("oynayanSid").toString(), QStringLiteral("1002"));
    }

    // Back from live TV (Enter on a programme on air, then the screen closed): the grid is on
    // top again with the keys, its highlight on the same channel in sight.
    void donus() {
        ac();
        RehberEkran *d = durum();
        tus(Qt::Key_Down, 12);
        QTRY_VERIFY(gorunenOge(liste(), QStringLiteral("satir12")));
        tus(Qt::Key_Return);
        QTRY_COMPARE(ustteki()->objectName(), QStringLiteral("canliEkran"));
        QTRY_VERIFY(!yigin()->property("busy").toBool());
        QVERIFY(QMetaObject::invokeMethod(_kok, "kapat"));
        QTRY_COMPARE(ustteki()->objectName(), QStringLiteral("rehberEkran"));
        QTRY_VERIFY(oge(ustteki(), QStringLiteral("odak"))->hasActiveFocus());
        QCOMPARE(d->kanalIndex(), 12);
        QTRY_VERIFY(gorunenOge(liste(), QStringLiteral("satir12")));
        tus(Qt::Key_Down);
        QCOMPARE(d->kanalIndex(), 13);
        QTRY_VERIFY(gorunenOge(liste(), QStringLiteral("satir13")));
        QTRY_COMPARE(seciliBaslik(), QStringLiteral("Kanal 14 2"));
    }
};

QTEST_MAIN(TstRehberGorunum)
#include "tst_rehber_gorunum.moc"
