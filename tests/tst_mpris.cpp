// The desktop's media controls on a private session bus (the test runs under dbus-run-session):
// the live TV screen plays the demo provider's channel through real libmpv, and a D-Bus client on
// a connection of its own reads the MPRIS service and drives it the way a desktop's media keys
// and players' widgets do.
#include "depolar/ayar.h"
#include "depolar/tercihler.h"
#include "demo_sureci.h"
#include "ekranlar/canli/canli_ekran.h"
#include "gorev.h"
#include "masaustu/mpris.h"
#include "masaustu/simdi_calan.h"
#include "oynatici/mpv_oynatici.h"
#include "sahte_arayuz.h"
#include "temel/dil.h"
#include "xtream/veri.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kKullanici = QStringLiteral("mprisKisi");
const QString kSifre = QStringLiteral("gizliSifre42");
const QString kOynaticiArayuzu = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Every text a D-Bus value holds (maps, lists and object paths opened up).
void metinler(const QVariant &v, QStringList &cikti) {
    if (v.canConvert<QDBusArgument>()) {
        const QDBusArgument arg = v.value<QDBusArgument>();
        if (arg.currentType() == QDBusArgument::MapType) {
            QVariantMap m;
            arg >> m;
            metinler(QVariant(m), cikti);
        }
        return;
    }
    if (v.metaType() == QMetaType::fromType<QDBusVariant>()) return metinler(v.value<QDBusVariant>().variant(), cikti);
    if (v.metaType() == QMetaType::fromType<QDBusObjectPath>()) return cikti.append(v.value<QDBusObjectPath>().path());
    if (v.metaType() == QMetaType::fromType<QVariantMap>()) {
        const QVariantMap m = v.toMap();
        for (auto i = m.cbegin(); i != m.cend(); ++i) {
            cikti << i.key();
            metinler(i.value(), cikti);
        }
        return;
    }
    if (v.metaType() == QMetaType::fromType<QVariantList>()) {
        for (const QVariant &x : v.toList()) metinler(x, cikti);
        return;
    }
    cikti << v.toString();
}

}  // namespace

