// The demo provider's media and streams: the files the build made (read with ffprobe and
// mpv), the addresses the application builds for channels, radio, films and episodes,
// accounts, ranges, real-time pacing, live HLS and its seamless loop, the stream faults, and
// workers set free when clients go.
#include "demo_sureci.h"
#include "ag/ag.h"
#include "panel/panel.h"
#include "xtream/xtream.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "gorev.h"

#include <map>
#include <memory>
#include <tuple>

namespace {

const QString kMedya = QStringLiteral(PELINOR_MEDYA);
const QString kKullanici = QStringLiteral("demo"), kSifre = QStringLiteral("demo");
constexpr double kCanliSaniye = 32;  // the length of a live clip
// The films' tracks as akislar() writes them: MP4 keeps the track names as handler names only.
const QString kMkvAkislari = QStringLiteral("video:h264:progressive audio:aac:tur:Türkçe audio:aac:eng:English subtitle:subrip:tur:Türkçe");
const QString kMp4Akislari = QStringLiteral("video:h264:progressive audio:aac:tur audio:aac:eng subtitle:mov_text:tur");

Kanal kanal(const QString &sid) {
    Kanal k;
    k.sid = sid;
    return k;
}

QByteArray dosya(const QString &ad) {
    QFile f(QDir(kMedya).filePath(ad));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program's standard output; empty when it fails.
QByteArray calistir(const QString &program, const QStringList &argumanlar, int sureMs = 60000) {
    QProcess p;
    p.start(program, argumanlar);
    if (!p.waitForFinished(sureMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << program << argumanlar << p.readAllStandardError();
        return {};
    }
    return p.readAllStandardOutput();
}

QJsonObject ffprobe(const QStringList &argumanlar) {
    return QJsonDocument::fromJson(calistir(QStringLiteral("ffprobe"), QStringList{"-v", "error", "-of", "json"} + argumanlar))
        .object();
}

// The streams of a file as "type:codec", with the field order of video and the language and
// title of the others when they have them.
QString akislar(const QJsonObject &inceleme) {
    QStringList s;
    for (const QJsonValue &a : inceleme.value(u"streams").toArray()) {
        const QJsonObject o = a.toObject();
        const QString tur = o.value(u"codec_type").toString();
        QString t = tur + u':' + o.value(u"codec_name").toString();
        const QJsonObject etiket = o.value(u"tags").toObject();
        if (tur == u"video" && o.contains(u"field_order")) t += u':' + o.value(u"field_order").toString();
        else if (etiket.contains(u"language")) t += u':' + etiket.value(u"language").toString();
        if (tur != u"video" && etiket.contains(u"title")) t += u':' + etiket.value(u"title").toString();
        s.append(t);
    }
    return s.join(u' ');
}

// Each stream's decode time stamps, in file order.
std::map<int, QList<qint64>> zamanDamgalari(const QString &yol) {
    std::map<int, QList<qint64>> d;
    const QJsonObject j = ffprobe({"-show_entries", "packet=stream_index,dts", yol});
    for (const QJsonValue &p : j.value(u"packets").toArray()) {
        const QJsonObject o = p.toObject();
        if (o.contains(u"dts")) d[o.value(u"stream_index").toInt()].append(o.value(u"dts").toInteger());
    }
    return d;
}

// One HTTP exchange on a connection of its own, read as far as a test wants: the head, then
// the body bit by bit, telling a closed connection from a silent one.
class HamIstek {
public:
    int durum = 0;
    QByteArray govde;
    bool kapandi = false;  // the server closed the connection

    // Sends a GET with the stream user agent and the extra headers and reads the answer's
    // head; false when none came.
    bool ac(const QString &adres, const Basliklar &ekler = {}) {
        const QUrl u(adres);
        _soket.connectToHost(u.host(), static_cast<quint16>(u.port()));
        if (!_soket.waitForConnected(5000)) return false;
        QByteArray istek = "GET " + u.path(QUrl::FullyEncoded).toUtf8() + " HTTP/1.1\r\nHost: " + u.host().toUtf8() +
                           ':' + QByteArray::number(u.port()) + "\r\n";
        for (const auto &[ad, deger] : Panel::uaBaslik() + ekler) istek += ad + ": " + deger + "\r\n";
        _soket.write(istek + "\r\n");
        QElapsedTimer sure;
        sure.start();
        QByteArray ham;
        while (!ham.contains("\r\n\r\n")) {
            if (sure.elapsed() > 10000 || !_al(200, ham)) return false;
        }
        const qsizetype son = ham.indexOf("\r\n\r\n");
        const QList<QByteArray> satirlar = ham.left(son).split('\n');
        const QList<QByteArray> ilk = satirlar.first().trimmed().split(' ');
        durum = ilk.size() > 1 ? ilk[1].toInt() : 0;
        for (qsizetype i = 1; i < satirlar.size(); ++i) {
            const qsizetype iki = satirlar[i].indexOf(':');
            if (iki > 0) _basliklar[satirlar[i].left(iki).trimmed().toLower()] = satirlar[i].mid(iki + 1).trimmed();
        }
        govde = ham.mid(son + 4);
        return true;
    }
    QByteArray baslik(const QByteArray &ad) const { return _basliklar.value(ad.toLower()); }

    // Reads until the body has `enFazla` bytes, the connection closes, or `sureMs` passed.
    void oku(qint64 enFazla, int sureMs) {
        QElapsedTimer sure;
        sure.start();
        while (govde.size() < enFazla && sure.elapsed() < sureMs && _al(50, govde)) {
        }
    }
    // Reads until nothing came for `sessizMs` or the connection closed (at most `enUzunMs`).
    void sessizligeKadarOku(int sessizMs, int enUzunMs) {
        QElapsedTimer sure, sessiz;
        sure.start();
        sessiz.start();
        while (sure.elapsed() < enUzunMs && sessiz.elapsed() < sessizMs) {
            const qsizetype once = govde.size();
            if (!_al(50, govde)) return;
            if (govde.size() != once) sessiz.restart();
        }
    }
    // The whole body of an answer with a length.
    void tamamla(int sureMs = 20000) { oku(baslik("Content-Length").toLongLong(), sureMs); }
    bool acik() const { return _soket.state() == QAbstractSocket::ConnectedState; }
    void kapat() { _soket.abort(); }

private:
    // Waits up to `ms` for bytes and appends them; false once the connection is closed and read out.
    bool _al(int ms, QByteArray &hedef) {
        if (_soket.bytesAvailable() == 0 && _soket.state() == QAbstractSocket::ConnectedState) _soket.waitForReadyRead(ms);
        hedef += _soket.readAll();
        if (_soket.state() != QAbstractSocket::ConnectedState && _soket.bytesAvailable() == 0) {
            kapandi = true;
            return false;
        }
        return true;
    }

    QTcpSocket _soket;
    QHash<QByteArray, QByteArray> _basliklar;
};

// What a player shows of a stream: mpv's video frame flag ("yes", "no", "yok" without video)
// and its audio codec, from the last status line of two seconds of play.
QString oynaticiGorur(const QString &adres) {
    QProcess p;
    p.start(QStringLiteral("mpv"),
            {"--no-config", "--vo=null", "--ao=null", "--length=2",
             "--user-agent=" + QString::fromUtf8(Panel::uaBaslik().first().second),
             // The position changes the line, so mpv writes it again.
             "--term-status-msg=DURUM[${video-frame-info/interlaced:yok} ${audio-codec-name:yok}] ${time-pos}", adres});
    if (!p.waitForFinished(60000)) return QStringLiteral("mpv did not end");
    static const QRegularExpression durum(QStringLiteral("DURUM\\[([^\\]]*)\\]"));
    QString son;
    for (auto it = durum.globalMatch(QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
         it.hasNext();)
        son = it.next().captured(1);
    return son;
}

}  // namespace

class TstDemoMedya : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    QString _kayitDosyasi;
    Demo _demo;     // no faults, logging
    Demo _arizali;  // with a fault on most streams below
    // Found in the small catalogue through the application's own client.
    Kanal _ilerlemeli, _gecmeli, _baska, _durgun, _radyo;
    QString _filmMkv, _filmMp4, _filmUzantisiz, _bolum, _bolumUzantisi, _kesilenBolum, _kesilenBolumUzantisi;
    QHash<QString, double> _sureler;  // a film file's length in seconds, from bilgi.json

    Xtream istemci(const Demo &d, const QString &kullanici = kKullanici, const QString &sifre = kSifre) const {
        return Xtream(d.taban, kullanici, sifre);
    }
    QString bolumAdresi(const Demo &d, const QString &id, const QString &uzanti, const QString &sifre = kSifre) const {
        return d.taban + QStringLiteral("/series/") + kKullanici + u'/' + sifre + u'/' + id + u'.' + uzanti;
    }
    // The bytes of the first `saniye` seconds of live media, with room for the uneven rate.
    static qint64 canliSiniri(double saniye) {
        return static_cast<qint64>(1.5 * saniye * static_cast<double>(dosya(QStringLiteral("canli.ts")).size()) / kCanliSaniye);
    }
    // Where second `saniye` of a film file begins, in proportion.
    qint64 filmKesimi(const QString &ad, double saniye) const {
        return static_cast<qint64>(static_cast<double>(dosya(ad).size()) * saniye / _sureler.value(ad));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        _kayitDosyasi = _dizin.filePath(QStringLiteral("istekler.jsonl"));
        const QString cihazlar = _dizin.filePath(QStringLiteral("cihazlar.json"));
        QFile f(cihazlar);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"AA:BB:CC:DD:EE:01": {"username": "ikinci", "password": "p 2&"}})");
        f.close();
        QVERIFY(_demo.baslat({QStringLiteral("--kayit"), _kayitDosyasi, QStringLiteral("--cihazlar"), cihazlar,
                              QStringLiteral("--medya"), kMedya}));

        const QJsonObject bilgi = QJsonDocument::fromJson(dosya(QStringLiteral("bilgi.json"))).object();
        // Episodes get the short film, films the long one.
        for (const auto &[ad, anahtar, sure] : {std::tuple{"film", u"film_suresi", 20.0}, {"uzun", u"uzun_film_suresi", 150.0}}) {
            const double gercek = bilgi.value(anahtar).toDouble();
            QVERIFY2(qAbs(gercek - sure) < 0.5, qPrintable(QString::number(gercek)));
            for (const char *uzanti : {".mkv", ".mp4"}) _sureler[QLatin1String(ad) + QLatin1String(uzanti)] = gercek;
        }

        // Channels in catalogue order: the first of a TV category is progressive, the second
        // interlaced.
        const Xtream x = istemci(_demo);
        const auto kanallar = sonuc(x.canliKanallar());
        QVERIFY2(kanallar.first, qPrintable(kanallar.second));
        QList<Kanal> ilkKategori;
        for (const Kanal &k : *kanallar.first) {
            if (k.radyo && _radyo.sid.isEmpty()) _radyo = k;
            if (!k.radyo && k.kategoriId == kanallar.first->first().kategoriId) ilkKategori.append(k);
        }
        QVERIFY(ilkKategori.size() >= 4 && !_radyo.sid.isEmpty());
        _ilerlemeli = ilkKategori[0];
        _gecmeli = ilkKategori[1];
        _baska = ilkKategori[2];
        _durgun = ilkKategori[3];

        const auto filmler = sonuc(x.filmler());
        QVERIFY2(filmler.first, qPrintable(filmler.second));
        for (const Afis &a : *filmler.first) {
            QVERIFY2(a.uzanti == u"mkv" || a.uzanti == u"mp4" || a.uzanti.isEmpty(), qPrintable(a.uzanti));
            QString &hedef = a.uzanti == u"mkv" ? _filmMkv : a.uzanti == u"mp4" ? _filmMp4 : _filmUzantisiz;
            if (hedef.isEmpty()) hedef = a.id;
        }
        QVERIFY(!_filmMkv.isEmpty() && !_filmMp4.isEmpty() && !_filmUzantisiz.isEmpty());
        const auto diziler = sonuc(x.diziler());
        QVERIFY(diziler.first && !diziler.first->isEmpty());
        const auto dizi = sonuc(x.diziBilgi(diziler.first->first().id));
        QVERIFY(dizi.first && !dizi.first->sezonlar.empty());
        const QList<Bolum> &bolumler = dizi.first->sezonlar.begin()->second;
        QVERIFY(bolumler.size() >= 2);
        _bolum = bolumler[0].id;
        _bolumUzantisi = bolumler[0].uzanti;
        _kesilenBolum = bolumler[1].id;
        _kesilenBolumUzantisi = bolumler[1].uzanti;

        QVERIFY(_arizali.baslat({
            QStringLiteral("--medya"), kMedya,
            QStringLiteral("--yayin-arizasi"), _ilerlemeli.sid + QStringLiteral(":takil:2"),
            QStringLiteral("--yayin-arizasi"), _gecmeli.sid + QStringLiteral(":kes:2"),
            QStringLiteral("--yayin-arizasi"), _durgun.sid + QStringLiteral(":takil:0"),
            QStringLiteral("--yayin-arizasi"), _radyo.sid + QStringLiteral(":404"),
            QStringLiteral("--yayin-arizasi"), _filmMkv + QStringLiteral(":takil:5"),
            // Past the short film's end: cut only when the long film's length is used.
            QStringLiteral("--yayin-arizasi"), _filmMp4 + QStringLiteral(":kes:100"),
            QStringLiteral("--yayin-arizasi"), _bolum + QStringLiteral(":404"),
            QStringLiteral("--yayin-arizasi"), _kesilenBolum + QStringLiteral(":kes:10"),
        }));
    }

