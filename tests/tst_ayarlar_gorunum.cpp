// The settings screen's view and its dialogs in a real window: every tab lays out without QML
// warnings and the keys reach the controller; the account values are copied with Ctrl+C and with
// the "Kopyala" menu; the version line and the login switch name the real platform; the adult
// switch shows the stored setting after a refused password; the password dialog takes digits
// only, at most 8, answers on Enter and checks the twice mode; the yes/no question has "Evet"
// focused.
#include "gorunum_deneme.h"
#include "depolar/ayar.h"
#include "temel/dil.h"
#include "panel/kimlik.h"
#include "xtream/veri.h"
#include "ekranlar/ayarlar/ayarlar.h"
#include "ekranlar/ayarlar/ayarlar_ekran.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

class TstAyarlarGorunum : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;
    QQuickItem *_ekran = nullptr;

    QObject *olustur(const QString &yol, const QVariantMap &girdiler, QQuickItem *ust) {
        QQmlComponent bilesen(_motor, QUrl(QStringLiteral("qrc:/qt/qml/Pelinor/") + yol));
        QVariantMap g = girdiler;
        if (ust) g.insert(QStringLiteral("parent"), QVariant::fromValue(ust));
        QObject *o = bilesen.createWithInitialProperties(g);
        if (!o) qWarning().noquote() << bilesen.errorString();
        return o;
    }
    void ekranAc(int sekme) {
        _ekran = qobject_cast<QQuickItem *>(olustur(QStringLiteral("ekranlar/ayarlar/AyarlarEkran.qml"),
                                                     {{QStringLiteral("sekme"), sekme}}, nullptr));
        QVERIFY(_ekran);
        _ekran->setParentItem(_pencere->contentItem());
        _ekran->setSize(_pencere->size());
        QVERIFY(QMetaObject::invokeMethod(_ekran->findChild<QQuickItem *>(QStringLiteral("odak")), "forceActiveFocus"));
        QCoreApplication::processEvents();
    }
    AyarlarEkran *durum() const { return _ekran->findChild<AyarlarEkran *>(QStringLiteral("ayarlarDurum")); }
    template <typename T = QQuickItem>
    static T *bul(QObject *kok, const QString &ad) {
        return kok ? kok->findChild<T *>(ad) : nullptr;
    }
    static QList<QQuickItem *> ogeler(QQuickItem *kok, const QString &ad) {
        QList<QQuickItem *> l;
        for (QQuickItem *c : kok->childItems()) {
            if (c->objectName() == ad) l << c;
            l << ogeler(c, ad);
        }
        return l;
    }
    // A dialog opened over a plain item of the window; its answer when it has closed.
    QObject *pencereAc(const QString &yol, const QVariantMap &girdiler) {
        QObject *p = olustur(yol, girdiler, _pencere->contentItem());
        if (!p) return nullptr;
        QMetaObject::invokeMethod(p, "open");
        QCoreApplication::processEvents();
        return p;
    }
    // Types `metin` into the window, a key at a time.
    void yaz(const QString &metin) {
        for (QChar c : metin) QTest::keyClick(_pencere, c.toLatin1());
    }
    QQuickItem *alan(QObject *pencere, const QString &ad) {
        if (QQuickItem *i = bul(pencere, ad)) return i;
        // Else in the window's overlay, where the popup's items are drawn.
        return bul(_pencere->contentItem(), ad);
    }

    // The content row of the table whose label is `etiket`, and the item showing its value.
    int tabloSatiri(const QString &etiket) const {
        const auto &l = durum()->satirListesi();
        for (int i = 0; i < l.size(); ++i)
            if (l[i].tur == u"tablo" && l[i].metin == etiket) return i;
        return -1;
    }
    QQuickItem *tabloDegeri(const QString &etiket) const {
        const int i = tabloSatiri(etiket);
        QQuickItem *satir = i < 0 ? nullptr : oge(_ekran, QStringLiteral("satir") + QString::number(i));
        return satir ? oge(satir, QStringLiteral("deger")) : nullptr;
    }
    static QPoint orta(QQuickItem *i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }
    // The switch of the row titled `baslik`.
    QQuickItem *anahtar(const QString &baslik) const {
        const auto &l = durum()->satirListesi();
        for (int i = 0; i < l.size(); ++i)
            if (l[i].tur == u"anahtar" && l[i].metin == baslik)
                if (QQuickItem *satir = oge(_ekran, QStringLiteral("satir") + QString::number(i)))
                    return oge(satir, QStringLiteral("anahtar"));
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        qputenv("XDG_CACHE_HOME", _dizin.filePath(QStringLiteral("cache")).toUtf8());
        // The update tab checks as it appears: a panel that refuses at once.
        qputenv("ZEFIRA_PANEL", "http://127.0.0.1:1");
        // Loaded as at start-up: settings are saved only once they were loaded.
        QCoro::waitFor(Ayar::yukle());
        Dil::kur(QStringLiteral("tr"));
        _motor = qmlMotoru(this);
        _pencere = acikPencere(1280, 760);
        QVERIFY(_pencere);
    }
    void cleanupTestCase() { delete _pencere; }
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qml|QML|Binding")));
        Ayar::_varsayilanlar();
        Veri::_bosalt();
        Veri::kategoriler = {{QStringLiteral("1"), QStringLiteral("<b>Ulusal</b>")}, {QStringLiteral("2"), QStringLiteral("Spor")}};
        for (const char *kat : {"1", "2"}) {
            Kanal k;
            k.sid = QStringLiteral("10") + QLatin1String(kat);
            k.kategoriId = QLatin1String(kat);
            Veri::kanallar << k;
        }
    }
    void cleanup() {
        delete _ekran;
        _ekran = nullptr;
        QCoreApplication::processEvents();
    }

    // Each tab lays out its rows (one delegate a row); the category names show as written.
    void sekmeler_data() {
        QTest::addColumn<int>("sekme");
        for (int i = 0; i < 6; ++i) QTest::addRow("%d", i) << i;
    }
    void sekmeler() {
        QFETCH(int, sekme);
        ekranAc(sekme);
        AyarlarEkran *d = durum();
        QVERIFY(d);
        auto *icerik = bul<QQuickItem>(_ekran, QStringLiteral("icerik"));
        QVERIFY(icerik);
        QTRY_COMPARE(icerik->property("count").toInt(), int(d->satirListesi().size()));
        QVERIFY(oge(_ekran, QStringLiteral("satir0")));
        QCOMPARE(oge(_ekran, QStringLiteral("sekme") + QString::number(sekme))->property("secili").toBool(), true);
        if (sekme == 1) {
            QStringList metinler;
            for (auto *m : ogeler(_ekran, QStringLiteral("katMetni"))) metinler << m->property("text").toString();
            QVERIFY2(metinler.contains(QStringLiteral("✓   3. <b>Ulusal</b>")), qPrintable(metinler.join(u'|')));
        }
        if (sekme == 5) QVERIFY(oge(_ekran, QStringLiteral("guncellemeDurumu")));
    }

    // A category hidden from the keys far down the list rebuilds the tab where it is: the list
    // keeps its place and the keys their row; another tab starts at its top.
    void ayniSekmeYeriniKorur() {
        for (int i = 3; i <= 40; ++i) {
            Veri::kategoriler.append({QString::number(i), QStringLiteral("Kategori %1").arg(i)});
            Kanal k;
            k.sid = QStringLiteral("20") + QString::number(i);
            k.kategoriId = QString::number(i);
            Veri::kanallar << k;
        }
        ekranAc(1);
        AyarlarEkran *d = durum();
        auto *icerik = bul<QQuickItem>(_ekran, QStringLiteral("icerik"));
        QTest::keyClick(_pencere, Qt::Key_Right);
        QVERIFY(!d->sekmede());
        for (int i = 0; i < 30; ++i) QTest::keyClick(_pencere, Qt::Key_Down);
        const int satir = d->odakSatir();
        QCOMPARE(d->satirListesi()[satir].tur, QStringLiteral("kategori"));
        QTRY_VERIFY(icerik->property("contentY").toDouble() > 0);
        durulsun(_ekran);
        const double y = icerik->property("contentY").toDouble();
        QTest::keyClick(_pencere, Qt::Key_Return);
        QVERIFY(d->satirListesi()[satir].deger);  // hidden
        durulsun(_ekran);
        QCOMPARE(icerik->property("contentY").toDouble(), y);
        QCOMPARE(d->odakSatir(), satir);
        QQuickItem *metin = oge(oge(_ekran, QStringLiteral("satir") + QString::number(satir)), QStringLiteral("katMetni"));
        QVERIFY(metin);
        QVERIFY(metin->property("text").toString().endsWith(QStringLiteral("— gizli")));

        QTest::keyClick(_pencere, Qt::Key_Escape);  // back to the tabs
        if (!d->sekmede()) QTest::keyClick(_pencere, Qt::Key_Left);
        QVERIFY(d->sekmede());
        QTest::keyClick(_pencere, Qt::Key_Down);
        QTest::keyClick(_pencere, Qt::Key_Return);
        QCOMPARE(d->sekme(), 2);
        durulsun(_ekran);
        QCOMPARE(icerik->property("contentY").toDouble(), 0.0);
    }

    // The account values take the keys and go to the clipboard: Ctrl+C on the focused MAC row,
    // a click on a value and Ctrl+C, a right click and "Kopyala" (by mouse and by Enter).
    void hesapKopyalama() {
        Kimlik::mac = QStringLiteral("AA:BB:CC:DD:EE:01");
        Kimlik::key = QStringLiteral("0A1B2C3D");
        Veri::hesap = QJsonDocument::fromJson(R"({"username":"ali veli","is_trial":"1"})").object();
        QClipboard *pano = QGuiApplication::clipboard();
        pano->setText(QStringLiteral("önce"));
        ekranAc(0);
        AyarlarEkran *d = durum();
        QTRY_VERIFY(tabloDegeri(QStringLiteral("KEY:")));
        const int mac = tabloSatiri(QStringLiteral("MAC Adresi:"));
        // Into the values with the keys, down to the MAC row.
        QTest::keyClick(_pencere, Qt::Key_Right);
        QVERIFY(!d->sekmede());
        for (int i = 0; i < 10 && d->odakSatir() < mac; ++i) QTest::keyClick(_pencere, Qt::Key_Down);
        QCOMPARE(d->odakSatir(), mac);
        QTest::keyClick(_pencere, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(pano->text(), QStringLiteral("AA:BB:CC:DD:EE:01"));
        QTest::keyClick(_pencere, Qt::Key_C);  // no Ctrl: nothing
        QCOMPARE(pano->text(), QStringLiteral("AA:BB:CC:DD:EE:01"));

        // A click on the account name, then Ctrl+C.
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, orta(tabloDegeri(QStringLiteral("Hesap İsmi:"))));
        QCOMPARE(d->odakSatir(), tabloSatiri(QStringLiteral("Hesap İsmi:")));
        QTest::keyClick(_pencere, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(pano->text(), QStringLiteral("ali veli"));

        // A right click on KEY: the menu, "Kopyala" clicked.
        QTest::mouseClick(_pencere, Qt::RightButton, {}, orta(tabloDegeri(QStringLiteral("KEY:"))));
        QQuickItem *kopyala = nullptr;
        QTRY_VERIFY((kopyala = oge(_pencere->contentItem(), QStringLiteral("oge_kopyala"))) && kopyala->isVisible());
        QCOMPARE(d->odakSatir(), tabloSatiri(QStringLiteral("KEY:")));
        QStringList yazilar;
        for (QQuickItem *c : kopyala->childItems()) yazilar << c->property("text").toString();
        QVERIFY2(yazilar.contains(QStringLiteral("Kopyala")), qPrintable(yazilar.join(u'|')));
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, orta(kopyala));
        QTRY_COMPARE(pano->text(), QStringLiteral("0A1B2C3D"));
        QTRY_VERIFY(!oge(_pencere->contentItem(), QStringLiteral("oge_kopyala")));
        // The keys are back with the screen: the trial row's menu, chosen with Enter.
        QTest::mouseClick(_pencere, Qt::RightButton, {}, orta(tabloDegeri(QStringLiteral("Deneme:"))));
        QTRY_VERIFY(oge(_pencere->contentItem(), QStringLiteral("oge_kopyala")));
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_COMPARE(pano->text(), QStringLiteral("Evet"));
        QTRY_VERIFY(!oge(_pencere->contentItem(), QStringLiteral("oge_kopyala")));
        QTest::keyClick(_pencere, Qt::Key_Up);
        QCOMPARE(d->odakSatir(), tabloSatiri(QStringLiteral("Bitiş Tarihi:")));
    }

    // Keys typed in the window reach the controller: down the tabs, Enter selects, Right enters
    // the player tab's chips, Enter chooses "HLS (m3u8)".
    void tuslar() {
        ekranAc(0);
        AyarlarEkran *d = durum();
        QTest::keyClick(_pencere, Qt::Key_Down);
        QTest::keyClick(_pencere, Qt::Key_Down);
        QCOMPARE(d->sekmeOdak(), 2);
        QTest::keyClick(_pencere, Qt::Key_Return);
        QCOMPARE(d->sekme(), 2);
        QTest::keyClick(_pencere, Qt::Key_Right);
        QTest::keyClick(_pencere, Qt::Key_Right);
        QVERIFY(!d->sekmede());
        QTest::keyClick(_pencere, Qt::Key_Return);
        QCOMPARE(Ayar::bicim, QStringLiteral("m3u8"));
        // A click on a chip acts, and the keys stay with the screen.
        auto *satir = oge(_ekran, QStringLiteral("satir") + QString::number(d->odakSatir()));
        QVERIFY(satir);
        auto *cip = oge(satir, QStringLiteral("secenek0"));
        QVERIFY(cip);
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, cip->mapToScene(QPointF(cip->width() / 2, cip->height() / 2)).toPoint());
        QCOMPARE(Ayar::bicim, QStringLiteral("ts"));
        QTest::keyClick(_pencere, Qt::Key_Right);
        QTest::keyClick(_pencere, Qt::Key_Return);
        QCOMPARE(Ayar::bicim, QStringLiteral("m3u8"));
    }

    // The version line and the login switch name the platform the program runs on.
    void platform() {
        ekranAc(0);
        QTRY_VERIFY(tabloDegeri(QStringLiteral("Versiyon:")));
#ifdef Q_OS_WIN
        const QString surum = QStringLiteral("windows " PELINOR_SURUM), acilis = QStringLiteral("Windows açılışında başlat");
#else
        const QString surum = QStringLiteral("linux " PELINOR_SURUM), acilis = QStringLiteral("Oturum açılınca başlat");
#endif
        QCOMPARE(tabloDegeri(QStringLiteral("Versiyon:"))->property("text").toString(), surum);
        delete _ekran;
        ekranAc(4);
        QTRY_VERIFY(anahtar(acilis));
        QStringList gorunen;
        std::function<void(QQuickItem *)> topla = [&](QQuickItem *kok) {
            if (!kok->isVisible()) return;
            if (const QString t = kok->property("text").toString(); !t.isEmpty()) gorunen << t;
            for (QQuickItem *c : kok->childItems()) topla(c);
        };
        topla(_ekran);
        QVERIFY2(gorunen.contains(acilis), qPrintable(gorunen.join(u'|')));
#ifndef Q_OS_WIN
        QVERIFY(!gorunen.contains(QStringLiteral("Windows açılışında başlat")));
#endif
    }

    // Adult content behind the password: the switch clicked, the password cancelled or wrong,
    // shows off again (while asking too); the right password turns it on.
    void yetiskinAnahtari() {
        Ayar::sifre = Ayar::_ozet(QStringLiteral("2580"), QByteArrayLiteral("0123456789abcdef"), 1000);
        ekranAc(3);
        const QString baslik = QStringLiteral("Yetişkin içeriği göster");
        QTRY_VERIFY(anahtar(baslik));
        for (const char *girilen : {"", "1111", "2580"}) {
            QTest::mouseClick(_pencere, Qt::LeftButton, {}, orta(anahtar(baslik)));
            QQuickItem *alanBir = nullptr;
            QTRY_VERIFY((alanBir = oge(_pencere->contentItem(), QStringLiteral("birinci"))) && alanBir->hasActiveFocus());
            QVERIFY2(!anahtar(baslik)->property("checked").toBool(), "on while the password is asked");
            if (!*girilen) {
                QTest::keyClick(_pencere, Qt::Key_Escape);
            } else {
                yaz(QString::fromLatin1(girilen));
                QTest::keyClick(_pencere, Qt::Key_Return);
            }
            const bool dogru = QByteArray(girilen) == "2580";
            QTRY_VERIFY(!oge(_pencere->contentItem(), QStringLiteral("birinci")));
            QTRY_COMPARE(Ayar::yetiskin, dogru);
            QTRY_COMPARE(anahtar(baslik)->property("checked").toBool(), dogru);
            QTest::qWait(50);
            QCOMPARE(anahtar(baslik)->property("checked").toBool(), dogru);
        }
        // Off asks nothing.
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, orta(anahtar(baslik)));
        QTRY_VERIFY(!Ayar::yetiskin);
        QTRY_VERIFY(!anahtar(baslik)->property("checked").toBool());
    }

    // Once: digits only, at most 8, Enter answers (an empty field too).
    void sifreBirKez_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("alanda");
        QTest::newRow("digits") << "2580" << "2580";
        QTest::newRow("letters refused") << "2a5b8c0" << "2580";
        QTest::newRow("ninth digit refused") << "123456789" << "12345678";
        QTest::newRow("empty") << "" << "";
    }
    void sifreBirKez() {
        QFETCH(QString, yazilan);
        QFETCH(QString, alanda);
        QObject *p = pencereAc(QStringLiteral("ekranlar/ayarlar/SifrePenceresi.qml"),
                               {{QStringLiteral("baslik"), QStringLiteral("Ayarlar şifresi")}, {QStringLiteral("ikiKez"), false}});
        QVERIFY(p);
        QSignalSpy kapandi(p, SIGNAL(closed()));
        QQuickItem *birinci = alan(p, QStringLiteral("birinci"));
        QVERIFY(birinci);
        QTRY_VERIFY(birinci->hasActiveFocus());
        QVERIFY(!alan(p, QStringLiteral("ikinci"))->isVisible());
        yaz(yazilan);
        QCOMPARE(birinci->property("text").toString(), alanda);
        QCOMPARE(birinci->property("displayText").toString(), QString(alanda.size(), QChar(u'•')));
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_COMPARE(kapandi.count(), 1);
        QCOMPARE(ayarlar::_sifreCoz(p->property("yanit").toString()).value_or(QStringLiteral("<none>")), alanda);
        delete p;
    }

    // Twice: fewer than 4 digits, or two different entries, keep it open with the message; Esc
    // cancels with no answer.
    void sifreIkiKez() {
        QObject *p = pencereAc(QStringLiteral("ekranlar/ayarlar/SifrePenceresi.qml"),
                               {{QStringLiteral("baslik"), QStringLiteral("Yeni şifre (en az 4 hane)")}, {QStringLiteral("ikiKez"), true}});
        QVERIFY(p);
        QSignalSpy kapandi(p, SIGNAL(closed()));
        QQuickItem *birinci = alan(p, QStringLiteral("birinci"));
        QQuickItem *ikinci = alan(p, QStringLiteral("ikinci"));
        QTRY_VERIFY(birinci->hasActiveFocus());
        QVERIFY(ikinci->isVisible());
        yaz(QStringLiteral("123"));
        QTest::keyClick(_pencere, Qt::Key_Tab);
        QVERIFY(ikinci->hasActiveFocus());
        yaz(QStringLiteral("123"));
        QTest::keyClick(_pencere, Qt::Key_Return);
        QCOMPARE(p->property("mesaj").toString(), QStringLiteral("En az 4 hane"));
        QVERIFY(alan(p, QStringLiteral("mesaj"))->isVisible());
        yaz(QStringLiteral("4"));
        QTest::keyClick(_pencere, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(birinci->hasActiveFocus());
        yaz(QStringLiteral("5"));
        QTest::keyClick(_pencere, Qt::Key_Return);
        QCOMPARE(p->property("mesaj").toString(), QStringLiteral("Şifreler aynı değil"));
        QCOMPARE(kapandi.count(), 0);
        QTest::keyClick(_pencere, Qt::Key_Escape);
        QTRY_COMPARE(kapandi.count(), 1);
        QVERIFY(!ayarlar::_sifreCoz(p->property("yanit").toString()));
        delete p;
    }

    // The question: "Evet" has the focus, so Enter answers "evet"; Esc answers nothing.
    void onay() {
        for (bool evet : {true, false}) {
            QObject *p = pencereAc(QStringLiteral("ortak/OnayPenceresi.qml"), {{QStringLiteral("soru"), QStringLiteral("<i>Emin misiniz?</i>")}});
            QVERIFY(p);
            QSignalSpy kapandi(p, SIGNAL(closed()));
            QQuickItem *evetDugmesi = alan(p, QStringLiteral("evet"));
            QTRY_VERIFY(evetDugmesi->hasActiveFocus());
            QCOMPARE(alan(p, QStringLiteral("soru"))->property("text").toString(), QStringLiteral("<i>Emin misiniz?</i>"));
            QTest::keyClick(_pencere, evet ? Qt::Key_Return : Qt::Key_Escape);
            QTRY_COMPARE(kapandi.count(), 1);
            QCOMPARE(p->property("yanit").toString(), evet ? QStringLiteral("evet") : QString());
            delete p;
        }
    }
};

QTEST_MAIN(TstAyarlarGorunum)
#include "tst_ayarlar_gorunum.moc"
