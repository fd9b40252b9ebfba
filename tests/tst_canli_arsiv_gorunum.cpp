// Catch-up in the live TV screen's view, in a real window with the scripted player and virtual
// time: the guide panel's highlight moved by real Up/Down keys and kept in sight, the archive
// marks, Enter playing a past programme with the "ARŞİV" badge, its title and seek row in the
// info box, B and L, and a click on the control bar's start-over button.
#include "gorunum_deneme.h"
#include "canli_deneme.h"
#include "ortak/bildirim.h"

#include "xtream/arsiv.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

class TstCanliArsivGorunum : public CanliDeneme {
    Q_OBJECT
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    QQuickItem *_gorunum = nullptr;
    BildirimYeri *_bildirim = nullptr;
    static inline QList<Program> _rehber;

    CanliEkran *d() const { return _gorunum->findChild<CanliEkran *>(QStringLiteral("canliDurum")); }
    SahteOynatici &oyn() const { return *static_cast<SahteOynatici *>(d()->oynatma()->oynatici()); }
    QQuickItem *oge(const QString &ad) const { return ::oge(_pencere->contentItem(), ad); }
    static QPoint orta(QQuickItem *i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }
    QString sonAcilis() const {
        const QStringList a = oyn().cagrilarBaslayan(QStringLiteral("ac "));
        return a.isEmpty() ? QString() : a.last().section(u' ', 1, 1);
    }
    // A copy: the task would move from what it returns.
    static QCoro::Task<QList<Program>> cevap(Kanal) {
        QList<Program> kopya = _rehber;
        co_return kopya;
    }