class TstMpris : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    Demo _demo;
    SahteArayuz _arayuz;
    std::unique_ptr<Mpris> _mpris;
    std::unique_ptr<CanliEkran> _ekran;
    QDBusConnection _istemci{QStringLiteral("yok")};
    int _yukselt = 0, _cik = 0;
    QList<QVariantMap> _degisenler;  // the Player properties of every PropertiesChanged

    bool adVar() const { return _istemci.interface()->isServiceRegistered(Mpris::kAd).value(); }
    // A call from the client, the service answering on the same thread meanwhile.
    QDBusMessage cagir(const QString &arayuz, const QString &yontem, const QVariantList &arg = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(Mpris::kAd, Mpris::kYol, arayuz, yontem);
        m.setArguments(arg);
        return _istemci.call(m, QDBus::BlockWithGui, 5000);
    }
    QVariantMap hepsi(const QString &arayuz) {
        const QDBusMessage y = cagir(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"), {arayuz});
        if (y.type() != QDBusMessage::ReplyMessage || y.arguments().isEmpty()) return {};
        QVariantMap m;
        y.arguments().first().value<QDBusArgument>() >> m;
        return m;
    }
    QVariantMap meta() {
        QVariantMap m;
        hepsi(kOynaticiArayuzu).value(QStringLiteral("Metadata")).value<QDBusArgument>() >> m;
        return m;
    }
    QString durum() { return hepsi(kOynaticiArayuzu).value(QStringLiteral("PlaybackStatus")).toString(); }
    std::optional<QString> mpv(const char *ad) {
        return sonuc(_ekran->oynatma()->oynatici()->ozellikOku(QString::fromLatin1(ad))).first.value_or(std::nullopt);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        qputenv("XDG_CONFIG_HOME", _dizin.filePath(QStringLiteral("ayar")).toUtf8());
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run under dbus-run-session");
        QCoro::waitFor(Ayar::yukle());
        Dil::kur(QStringLiteral("tr"));
        QVERIFY(_demo.baslat({QStringLiteral("--kullanici"), kKullanici, QStringLiteral("--sifre"), kSifre}));
        qputenv("ZEFIRA_PANEL", _demo.taban.toUtf8());
        QVERIFY(hatasi(Veri::yukle(QJsonObject{{"durum", "ok"}, {"domain", _demo.taban}, {"username", kKullanici},
                                               {"password", kSifre}}))
                    .isEmpty());
        QVERIFY(Veri::kanallar.size() >= 3);
        // Real libmpv, no picture and no sound device.
        CanliEkran::_oynaticiYap = [](QObject *ebeveyn) -> MedyaOynatici * {
            OynaticiSecenekleri s;
            s.goruntu = false;
            s.sesCikisi = false;
            s.tamponBayt = 4 * 1048576;
            return new MpvOynatici(s, ebeveyn);
        };
        _mpris = std::make_unique<Mpris>(SimdiCalan::ornek(), [this] { ++_yukselt; }, [this] { ++_cik; });
        _istemci = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("istemci"));
        QVERIFY(_istemci.isConnected());
        QVERIFY(_istemci.connect(QString(), Mpris::kYol, QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("PropertiesChanged"), this,
                                 SLOT(ozellikDegisti(QString, QVariantMap, QStringList))));
    }
    void cleanupTestCase() {
        _ekran.reset();
        _mpris.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("istemci"));
        Tercihler::kapat();
    }

    // A channel plays: the name is on the bus with the channel's name and logo and nothing of the
    // account; Pause pauses the player, PlayPause resumes it, Next and Previous zap, Raise and
    // Quit reach the window; when the screen closes the name is gone.
    void kanalOynar() {
        QVERIFY(!adVar());
        const Kanal ilk = Veri::kanallar.first();
        _ekran = std::make_unique<CanliEkran>();
        _ekran->arayuzAyarla(&_arayuz);
        _ekran->setProperty("kanalId", ilk.sid);
        _ekran->setProperty("katId", ilk.kategoriId);
        _ekran->acildi();
        QTRY_VERIFY_WITH_TIMEOUT(_ekran->oynatma()->oynatici()->durum().oynuyor, 20000);
        QCOMPARE(_ekran->oynatma()->oynayanSid(), ilk.sid);
        QTRY_VERIFY(adVar());

        const QVariantMap kok = hepsi(QStringLiteral("org.mpris.MediaPlayer2"));
        QCOMPARE(kok.value(QStringLiteral("Identity")).toString(), QStringLiteral("Pelinor TV"));
        QVERIFY(kok.value(QStringLiteral("CanRaise")).toBool());
        QVERIFY(kok.value(QStringLiteral("CanQuit")).toBool());

        QTRY_COMPARE(durum(), QStringLiteral("Playing"));
        QVariantMap m = meta();
        QCOMPARE(m.value(QStringLiteral("xesam:title")).toString(), ilk.ad);
        if (SimdiCalan::resimAdresi(ilk.logo).isEmpty()) QVERIFY(!m.contains(QStringLiteral("mpris:artUrl")));
        else QCOMPARE(m.value(QStringLiteral("mpris:artUrl")).toString(), ilk.logo);
        // No field of either interface holds the account's name, its password or the stream.
        QStringList alanlar;
        metinler(QVariant(hepsi(kOynaticiArayuzu)), alanlar);
        metinler(QVariant(hepsi(QStringLiteral("org.mpris.MediaPlayer2"))), alanlar);
        QVERIFY(alanlar.contains(ilk.ad));
        for (const QString &alan : std::as_const(alanlar)) {
            QVERIFY2(!alan.contains(kKullanici, Qt::CaseInsensitive), qPrintable(alan));
            QVERIFY2(!alan.contains(kSifre, Qt::CaseInsensitive), qPrintable(alan));
            QVERIFY2(!alan.contains(u"/live/"), qPrintable(alan));
        }

        QCOMPARE(cagir(kOynaticiArayuzu, QStringLiteral("Pause")).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(!_ekran->oynatma()->oynatici()->durum().oynuyor, 5000);
        QVERIFY(_ekran->oynatma()->duraklatildi());
        QCOMPARE(mpv("pause"), QStringLiteral("yes"));
        QTRY_COMPARE(durum(), QStringLiteral("Paused"));
        QTRY_VERIFY(!_degisenler.isEmpty() &&
                    _degisenler.last().value(QStringLiteral("PlaybackStatus")).toString() == u"Paused");
        // Pause again changes nothing; Play resumes.
        cagir(kOynaticiArayuzu, QStringLiteral("Pause"));
        QTest::qWait(200);
        QCOMPARE(mpv("pause"), QStringLiteral("yes"));
        cagir(kOynaticiArayuzu, QStringLiteral("PlayPause"));
        QTRY_VERIFY_WITH_TIMEOUT(_ekran->oynatma()->oynatici()->durum().oynuyor, 10000);
        QTRY_COMPARE(durum(), QStringLiteral("Playing"));

        const QString oncekiBaslik = m.value(QStringLiteral("xesam:title")).toString();
        cagir(kOynaticiArayuzu, QStringLiteral("Next"));
        QTRY_VERIFY(_ekran->oynatma()->oynayanSid() != ilk.sid);
        QTRY_VERIFY(meta().value(QStringLiteral("xesam:title")).toString() != oncekiBaslik);
        QCOMPARE(meta().value(QStringLiteral("xesam:title")).toString(), _ekran->oynatma()->oynayanAd());
        cagir(kOynaticiArayuzu, QStringLiteral("Previous"));
        QTRY_COMPARE(_ekran->oynatma()->oynayanSid(), ilk.sid);
        QTRY_COMPARE(meta().value(QStringLiteral("xesam:title")).toString(), ilk.ad);

        cagir(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Raise"));
        cagir(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Quit"));
        QTRY_COMPARE(_yukselt, 1);
        QTRY_COMPARE(_cik, 1);
        // Stop leaves live TV as Back does.
        const qsizetype istekler = _arayuz.turler().size();
        cagir(kOynaticiArayuzu, QStringLiteral("Stop"));
        QTRY_VERIFY(_arayuz.turler().size() > istekler);

        _ekran->kapandi();
        QTRY_VERIFY(!adVar());
        _ekran.reset();
        QVERIFY(!adVar());
    }

    // Only http(s) logo and poster addresses leave the program, never with a user name or
    // password in them.
    void resimAdresi_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("http") << "http://logo.example/a.png" << "http://logo.example/a.png";
        QTest::newRow("https") << " https://logo.example/a b.png " << "https://logo.example/a%20b.png";
        QTest::newRow("kullanici") << "http://ali:veli@logo.example/a.png" << "http://logo.example/a.png";
        QTest::newRow("dosya") << "file:///etc/passwd" << "";
        QTest::newRow("rtmp") << "rtmp://logo.example/a" << "";
        QTest::newRow("goreli") << "/images/a.png" << "";
        QTest::newRow("bos") << "" << "";
        QTest::newRow("veri") << "data:image/png;base64,AAAA" << "";
    }
    void resimAdresi() {
        QFETCH(QString, adres);
        QFETCH(QString, beklenen);
        QCOMPARE(SimdiCalan::resimAdresi(adres), beklenen);
    }

public Q_SLOTS:
    void ozellikDegisti(const QString &arayuz, const QVariantMap &degisen, const QStringList &) {
        if (arayuz == kOynaticiArayuzu) _degisenler << degisen;
    }
};

QTEST_MAIN(TstMpris)
#include "tst_mpris.moc"
