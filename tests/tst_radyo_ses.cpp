// The radio screen with its real player and no window at all (no GUI application, no video view):
// the sound-only libmpv player plays the demo provider's radio through a real audio output, a
// private PulseAudio server with a null sink, whose monitor tells whether sound arrived. Its
// make-up (no picture, the title, the buffer), stopping and leaving take the stream off the sink
// at once, a stream cut again and again sounds on with no reconnection of the screen's own, and
// switching stations (once, or holding Page Down) asks for the new station once, its sound never
// lost to the old stream's end.
#include "depolar/ayar.h"
#include "temel/dil.h"
#include "depolar/tercihler.h"
#include "xtream/veri.h"
#include "demo_sureci.h"
#include "ekranlar/radyo/radyo_ekran.h"
#include "gorev.h"
#include "oynatici/mpv_oynatici.h"
#include "ses_sunucusu.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// An audible stream, not near silence (the demo's tone at the screen's volume is about 0.03).
constexpr double kDuyulur = 0.005;

}  // namespace

class TstRadyoSes : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    QString _kayit;
    Demo _demo;
    SesSunucusu _ses;
    Kanal _kesilen;
    std::unique_ptr<RadyoEkran> _ekran;
    QStringList _hatalar;
    QList<bool> _oynuyor;

    // Requests of the stream of station `sid`.
    int istekSayisi(const QString &sid) const {
        QFile f(_kayit);
        if (!f.open(QIODevice::ReadOnly)) return 0;
        int n = 0;
        for (const QByteArray &satir : f.readAll().split('\n'))
            if (QJsonDocument::fromJson(satir).object().value(u"yol").toString().endsWith(u'/' + sid + QStringLiteral(".ts"))) ++n;
        return n;
    }
    int sira(const QString &sid) {
        const QList<Kanal> liste = _ekran->_liste();
        for (int i = 0; i < liste.size(); ++i)
            if (liste[i].sid == sid) return i;
        return -1;
    }
    RadyoEkran &ac() {
        _ekran = std::make_unique<RadyoEkran>();
        _ekran->acildi();
        connect(_ekran->oynatici(), &MedyaOynatici::hata, this, [this](const QString &m) { _hatalar << m; });
        connect(_ekran->oynatici(), &MedyaOynatici::oynuyorDegisti, this, [this](bool b) { _oynuyor << b; });
        return *_ekran;
    }
    std::optional<QString> oku(const QString &ad) const {
        return sonuc(_ekran->oynatici()->ozellikOku(ad)).first.value_or(std::nullopt);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        qputenv("XDG_CONFIG_HOME", _dizin.filePath(QStringLiteral("ayar")).toUtf8());
        QCoro::waitFor(Ayar::yukle());
        Dil::kur(QStringLiteral("tr"));
        RadyoEkran::_oynaticiYap = nullptr;  // the real, sound-only player
        QVERIFY2(_ses.baslat(), qPrintable(_ses.hata));
        _kayit = _dizin.filePath(QStringLiteral("kayit.jsonl"));
        // Find the stations first, then start the demo again with a cut on one of them.
        {
            Demo kesif;
            QVERIFY(kesif.baslat({}));
            QVERIFY(hatasi(Veri::yukle(QJsonObject{{"durum", "ok"}, {"domain", kesif.taban}, {"username", "demo"}, {"password", "demo"}})).isEmpty());
        }
        QVERIFY(Veri::radyolar.size() >= 6);
        _kesilen = Veri::radyolar.last();
        QVERIFY(_demo.baslat({QStringLiteral("--kayit"), _kayit, QStringLiteral("--yayin-arizasi"),
                              _kesilen.sid + QStringLiteral(":kes:4")}));
        QVERIFY(hatasi(Veri::yukle(QJsonObject{{"durum", "ok"}, {"domain", _demo.taban}, {"username", "demo"}, {"password", "demo"}})).isEmpty());
    }
    void cleanupTestCase() { Tercihler::kapat(); }
    void init() {
        Ayar::sonRadyo.clear();
        Ayar::radyoSes = 80.0;
        _hatalar.clear();
        _oynuyor.clear();
    }
    void cleanup() {
        if (_ekran) _ekran->kapandi();
        _ekran.reset();
        // The stream leaves the sink once the player is gone.
        QTRY_VERIFY_WITH_TIMEOUT(_ses.girdiler().isEmpty(), 5000);
    }

    // Enter plays the first station through the sound server; Space takes it off the sink and
    // Space again brings it back; leaving stops the sound at once.
    void penceresizCalar() {
        QVERIFY(!qobject_cast<QGuiApplication *>(QCoreApplication::instance()));  // no window can exist
        RadyoEkran &e = ac();
        QVERIFY(e._tus(Qt::Key_Return));
        QTRY_VERIFY_WITH_TIMEOUT(e.oynuyor(), 15000);
        QCOMPARE(e.calanSid(), Veri::radyolar.first().sid);
        auto *o = qobject_cast<MpvOynatici *>(e.oynatici());
        QVERIFY(o);
        QVERIFY(!o->secenekler().goruntu);
        QCOMPARE(oku(QStringLiteral("vo")), QStringLiteral("null"));
        QCOMPARE(oku(QStringLiteral("vid")), QStringLiteral("no"));
        QCOMPARE(oku(QStringLiteral("title")), QStringLiteral("Pelinor Radyo"));
        QCOMPARE(oku(QStringLiteral("demuxer-max-bytes")), QStringLiteral("33554432"));
        QCOMPARE(oku(QStringLiteral("network-timeout")).value_or(QString()).toDouble(), 15.0);
        QVERIFY(oku(QStringLiteral("stream-lavf-o")).value_or(QString()).contains(QStringLiteral("reconnect_streamed=1")));
        QCOMPARE(oku(QStringLiteral("volume")).value_or(QString()).toDouble(), 80.0);
        QVERIFY(oku(QStringLiteral("ao")) != QStringLiteral("null"));

        QTRY_COMPARE_WITH_TIMEOUT(_ses.girdiler(), QStringList{QStringLiteral("Pelinor TV|Pelinor Radyo")}, 5000);
        const double duzey = _ses.duzey();
        QVERIFY2(duzey > kDuyulur, qPrintable(QString::number(duzey)));
        QVERIFY2(_hatalar.isEmpty(), qPrintable(_hatalar.join(u'\n')));

        QVERIFY(e._tus(Qt::Key_Space));
        QTRY_VERIFY_WITH_TIMEOUT(!e.oynuyor(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(_ses.girdiler().isEmpty(), 5000);
        QCOMPARE(e.durumSatiri(), QStringLiteral("Duraklatıldı"));
        const int istek = istekSayisi(e.calanSid());
        QTest::qWait(4500);  // past the grace and the first pause: nothing reconnects
        QCOMPARE(istekSayisi(e.calanSid()), istek);

        QVERIFY(e._tus(Qt::Key_Space));
        QTRY_VERIFY_WITH_TIMEOUT(e.oynuyor(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(_ses.girdiler().size(), 1, 5000);
        QCOMPARE(istekSayisi(e.calanSid()), istek + 1);

        QElapsedTimer sure;
        sure.start();
        e.kapandi();
        QTRY_VERIFY_WITH_TIMEOUT(_ses.girdiler().isEmpty(), 3000);
        qInfo("the stream left the sink %lld ms after leaving", sure.elapsed());
    }

    // A station whose connection is cut every few seconds: libmpv's reconnection splices it, the
    // sound goes on, playing never turns false, and the screen opens it only once.
    void kesintideSurer() {
        RadyoEkran &e = ac();
        const int i = sira(_kesilen.sid);
        QVERIFY(i >= 0);
        e.istasyonTiklandi(i);
        QTRY_VERIFY_WITH_TIMEOUT(e.oynuyor(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(_ses.girdiler().size(), 1, 5000);
        // Every quarter second of 11 s of sound.
        const QList<double> duzeyler = _ses.duzeyler(11000);
        const int istek = istekSayisi(_kesilen.sid);
        QVERIFY2(istek >= 3, qPrintable(QString::number(istek)));  // cut at least twice meanwhile
        QVERIFY2(duzeyler.size() >= 40, qPrintable(QString::number(duzeyler.size())));
        const qsizetype sessiz = std::count_if(duzeyler.cbegin(), duzeyler.cend(), [](double d) { return d <= kDuyulur; });
        QVERIFY2(sessiz == 0, qPrintable(QStringLiteral("%1 of %2 quarter seconds silent").arg(sessiz).arg(duzeyler.size())));
        QCOMPARE(_oynuyor, QList<bool>{true});
        QCOMPARE(e.deneme(), 0);
        QCOMPARE(e.durumSatiri(), QStringLiteral("Çalıyor"));
        QCOMPARE(_ses.girdiler().size(), 1);
    }

    // A switch: the old stream's end is no loss of the new one, which is asked for once and
    // plays on; the old one is not asked for again.
    void gecis() {
        RadyoEkran &e = ac();
        QVERIFY(e._tus(Qt::Key_Return));
        QTRY_VERIFY_WITH_TIMEOUT(e.oynuyor(), 15000);
        const QString eski = e.calanSid();
        QTest::qWait(1500);
        const int eskiIstek = istekSayisi(eski);
        QVERIFY(e._tus(Qt::Key_PageDown));
        const QString yeni = e.calanSid();
        QVERIFY(yeni != eski);
        QTRY_VERIFY_WITH_TIMEOUT(e.oynuyor(), 15000);
        QTest::qWait(5000);  // past the grace check the old stream's end started
        QVERIFY(e.oynuyor());
        QCOMPARE(istekSayisi(yeni), 1);
        QCOMPARE(istekSayisi(eski), eskiIstek);
        QCOMPARE(e.deneme(), 0);
        QCOMPARE(_ses.girdiler().size(), 1);
        const double duzey = _ses.duzey();
        QVERIFY2(duzey > kDuyulur, qPrintable(QString::number(duzey)));
    }

    // Holding Page Down (a key repeat every 40 ms): the last station wins and is asked for once;
    // the late events of the older streams never reopen it.
    void pageDownBasili() {
        RadyoEkran &e = ac();
        for (int i = 0; i < 5; ++i) {
            QVERIFY(e._tus(Qt::Key_PageDown));
            QTest::qWait(40);
        }
        const QString son = e._liste().value(5).sid;
        QCOMPARE(e.calanSid(), son);
        QCOMPARE(Ayar::sonRadyo, son);
        QTRY_VERIFY_WITH_TIMEOUT(e.oynuyor(), 15000);
        QTest::qWait(5000);
        QVERIFY(e.oynuyor());
        QCOMPARE(istekSayisi(son), 1);
        QCOMPARE(e.deneme(), 0);
        QCOMPARE(_ses.girdiler().size(), 1);
        const double duzey = _ses.duzey();
        QVERIFY2(duzey > kDuyulur, qPrintable(QString::number(duzey)));
    }
};

QTEST_GUILESS_MAIN(TstRadyoSes)
#include "tst_radyo_ses.moc"
