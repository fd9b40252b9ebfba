// The film browser's view in a real window on a real screen stack, with the real film detail
// screen pushed over it by the screen bridge: after scrolling the grid well down with the keys,
// opening a card (Enter or a click) and coming back with Esc, the grid stands where it stood, the
// focused card is the same and in sight, and the next arrow and Enter act on it. Watching while
// away reorders the continue row: the focus follows the film. A change of progress only updates
// the card, which stays the same object. Cards sliding under a resting pointer are not
// highlighted.
#include "gorunum_deneme.h"
#include "temel/dil.h"
#include "depolar/izleme.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"
#include "deneme_sunucusu.h"
#include "ekranlar/icerik/icerik_ekran.h"
#include "gezgin.h"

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

constexpr int kFilmSayisi = 120;

QString filmId(int i) {
    return QString::number(1000 + i);
}

// One category of films "Film 0" .. "Film 119" with ids 1000 ..
QByteArray filmler() {
    QByteArray j = "[";
    for (int i = 0; i < kFilmSayisi; ++i) {
        if (i) j += ',';
        j += QStringLiteral(R"({"stream_id":%1,"name":"Film %2","category_id":"5","container_extension":"mp4"})")
                 .arg(filmId(i))
                 .arg(i)
                 .toUtf8();
    }
    return j + ']';
}

Izleme::Kayit devamKaydi(int i) {
    return {{"tur", "film"}, {"id", filmId(i)}, {"ad", QStringLiteral("Film %1").arg(i)}, {"uzanti", "mp4"}};
}

}  // namespace

