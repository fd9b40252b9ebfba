// The libmpv player against the demo provider's real streams on loopback: opening and playing
// every kind of stream, the request it sends, failures, controls, tracks, properties, the
// interlace watchdog, and disposing of the player at awkward moments.
#include "demo_sureci.h"
#include "deneme_sunucusu.h"
#include "gorev.h"
#include "depolar/dil_tercihleri.h"
#include "depolar/tercihler.h"
#include "oynatici/mpv_oynatici.h"
#include "oynatici/orgu.h"
#include "temel/saat.h"
#include "xtream/arsiv.h"
#include "xtream/veri.h"
#include "ag/ag.h"
#include "panel/panel.h"
#include "xtream/xtream.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <functional>
#include <memory>

namespace {

const QString kAjan = QStringLiteral("Pelinor.Win." PELINOR_SURUM);

const AkisBasliklari kBasliklar{{QStringLiteral("User-Agent"), kAjan}};

std::unique_ptr<MpvOynatici> yeniOynatici() {
    OynaticiSecenekleri s;
    s.goruntu = false;
    s.sesCikisi = false;
    s.tamponBayt = 4 * 1048576;
    s.baslik = QStringLiteral("deneme");
    return std::make_unique<MpvOynatici>(s);
}

// Everything a player told, in order.
struct Kayitci {
    QStringList hatalar;
    QList<bool> oynuyor, tamamlandi;
    QList<qint64> konumlar, sureler;
    int kesik = 0;

    explicit Kayitci(MedyaOynatici *o) {
        QObject::connect(o, &MedyaOynatici::hata, [this](const QString &m) { hatalar << m; });
        QObject::connect(o, &MedyaOynatici::oynuyorDegisti, [this](bool b) { oynuyor << b; });
        QObject::connect(o, &MedyaOynatici::tamamlandi, [this](bool b, bool kesikMi) {
            tamamlandi << b;
            kesik += kesikMi;
        });
        QObject::connect(o, &MedyaOynatici::konumDegisti, [this](qint64 ms) { konumlar << ms; });
        QObject::connect(o, &MedyaOynatici::sureDegisti, [this](qint64 ms) { sureler << ms; });
    }
};

bool acildi(MedyaOynatici &o, QString adres, AkisBasliklari b = kBasliklar, std::optional<double> bas = std::nullopt) {
    return sonuc(o.ac(std::move(adres), std::move(b), bas)).first.value_or(false);
}

std::optional<QString> oku(MedyaOynatici &o, const QString &ad) {
    return sonuc(o.ozellikOku(ad)).first.value_or(std::nullopt);
}

}  // namespace

class TstOynatici : public QObject {
    Q_OBJECT

    Demo _demo;
    QTemporaryDir _dizin;
    QString _kayit;
    Kanal _canli, _gecmeli, _radyo, _takilan, _kesilen, _bulunamayan;
    Afis _film, _kesikFilm;

    QString canliAdres(const Kanal &k, const QString &bicim = QStringLiteral("ts")) const {
        return Veri::xtream->yayinAdresi(k, bicim);
    }
    QString filmAdres() const { return Veri::xtream->filmAdresi(_film.id, _film.uzanti); }

    // Request log lines whose path holds `parca`.
    QList<QJsonObject> istekler(const QString &parca) const {
        QList<QJsonObject> sonuc;
        QFile f(_kayit);
        if (!f.open(QIODevice::ReadOnly)) return sonuc;
        for (const QByteArray &satir : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(satir).object();
            if (o.value(u"yol").toString().contains(parca)) sonuc << o;
        }
        return sonuc;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        _kayit = _dizin.filePath(QStringLiteral("kayit.jsonl"));
        // Find the streams first, then start the demo again with faults on three of them.
        {
            Demo kesif;
            QVERIFY(kesif.baslat({}));
            QVERIFY(hatasi(Veri::yukle(QJsonObject{{"durum", "ok"}, {"domain", kesif.taban}, {"username", "demo"}, {"password", "demo"}})).isEmpty());
        }
        QHash<QString, int> katSirasi;
        QList<Kanal> ilerlemeli;
        for (const Kanal &k : std::as_const(Veri::kanallar)) {
            // The second channel of every category is the interlaced one.
            if (++katSirasi[k.kategoriId] == 2 && _gecmeli.sid.isEmpty())
                _gecmeli = k;
            else if (katSirasi[k.kategoriId] != 2)
                ilerlemeli << k;
        }
        QVERIFY(ilerlemeli.size() >= 4);
        QVERIFY(!_gecmeli.sid.isEmpty());
        QVERIFY(!Veri::radyolar.isEmpty());
        _canli = ilerlemeli[0];
        _takilan = ilerlemeli[1];
        _kesilen = ilerlemeli[2];
        _bulunamayan = ilerlemeli[3];
        _radyo = Veri::radyolar.first();
        for (const Afis &a : std::as_const(Veri::filmler))
            if (a.uzanti == u"mkv") {
                _film = a;
                break;
            }
        QVERIFY(!_film.id.isEmpty());
        for (const Afis &a : std::as_const(Veri::filmler))
            if (a.uzanti == u"mp4") {
                _kesikFilm = a;
                break;
            }
        QVERIFY(!_kesikFilm.id.isEmpty());

        QVERIFY(_demo.baslat({QStringLiteral("--kayit"), _kayit,
                              QStringLiteral("--yayin-arizasi"), _takilan.sid + QStringLiteral(":takil:3"),
                              QStringLiteral("--yayin-arizasi"), _kesilen.sid + QStringLiteral(":kes:2"),
                              QStringLiteral("--yayin-arizasi"), _bulunamayan.sid + QStringLiteral(":404"),
                              QStringLiteral("--yayin-arizasi"), _kesikFilm.id + QStringLiteral(":kes:30")}));
        QVERIFY(hatasi(Veri::yukle(QJsonObject{{"durum", "ok"}, {"domain", _demo.taban}, {"username", "demo"}, {"password", "demo"}})).isEmpty());
    }