    // What the build made, as ffprobe reads it: codecs, interlaced against progressive, the
    // films' languages, titles and subtitles (over the whole of the long one), sound only for
    // the radio, lengths.
    void medyaDosyalari_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("akislar");
        QTest::addColumn<double>("sure");
        QTest::addColumn<int>("altyazilar");   // subtitle cues
        QTest::addColumn<QString>("altyazi");  // one of them
        QTest::newRow("live") << "canli.ts" << "video:h264:progressive audio:aac" << 32.0 << 0 << "";
        QTest::newRow("interlaced") << "gecmeli.ts" << "video:h264:tt audio:aac" << 32.0 << 0 << "";
        QTest::newRow("radio") << "radyo.ts" << "audio:aac" << 32.0 << 0 << "";
        QTest::newRow("live HLS") << "hls/canli.m3u8" << "video:h264 audio:aac" << 32.0 << 0 << "";
        QTest::newRow("interlaced HLS") << "hls/gecmeli.m3u8" << "video:h264 audio:aac" << 32.0 << 0 << "";
        QTest::newRow("radio HLS") << "hls/radyo.m3u8" << "audio:aac" << 32.0 << 0 << "";
        // A playlist hides the field order: its segments show it.
        QTest::newRow("live HLS segment") << "hls/canli_000.ts" << "video:h264:progressive audio:aac" << 2.0 << 0 << "";
        QTest::newRow("interlaced HLS segment") << "hls/gecmeli_000.ts" << "video:h264:tt audio:aac" << 2.0 << 0 << "";
        QTest::newRow("radio HLS segment") << "hls/radyo_000.ts" << "audio:aac" << 2.0 << 0 << "";
        const QString kisa = QStringLiteral("Bu bir altyazı denemesidir."), uzun = QStringLiteral("Uzun film, 146. saniye");
        QTest::newRow("short film mkv") << "film.mkv" << kMkvAkislari << 20.0 << 4 << kisa;
        QTest::newRow("short film mp4") << "film.mp4" << kMp4Akislari << 20.0 << 4 << kisa;
        QTest::newRow("long film mkv") << "uzun.mkv" << kMkvAkislari << 150.0 << 30 << uzun;
        QTest::newRow("long film mp4") << "uzun.mp4" << kMp4Akislari << 150.0 << 30 << uzun;
    }
    void medyaDosyalari() {
        QFETCH(QString, ad);
        QFETCH(QString, akislar);
        QFETCH(double, sure);
        QFETCH(int, altyazilar);
        QFETCH(QString, altyazi);
        const QString yol = QDir(kMedya).filePath(ad);
        const QJsonObject j = ffprobe({"-allowed_extensions", "ALL", "-show_streams", "-show_format", yol});
        QCOMPARE(::akislar(j), akislar);
        const double gercek = j.value(u"format").toObject().value(u"duration").toString().toDouble();
        QVERIFY2(qAbs(gercek - sure) < 0.5, qPrintable(QString::number(gercek)));
        if (altyazilar > 0) {
            // The subtitle track has its cues.
            const QString srt = QString::fromUtf8(
                calistir(QStringLiteral("ffmpeg"), {"-v", "error", "-i", yol, "-map", "0:s:0", "-f", "srt", "-"}));
            QCOMPARE(srt.count(QStringLiteral(" --> ")), altyazilar);
            QVERIFY(srt.contains(altyazi));
        }
    }

    // What a film or an episode address serves, byte for byte, and what ffprobe reads from
    // the address: films the long film, episodes the short one, each in its container.
    void sunulanFilm_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("akislar");
        QTest::addColumn<double>("sure");
        const Xtream x = istemci(_demo);
        const QString bolum = QStringLiteral("film.") + _bolumUzantisi;
        QTest::newRow("film mkv") << x.filmAdresi(_filmMkv, QStringLiteral("mkv")) << "uzun.mkv" << kMkvAkislari << 150.0;
        QTest::newRow("film mp4") << x.filmAdresi(_filmMp4, QStringLiteral("mp4")) << "uzun.mp4" << kMp4Akislari << 150.0;
        QTest::newRow("episode") << bolumAdresi(_demo, _bolum, _bolumUzantisi) << bolum
                                 << (_bolumUzantisi == u"mkv" ? kMkvAkislari : kMp4Akislari) << 20.0;
    }
    void sunulanFilm() {
        QFETCH(QString, adres);
        QFETCH(QString, ad);
        QFETCH(QString, akislar);
        QFETCH(double, sure);
        HamIstek istek;
        QVERIFY(istek.ac(adres));
        QCOMPARE(istek.durum, 200);
        istek.tamamla();
        QVERIFY(istek.govde == dosya(ad));
        const QJsonObject j = ffprobe({"-user_agent", QString::fromUtf8(Panel::uaBaslik().first().second), "-show_streams",
                                       "-show_format", adres});
        QCOMPARE(::akislar(j), akislar);
        const double gercek = j.value(u"format").toObject().value(u"duration").toString().toDouble();
        QVERIFY2(qAbs(gercek - sure) < 0.5, qPrintable(QString::number(gercek)));
    }

    // Played from the server with mpv: the second channel of a category is flagged interlaced
    // frame by frame, the first is not, radio has sound and no picture.
    void oynatici_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("gorulen");
        const Xtream x = istemci(_demo);
        QTest::newRow("progressive") << x.yayinAdresi(_ilerlemeli) << "no aac";
        QTest::newRow("interlaced") << x.yayinAdresi(_gecmeli) << "yes aac";
        QTest::newRow("interlaced HLS") << x.yayinAdresi(_gecmeli, QStringLiteral("m3u8")) << "yes aac";
        QTest::newRow("radio") << x.yayinAdresi(_radyo) << "yok aac";
        QTest::newRow("film") << x.filmAdresi(_filmMkv, QStringLiteral("mkv")) << "no aac";
    }
    void oynatici() {
        QFETCH(QString, adres);
        QFETCH(QString, gorulen);
        QCOMPARE(oynaticiGorur(adres), gorulen);
    }

    // The addresses the application builds are served; accounts are checked as the API
    // checks them; unknown ids and extensions are 404.
    void adresler_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("tur");
        const Xtream x = istemci(_demo), yanlis = istemci(_demo, kKullanici, QStringLiteral("yanlis")),
                     cihaz = istemci(_demo, QStringLiteral("ikinci"), QStringLiteral("p 2&"));
        const QByteArray ts = "video/mp2t", hls = "application/vnd.apple.mpegurl";
        QTest::newRow("live ts") << x.yayinAdresi(_ilerlemeli) << 200 << ts;
        QTest::newRow("live m3u8") << x.yayinAdresi(_ilerlemeli, QStringLiteral("m3u8")) << 200 << hls;
        QTest::newRow("radio ts") << x.yayinAdresi(_radyo) << 200 << ts;
        QTest::newRow("radio m3u8") << x.yayinAdresi(_radyo, QStringLiteral("m3u8")) << 200 << hls;
        QTest::newRow("film mkv") << x.filmAdresi(_filmMkv, QStringLiteral("mkv")) << 200 << QByteArray("video/x-matroska");
        QTest::newRow("film mp4") << x.filmAdresi(_filmMp4, QStringLiteral("mp4")) << 200 << QByteArray("video/mp4");
        QTest::newRow("film without extension") << x.filmAdresi(_filmUzantisiz, QString()) << 200 << QByteArray("video/mp4");
        QTest::newRow("episode") << bolumAdresi(_demo, _bolum, _bolumUzantisi) << 200 << QByteArray();
        QTest::newRow("a device's account") << cihaz.yayinAdresi(_ilerlemeli) << 200 << ts;
        QTest::newRow("wrong password, live") << yanlis.yayinAdresi(_ilerlemeli) << 401 << QByteArray();
        QTest::newRow("wrong password, HLS") << yanlis.yayinAdresi(_ilerlemeli, QStringLiteral("m3u8")) << 401 << QByteArray();
        QTest::newRow("wrong password, segment")
            << _demo.taban + QStringLiteral("/live/demo/yanlis/") + _ilerlemeli.sid + QStringLiteral("/3.ts") << 401
            << QByteArray();
        QTest::newRow("wrong password, film") << yanlis.filmAdresi(_filmMkv, QStringLiteral("mkv")) << 401 << QByteArray();
        QTest::newRow("wrong password, episode")
            << bolumAdresi(_demo, _bolum, _bolumUzantisi, QStringLiteral("yanlis")) << 401 << QByteArray();
        QTest::newRow("unknown channel") << x.yayinAdresi(kanal(QStringLiteral("999999"))) << 404 << QByteArray();
        QTest::newRow("film id as channel") << x.yayinAdresi(kanal(_filmMkv)) << 404 << QByteArray();
        QTest::newRow("live as mp4") << x.yayinAdresi(_ilerlemeli, QStringLiteral("mp4")) << 404 << QByteArray();
        QTest::newRow("film, other extension") << x.filmAdresi(_filmMkv, QStringLiteral("mp4")) << 404 << QByteArray();
        QTest::newRow("unknown film") << x.filmAdresi(QStringLiteral("5"), QStringLiteral("mp4")) << 404 << QByteArray();
        QTest::newRow("unknown episode") << bolumAdresi(_demo, QStringLiteral("1000000"), QStringLiteral("mp4")) << 404
                                         << QByteArray();
        QTest::newRow("no id") << _demo.taban + QStringLiteral("/live/demo/demo/") << 404 << QByteArray();
    }
    void adresler() {
        QFETCH(QString, adres);
        QFETCH(int, durum);
        QFETCH(QByteArray, tur);
        HamIstek istek;
        QVERIFY(istek.ac(adres));
        QCOMPARE(istek.durum, durum);
        if (!tur.isEmpty()) QCOMPARE(istek.baslik("Content-Type"), tur);
        if (durum != 200) return;
        istek.oku(188 * 10, 10000);
        QVERIFY(istek.govde.size() >= 188 * 10 || istek.kapandi);
        if (tur == "video/mp2t") QCOMPARE(istek.govde.at(0), '\x47');
        if (tur.contains("mpegurl")) QVERIFY(istek.govde.startsWith("#EXTM3U\n"));
    }

    // Films are files with ranges: 206 with exactly the bytes asked for, or all of it. Film
    // addresses serve the long film.
    void aralik_data() {
        QTest::addColumn<QString>("dosyaAdi");
        QTest::addColumn<QByteArray>("aralik");
        QTest::addColumn<int>("durum");
        QTest::addColumn<qint64>("bas");
        QTest::addColumn<qint64>("uzunluk");  // -1: to the end
        QTest::newRow("none") << "uzun.mkv" << QByteArray() << 200 << 0LL << -1LL;
        QTest::newRow("from - to") << "uzun.mkv" << QByteArray("bytes=1000-1999") << 206 << 1000LL << 1000LL;
        QTest::newRow("from on") << "uzun.mkv" << QByteArray("bytes=1500000-") << 206 << 1500000LL << -1LL;
        QTest::newRow("the last 500") << "uzun.mkv" << QByteArray("bytes=-500") << 206 << -500LL << 500LL;
        QTest::newRow("one byte") << "uzun.mp4" << QByteArray("bytes=7-7") << 206 << 7LL << 1LL;
        QTest::newRow("end past the file") << "uzun.mp4" << QByteArray("bytes=100-99999999") << 206 << 100LL << -1LL;
        QTest::newRow("start past the file") << "uzun.mp4" << QByteArray("bytes=99999999-") << 416 << 0LL << 0LL;
        QTest::newRow("several") << "uzun.mp4" << QByteArray("bytes=0-10,20-30") << 416 << 0LL << 0LL;
    }
    void aralik() {
        QFETCH(QString, dosyaAdi);
        QFETCH(QByteArray, aralik);
        QFETCH(int, durum);
        QFETCH(qint64, bas);
        QFETCH(qint64, uzunluk);
        const QByteArray icerik = dosya(dosyaAdi);
        QVERIFY(icerik.size() > 1000000);
        const qint64 boyut = icerik.size();
        if (bas < 0) bas += boyut;
        if (uzunluk < 0) uzunluk = boyut - bas;
        const Xtream x = istemci(_demo);
        const QString adres = dosyaAdi.endsWith(u".mkv") ? x.filmAdresi(_filmMkv, QStringLiteral("mkv"))
                                                         : x.filmAdresi(_filmMp4, QStringLiteral("mp4"));
        HamIstek istek;
        QVERIFY(istek.ac(adres, aralik.isEmpty() ? Basliklar{} : Basliklar{{"Range", aralik}}));
        QCOMPARE(istek.durum, durum);
        if (durum == 416) {
            QCOMPARE(istek.baslik("Content-Range"), "bytes */" + QByteArray::number(boyut));
            return;
        }
        QCOMPARE(istek.baslik("Accept-Ranges"), QByteArray("bytes"));
        QCOMPARE(istek.baslik("Content-Length").toLongLong(), uzunluk);
        if (durum == 206)
            QCOMPARE(istek.baslik("Content-Range"), "bytes " + QByteArray::number(bas) + '-' +
                                                        QByteArray::number(bas + uzunluk - 1) + '/' +
                                                        QByteArray::number(boyut));
        istek.tamamla();
        QCOMPARE(istek.govde.size(), uzunluk);
        QVERIFY(istek.govde == icerik.mid(bas, uzunluk));
        QVERIFY(istek.acik());  // the connection stays for the next request
    }

    // A live stream comes in real time: after about two seconds of reading, a client holds
    // little more than the first second and those two seconds, far less than the clip.
    void canliHiz_data() {
        QTest::addColumn<QString>("adres");
        const Xtream x = istemci(_demo);
        QTest::newRow("live") << x.yayinAdresi(_ilerlemeli);
        QTest::newRow("radio") << x.yayinAdresi(_radyo);
    }
    void canliHiz() {
        QFETCH(QString, adres);
        HamIstek istek;
        QElapsedTimer sure;
        sure.start();
        QVERIFY(istek.ac(adres));
        QCOMPARE(istek.durum, 200);
        QVERIFY(istek.baslik("Content-Length").isEmpty());
        istek.oku(1LL << 30, 2000);
        const double gecen = static_cast<double>(sure.elapsed()) / 1000;
        QVERIFY(!istek.kapandi);
        QVERIFY(!istek.govde.isEmpty());
        QCOMPARE(istek.govde.at(0), '\x47');
        // The first second at once, then real time; the bound allows for the video's uneven rate.
        const qint64 sinir = canliSiniri(gecen + 1);
        QVERIFY2(istek.govde.size() <= sinir, qPrintable(QStringLiteral("%1 bytes in %2 s").arg(istek.govde.size()).arg(gecen)));
        QVERIFY(sinir < dosya(QStringLiteral("canli.ts")).size() / 2);
    }

    // Live HLS: a window of the newest five segments, numbered on; a segment is MPEG-TS, and
    // the last segment of one turn of the clip runs on into the first of the next with no
    // jump in any stream's time stamps.
    void hls_data() {
        QTest::addColumn<Kanal>("kanal");
        QTest::addColumn<QString>("onek");
        QTest::newRow("live") << _ilerlemeli << "canli_";
        QTest::newRow("radio") << _radyo << "radyo_";
    }
    void hls() {
        QFETCH(Kanal, kanal);
        QFETCH(QString, onek);
        const Xtream x = istemci(_demo);
        const HttpYanit liste = QCoro::waitFor(Ag::al(QUrl(x.yayinAdresi(kanal, QStringLiteral("m3u8"))), Panel::uaBaslik(), 10000, YanitSiniri::katalog));
        QCOMPARE(liste.durum, 200);
        const QList<QByteArray> satirlar = liste.govde.trimmed().split('\n');
        QCOMPARE(satirlar.first(), QByteArray("#EXTM3U"));
        QVERIFY(!liste.govde.contains("#EXT-X-ENDLIST"));
        qint64 sira = -1;
        QList<QByteArray> parcalar;
        for (const QByteArray &s : satirlar) {
            if (s.startsWith("#EXT-X-MEDIA-SEQUENCE:")) sira = s.mid(22).toLongLong();
            else if (!s.startsWith('#')) parcalar.append(s);
        }
        QCOMPARE(parcalar.size(), 5);
        for (qsizetype i = 0; i < parcalar.size(); ++i)
            QCOMPARE(parcalar[i], kanal.sid.toUtf8() + '/' + QByteArray::number(sira + i) + ".ts");

        // The segments of one turn, from the playlist the build made.
        const qsizetype tur = QDir(QDir(kMedya).filePath(QStringLiteral("hls"))).entryList({onek + QStringLiteral("*.ts")}).size();
        QVERIFY(tur >= 10);
        const QString taban = x.yayinAdresi(kanal, QStringLiteral("m3u8")).chopped(5) + u'/';
        QByteArray ardArda;
        for (qint64 n : {qint64(parcalar.last().split('/').last().chopped(3).toLongLong()), qint64(tur - 1), qint64(tur)}) {
            const HttpYanit parca = QCoro::waitFor(Ag::al(QUrl(taban + QString::number(n) + QStringLiteral(".ts")), Panel::uaBaslik(), 10000, YanitSiniri::katalog));
            QCOMPARE(parca.durum, 200);
            QVERIFY(!parca.govde.isEmpty() && parca.govde.size() % 188 == 0 && parca.govde.at(0) == '\x47');
            if (n != tur - 1 && n != tur) continue;
            ardArda += parca.govde;
        }
        const QString yol = _dizin.filePath(QStringLiteral("ardarda.ts"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ardArda);
        f.close();
        const auto damgalar = zamanDamgalari(yol);
        QVERIFY(!damgalar.empty());
        for (const auto &[akis, d] : damgalar) {
            QVERIFY(d.size() > 20);
            const qint64 adim = d[1] - d[0];
            QVERIFY(adim == 3600 || adim == 1920);  // a frame at 25 fps, or 1024 samples at 48 kHz
            for (qsizetype i = 1; i < d.size(); ++i)
                QVERIFY2(d[i] - d[i - 1] == adim, qPrintable(QStringLiteral("stream %1: %2 -> %3").arg(akis).arg(d[i - 1]).arg(d[i])));
        }
    }

    // Stream faults by id: 404, a cut connection, a stall with the connection kept open; a
    // live stream's after about its seconds of media, a film's file exactly where second N
    // begins. Other streams are not touched.
    void arizalar_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<Basliklar>("basliklar");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("sonu");       // "404", "kes", "takil" or "akar" (goes on)
        QTest::addColumn<qint64>("tamUzunluk");  // the exact body length, or -1
        QTest::addColumn<qint64>("enFazla");     // otherwise at most this many bytes
        const Xtream x = istemci(_arizali);
        const qint64 mkvKesim = filmKesimi(QStringLiteral("uzun.mkv"), 5),
                     mp4Kesim = filmKesimi(QStringLiteral("uzun.mp4"), 100);
        QTest::newRow("404 live") << x.yayinAdresi(_radyo) << Basliklar{} << 404 << "404" << 0LL << 0LL;
        QTest::newRow("404 HLS") << x.yayinAdresi(_radyo, QStringLiteral("m3u8")) << Basliklar{} << 404 << "404" << 0LL << 0LL;
        QTest::newRow("404 segment") << x.yayinAdresi(_radyo, QStringLiteral("m3u8")).chopped(5) + QStringLiteral("/4.ts")
                                     << Basliklar{} << 404 << "404" << 0LL << 0LL;
        QTest::newRow("404 episode") << bolumAdresi(_arizali, _bolum, _bolumUzantisi) << Basliklar{} << 404 << "404" << 0LL
                                     << 0LL;
        QTest::newRow("cut live") << x.yayinAdresi(_gecmeli) << Basliklar{} << 200 << "kes" << -1LL << canliSiniri(2);
        QTest::newRow("stalled live") << x.yayinAdresi(_ilerlemeli) << Basliklar{} << 200 << "takil" << -1LL << canliSiniri(2);
        QTest::newRow("cut film") << x.filmAdresi(_filmMp4, QStringLiteral("mp4")) << Basliklar{} << 200 << "kes" << mp4Kesim
                                  << 0LL;
        QTest::newRow("cut episode") << bolumAdresi(_arizali, _kesilenBolum, _kesilenBolumUzantisi) << Basliklar{} << 200
                                     << "kes" << filmKesimi(QStringLiteral("film.") + _kesilenBolumUzantisi, 10) << 0LL;
        QTest::newRow("stalled film") << x.filmAdresi(_filmMkv, QStringLiteral("mkv")) << Basliklar{} << 200 << "takil"
                                      << mkvKesim << 0LL;
        QTest::newRow("stalled film, range across") << x.filmAdresi(_filmMkv, QStringLiteral("mkv"))
                                                    << Basliklar{{"Range", "bytes=" + QByteArray::number(mkvKesim - 100) + '-'}}
                                                    << 206 << "takil" << 100LL << 0LL;
        QTest::newRow("stalled film, range past") << x.filmAdresi(_filmMkv, QStringLiteral("mkv"))
                                                  << Basliklar{{"Range", "bytes=" + QByteArray::number(mkvKesim + 1000) + '-'}}
                                                  << 206 << "takil" << 0LL << 0LL;
        QTest::newRow("HLS of a stalled channel") << x.yayinAdresi(_ilerlemeli, QStringLiteral("m3u8")) << Basliklar{} << 200
                                                  << "akar" << -1LL << 0LL;
        QTest::newRow("another channel") << x.yayinAdresi(_baska) << Basliklar{} << 200 << "akar" << -1LL << 0LL;
        QTest::newRow("another film") << x.filmAdresi(_filmUzantisiz, QString()) << Basliklar{} << 200 << "akar"
                                      << qint64(dosya(QStringLiteral("uzun.mp4")).size()) << 0LL;
    }
    void arizalar() {
        QFETCH(QString, adres);
        QFETCH(Basliklar, basliklar);
        QFETCH(int, durum);
        QFETCH(QString, sonu);
        QFETCH(qint64, tamUzunluk);
        QFETCH(qint64, enFazla);
        HamIstek istek;
        QVERIFY(istek.ac(adres, basliklar));
        QCOMPARE(istek.durum, durum);
        if (sonu == u"404") return;
        if (sonu == u"akar") {
            // Whole when it has a length, else most of the first second.
            const bool uzunluklu = !istek.baslik("Content-Length").isEmpty();
            if (uzunluklu) istek.tamamla();
            else istek.oku(canliSiniri(0.5), 20000);
            QVERIFY(!istek.govde.isEmpty());
            if (uzunluklu) QCOMPARE(istek.govde.size(), istek.baslik("Content-Length").toLongLong());
            if (tamUzunluk >= 0) QCOMPARE(istek.govde.size(), tamUzunluk);
            QVERIFY(istek.acik());
            return;
        }
        // A stall shows as silence: wait for a quiet spell, then a while more.
        istek.sessizligeKadarOku(2000, 30000);
        if (sonu == u"takil") {
            const qsizetype once = istek.govde.size();
            istek.oku(1LL << 30, 1500);
            QCOMPARE(istek.govde.size(), once);
            QVERIFY(istek.acik());
        } else {
            QVERIFY(istek.kapandi);
        }
        if (tamUzunluk >= 0) {
            QCOMPARE(istek.govde.size(), tamUzunluk);
        } else {
            QVERIFY(!istek.govde.isEmpty());
            QVERIFY2(istek.govde.size() <= enFazla, qPrintable(QString::number(istek.govde.size())));
        }
    }

    // A client that goes lets its worker go, from a stall or a live stream: many more
    // clients than the server has workers come and go, and the server still answers.
    void istemciGidince_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<Basliklar>("basliklar");
        const Xtream x = istemci(_arizali);
        QTest::newRow("stalled film") << x.filmAdresi(_filmMkv, QStringLiteral("mkv"))
                                      << Basliklar{{"Range", "bytes=" + QByteArray::number(filmKesimi(QStringLiteral("uzun.mkv"), 6)) + '-'}};
        QTest::newRow("stalled live") << x.yayinAdresi(_durgun) << Basliklar{};
        QTest::newRow("live") << x.yayinAdresi(_baska) << Basliklar{};
    }
    void istemciGidince() {
        QFETCH(QString, adres);
        QFETCH(Basliklar, basliklar);
        for (int i = 0; i < 40; ++i) {
            HamIstek istek;
            QVERIFY2(istek.ac(adres, basliklar), qPrintable(QString::number(i)));
            QCOMPARE(istek.durum, basliklar.isEmpty() ? 200 : 206);
            istek.oku(1000, 300);
            istek.kapat();
        }
        const HttpYanit y = QCoro::waitFor(Ag::al(QUrl(_arizali.taban + QStringLiteral("/player_api.php?username=demo&password=demo")),
                                                  Panel::uaBaslik(), 10000, YanitSiniri::katalog));
        QCOMPARE(y.durum, 200);
    }

    // Stream requests are in the request log with the player's user agent.
    void istekKaydi() {
        const Xtream x = istemci(_demo);
        {
            HamIstek istek;
            QVERIFY(istek.ac(x.yayinAdresi(_gecmeli)));
            QCOMPARE(istek.durum, 200);
        }
        QCOMPARE(QCoro::waitFor(Ag::al(QUrl(x.filmAdresi(_filmMkv, QStringLiteral("mkv"))), Panel::uaBaslik(), 10000, YanitSiniri::katalog)).durum, 200);
        QFile f(_kayitDosyasi);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray ua = Panel::uaBaslik().first().second;
        QVERIFY(ua.startsWith("Pelinor.Win."));
        QSet<QString> yollar;
        for (const QByteArray &satir : f.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(satir).object();
            if (o.value(u"basliklar").toObject().value(u"User-Agent").toString().toUtf8() == ua && o.value(u"durum").toInt() == 200)
                yollar.insert(o.value(u"yol").toString());
        }
        QVERIFY(yollar.contains(QStringLiteral("/live/demo/demo/") + _gecmeli.sid + QStringLiteral(".ts")));
        QVERIFY(yollar.contains(QStringLiteral("/movie/demo/demo/") + _filmMkv + QStringLiteral(".mkv")));
    }

    // Bad fault options and a missing media folder end the program with 2 before it listens.
    void hataliSecenekler_data() {
        QTest::addColumn<QStringList>("argumanlar");
        QTest::newRow("no seconds") << QStringList{"--yayin-arizasi", _ilerlemeli.sid + ":takil"};
        QTest::newRow("negative seconds") << QStringList{"--yayin-arizasi", _ilerlemeli.sid + ":kes:-1"};
        QTest::newRow("unknown fault") << QStringList{"--yayin-arizasi", _ilerlemeli.sid + ":dur:3"};
        QTest::newRow("not an id") << QStringList{"--yayin-arizasi", "abc:404"};
        QTest::newRow("unknown id") << QStringList{"--yayin-arizasi", "5:404"};
        QTest::newRow("twice") << QStringList{"--yayin-arizasi", _radyo.sid + ":404", "--yayin-arizasi", _radyo.sid + ":kes:1"};
        QTest::newRow("no media") << QStringList{"--medya", _dizin.filePath(QStringLiteral("yok"))};
    }
    void hataliSecenekler() {
        QFETCH(QStringList, argumanlar);
        QProcess p;
        p.start(QStringLiteral(PELINOR_DEMO), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + argumanlar);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QVERIFY(p.readAllStandardError().startsWith("pelinor-demo: "));
    }
};

QTEST_GUILESS_MAIN(TstDemoMedya)
#include "tst_demo_medya.moc"
