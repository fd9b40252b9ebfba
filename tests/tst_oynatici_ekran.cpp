// The film and episode player's controller with a scripted player and interface, in virtual
// time: opening and resuming, saving the position, the end of an item (next item, finished,
// a cut or stalled stream), the failure check, the bars, seeking, volume, the process-wide
// speed, the key table, and the bottom bar with its speed and track menus.
#include "depolar/ayar.h"
#include "temel/dil.h"
#include "depolar/izleme.h"
#include "temel/saat.h"
#include "depolar/tercihler.h"
#include "ekranlar/oynatici/oynatici_ekran.h"
#include "sahte_arayuz.h"
#include "sahte_oynatici.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace std::chrono;

namespace {

QVariantList oynatmaListesi(int adet) {
    QVariantList l;
    for (int i = 0; i < adet; ++i)
        l << Parca{QStringLiteral("http://127.0.0.1:9/series/u/p/%1.mp4").arg(500 + i), QStringLiteral("Dizi"),
                   QStringLiteral("S1 B%1").arg(i + 1), QStringLiteral("b%1").arg(500 + i)}
                 .harita();
    return l;
}

// Records the change action's calls.
class DegisimKaydi : public QObject {
    Q_OBJECT
public:
    QList<int> siralar;
    Q_INVOKABLE void cagir(int sira) { siralar << sira; }
};

}  // namespace

