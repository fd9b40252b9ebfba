// The live TV screen's view in a real window, with the scripted player and virtual time: typing
// in the search field, Ctrl+F from the full-screen view, double-clicks on the picture and on rows
// in move mode, clicks on a faded or an opaque list layer, dragging rows, the list keeping its
// place when its rows change, the channel search dialog, zapping bursts, the connecting
// indicator and a pointer resting on the picture.
#include "gorunum_deneme.h"
#include "canli_deneme.h"
#include "ortak/bildirim.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

class TstCanliGorunum : public CanliDeneme {
    Q_OBJECT
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    QQuickItem *_gorunum = nullptr;
    BildirimYeri *_bildirim = nullptr;
    int _kisaSayisi = 0;
    QStringList _kisaSorulan;

    CanliEkran *d() const { return _gorunum->findChild<CanliEkran *>(QStringLiteral("canliDurum")); }
    SahteOynatici &oyn() const { return *static_cast<SahteOynatici *>(d()->oynatma()->oynatici()); }

    void goster(const QString &kanalId = {}, const QString &katId = {}) {
        QQmlComponent bilesen(_motor, QUrl(QStringLiteral("qrc:/qt/qml/Pelinor/ekranlar/canli/CanliEkran.qml")));
        QObject *o = bilesen.createWithInitialProperties(
            {{QStringLiteral("kanalId"), kanalId}, {QStringLiteral("katId"), katId}});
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
    QQuickItem *oge(const QString &ad) const { return ::oge(_pencere->contentItem(), ad); }
    // A visible item whose text starts with `metin`.
    static QQuickItem *yazi(QQuickItem *kok, const QString &metin) {
        if (!kok->isVisible()) return nullptr;
        if (kok->property("text").toString().startsWith(metin)) return kok;
        for (QQuickItem *c : kok->childItems())
            if (QQuickItem *i = yazi(c, metin)) return i;
        return nullptr;
    }
    // Types `metin` into the window, a key at a time (spaces included).
    void yaz(const QString &metin) {
        for (QChar c : metin) QTest::keyClick(_pencere, c.toLatin1());
    }
    static QPoint orta(QQuickItem *i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }
    QQuickItem *kanalListesi() const { return oge(QStringLiteral("kanalListesi")); }
    // The row of channel `i` among the channel list's delegates.
    QQuickItem *satir(int i) const {
        QQuickItem *liste = kanalListesi();
        for (QQuickItem *c : liste->property("contentItem").value<QQuickItem *>()->childItems())
            if (c->isVisible() && c->property("ad").isValid() && c->property("index").toInt() == i) return c;
        return nullptr;
    }
    QQuickItem *kategoriSatiri(const QString &ad) const {
        QQuickItem *liste = oge(QStringLiteral("kategoriListesi"));
        for (QQuickItem *c : liste->property("contentItem").value<QQuickItem *>()->childItems())
            if (c->isVisible() && c->property("ad").toString() == ad) return c;
        return nullptr;
    }
    void katTikla(const QString &ad) {
        QQuickItem *s = kategoriSatiri(ad);
        QVERIFY2(s, qPrintable(ad));
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, orta(s));
        islet();
    }
    // Moves the virtual clock on by `ms`, drawing frames meanwhile.
    void bekle(int ms) {
        for (int t = 0; t < ms; t += 250) {
            // A frame of the picture, as a playing stream draws them.
            if (QQuickItem *v = oge(QStringLiteral("video"))) v->update();
            QTest::qWait(20);
            _saat.ilerlet(std::min(250, ms - t));
            QCoreApplication::processEvents();
        }
    }
    QCoro::Task<QList<Program>> kisaCevap(Kanal k) {
        ++_kisaSayisi;
        _kisaSorulan << k.sid;
        co_return QList<Program>{};
    }
    void uzunKategori(int n) {
        for (int i = 0; i < n; ++i)
            Veri::kanallar.append(kanal(qPrintable(QString::number(500 + i)), "2", QStringLiteral("Uzun %1").arg(i)));
    }

private Q_SLOTS:
    void initTestCase() {
        kur();
        CanliRehber::_kisaGetir = [this](Kanal k) { return kisaCevap(std::move(k)); };
        _motor = qmlMotoru(this);
        _pencere = acikPencere(1280, 720);
        QVERIFY(_pencere);
        _bildirim = new BildirimYeri(_pencere->contentItem());
    }
    void cleanupTestCase() {
        CanliRehber::_kisaGetir = nullptr;
        delete _pencere;
        birak();
    }
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qml|QML")));
        hazirla();
        _kisaSayisi = 0;
        _kisaSorulan.clear();
        // The pointer starts outside the screen's lists, over nothing that acts on it.
        QTest::mouseMove(_pencere, QPoint(1279, 360));
    }
    void cleanup() {
        delete _gorunum;
        _gorunum = nullptr;
        islet();
        QCoreApplication::processEvents();
    }

    // Typed spaces stay in the field; the trimmed text filters. The field has its icon, and its
    // clear button empties it and shows every channel again.
    void aramaAlani() {
        goster();
        QCOMPARE(d()->liste()->seciliKat(), QStringLiteral("__tum__"));
        const int hepsi = d()->liste()->kanalSayisi();
        QTest::keyClick(_pencere, Qt::Key_F, Qt::ControlModifier);
        QQuickItem *alan = oge(QStringLiteral("aramaAlani"));
        QVERIFY(alan);
        QTRY_VERIFY(alan->hasActiveFocus());
        QVERIFY(!oge(QStringLiteral("aramaTemizle")) || !oge(QStringLiteral("aramaTemizle"))->isVisible());
        yaz(QStringLiteral("Kanal 2"));
        QCOMPARE(alan->property("text").toString(), QStringLiteral("Kanal 2"));
        QCOMPARE(d()->liste()->sorgu(), QStringLiteral("Kanal 2"));
        QCOMPARE(d()->liste()->kanalSayisi(), 2);
        yaz(QStringLiteral(" "));
        QCOMPARE(alan->property("text").toString(), QStringLiteral("Kanal 2 "));
        QCOMPARE(d()->liste()->sorgu(), QStringLiteral("Kanal 2"));
        QCOMPARE(d()->liste()->kanalSayisi(), 2);
        yaz(QStringLiteral("1"));
        QCOMPARE(d()->liste()->kanalSayisi(), 0);
        QVERIFY(yazi(_gorunum, QStringLiteral("Bu adla kanal bulunamadı")));

        QQuickItem *simge = oge(QStringLiteral("aramaSimgesi"));
        QVERIFY(simge && simge->isVisible());
        QQuickItem *temizle = oge(QStringLiteral("aramaTemizle"));
        QVERIFY(temizle && temizle->isVisible());
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, orta(temizle));
        islet();
        QCOMPARE(alan->property("text").toString(), QString());
        QCOMPARE(d()->liste()->sorgu(), QString());
        QCOMPARE(d()->liste()->kanalSayisi(), hepsi);
        QVERIFY(!temizle->isVisible());
    }

    // Ctrl+F in the full-screen view brings the lists back first: the field it focuses is in
    // sight, and what is typed next lands there.
    void araTamEkrandan() {
        goster();
        QTest::keyClick(_pencere, Qt::Key_F);
        islet();
        QVERIFY(d()->tam());
        QTest::keyClick(_pencere, Qt::Key_F, Qt::ControlModifier);
        islet();
        QVERIFY(!d()->tam());
        QQuickItem *alan = oge(QStringLiteral("aramaAlani"));
        QVERIFY(alan);
        QVERIFY(alan->isVisible());
        QTRY_VERIFY(alan->hasActiveFocus());
        QTest::qWait(50);
        islet();
        QVERIFY(alan->hasActiveFocus());
        yaz(QStringLiteral("ankara"));
        QCOMPARE(d()->liste()->kanalSayisi(), 1);
        QVERIFY(alan->isVisible());
    }

    // A double-click on the picture switches the view once, each way.
    void resimCiftTik() {
        goster();
        QVERIFY(!d()->tam());
        const QPoint resim(900, 300);
        QTest::mouseDClick(_pencere, Qt::LeftButton, {}, resim);
        islet();
        QVERIFY(d()->tam());
        QTest::qWait(50);
        QTest::mouseDClick(_pencere, Qt::LeftButton, {}, resim);
        islet();
        QVERIFY(!d()->tam());
    }

    // Move mode: a double-click on a row neither plays it nor leaves the list view; a click on a
    // category changes nothing.
    void tasimaModu() {
        goster();
        katTikla(QStringLiteral("Haber"));
        QCOMPARE(d()->liste()->seciliKat(), QStringLiteral("1"));
        const QString oynayan = d()->oynatma()->oynayanSid();
        QTest::keyClick(_pencere, Qt::Key_T);
        QVERIFY(d()->menuler()->tasima());
        QVERIFY(satir(2));
        QTest::mouseDClick(_pencere, Qt::LeftButton, {}, orta(satir(2)));
        islet();
        QCOMPARE(d()->oynatma()->oynayanSid(), oynayan);
        QVERIFY(!d()->tam());
        QVERIFY(d()->menuler()->tasima());
        QCOMPARE(d()->liste()->kanalIndex(), 0);
        katTikla(QStringLiteral("Spor"));
        QCOMPARE(d()->liste()->seciliKat(), QStringLiteral("1"));
        QVERIFY(d()->menuler()->tasima());
        QTest::keyClick(_pencere, Qt::Key_Return);
        QVERIFY(!d()->menuler()->tasima());
    }

    // The faded legend takes no click (it reaches the picture); the headings and margins of the
    // list panel in sight take theirs (they do not reach the picture).
    void katmanTiklamalari() {
        goster();
        QQuickItem *baslik = yazi(_gorunum, QStringLiteral("Kategori: ["));
        QVERIFY(baslik);
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, orta(baslik));
        islet();
        QVERIFY(!d()->tam());
        QQuickItem *panel = oge(QStringLiteral("listeKatmani"));
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, panel->mapToScene(QPointF(panel->width() * 0.5, panel->height() - 8)).toPoint());
        islet();
        QVERIFY(!d()->tam());

        // The legend's "Favori" (not "Favori liste").
        std::function<QQuickItem *(QQuickItem *)> bul = [&](QQuickItem *k) -> QQuickItem * {
            if (k->isVisible() && k->property("text").toString() == u"Favori") return k;
            for (QQuickItem *c : k->childItems())
                if (QQuickItem *i = bul(c)) return i;
            return nullptr;
        };
        QQuickItem *favori = bul(_gorunum);
        QVERIFY(favori);
        const QPoint fav = orta(favori);
        QTest::mouseMove(_pencere, fav);
        bekle(CanliEkran::kGizlemeMs + 500);
        QVERIFY(d()->listeGizli());
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, fav);
        islet();
        QVERIFY(Duzen::fav.isEmpty());
        QVERIFY(d()->tam());  // the picture took it
    }

    // Dragging a row above the first one puts it on top; a line shows where it lands meanwhile.
    void ustuneBirak() {
        goster();
        katTikla(QStringLiteral("Haber"));
        QCOMPARE(sidler(d()->liste()->durum()._kanallar), (QStringList{"10", "11", "12"}));
        QQuickItem *s = satir(2);
        QVERIFY(s);
        QPoint p = orta(s);
        QTest::mousePress(_pencere, Qt::LeftButton, {}, p);
        for (int i = 0; i < 12; ++i) {
            p.ry() -= 10;
            QTest::mouseMove(_pencere, p);
        }
        QQuickItem *cizgi = oge(QStringLiteral("birakmaCizgisi"));
        QVERIFY(cizgi && cizgi->isVisible());
        QQuickItem *liste = kanalListesi();
        // Above the first row: the line is at the list's top.
        QVERIFY(qAbs(cizgi->mapToItem(liste, QPointF(0, cizgi->height() / 2)).y()) < 3);
        // Above the list's first row.
        p.setY(qRound(liste->mapToScene(QPointF(0, -10)).y()));
        QTest::mouseMove(_pencere, p);
        QTest::mouseMove(_pencere, p + QPoint(0, -2));
        QTest::mouseRelease(_pencere, Qt::LeftButton, {}, p + QPoint(0, -2));
        islet();
        QCOMPARE(sidler(d()->liste()->durum()._kanallar), (QStringList{"12", "10", "11"}));
        QCOMPARE(d()->liste()->kanalIndex(), 0);
        QVERIFY(!cizgi->isVisible());
    }

    // A row held near the bottom edge of a long list scrolls it.
    void surukleKaydirir() {
        uzunKategori(60);
        goster();
        katTikla(QStringLiteral("Spor"));
        QQuickItem *liste = kanalListesi();
        QCOMPARE(liste->property("contentY").toReal(), 0.0);
        // The wheel scrolls it (a mouse drag on it moves a row instead of flicking it).
        {
            const QPointF yer = liste->mapToScene(QPointF(liste->width() / 2, liste->height() / 2));
            QWheelEvent ileri(yer, _pencere->mapToGlobal(yer), QPoint(), QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(_pencere, &ileri);
            QTRY_VERIFY(liste->property("contentY").toReal() > 0);
            QWheelEvent geri(yer, _pencere->mapToGlobal(yer), QPoint(), QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(_pencere, &geri);
            QTRY_COMPARE(liste->property("contentY").toReal(), 0.0);
        }
        QQuickItem *s = satir(1);
        QVERIFY(s);
        QPoint p = orta(s);
        QTest::mousePress(_pencere, Qt::LeftButton, {}, p);
        const int alt = qRound(liste->mapToScene(QPointF(0, liste->height() - 8)).y());
        while (p.y() < alt) {
            p.ry() = std::min(alt, p.y() + 20);
            QTest::mouseMove(_pencere, p);
        }
        QTRY_VERIFY(liste->property("contentY").toReal() > 200);
        QTest::mouseRelease(_pencere, Qt::LeftButton, {}, p);
        islet();
    }

    // F3, Delete, a drop, an order reset and a restore change the rows in place: the list keeps
    // its scroll offset and the selected row stays where it was on screen.
    void yerindeKalir() {
        uzunKategori(60);
        goster();
        katTikla(QStringLiteral("Spor"));
        // Row 40 at the list's bottom, then the selection five rows above it (away from the
        // edges, where a dragged row scrolls the list).
        for (int i = 0; i < 40; ++i) QTest::keyClick(_pencere, Qt::Key_Down);
        for (int i = 0; i < 5; ++i) QTest::keyClick(_pencere, Qt::Key_Up);
        islet();
        QTest::qWait(50);
        QQuickItem *liste = kanalListesi();
        const qreal ust = liste->property("contentY").toReal();
        QVERIFY(ust > 0);
        QCOMPARE(d()->liste()->kanalIndex(), 35);
        const qreal yer = satir(35)->mapToScene(QPointF(0, 0)).y();
        auto yerinde = [&](const char *ne) {
            islet();
            QTest::qWait(30);
            QVERIFY2(qAbs(liste->property("contentY").toReal() - ust) < 0.5, ne);
            QVERIFY2(satir(d()->liste()->kanalIndex()) && qAbs(satir(d()->liste()->kanalIndex())->mapToScene(QPointF(0, 0)).y() - yer) < 0.5, ne);
        };
        QTest::keyClick(_pencere, Qt::Key_F3);
        yerinde("F3");
        if (QTest::currentTestFailed()) return;
        QVERIFY(Duzen::fav.contains(d()->liste()->durum()._kanallar[35].sid));
        const QString silinen = d()->liste()->durum()._kanallar[35].sid;
        QTest::keyClick(_pencere, Qt::Key_Delete);
        yerinde("Delete");
        if (QTest::currentTestFailed()) return;
        QVERIFY(!sidler(d()->liste()->durum()._kanallar).contains(silinen));
        QCOMPARE(d()->liste()->kanalIndex(), 35);
        // A drop of the row above onto the selected one.
        {
            QVERIFY(satir(34));
            QPoint p = orta(satir(34));
            QTest::mousePress(_pencere, Qt::LeftButton, {}, p);
            for (int i = 0; i < 6; ++i) {
                p.ry() += 8;
                QTest::mouseMove(_pencere, p);
            }
            QTest::mouseRelease(_pencere, Qt::LeftButton, {}, p);
            islet();
            QCOMPARE(_bildirim->metin(), QStringLiteral("Yeni sıra kaydedildi"));
            QCOMPARE(d()->liste()->kanalIndex(), 35);
            QVERIFY(Duzen::sira.contains(QStringLiteral("2")));
            yerinde("drop");
        if (QTest::currentTestFailed()) return;
        }
        // The order reset, last entry of the channel menu.
        QTest::keyClick(_pencere, Qt::Key_Menu);
        QTRY_VERIFY(_gorunum->findChild<QObject *>(QStringLiteral("menuPenceresi")));
        QTest::keyClick(_pencere, Qt::Key_End);
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_COMPARE(_bildirim->metin(), QStringLiteral("Sıra sıfırlandı"));
        yerinde("order reset");
        if (QTest::currentTestFailed()) return;
        // The restore, from the category menu.
        QTest::keyClick(_pencere, Qt::Key_Left);
        QTest::keyClick(_pencere, Qt::Key_Menu);
        QTRY_VERIFY(_gorunum->findChild<QObject *>(QStringLiteral("menuPenceresi")));
        QTest::keyClick(_pencere, Qt::Key_Down);
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_COMPARE(_bildirim->metin(), QStringLiteral("Geri getirildi"));
        QVERIFY(sidler(d()->liste()->durum()._kanallar).contains(silinen));
        yerinde("restore");
        if (QTest::currentTestFailed()) return;
    }

    // With "Tümü" hidden, Ctrl+F opens the channel search; a channel chosen there that the lists
    // cannot show says so.
    void aramaPenceresi() {
        Tercihler::ortak().yaz(QStringLiteral("duzen"), QStringLiteral(R"({"katGizli":["__tum__","1"]})"));
        QCoro::waitFor(Duzen::yukle());
        goster();
        QCOMPARE(d()->liste()->seciliKat(), QStringLiteral("2"));
        const QString oynayan = d()->oynatma()->oynayanSid();
        QTest::keyClick(_pencere, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(_gorunum->findChild<QObject *>(QStringLiteral("kanalAramaPenceresi")));
        QTest::qWait(50);
        yaz(QStringLiteral("ankara"));
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_VERIFY(!_gorunum->findChild<QObject *>(QStringLiteral("kanalAramaPenceresi")));
        islet();
        QCOMPARE(_bildirim->metin(), QStringLiteral("Bu kanal listede gösterilemiyor (silinmiş ya da kategorisi gizli)"));
        QCOMPARE(d()->oynatma()->oynayanSid(), oynayan);
    }

    // Page Down held through the list opens every channel passed at once, but asks the guide of,
    // and records as watched, only the one it stops on, a second after it became current.
    void zapFirtinasi() {
        uzunKategori(40);
        goster();
        katTikla(QStringLiteral("Spor"));
        bekle(1500);
        const int sorulan = _kisaSayisi;
        const QStringList son = Duzen::son;
        const qsizetype acilan = acilislarGorunum();
        for (int i = 0; i < 30; ++i) QTest::keyClick(_pencere, Qt::Key_PageDown);
        islet();
        QVERIFY(acilislarGorunum() > acilan);
        const QString duran = d()->oynatma()->oynayanSid();
        QCOMPARE(d()->liste()->durum()._kanallar.value(d()->liste()->kanalIndex()).sid, duran);
        bekle(500);
        QCOMPARE(_kisaSayisi, sorulan);
        QCOMPARE(Duzen::son, son);
        bekle(1000);
        QCOMPARE(_kisaSayisi, sorulan + 1);
        QCOMPARE(_kisaSorulan.last(), duran);
        QCOMPARE(Duzen::son.value(0), duran);
        QCOMPARE(Duzen::son.mid(1), son);
    }

    // While a channel opens or reconnects, the picture shows a spinner with "Bağlanılıyor…".
    void baglanmaGostergesi() {
        goster();
        QQuickItem *gosterge = oge(QStringLiteral("baglaniyor"));
        QVERIFY(gosterge);
        QVERIFY(gosterge->isVisible());
        QVERIFY(yazi(gosterge, QStringLiteral("Bağlanılıyor…")));
        oyn().oynuyorYap(true);
        oyn().konumAyarla(400);
        islet();
        QVERIFY(!gosterge->isVisible());
        bekle(2000);
        oyn().hataVer(QStringLiteral("broken"));
        islet();
        QVERIFY(gosterge->isVisible());
        oyn().konumAyarla(100);
        islet();
        QVERIFY(!gosterge->isVisible());
        QTest::keyClick(_pencere, Qt::Key_PageDown);
        islet();
        QVERIFY(gosterge->isVisible());
    }

    // Full-screen view with the pointer resting on the picture: the frames drawn meanwhile are no
    // movement, so the control bar and the pointer hide; a real movement brings both back.
    void fareDinlenir() {
        goster();
        QTest::keyClick(_pencere, Qt::Key_F);
        islet();
        QVERIFY(d()->tam());
        QTest::mouseMove(_pencere, QPoint(640, 300));
        islet();
        QQuickItem *cubuk = oge(QStringLiteral("kontrolCubugu"));
        QVERIFY(cubuk);
        QTRY_VERIFY(cubuk->isVisible());
        bekle(CanliRehber::kBilgiMs + 1000);
        QVERIFY(!d()->rehber()->bilgiGorunur());
        QVERIFY(!cubuk->isVisible());
        QCOMPARE(_pencere->cursor().shape(), Qt::BlankCursor);
        QTest::mouseMove(_pencere, QPoint(660, 310));
        islet();
        QVERIFY(d()->rehber()->bilgiGorunur());
        QVERIFY(cubuk->isVisible());
        QVERIFY(_pencere->cursor().shape() != Qt::BlankCursor);
    }

private:
    qsizetype acilislarGorunum() const { return oyn().cagrilarBaslayan(QStringLiteral("ac ")).size(); }
};

QTEST_MAIN(TstCanliGorunum)
#include "tst_canli_gorunum.moc"