    // Every kind of stream opens, plays, moves on and tells its length and picture.
    void acilis_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("sureli");
        QTest::addColumn<bool>("resimli");
        QTest::newRow("canlı MPEG-TS") << "canli-ts" << false << true;
        QTest::newRow("canlı HLS") << "canli-hls" << false << true;
        QTest::newRow("film") << "film" << true << true;
        QTest::newRow("radyo") << "radyo" << false << false;
    }
    void acilis() {
        QFETCH(QString, tur);
        QFETCH(bool, sureli);
        QFETCH(bool, resimli);
        const QString adres = tur == u"canli-ts"  ? canliAdres(_canli)
                              : tur == u"canli-hls" ? canliAdres(_canli, QStringLiteral("m3u8"))
                              : tur == u"film"      ? filmAdres()
                                                    : canliAdres(_radyo);
        auto o = yeniOynatici();
        Kayitci k(o.get());
        QVERIFY(acildi(*o, adres));
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().oynuyor, 15000);
        QCOMPARE(k.oynuyor.value(0), true);
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().konumMs > 1500, 15000);
        QVERIFY(k.konumlar.size() >= 3);
        QVERIFY(std::is_sorted(k.konumlar.cbegin(), k.konumlar.cend()));
        if (sureli) {
            // The demo's films last 150 s.
            QVERIFY2(o->durum().sureMs > 145000 && o->durum().sureMs < 155000, qPrintable(QString::number(o->durum().sureMs)));
            QCOMPARE(k.sureler.last(), o->durum().sureMs);
        }
        if (resimli) {
            QCOMPARE(o->durum().genislik, 640);
            QCOMPARE(o->durum().yukseklik, 360);
        } else {
            QCOMPARE(o->durum().genislik, 0);
        }
        QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join(u'\n')));
        QVERIFY(!o->durum().tamponlaniyor);
    }

    // Signed in with the server address written as sloppy panels write it (the scheme in
    // capitals, slashes after it): channels, films, episodes and stations all play, and the
    // player takes nothing but an http or https address.
    void sunucuAdresiHerBicimde() {
        const QString taban = _demo.taban;
        QString alan = taban;
        alan.replace(QStringLiteral("http://"), QStringLiteral("HTTP://"));
        alan += QStringLiteral("//");
        QVERIFY(hatasi(Veri::yukle(QJsonObject{{"durum", "ok"}, {"domain", alan}, {"username", "demo"}, {"password", "demo"}})).isEmpty());
        QCOMPARE(Veri::xtream->taban(), taban + u'/');
        QVERIFY(!Veri::kanallar.isEmpty() && !Veri::radyolar.isEmpty());
        Bolum bolum;
        for (const Afis &a : std::as_const(Veri::diziler)) {
            const auto bilgi = sonuc(Veri::xtream->diziBilgi(a.id));
            QVERIFY2(bilgi.first, qPrintable(bilgi.second));
            if (!bilgi.first->sezonlar.empty() && !bilgi.first->sezonlar.begin()->second.isEmpty()) {
                bolum = bilgi.first->sezonlar.begin()->second.first();
                break;
            }
        }
        QVERIFY(!bolum.id.isEmpty());
        const QString adresler[] = {canliAdres(_canli), filmAdres(), Veri::xtream->bolumAdresi(bolum.id, bolum.uzanti),
                                    canliAdres(_radyo)};
        for (const QString &adres : adresler) {
            QVERIFY2(adres.startsWith(taban + QStringLiteral("/live/")) || adres.startsWith(taban + QStringLiteral("/movie/"))
                         || adres.startsWith(taban + QStringLiteral("/series/")),
                     qPrintable(adres));
            auto o = yeniOynatici();
            Kayitci k(o.get());
            QVERIFY(acildi(*o, adres));
            QTRY_VERIFY_WITH_TIMEOUT(o->durum().konumMs > 1000, 15000);
            QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join(u'\n')));
        }
        auto o = yeniOynatici();
        for (const QString &adres : {QStringLiteral("HTTP://127.0.0.1:9/live/u/p/1.ts"), QStringLiteral("file:///etc/passwd"),
                                     QStringLiteral("/etc/passwd"), QStringLiteral("av://lavfi:sine")})
            QVERIFY2(!acildi(*o, adres), qPrintable(adres));
    }

    // The header fields of the open reach the stream server, the user agent included.
    void basliklar() {
        const qsizetype onceki = istekler(QStringLiteral("/live/demo/demo/") + _canli.sid).size();
        auto o = yeniOynatici();
        const AkisBasliklari b{{QStringLiteral("User-Agent"), kAjan}, {QStringLiteral("X-Pelinor-Deneme"), QStringLiteral("1")}};
        QVERIFY(acildi(*o, canliAdres(_canli, QStringLiteral("m3u8")), b));
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().oynuyor, 15000);
        const auto liste = istekler(QStringLiteral("/live/demo/demo/") + _canli.sid).mid(onceki);
        QVERIFY(liste.size() >= 2);  // the playlist and its segments
        for (const QJsonObject &i : liste) {
            const QJsonObject bas = i.value(u"basliklar").toObject();
            QCOMPARE(bas.value(u"User-Agent").toString(), kAjan);
            QCOMPARE(bas.value(u"X-Pelinor-Deneme").toString(), QStringLiteral("1"));
        }
        // A field that would smuggle another one in is refused before anything is sent.
        const AkisBasliklari kotu{{QStringLiteral("User-Agent"), kAjan + QStringLiteral("\r\nX-Baska: 1")}};
        QVERIFY(!acildi(*o, canliAdres(_canli), kotu));
    }

    // Past programmes played from the archive by libmpv, the machine's zone unlike the
    // server's: the path form tried first, the query form after it failed to open, the form that
    // opened tried first from then on, the programme's start as the server's guide writes it.
    void arsiv_data() {
        QTest::addColumn<QString>("dilim");
        QTest::addColumn<QString>("bicim");  // the only form the server takes
        QTest::newRow("New York, path form") << "America/New_York" << "yol";
        QTest::newRow("Kolkata, query form") << "Asia/Kolkata" << "sorgu";
    }
    void arsiv() {
        QFETCH(QString, dilim);
        QFETCH(QString, bicim);
        const QByteArray eskiTz = qgetenv("TZ");
        qputenv("TZ", "Pacific/Auckland");
        tzset();
        auto geriAl = qScopeGuard([&] {
            if (eskiTz.isEmpty()) qunsetenv("TZ");
            else qputenv("TZ", eskiTz);
            tzset();
            QVERIFY(hatasi(Veri::yukle(QJsonObject{{"durum", "ok"}, {"domain", _demo.taban}, {"username", "demo"}, {"password", "demo"}})).isEmpty());
        });
        const QString kayit = _dizin.filePath(QStringLiteral("arsiv-") + bicim + QStringLiteral(".jsonl"));
        Demo demo;
        QVERIFY(demo.baslat({QStringLiteral("--kayit"), kayit, QStringLiteral("--saat-dilimi"), dilim,
                             QStringLiteral("--arsiv-bicimi"), bicim}));
        QVERIFY(hatasi(Veri::yukle(QJsonObject{{"durum", "ok"}, {"domain", demo.taban}, {"username", "demo"}, {"password", "demo"}})).isEmpty());
        QCOMPARE(Veri::sunucuSaati.dilim, dilim);
        const std::optional<Arsiv> arsiv = Arsiv::hesaptan();
        QVERIFY(arsiv);

        // An archived channel's last programme that has ended, and the one on air.
        const auto kanal = std::find_if(Veri::kanallar.cbegin(), Veri::kanallar.cend(), [](const Kanal &k) { return k.arsiv; });
        QVERIFY(kanal != Veri::kanallar.cend());
        const QList<Program> programlar = sonuc(Veri::xtream->tumEpg(kanal->sid)).first.value_or(QList<Program>());
        const QDateTime simdi = QDateTime::currentDateTime();
        std::optional<Program> gecmis, simdiki;
        for (const Program &p : programlar) {
            if (p.son < simdi && Arsiv::oynatilabilir(*kanal, p, simdi)) gecmis = p;
            if (Arsiv::basaSarilabilir(*kanal, p, simdi)) simdiki = p;
        }
        QVERIFY(gecmis && simdiki);
        // The start as the server writes it in its guide ("yyyy-MM-dd HH:mm:ss").
        const HttpYanit tablo = QCoro::waitFor(Ag::al(
            Veri::xtream->_adres({{QStringLiteral("action"), QStringLiteral("get_simple_data_table")}, {QStringLiteral("stream_id"), kanal->sid}}),
            Panel::uaBaslik(), 10000, YanitSiniri::rehber));
        QString sunucuBaslangici;
        for (const QJsonValue &d : QJsonDocument::fromJson(tablo.govde).object().value(u"epg_listings").toArray())
            if (d.toObject().value(u"start_timestamp").toString().toLongLong() == gecmis->bas.toSecsSinceEpoch()) {
                const QString m = d.toObject().value(u"start").toString();
                sunucuBaslangici = m.left(10) + u':' + m.mid(11, 2) + u'-' + m.mid(14, 2);
            }
        QVERIFY(!sunucuBaslangici.isEmpty());
        QVERIFY(sunucuBaslangici != gecmis->bas.toString(QStringLiteral("yyyy-MM-dd:HH-mm")));  // not the machine's zone

        // Opening as the player part does: each form the chooser gives until one plays.
        ArsivBicimSecici secici;
        auto oynat = [&](const std::function<QString(ArsivBicimi)> &adres, QStringList *denenen) -> bool {
            std::optional<ArsivBicimi> b = secici.ilk(arsiv->taban());
            while (b) {
                denenen->append(*b == ArsivBicimi::Yol ? QStringLiteral("yol") : QStringLiteral("sorgu"));
                auto o = yeniOynatici();
                Kayitci k(o.get());
                if (!acildi(*o, adres(*b))) return false;
                if (!QTest::qWaitFor([&] { return o->durum().konumMs > 1500 || !k.hatalar.isEmpty(); }, 15000)) return false;
                if (k.hatalar.isEmpty()) {
                    secici.calisti(arsiv->taban(), *b);
                    return true;
                }
                b = secici.basarisiz(arsiv->taban(), *b);
            }
            return false;
        };
        QStringList denenen;
        QVERIFY(oynat([&](ArsivBicimi b) { return arsiv->adres(b, *kanal, *gecmis); }, &denenen));
        const QStringList ilkDenenen = bicim == u"yol" ? QStringList{QStringLiteral("yol")}
                                                        : QStringList{QStringLiteral("yol"), QStringLiteral("sorgu")};
        QCOMPARE(denenen, ilkDenenen);
        // Starting the programme on air over: the form that worked, at once.
        denenen.clear();
        QVERIFY(oynat([&](ArsivBicimi b) { return arsiv->adres(b, *kanal, *simdiki, simdiki->bas); }, &denenen));
        QCOMPARE(denenen, QStringList{bicim});

        // The server got the starts in its own wall-clock time.
        QFile f(kayit);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList basarili;
        for (const QByteArray &satir : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(satir).object();
            const QString yol = o.value(u"yol").toString();
            if (!yol.startsWith(u"/timeshift/") && yol != u"/streaming/timeshift.php") continue;
            if (o.value(u"durum").toInt() == 200) basarili << yol + u'?' + o.value(u"sorgu").toString();
        }
        QVERIFY2(basarili.size() >= 2, qPrintable(basarili.join(u'\n')));
        QVERIFY2(basarili.first().contains(sunucuBaslangici), qPrintable(basarili.first() + u' ' + sunucuBaslangici));
        const QString simdikiBaslangic = simdiki->bas.toTimeZone(QTimeZone(dilim.toUtf8())).toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
        QVERIFY2(basarili.last().contains(simdikiBaslangic), qPrintable(basarili.last()));
        for (const QString &b : std::as_const(basarili))
            QVERIFY2(b.startsWith(bicim == u"yol" ? u"/timeshift/demo/demo/" : u"/streaming/timeshift.php?username=demo&password=demo&stream="),
                     qPrintable(b));
    }

    void bulunamayan() {
        auto o = yeniOynatici();
        Kayitci k(o.get());
        QVERIFY(acildi(*o, canliAdres(_bulunamayan)));
        QTRY_VERIFY_WITH_TIMEOUT(!k.hatalar.isEmpty(), 15000);
        QTest::qWait(500);
        QVERIFY(!k.oynuyor.contains(true));
        QCOMPARE(o->durum().sureMs, 0);
        QVERIFY(!o->durum().oynuyor);
        // What libmpv said of it names neither the server nor the account.
        for (const QString &h : std::as_const(k.hatalar))
            QVERIFY2(!h.contains(QStringLiteral("127.0.0.1")) && !h.contains(QStringLiteral("/demo/")), qPrintable(h));
    }

    // A player made for a picture whose view never draws (hidden, no size) does not wait for it
    // without bound: the open goes ahead after its bound (virtual time) and the stream plays on
    // without its picture. Messages of the video and audio outputs (no render context, an audio
    // device that may not open on this machine) are not stream errors.
    void cikisHatasiAkisHatasiDegil_data() {
        QTest::addColumn<bool>("goruntu");
        QTest::addColumn<bool>("ses");
        QTest::newRow("no video view") << true << false;
        QTest::newRow("the system's audio device") << false << true;
    }
    void cikisHatasiAkisHatasiDegil() {
        QFETCH(bool, goruntu);
        QFETCH(bool, ses);
        SanalSaat saat;
        Saat::ayarla(&saat);
        auto birak = qScopeGuard([] { Saat::ayarla(nullptr); });
        OynaticiSecenekleri s;
        s.goruntu = goruntu;
        s.sesCikisi = ses;
        MpvOynatici o(s);
        Kayitci k(&o);
        auto t = o.ac(canliAdres(_canli), kBasliklar);
        if (goruntu) {
            QTest::qWait(300);
            QVERIFY(!t.isReady());  // still waiting for a view
            saat.ilerlet(MpvOynatici::kCizimBeklemeMs);
        }
        QTRY_VERIFY_WITH_TIMEOUT(t.isReady(), 5000);
        QCOMPARE(sonuc(std::move(t)).first, true);
        QTRY_VERIFY_WITH_TIMEOUT(o.durum().oynuyor, 15000);
        const qint64 konum = o.durum().konumMs;
        QTRY_VERIFY_WITH_TIMEOUT(o.durum().konumMs > konum + 1000, 10000);  // still playing on
        QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join(u'\n')));
    }

    // Error-level log lines of libmpv (prefix, text): only the input side (opening, the network,
    // demuxing) is a stream error. Lines as libmpv 0.35.1 writes them: no sound device, a live
    // stream cut mid-packet and spliced by FFmpeg's reconnect options, a 404, a closed port.
    void gunlukSatirlari_data() {
        QTest::addColumn<QString>("onEk");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("akisHatasi");
        auto satir = [](const char *onEk, const char *metin, bool akis) {
            QTest::addRow("[%s] %s", onEk, metin) << QString::fromUtf8(onEk) << QString::fromUtf8(metin) << akis;
        };
        // the input: opening, the network, demuxing
        satir("stream", "Failed to open http://127.0.0.1:36629/live/demo/demo/1085.ts.", true);
        satir("file", "Cannot open file '/yok.ts': No such file or directory", true);
        satir("ffmpeg", "tcp: Connection to tcp://127.0.0.1:9 failed: Connection refused", true);
        satir("ffmpeg", "http: HTTP error 404 Not Found", true);
        satir("ffmpeg", "http: Stream ends prematurely at 65048, should be 18446744073709551615", true);
        satir("ffmpeg", "srt: Connection to srt://10.0.0.1:9000 failed: I/O error", true);
        satir("ffmpeg/demuxer", "mpegts: Packet corrupt (stream = 0, dts = 1234).", true);
        satir("lavf", "Failed to recognize file format.", true);
        satir("demux", "Failed to open the demuxer.", true);
        // outputs
        satir("cplayer", "Could not open/initialize audio device -> no sound.", false);
        satir("ao", "Failed to initialize audio driver 'pulse'", false);
        satir("ao/pulse", "Init failed: Connection refused", false);
        satir("ao/alsa", "Playback open error: Device or resource busy", false);
        satir("vo", "Video output null not found!", false);
        satir("vo/gpu", "Could not create device.", false);
        satir("vo/libmpv", "No render context set.", false);
        // decoders
        satir("ad", "Error decoding audio.", false);
        satir("vd", "Error while decoding frame!", false);
        satir("ffmpeg/audio", "aac: Number of bands (48) exceeds limit (40).", false);
        satir("ffmpeg/audio", "aac: Input buffer exhausted before END element found", false);
        satir("ffmpeg/video", "h264: error while decoding MB 12 3, bytestream -5", false);
        // subtitles
        satir("sub", "Could not find a decoder for the subtitle track.", false);
        satir("sub/ass", "Event at 12.0 has no text.", false);
        satir("osd/libass", "fontselect: failed to find any fallback for font.", false);
        satir("ffmpeg", "dvbsub: Invalid object location!", false);
        satir("ffmpeg", "cc_dec: Data ignored since exceeding screen width", false);
        satir("ffmpeg", "libzvbi_teletextdec: Error decoding teletext page.", false);
        // the hardware decoder probe and the rest
        satir("vaapi", "Failed to initialize VAAPI: unknown libva error", false);
        satir("ffmpeg", "AVHWDeviceContext: Cannot load libcuda.so.1", false);
        satir("ytdl_hook", "youtube-dl failed: not found or not enough permissions", false);
        satir("", "", false);
    }
    void gunlukSatirlari() {
        QFETCH(QString, onEk);
        QFETCH(QString, metin);
        QFETCH(bool, akisHatasi);
        QCOMPARE(MpvOynatici::akisHatasi(onEk, metin), akisHatasi);
    }

    // What libmpv writes of a stream keeps neither the account nor the server's address.
    void gunlukGizli_data() {
        QTest::addColumn<QString>("satir");
        QTest::newRow("stream address") << "[stream] Failed to open http://10.1.2.3:8080/live/ali/s3cr3t/42.ts.";
        QTest::newRow("path alone") << "[ffmpeg] http: cannot read /movie/ali/s3cr3t/7.mkv";
        QTest::newRow("capitals and timeshift") << "[ffmpeg] HTTP://tv.example.com/timeshift/ali/s3cr3t/60/2027-01-02:10-00/5.ts failed";
        QTest::newRow("query form") << "[lavf] tv.example.com/streaming/timeshift.php?username=ali&password=s3cr3t&stream=5";
        QTest::newRow("series, encoded") << "[stream] http://10.1.2.3/series/ali%20veli/s3cr3t%23/9.mp4: 404";
    }
    void gunlukGizli() {
        QFETCH(QString, satir);
        const QString s = MpvOynatici::gunlukSatiri(satir);
        for (const char *sir : {"ali", "s3cr3t", "10.1.2.3", "tv.example.com"})
            QVERIFY2(!s.contains(QLatin1String(sir)), qPrintable(s));
        QCOMPARE(MpvOynatici::gunlukSatiri(s), s);
    }

    // Times that are not finite or out of range count as unknown.
    void milisaniye_data() {
        QTest::addColumn<double>("saniye");
        QTest::addColumn<qint64>("ms");
        QTest::newRow("ordinary") << 65.25 << qint64(65250);
        QTest::newRow("zero") << 0.0 << qint64(0);
        QTest::newRow("NaN") << std::nan("") << qint64(0);
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << qint64(0);
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << qint64(0);
        QTest::newRow("negative") << -0.5 << qint64(0);
        QTest::newRow("beyond a year") << 1e12 << qint64(0);
    }
    void milisaniye() {
        QFETCH(double, saniye);
        QFETCH(qint64, ms);
        QCOMPARE(MpvOynatici::_milisaniye(saniye), ms);
    }

    // A film opened near its end plays from there and reaches the end.
    void filmBiter() {
        auto o = yeniOynatici();
        Kayitci k(o.get());
        QVERIFY(acildi(*o, filmAdres(), kBasliklar, 146.0));
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().oynuyor, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!k.konumlar.isEmpty(), 5000);
        QVERIFY2(k.konumlar.first() >= 145500, qPrintable(QString::number(k.konumlar.first())));
        QTRY_COMPARE_WITH_TIMEOUT(k.tamamlandi, QList<bool>{true}, 15000);
        QVERIFY(o->durum().bitti);
        QVERIFY(!o->durum().oynuyor);
        // A new open clears the end.
        QVERIFY(acildi(*o, filmAdres()));
        QTRY_COMPARE_WITH_TIMEOUT(k.tamamlandi, (QList<bool>{true, false}), 15000);
    }

    // libmpv ends a film whose connection was cut as if at its end: the player tells it apart
    // (it read less than the stream's size) and reports the end as a cut. A film served
    // without a length ends where it ends.
    void kesikFilm() {
        auto o = yeniOynatici();
        Kayitci k(o.get());
        QVERIFY(acildi(*o, Veri::xtream->filmAdresi(_kesikFilm.id, _kesikFilm.uzanti), kBasliklar, 24.0));
        QTRY_COMPARE_WITH_TIMEOUT(k.tamamlandi, QList<bool>{true}, 30000);
        QCOMPARE(k.kesik, 1);
        QVERIFY(!k.konumlar.isEmpty() && *std::max_element(k.konumlar.cbegin(), k.konumlar.cend()) >= 28000);
    }
    void uzunluksuzBiter() {
        QString bolum;
        for (const Afis &d : std::as_const(Veri::diziler)) {
            const auto bilgi = sonuc(Veri::xtream->diziBilgi(d.id)).first;
            if (bilgi && !bilgi->sezonlar.empty() && !bilgi->sezonlar.begin()->second.isEmpty()) {
                bolum = bilgi->sezonlar.begin()->second.first().id;
                break;
            }
        }
        QVERIFY(!bolum.isEmpty());
        auto o = yeniOynatici();
        Kayitci k(o.get());
        // The episodes' film of 20 s as MPEG-TS, paced in real time, without a length.
        const QString adres = Veri::xtream->bolumAdresi(bolum, QStringLiteral("ts"));
        QVERIFY(acildi(*o, adres));
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().oynuyor, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(k.tamamlandi, QList<bool>{true}, 40000);
        QCOMPARE(k.kesik, 0);
        QVERIFY(*std::max_element(k.konumlar.cbegin(), k.konumlar.cend()) > 18000);
    }

    // Without a sound device libmpv plays the film without sound and reports its end as an
    // error of the audio output: that is still the end of the film, and no stream error.
    void sessizCihazdaBiter() {
        OynaticiSecenekleri s;
        s.goruntu = false;
        s.tamponBayt = 4 * 1048576;
        MpvOynatici o(s);
        Kayitci k(&o);
        QVERIFY(QCoro::waitFor(o.ozellikYaz(QStringLiteral("audio-device"), QStringLiteral("alsa/pelinor-olmayan-aygit"))));
        QVERIFY(acildi(o, filmAdres(), kBasliklar, 146.0));
        QTRY_COMPARE_WITH_TIMEOUT(k.tamamlandi, QList<bool>{true}, 20000);
        QVERIFY(o.durum().bitti);
        QVERIFY2(k.hatalar.isEmpty(), qPrintable(k.hatalar.join(u'\n')));
    }

    // A stream whose server goes quiet: the position stops moving.
    void takilan() {
        auto o = yeniOynatici();
        QVERIFY(acildi(*o, canliAdres(_takilan)));
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().oynuyor, 15000);
        qint64 onceki = -1;
        int ayni = 0;
        QElapsedTimer sure;
        sure.start();
        while (ayni < 6 && sure.elapsed() < 30000) {
            QTest::qWait(500);
            const qint64 simdi = o->durum().konumMs;
            ayni = simdi == onceki ? ayni + 1 : 0;
            onceki = simdi;
        }
        QVERIFY2(ayni >= 6, "the position kept moving");
        // Three seconds of media and the burst the server sends ahead of time.
        QVERIFY2(onceki > 0 && onceki < 6000, qPrintable(QString::number(onceki)));
    }

    void kontroller() {
        auto o = yeniOynatici();
        Kayitci k(o.get());
        QVERIFY(acildi(*o, filmAdres()));
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().oynuyor, 15000);
        o->oynatDuraklat();
        QTRY_VERIFY_WITH_TIMEOUT(!o->durum().oynuyor, 5000);
        const qint64 durdugu = o->durum().konumMs;
        QTest::qWait(600);
        QCOMPARE(o->durum().konumMs, durdugu);
        o->oynatDuraklat();
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().oynuyor, 5000);
        o->ara(12.0);
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().konumMs >= 12000, 10000);
        o->hizAyarla(2.0);
        QTRY_COMPARE_WITH_TIMEOUT(o->durum().hiz, 2.0, 5000);
        o->sesAyarla(35);
        QCOMPARE(o->durum().ses, 35.0);  // known at once
        QCOMPARE(oku(*o, QStringLiteral("volume")).value_or(QString()).toDouble(), 35.0);
        o->durdur();
        QTRY_VERIFY_WITH_TIMEOUT(!o->durum().oynuyor, 5000);
        QVERIFY(k.tamamlandi.isEmpty());  // stopping is not the end of the film
    }

    // Two sound tracks with their languages and one subtitle track, each selectable.
    void izler() {
        auto o = yeniOynatici();
        QVERIFY(acildi(*o, filmAdres()));
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().sesIzleri.size() == 4, 15000);
        const auto &ses = o->durum().sesIzleri;
        QCOMPARE(ses[0].id, QStringLiteral("auto"));
        QCOMPARE(ses[1].id, QStringLiteral("no"));
        QStringList diller{ses[2].dil, ses[3].dil};
        QCOMPARE(diller, (QStringList{QStringLiteral("tur"), QStringLiteral("eng")}));
        QCOMPARE(o->durum().altyaziIzleri.size(), 3);
        const QString ingilizce = ses[3].id;
        o->sesIziSec(ingilizce);
        QCOMPARE(o->durum().sesIzi, ingilizce);
        QTRY_COMPARE_WITH_TIMEOUT(oku(*o, QStringLiteral("aid")).value_or(QString()), ingilizce, 5000);
        o->altyaziIziSec(QStringLiteral("no"));
        QTRY_COMPARE_WITH_TIMEOUT(oku(*o, QStringLiteral("sid")).value_or(QString()), QStringLiteral("no"), 5000);
        QCOMPARE(o->durum().altyaziIzi, QStringLiteral("no"));
    }

    // Remembered languages: a track picked in a title is that title's and the default; the next
    // title starts with the default, a title with a choice of its own with that one, whatever
    // track ids the stream before had.
    void dilTercihleri() {
        QTemporaryDir ayar;
        QVERIFY(ayar.isValid());
        qputenv("XDG_CONFIG_HOME", ayar.path().toUtf8());
        Tercihler::kapat();
        DilTercihleri::_bosalt();
        auto o = yeniOynatici();
        // The language of the selected track of each kind, as libmpv has it.
        const auto secili = [&](const char *tur) -> QString {
            const QString id = oku(*o, QString::fromLatin1(tur)).value_or(QString());
            const QList<Iz> &izler = QByteArray(tur) == "aid" ? o->durum().sesIzleri : o->durum().altyaziIzleri;
            for (const Iz &iz : izler)
                if (iz.id == id && id != u"auto") return id == u"no" ? id : iz.dil;
            return u'?' + id;
        };
        const auto izi = [&](const QList<Iz> &izler, const char *dilKodu) {
            for (const Iz &iz : izler)
                if (iz.dil == QLatin1String(dilKodu)) return iz.id;
            return QString();
        };
        const auto ac = [&](const char *anahtar) {
            o->baslikAyarla(QString::fromLatin1(anahtar));
            if (!acildi(*o, filmAdres())) return false;
            return QTest::qWaitFor([&] { return o->durum().sesIzleri.size() == 4 && o->durum().oynuyor; }, 15000);
        };
        struct Adim {
            const char *baslik;
            const char *ses, *altyazi;          // expected at the start
            const char *sesSec, *altyaziSec;    // then picked ("" none)
        };
        const Adim adimlar[] = {
            {"f1", "tur", "no", "eng", "tur"},  // the stream's defaults; English and Turkish subtitles picked
            {"f2", "eng", "tur", "tur", "no"},  // the defaults picked in f1; Turkish and no subtitles picked
            {"f1", "eng", "tur", "", ""},       // f1's own choice, not the newer default
            {"f3", "tur", "no", "", ""},        // the default from f2
        };
        for (const Adim &a : adimlar) {
            const QByteArray yer = QByteArray(a.baslik) + " after " + QByteArray::number(int(&a - adimlar));
            QVERIFY2(ac(a.baslik), yer.constData());
            QTRY_COMPARE_WITH_TIMEOUT(secili("aid"), QString::fromLatin1(a.ses), 5000);
            QTRY_COMPARE_WITH_TIMEOUT(secili("sid"), QString::fromLatin1(a.altyazi), 5000);
            if (*a.sesSec) o->sesIziSec(izi(o->durum().sesIzleri, a.sesSec));
            if (QByteArray(a.altyaziSec) == "no") o->altyaziIziSec(QStringLiteral("no"));
            else if (*a.altyaziSec) o->altyaziIziSec(izi(o->durum().altyaziIzleri, a.altyaziSec));
        }
        // Kept in the preference file.
        Tercihler::kapat();
        DilTercihleri::_bosalt();
        QCOMPARE(DilTercihleri::sesDilleri(QStringLiteral("f1")), (QStringList{"eng", "tur"}));
        QCOMPARE(DilTercihleri::altyaziDilleri(QStringLiteral("f2")), QStringList{"no"});
        QCOMPARE(DilTercihleri::baslikSayisi(), 2);
        // A player told no title neither reads nor writes them.
        o->baslikAyarla({});
        QVERIFY(acildi(*o, filmAdres()));
        QTRY_VERIFY_WITH_TIMEOUT(o->durum().sesIzleri.size() == 4 && o->durum().oynuyor, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(secili("aid"), QStringLiteral("tur"), 5000);
        o->sesIziSec(izi(o->durum().sesIzleri, "eng"));
        QCOMPARE(DilTercihleri::varsayilan().ses, QStringLiteral("tur"));
        o.reset();
        Tercihler::kapat();
        DilTercihleri::_bosalt();
        qunsetenv("XDG_CONFIG_HOME");
    }

    // Properties by name: failures are answers, not exceptions.
    void ozellikler() {
        auto o = yeniOynatici();
        QCOMPARE(oku(*o, QStringLiteral("boyle-bir-ozellik-yok")), std::nullopt);
        QCOMPARE(sonuc(o->ozellikYaz(QStringLiteral("volume"), QStringLiteral("yuksek"))).first, false);
        QCOMPARE(sonuc(o->ozellikYaz(QStringLiteral("network-timeout"), QStringLiteral("10"))).first, true);
        QCOMPARE(oku(*o, QStringLiteral("network-timeout")).value_or(QString()).toDouble(), 10.0);
        // The options the player was made with.
        QCOMPARE(oku(*o, QStringLiteral("demuxer-max-bytes")), QStringLiteral("4194304"));
        QCOMPARE(oku(*o, QStringLiteral("demuxer-max-back-bytes")), QStringLiteral("4194304"));
        QCOMPARE(oku(*o, QStringLiteral("title")), QStringLiteral("deneme"));
        QCOMPARE(oku(*o, QStringLiteral("ytdl")), QStringLiteral("no"));
    }

    // The watchdog turns de-interlacing on for the interlaced channel only.
    void orgu_data() {
        QTest::addColumn<bool>("gecmeli");
        QTest::newRow("örgülü") << true;
        QTest::newRow("ilerlemeli") << false;
    }
    void orgu() {
        QFETCH(bool, gecmeli);
        auto o = yeniOynatici();
        OrguDenetimi denetim(o.get());
        QVERIFY(acildi(*o, canliAdres(gecmeli ? _gecmeli : _canli)));
        auto gorev = denetim.basla();
        QTRY_VERIFY_WITH_TIMEOUT(gorev.isReady(), 15000);
        QCOMPARE(oku(*o, QStringLiteral("deinterlace")), gecmeli ? QStringLiteral("yes") : QStringLiteral("no"));
        QCOMPARE(oku(*o, QStringLiteral("video-frame-info/interlaced")), gecmeli ? QStringLiteral("yes") : QStringLiteral("no"));
    }

    // Whatever comes back instead of a stream gives error events or an end, never a crash.
    void kotuAkislar_data() {
        QTest::addColumn<QString>("tur");
        QTest::newRow("çözülmeyen ad") << "cozulmeyen";
        QTest::newRow("HTML") << "html";
        QTest::newRow("rastgele baytlar") << "cop";
        QTest::newRow("erken biten") << "yarim";
        QTest::newRow("kesilen") << "kesilen";
        QTest::newRow("kapalı kapı") << "kapali";
    }
    void kotuAkislar() {
        QFETCH(QString, tur);
        DenemeSunucusu sunucu;
        QByteArray cop(256 * 1024, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(cop.data()), cop.size() / 4);
        sunucu.cevapla("/sayfa.ts", {200, "<!DOCTYPE html><html><body><h1>Bakim</h1></body></html>", "text/html"});
        sunucu.cevapla("/cop.ts", {200, cop, "video/mp2t"});
        QString adres;
        if (tur == u"cozulmeyen") adres = QStringLiteral("http://pelinor-yok.invalid/canli.ts");
        if (tur == u"html") adres = sunucu.taban() + QStringLiteral("/sayfa.ts");
        if (tur == u"cop") adres = sunucu.taban() + QStringLiteral("/cop.ts");
        if (tur == u"kesilen") adres = canliAdres(_kesilen);
        if (tur == u"kapali") adres = QStringLiteral("http://127.0.0.1:9/canli.ts");
        if (tur == u"yarim") {
            // The first part of a real stream, then the connection ends.
            auto o = yeniOynatici();
            QVERIFY(acildi(*o, canliAdres(_canli)));
            QTRY_VERIFY_WITH_TIMEOUT(o->durum().oynuyor, 15000);
            HazirCevap c{200, {}, "video/mp2t"};
            c.kip = HazirCevap::Yarim;
            c.govde = QByteArray(188 * 2000, '\0');
            adres = sunucu.taban() + QStringLiteral("/yarim.ts");
            sunucu.cevapla("/yarim.ts", c);
        }
        auto o = yeniOynatici();
        Kayitci k(o.get());
        QVERIFY(acildi(*o, adres));
        QTRY_VERIFY_WITH_TIMEOUT(!k.hatalar.isEmpty() || k.tamamlandi.contains(true), 30000);
        // What was buffered may still play out; then the player stops by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!o->durum().oynuyor, 15000);
    }

    // Disposing of the player while its work is under way.
    void imha_data() {
        QTest::addColumn<QString>("an");
        QTest::newRow("görüntü beklenirken açılış") << "cizim";
        QTest::newRow("açılış yanıtı gelmeden") << "acilis";
        QTest::newRow("okuma yanıtı gelmeden") << "okuma";
        QTest::newRow("kendi olayının içinde") << "olay";
        QTest::newRow("oynarken") << "oynarken";
    }
    void imha() {
        QFETCH(QString, an);
        OynaticiSecenekleri s;
        s.goruntu = an == u"cizim";  // no view ever comes: the open waits
        s.sesCikisi = false;
        auto *o = new MpvOynatici(s);
        QObject dinleyici;
        int sonrakiOlaylar = 0;
        bool silindi = false;
        connect(o, &QObject::destroyed, &dinleyici, [&] { silindi = true; });
        connect(o, &MedyaOynatici::konumDegisti, &dinleyici, [&] {
            if (silindi) ++sonrakiOlaylar;
        });
        if (an == u"olay") {
            connect(o, &MedyaOynatici::oynuyorDegisti, &dinleyici, [&, o](bool b) {
                if (b) delete o;
            });
            auto t = o->ac(canliAdres(_canli), kBasliklar);
            QTRY_VERIFY_WITH_TIMEOUT(silindi, 15000);
            QTRY_VERIFY_WITH_TIMEOUT(t.isReady(), 5000);
        } else if (an == u"oynarken") {
            auto t = o->ac(canliAdres(_canli), kBasliklar);
            QTRY_VERIFY_WITH_TIMEOUT(o->durum().oynuyor, 15000);
            auto okuma = o->ozellikOku(QStringLiteral("time-pos"));
            delete o;
            QTRY_VERIFY_WITH_TIMEOUT(okuma.isReady(), 5000);
        } else {
            auto t = o->ac(canliAdres(_canli), kBasliklar);
            auto okuma = o->ozellikOku(QStringLiteral("time-pos"));
            delete o;
            QTRY_VERIFY_WITH_TIMEOUT(t.isReady() && okuma.isReady(), 5000);
            if (an == u"cizim") QCOMPARE(sonuc(std::move(t)).first, false);
            QCOMPARE(sonuc(std::move(okuma)).first.value_or(QStringLiteral("?")), std::nullopt);
        }
        QVERIFY(silindi);
        QTest::qWait(300);
        QCOMPARE(sonrakiOlaylar, 0);
    }
};

QTEST_GUILESS_MAIN(TstOynatici)
#include "tst_oynatici.moc"