class TstOynaticiEkran : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    SanalSaat _saat;
    std::unique_ptr<SahteArayuz> _arayuz;
    std::unique_ptr<OynaticiEkran> _ekran;
    DegisimKaydi _degisim;

    OynaticiEkran &ac(int adet = 1, int baslangic = 0, QVariant konum = {}) {
        _ekran = std::make_unique<OynaticiEkran>();
        _ekran->arayuzAyarla(_arayuz.get());
        _ekran->listeAyarla(oynatmaListesi(adet));
        _ekran->setProperty("baslangic", baslangic);
        _ekran->setProperty("konum", konum);
        _ekran->setProperty("degisim", QVariant::fromValue<QObject *>(&_degisim));
        _ekran->acildi();
        islet();
        return *_ekran;
    }
    SahteOynatici &p() const { return *static_cast<SahteOynatici *>(_ekran->oynatici()); }
    QStringList acilislar() const { return p().cagrilarBaslayan(QStringLiteral("ac ")); }
    void islet() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            _saat.ilerlet(0);
        }
    }
    // The player has a stream of `sureSn` playing at `konumSn`.
    void oynuyor(double konumSn, double sureSn) {
        p().sureAyarla(qint64(sureSn * 1000));
        p().konumAyarla(qint64(konumSn * 1000));
        p().oynuyorYap(true);
    }
    // The labels of the menu asked for last, and its answer given.
    QStringList menuEtiketleri() const {
        QStringList l;
        for (const QVariant &o : _arayuz->istekler.last().girdiler.value(QStringLiteral("ogeler")).toList()) {
            const QVariantMap m = o.toMap();
            l << (m.contains(QStringLiteral("tur")) ? m.value(QStringLiteral("tur")).toString() + u'|' : QString()) +
                     m.value(QStringLiteral("etiket")).toString();
        }
        return l;
    }
    void menuYanitla(const QString &yanit) {
        _arayuz->yanitla(yanit);
        islet();
    }
    QString sonBildirim() const { return _arayuz->sonBildirim(); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        Saat::ayarla(&_saat);
        Dil::kur(QStringLiteral("tr"));
        OynaticiEkran::_oynaticiYap = [](QObject *ebeveyn) { return new SahteOynatici(ebeveyn); };
    }
    void cleanupTestCase() {
        Saat::ayarla(nullptr);
        Tercihler::kapat();
    }
    void init() {
        QCoro::waitFor(Izleme::yukle());
        QCoro::waitFor(Izleme::sifirla());
        OynaticiEkran::_hiz = 1.0;
        _degisim.siralar.clear();
        _arayuz = std::make_unique<SahteArayuz>();
    }
    void cleanup() {
        _ekran.reset();
        QCoreApplication::processEvents();
    }

    // The start: the item at the start index, from the given position, with the one header.
    void acilis() {
        ac(3, 1, 65);
        QCOMPARE(acilislar(), QStringList{QStringLiteral(
                                  "ac http://127.0.0.1:9/series/u/p/501.mp4 User-Agent=Pelinor.Win." PELINOR_SURUM " start=65")});
        QCOMPARE(_ekran->altBaslik(), QStringLiteral("S1 B2"));
        QVERIFY(_ekran->sonrakiVar());
        QVERIFY(_ekran->cubuklar());
    }

    // Saving: every 10 s (also paused), never without a duration, on closing.
    void kaydetme() {
        OynaticiEkran &e = ac();
        _saat.ilerlet(10000);
        QVERIFY(!Izleme::konum(QStringLiteral("b500")));  // no duration yet
        oynuyor(120, 1800);
        p().oynatDuraklat();  // paused
        _saat.ilerlet(10000);
        QCOMPARE(Izleme::konum(QStringLiteral("b500")).value_or(seconds(-1)), seconds(120));
        p().konumAyarla(150000);
        e.kapandi();
        QCOMPARE(Izleme::konum(QStringLiteral("b500")).value_or(seconds(-1)), seconds(150));
        QVERIFY(p().cagrilar.contains(QStringLiteral("durdur")));
    }

    // The end of an item: the next one at its own stored position (the ended one marked
    // finished), or the finished overlay; a stream cut well before its end is opened again once.
    void son() {
        Izleme::konumYaz(QStringLiteral("b501"), seconds(300), seconds(1500));
        OynaticiEkran &e = ac(2);
        oynuyor(1499, 1500);
        // At the end of the file libmpv drops the position and the duration.
        p().konumAyarla(0);
        p().sureAyarla(0);
        p().bitir();
        islet();
        QCOMPARE(sonBildirim(), QStringLiteral("Sonraki bölüm"));
        QVERIFY(Izleme::bitti(QStringLiteral("b500")));
        QCOMPARE(_degisim.siralar, QList<int>{1});
        QCOMPARE(acilislar().last(), QStringLiteral("ac http://127.0.0.1:9/series/u/p/501.mp4 User-Agent=Pelinor.Win." PELINOR_SURUM " start=300"));

        oynuyor(1500, 1500);
        p().bitir();
        islet();
        QVERIFY(e.bitti());
        QVERIFY(e.cubuklar());
        _saat.ilerlet(5000);
        QVERIFY(e.cubuklar());  // the bars stay over the finished overlay
        e._tus(Qt::Key_Return);  // "Baştan izle"
        islet();
        QCOMPARE(acilislar().last(), QStringLiteral("ac http://127.0.0.1:9/series/u/p/501.mp4 User-Agent=Pelinor.Win." PELINOR_SURUM));
        QVERIFY(!e.bitti());
    }

    void kesikAkis() {
        OynaticiEkran &e = ac(2);
        oynuyor(600, 1500);
        p().kes();
        islet();
        QCOMPARE(acilislar().size(), 2);
        QVERIFY(acilislar().last().endsWith(QStringLiteral("500.mp4 User-Agent=Pelinor.Win." PELINOR_SURUM " start=600")));
        QVERIFY(!Izleme::bitti(QStringLiteral("b500")));
        QCOMPARE(Izleme::konum(QStringLiteral("b500")).value_or(seconds(-1)), seconds(600));
        QVERIFY(_degisim.siralar.isEmpty());
        oynuyor(610, 1500);
        p().kes();
        islet();
        QCOMPARE(e.hata(), QStringLiteral("Video açılamadı"));
        QCOMPARE(acilislar().size(), 2);
        e._tus(Qt::Key_Return);  // "Tekrar dene" resumes there
        islet();
        QVERIFY(acilislar().last().endsWith(QStringLiteral("start=610")));
    }

    // The end of a stream is what the player says it is: an end well before an estimated
    // duration (MPEG-TS) is still the end, and the next item opens. A cut after a good stretch
    // of playback since the last one is opened again too.
    void tahminiSure() {
        OynaticiEkran &e = ac(2);
        oynuyor(600, 1500);
        p().bitir();
        islet();
        QCOMPARE(sonBildirim(), QStringLiteral("Sonraki bölüm"));
        QCOMPARE(e.sira(), 1);
        QVERIFY(e.hata().isEmpty());
        QVERIFY(Izleme::bitti(QStringLiteral("b500")));

        oynuyor(100, 1500);
        p().kes();
        islet();
        QCOMPARE(acilislar().size(), 3);
        QVERIFY(acilislar().last().endsWith(QStringLiteral("start=100")));
        p().sureAyarla(1500000);
        for (int s = 101; s <= 130; ++s) p().konumAyarla(s * 1000);
        p().kes();
        islet();
        QCOMPARE(acilislar().size(), 4);
        QVERIFY(acilislar().last().endsWith(QStringLiteral("start=130")));
        QVERIFY(e.hata().isEmpty());
        p().sureAyarla(1500000);
        p().konumAyarla(140000);
        p().kes();
        islet();
        QCOMPARE(e.hata(), QStringLiteral("Video açılamadı"));
        QCOMPARE(acilislar().size(), 4);
    }

    // A stream whose length the player cannot tell (duration 0) that keeps moving is no stall:
    // a minute on, it has not been opened again and shows no error; its end is an end.
    void uzunluksuzAkis() {
        OynaticiEkran &e = ac(2);
        p().tamponAyarla(false);
        p().oynuyorYap(true);
        for (int s = 1; s <= 60; ++s) {
            p().konumAyarla(s * 1000);
            _saat.ilerlet(1000);
        }
        islet();
        QCOMPARE(acilislar().size(), 1);
        QVERIFY(e.hata().isEmpty());
        QVERIFY(!e.yukleniyor());
        // Once it stops moving, it is stalled all the same.
        _saat.ilerlet(OynaticiEkran::kDurgunMs);
        islet();
        QCOMPARE(acilislar().size(), 2);
        QVERIFY(acilislar().last().endsWith(QStringLiteral("start=60")));
        p().bitir();
        islet();
        QCOMPARE(e.sira(), 1);
        QVERIFY(e.hata().isEmpty());
    }

    // The failure check: 4 s after an error, without a duration and not playing.
    void hataKontrolu() {
        OynaticiEkran &e = ac();
        p().hataVer(QStringLiteral("[ffmpeg] 404"));
        _saat.ilerlet(3999);
        QVERIFY(e.hata().isEmpty());
        _saat.ilerlet(1);
        QCOMPARE(e.hata(), QStringLiteral("Video açılamadı"));
        p().sureAyarla(60000);  // a duration clears it
        QVERIFY(e.hata().isEmpty());
        oynuyor(10, 60);
        p().hataVer(QStringLiteral("[ffmpeg] glitch"));
        _saat.ilerlet(5000);
        QVERIFY(e.hata().isEmpty());
    }

    // The bars hide 3 s after the last input while playing; never while paused or dragging.
    void cubuklar() {
        OynaticiEkran &e = ac();
        oynuyor(0, 600);
        _saat.ilerlet(3000);
        QVERIFY(!e.cubuklar());
        e._cubukGoster();
        QVERIFY(e.cubuklar());
        e._tus(Qt::Key_Space);  // paused
        _saat.ilerlet(10000);
        QVERIFY(e.cubuklar());
        e._tus(Qt::Key_Space);
        e.suruklemeAyarla(true);
        _saat.ilerlet(10000);
        QVERIFY(e.cubuklar());
        e.suruklemeAyarla(false);
        _saat.ilerlet(3000);
        QVERIFY(!e.cubuklar());
        e._tus(Qt::Key_Up);  // volume: the bars do not appear
        QVERIFY(!e.cubuklar());
        // The pointer: a real movement shows them; hover events where it rests do not keep
        // them up.
        e.fareHareketi(QPointF(300, 200));
        QVERIFY(e.cubuklar());
        for (int i = 0; i < 30; ++i) {
            _saat.ilerlet(100);
            e.fareHareketi(QPointF(300, 200));
        }
        QVERIFY(!e.cubuklar());
        e.fareAyrildi();
        e.fareHareketi(QPointF(300, 200));  // back in the window
        QVERIFY(e.cubuklar());
    }

    // Seeking within 0 .. duration − 1 s; a held key counts from the last target.
    void sarma_data() {
        QTest::addColumn<double>("konum");
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("degistirici");
        QTest::addColumn<double>("hedef");
        QTest::newRow("left at 0:04") << 4.0 << int(Qt::Key_Left) << 0 << 0.0;
        QTest::newRow("right near the end") << 5395.0 << int(Qt::Key_Right) << 0 << 5399.0;
        QTest::newRow("shift right") << 100.0 << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 160.0;
        QTest::newRow("shift left") << 100.0 << int(Qt::Key_Left) << int(Qt::ShiftModifier) << 40.0;
    }
    void sarma() {
        QFETCH(double, konum);
        QFETCH(int, tus);
        QFETCH(int, degistirici);
        QFETCH(double, hedef);
        OynaticiEkran &e = ac();
        oynuyor(konum, 5400);
        e._tus(tus, degistirici);
        QCOMPARE(p().cagrilar.last(), QStringLiteral("ara ") + QString::number(hedef));
    }
    void tutulanSarma() {
        OynaticiEkran &e = ac();
        oynuyor(100, 5400);
        e._tus(Qt::Key_Right);
        e._tus(Qt::Key_Right);
        e._tus(Qt::Key_Right);
        QCOMPARE(p().cagrilarBaslayan(QStringLiteral("ara ")),
                 (QStringList{QStringLiteral("ara 110"), QStringLiteral("ara 120"), QStringLiteral("ara 130")}));
        p().konumAyarla(130000);  // landed
        p().konumAyarla(131000);
        e._tus(Qt::Key_Left);
        QCOMPARE(p().cagrilar.last(), QStringLiteral("ara 121"));
    }

    // The speed: steps without wrapping, 0 for normal, kept for the next player screen.
    void hiz_data() {
        QTest::addColumn<double>("once");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("tus");
        QTest::addColumn<double>("sonra");
        QTest::addColumn<QString>("bildirim");
        QTest::newRow("period up") << 1.0 << QStringLiteral(".") << int(Qt::Key_Period) << 1.25 << QStringLiteral("Hız: 1.25x");
        QTest::newRow("5 stays") << 5.0 << QStringLiteral(".") << int(Qt::Key_Period) << 5.0 << QStringLiteral("Hız: 5x");
        QTest::newRow("comma at 0.5 stays") << 0.5 << QStringLiteral(",") << int(Qt::Key_Comma) << 0.5 << QStringLiteral("Hız: 0.5x");
        QTest::newRow("bracket down") << 2.0 << QStringLiteral("[") << int(Qt::Key_BracketLeft) << 1.5 << QStringLiteral("Hız: 1.5x");
        QTest::newRow("0 normal") << 3.0 << QStringLiteral("0") << int(Qt::Key_0) << 1.0 << QStringLiteral("Hız: 1x");
        QTest::newRow("odd speed steps from 1.0") << 1.1 << QStringLiteral(">") << int(Qt::Key_Greater) << 1.25 << QStringLiteral("Hız: 1.25x");
    }
    void hiz() {
        QFETCH(double, once);
        QFETCH(QString, metin);
        QFETCH(int, tus);
        QFETCH(double, sonra);
        QFETCH(QString, bildirim);
        OynaticiEkran::_hiz = once;
        OynaticiEkran &e = ac();
        QVERIFY(e._tus(tus, 0, metin));
        QCOMPARE(OynaticiEkran::_hiz, sonra);
        QCOMPARE(sonBildirim(), bildirim);
        // A new player screen plays at that speed.
        _ekran.reset();
        ac();
        QCOMPARE(p().cagrilar.contains(QStringLiteral("hizAyarla ") + QString::number(sonra)), sonra != 1.0);
    }

    // Volume, mute, N and the keys the table does not hold.
    void digerTuslar() {
        OynaticiEkran &e = ac(3, 2);
        oynuyor(10, 600);
        e._tus(Qt::Key_Up);
        QCOMPARE(sonBildirim(), QStringLiteral("Ses: 100"));
        e._tus(Qt::Key_Down);
        QCOMPARE(sonBildirim(), QStringLiteral("Ses: 95"));
        e._tus(Qt::Key_M);
        QCOMPARE(p().durum().ses, 0.0);
        e._tus(Qt::Key_M);
        QCOMPARE(p().durum().ses, 100.0);
        QVERIFY(!e._tus(Qt::Key_N));  // the last item
        QVERIFY(!e._tus(Qt::Key_X));
        QVERIFY(!e._tus(Qt::Key_Return));  // no overlay
    }

    // N on the third of ten: its position saved, the change action told, the fourth opened at
    // its own stored position.
    void sonraki() {
        Izleme::konumYaz(QStringLiteral("b503"), seconds(200), seconds(1500));
        OynaticiEkran &e = ac(10, 2);
        oynuyor(700, 1500);
        QVERIFY(e._tus(Qt::Key_N));
        islet();
        QCOMPARE(Izleme::konum(QStringLiteral("b502")).value_or(seconds(-1)), seconds(700));
        QCOMPARE(_degisim.siralar, QList<int>{3});
        QVERIFY(acilislar().last().endsWith(QStringLiteral("503.mp4 User-Agent=Pelinor.Win." PELINOR_SURUM " start=200")));
        QCOMPARE(e.sira(), 3);
    }

    // Back outside full screen closes; after closing nothing happens any more.
    void geri() {
        OynaticiEkran &e = ac();
        e._tus(Qt::Key_Escape);
        islet();
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("kapat:"));
        e.kapandi();
        QVERIFY(!e._tus(Qt::Key_Space));
        p().bitir();
        p().hataVer(QStringLiteral("late"));
        _saat.ilerlet(10000);
        QVERIFY(e.hata().isEmpty());
    }

    // A stream that stops moving for 20 s while not paused counts as cut: reopened once where
    // it stopped, then the overlay; paused playback never does.
    void durgunAkis() {
        OynaticiEkran &e = ac();
        oynuyor(30, 1500);
        p().oynatDuraklat();
        _saat.ilerlet(60000);
        QCOMPARE(acilislar().size(), 1);
        p().oynatDuraklat();
        _saat.ilerlet(19999);
        QCOMPARE(acilislar().size(), 1);
        _saat.ilerlet(1);
        islet();
        QCOMPARE(acilislar().size(), 2);
        QVERIFY(acilislar().last().endsWith(QStringLiteral("start=30")));
        QCOMPARE(Izleme::konum(QStringLiteral("b500")).value_or(seconds(-1)), seconds(30));
        QVERIFY(!Izleme::bitti(QStringLiteral("b500")));
        // The reopened stream tells its duration, then nothing more: the 10-s save keeps 30.
        p().sureAyarla(1500000);
        _saat.ilerlet(10000);
        QCOMPARE(Izleme::konum(QStringLiteral("b500")).value_or(seconds(-1)), seconds(30));
        oynuyor(42, 1500);
        _saat.ilerlet(20000);
        islet();
        QCOMPARE(e.hata(), QStringLiteral("Video açılamadı"));
        QCOMPARE(acilislar().size(), 2);
        QVERIFY(p().cagrilar.contains(QStringLiteral("durdur")));
        e._tus(Qt::Key_Return);
        islet();
        QVERIFY(acilislar().last().endsWith(QStringLiteral("start=42")));
    }

    // N held down: only the item that played is saved; the others never reported a duration,
    // and the player's state is still the earlier item's.
    void tutulanSonraki() {
        OynaticiEkran &e = ac(5);
        oynuyor(700, 1500);
        for (int i = 0; i < 3; ++i) QVERIFY(e._tus(Qt::Key_N));
        QCOMPARE(p().baslikAnahtari(), QStringLiteral("b503"));  // the player opens each as its own title
        e.kapandi();
        QCOMPARE(Izleme::konum(QStringLiteral("b500")).value_or(seconds(-1)), seconds(700));
        for (const char *anahtar : {"b501", "b502", "b503"}) QVERIFY2(!Izleme::konum(QString::fromLatin1(anahtar)), anahtar);
        QCOMPARE(_degisim.siralar, (QList<int>{1, 2, 3}));
    }

    // The desktop's media controls: the episode's name (never its address), pausing, the next and
    // previous episode (none before the first or after the last), Stop leaving as Back does, and
    // nothing once the screen has closed.
    void masaustuDenetimleri() {
        auto &calan = SimdiCalan::ornek();
        OynaticiEkran &e = ac(3, 0);
        oynuyor(10, 1500);
        islet();
        QVERIFY(calan.bilgi());
        QCOMPARE(calan.bilgi()->baslik, QStringLiteral("Dizi · S1 B1"));
        QVERIFY(calan.bilgi()->resim.isEmpty());
        QCOMPARE(calan.bilgi()->durum, CalmaDurumu::Oynuyor);
        QVERIFY(!calan.oncekiVar());
        QVERIFY(calan.sonrakiVar());
        calan.onceki();  // none before the first
        QVERIFY(_degisim.siralar.isEmpty());
        calan.duraklat();
        QCOMPARE(p().cagrilar.count(QStringLiteral("oynatDuraklat")), 1);
        QCOMPARE(calan.bilgi()->durum, CalmaDurumu::Duraklatildi);
        calan.duraklat();  // already paused
        QCOMPARE(p().cagrilar.count(QStringLiteral("oynatDuraklat")), 1);
        calan.oynat();
        QCOMPARE(calan.bilgi()->durum, CalmaDurumu::Oynuyor);
        calan.sonraki();
        calan.sonraki();
        islet();
        QCOMPARE(_degisim.siralar, (QList<int>{1, 2}));
        QCOMPARE(calan.bilgi()->baslik, QStringLiteral("Dizi · S1 B3"));
        QVERIFY(!calan.sonrakiVar());
        calan.sonraki();  // none after the last
        calan.onceki();
        islet();
        QCOMPARE(_degisim.siralar, (QList<int>{1, 2, 1}));
        for (const QString &alan : {calan.bilgi()->baslik, calan.bilgi()->resim})
            QVERIFY2(!alan.contains(u"/series/"), qPrintable(alan));
        calan.durdur();
        islet();
        QVERIFY(_arayuz->turler().contains(QStringLiteral("kapat:")));
        e.kapandi();
        QVERIFY(!calan.bilgi());
    }

    // The spinner until the stream tells it is ready, never over an overlay.
    void yukleniyor() {
        OynaticiEkran &e = ac();
        QVERIFY(e.yukleniyor());
        p().tamponAyarla(false);
        QVERIFY(!e.yukleniyor());
        p().tamponAyarla(true);
        QVERIFY(e.yukleniyor());
        p().hataVer(QStringLiteral("[ffmpeg] 404"));
        _saat.ilerlet(4000);
        QVERIFY(!e.yukleniyor());
    }

    // The seek row: 00:00 twice without a duration; while dragging the dragged value stands and
    // the bars stay; letting go seeks once.
    void aramaCubugu() {
        OynaticiEkran &e = ac();
        QCOMPARE(e.konumYazi() + u'|' + e.sureYazi(), QStringLiteral("00:00|00:00"));
        p().konumAyarla(5000);  // a position without a duration is not shown
        QCOMPARE(e.gosterilenMs(), 0.0);
        oynuyor(65, 5400);
        QCOMPARE(e.konumYazi() + u'|' + e.sureYazi(), QStringLiteral("01:05|1:30:00"));
        e.suruklemeBasladi(65000);
        e.suruklemeDegisti(3600400.4);
        p().konumAyarla(66000);
        QCOMPARE(e.gosterilenMs(), 3600400.4);
        _saat.ilerlet(10000);
        QVERIFY(e.cubuklar());
        QVERIFY(p().cagrilarBaslayan(QStringLiteral("ara ")).isEmpty());
        e.suruklemeBitti(3600400.4);
        QCOMPARE(p().cagrilarBaslayan(QStringLiteral("ara ")), QStringList{QStringLiteral("ara 3600.4")});
        _saat.ilerlet(3000);
        QVERIFY(!e.cubuklar());
    }

    void sure_data() {
        QTest::addColumn<double>("ms");
        QTest::addColumn<QString>("metin");
        QTest::newRow("zero") << 0.0 << QStringLiteral("00:00");
        QTest::newRow("under a second") << 999.6 << QStringLiteral("00:01");
        QTest::newRow("a minute less") << 59999.0 << QStringLiteral("00:59");
        QTest::newRow("an hour") << 3600000.0 << QStringLiteral("1:00:00");
        QTest::newRow("long") << 36061000.0 << QStringLiteral("10:01:01");
        QTest::newRow("negative") << -5.0 << QStringLiteral("00:00");
    }
    void sure() {
        QFETCH(double, ms);
        QFETCH(QString, metin);
        QCOMPARE(OynaticiEkran::_sure(ms), metin);
    }

    void iz_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("code in the table, title the code") << "ENG" << "eng" << "İngilizce";
        QTest::newRow("two-letter code, no title") << "de" << "" << "Almanca";
        QTest::newRow("title differs") << "tr" << " Yorum " << "Türkçe · Yorum";
        QTest::newRow("unknown code") << "jpn" << "" << "JPN";
        QTest::newRow("unknown code with title") << "xx" << "Commentary" << "XX · Commentary";
        QTest::newRow("title only") << "" << "Director" << "Director";
        QTest::newRow("neither") << "" << "  " << "İz 7";
        QTest::newRow("markup stays text") << "" << "<b>x</b>" << "<b>x</b>";
    }
    void iz() {
        QFETCH(QString, dil);
        QFETCH(QString, baslik);
        QFETCH(QString, beklenen);
        QCOMPARE(OynaticiEkran::_iz(dil, baslik, QStringLiteral("7")), beklenen);
    }

    // The speed menu: every speed marked by the current one, opened 330 above the button; a
    // choice sets it, dismissing changes nothing; the menu keeps the keyboard until it closes,
    // then the focus comes back either way.
    void hizMenusu() {
        OynaticiEkran::_hiz = 1.25;
        OynaticiEkran &e = ac();
        QSignalSpy odak(&e, &OynaticiEkran::odakIstendi);
        e.dugmeBas(QStringLiteral("hiz"), QPointF(1100, 660));
        islet();
        const auto istek = _arayuz->istekler.last();
        QCOMPARE(istek.ad, QStringLiteral("MenuPenceresi"));
        QCOMPARE(istek.girdiler.value("baslik").toString(), QStringLiteral("HIZ"));
        QCOMPARE(istek.girdiler.value("y").toDouble(), 330.0);
        QCOMPARE(istek.girdiler.value("secim").toString(), QStringLiteral("hiz:3"));
        QCOMPARE(menuEtiketleri(), (QStringList{"    0.5x", "    0.75x", "    1x  (normal)", "✓ 1.25x", "    1.5x",
                                                "    2x", "    3x", "    5x"}));
        QCOMPARE(odak.size(), 0);
        menuYanitla(QString());
        QCOMPARE(OynaticiEkran::_hiz, 1.25);
        QCOMPARE(odak.size(), 1);
        e.dugmeBas(QStringLiteral("hiz"), QPointF(1100, 660));
        islet();
        QCOMPARE(odak.size(), 1);
        menuYanitla(QStringLiteral("hiz:6"));
        QCOMPARE(OynaticiEkran::_hiz, 3.0);
        QCOMPARE(e.hizAdi(), QStringLiteral("3x"));
        QCOMPARE(p().cagrilar.last(), QStringLiteral("hizAyarla 3"));
        QCOMPARE(odak.size(), 2);
    }

    // The track menu's lines from the player's tracks (pseudo-tracks left out).
    void izMenusu_data() {
        QTest::addColumn<QList<Iz>>("sesler");
        QTest::addColumn<QList<Iz>>("altyazilar");
        QTest::addColumn<QString>("seciliAlt");
        QTest::addColumn<QStringList>("satirlar");
        const Iz otomatik{QStringLiteral("auto"), {}, {}}, yok{QStringLiteral("no"), {}, {}};
        const Iz tr{QStringLiteral("1"), QStringLiteral("Türkçe"), QStringLiteral("tur")};
        const Iz en{QStringLiteral("2"), QStringLiteral("English"), QStringLiteral("eng")};
        const Iz trAlt{QStringLiteral("3"), {}, QStringLiteral("tur")};
        QTest::newRow("no tracks") << QList<Iz>{otomatik, yok} << QList<Iz>{otomatik, yok} << "auto"
                                   << QStringList{"not|Tek ses", "ayrac|", "baslik|ALTYAZI", "    Kapalı"};
        QTest::newRow("one audio track") << QList<Iz>{tr} << QList<Iz>{} << "no"
                                         << QStringList{"✓ Türkçe · Türkçe", "ayrac|", "baslik|ALTYAZI", "✓ Kapalı"};
        QTest::newRow("two audio, one subtitle") << QList<Iz>{otomatik, yok, tr, en} << QList<Iz>{otomatik, yok, trAlt} << "3"
                                                 << QStringList{"✓ Otomatik", "    Türkçe · Türkçe", "    İngilizce · English",
                                                                "ayrac|", "baslik|ALTYAZI", "    Otomatik", "    Kapalı",
                                                                "✓ Türkçe"};
    }
    void izMenusu() {
        QFETCH(QList<Iz>, sesler);
        QFETCH(QList<Iz>, altyazilar);
        QFETCH(QString, seciliAlt);
        QFETCH(QStringList, satirlar);
        OynaticiEkran &e = ac();
        p().izleriAyarla(sesler, altyazilar, sesler.size() == 1 ? sesler[0].id : QStringLiteral("auto"));
        p().altyaziIziSec(seciliAlt);
        e.dugmeBas(QStringLiteral("iz"), QPointF(1000, 660));
        islet();
        QCOMPARE(_arayuz->istekler.last().girdiler.value("baslik").toString(), QStringLiteral("SES"));
        QCOMPARE(_arayuz->istekler.last().girdiler.value("x").toDouble(), 880.0);
        QCOMPARE(_arayuz->istekler.last().girdiler.value("y").toDouble(), 620.0);
        QCOMPARE(menuEtiketleri(), satirlar);
    }

    // Choices apply to their kind; "Kapalı" then carries the mark. An answer after the item
    // changed or the screen closed does nothing.
    void izSecimi() {
        OynaticiEkran &e = ac(2);
        const QList<Iz> sesler{{QStringLiteral("1"), {}, QStringLiteral("tur")}, {QStringLiteral("2"), {}, QStringLiteral("eng")}};
        const QList<Iz> altyazilar{{QStringLiteral("3"), {}, QStringLiteral("eng")}};
        p().izleriAyarla(sesler, altyazilar);
        e.dugmeBas(QStringLiteral("iz"));
        islet();
        QCOMPARE(_arayuz->istekler.last().girdiler.value("x").toDouble(), 780.0);  // no button: (900, 600)
        menuYanitla(QStringLiteral("ses:2"));
        QCOMPARE(p().durum().sesIzi, QStringLiteral("2"));
        e.dugmeBas(QStringLiteral("iz"));
        islet();
        menuYanitla(QStringLiteral("alt:no"));
        QCOMPARE(p().durum().altyaziIzi, QStringLiteral("no"));
        e.dugmeBas(QStringLiteral("iz"));
        islet();
        QVERIFY(menuEtiketleri().contains(QStringLiteral("✓ Kapalı")));
        QVERIFY(menuEtiketleri().contains(QStringLiteral("✓ İngilizce")));
        e._tus(Qt::Key_N);  // another item while the menu is open
        islet();
        menuYanitla(QStringLiteral("alt:3"));
        QCOMPARE(p().durum().altyaziIzi, QStringLiteral("no"));
        e.dugmeBas(QStringLiteral("hiz"));
        islet();
        e.kapandi();
        menuYanitla(QStringLiteral("hiz:0"));
        QCOMPARE(OynaticiEkran::_hiz, 1.0);
    }

    // Tab and Shift+Tab walk the enabled buttons in drawn order, showing the bars; Enter presses
    // the one with the focus; the focus goes with the bars.
    void dugmeGezme() {
        OynaticiEkran &e = ac(3, 2);  // the last item: "sonraki" is off
        oynuyor(10, 600);
        QStringList sira;
        for (int i = 0; i < 8; ++i) {
            QVERIFY(e._tus(Qt::Key_Tab));
            sira << e.odakDugme();
        }
        QCOMPARE(sira, (QStringList{"geri10", "oynat", "ileri10", "sessiz", "hiz", "iz", "tam", "geri10"}));
        QVERIFY(e._tus(Qt::Key_Backtab));
        QCOMPARE(e.odakDugme(), QStringLiteral("tam"));
        QVERIFY(e._tus(Qt::Key_Tab, Qt::ShiftModifier));
        QCOMPARE(e.odakDugme(), QStringLiteral("iz"));
        e._tus(Qt::Key_Tab);
        e._tus(Qt::Key_Tab);
        e._tus(Qt::Key_Tab);  // "oynat"
        QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(p().cagrilar.last(), QStringLiteral("oynatDuraklat"));
        e._tus(Qt::Key_Space);  // playing again
        e._tus(Qt::Key_Tab);
        e._tus(Qt::Key_Tab);
        e._tus(Qt::Key_Tab);
        QCOMPARE(e.odakDugme(), QStringLiteral("hiz"));
        QVERIFY(e._tus(Qt::Key_Enter, 0, {}, QPointF(1150, 650)));
        islet();
        QCOMPARE(_arayuz->istekler.last().ad, QStringLiteral("MenuPenceresi"));
        QCOMPARE(_arayuz->istekler.last().girdiler.value("x").toDouble(), 1150.0);
        _saat.ilerlet(5000);
        QVERIFY(e.cubuklar());  // the bars stay under a menu
        menuYanitla(QString());
        _saat.ilerlet(3000);
        QVERIFY(!e.cubuklar());
        QCOMPARE(e.odakDugme(), QString());
        QVERIFY(!e._tus(Qt::Key_Return));

        _ekran.reset();
        OynaticiEkran &ilk = ac(3);
        ilk._tus(Qt::Key_Tab);
        QVERIFY(ilk.dugmeler().contains(QStringLiteral("sonraki")));
        for (int i = 0; i < 3; ++i) ilk._tus(Qt::Key_Tab);
        QCOMPARE(ilk.odakDugme(), QStringLiteral("sonraki"));
        ilk._tus(Qt::Key_Return);
        QCOMPARE(ilk.sira(), 1);
    }

    // The volume group: the player's volume before any event, the slider clamped, no toast.
    void sesGrubu() {
        OynaticiEkran &e = ac();
        QCOMPARE(e.ses(), 100.0);
        e.sesKaydiriciDegisti(150);
        QCOMPARE(p().cagrilar.last(), QStringLiteral("sesAyarla 100"));
        e.sesKaydiriciDegisti(35);
        QCOMPARE(e.ses(), 35.0);
        e.dugmeBas(QStringLiteral("sessiz"));
        QCOMPARE(e.ses(), 0.0);
        e.dugmeBas(QStringLiteral("sessiz"));
        QCOMPARE(e.ses(), 100.0);
        QCOMPARE(sonBildirim(), QString());
    }

    // Closing while the open is still under way: nothing of the open happens afterwards.
    void acilirkenKapanma() {
        OynaticiEkran::_hiz = 2.0;
        _ekran = std::make_unique<OynaticiEkran>();
        _ekran->arayuzAyarla(_arayuz.get());
        _ekran->listeAyarla(oynatmaListesi(2));
        _ekran->acildi();
        _ekran->kapandi();
        islet();
        _saat.ilerlet(30000);
        QCOMPARE(p().cagrilar.last(), QStringLiteral("durdur"));
        QVERIFY(p().cagrilarBaslayan(QStringLiteral("hizAyarla")).isEmpty());
        QVERIFY(!Izleme::konum(QStringLiteral("b500")));
    }
};

QTEST_GUILESS_MAIN(TstOynaticiEkran)
#include "tst_oynatici_ekran.moc"
