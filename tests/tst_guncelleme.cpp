// The self-update service: version comparison, manifests of every shape against a loopback
// panel, offers signed by the demo provider with the test key (and altered ones), download names,
// downloads from the demo provider with its faults (a stall in virtual time), the download
// folder's rules, and the Linux installation with the real helper and root-side installer
// scripts behind a stand-in pkexec and apt-get.
#include "ag/ag.h"
#include "panel/guncelleme.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "temel/saat.h"
#include "demo_sureci.h"
#include "deneme_sunucusu.h"
#include "gorev.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Comes to 3158073 bytes. The tests compare it with the offered size and with the file on disk,
// and takilma divides by it, so it has to equal what the demo provider really generates.
constexpr qint64 kUretilen = 3 * 1024 * 1024 + 12345;  // the demo's generated update file
// 64 hex digits, the length of a SHA-256 digest. The tests that use it need only its form: no body
// in them is ever hashed against it.
const QString kDigest64 = QStringLiteral("f6b93b7a95777ac0b725ae5432957b2cfd2e8960ce81d182fdd7999f336b9419");

// What one download left behind, filled by indirBaslat while the test watches. On success hata
// stays empty, on failure yol stays empty, and bitti turns true last in both cases, so the other
// fields are final once it is set.
struct Indirme {
    bool bitti = false;
    QString yol, hata;
    QList<double> ilerlemeler;
};

// The offer is taken by value so that it lives in the coroutine's own frame across the wait. The
// record is only borrowed: `d` must outlive the task, because the progress callback and the last
// line write through it.
QCoro::Task<> indirBaslat(YeniSurum y, Indirme *d) {
    try {
        auto is = Guncelleme::indir(y, [d](double o) { d->ilerlemeler << o; });
        d->yol = co_await is;
    } catch (const Hata &h) {
        // Only Hata is turned into text here. Any other exception leaves the task with bitti still
        // false, so a test that waits on it fails.
        d->hata = h.metin();
    }
    d->bitti = true;
}

// Reads the file back from disk, so the test does not rely on the service's own digest check. The
// result is lower-case hex; a file that cannot be opened gives an empty value, which matches no
// digest.
QByteArray dosyaOzeti(const QString &yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex();
}

// The Base64 body of a PEM file of tests/veri.
QString pemGovdesi(const QString &ad) {
    QFile f(QStringLiteral(DENEME_VERISI "/") + ad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString govde;
    bool icinde = false;
    for (const QByteArray &satir : f.readAll().split('\n')) {
        if (satir.startsWith("-----")) icinde = !icinde;
        else if (icinde) govde += QString::fromLatin1(satir.trimmed());
    }
    return govde;
}

// Replaces any earlier content and reports a short write as failure. The file is closed before the
// execute bits are set, since Linux refuses to run a script or program that is still open for
// writing.
bool yaz(const QString &yol, const QByteArray &icerik, bool calistirilir = false) {
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(icerik) != icerik.size()) return false;
    f.close();
    return !calistirilir || f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

}  // namespace

class TstGuncelleme : public QObject {
    Q_OBJECT

    QTemporaryDir _gecici;
    QString _klasor;  // where downloads go

