// The diagnostic tool run as support staff run it, against a loopback stream server and panel:
// its counts of real server answers, the anomalies it reports, its exit codes, the masking of
// server addresses in what it prints, and its sign-in as the program's own device.
#include "ag/ag.h"
#include "temel/gizle.h"
#include "panel/kimlik.h"
#include "panel/panel.h"
#include "depolar/tercihler.h"
#include "deneme_sunucusu.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Drives the tool purely from outside: each run is a separate process, judged by its exit code,
// its stdout and stderr, and the requests a DenemeSunucusu recorded. A test normally registers
// answers with cevapla, builds the arguments, calls tani and compares the returned Calisma with
// what it expects. The runs share one temporary settings folder, which initTestCase also sets in
// this process's own environment before the tests run. The metatype declaration lets a HazirCevap
// serve as a data column in hatalar.
Q_DECLARE_METATYPE(HazirCevap)

namespace {

// A missing sample ends the whole test program through qFatal. Returning an empty array instead
// would turn the loss into a count of 0.
QByteArray dosya(const QString &ad) {
    QFile f(QStringLiteral(KORPUS "/") + ad);
    if (!f.open(QIODevice::ReadOnly)) qFatal("missing %s", qPrintable(ad));
    return f.readAll();
}

// Objects in a real answer, and of them those with stream_type "radio_streams", read here by
// Qt's JSON alone (not by the tool's readers).
std::pair<int, int> nesneler(const QByteArray &govde) {
    // hepsi includes the radio entries, so the number of channels is first minus second:
    // [{radio},{live},5] gives {2, 1}, which means one channel and one radio.
    int hepsi = 0, radyo = 0;
    // Text that is not JSON, or whose top level is not an array, gives an empty array here and so
    // {0, 0}.
    for (const QJsonValue &v : QJsonDocument::fromJson(govde).array()) {
        if (!v.isObject()) continue;
        ++hepsi;
        // Comparing whole QJsonValues makes the type count too: an absent stream_type is Undefined
        // and adds 0, as does a value that is not a string.
        radyo += v.toObject().value(u"stream_type") == QJsonValue(QStringLiteral("radio_streams"));
    }
    return {hepsi, radyo};
}

struct Calisma {
    // Stays -1 when the tool could not start, ran out of time or crashed. No test expects that
    // value, so such a run fails at its exit code check.
    int kod = -1;
    QJsonObject rapor;  // stdout as one JSON object
    QByteArray cikti, hata;
};

}  // namespace

// Qt Test runs the private slots and feeds a slot X once per row of X_data. The helpers above the
// slots are ordinary private methods, so they are not run as tests.
class TstTani : public QObject {
    Q_OBJECT
    QTemporaryDir _ayarDizini;

    // Blocks until the tool ends. waitForFinished does not run this thread's event loop, so a
    // server the tool talks to has to answer without depending on that loop.
    Calisma tani(const QStringList &argumanlar) {
        QProcess p;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), _ayarDizini.path());
        // A value set in the shell that starts the tests must not reach the tool, or the result
        // would depend on the machine.
        ortam.remove(QStringLiteral("ZEFIRA_PANEL"));
        p.setProcessEnvironment(ortam);
        p.start(QStringLiteral(PELINOR_TANI), argumanlar);
        Calisma c;
        // On a timeout the early return destroys p, and QProcess kills a process that is still
        // running, so no tool outlives its test.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return c;
        c.kod = p.exitCode();
        c.cikti = p.readAllStandardOutput();
        c.hata = p.readAllStandardError();
        QJsonParseError hata{};
        const QJsonDocument belge = QJsonDocument::fromJson(c.cikti, &hata);
        // For output that is not JSON, such as the usage text, rapor stays empty and its numbers
        // read as 0. Tests therefore check kod before they trust a count.
        if (hata.error == QJsonParseError::NoError) c.rapor = belge.object();
        return c;
    }

    static QStringList hesapla(const DenemeSunucusu &s) {
        return {QStringLiteral("--sunucu"), s.taban(), QStringLiteral("--kullanici"), QStringLiteral("destek"),
                QStringLiteral("--sifre"), QStringLiteral("gizli-sifre-42")};
    }

    // The server's address must not show anywhere in clear, nor the account's password.
    static void acikAdresYok(const QByteArray &metin, quint16 port) {
        // A failing QVERIFY2 returns from this helper only: the failure is recorded, but the
        // calling test carries on with its next line.
        QVERIFY2(!metin.contains("127.0.0.1"), metin.constData());
        // The colon is part of the search so that the port's digits at the end of some longer
        // number do not count as a leak.
        QVERIFY2(!metin.contains(":" + QByteArray::number(port)), metin.constData());
        QVERIFY2(!metin.contains("gizli-sifre-42"), metin.constData());
    }

