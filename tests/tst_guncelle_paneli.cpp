// The update panel against the demo provider: the check as it appears and on demand (one at a
// time), the offer with its size, the download's progress, a damaged download, one download for
// two presses, a panel gone before the download ended, the settings tab's rows, the automatic
// check once per run, the dialog in a real window with its keys, and failures drawn in the error
// colour in the dialog and in the settings tab.
#include "gorunum_deneme.h"
#include "temel/dil.h"
#include "panel/guncelleme.h"
#include "demo_sureci.h"
#include "deneme_sunucusu.h"
#include "ekranlar/ayarlar/ayarlar.h"
#include "ekranlar/ayarlar/ayarlar_ekran.h"
#include "ekranlar/ayarlar/guncelle_paneli.h"
#include "ekranlar/ayarlar/guncelleme_odagi.h"
#include "sahte_arayuz.h"
#include "tema.h"

#include <QCoro/QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
constexpr qint64 kUretilen = 3 * 1024 * 1024 + 12345;  // the demo's generated update file
}

class TstGuncellePaneli : public QObject {
    Q_OBJECT
    QTemporaryDir _gecici;
    QStringList _kurulanlar;  // what the panel asked to install
    QQmlEngine *_motor = nullptr;
    QQuickWindow *_pencere = nullptr;

