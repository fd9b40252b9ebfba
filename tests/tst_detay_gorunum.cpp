// The series detail screen's view in a real window on a real screen stack, its details from a
// loopback server: after walking well down the episode list with the keys and starting an
// episode, the player stands on the stack over it (a plain screen in its place, pushed and popped
// as the stack does); back from it, the list stands where it stood, the same row keeps the
// keyboard and shows the position saved meanwhile, and the next arrow, Enter or click acts on a
// row in sight. Rows sliding under a resting pointer are not highlighted.
#include "gorunum_deneme.h"
#include "temel/dil.h"
#include "depolar/izleme.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"
#include "deneme_sunucusu.h"
#include "ekranlar/detay/detay.h"
#include "gezgin.h"
#include "sahte_arayuz.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int kBolumSayisi = 30;

QString bolumId(int i) {
    return QString::number(500 + i);
}

// One season of 30 episodes.
QByteArray diziCevabi() {
    QJsonArray bolumler;
    for (int i = 0; i < kBolumSayisi; ++i)
        bolumler.append(QJsonObject{{"id", bolumId(i)}, {"season", 1}, {"episode_num", i + 1},
                                    {"title", QStringLiteral("Yol %1").arg(i + 1)}, {"container_extension", "mkv"},
                                    {"info", QJsonObject{{"duration_secs", 2700}, {"plot", "Bölüm özeti"}}}});
    return QJsonDocument(QJsonObject{{"info", QJsonObject{{"plot", "Bir aile."}}}, {"episodes", QJsonObject{{"1", bolumler}}}})
        .toJson();
}

// The scripted interface standing in for the stack: a pushed screen is a plain focusable item
// on the real stack, and focus requests reach the screen's items as the bridge gives them.
class YiginArayuzu : public SahteArayuz {
public:
    QPointer<QQuickItem> kok, ekran;
    QCoro::Task<> it(QString ad, QVariantMap girdiler) override {
        QMetaObject::invokeMethod(kok, "yerTutucu");
        return SahteArayuz::it(std::move(ad), std::move(girdiler));
    }
    void odakla(QString ad) override {
        SahteArayuz::odakla(ad);
        if (QQuickItem *hedef = ekran ? ekran->findChild<QQuickItem *>(ad) : nullptr) hedef->forceActiveFocus(Qt::OtherFocusReason);
    }
    // The player closes: the stack pops it (the screen below is activated), then the screen
    // that pushed it hears that it closed.
    void oynaticiKapandi() {
        QMetaObject::invokeMethod(kok, "kapat");
        ekraniKapat();
    }
};

}  // namespace

