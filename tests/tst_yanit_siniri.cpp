// How much a server can make the program hold: every kind of request against a loopback server
// whose answer is exactly its bound, one byte more, or tens of megabytes more (with a length,
// without one, chunked), and the update download past the size announced or allowed. Past the
// bound each request fails its own way, and the server sees the connection closed long before
// it could send everything.
#include "ag/ag.h"
#include "temel/dil.h"
#include "panel/guncelleme.h"
#include "panel/kimlik.h"
#include "panel/panel.h"
#include "xtream/xtream.h"
#include "deneme_sunucusu.h"
#include "gorev.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <unistd.h>

Q_DECLARE_METATYPE(HazirCevap::Aktarim)

namespace {

// Far more than a loopback connection holds in its buffers on both sides: a client that stops
// reading at its bound makes the server's sending fail.
constexpr qint64 kFazlasi = 48LL * 1024 * 1024;

Kanal kanal() {
    Kanal k;
    k.sid = QStringLiteral("7");
    return k;
}

// One kind of request: where its answer comes from, a body around the filler that is the answer
// it expects, and whether the request came through (the answer read) or failed its own way.
struct Tur {
    QByteArray yol;
    QByteArray govde;
    qint64 *sinir;
    std::function<bool(DenemeSunucusu &)> cevapGeldi;
};

Tur tur(const QString &ad) {
    if (ad == u"aktivasyon")
        return {"/api/v1/aktivasyon",
                R"({"durum":"ok","domain":"http://a.example/","username":"u","password":"p","dolgu":"@DOLGU@"})",
                &YanitSiniri::panel, [](DenemeSunucusu &) {
                    // A failed sign-in is "baglanti_yok", whatever went wrong.
                    const auto [cevap, hata] = sonuc(Panel::aktivasyon());
                    const QString durum = cevap ? cevap->value(u"durum").toString() : hata;
                    if (durum != u"ok" && durum != u"baglanti_yok") qFatal("sign-in: %s", qPrintable(durum));
                    return durum == u"ok";
                }};
    if (ad == u"surum")
        return {"/api/v1/surum-platform",
                R"({"durum":"ok","surum":"9.0","url":"/k.deb","sha256":")" + QByteArray(64, 'a') +
                    R"(","notlar":"@DOLGU@"})",
                &YanitSiniri::panel, [](DenemeSunucusu &s) {
                    const auto [yeni, hata] = sonuc(Guncelleme::_denetle({s.taban()}));
                    if (!yeni && !hata.startsWith(u"Güncelleme sunucusuna ulaşılamadı")) qFatal("manifest: %s", qPrintable(hata));
                    return yeni && yeni->has_value();
                }};
    if (ad == u"panelRehber")
        return {"/api/v1/epg", R"({"programlar":{"7":[{"t":"@DOLGU@","b":0,"s":1}]}})", &YanitSiniri::rehber,
                [](DenemeSunucusu &s) {
                    const auto [harita, hata] = sonuc(Panel::_epgSor({s.taban()}, {kanal()},
                                                                     QDateTime::currentDateTime(),
                                                                     QDateTime::currentDateTime().addSecs(3600)));
                    return harita && harita->value(QStringLiteral("7")).size() == 1;
                }};
    if (ad == u"katalog")
        return {"/player_api.php", R"([{"stream_id":1,"name":"@DOLGU@","category_id":"1"}])", &YanitSiniri::katalog,
                [](DenemeSunucusu &s) {
                    const Xtream x(s.taban(), QStringLiteral("u"), QStringLiteral("p"));
                    const auto [kanallar, hata] = sonuc(x.canliKanallar());
                    // A failed list fails the catalogue load, with the helper's reason.
                    if (!kanallar && !hata.startsWith(u"answer too large")) qFatal("channels: %s", qPrintable(hata));
                    return kanallar && kanallar->size() == 1;
                }};
    if (ad == u"ayrinti")
        return {"/player_api.php", R"({"info":{"plot":"@DOLGU@"},"movie_data":{"container_extension":"mkv"}})",
                &YanitSiniri::ayrinti, [](DenemeSunucusu &s) {
                    const Xtream x(s.taban(), QStringLiteral("u"), QStringLiteral("p"));
                    const auto [bilgi, hata] = sonuc(x.filmBilgi(QStringLiteral("3")));
                    if (!bilgi && !hata.startsWith(u"answer too large")) qFatal("details: %s", qPrintable(hata));
                    return bilgi && bilgi->uzanti == u"mkv";
                }};
    if (ad == u"rehber")
        return {"/player_api.php",
                R"({"epg_listings":[{"title":"@DOLGU@","start_timestamp":"0","stop_timestamp":"1"}]})",
                &YanitSiniri::rehber, [](DenemeSunucusu &s) {
                    const Xtream x(s.taban(), QStringLiteral("u"), QStringLiteral("p"));
                    // The guide never fails: no answer is an empty guide.
                    const auto [liste, hata] = sonuc(x.tumEpg(QStringLiteral("7")));
                    return liste && liste->size() == 1;
                }};
    qFatal("unknown kind %s", qPrintable(ad));
}