    // The offer of a demo provider started with `argumanlar` (after --guncelleme 1.3.0).
    std::optional<YeniSurum> _teklif(Demo &demo, const QStringList &argumanlar) {
        // The caller owns the provider because the offer's address points to it: the demo has to
        // keep running after this returns, until the download is over.
        if (!demo.baslat(QStringList{QStringLiteral("--guncelleme"), QStringLiteral("1.3.0")} + argumanlar)) return {};
        // The result holds two optionals. The outer one is empty when the check failed, the inner
        // one when the check worked but offered nothing; both end up as no offer here.
        auto [y, hata] = sonuc(Guncelleme::_denetle({demo.taban}));
        if (!hata.isEmpty() || !y) return {};
        return *y;
    }
    // waitFor runs the event loop until the task has finished, which is why a record on this stack
    // frame can be lent to it.
    Indirme _indir(const YeniSurum &y) {
        Indirme d;
        QCoro::waitFor(indirBaslat(y, &d));
        return d;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_gecici.isValid());
        // Downloads land under TMPDIR, in a folder of the user's own.
        qputenv("TMPDIR", QFile::encodeName(_gecici.path()));
        _klasor = _gecici.path() + QStringLiteral("/pelinor-tv-") + QString::number(::getuid());
        // Whatever key this build was given, the manifests here are unsigned unless a test says.
        Guncelleme::_anahtar.clear();
    }
    void cleanup() {
        Guncelleme::_anahtar.clear();
        QDir(_klasor).removeRecursively();
        Saat::ayarla(nullptr);
    }

    void karsilastir_data() {
        QTest::addColumn<QString>("surum");
        QTest::addColumn<int>("beklenen");
        // Expected results against 1.2.1. Pieces compare as numbers, so 1.10 is newer because 10 >
        // 2, and a piece that is no number counts as 0: "1..3" reads as 1.0.3 and is older. A "+5"
        // makes the version newer, while "-beta" and a fifth piece change nothing.
        const std::pair<const char *, int> tablo[] = {
            {"1.2.2", 1},  {"1.3", 1},         {"2", 1},          {"1.2.1+5", 1},     {"1.10", 1},
            {"1.2.1", 0},  {"1.2.1-beta", 0},  {"1.2.1.0.9", 0},  {"1.2.1.0", 0},
            {"1.2.0", -1}, {"1.1.9", -1},      {"", -1},          {"v2", -1},         {"1..3", -1},
            // A piece past 64 bits is no whole number: 0.
            {"99999999999999999999.0", -1},    {"1.99999999999999999999", -1},
            {"1.3.99999999999999999999", 1},
        };
        // The empty version needs a substitute tag, or its row could not be told apart in the test
        // output.
        for (const auto &[s, b] : tablo) QTest::newRow(s[0] ? s : "bos") << QString::fromUtf8(s) << b;
    }
    void karsilastir() {
        QFETCH(QString, surum);
        QFETCH(int, beklenen);
        // The second argument is fixed, so the table stays valid when the installed version moves
        // on.
        QCOMPARE(Guncelleme::karsilastir(surum, QStringLiteral("1.2.1")), beklenen);
        // Against the installed version unless told.
        QCOMPARE(Guncelleme::karsilastir(Panel::surum), 0);
    }

    // Manifest bodies as the panel could write them: what is offered.
    void manifest_data() {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("surum");  // empty: nothing offered
        QTest::addColumn<QString>("url");
        QTest::addColumn<qint64>("boyut");
        const QByteArray sha = "\"sha256\":\"" + kDigest64.toLatin1() + "\"";
        // Builds an acceptable manifest around the part under test. Its version 1.3 has to stay
        // newer than PELINOR_SURUM, as the "same version" row shows that an equal one is not
        // offered; raising the program to 1.3 would break every row built here.
        auto g = [&](const QByteArray &ic) { return "{\"durum\":\"ok\",\"surum\":\"1.3\",\"url\":\"/dl/k.deb\"," + ic + "}"; };
        // TABAN is a placeholder: the loopback server gets its address only when manifest() runs,
        // and the replacement is done there. A relative url is expected to come back joined to the
        // address that was asked.
        QTest::newRow("plain") << g(sha + ",\"boyut\":15728640") << "1.3" << "TABAN/dl/k.deb" << qint64(15728640);
        QTest::newRow("size as text") << g(sha + ",\"boyut\":\"15728640\"") << "1.3" << "TABAN/dl/k.deb" << qint64(15728640);
        // From here the spelling of the number decides. 15728640.0 has the same value as the
        // accepted 15728640 and yet must give 0. An unusable size never costs the offer; it only
        // leaves the size unknown.
        QTest::newRow("size 1.5e7") << g(sha + ",\"boyut\":1.5e7") << "1.3" << "TABAN/dl/k.deb" << qint64(0);
        QTest::newRow("size 15728640.0") << g(sha + ",\"boyut\":15728640.0") << "1.3" << "TABAN/dl/k.deb" << qint64(0);
        QTest::newRow("size negative") << g(sha + ",\"boyut\":-5") << "1.3" << "TABAN/dl/k.deb" << qint64(0);
        QTest::newRow("size past 64 bits") << g(sha + ",\"boyut\":99999999999999999999") << "1.3" << "TABAN/dl/k.deb" << qint64(0);
        QTest::newRow("size words") << g(sha + ",\"boyut\":\"on MB\"") << "1.3" << "TABAN/dl/k.deb" << qint64(0);
        QTest::newRow("size missing") << g(sha) << "1.3" << "TABAN/dl/k.deb" << qint64(0);
        QTest::newRow("upper-case digest") << g("\"sha256\":\"" + kDigest64.toUpper().toLatin1() + "\"") << "1.3" << "TABAN/dl/k.deb" << qint64(0);
        QTest::newRow("absolute url")
            << QByteArray("{\"durum\":\"ok\",\"surum\":\"2\",\"url\":\"https://cdn.example/k.deb\"," + sha + "}") << "2"
            << "https://cdn.example/k.deb" << qint64(0);
        QTest::newRow("version as a number")
            << QByteArray("{\"durum\":\"ok\",\"surum\":2,\"url\":\"/k.deb\"," + sha + "}") << "2" << "TABAN/k.deb" << qint64(0);
        // From here on the rows expect no offer, each for one defect in an otherwise good body.
        // Version 9 shows that a newer number alone is not enough when durum is not "ok".
        QTest::newRow("durum not ok") << QByteArray("{\"durum\":\"guncel\",\"surum\":\"9\",\"url\":\"/k\"," + sha + "}") << "" << "" << qint64(0);
        QTest::newRow("durum missing") << QByteArray("{\"surum\":\"9\",\"url\":\"/k\"," + sha + "}") << "" << "" << qint64(0);
        QTest::newRow("empty version") << QByteArray("{\"durum\":\"ok\",\"surum\":\"\",\"url\":\"/k\"," + sha + "}") << "" << "" << qint64(0);
        QTest::newRow("same version") << QByteArray("{\"durum\":\"ok\",\"surum\":\"" PELINOR_SURUM "\",\"url\":\"/k\"," + sha + "}") << "" << "" << qint64(0);
        QTest::newRow("older version") << QByteArray("{\"durum\":\"ok\",\"surum\":\"1.0\",\"url\":\"/k\"," + sha + "}") << "" << "" << qint64(0);
        QTest::newRow("no digest") << QByteArray("{\"durum\":\"ok\",\"surum\":\"2\",\"url\":\"/k\"}") << "" << "" << qint64(0);
        QTest::newRow("null digest") << QByteArray("{\"durum\":\"ok\",\"surum\":\"2\",\"url\":\"/k\",\"sha256\":null}") << "" << "" << qint64(0);
        QTest::newRow("empty digest") << QByteArray("{\"durum\":\"ok\",\"surum\":\"2\",\"url\":\"/k\",\"sha256\":\"\"}") << "" << "" << qint64(0);
        QTest::newRow("short digest")
            << QByteArray("{\"durum\":\"ok\",\"surum\":\"2\",\"url\":\"/k\",\"sha256\":\"" + kDigest64.left(63).toLatin1() + "\"}") << ""
            << "" << qint64(0);
        // 63 valid digits and a "g" make the right length, so only a check of the characters can
        // refuse it. The short digest above is the opposite case: all hex, one digit missing.
        QTest::newRow("digest not hex")
            << QByteArray("{\"durum\":\"ok\",\"surum\":\"2\",\"url\":\"/k\",\"sha256\":\"" + kDigest64.left(63).toLatin1() + "g\"}")
            << "" << "" << qint64(0);
        QTest::newRow("no url") << QByteArray("{\"durum\":\"ok\",\"surum\":\"2\"," + sha + "}") << "" << "" << qint64(0);
    }
    void manifest() {
        QFETCH(QByteArray, govde);
        QFETCH(QString, surum);
        QFETCH(QString, url);
        QFETCH(qint64, boyut);
        DenemeSunucusu sunucu;
        sunucu.cevapla("/api/v1/surum-platform", {200, govde});
        auto [y, hata] = sonuc(Guncelleme::_denetle({sunucu.taban()}));
        // A manifest that is refused is still an answer: no error text, the outer optional filled
        // and only the inner one empty. The early return below keeps the inner one from being read
        // when it is empty.
        QCOMPARE(hata, QString());
        QVERIFY(y.has_value());
        QCOMPARE(y->has_value(), !surum.isEmpty());
        if (surum.isEmpty()) return;
        QCOMPARE((*y)->surum, surum);
        QCOMPARE((*y)->url, QString(url).replace(u"TABAN"_qs, sunucu.taban()));
        QCOMPARE((*y)->boyut, boyut);
        QCOMPARE((*y)->sha256.toLower(), kDigest64);
        // The request: the Linux manifest, with the panel's user agent.
        const auto istekler = sunucu.istekler();
        // Reading a manifest costs exactly one request; the offered file itself is not touched by
        // the check.
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].yontem, QByteArray("GET"));
        QCOMPARE(istekler[0].yol, QByteArray("/api/v1/surum-platform?platform=linux"));
        QCOMPARE(istekler[0].baslik("User-Agent"), ("PelinorMasaustu/" + Panel::surum + " (windows)").toUtf8());
    }

    // Base addresses are asked in order; the check fails only when none gave an answer, with the
    // last failure's text.
    void tabanlar() {
        const QByteArray teklif = "{\"durum\":\"ok\",\"surum\":\"1.3\",\"url\":\"/k.deb\",\"sha256\":\"" + kDigest64.toLatin1() + "\"}";
        // Three kinds of bad answer: an error status, a body that is not JSON, and JSON that is
        // not an object. Together with the closed port they all stand before the good server, so
        // the check must step over each one to reach it.
        DenemeSunucusu hatali, json, dizi, iyi;
        hatali.cevapla("/api/v1/surum-platform", {500, "{}"});
        json.cevapla("/api/v1/surum-platform", {200, "<html>", "text/html"});
        dizi.cevapla("/api/v1/surum-platform", {200, "[1]"});
        iyi.cevapla("/api/v1/surum-platform", {200, teklif});
        const QString kapali = QStringLiteral("http://127.0.0.1:1");

        auto [y, hata] = sonuc(Guncelleme::_denetle({kapali, hatali.taban(), json.taban(), dizi.taban(), iyi.taban()}));
        QCOMPARE(hata, QString());
        QVERIFY(y && *y);
        // The relative url is joined to the base that gave the offer, not to the first one in the
        // list.
        QCOMPARE((*y)->url, iyi.taban() + u"/k.deb"_qs);

        auto [y2, hata2] = sonuc(Guncelleme::_denetle({kapali, hatali.taban()}));
        QVERIFY(!y2);
        QCOMPARE(hata2, u"Güncelleme sunucusuna ulaşılamadı (HTTP 500)"_qs);
        // The array comes last, so its text replaces the HTTP 500 before it. That also shows that
        // valid JSON of the wrong shape counts as a failure, not as "nothing offered".
        auto [y3, hata3] = sonuc(Guncelleme::_denetle({hatali.taban(), dizi.taban()}));
        QCOMPARE(hata3, u"Güncelleme sunucusuna ulaşılamadı (yanıt)"_qs);
        // A connection failure's text carries the address: it is masked.
        auto [y4, hata4] = sonuc(Guncelleme::_denetle({QStringLiteral("http://panel.saglayici-ornek.com:1")}));
        QVERIFY2(hata4.startsWith(u"Güncelleme sunucusuna ulaşılamadı ("_qs), qPrintable(hata4));
        QVERIFY2(!hata4.contains(u"saglayici-ornek"_qs), qPrintable(hata4));
    }

    // With the provider's public key set, an offer is taken only when its signature (made here by
    // the demo provider with the test key) covers exactly its version, address, size and digest;
    // unsigned, badly signed or altered offers are refused, and a key that does not read refuses
    // everything. Without a key the same offers are all taken.
    void imzaliTeklif() {
        const QString acik = pemGovdesi(QStringLiteral("guncelleme_deneme_anahtari_acik.pem"));
        QCOMPARE(acik.size(), 60);  // the DER form of an Ed25519 public key
        const QString ham = QString::fromLatin1(QByteArray::fromBase64(acik.toLatin1()).mid(12).toBase64());
        Demo demo;
        QVERIFY(demo.baslat({QStringLiteral("--guncelleme"), QStringLiteral("1.3.0"), QStringLiteral("--guncelleme-anahtari"),
                             QStringLiteral(DENEME_VERISI "/guncelleme_deneme_anahtari.pem")}));
        auto [cevap, hata] = sonuc(Ag::al(QUrl(demo.taban + u"/api/v1/surum-platform?platform=linux"_qs), {}, 10000, YanitSiniri::panel));
        QVERIFY2(cevap && cevap->durum == 200, qPrintable(hata));
        const QJsonObject imzali = QJsonDocument::fromJson(cevap->govde).object();
        QVERIFY(!imzali.value(u"imza").toString().isEmpty());

        using Degistir = std::function<void(QJsonObject &)>;
        auto alan = [](const char *ad, QJsonValue deger) -> Degistir {
            return [ad, deger](QJsonObject &o) { o.insert(QLatin1String(ad), deger); };
        };
        const QString ozet = imzali.value(u"sha256").toString();
        const QByteArray imza = QByteArray::fromBase64(imzali.value(u"imza").toString().toLatin1());
        QByteArray bozukImza = imza;
        bozukImza[10] = char(bozukImza[10] ^ 0x40);
        const struct {
            const char *ad;
            Degistir degistir;
            bool alinir;
        } durumlar[] = {
            {"as signed", [](QJsonObject &) {}, true},
            {"digest in upper case", alan("sha256", ozet.toUpper()), true},
            {"unsigned", [](QJsonObject &o) { o.remove(u"imza"); }, false},
            {"empty signature", alan("imza", QString()), false},
            {"signature not Base64", alan("imza", QStringLiteral("imza!")), false},
            {"signature one bit off", alan("imza", QString::fromLatin1(bozukImza.toBase64())), false},
            {"signature cut short", alan("imza", QString::fromLatin1(imza.left(63).toBase64())), false},
            {"version changed", alan("surum", QStringLiteral("1.3.1")), false},
            {"address changed", alan("url", QStringLiteral("/indir/baska.deb")), false},
            {"address made absolute", alan("url", demo.taban + u"/indir/pelinor-tv_1.3.0_amd64.deb"_qs), false},
            {"size changed", alan("boyut", double(kUretilen + 1)), false},
            {"size removed", [](QJsonObject &o) { o.remove(u"boyut"); }, false},
            {"digest changed", alan("sha256", QString(64, u'a')), false},
        };
        for (const auto &d : durumlar) {
            QJsonObject o = imzali;
            d.degistir(o);
            DenemeSunucusu sunucu;
            sunucu.cevapla("/api/v1/surum-platform", {200, QJsonDocument(o).toJson(QJsonDocument::Compact)});
            for (const QString &anahtar : {acik, ham}) {
                Guncelleme::_anahtar = anahtar;
                auto [y, hata] = sonuc(Guncelleme::_denetle({sunucu.taban()}));
                QVERIFY2(hata.isEmpty() && y, d.ad);
                QVERIFY2(y->has_value() == d.alinir, d.ad);
                if (d.alinir) QCOMPARE((*y)->url, sunucu.taban() + u"/indir/pelinor-tv_1.3.0_amd64.deb"_qs);
            }
            // A key that does not read (here the private key's body) takes nothing.
            Guncelleme::_anahtar = pemGovdesi(QStringLiteral("guncelleme_deneme_anahtari.pem"));
            auto [y, hata] = sonuc(Guncelleme::_denetle({sunucu.taban()}));
            QVERIFY2(y && !y->has_value(), d.ad);
            Guncelleme::_anahtar.clear();
            auto [y2, hata2] = sonuc(Guncelleme::_denetle({sunucu.taban()}));
            QVERIFY2(y2 && y2->has_value(), d.ad);
        }
    }

    // The saved name: a plain name of the platform's kind, else a fixed one; never a path.
    void dosyaAdi_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("ad");
        const char *L = "linux", *W = "windows";
        // The fallback names, one for each platform. The name is judged after percent-decoding:
        // "a%2Bb.deb" is kept as "a+b.deb", while "..%2F..%2Fetc%2Fx.deb" turns out to hold
        // slashes and gives way to the fixed name. The last two rows sit on either side of the
        // length limit.
        const char *deb = "pelinor-tv-guncelleme.deb", *exe = "PelinorTV-Guncelleme.exe";
        const std::tuple<const char *, const char *, const char *, const char *> tablo[] = {
            {"plain package", "http://h/indir/pelinor-tv_1.3_amd64.deb", L, "pelinor-tv_1.3_amd64.deb"},
            {"plain installer", "http://h/d/PelinorTV-Kurulum-1.3.exe", W, "PelinorTV-Kurulum-1.3.exe"},
            {"query left out", "http://h/d/a.deb?x=../../b", L, "a.deb"},
            {"encoded plain", "http://h/d/a%2Bb.deb", L, "a+b.deb"},
            {"installer on linux", "http://h/d/setup.exe", L, deb},
            {"package on windows", "http://h/d/p.deb", W, exe},
            {"encoded slash", "http://h/d/..%2F..%2Fetc%2Fx.deb", L, deb},
            {"encoded backslash", "http://h/d/..%5C..%5Cx.exe", W, exe},
            {"dot dot", "http://h/d/../x/..", L, deb},
            {"hidden", "http://h/d/.x.deb", L, deb},
            {"space", "http://h/d/a%20b.deb", L, deb},
            {"nul", "http://h/d/a%00.deb", L, deb},
            {"not ascii", "http://h/d/g%C3%BCncel.deb", L, deb},
            {"folder", "http://h/d/", L, deb},
            {"no path", "http://h", W, exe},
            {"upper case suffix", "http://h/d/SETUP.EXE", W, exe},
            {"101 characters", "http://h/d/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.deb", L, deb},
            {"100 characters", "http://h/d/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.exe", W,
             "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.exe"},
        };
        // Here `ad` is the row's tag; the column of the same name receives `beklenen`.
        for (const auto &[ad, url, platform, beklenen] : tablo)
            QTest::newRow(ad) << QString::fromUtf8(url) << QString::fromUtf8(platform) << QString::fromUtf8(beklenen);
    }
    void dosyaAdi() {
        QFETCH(QString, url);
        QFETCH(QString, platform);
        QFETCH(QString, ad);
        QCOMPARE(Guncelleme::_dosyaAdi(url, platform), ad);
    }

    // The folder: made 0700, tightened when ours, refused when a link or a file.
    void klasor() {
        QString hata;
        QCOMPARE(Guncelleme::_klasor(&hata), _klasor);
        struct stat st {};
        // lstat looks at the entry itself and would not follow a link. The mask 07777 drops the
        // file type and keeps the set-id and sticky bits, so the mode must be 0700 with nothing
        // extra.
        QCOMPARE(::lstat(QFile::encodeName(_klasor).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0700);
        QVERIFY(::chmod(QFile::encodeName(_klasor).constData(), 0777) == 0);
        QCOMPARE(Guncelleme::_klasor(&hata), _klasor);
        QCOMPARE(::lstat(QFile::encodeName(_klasor).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0700);

        QVERIFY(QDir(_klasor).removeRecursively());
        QTemporaryDir baska;
        // The link leads to a real directory of the same user, so the refusal can only come from
        // its being a link.
        QVERIFY(QFile::link(baska.path(), _klasor));
        QCOMPARE(Guncelleme::_klasor(&hata), QString());
        QVERIFY(!hata.isEmpty());
        // Nothing is expected to listen on port 1, yet the error asked for is the folder's. An
        // unusable folder therefore has to stop the download before a connection failure can be
        // reported.
        YeniSurum y{QStringLiteral("1.3"), QStringLiteral("http://127.0.0.1:1/k.deb"), 0, kDigest64};
        const Indirme d = _indir(y);
        QCOMPARE(d.hata, u"Güncelleme klasörü kullanılamıyor"_qs);
        QVERIFY(QFile::remove(_klasor));
        QVERIFY(yaz(_klasor, "x"));
        QCOMPARE(Guncelleme::_klasor(&hata), QString());
        // The removal in cleanup works on directories and would leave a plain file in place, where
        // it would block the folder for the tests that follow.
        QVERIFY(QFile::remove(_klasor));
    }

    // A download from the demo provider: the file under the folder, its digest checked, the
    // progress climbing to 1, the download's user agent.
    void indir() {
        QTemporaryDir kayitlar;
        const QString kayit = kayitlar.filePath(QStringLiteral("istekler.jsonl"));
        Demo demo;
        const auto y = _teklif(demo, {QStringLiteral("--kayit"), kayit});
        QVERIFY(y);
        QCOMPARE(y->boyut, kUretilen);
        const Indirme d = _indir(*y);
        QCOMPARE(d.hata, QString());
        QCOMPARE(d.yol, _klasor + u"/pelinor-tv_1.3.0_amd64.deb"_qs);
        QCOMPARE(QFileInfo(d.yol).size(), kUretilen);
        QCOMPARE(QString::fromLatin1(dosyaOzeti(d.yol)), y->sha256);
        QVERIFY(!d.ilerlemeler.isEmpty());
        // Equal neighbours are allowed: the progress may repeat a value but must not fall back.
        QVERIFY(std::is_sorted(d.ilerlemeler.begin(), d.ilerlemeler.end()));
        QCOMPARE(d.ilerlemeler.last(), 1.0);
        QFile f(kayit);
        QVERIFY(f.open(QIODevice::ReadOnly));
        bool bulundu = false;
        for (const QByteArray &satir : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(satir).object();
            // The log also holds the manifest request, which is skipped here, as is the empty
            // piece after the last newline. `bulundu` makes sure that the loop met a download at
            // all; otherwise the agent check could pass without running.
            if (!o.value(u"hedef").toString().startsWith(u"/indir/")) continue;
            bulundu = true;
            QCOMPARE(o.value(u"basliklar").toObject().value(u"User-Agent").toString(), u"PelinorMasaustu/"_qs + Panel::surum);
        }
        QVERIFY(bulundu);
        // A second download overwrites the first.
        const Indirme d2 = _indir(*y);
        // The size must again be 3158073 bytes; appending to the first file would give 6316146.
        QCOMPARE(d2.hata, QString());
        QCOMPARE(QFileInfo(d2.yol).size(), kUretilen);
    }

    // The demo's faults: what each gives and what stays on disk.
    void arizalar_data() {
        QTest::addColumn<QString>("ariza");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<bool>("dosyaKalir");
        QTest::addColumn<bool>("ilerlemeVar");
        // The whole body arrives before the digest can be judged, so there is progress but no file
        // is left. With "uzunluksuz" no total is known, so no fraction can be reported, yet the
        // download succeeds. With "dev" the refusal comes before any progress.
        QTest::newRow("wrong digest") << "yanlis-sha" << "İndirilen dosya bozuk (SHA-256 tutmadı)" << false << true;
        QTest::newRow("404") << "404" << "HTTP 404" << false << false;
        QTest::newRow("no length, no size") << "uzunluksuz" << "" << true << false;
        QTest::newRow("1 PiB") << "dev" << "Diskte yeterli yer yok" << false << false;
    }
    void arizalar() {
        QFETCH(QString, ariza);
        QFETCH(QString, hata);
        QFETCH(bool, dosyaKalir);
        QFETCH(bool, ilerlemeVar);
        Demo demo;
        const auto y = _teklif(demo, {QStringLiteral("--guncelleme-arizasi"), ariza});
        QVERIFY(y);
        const Indirme d = _indir(*y);
        QCOMPARE(d.hata, hata);
        QCOMPARE(QFile::exists(_klasor + u"/pelinor-tv_1.3.0_amd64.deb"_qs), dosyaKalir);
        QCOMPARE(!d.ilerlemeler.isEmpty(), ilerlemeVar);
    }

    // A cut answer (length announced, half the body sent) fails and keeps the partial file; an
    // upper-case digest matches.
    void kesilmeVeBuyukHarf() {
        const QByteArray govde(200000, 'p');
        const QString ozet = QString::fromLatin1(QCryptographicHash::hash(govde, QCryptographicHash::Sha256).toHex()).toUpper();
        DenemeSunucusu sunucu;
        sunucu.cevapla("/tam.deb", {200, govde, "application/octet-stream"});
        HazirCevap yarim{200, govde, "application/octet-stream"};
        yarim.kip = HazirCevap::Yarim;
        sunucu.cevapla("/yarim.deb", yarim);

        const Indirme tam = _indir({QStringLiteral("1.3"), sunucu.taban() + u"/tam.deb"_qs, 0, ozet});
        QCOMPARE(tam.hata, QString());
        QCOMPARE(QFileInfo(tam.yol).size(), govde.size());
        // The digest given belongs to the full body, so the half file would fail that test as
        // well. Expecting the text for a cut shows that the missing length is noticed first.
        // 100000 of the 200000 bytes stay on disk.
        const Indirme kesik = _indir({QStringLiteral("1.3"), sunucu.taban() + u"/yarim.deb"_qs, 0, ozet});
        QCOMPARE(kesik.hata, u"İndirme kesildi"_qs);
        QCOMPARE(QFileInfo(_klasor + u"/yarim.deb"_qs).size(), govde.size() / 2);
    }

    // A stall: 59 s without a byte is waited out, the 60th fails; the partial file stays.
    void takilma() {
        Demo demo;
        const auto y = _teklif(demo, {QStringLiteral("--guncelleme-arizasi"), QStringLiteral("takil:300000")});
        QVERIFY(y);
        SanalSaat saat;
        // The virtual clock is put in only after the offer has been fetched, so the demo's start
        // and the check still ran on the normal one.
        Saat::ayarla(&saat);
        const QString yol = _klasor + u"/pelinor-tv_1.3.0_amd64.deb"_qs;
        Indirme d;
        auto is = indirBaslat(*y, &d);
        QTRY_COMPARE(QFileInfo(yol).size(), qint64(300000));
        // Real time, for the event loop to handle the last bytes that arrived. The silence should
        // be counted from the virtual moment of the last byte; 59000 ms and then 1000 ms make up
        // the 60 s exactly.
        QTest::qWait(300);
        saat.ilerlet(59000);
        QTest::qWait(300);
        QVERIFY(!d.bitti);
        saat.ilerlet(1000);
        QTRY_VERIFY(d.bitti);
        QCOMPARE(d.hata, u"İndirme durdu: 60 sn veri gelmedi"_qs);
        QCOMPARE(QFileInfo(yol).size(), qint64(300000));
        // 300000 of 3158073 bytes is about 0.095. The last progress must match what is on disk,
        // with a small tolerance because the values are floating point.
        QVERIFY(std::abs(d.ilerlemeler.last() - 300000.0 / double(kUretilen)) < 1e-9);
    }

    // A second download of the same file joins the running one: one request, one file, both
    // callers hear the progress and get the path.
    void ikinciIndirmeKatilir() {
        QTemporaryDir kayitlar;
        const QString kayit = kayitlar.filePath(QStringLiteral("istekler.jsonl"));
        Demo demo;
        const auto y = _teklif(demo, {QStringLiteral("--kayit"), kayit});
        QVERIFY(y);
        // Both tasks are started before the event loop gets a turn, so the first cannot have
        // finished when the second asks for the same file.
        Indirme a, b;
        auto ia = indirBaslat(*y, &a);
        auto ib = indirBaslat(*y, &b);
        QTRY_VERIFY(a.bitti && b.bitti);
        QCOMPARE(a.hata, QString());
        QCOMPARE(b.hata, QString());
        QCOMPARE(a.yol, b.yol);
        QVERIFY(!b.ilerlemeler.isEmpty());
        QCOMPARE(b.ilerlemeler.last(), 1.0);
        QFile f(kayit);
        QVERIFY(f.open(QIODevice::ReadOnly));
        int indirmeler = 0;
        for (const QByteArray &satir : f.readAll().split('\n'))
            indirmeler += QJsonDocument::fromJson(satir).object().value(u"hedef").toString().startsWith(u"/indir/");
        QCOMPARE(indirmeler, 1);
    }

    // A disk that fills up while writing (here a file size limit): the partial file goes.
    void diskDolar() {
        Demo demo;
        // The provider is started before the limit is set. A child process inherits such limits,
        // and the demo could then fail on its own files.
        const auto y = _teklif(demo, {});
        QVERIFY(y);
        rlimit eski{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &eski), 0);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error, which is the case wanted here.
        const auto eskiSinyal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit sinir = eski;
        // 1 MiB is well below the 3158073 bytes of the update, so writing fails partway. Only the
        // soft limit is lowered; an ordinary user may raise it again up to the untouched hard
        // limit.
        sinir.rlim_cur = 1024 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &sinir), 0);
        // Limit and signal handler are restored before anything is compared, because a failing
        // QCOMPARE returns at once and would leave the whole process under the limit.
        const Indirme d = _indir(*y);
        ::setrlimit(RLIMIT_FSIZE, &eski);
        std::signal(SIGXFSZ, eskiSinyal);
        QCOMPARE(d.hata, u"İndirilen dosya yazılamadı"_qs);
        QVERIFY(!QFile::exists(_klasor + u"/pelinor-tv_1.3.0_amd64.deb"_qs));
    }

    // The Linux start: the real helper script waits for the program to end, has the package
    // installed through pkexec by the root-side installer beside it (with the digest and the
    // version it must have), then starts the program again.
    void kurucuBaslat() {
        QTemporaryDir d;
        const QString kok = d.path();
        const QString kayit = kok + u"/kayit"_qs;
        QVERIFY(QDir(kok).mkpath(u"bin"_qs) && QDir(kok).mkpath(u"uyg"_qs));
        QVERIFY(QFile::copy(QStringLiteral(GUNCELLEME_YARDIMCISI), kok + u"/uyg/pelinor-tv-guncelle"_qs));
        QVERIFY(yaz(kok + u"/bin/pkexec"_qs, "#!/bin/sh\necho \"pkexec $*\" >> '" + kayit.toUtf8() + "'\n", true));
        QVERIFY(yaz(kok + u"/uyg/PelinorTV"_qs, "#!/bin/sh\necho \"program $*\" >> '" + kayit.toUtf8() + "'\n", true));
        const QString paket = kok + u"/pelinor-tv.deb"_qs;
        QVERIFY(yaz(paket, "paket"));
        const QByteArray eskiYol = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(kok + u"/bin:"_qs) + eskiYol);
        auto oku = [&] {
            QFile f(kayit);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        const std::string program = QFile::encodeName(kok + u"/uyg/PelinorTV"_qs).toStdString();
        const std::string ozet = kDigest64.toStdString();
        std::string hata;

        // Without the root-side installer beside the program nothing starts.
        QVERIFY(!platform::kurucuBaslat(paket.toStdString(), ozet, "1.3.0", program, 1, hata));
        QCOMPARE(hata, std::string("pelinor-tv-kur"));
        QVERIFY(QFile::copy(QStringLiteral(GUNCELLEME_KURUCUSU), kok + u"/uyg/pelinor-tv-kur"_qs));

        QProcess bekleyen;  // stands for the program that is about to end
        bekleyen.start(QStringLiteral("sleep"), {QStringLiteral("1")});
        QVERIFY(bekleyen.waitForStarted());
        QVERIFY(platform::kurucuBaslat(paket.toStdString(), ozet, "1.3.0", program, bekleyen.processId(), hata));
        QTest::qWait(300);
        QCOMPARE(oku(), QString());  // still waiting for the program
        QTRY_COMPARE_WITH_TIMEOUT(oku(), u"pkexec "_qs + QDir(kok).canonicalPath() + u"/uyg/pelinor-tv-kur "_qs + paket + u" "_qs +
                                             kDigest64 + u" 1.3.0\nprogram \n"_qs,
                                  10000);
        QVERIFY(bekleyen.state() == QProcess::NotRunning || bekleyen.waitForFinished(0));

        // What cannot start is reported.
        QVERIFY(!platform::kurucuBaslat(paket.toStdString(), ozet, "1.3.0", QFile::encodeName(kok + u"/bin/x"_qs).toStdString(), 1, hata));
        QCOMPARE(hata, std::string("pelinor-tv-guncelle"));
        qputenv("PATH", QByteArray("/nonexistent"));
        QVERIFY(!platform::kurucuBaslat(paket.toStdString(), ozet, "1.3.0", program, 1, hata));
        QCOMPARE(hata, std::string("pkexec"));
        qputenv("PATH", eskiYol);
    }

    // The helper installs and starts nothing while the old program still runs: a new copy would
    // find the old one's lock held and end at once. Its 30 s run on a "sleep" on PATH that returns
    // at once. An old program that has ended but is not reaped yet (a zombie) has gone.
    void yardimciEskiBitmeden() {
        QTemporaryDir d;
        const QString kok = d.path();
        const QString kayit = kok + u"/kayit"_qs;
        QVERIFY(QDir(kok).mkpath(u"bin"_qs) && QDir(kok).mkpath(u"uyg"_qs));
        const QString yardimci = kok + u"/uyg/pelinor-tv-guncelle"_qs;
        QVERIFY(QFile::copy(QStringLiteral(GUNCELLEME_YARDIMCISI), yardimci));
        QVERIFY(yaz(kok + u"/bin/pkexec"_qs, "#!/bin/sh\necho \"pkexec $*\" >> '" + kayit.toUtf8() + "'\n", true));
        QVERIFY(yaz(kok + u"/bin/sleep"_qs, "#!/bin/sh\necho \"sleep $*\" >> '" + kayit.toUtf8() + ".sleep'\n", true));
        QVERIFY(yaz(kok + u"/uyg/PelinorTV"_qs, "#!/bin/sh\necho \"program $*\" >> '" + kayit.toUtf8() + "'\n", true));
        const QString gercekSleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        QVERIFY(!gercekSleep.isEmpty());
        QProcess paketle;
        const QString paketKoku = kok + u"/p"_qs, paket = kok + u"/pelinor-tv.deb"_qs;
        QVERIFY(QDir().mkpath(paketKoku + u"/DEBIAN"_qs));
        QVERIFY(yaz(paketKoku + u"/DEBIAN/control"_qs,
                    "Package: pelinor-tv\nVersion: 9.0\nArchitecture: all\nMaintainer: x <x@x>\nDescription: x\n"));
        paketle.start(QStringLiteral("dpkg-deb"), {QStringLiteral("-b"), paketKoku, paket});
        QVERIFY(paketle.waitForFinished(30000) && paketle.exitCode() == 0);
        auto oku = [](const QString &yol) {
            QFile f(yol);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        QFile paketDosyasi(paket);
        QVERIFY(paketDosyasi.open(QIODevice::ReadOnly));
        const QString ozet = QString::fromLatin1(QCryptographicHash::hash(paketDosyasi.readAll(), QCryptographicHash::Sha256).toHex());
        auto calistir = [&](qint64 eski) {
            QProcess p;
            QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
            ortam.insert(u"PATH"_qs, kok + u"/bin:"_qs + ortam.value(u"PATH"_qs));
            p.setProcessEnvironment(ortam);
            p.start(yardimci, {QString::number(eski), kok + u"/uyg/PelinorTV"_qs, paket, ozet, u"9.0"_qs});
            if (!p.waitForFinished(20000)) return -1;
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };

        // Alive all along: after the bound, nothing is installed or started.
        QProcess eski;
        eski.start(gercekSleep, {QStringLiteral("60")});
        QVERIFY(eski.waitForStarted());
        const int kod = calistir(eski.processId());
        QVERIFY2(kod > 0, qPrintable(QString::number(kod)));
        QCOMPARE(oku(kayit), QString());
        QCOMPARE(oku(kayit + u".sleep"_qs).count(u"sleep 0.1\n"_qs), 300);  // 30 s of 0.1 s pauses
        QVERIFY(eski.state() == QProcess::Running);
        eski.kill();
        eski.waitForFinished();

        // A zombie: its parent has gone on without reaping it.
        QFile::remove(kayit + u".sleep"_qs);
        QProcess ebeveyn;
        ebeveyn.start(QStringLiteral("/bin/sh"), {u"-c"_qs, u"/bin/true & echo $!; exec '"_qs + gercekSleep + u"' 60"_qs});
        QVERIFY(ebeveyn.waitForReadyRead(5000));
        const qint64 zombi = ebeveyn.readLine().trimmed().toLongLong();
        QVERIFY(zombi > 0);
        auto zombiMi = [&] {
            QFile f(u"/proc/%1/stat"_qs.arg(zombi));
            return f.open(QIODevice::ReadOnly) && f.readAll().contains(") Z ");
        };
        QTRY_VERIFY(zombiMi());
        QCOMPARE(calistir(zombi), 0);
        const QString kurucu = QFileInfo(kok + u"/uyg"_qs).canonicalFilePath() + u"/pelinor-tv-kur"_qs;
        QCOMPARE(oku(kayit), u"pkexec "_qs + kurucu + u' ' + paket + u' ' + ozet + u" 9.0\nprogram \n"_qs);
        QCOMPARE(oku(kayit + u".sleep"_qs), QString());
        ebeveyn.kill();
        ebeveyn.waitForFinished();
    }

    // The installation from the helper on, with the real scripts: a pkexec that runs the command
    // it is given (as this user), after, in some cases, replacing the downloaded package the way
    // any process of the user could while the administrator reads the prompt; a dpkg-deb that in
    // one case replaces it once the root side has checked the digest; and an apt-get that records
    // what it was asked to install. Only a copy whose digest, package name and version
    // are the expected ones reaches apt-get; the copy's folder is gone afterwards, and the program
    // starts again in every case.
    void kurulum_data() {
        QTest::addColumn<QString>("paket");   // the package downloaded: bizim, baska (another name), eski (9.0)
        QTest::addColumn<QString>("ozet");    // the expected digest; empty: the downloaded file's
        QTest::addColumn<QString>("surum");   // the version offered
        // What happens to the downloaded file: "", takas (replaced during the prompt), bag (a link
        // put in its place), sonra (replaced after the root side's digest check).
        QTest::addColumn<QString>("degistir");
        QTest::addColumn<bool>("kurulur");
        QTest::newRow("the offered package") << "bizim" << "" << "1.3.0" << "" << true;
        QTest::newRow("digest in upper case") << "bizim" << "BUYUK" << "1.3.0" << "" << true;
        QTest::newRow("swapped after the download's check") << "bizim" << "" << "1.3.0" << "takas" << false;
        QTest::newRow("a link in its place") << "bizim" << "" << "1.3.0" << "bag" << false;
        QTest::newRow("swapped after the root side's check") << "bizim" << "" << "1.3.0" << "sonra" << true;
        QTest::newRow("another package") << "baska" << "" << "1.3.0" << "" << false;
        QTest::newRow("another version") << "eski" << "" << "1.3.0" << "" << false;
        QTest::newRow("digest not hexadecimal") << "bizim" << QString(64, u'z') << "1.3.0" << "" << false;
        QTest::newRow("digest too short") << "bizim" << "KISA" << "1.3.0" << "" << false;
        QTest::newRow("version with a space") << "bizim" << "" << "1.3.0 x" << "" << false;
        QTest::newRow("version as an option") << "bizim" << "" << "-1.3.0" << "" << false;
        QTest::newRow("version with a new line") << "bizim" << "" << "1.3.0\n" << "" << false;
    }
    void kurulum() {
        QFETCH(QString, paket);
        QFETCH(QString, ozet);
        QFETCH(QString, surum);
        QFETCH(QString, degistir);
        QFETCH(bool, kurulur);
        QTemporaryDir d;
        const QString kok = QDir(d.path()).canonicalPath();
        const QString kayit = kok + u"/kayit"_qs;
        for (const char *k : {"bin", "uyg", "indirilen", "tmp", "p"}) QVERIFY(QDir(kok).mkpath(QString::fromLatin1(k)));
        QVERIFY(QFile::copy(QStringLiteral(GUNCELLEME_YARDIMCISI), kok + u"/uyg/pelinor-tv-guncelle"_qs));
        QVERIFY(QFile::copy(QStringLiteral(GUNCELLEME_KURUCUSU), kok + u"/uyg/pelinor-tv-kur"_qs));
        const QByteArray k = kayit.toUtf8();
        QVERIFY(yaz(kok + u"/uyg/PelinorTV"_qs, "#!/bin/sh\necho \"program $*\" >> '" + k + "'\n", true));
        QVERIFY(yaz(kok + u"/bin/pkexec"_qs,
                    "#!/bin/sh\n[ ! -x '" + kok.toUtf8() + "/degistir' ] || '" + kok.toUtf8() + "/degistir' \"$2\"\nexec \"$@\"\n", true));
        QVERIFY(yaz(kok + u"/bin/apt-get"_qs,
                    "#!/bin/sh\n{ echo \"apt-get $*\"; sha256sum \"$3\" | cut -d ' ' -f 1; stat -c '%a %A' \"$(dirname \"$3\")\"; } >> '" + k +
                        "'\n",
                    true));
        const QString indirilen = kok + u"/indirilen/pelinor-tv_1.3.0_amd64.deb"_qs;
        const QByteArray dpkgDeb = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")));
        QVERIFY(!dpkgDeb.isEmpty());
        QVERIFY(yaz(kok + u"/bin/dpkg-deb"_qs, "#!/bin/sh\n[ ! -x '" + kok.toUtf8() + "/sonra' ] || '" + kok.toUtf8() + "/sonra' '" +
                                                   indirilen.toUtf8() + "'\nexec '" + dpkgDeb + "' \"$@\"\n",
                    true));
        auto deb = [&](const QString &ad, const QString &surum_, const QString &hedef) {
            const QString kaynak = kok + u"/p/"_qs + QFileInfo(hedef).fileName();
            QDir().mkpath(kaynak + u"/DEBIAN"_qs);
            yaz(kaynak + u"/DEBIAN/control"_qs, "Package: " + ad.toUtf8() + "\nVersion: " + surum_.toUtf8() +
                                                    "\nArchitecture: all\nMaintainer: x <x@x>\nDescription: " +
                                                    QFileInfo(hedef).fileName().toUtf8() + "\n");
            QProcess p;
            p.start(QFile::decodeName(dpkgDeb), {QStringLiteral("-b"), kaynak, hedef});
            return p.waitForFinished(30000) && p.exitCode() == 0;
        };
        const QString adi = paket == u"baska" ? u"baska-paket"_qs : u"pelinor-tv"_qs;
        QVERIFY(deb(adi, paket == u"eski" ? u"9.0"_qs : u"1.3.0"_qs, indirilen));
        const QByteArray gercekOzet = dosyaOzeti(indirilen);
        if (ozet.isEmpty()) ozet = QString::fromLatin1(gercekOzet);
        else if (ozet == u"BUYUK") ozet = QString::fromLatin1(gercekOzet).toUpper();
        else if (ozet == u"KISA") ozet = QString::fromLatin1(gercekOzet.left(63));
        // Another package of the same name and version, and a copy of the genuine one to link to.
        QVERIFY(deb(u"pelinor-tv"_qs, u"1.3.0"_qs, kok + u"/kotu.deb"_qs));
        QVERIFY(QFile::copy(indirilen, kok + u"/asil.deb"_qs));
        if (degistir == u"takas")
            QVERIFY(yaz(kok + u"/degistir"_qs, "#!/bin/sh\ncp '" + kok.toUtf8() + "/kotu.deb' \"$1\"\n", true));
        else if (degistir == u"bag")
            QVERIFY(yaz(kok + u"/degistir"_qs, "#!/bin/sh\nln -sf '" + kok.toUtf8() + "/asil.deb' \"$1\"\n", true));
        else if (degistir == u"sonra")
            QVERIFY(yaz(kok + u"/sonra"_qs, "#!/bin/sh\ncp '" + kok.toUtf8() + "/kotu.deb' \"$1\"\n", true));

        const QByteArray eskiYol = qgetenv("PATH"), eskiTmp = qgetenv("TMPDIR");
        qputenv("PATH", QFile::encodeName(kok + u"/bin:"_qs) + eskiYol);
        qputenv("TMPDIR", QFile::encodeName(kok + u"/tmp"_qs));
        std::string hata;
        const bool basladi = platform::kurucuBaslat(indirilen.toStdString(), ozet.toStdString(), surum.toStdString(),
                                                    QFile::encodeName(kok + u"/uyg/PelinorTV"_qs).toStdString(), 999999999, hata);
        qputenv("PATH", eskiYol);
        qputenv("TMPDIR", eskiTmp);
        QVERIFY2(basladi, hata.c_str());
        auto oku = [&] {
            QFile f(kayit);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(oku().endsWith(u"program \n"_qs), 15000);
        const QStringList satirlar = oku().split(u'\n', Qt::SkipEmptyParts);
        if (!kurulur) {
            QCOMPARE(satirlar, QStringList{u"program "_qs});
        } else {
            QCOMPARE(satirlar.size(), 4);
            // A copy in a folder of the installer's own, with the offered package's digest.
            const QRegularExpression kopya(u"^apt-get install -y "_qs + QRegularExpression::escape(kok) +
                                                  u"/tmp/pelinor-tv-kur\\.[A-Za-z0-9]{8}/pelinor-tv\\.deb$"_qs);
            QVERIFY2(kopya.match(satirlar[0]).hasMatch(), qPrintable(satirlar[0]));
            QCOMPARE(satirlar[1], QString::fromLatin1(gercekOzet));
            QCOMPARE(satirlar[2], u"755 drwxr-xr-x"_qs);
            QCOMPARE(satirlar[3], u"program "_qs);
        }
        // Nothing of the copy stays.
        QCOMPARE(QDir(kok + u"/tmp"_qs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // In this test program no helper stands beside the executable: the start fails, reported,
    // and the program goes on.
    void kurBasarisiz() {
        bool bitti = false;
        Guncelleme::_bitir = [&] { bitti = true; };
        const QString hata = hatasi(Guncelleme::kur(_gecici.filePath(QStringLiteral("x.deb")), {QStringLiteral("1.3"), {}, 0, kDigest64}));
        Guncelleme::_bitir = nullptr;
        QCOMPARE(hata, u"Kurulum başlatılamadı (pelinor-tv-guncelle)"_qs);
        QVERIFY(!bitti);
    }
};

// Supplies the application object whose event loop the network calls and waitFor depend on. The
// moc include after it has to stay, because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TstGuncelleme)
#include "tst_guncelleme.moc"