class TstDetayGorunum : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    std::unique_ptr<DenemeSunucusu> _sunucu;
    std::unique_ptr<YiginArayuzu> _arayuz;
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    QQuickItem *_kok = nullptr;

    QQuickItem *yigin() const { return oge(_kok, QStringLiteral("yigin")); }
    QQuickItem *ustteki() const { return yigin()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *liste() const { return oge(_kok, QStringLiteral("bolumler")); }
    qreal contentY() const { return liste()->property("contentY").toReal(); }
    // Row `i` as drawn: it exists and lies wholly inside the list's visible area.
    QQuickItem *gorunenSatir(int i) const { return gorunenOge(liste(), QStringLiteral("bolum%1").arg(i)); }
    void tus(Qt::Key t, int kez = 1) {
        for (int i = 0; i < kez; ++i) QTest::keyClick(_pencere, t);
    }
    int sonBaslangic() const { return _arayuz->istekler.last().girdiler.value(QStringLiteral("baslangic")).toInt(); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        Dil::kur(QStringLiteral("tr"));
        _motor = qmlMotoru(this);
        _pencere = acikPencere(1280, 720);
        QVERIFY(_pencere);
    }
    void cleanupTestCase() { delete _pencere; }
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qml|QML")));
        QTest::mouseMove(_pencere, QPoint(_pencere->width() - 5, 5));
        _sunucu = std::make_unique<DenemeSunucusu>();
        _sunucu->cevapla("/player_api.php?action=get_series_info", {200, diziCevabi()});
        Veri::_bosalt();
        Veri::xtream = std::make_shared<const Xtream>(_sunucu->taban(), QStringLiteral("u"), QStringLiteral("p"));
        Izleme::_bosalt();
        QQmlComponent bilesen(_motor);
        bilesen.setData("import QtQuick\nimport QtQuick.Controls.Basic\n"
                        "Item {\n"
                        " StackView { id: y; objectName: 'yigin'; anchors.fill: parent }\n"
                        " Component { id: tutucu; FocusScope { objectName: 'oynaticiYeri'; focus: true } }\n"
                        " function ac(adres, girdiler) { y.push(adres, girdiler, StackView.Immediate) }\n"
                        " function yerTutucu() { y.push(tutucu, {}, StackView.Immediate) }\n"
                        " function kapat() { y.pop(null, StackView.Immediate) }\n"
                        "}",
                        QUrl());
        _kok = qobject_cast<QQuickItem *>(bilesen.create());
        QVERIFY2(_kok, qPrintable(bilesen.errorString()));
        _kok->setParentItem(_pencere->contentItem());
        _kok->setSize(_pencere->size());
        Gezgin::gezgin()->yiginAyarla(yigin());
        _arayuz = std::make_unique<YiginArayuzu>();
        _arayuz->kok = _kok;
    }
    void cleanup() {
        Gezgin::gezgin()->yiginAyarla(nullptr);
        delete _kok;
        _kok = nullptr;
        QCoreApplication::processEvents();
        _arayuz.reset();
        _sunucu.reset();
    }

    void oynaticidanDonus() {
        const QVariantMap afis{{"id", "7"}, {"ad", "Kuzey Rüzgârı"}, {"dizi", true}};
        const QVariant girdiler = QVariantMap{{"afis", afis}};
        QVERIFY(QMetaObject::invokeMethod(_kok, "ac", Q_ARG(QVariant, QStringLiteral("qrc:/qt/qml/Pelinor/ekranlar/detay/DiziDetay.qml")),
                                          Q_ARG(QVariant, girdiler)));
        QQuickItem *ekran = ustteki();
        QCOMPARE(ekran->objectName(), QStringLiteral("diziDetay"));
        auto *d = ekran->findChild<DiziDetay *>(QStringLiteral("diziDurum"));
        QVERIFY(d);
        d->arayuzAyarla(_arayuz.get());
        _arayuz->ekran = ekran;
        QTRY_VERIFY(!d->yukleniyor());
        auto *ana = ekran->findChild<QQuickItem *>(QStringLiteral("anaDugme"));
        QTRY_VERIFY(ana->hasActiveFocus());
        QTRY_COMPARE(liste()->property("count").toInt(), kBolumSayisi);

        // Down to the season tab, into the list, and twelve rows further.
        tus(Qt::Key_Down, 2);
        QTRY_VERIFY(gorunenSatir(0) && gorunenSatir(0)->hasActiveFocus());
        tus(Qt::Key_Down, 12);
        durulsun(liste());
        QPointer<QQuickItem> satir = gorunenSatir(12);
        QVERIFY(satir);
        QVERIFY(satir->hasActiveFocus());
        const qreal y = contentY();
        QVERIFY2(y > 5 * satir->height(), qPrintable(QString::number(y)));

        tus(Qt::Key_Return);
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("it:OynaticiEkran"));
        QCOMPARE(sonBaslangic(), 12);
        QTRY_COMPARE(ustteki()->objectName(), QStringLiteral("oynaticiYeri"));
        QTRY_VERIFY(ustteki()->hasActiveFocus());
        Izleme::konumYaz(Izleme::bolumAnahtari(bolumId(12)), 10min, 45min);
        _arayuz->oynaticiKapandi();
        QTRY_COMPARE(ustteki(), ekran);
        QTRY_COMPARE(d->anaMetin(), QStringLiteral("▶  Devam et: S1 B13  10:00"));
        QCoreApplication::processEvents();
        durulsun(liste());

        // The same row, in the same place, with the keyboard and the watched part.
        QCOMPARE(contentY(), y);
        QVERIFY(satir);
        QCOMPARE(gorunenSatir(12), satir.data());
        QVERIFY(satir->hasActiveFocus());
        QVERIFY(!ana->hasActiveFocus());
        auto *izlenen = oge(satir, QStringLiteral("izlenen"));
        QVERIFY(izlenen && izlenen->isVisible());

        // Down and Enter play the next row; a click on the row below plays that one.
        tus(Qt::Key_Down);
        durulsun(liste());
        QVERIFY(gorunenSatir(13) && gorunenSatir(13)->hasActiveFocus());
        tus(Qt::Key_Return);
        QCOMPARE(sonBaslangic(), 13);
        _arayuz->oynaticiKapandi();
        QTRY_COMPARE(ustteki(), ekran);
        QTRY_COMPARE(d->anaMetin(), QStringLiteral("▶  Devam et: S1 B14"));
        QCoreApplication::processEvents();
        durulsun(liste());
        QQuickItem *alttaki = oge(liste(), QStringLiteral("bolum14"));
        QVERIFY(alttaki);
        const QRectF r = alttaki->mapRectToItem(liste(), QRectF(0, 0, alttaki->width(), alttaki->height()));
        QVERIFY2(r.top() >= 0 && r.top() + 20 < liste()->height(), "the row below is not in sight");
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, alttaki->mapToScene(QPointF(alttaki->width() / 2, 20)).toPoint());
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("it:OynaticiEkran"));
        QCOMPARE(sonBaslangic(), 14);
        _arayuz->oynaticiKapandi();
        QTRY_COMPARE(ustteki(), ekran);

        // The pointer rests where it clicked while the keys walk the list: the rows sliding
        // under it are not highlighted, only the one with the keyboard; a real movement
        // highlights the row under it.
        auto vurgulular = [&] {
            QList<int> l;
            for (int i = 0; i < kBolumSayisi; ++i)
                if (QQuickItem *s = oge(liste(), QStringLiteral("bolum%1").arg(i)); s && s->isVisible() && s->property("vurgulu").toBool())
                    l << i;
            return l;
        };
        QTest::mouseMove(_pencere, alttaki->mapToScene(QPointF(alttaki->width() / 2, 20)).toPoint() + QPoint(2, 0));
        QTRY_COMPARE(vurgulular(), QList<int>{14});
        QVERIFY(alttaki->hasActiveFocus());  // the clicked row
        tus(Qt::Key_Down, 6);
        durulsun(liste());
        QTest::qWait(100);  // a few frames with the pointer at rest
        QVERIFY(gorunenSatir(20) && gorunenSatir(20)->hasActiveFocus());
        QCOMPARE(vurgulular(), QList<int>{20});
    }
};

QTEST_MAIN(TstDetayGorunum)
#include "tst_detay_gorunum.moc"