// The server's account of the answer whose body is `govde` bytes long, once it is done.
std::optional<Gonderim> gonderim(const DenemeSunucusu &s, qint64 govde) {
    std::optional<Gonderim> g;
    const bool geldi = QTest::qWaitFor(
        [&] {
            for (const Gonderim &x : s.gonderimler())
                if (x.govde == govde) g = x;
            return g.has_value();
        },
        10000);
    return geldi ? g : std::nullopt;
}

QByteArray ozet(const QByteArray &veri) {
    return QCryptographicHash::hash(veri, QCryptographicHash::Sha256).toHex();
}

struct Indirme {
    QString yol, hata;
};

Indirme indir(const YeniSurum &y) {
    Indirme d;
    const auto [yol, hata] = sonuc(Guncelleme::indir(y, [](double) {}));
    d.yol = yol.value_or(QString());
    d.hata = hata;
    return d;
}

}  // namespace

class TstYanitSiniri : public QObject {
    Q_OBJECT
    QTemporaryDir _gecici;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_gecici.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(_gecici.path()));
        qputenv("TMPDIR", QFile::encodeName(_gecici.path()));
        Dil::kur(QStringLiteral("tr"));
        Kimlik::_turet(QStringLiteral("makine-sinir"));
        // Each kind its own bound, all different, so a request held to another kind's bound
        // shows. The panel's stays the real one.
        YanitSiniri::ayrinti = 100 * 1024;
        YanitSiniri::rehber = 200 * 1024;
        YanitSiniri::katalog = 300 * 1024;
        Guncelleme::_boyutSiniri = 400 * 1024;
        QCOMPARE(YanitSiniri::panel, YanitSiniri::kPanel);
    }
    void cleanup() { qunsetenv("ZEFIRA_PANEL"); }

    // Exactly the bound comes through; one byte more fails; far more fails while it arrives.
    void sinirlar_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<HazirCevap::Aktarim>("aktarim");
        const std::pair<const char *, HazirCevap::Aktarim> aktarimlar[] = {
            {"length", HazirCevap::Uzunluklu}, {"no length", HazirCevap::Uzunluksuz}, {"chunked", HazirCevap::Parcali}};
        for (const char *t : {"aktivasyon", "surum", "panelRehber", "katalog", "ayrinti", "rehber"})
            for (const auto &[ad, aktarim] : aktarimlar)
                QTest::addRow("%s, %s", t, ad) << QString::fromLatin1(t) << aktarim;
    }
    void sinirlar() {
        QFETCH(QString, tur);
        QFETCH(HazirCevap::Aktarim, aktarim);
        const Tur t = ::tur(tur);
        DenemeSunucusu s;
        qputenv("ZEFIRA_PANEL", s.taban().toUtf8());
        const qint64 cerceve = t.govde.size() - 7;  // the body without its filler
        auto cevap = [&](qint64 boy) {
            HazirCevap c{200, t.govde};
            c.aktarim = aktarim;
            c.dolgu = boy - cerceve;
            s.cevapla(t.yol, c);
        };

        cevap(*t.sinir);
        QVERIFY2(t.cevapGeldi(s), "an answer of exactly the bound was refused");
        cevap(*t.sinir + 1);
        QVERIFY2(!t.cevapGeldi(s), "an answer one byte over the bound was taken");

        cevap(*t.sinir + kFazlasi);
        QVERIFY(!t.cevapGeldi(s));
        const std::optional<Gonderim> g = gonderim(s, *t.sinir + kFazlasi);
        QVERIFY(g);
        QVERIFY2(!g->tamam && g->gonderilen < g->govde / 2,
                 qPrintable(QStringLiteral("the client read %1 of %2 bytes").arg(g->gonderilen).arg(g->govde)));
    }

    // The update download never grows past the size the manifest announces, nor, when nothing is
    // announced, past its own bound: it stops there and its file goes, even when the whole body
    // would have matched the digest.
    void indirmeSiniri_data() {
        QTest::addColumn<HazirCevap::Aktarim>("aktarim");
        QTest::addColumn<qint64>("boyut");  // announced by the manifest; 0: none
        QTest::addColumn<qint64>("gonderilen");
        QTest::addColumn<bool>("gecer");
        const qint64 sinir = 400 * 1024, n = 150000;
        for (const auto &[ad, aktarim] : {std::pair{"chunked", HazirCevap::Parcali}, std::pair{"no length", HazirCevap::Uzunluksuz}}) {
            QTest::addRow("%s, size announced, sent", ad) << aktarim << n << n << true;
            QTest::addRow("%s, size announced, one byte more", ad) << aktarim << n << n + 1 << false;
            QTest::addRow("%s, size announced, far more", ad) << aktarim << n << n + kFazlasi << false;
            QTest::addRow("%s, no size, the bound", ad) << aktarim << qint64(0) << sinir << true;
            QTest::addRow("%s, no size, one byte more", ad) << aktarim << qint64(0) << sinir + 1 << false;
            QTest::addRow("%s, no size, far more", ad) << aktarim << qint64(0) << sinir + kFazlasi << false;
        }
    }
    void indirmeSiniri() {
        QFETCH(HazirCevap::Aktarim, aktarim);
        QFETCH(qint64, boyut);
        QFETCH(qint64, gonderilen);
        QFETCH(bool, gecer);
        DenemeSunucusu s;
        HazirCevap c{200, "@DOLGU@", "application/octet-stream"};
        c.aktarim = aktarim;
        c.dolgu = gonderilen;
        s.cevapla("/kurulum.deb", c);
        const QString dosya = _gecici.path() + QStringLiteral("/pelinor-tv-") + QString::number(::getuid()) +
                              QStringLiteral("/kurulum.deb");
        QFile::remove(dosya);
        const Indirme d = indir({QStringLiteral("9.0"), s.taban() + QStringLiteral("/kurulum.deb"), boyut,
                                 QString::fromLatin1(ozet(QByteArray(gonderilen, 'x')))});
        const std::optional<Gonderim> g = gonderim(s, gonderilen);
        QVERIFY(g);
        if (gecer) {
            QCOMPARE(d.hata, QString());
            QCOMPARE(d.yol, dosya);
            QCOMPARE(QFileInfo(dosya).size(), gonderilen);
            return;
        }
        QCOMPARE(d.hata, QStringLiteral("İndirme kesildi"));
        QVERIFY(!QFile::exists(dosya));
        if (gonderilen > kFazlasi)
            QVERIFY2(!g->tamam && g->gonderilen < g->govde / 2,
                     qPrintable(QStringLiteral("the client read %1 of %2 bytes").arg(g->gonderilen).arg(g->govde)));
    }
};

QTEST_GUILESS_MAIN(TstYanitSiniri)
#include "tst_yanit_siniri.moc"