class TstIcerikGorunum : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    std::unique_ptr<DenemeSunucusu> _sunucu;
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    QQuickItem *_kok = nullptr;

    QQuickItem *yigin() const { return oge(_kok, QStringLiteral("yigin")); }
    QQuickItem *ustteki() const { return yigin()->property("currentItem").value<QQuickItem *>(); }
    QQuickItem *izgara() const { return oge(_kok, QStringLiteral("izgara")); }
    IcerikEkran *durum() const { return _kok->findChild<IcerikEkran *>(QStringLiteral("icerikDurum")); }
    qreal contentY() const { return izgara()->property("contentY").toReal(); }
    // The category column's row of category `id`.
    QQuickItem *kategoriSatiri(const QString &id) const {
        auto *icerik = oge(_kok, QStringLiteral("kategoriler"))->property("contentItem").value<QQuickItem *>();
        for (QQuickItem *c : icerik->childItems())
            if (c->isVisible() && c->property("kategori").toMap().value(QStringLiteral("id")).toString() == id) return c;
        return nullptr;
    }
    // Card `i` as drawn: it exists and lies wholly inside the grid's visible area.
    QQuickItem *gorunenKart(int i) const { return gorunenOge(izgara(), QStringLiteral("kart%1").arg(i)); }
    void tus(Qt::Key t, int kez = 1) {
        for (int i = 0; i < kez; ++i) QTest::keyClick(_pencere, t);
    }
    void ekranAc() {
        QVERIFY(QMetaObject::invokeMethod(_kok, "ac", Q_ARG(QVariant, QStringLiteral("qrc:/qt/qml/Pelinor/ekranlar/icerik/IcerikEkran.qml"))));
        QTRY_VERIFY(durum() && !durum()->yukleniyor());
        QTRY_VERIFY(izgara() && izgara()->property("count").toInt() > 0);
        QTRY_VERIFY(ustteki()->hasActiveFocus());
    }
    // The film detail screen pushed for film `id`; Esc on it brings the browser back, and the
    // browser has heard that its detail screen closed.
    void detaydanDon(const QString &id, const std::function<void()> &arada = {}) {
        QTRY_COMPARE(ustteki()->objectName(), QStringLiteral("filmDetay"));
        QPointer<QQuickItem> detay = ustteki();
        QObject *detayDurum = detay->findChild<QObject *>(QStringLiteral("filmDurum"));
        QVERIFY(detayDurum);
        QCOMPARE(detayDurum->property("afis").toMap().value(QStringLiteral("id")).toString(), id);
        QTRY_VERIFY(!yigin()->property("busy").toBool());
        QTRY_VERIFY(detay->hasActiveFocus());
        if (arada) arada();
        tus(Qt::Key_Escape);
        QTRY_COMPARE(ustteki()->objectName(), QStringLiteral("icerikEkran"));
        QTRY_VERIFY(!detay);
        QTRY_VERIFY(!yigin()->property("busy").toBool());
        QCoreApplication::processEvents();
    }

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
        // The pointer rests outside the grid: no card is under it.
        QTest::mouseMove(_pencere, QPoint(5, _pencere->height() - 5));
        _sunucu = std::make_unique<DenemeSunucusu>();
        _sunucu->cevapla("/player_api.php?action=get_vod_categories", {200, R"([{"category_id":"5","category_name":"Aksiyon"}])"});
        _sunucu->cevapla("/player_api.php?action=get_vod_streams", {200, filmler()});
        _sunucu->cevapla("/player_api.php?action=get_vod_info", {200, R"({"info":{"plot":"Özet"},"movie_data":{}})"});
        Veri::_bosalt();
        Veri::xtream = std::make_shared<const Xtream>(_sunucu->taban(), QStringLiteral("u"), QStringLiteral("p"));
        Izleme::_bosalt();
        QQmlComponent bilesen(_motor);
        bilesen.setData("import QtQuick\nimport QtQuick.Controls.Basic\n"
                        "Item {\n"
                        " StackView { id: y; objectName: 'yigin'; anchors.fill: parent }\n"
                        " function ac(adres) { y.push(adres, {}, StackView.Immediate) }\n"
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
        _sunucu.reset();
    }

    // "Tümü": Right into the grid, Down well below the first screen, Enter opens a film, Esc
    // comes back to the same place; the arrows then move from the focused card, and Enter opens
    // the card they reached.
    void donusteYeriniKorur() {
        ekranAc();
        IcerikEkran *d = durum();
        QCOMPARE(d->seciliKat(), QStringLiteral("__tumu__"));
        const int sutun = izgara()->property("sutun").toInt();
        QVERIFY(sutun >= 2);
        tus(Qt::Key_Right);
        tus(Qt::Key_Down, 8);
        QCOMPARE(d->kartOdak(), 8 * sutun);
        durulsun(izgara());
        const qreal y = contentY();
        QVERIFY2(y > 4 * izgara()->property("cellHeight").toReal(), qPrintable(QString::number(y)));
        QVERIFY(gorunenKart(8 * sutun));

        tus(Qt::Key_Return);
        detaydanDon(filmId(8 * sutun));
        durulsun(izgara());
        QCOMPARE(contentY(), y);
        QCOMPARE(d->bolge(), QStringLiteral("izgara"));
        QCOMPARE(d->kartOdak(), 8 * sutun);
        QQuickItem *kart = gorunenKart(8 * sutun);
        QVERIFY(kart);
        QVERIFY(kart->property("odakli").toBool());

        // The next arrow moves from that card to its neighbour, in sight; Enter opens it. Watched
        // meanwhile, the film brings the continue row into the column: the rows there stay the
        // same objects, and the grid is still where it was.
        tus(Qt::Key_Right);
        QCOMPARE(d->kartOdak(), 8 * sutun + 1);
        durulsun(izgara());
        QVERIFY(gorunenKart(8 * sutun + 1));
        QCOMPARE(contentY(), y);
        QPointer<QQuickItem> tumu = kategoriSatiri(QStringLiteral("__tumu__"));
        QPointer<QQuickItem> aksiyon = kategoriSatiri(QStringLiteral("5"));
        QVERIFY(tumu && aksiyon);
        tus(Qt::Key_Return);
        detaydanDon(filmId(8 * sutun + 1), [&] { Izleme::devamEkle(devamKaydi(8 * sutun + 1)); });
        durulsun(izgara());
        QCOMPARE(contentY(), y);
        QVERIFY(gorunenKart(8 * sutun + 1));
        QVERIFY(kategoriSatiri(QStringLiteral("__devam__")));
        QCOMPARE(kategoriSatiri(QStringLiteral("__tumu__")), tumu.data());
        QCOMPARE(kategoriSatiri(QStringLiteral("5")), aksiyon.data());
        QCOMPARE(d->seciliKat(), QStringLiteral("__tumu__"));
        tus(Qt::Key_Down);
        QCOMPARE(d->kartOdak(), 9 * sutun + 1);
        durulsun(izgara());
        QVERIFY(gorunenKart(9 * sutun + 1));
    }

    // A pointer resting over the grid while the keys scroll it: the cards sliding under it are
    // not highlighted, only the focused one is; a real movement highlights the card under it.
    void duranImlec() {
        ekranAc();
        IcerikEkran *d = durum();
        const int sutun = izgara()->property("sutun").toInt();
        tus(Qt::Key_Right);
        QQuickItem *kart = gorunenKart(1);
        QVERIFY(kart);
        const QPoint nokta = kart->mapToScene(QPointF(kart->width() / 2, kart->height() / 2)).toPoint();
        QTest::mouseMove(_pencere, nokta);
        QTRY_VERIFY(kart->property("vurgulu").toBool());
        tus(Qt::Key_Down, 5);
        durulsun(izgara());
        QTest::qWait(100);  // a few frames with the pointer at rest
        auto vurgulular = [&] {
            QList<int> l;
            for (int i = 0; i < izgara()->property("count").toInt(); ++i)
                if (QQuickItem *k = oge(izgara(), QStringLiteral("kart%1").arg(i)); k && k->isVisible() && k->property("vurgulu").toBool())
                    l << i;
            return l;
        };
        QCOMPARE(d->kartOdak(), 5 * sutun);
        QCOMPARE(vurgulular(), QList<int>{5 * sutun});
        // The pointer moves a little, still over the card that slid under it: now it is highlighted.
        QTest::mouseMove(_pencere, nokta + QPoint(3, 3));
        QTRY_COMPARE(vurgulular().size(), 2);
        QVERIFY(vurgulular().contains(5 * sutun));
    }

    // The continue row with its 40 films: a click on a card far down opens it; watching it meanwhile
    // moves it to the front of the row, and the focus follows it there, in sight; Enter opens it
    // again. Back once more with only a new position stored, the grid does not move and the card
    // is the same object with the new progress.
    void devamSirasi() {
        for (int i = 39; i >= 0; --i) Izleme::devamEkle(devamKaydi(i));  // Film 0 newest
        ekranAc();
        IcerikEkran *d = durum();
        QCOMPARE(d->seciliKat(), QStringLiteral("__devam__"));
        QCOMPARE(d->satirSayisi(), 40);
        const int sutun = izgara()->property("sutun").toInt();
        tus(Qt::Key_Right);
        tus(Qt::Key_Down, 6);
        durulsun(izgara());
        const int hedef = 6 * sutun + 1;
        QVERIFY(hedef < 40);
        QQuickItem *kart = gorunenKart(hedef);
        QVERIFY(kart);
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, kart->mapToScene(QPointF(kart->width() / 2, kart->height() / 2)).toPoint());
        detaydanDon(filmId(hedef), [&] {
            Izleme::devamEkle(devamKaydi(hedef));
            Izleme::konumYaz(Izleme::filmAnahtari(filmId(hedef)), 30min, 60min);
        });
        durulsun(izgara());
        QCOMPARE(d->satirSayisi(), 40);
        QCOMPARE(d->izgaraModeli().afis(0)->id, filmId(hedef));
        QCOMPARE(d->kartOdak(), 0);
        kart = gorunenKart(0);
        QVERIFY(kart);
        QVERIFY(kart->property("odakli").toBool());
        QCOMPARE(kart->property("ilerleme").toReal(), 0.5);
        tus(Qt::Key_Return);
        detaydanDon(filmId(hedef));

        // Only a position changes: the view stays, the cards are the same objects.
        tus(Qt::Key_Down, 5);
        tus(Qt::Key_Right, 2);
        durulsun(izgara());
        const int odak = 5 * sutun + 2;
        QCOMPARE(d->kartOdak(), odak);
        const qreal y = contentY();
        QVERIFY(y > 0);
        QPointer<QQuickItem> onceki = gorunenKart(odak);
        QVERIFY(onceki);
        tus(Qt::Key_Return);
        const QString id = d->izgaraModeli().afis(odak)->id;
        detaydanDon(id, [&] { Izleme::konumYaz(Izleme::filmAnahtari(id), 15min, 60min); });
        durulsun(izgara());
        QCOMPARE(contentY(), y);
        QCOMPARE(d->kartOdak(), odak);
        QCOMPARE(gorunenKart(odak), onceki.data());
        QCOMPARE(onceki->property("ilerleme").toReal(), 0.25);
        QVERIFY(onceki->property("odakli").toBool());
        tus(Qt::Key_Up);
        QCOMPARE(d->kartOdak(), odak - sutun);
        durulsun(izgara());
        QVERIFY(gorunenKart(odak - sutun));
    }
};

QTEST_MAIN(TstIcerikGorunum)
#include "tst_icerik_gorunum.moc"