    void goster(const QString &kanalId) {
        QQmlComponent bilesen(_motor, QUrl(QStringLiteral("qrc:/qt/qml/Pelinor/ekranlar/canli/CanliEkran.qml")));
        QObject *o = bilesen.createWithInitialProperties({{QStringLiteral("kanalId"), kanalId}, {QStringLiteral("katId"), QStringLiteral("1")}});
        if (!o) qWarning().noquote() << bilesen.errorString();
        _gorunum = qobject_cast<QQuickItem *>(o);
        QVERIFY(_gorunum);
        _gorunum->setParentItem(_pencere->contentItem());
        _gorunum->setSize(_pencere->size());
        _gorunum->forceActiveFocus();
        QVERIFY(d());
        islet();
        QTest::qWait(50);
    }
    void tus(int t) {
        QTest::keyClick(_pencere, Qt::Key(t));
        islet();
        QTest::qWait(20);
    }
    // The highlighted row of the guide panel, lying wholly within the list's view.
    bool seciliGorunur(int i) const {
        QQuickItem *satir = oge(QStringLiteral("akisSatiri") + QString::number(i));
        QQuickItem *liste = oge(QStringLiteral("akisListesi"));
        if (!satir || !liste || !satir->property("secili").toBool()) return false;
        const qreal ust = liste->property("contentY").toReal();
        return satir->y() >= ust - 0.5 && satir->y() + satir->height() <= ust + liste->height() + 0.5;
    }
    // The start of the programme in New York time, as the archive address writes it.
    static QString newYork(const Program &p) {
        return p.bas.toTimeZone(QTimeZone("America/New_York")).toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
    }

private Q_SLOTS:
    void initTestCase() {
        kur();
        CanliRehber::_kisaGetir = cevap;
        CanliRehber::_tumGetir = cevap;
        _motor = qmlMotoru(this);
        _pencere = acikPencere(1280, 720);
        QVERIFY(_pencere);
        _bildirim = new BildirimYeri(_pencere->contentItem());
    }
    void cleanupTestCase() {
        CanliRehber::_kisaGetir = nullptr;
        CanliRehber::_tumGetir = nullptr;
        delete _pencere;
        birak();
    }
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qml|QML")));
        hazirla();
        Veri::kanallar[0].arsiv = true;
        Veri::kanallar[0].arsivSuresi = 3;
        Veri::sunucuSaati = SunucuSaati{QStringLiteral("America/New_York"), {}, std::nullopt};
        ArsivBicimSecici::ortak() = ArsivBicimSecici();
        // Today in half-hour programmes from local midnight; the server says nothing of their
        // archive, so every one that started is in an archived channel's.
        const QDateTime gece(_saat.tarih().toLocalTime().date(), QTime(0, 0), Qt::LocalTime);
        _rehber.clear();
        for (int i = 0; i < 48; ++i) {
            Program p;
            p.baslik = QStringLiteral("Program %1").arg(i);
            p.bas = gece.addSecs(i * 1800);
            p.son = p.bas.addSecs(1800);
            _rehber << p;
        }
        QTest::mouseMove(_pencere, QPoint(1279, 360));
    }
    void cleanup() {
        delete _gorunum;
        _gorunum = nullptr;
        islet();
        QCoreApplication::processEvents();
    }

    // Up and Down move the highlight from the programme on air, the list scrolling to keep it
    // in sight; archived programmes carry the mark; Enter plays the highlighted past programme
    // from its start, with the badge, title and seek row in the info box; Enter on it again
    // goes back to live.
    void akisPaneli() {
        goster(QStringLiteral("10"));
        tus(Qt::Key_G);
        QTRY_VERIFY(oge(QStringLiteral("akisPaneli"))->isVisible());
        const QDateTime simdi = _saat.tarih();
        int yayinda = 0;
        while (_rehber[yayinda].son <= simdi) ++yayinda;
        QTRY_VERIFY(seciliGorunur(yayinda));
        const qreal ilkUst = oge(QStringLiteral("akisListesi"))->property("contentY").toReal();
        for (int i = 1; i <= 12; ++i) {
            tus(Qt::Key_Up);
            QTRY_VERIFY2(seciliGorunur(yayinda - i), qPrintable(QString::number(yayinda - i)));
        }
        QVERIFY(oge(QStringLiteral("akisListesi"))->property("contentY").toReal() < ilkUst);
        // The mark: on the past and on-air rows, not on the future ones.
        QVERIFY(::oge(oge(QStringLiteral("akisSatiri%1").arg(yayinda - 12)), QStringLiteral("arsivIsareti"))->isVisible());
        QVERIFY(::oge(oge(QStringLiteral("akisSatiri%1").arg(yayinda)), QStringLiteral("arsivIsareti"))->isVisible());
        QVERIFY(!::oge(oge(QStringLiteral("akisSatiri%1").arg(yayinda + 1)), QStringLiteral("arsivIsareti"))->isVisible());

        tus(Qt::Key_Return);
        const Program &p = _rehber[yayinda - 12];
        QCOMPARE(sonAcilis(), QStringLiteral("http://127.0.0.1:9/timeshift/ali%20veli/p%40ss/30/") + newYork(p) + QStringLiteral("/10.ts"));
        QTRY_VERIFY(oge(QStringLiteral("arsivRozeti")) && oge(QStringLiteral("arsivRozeti"))->isVisible());
        QQuickItem *baslik = oge(QStringLiteral("arsivBaslik"));
        QVERIFY(baslik->property("text").toString().endsWith(p.baslik));
        QVERIFY(!oge(QStringLiteral("programSatiri"))->isVisible());
        oyn().konumAyarla(90'000);
        islet();
        QTRY_COMPARE(oge(QStringLiteral("arsivKonum"))->property("text").toString(), QStringLiteral("1:30 / 30:00"));

        tus(Qt::Key_Return);
        QCOMPARE(sonAcilis(), Veri::xtream->yayinAdresi(Veri::kanallar[0], QStringLiteral("ts")));
        QTRY_VERIFY(!oge(QStringLiteral("arsivRozeti"))->isVisible());
        QVERIFY(oge(QStringLiteral("programSatiri"))->isVisible());
    }

    // B starts the programme on air over, L goes back to live; on a channel without an archive B
    // says so.
    void bVeL() {
        goster(QStringLiteral("10"));
        const QDateTime simdi = _saat.tarih();
        int yayinda = 0;
        while (_rehber[yayinda].son <= simdi) ++yayinda;
        tus(Qt::Key_B);
        QCOMPARE(sonAcilis(), QStringLiteral("http://127.0.0.1:9/timeshift/ali%20veli/p%40ss/30/") + newYork(_rehber[yayinda]) + QStringLiteral("/10.ts"));
        QTRY_VERIFY(oge(QStringLiteral("arsivRozeti"))->isVisible());
        tus(Qt::Key_L);
        QCOMPARE(sonAcilis(), Veri::xtream->yayinAdresi(Veri::kanallar[0], QStringLiteral("ts")));
        QTRY_VERIFY(!oge(QStringLiteral("arsivRozeti"))->isVisible());

        tus(Qt::Key_PageDown);
        QCOMPARE(d()->oynatma()->oynayanSid(), QStringLiteral("11"));
        const qsizetype acilis = oyn().cagrilarBaslayan(QStringLiteral("ac ")).size();
        tus(Qt::Key_B);
        QTRY_COMPARE(_bildirim->metin(), QStringLiteral("Bu kanalın arşivi yok"));
        QCOMPARE(oyn().cagrilarBaslayan(QStringLiteral("ac ")).size(), acilis);
    }

    // In full-screen view, a click on the control bar's start-over button starts the programme
    // on air over; the bar then carries the seek row, and Right seeks 30 s.
    void bastanDugmesi() {
        // A screen opened on a channel starts in full-screen view.
        goster(QStringLiteral("10"));
        QVERIFY(d()->tam());
        QTest::mouseMove(_pencere, QPoint(640, 300));
        QTest::mouseMove(_pencere, QPoint(650, 310));
        islet();
        QQuickItem *dugme = oge(QStringLiteral("bastanDugmesi"));
        QVERIFY(dugme);
        QTRY_VERIFY(dugme->isVisible());
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, orta(dugme));
        islet();
        QVERIFY(sonAcilis().contains(u"/timeshift/"));
        QVERIFY(d()->arsiv()->etkin());
        QQuickItem *cubuk = oge(QStringLiteral("kontrolCubugu"));
        QTRY_VERIFY(::oge(cubuk, QStringLiteral("arsivSeridi"))->isVisible());
        // The keys go back to the screen after the click.
        oyn().okumalar[QStringLiteral("seekable")] = {QStringLiteral("yes")};
        oyn().konumAyarla(60'000);
        islet();
        tus(Qt::Key_Right);
        QTRY_COMPARE(oyn().cagrilarBaslayan(QStringLiteral("ara ")), QStringList{QStringLiteral("ara 90")});
    }
};

QTEST_MAIN(TstCanliArsivGorunum)

#include "tst_canli_arsiv_gorunum.moc"