    bool _demo(Demo &demo, const QStringList &argumanlar) {
        if (!demo.baslat(argumanlar)) return false;
        qputenv("ZEFIRA_PANEL", demo.taban.toUtf8());
        return true;
    }
    QString _dosya() const {
        return _gecici.path() + QStringLiteral("/pelinor-tv-") + QString::number(::getuid()) +
               QStringLiteral("/pelinor-tv_1.3.0_amd64.deb");
    }
    static QStringList _dugmeler(AyarlarEkran &e) {
        for (const ayarlar::Satir &s : e.satirListesi())
            if (s.tur == u"dugmeler") return s.etiketler;
        return {};
    }
    static QStringList _turler(AyarlarEkran &e) {
        QStringList l;
        for (const ayarlar::Satir &s : e.satirListesi()) l << s.tur;
        return l;
    }
    QObject *_acik = nullptr;  // the dialog under test
    // The update dialog made in the window with `girdiler` besides its parent, and opened; it is
    // the dialog under test. Nothing (with the reason in the log) when it cannot be made.
    std::unique_ptr<QObject> _pencereAc(QVariantMap girdiler = {}) {
        QQmlComponent bilesen(_motor, QUrl(QStringLiteral("qrc:/qt/qml/Pelinor/ekranlar/ayarlar/GuncellemePenceresi.qml")));
        girdiler.insert(QStringLiteral("parent"), QVariant::fromValue(_pencere->contentItem()));
        std::unique_ptr<QObject> p(bilesen.createWithInitialProperties(girdiler));
        if (!p) {
            qWarning().noquote() << bilesen.errorString();
            return p;
        }
        _acik = p.get();
        QMetaObject::invokeMethod(p.get(), "open");
        return p;
    }
    // In the dialog, else in the window's overlay, where the popup's items are drawn.
    QQuickItem *_oge(const QString &ad) const {
        if (QQuickItem *i = _acik ? _acik->findChild<QQuickItem *>(ad) : nullptr) return i;
        return _pencere->contentItem()->findChild<QQuickItem *>(ad);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_gecici.isValid());
        qputenv("TMPDIR", QFile::encodeName(_gecici.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(_gecici.filePath(QStringLiteral("ayar"))));
        Dil::kur(QStringLiteral("tr"));
        Guncelleme::_anahtar.clear();  // the demo's offers here are unsigned
        GuncellePaneli::_kur = [this](QString dosya) -> QCoro::Task<> {
            _kurulanlar << dosya;
            co_return;
        };
        _motor = qmlMotoru(this);
        _pencere = acikPencere(1280, 760);
        QVERIFY(_pencere);
    }
    void cleanupTestCase() { delete _pencere; }
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("qml|QML|Binding"))); }
    void cleanup() {
        _kurulanlar.clear();
        QFile::remove(_dosya());
    }

    void boyutEki_data() {
        QTest::addColumn<qint64>("boyut");
        QTest::addColumn<QString>("ek");
        QTest::newRow("15 MiB") << qint64(15728640) << " (15 MB)";
        QTest::newRow("1 MiB") << qint64(1048576) << " (1 MB)";
        QTest::newRow("just under 1 MiB") << qint64(1048575) << "";
        QTest::newRow("none") << qint64(0) << "";
        QTest::newRow("2.5 MiB rounds") << qint64(2621440) << " (3 MB)";
    }
    void boyutEki() {
        QFETCH(qint64, boyut);
        QFETCH(QString, ek);
        QCOMPARE(GuncellePaneli::_boyutEki(boyut), ek);
    }

    // The dialog's focus walk: the arrows and Tab go round the buttons shown, from none to the
    // first (forward) or the last (back); other keys are not taken.
    void odakYuruyusu_data() {
        QTest::addColumn<bool>("indirVar");
        QTest::addColumn<bool>("denetleVar");
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("degistirici");
        QTest::addColumn<QString>("odakli");
        QTest::addColumn<QString>("hedef");
        const int yok = Qt::NoModifier, shift = Qt::ShiftModifier;
        QTest::newRow("tab forward") << true << true << int(Qt::Key_Tab) << yok << "indir" << "denetle";
        QTest::newRow("right round the end") << true << true << int(Qt::Key_Right) << yok << "kapat" << "indir";
        QTest::newRow("down") << true << true << int(Qt::Key_Down) << yok << "denetle" << "kapat";
        QTest::newRow("left round the start") << true << true << int(Qt::Key_Left) << yok << "indir" << "kapat";
        QTest::newRow("up") << true << true << int(Qt::Key_Up) << yok << "kapat" << "denetle";
        QTest::newRow("shift tab") << true << true << int(Qt::Key_Tab) << shift << "denetle" << "indir";
        QTest::newRow("backtab") << true << true << int(Qt::Key_Backtab) << shift << "denetle" << "indir";
        QTest::newRow("no offer: tab skips it") << false << true << int(Qt::Key_Tab) << yok << "kapat" << "denetle";
        QTest::newRow("no offer: back") << false << true << int(Qt::Key_Up) << yok << "denetle" << "kapat";
        QTest::newRow("only close") << false << false << int(Qt::Key_Tab) << yok << "kapat" << "kapat";
        QTest::newRow("none, forward") << true << true << int(Qt::Key_Tab) << yok << "" << "indir";
        QTest::newRow("none, back") << true << true << int(Qt::Key_Left) << yok << "" << "kapat";
        QTest::newRow("a hidden one, forward") << false << true << int(Qt::Key_Right) << yok << "indir" << "denetle";
        QTest::newRow("enter is not taken") << true << true << int(Qt::Key_Return) << yok << "indir" << "";
        QTest::newRow("escape is not taken") << true << true << int(Qt::Key_Escape) << yok << "kapat" << "";
    }
    void odakYuruyusu() {
        QFETCH(bool, indirVar);
        QFETCH(bool, denetleVar);
        QFETCH(int, tus);
        QFETCH(int, degistirici);
        QFETCH(QString, odakli);
        QFETCH(QString, hedef);
        GuncellemeOdagi o;
        o.setProperty("indirVar", indirVar);
        o.setProperty("denetleVar", denetleVar);
        QCOMPARE(o.tus(tus, degistirici, odakli), hedef);
    }

    // After each change of the panel: the offered update takes the focus once, unless the dialog
    // opened by itself; an offer that comes back takes it again; a button that went hands the
    // focus to "Kapat"; a focus on a button shown stays.
    void odakYerlestirme() {
        GuncellemeOdagi o;
        o.setProperty("denetleVar", true);
        QCOMPARE(o.yerlestir(QString()), QStringLiteral("kapat"));  // the check runs: nothing offered
        QCOMPARE(o.yerlestir(QStringLiteral("kapat")), QString());
        o.setProperty("indirVar", true);
        QCOMPARE(o.yerlestir(QStringLiteral("kapat")), QStringLiteral("indir"));
        QCOMPARE(o.yerlestir(QStringLiteral("denetle")), QString());  // once only
        QCOMPARE(o.yerlestir(QStringLiteral("indir")), QString());
        o.setProperty("indirVar", false);  // downloading: the buttons go
        o.setProperty("denetleVar", false);
        QCOMPARE(o.yerlestir(QString()), QStringLiteral("kapat"));
        o.setProperty("indirVar", true);  // offered again after a failed download
        o.setProperty("denetleVar", true);
        QCOMPARE(o.yerlestir(QStringLiteral("kapat")), QStringLiteral("indir"));

        GuncellemeOdagi kendi;
        kendi.setProperty("kendiliginden", true);
        kendi.setProperty("indirVar", true);
        kendi.setProperty("denetleVar", true);
        QCOMPARE(kendi.yerlestir(QStringLiteral("kapat")), QString());
        QCOMPARE(kendi.yerlestir(QString()), QStringLiteral("kapat"));
        kendi.setProperty("kendiliginden", false);  // the user's own "İndir ve kur" ends it
        QCOMPARE(kendi.yerlestir(QStringLiteral("kapat")), QStringLiteral("indir"));
    }

    // Checking, then the offer in green; "İndir ve kur" downloads, shows the progress, installs
    // once however often it is pressed.
    void teklifVeIndirme() {
        Demo demo;
        QVERIFY(_demo(demo, {QStringLiteral("--guncelleme"), QStringLiteral("1.3.0")}));
        GuncellePaneli p;
        QCOMPARE(p.kuruluSurum(), QStringLiteral("Kurulu sürüm: " PELINOR_SURUM));
        p._denetle();
        QVERIFY(p.denetleniyor());
        QCOMPARE(p.mesaj(), QString());
        QTRY_VERIFY(!p.denetleniyor());
        QCOMPARE(p.mesaj(), QStringLiteral("Yeni sürüm var: 1.3.0"));
        QVERIFY(p.yesil());
        QCOMPARE(p.indirMetni(), QStringLiteral("İndir ve kur 1.3.0 (3 MB)"));

        QStringList metinler;
        connect(&p, &GuncellePaneli::degisti, this, [&] {
            if (p.indiriliyor()) metinler << p.ilerlemeMetni();
        });
        p._indirKur();
        p._indirKur();
        QVERIFY(p.indiriliyor());
        QCOMPARE(p.ilerlemeMetni(), QStringLiteral("İndiriliyor… %0"));
        QTRY_COMPARE(_kurulanlar, QStringList{_dosya()});
        QTRY_VERIFY(!p.indiriliyor());
        QCOMPARE(p.mesaj(), QStringLiteral("Kuruluyor… Uygulama kapanıp yeniden açılacak."));
        QCOMPARE(metinler.last(), QStringLiteral("İndiriliyor… %100"));
        QVERIFY(metinler.size() > 2);
        QCOMPARE(QFileInfo(_dosya()).size(), kUretilen);
        p._indirKur();
        QTRY_COMPARE(_kurulanlar.size(), 2);  // the buttons came back: a new press works
    }

    // A damaged download shows its text and offers the update again; nothing installs.
    void bozukIndirme() {
        Demo demo;
        QVERIFY(_demo(demo, {QStringLiteral("--guncelleme"), QStringLiteral("1.3.0"), QStringLiteral("--guncelleme-arizasi"),
                             QStringLiteral("yanlis-sha")}));
        GuncellePaneli p;
        p._denetle();
        QTRY_VERIFY(!p.indirMetni().isEmpty());
        p._indirKur();
        QTRY_VERIFY(!p.indiriliyor());
        QCOMPARE(p.mesaj(), QStringLiteral("İndirilen dosya bozuk (SHA-256 tutmadı)"));
        QVERIFY(p.hata());
        QVERIFY(!p.yesil());
        QCOMPARE(p.indirMetni(), QStringLiteral("İndir ve kur 1.3.0 (3 MB)"));
        QVERIFY(_kurulanlar.isEmpty());
        QVERIFY(!QFile::exists(_dosya()));
    }

    // Up to date, unreachable, and a second press while checking (one request).
    void denetimSonuclari() {
        Demo demo;
        QVERIFY(_demo(demo, {}));
        GuncellePaneli p;
        p._denetle();
        QTRY_VERIFY(!p.denetleniyor());
        QCOMPARE(p.mesaj(), QStringLiteral("Uygulama güncel (" PELINOR_SURUM ")."));
        QVERIFY(!p.yesil());
        QCOMPARE(p.indirMetni(), QString());

        DenemeSunucusu yavas;
        yavas.cevapla("/api/v1/surum-platform", {200, "{\"durum\":\"guncel\"}", "application/json", 300});
        qputenv("ZEFIRA_PANEL", yavas.taban().toUtf8());
        p._denetle();
        p._denetle();
        QTRY_VERIFY(!p.denetleniyor());
        QCOMPARE(yavas.istekler().size(), 1);

        qputenv("ZEFIRA_PANEL", "http://127.0.0.1:1");
        p._denetle();
        QTRY_VERIFY(!p.denetleniyor());
        QCOMPARE(p.mesaj(), QStringLiteral("Denetlenemedi: güncelleme sunucusuna ulaşılamadı."));
    }

    // A panel that goes during the download: the download ends, nothing installs.
    void panelGiderse() {
        Demo demo;
        QVERIFY(_demo(demo, {QStringLiteral("--guncelleme"), QStringLiteral("1.3.0")}));
        auto p = std::make_unique<GuncellePaneli>();
        p->_denetle();
        QTRY_VERIFY(!p->indirMetni().isEmpty());
        p->_indirKur();
        p.reset();
        QTRY_COMPARE(QFileInfo(_dosya()).size(), kUretilen);
        QTest::qWait(500);
        QVERIFY(_kurulanlar.isEmpty());
    }

    // The settings tab: heading, version, the check's row, then the offer's buttons; another tab
    // drops the panel.
    void ayarlarSekmesi() {
        Demo demo;
        QVERIFY(_demo(demo, {QStringLiteral("--guncelleme"), QStringLiteral("1.3.0")}));
        AyarlarEkran e;
        e.sekmeAyarla(5);
        e.acildi();
        QCOMPARE(_turler(e), (QStringList{"baslik", "metin", "durum", "dugmeler"}));
        QCOMPARE(e.satirListesi()[2].metin, QStringLiteral("Denetleniyor…"));
        QVERIFY(e.satirListesi()[2].deger);
        QTRY_COMPARE(_dugmeler(e), (QStringList{"İndir ve kur 1.3.0 (3 MB)", "Güncellemeleri denetle"}));
        QCOMPARE(e.satirListesi()[2].metin, QStringLiteral("Yeni sürüm var: 1.3.0"));
        QCOMPARE(e.satirListesi()[2].aciklama, QStringLiteral("yesil"));
        // Enter on "İndir ve kur": the progress row, then the install.
        e._tus(Qt::Key_Right);
        e._tus(Qt::Key_Return);
        QVERIFY(_turler(e).contains(QStringLiteral("ilerleme")));
        QTRY_COMPARE(_kurulanlar.size(), 1);
        QTRY_VERIFY(!_turler(e).contains(QStringLiteral("ilerleme")));
        QVERIFY(e._guncellePaneli());
        e.sekmeSec(0);
        QVERIFY(!e._guncellePaneli());
    }

    // The automatic check opens the dialog only for an offer, once per run.
    void otomatikDenetim() {
        Demo yok;
        QVERIFY(_demo(yok, {}));
        SahteArayuz a;
        ayarlar::_otomatikDenetlendi = false;
        QCoro::waitFor(ayarlar::otomatikGuncellemeDenetle(&a));
        QCOMPARE(a.istekler.size(), 0);
        Demo var;
        QVERIFY(_demo(var, {QStringLiteral("--guncelleme"), QStringLiteral("1.3.0")}));
        QCoro::waitFor(ayarlar::otomatikGuncellemeDenetle(&a));
        QCOMPARE(a.istekler.size(), 0);  // already ran in this process

        ayarlar::_otomatikDenetlendi = false;
        auto is = ayarlar::otomatikGuncellemeDenetle(&a);
        QTRY_COMPARE(a.turler(), QStringList{QStringLiteral("sor:GuncellemePenceresi")});
        QCOMPARE(a.istekler[0].girdiler, (QVariantMap{{QStringLiteral("kendiliginden"), true}}));
        a.yanitla({});
        QCoro::waitFor(std::move(is));
        // A failing panel passes in silence; a caller gone opens nothing.
        qputenv("ZEFIRA_PANEL", "http://127.0.0.1:1");
        ayarlar::_otomatikDenetlendi = false;
        QCoro::waitFor(ayarlar::otomatikGuncellemeDenetle(&a));
        qputenv("ZEFIRA_PANEL", var.taban.toUtf8());
        ayarlar::_otomatikDenetlendi = false;
        auto gecici = std::make_unique<SahteArayuz>();
        auto is2 = ayarlar::otomatikGuncellemeDenetle(gecici.get());
        gecici.reset();
        QCoro::waitFor(std::move(is2));
        QCOMPARE(a.istekler.size(), 1);
    }

    // The dialog: the offered update has the focus; Tab and the arrows walk the buttons shown;
    // Esc closes. With nothing offered "Kapat" has the focus.
    void pencere() {
        Demo demo;
        QVERIFY(_demo(demo, {QStringLiteral("--guncelleme"), QStringLiteral("1.3.0")}));
        QQmlComponent bilesen(_motor, QUrl(QStringLiteral("qrc:/qt/qml/Pelinor/ekranlar/ayarlar/GuncellemePenceresi.qml")));
        QObject *p = bilesen.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(_pencere->contentItem())}});
        QVERIFY2(p, qPrintable(bilesen.errorString()));
        _acik = p;
        QMetaObject::invokeMethod(p, "open");
        QQuickItem *indir = _oge(QStringLiteral("indir")), *denetle = _oge(QStringLiteral("denetle")),
                   *kapat = _oge(QStringLiteral("kapat"));
        QVERIFY(indir && denetle && kapat);
        QTRY_VERIFY(indir->hasActiveFocus());
        QCOMPARE(indir->property("text").toString(), QStringLiteral("İndir ve kur 1.3.0 (3 MB)"));
        QCOMPARE(_oge(QStringLiteral("mesaj"))->property("text").toString(), QStringLiteral("Yeni sürüm var: 1.3.0"));
        QTest::keyClick(_pencere, Qt::Key_Tab);
        QVERIFY(denetle->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Right);
        QVERIFY(kapat->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Down);
        QVERIFY(indir->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Left);
        QVERIFY(kapat->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(denetle->hasActiveFocus());
        // A check from the keys: nothing offered now; the focus stays on the button pressed.
        qputenv("ZEFIRA_PANEL", "http://127.0.0.1:1");
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_COMPARE(_oge(QStringLiteral("mesaj"))->property("text").toString(),
                     QStringLiteral("Denetlenemedi: güncelleme sunucusuna ulaşılamadı."));
        QVERIFY(!indir->isVisible());
        QVERIFY(denetle->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Tab);
        QVERIFY(kapat->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Tab);
        QVERIFY(denetle->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Escape);
        QTRY_VERIFY(!p->property("visible").toBool());
        _acik = nullptr;
        delete p;
    }

    // Opened by the automatic check, the dialog leaves the focus on "Kapat" even with an update
    // on offer: Enter closes it, and nothing is downloaded. Once the user has chosen "İndir ve
    // kur", a failed download hands the focus back to it, as in the dialog the user opened.
    void pencereKendiliginden() {
        QTemporaryDir kayitlar;
        const QString kayit = kayitlar.filePath(QStringLiteral("istekler.jsonl"));
        Demo demo;
        QVERIFY(_demo(demo, {QStringLiteral("--guncelleme"), QStringLiteral("1.3.0"), QStringLiteral("--kayit"), kayit,
                             QStringLiteral("--guncelleme-arizasi"), QStringLiteral("yanlis-sha")}));
        const QVariantMap girdiler{{QStringLiteral("kendiliginden"), true}};
        std::unique_ptr<QObject> p = _pencereAc(girdiler);
        QVERIFY(p);
        QQuickItem *indir = _oge(QStringLiteral("indir")), *kapat = _oge(QStringLiteral("kapat"));
        QVERIFY(indir && kapat);
        QTRY_VERIFY(indir->isVisible());
        QTRY_COMPARE(_oge(QStringLiteral("mesaj"))->property("text").toString(), QStringLiteral("Yeni sürüm var: 1.3.0"));
        QTest::qWait(100);  // the focus is placed once the bindings have followed
        QVERIFY(kapat->hasActiveFocus());
        QVERIFY(!indir->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_VERIFY(!p->property("visible").toBool());
        QTest::qWait(300);
        QFile f(kayit);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(!f.readAll().contains("/indir/"), "Enter started a download");
        QVERIFY(!QFile::exists(_dosya()));

        p = _pencereAc(girdiler);
        QVERIFY(p);
        indir = _oge(QStringLiteral("indir"));
        kapat = _oge(QStringLiteral("kapat"));
        QTRY_VERIFY(indir->isVisible());
        QTRY_VERIFY(kapat->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Down);
        QVERIFY(indir->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_COMPARE(_oge(QStringLiteral("mesaj"))->property("text").toString(), QStringLiteral("İndirilen dosya bozuk (SHA-256 tutmadı)"));
        QTRY_VERIFY(indir->isVisible());
        QTRY_VERIFY(indir->hasActiveFocus());
        _acik = nullptr;
    }

    // A failure is drawn in the error colour, good news in green: the damaged download and the
    // failed check, in the dialog and in the settings tab, worked by keys.
    void hataRengi() {
        Demo demo;
        QVERIFY(_demo(demo, {QStringLiteral("--guncelleme"), QStringLiteral("1.3.0"), QStringLiteral("--guncelleme-arizasi"),
                             QStringLiteral("yanlis-sha")}));
        const QString bozuk = QStringLiteral("İndirilen dosya bozuk (SHA-256 tutmadı)");
        std::unique_ptr<QObject> p = _pencereAc();
        QVERIFY(p);
        QTRY_VERIFY(_oge(QStringLiteral("indir"))->hasActiveFocus());
        QQuickItem *mesaj = _oge(QStringLiteral("mesaj"));
        QCOMPARE(mesaj->property("color").value<QColor>(), Tema::birincil);
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_COMPARE(mesaj->property("text").toString(), bozuk);
        QVERIFY(mesaj->isVisible());
        QCOMPARE(mesaj->property("color").value<QColor>(), Tema::hata);
        QTRY_VERIFY(_oge(QStringLiteral("indir"))->isVisible());
        qputenv("ZEFIRA_PANEL", "http://127.0.0.1:1");
        QTRY_VERIFY(_oge(QStringLiteral("indir"))->hasActiveFocus() || _oge(QStringLiteral("denetle"))->hasActiveFocus());
        while (!_oge(QStringLiteral("denetle"))->hasActiveFocus()) QTest::keyClick(_pencere, Qt::Key_Tab);
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_COMPARE(mesaj->property("text").toString(), QStringLiteral("Denetlenemedi: güncelleme sunucusuna ulaşılamadı."));
        QCOMPARE(mesaj->property("color").value<QColor>(), Tema::hata);
        QTest::keyClick(_pencere, Qt::Key_Escape);
        QTRY_VERIFY(!p->property("visible").toBool());
        _acik = nullptr;
        p.reset();

        // The settings tab: Right into the buttons, Enter on "İndir ve kur".
        qputenv("ZEFIRA_PANEL", demo.taban.toUtf8());
        QQmlComponent ekranBileseni(_motor, QUrl(QStringLiteral("qrc:/qt/qml/Pelinor/ekranlar/ayarlar/AyarlarEkran.qml")));
        std::unique_ptr<QQuickItem> ekran(
            qobject_cast<QQuickItem *>(ekranBileseni.createWithInitialProperties({{QStringLiteral("sekme"), 5}})));
        QVERIFY2(ekran, qPrintable(ekranBileseni.errorString()));
        ekran->setParentItem(_pencere->contentItem());
        ekran->setSize(_pencere->size());
        ekran->findChild<QQuickItem *>(QStringLiteral("odak"))->forceActiveFocus();
        auto durumYazisi = [&ekran]() -> QQuickItem * {
            std::function<QQuickItem *(QQuickItem *)> ara = [&](QQuickItem *kok) -> QQuickItem * {
                for (QQuickItem *c : kok->childItems()) {
                    if (c->objectName() == u"guncellemeDurumu") return c->property("yazi").value<QQuickItem *>();
                    if (QQuickItem *i = ara(c)) return i;
                }
                return nullptr;
            };
            return ara(ekran.get());
        };
        QTRY_VERIFY(durumYazisi() && durumYazisi()->property("text").toString() == u"Yeni sürüm var: 1.3.0");
        QCOMPARE(durumYazisi()->property("color").value<QColor>(), Tema::birincil);
        QTest::keyClick(_pencere, Qt::Key_Right);
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_VERIFY(durumYazisi() && durumYazisi()->property("text").toString() == bozuk);
        QCOMPARE(durumYazisi()->property("color").value<QColor>(), Tema::hata);
        QVERIFY(_kurulanlar.isEmpty());
    }

    void pencereTeklifsiz() {
        Demo demo;
        QVERIFY(_demo(demo, {}));
        std::unique_ptr<QObject> p = _pencereAc();
        QVERIFY(p);
        QTRY_COMPARE(_oge(QStringLiteral("mesaj"))->property("text").toString(), QStringLiteral("Uygulama güncel (" PELINOR_SURUM ")."));
        QVERIFY(!_oge(QStringLiteral("indir"))->isVisible());
        QTRY_VERIFY(_oge(QStringLiteral("kapat"))->hasActiveFocus());
        QTest::keyClick(_pencere, Qt::Key_Return);
        QTRY_VERIFY(!p->property("visible").toBool());
        _acik = nullptr;
    }
};

QTEST_MAIN(TstGuncellePaneli)
#include "tst_guncelle_paneli.moc"