private Q_SLOTS:
    void initTestCase() {
        // When initTestCase fails, Qt Test skips the test functions, so nothing runs with an
        // unusable settings folder.
        QVERIFY(_ayarDizini.isValid());
        // The tool and this test derive the device identity from the same store.
        qputenv("XDG_CONFIG_HOME", _ayarDizini.path().toUtf8());
    }

    // Real server answers: every count, every request with its size, nothing skipped.
    void gercekCevaplar_data() {
        QTest::addColumn<bool>("katalog");
        QTest::newRow("start-up requests") << false;
        QTest::newRow("with the catalogues") << true;
    }
    void gercekCevaplar() {
        QFETCH(bool, katalog);
        // Fails with the folder's name before dosya can end the whole program over the first
        // missing file.
        QVERIFY2(QDir(QStringLiteral(KORPUS)).exists(), KORPUS);
        // Pairs an action with the sample that answers it. The empty action is the plain
        // player_api.php request, which returns the account.
        const std::pair<const char *, const char *> cevaplar[] = {
            {"get_live_categories", "get_live_categories__fishit.json"},
            {"get_live_streams", "get_live_streams__tellytv-tnt.json"},
            {"", "login__tellytv-tnt.json"},
            {"get_vod_streams", "get_vod_streams__tellytv-tnt.json"},
            {"get_series", "get_series__tellytv-tnt.json"},
            {"get_vod_categories", "get_vod_categories__fishit.json"},
            {"get_series_categories", "get_series_categories__fishit.json"},
        };
        DenemeSunucusu s;
        QHash<QString, QByteArray> govdeler;
        for (const auto &[eylem, ad] : cevaplar) {
            govdeler.insert(QString::fromLatin1(eylem), dosya(QString::fromLatin1(ad)));
            // *eylem is the action's first character, so "" selects the bare path, while
            // "get_series" becomes /player_api.php?action=get_series.
            s.cevapla(*eylem ? "/player_api.php?action=" + QByteArray(eylem) : QByteArray("/player_api.php"),
                      {200, govdeler.value(QString::fromLatin1(eylem))});
        }
        QStringList argumanlar = hesapla(s);
        if (katalog) argumanlar << QStringLiteral("--katalog");
        const Calisma c = tani(argumanlar);
        QVERIFY2(c.kod == 0, c.hata.constData());
        const QJsonObject &r = c.rapor;

        const auto [kanal, radyo] = nesneler(govdeler.value(QStringLiteral("get_live_streams")));
        // Without a radio entry in the sample, the split between channels and radios below would
        // prove nothing.
        QVERIFY(radyo > 0);
        QCOMPARE(r.value(u"kategoriler").toInt(), nesneler(govdeler.value(QStringLiteral("get_live_categories"))).first);
        QCOMPARE(r.value(u"kanallar").toInt(), kanal - radyo);
        QCOMPARE(r.value(u"radyolar").toInt(), radyo);
        // The two recent lists are expected at 20 in both rows. The full sizes are checked only
        // under the catalogue keys below.
        QCOMPARE(r.value(u"sonFilmler").toInt(), 20);
        QCOMPARE(r.value(u"sonDiziler").toInt(), 20);
        // Comparing with a QJsonValue also requires the key to exist: a missing "hesap" or
        // "sorunlar" is Undefined and equals neither true nor an empty array.
        QCOMPARE(r.value(u"hesap"), QJsonValue(true));
        QCOMPARE(r.value(u"sorunlar"), QJsonValue(QJsonArray()));
        const std::pair<const char *, const char *> katalogSayilari[] = {{"filmKategorileri", "get_vod_categories"},
                                                                           {"filmler", "get_vod_streams"},
                                                                           {"diziKategorileri", "get_series_categories"},
                                                                           {"diziler", "get_series"}};
        for (const auto &[anahtar, eylem] : katalogSayilari) {
            // Without --katalog the keys must be absent, not 0, so a reader can tell "not asked"
            // from "none found".
            QCOMPARE(r.contains(QLatin1String(anahtar)), katalog);
            if (katalog) QCOMPARE(r.value(QLatin1String(anahtar)).toInt(), nesneler(govdeler.value(QString::fromLatin1(eylem))).first);
        }

        // One entry per request, in the order they were made, each with the bytes it got.
        QStringList beklenen = {"get_live_categories", "get_live_streams", "", "get_vod_streams", "get_series"};
        // The catalogue run asks for get_vod_streams and get_series a second time, which makes 5 +
        // 4 = 9 requests. Merging the repeats would break the comparison.
        if (katalog) beklenen << "get_vod_categories" << "get_vod_streams" << "get_series_categories" << "get_series";
        const QJsonArray istekler = r.value(u"istekler").toArray();
        // The sizes must match before the loop, which uses the same index for both lists.
        QCOMPARE(istekler.size(), beklenen.size());
        for (qsizetype i = 0; i < istekler.size(); ++i) {
            const QJsonObject o = istekler[i].toObject();
            QCOMPARE(o.value(u"eylem").toString(), beklenen[i]);
            QCOMPARE(o.value(u"bytes").toInteger(), qint64(govdeler.value(beklenen[i]).size()));
            // Times differ from run to run, so only their being numbers is checked.
            QVERIFY(o.value(u"indirmeMs").isDouble() && o.value(u"ayristirmaMs").isDouble());
        }
        // As the program asks: the account given, every request.
        const QList<KayitliIstek> kayit = s.istekler();
        // The server's own record must be as long as the report's list, so a request the tool made
        // but did not report shows up here.
        QCOMPARE(kayit.size(), beklenen.size());
        for (const KayitliIstek &k : kayit) QVERIFY2(k.yol.startsWith("/player_api.php?username=destek&password=gizli-sifre-42"), k.yol.constData());
        acikAdresYok(c.cikti, s.port());
    }

    // What the readers skip and what the program shrugs off is reported, the load still succeeds.
    void sorunlar() {
        DenemeSunucusu s;
        s.cevapla("/player_api.php?action=get_live_categories", {200, "[{\"category_id\":1,\"category_name\":\"Haber\"},\"x\"]"});
        // Seven elements: two objects, which become one channel and one radio, and five to skip,
        // namely two numbers, a string, a null and an array.
        s.cevapla("/player_api.php?action=get_live_streams",
                  {200, "[{\"stream_id\":1,\"name\":\"A\",\"stream_type\":\"live\"},5,\"x\",null,[1],"
                        "{\"stream_id\":2,\"name\":\"R\",\"stream_type\":\"radio_streams\"},7]"});
        // A valid object without user_info: hesap turns false and a problem is listed, but the run
        // still exits with 0.
        s.cevapla("/player_api.php", {200, "{\"server_info\":{}}"});
        s.cevapla("/player_api.php?action=get_vod_streams", {200, "[{\"stream_id\":1,\"added\":\"5\"},true]"});
        // The same status on get_live_streams ends the run with 2 in hatalar. For the recent
        // series it only leaves the list empty.
        s.cevapla("/player_api.php?action=get_series", {500, "[]"});
        const Calisma c = tani(hesapla(s));
        QVERIFY2(c.kod == 0, c.hata.constData());
        QCOMPARE(c.rapor.value(u"kategoriler").toInt(), 1);
        QCOMPARE(c.rapor.value(u"kanallar").toInt(), 1);
        QCOMPARE(c.rapor.value(u"radyolar").toInt(), 1);
        QCOMPARE(c.rapor.value(u"sonFilmler").toInt(), 1);
        QCOMPARE(c.rapor.value(u"sonDiziler").toInt(), 0);
        QCOMPARE(c.rapor.value(u"hesap"), QJsonValue(false));
        QStringList sorunlar;
        for (const QJsonValue &v : c.rapor.value(u"sorunlar").toArray()) sorunlar << v.toString();
        // The order counts as well as the wording. Problems follow the order of the requests, and
        // within one list the kinds are alphabetical (array, null, number, string), although the
        // answer holds them as number, string, null, array.
        const QStringList beklenen = {
            QStringLiteral("kategoriler (get_live_categories): 1 element(s) skipped: string, not an object"),
            QStringLiteral("kanallar (get_live_streams): 1 element(s) skipped: array, not an object"),
            QStringLiteral("kanallar (get_live_streams): 1 element(s) skipped: null, not an object"),
            QStringLiteral("kanallar (get_live_streams): 2 element(s) skipped: number, not an object"),
            QStringLiteral("kanallar (get_live_streams): 1 element(s) skipped: string, not an object"),
            QStringLiteral("hesap (player_api.php): no \"user_info\" object in the answer"),
            QStringLiteral("sonFilmler (get_vod_streams): 1 element(s) skipped: boolean, not an object"),
            QStringLiteral("sonDiziler (get_series): failed, left empty as the program does: get_series: HTTP 500 (") +
                Gizle::adres(QStringLiteral("127.0.0.1")) + u')',
        };
        QCOMPARE(sorunlar, beklenen);
        acikAdresYok(c.cikti, s.port());
    }

    // A failed load: exit code 2, nothing on stdout, the reason on stderr with the server masked.
    void hatalar_data() {
        QTest::addColumn<QByteArray>("eylem");
        QTest::addColumn<HazirCevap>("cevap");
        QTest::addColumn<QString>("neden");
        QTest::newRow("500 on the live list") << QByteArray("get_live_streams") << HazirCevap{500, "{\"error\":\"x\"}"}
                                              << "get_live_streams: HTTP 500";
        // The status is 200, so it is the body that has to be rejected, not the HTTP code.
        QTest::newRow("not JSON") << QByteArray("get_live_categories") << HazirCevap{200, "<html>bakim</html>", "text/html"}
                                  << "get_live_categories: invalid JSON";
        QTest::newRow("cut answer") << QByteArray("get_live_streams")
                                    << HazirCevap{200, "[{\"stream_id\":1},{\"stream_id\":2}]", "application/json", 0, HazirCevap::Yarim}
                                    << "get_live_streams: ";
        // An empty eylem tells hatalar to shut the server down, and cevap is then unused. The
        // message names get_live_categories because that is the first request made.
        QTest::newRow("no server") << QByteArray() << HazirCevap{} << "get_live_categories: ";
    }
    void hatalar() {
        QFETCH(QByteArray, eylem);
        QFETCH(HazirCevap, cevap);
        QFETCH(QString, neden);
        // Held by pointer so that the server can be destroyed before the run. The port and the
        // arguments are taken first, while it still exists.
        auto s = std::make_unique<DenemeSunucusu>();
        const quint16 port = s->port();
        const QStringList argumanlar = hesapla(*s) << QStringLiteral("--katalog");
        s->cevapla("/player_api.php", {200, "[]"});
        if (eylem.isEmpty()) s.reset();  // nothing listens at the address any more
        else s->cevapla("/player_api.php?action=" + eylem, cevap);
        const Calisma c = tani(argumanlar);
        QCOMPARE(c.kod, 2);
        QCOMPARE(c.cikti, QByteArray());
        // Drops the final newline, which would otherwise defeat the endsWith check below.
        const QString metin = QString::fromUtf8(c.hata).trimmed();
        QVERIFY2(metin.startsWith(neden), qPrintable(metin));
        QVERIFY2(metin.endsWith(QStringLiteral(" (%1)").arg(Gizle::adres(QStringLiteral("127.0.0.1")))), qPrintable(metin));
        acikAdresYok(c.hata, port);
    }

    // --panel: signs in as this device, then loads from the account the panel gives; another
    // status ends the run with the program's message for it.
    void panel_data() {
        QTest::addColumn<QByteArray>("durum");
        QTest::addColumn<int>("kod");
        QTest::newRow("ok") << QByteArray("ok") << 0;
        QTest::newRow("inactive") << QByteArray("pasif") << 2;
        QTest::newRow("not registered") << QByteArray("kayitli_degil") << 2;
        QTest::newRow("no panel") << QByteArray() << 2;
    }
    void panel() {
        QFETCH(QByteArray, durum);
        QFETCH(int, kod);
        // The identity has to be settled before the tool starts, because the fields computed here
        // are later compared with the ones the tool sent.
        QCoro::waitFor(Kimlik::hazirla());
        Tercihler::kapat();  // a fallback identity made here reaches the disk before the tool reads it
        auto s = std::make_unique<DenemeSunucusu>();
        const QString taban = s->taban();
        // The domain points back at this same server, so sign-in and stream requests land in one
        // record. Refusals carry an account too, and the count of one request below shows that the
        // tool does not use it.
        s->cevapla("/api/v1/aktivasyon",
                   {durum == "ok" ? 200 : 403, "{\"durum\":\"" + durum + "\",\"domain\":\"" + taban.toUtf8() +
                                                   "\",\"username\":\"u\",\"password\":\"p\"}"});
        // The entry has no stream_type and is still expected to count as a channel.
        s->cevapla("/player_api.php?action=get_live_streams", {200, "[{\"stream_id\":1,\"name\":\"A\"}]"});
        s->cevapla("/player_api.php", {200, "[]"});
        if (durum.isEmpty()) s.reset();
        // The address is given with a trailing slash, yet the recorded path must be exactly
        // /api/v1/aktivasyon, with no doubled slash.
        const Calisma c = tani({QStringLiteral("--panel"), taban + u'/'});
        QCOMPARE(c.kod, kod);
        if (!s) {
            QCOMPARE(QString::fromUtf8(c.hata).trimmed(), Panel::mesaj(QStringLiteral("baglanti_yok")));
            return;
        }
        const QList<KayitliIstek> kayit = s->istekler();
        QVERIFY(!kayit.isEmpty());
        QCOMPARE(kayit[0].yontem, QByteArray("POST"));
        QCOMPARE(kayit[0].yol, QByteArray("/api/v1/aktivasyon"));
        FormAlanlari alanlar = Panel::cihazAlanlari();
        alanlar.append({QStringLiteral("surum"), Panel::platformAdi + u'-' + Panel::surum});
        // Compares the encoded body as a whole, so the order of the fields matters: the device's
        // own first, then surum.
        QCOMPARE(kayit[0].govde, Ag::formGovdesi(alanlar));
        if (kod != 0) {
            QCOMPARE(QString::fromUtf8(c.hata).trimmed(), Panel::mesaj(QString::fromUtf8(durum)));
            QCOMPARE(kayit.size(), 1);
            return;
        }
        QVERIFY2(c.hata.isEmpty(), c.hata.constData());
        QCOMPARE(c.rapor.value(u"kanallar").toInt(), 1);
        // One sign-in POST plus the five start-up requests. The loop starts at 1 to pass over the
        // POST, which carries no stream account.
        QCOMPARE(kayit.size(), 6);
        for (qsizetype i = 1; i < kayit.size(); ++i) QVERIFY2(kayit[i].yol.startsWith("/player_api.php?username=u&password=p"), kayit[i].yol.constData());
    }

    void secenekler_data() {
        // Exit code 1 stands for wrong use, apart from the 2 of a failed load, so these rows also
        // show that the mistake is caught before loading is tried.
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<int>("kod");
        QTest::newRow("none") << QStringList() << 1;
        // Each source is complete by itself here; giving both is the mistake.
        QTest::newRow("panel and server") << QStringList{"--panel", "http://p", "--sunucu", "http://s", "--kullanici", "u", "--sifre", "p"} << 1;
        QTest::newRow("server without password") << QStringList{"--sunucu", "http://s", "--kullanici", "u"} << 1;
        QTest::newRow("panel with user") << QStringList{"--panel", "http://p", "--kullanici", "u"} << 1;
        QTest::newRow("unknown option") << QStringList{"--panel", "http://p", "--hizli"} << 1;
        QTest::newRow("stray argument") << QStringList{"--panel", "http://p", "fazla"} << 1;
        QTest::newRow("empty address") << QStringList{"--panel", ""} << 1;
        QTest::newRow("help") << QStringList{"--help"} << 0;
    }
    void secenekler() {
        QFETCH(QStringList, argumanlar);
        QFETCH(int, kod);
        const Calisma c = tani(argumanlar);
        QCOMPARE(c.kod, kod);
        // The usage goes where the reader looks: stderr for a mistake, stdout when asked for.
        const QByteArray kullanim = kod == 0 ? c.cikti : c.hata;
        QVERIFY2(kullanim.contains("Usage:") && kullanim.contains("--sunucu") && kullanim.contains("--katalog"), kullanim.constData());
        // Help is exempt because its usage text belongs on stdout.
        if (kod != 0) QCOMPARE(c.cikti, QByteArray());
    }
};

// Runs without a GUI application, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstTani)
#include "tst_tani.moc"
