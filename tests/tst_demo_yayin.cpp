// The demo provider's stream server, run as the real program and read with the application's
// own stream server client and content store: the small catalogue (counts, radio, the adult
// category, the newest films, details, the guide, pictures), the odd entries both catalogues end
// with, accounts, the request log, the fault options, bad options, and the big catalogue's counts.
#include "demo_sureci.h"
#include "ag/ag.h"
#include "depolar/ayar.h"
#include "temel/hata.h"
#include "panel/panel.h"
#include "xtream/arsiv.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "gorev.h"

#include <algorithm>
#include <limits>
#include <optional>

using Beklenenler = QList<QPair<QString, QString>>;  // operation -> error prefix (empty: success)

namespace {

// The log checks in istekKaydi and arsiv spell these two values out inside their expected query
// and path texts, so a change here must be repeated there.
const QString kKullanici = QStringLiteral("demo"), kSifre = QStringLiteral("demo");

// Loads the content store as the program does after sign-in; the failure text, or empty.
QString yukle(const QString &taban) {
    // The object has the shape of a successful sign-in answer, with the demo's address as the
    // domain. What gets loaded lands in the static members of Veri, so the tests read it there and
    // not from a return value.
    return hatasi(Veri::yukle(QJsonObject{{"durum", "ok"}, {"domain", taban}, {"username", kKullanici}, {"password", kSifre}}));
}

// Blocks until the coroutine has finished, so a test can use the answer on its next line. It waits
// for the complete body, which rules it out for a stream that goes on; akisBasi is for those.
HttpYanit al(const QUrl &adres, int sureMs = 10000) {
    return QCoro::waitFor(Ag::al(adres, Panel::uaBaslik(), sureMs, YanitSiniri::katalog));
}

// Text that does not parse gives an empty object and no error. Callers notice because the values
// they then look up are missing and their comparisons fail.
QJsonObject jsonNesne(const QByteArray &metin) {
    return QJsonDocument::fromJson(metin).object();
}

// One operation of the client against a demo: the failure text, or empty for success.
QString islemHatasi(const Xtream &x, const QString &islem) {
    // The names are the labels used in the table of arizalar_data; a new label there needs a
    // branch here.
    if (islem == u"kanallar") return sonuc(x.canliKanallar()).second;
    if (islem == u"kategoriler") return sonuc(x.canliKategoriler()).second;
    if (islem == u"filmler") return sonuc(x.filmler()).second;
    if (islem == u"hesap") return sonuc(x.hesap()).second;
    // Sends the film list request through al and not through x.filmler(), because this is how the
    // test sets its own short time limit. The action is the same, so a fault restricted to
    // get_vod_streams still applies.
    if (islem == u"filmler, 500 ms") {
        const Xtream::Parametreler p{{QStringLiteral("action"), QStringLiteral("get_vod_streams")}};
        return al(x._adres(p), 500).hata;
    }
    // A misspelt label has to stop the program: an empty return would read as success, and the row
    // would pass without having tested anything.
    qFatal("unknown operation %s", qPrintable(islem));
}

// The status of a stream request and its first bytes; the stream is dropped once they came.
std::pair<int, QByteArray> akisBasi(const QString &adres) {
    // The manager is local and outlives the reply, which is deleted by hand before the function
    // returns.
    QNetworkAccessManager ag;
    QNetworkRequest istek{QUrl(adres)};
    QNetworkReply *cevap = ag.get(istek);
    QByteArray govde;
    QElapsedTimer sure;
    sure.start();
    // Three things end the wait: a finished reply, such as a short error answer, four transport
    // stream packets (188 * 4 = 752 bytes), or ten seconds. The loop does not depend on the stream
    // ending by itself.
    while (!cevap->isFinished() && govde.size() < 188 * 4 && sure.elapsed() < 10000) {
        // The reply makes progress only while events are processed. Reading right after this call
        // also collects what arrived together with the end of the reply, before the loop condition
        // stops the loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        govde += cevap->readAll();
    }
    // Read before the abort. If no status line has come by then, the attribute is invalid and the
    // result is 0, which matches none of the statuses the tests expect.
    const int durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    cevap->abort();
    delete cevap;
    return {durum, govde};
}

// Title endings of the two odd series. ekleriDenetle looks them up by these, and detaylar leaves
// out the series that carry them.
const QString kIsimsiz = QStringLiteral("İsimsiz Bölümler"), kBolumsuz = QStringLiteral("Bölümsüz Dizi");

// Finds the first entry whose title ends with the text, or gives null. The pointer refers into the
// list passed in, so that list must be a named one that stays unchanged while the pointer is used.
const Afis *adiyla(const QList<Afis> &liste, const QString &son) {
    const auto it = std::find_if(liste.cbegin(), liste.cend(), [&](const Afis &a) { return a.ad.endsWith(son); });
    return it == liste.cend() ? nullptr : &*it;
}

// The odd entries at the end of both catalogues: the adult film and series categories first in
// the server's order (and the only adult ones), an empty film category, "İSTANBUL IŞIKLARI", a
// series with episodes titled "" or as the series, a series without episodes; all older than
// every other entry.
void ekleriDenetle(const Xtream &x) {
    // One pass for films and one for series, with the same checks and different expected numbers:
    // three adult films and one empty category, then two adult series and no empty category.
    for (const bool dizi : {false, true}) {
        const auto kategoriler = sonuc(dizi ? x.diziKategoriler() : x.filmKategoriler());
        const auto afisler = sonuc(dizi ? x.diziler() : x.filmler());
        // A failed check returns from this helper only and not from the test that called it. Both
        // callers therefore have nothing after the call that relies on it.
        QVERIFY(kategoriler.first && afisler.first);
        // Number of entries by category id. A category without entries has no key at all, which
        // the empty category count below relies on, so look-ups must use value() or contains();
        // operator[] would add the key.
        QHash<QString, int> sayilar;
        for (const Afis &a : *afisler.first) ++sayilar[a.kategoriId];
        QList<Kategori> yetiskin;
        for (const Kategori &k : *kategoriler.first)
            if (Ayar::yetiskinMi(k.ad)) yetiskin << k;
        // This must hold before first() is used on the list in the next lines.
        QCOMPARE(yetiskin.size(), 1);
        QCOMPARE(kategoriler.first->first(), yetiskin.first());
        QCOMPARE(sayilar.value(yetiskin.first().id), dizi ? 2 : 3);
        // Counts the categories whose id no entry refers to.
        const auto bos = std::count_if(kategoriler.first->cbegin(), kategoriler.first->cend(),
                                       [&](const Kategori &k) { return !sayilar.contains(k.id); });
        QCOMPARE(bos, qsizetype(dizi ? 0 : 1));
        // Older than the rest: the last four entries.
        qint64 enEskiSiradan = std::numeric_limits<qint64>::max(), enYeniEk = 0;
        // The odd entries are told apart by position. In a list of 40, indexes 0 to 35 feed the
        // minimum of the ordinary ones and 36 to 39 the maximum of the odd ones. The comparison
        // after the loop is strict, so an equal time fails too.
        for (qsizetype i = 0; i < afisler.first->size(); ++i) {
            const qint64 e = afisler.first->at(i).eklenme;
            if (i < afisler.first->size() - 4) enEskiSiradan = std::min(enEskiSiradan, e);
            else enYeniEk = std::max(enYeniEk, e);
        }
        QVERIFY(enYeniEk < enEskiSiradan);
    }

    // The list is copied out of the temporary result, so that the pointers from adiyla remain
    // valid below.
    const QList<Afis> filmler = *sonuc(x.filmler()).first;
    const Afis *istanbul = adiyla(filmler, QStringLiteral("İSTANBUL IŞIKLARI"));
    QVERIFY(istanbul);
    // The search matched only the ending; this shows that nothing stands before it and that the
    // dotted and dotless capital letters came through unchanged.
    QCOMPARE(istanbul->ad, QStringLiteral("İSTANBUL IŞIKLARI"));
    QVERIFY(!sonuc(x.filmBilgi(istanbul->id)).first->ozet.isEmpty());

    const QList<Afis> diziler = *sonuc(x.diziler()).first;
    const Afis *isimsiz = adiyla(diziler, kIsimsiz), *bolumsuz = adiyla(diziler, kBolumsuz);
    QVERIFY(isimsiz && bolumsuz);
    const auto b = sonuc(x.diziBilgi(isimsiz->id));
    QVERIFY2(b.first, qPrintable(b.second));
    // A set of the distinct episode titles over the seasons. The empty title and the series' own
    // title account for two members, so a size above two proves that at least one episode has a
    // title of its own.
    QSet<QString> adlar;
    for (const auto &[sezon, bolumler] : b.first->sezonlar)
        for (const Bolum &bolum : bolumler) adlar.insert(bolum.ad);
    // QString() is a null string, but Qt compares and hashes it like an empty one, so a title sent
    // as "" is found.
    QVERIFY(adlar.contains(QString()));
    QVERIFY(adlar.contains(isimsiz->ad));
    QVERIFY(adlar.size() > 2);  // and some of their own
    // A series without episodes is a successful answer with a description and no seasons. That
    // differs from an unknown id, for which detaylar expects an empty record.
    const auto yok = sonuc(x.diziBilgi(bolumsuz->id));
    QVERIFY2(yok.first, qPrintable(yok.second));
    QVERIFY(yok.first->sezonlar.empty());
    QVERIFY(!yok.first->bilgi.ozet.isEmpty());
}

}  // namespace

// Tests with the default options share one demo process, started in initTestCase. Those that need
// other options start a Demo of their own and must pass its address to the client themselves,
// because istemci() points at the shared one.
class TstDemoYayin : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    // Declared after _dizin and so destroyed before it: the process object goes first, then the
    // directory that holds its log and device file.
    Demo _demo;
    // Set in initTestCase and read back by kayitSatirlari; it collects the requests of the tests
    // that use the shared demo.
    QString _kayitDosyasi;

    Xtream istemci(const QString &kullanici = kKullanici, const QString &sifre = kSifre) const {
        return Xtream(_demo.taban, kullanici, sifre);
    }

    // Reads the whole log again at each call, one JSON object to a line. The newline at the end
    // leaves an empty last piece, which is skipped: "a\nb\n" splits into "a", "b" and "". A log
    // that cannot be opened gives an empty list, and the look-ups on it then fail.
    QList<QJsonObject> kayitSatirlari() {
        QFile f(_kayitDosyasi);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QList<QJsonObject> satirlar;
        const QList<QByteArray> parcalar = f.readAll().split('\n');
        for (const QByteArray &s : parcalar)
            if (!s.isEmpty()) satirlar.append(jsonNesne(s));
        return satirlar;
    }

private Q_SLOTS:
    // Qt Test runs this before the other tests and skips them if a check in it fails, so they can
    // take the running demo for granted.
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        // Set before the demo starts, so that this process and the child that inherits its
        // environment look for XDG configuration in the temporary directory and not in the user's
        // own.
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        _kayitDosyasi = _dizin.filePath(QStringLiteral("istekler.jsonl"));
        // A device with an account of its own, which the stream server must know too.
        const QString cihazlar = _dizin.filePath(QStringLiteral("cihazlar.json"));
        // The password holds a space and an ampersand, so signing in with it works only if the
        // client encodes the query and the server decodes it. The hesaplar table repeats these two
        // values and must stay equal to them.
        QFile f(cihazlar);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("AA:BB:CC:DD:EE:01"),
                                           QJsonObject{{QStringLiteral("username"), QStringLiteral("ikinci")},
                                                       {QStringLiteral("password"), QStringLiteral("p 2&")}}}})
                    .toJson());
        // Closing writes the buffered text out, so the file is complete before the demo process is
        // told to read it.
        f.close();
        QVERIFY(_demo.baslat({QStringLiteral("--kayit"), _kayitDosyasi, QStringLiteral("--cihazlar"), cihazlar}));
    }

    // Runs after each test function and each data row. The content store is static, so without
    // this a test could pass on lists that an earlier one had loaded.
    void cleanup() { Veri::_bosalt(); }

    // The start-up load of the program, then the full lists: counts, the TV and radio split,
    // the adult category hidden by the parental rule, the 20 newest films, pictures.
    void kucukKatalog() {
        QCOMPARE(yukle(_demo.taban), QString());
        // Six categories are four visible TV ones, one for radio and one for adults, as the checks
        // further down confirm one by one.
        QCOMPARE(Veri::kategoriler.size(), 6);
        QCOMPARE(Veri::kanallar.size(), 40);
        QCOMPARE(Veri::radyolar.size(), 8);
        // One set over both lists: its size reaches 40 + 8 = 48 only if no stream id is repeated,
        // within a list or between TV and radio.
        QSet<QString> sidler;
        for (const QList<Kanal> *liste : {&Veri::kanallar, &Veri::radyolar})
            for (const Kanal &k : *liste) {
                QVERIFY(!k.ad.isEmpty() && !k.kategoriId.isEmpty());
                sidler.insert(k.sid);
            }
        QCOMPARE(sidler.size(), 48);
        QCOMPARE(Veri::radyoKategoriler().size(), 1);
        for (const Kanal &r : std::as_const(Veri::radyolar)) QCOMPARE(r.kategoriId, Veri::radyoKategoriler().first().id);
        // Most channels name a guide channel.
        const auto rehberli = std::count_if(Veri::kanallar.cbegin(), Veri::kanallar.cend(),
                                            [](const Kanal &k) { return !k.epgId.isEmpty(); });
        QVERIFY2(rehberli >= 30, qPrintable(QString::number(rehberli)));

        // Exactly one adult category, with channels; the parental rule hides them.
        QList<Kategori> yetiskin;
        for (const Kategori &k : std::as_const(Veri::kategoriler))
            if (Ayar::yetiskinMi(k.ad)) yetiskin.append(k);
        QCOMPARE(yetiskin.size(), 1);
        const auto gizli = std::count_if(Veri::kanallar.cbegin(), Veri::kanallar.cend(),
                                         [&](const Kanal &k) { return k.kategoriId == yetiskin.first().id; });
        QVERIFY(gizli > 0);
        // The count below holds only while the adult setting is off. Checking it first separates a
        // wrong starting state from a wrong filter.
        QVERIFY(!Ayar::yetiskin);
        QCOMPARE(Veri::gorunurKanallar().size(), qsizetype(40 - gizli));
        QCOMPARE(Veri::tvKategoriler().size(), 4);

        QVERIFY(Veri::hesap.value(u"auth").toInt() == 1);
        QCOMPARE(Veri::hesap.value(u"status").toString(), QStringLiteral("Active"));
        // The expiry is sent as text holding seconds since the epoch. It has to lie 30 * 86400 =
        // 2592000 seconds from now, with an hour of tolerance either way.
        const qint64 bitis = Veri::hesap.value(u"exp_date").toString().toLongLong();
        QVERIFY(qAbs(bitis - QDateTime::currentSecsSinceEpoch() - 30 * 86400) < 3600);

        const Xtream x = istemci();
        const auto filmler = sonuc(x.filmler());
        QVERIFY2(filmler.first, qPrintable(filmler.second));
        QCOMPARE(filmler.first->size(), 40);
        QCOMPARE(sonuc(x.filmKategoriler()).first->size(), 6);
        QCOMPARE(sonuc(x.diziler()).first->size(), 14);
        QCOMPARE(sonuc(x.diziKategoriler()).first->size(), 4);

        // The newest 20 are the 20 largest "added" of the full list, newest first.
        QList<Afis> sirali = *filmler.first;
        std::sort(sirali.begin(), sirali.end(), [](const Afis &a, const Afis &b) { return a.eklenme > b.eklenme; });
        QCOMPARE(Veri::filmler.size(), 20);
        QSet<QString> beklenenIdler;
        // Times are compared place by place but ids as a set. std::sort does not keep the order of
        // equal elements, so two films added in the same second may stand in either order without
        // failing the test.
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(Veri::filmler[i].eklenme, sirali[i].eklenme);
            beklenenIdler.insert(sirali[i].id);
        }
        QSet<QString> yeniIdler;
        for (const Afis &a : std::as_const(Veri::filmler)) yeniIdler.insert(a.id);
        QCOMPARE(yeniIdler, beklenenIdler);
        QCOMPARE(Veri::diziler.size(), 14);

        // Ratings: some empty, the rest as the client writes them; extensions and posters.
        static const QRegularExpression puanBicimi(QStringLiteral("^[0-9](\\.[0-9])?$"));
        int bosPuan = 0;
        for (const Afis &a : std::as_const(*filmler.first)) {
            // An entry whose time was missing and came out as 0 fails here, which also keeps the
            // sorting check above meaningful.
            QVERIFY2(a.eklenme > 1500000000, qPrintable(a.id));
            if (a.puan.isEmpty()) ++bosPuan;
            else QVERIFY2(puanBicimi.match(a.puan).hasMatch(), qPrintable(a.puan));
            // A missing poster is allowed, but one that is given must point at this demo, so the
            // address has to follow the port it runs on.
            QVERIFY(a.resim.isEmpty() || a.resim.startsWith(_demo.taban + QStringLiteral("/resim/afis/")));
        }
        // Both kinds have to occur, or one branch of the loop above would go untested.
        QVERIFY(bosPuan > 0 && bosPuan < 40);

        // A logo is a PNG served by the demo; the channel's stream address is served too (its
        // HLS form here, which ends; tst_demo_medya reads the streams).
        const Kanal &ilk = Veri::kanallar.first();
        QVERIFY(ilk.logo.startsWith(_demo.taban + QStringLiteral("/resim/logo/")));
        const HttpYanit logo = al(QUrl(ilk.logo));
        QCOMPARE(logo.durum, 200);
        // The eight bytes are the PNG signature, so the body is tested as an image and an error
        // page sent with status 200 would fail.
        QVERIFY(logo.govde.startsWith("\x89PNG\r\n\x1a\n"));
        const HttpYanit hls = al(QUrl(x.yayinAdresi(ilk, QStringLiteral("m3u8"))));
        QCOMPARE(hls.durum, 200);
        QVERIFY(hls.govde.startsWith("#EXTM3U\n"));
    }

    // Film and series details by id; unknown ids give the empty records.
    void detaylar() {
        const Xtream x = istemci();
        const QList<Afis> filmler = *sonuc(x.filmler()).first;
        static const QRegularExpression yilBicimi(QStringLiteral("^(19|20)[0-9]{2}$"));
        // Three films are enough for the fields. Rating and extension must also equal those in the
        // list, since the same film is described by two different answers.
        for (const Afis &f : filmler.mid(0, 3)) {
            const auto b = sonuc(x.filmBilgi(f.id));
            QVERIFY2(b.first, qPrintable(b.second));
            QVERIFY(!b.first->ozet.isEmpty() && !b.first->oyuncular.isEmpty() && !b.first->tur.isEmpty());
            QVERIFY2(yilBicimi.match(b.first->yil).hasMatch(), qPrintable(b.first->yil));
            QVERIFY(!b.first->sure.isEmpty());
            QCOMPARE(b.first->puan, f.puan);
            QCOMPARE(b.first->uzanti, f.uzanti);
        }
        // An unknown film is a successful answer that compares equal to a default Bilgi, not a
        // failure.
        QCOMPARE(*sonuc(x.filmBilgi(QStringLiteral("5"))).first, Bilgi());

        const QList<Afis> diziler = *sonuc(x.diziler()).first;
        // Collected over the series in one set, so an episode id used twice lowers the final
        // count.
        QSet<QString> bolumIdleri;
        for (const Afis &d : diziler) {
            // One has empty episode titles and the other has no seasons, so both would fail the
            // checks meant for ordinary series.
            if (d.ad.endsWith(kIsimsiz) || d.ad.endsWith(kBolumsuz)) continue;  // see ekler
            const auto b = sonuc(x.diziBilgi(d.id));
            QVERIFY2(b.first, qPrintable(b.second));
            const DiziBilgi &dizi = *b.first;
            QVERIFY(!dizi.bilgi.ozet.isEmpty());
            QVERIFY2(dizi.sezonlar.size() >= 1 && dizi.sezonlar.size() <= 3, qPrintable(d.id));
            // Seasons have to come in the order 1, 2, 3 with no gap, and the episodes inside a
            // season count up from 1 in the same way.
            int beklenenSezon = 1;
            for (const auto &[sezon, bolumler] : dizi.sezonlar) {
                QCOMPARE(sezon, beklenenSezon++);
                QVERIFY(bolumler.size() >= 3);
                for (int i = 0; i < bolumler.size(); ++i) {
                    const Bolum &bolum = bolumler[i];
                    QCOMPARE(bolum.no, i + 1);
                    QCOMPARE(bolum.sezon, sezon);
                    QVERIFY(!bolum.ad.isEmpty() && !bolum.sure.isEmpty() && !bolum.ozet.isEmpty());
                    QVERIFY(!bolum.uzanti.isEmpty());
                    bolumIdleri.insert(bolum.id);
                }
            }
        }
        // Of the 14 series two are left out, and twelve with at least one season of three episodes
        // make 36. Fewer than 30 different ids therefore means that ids are being shared.
        QVERIFY(bolumIdleri.size() >= 30);
        const auto yok = sonuc(x.diziBilgi(QStringLiteral("9")));
        QVERIFY(yok.first && yok.first->sezonlar.empty());
        QCOMPARE(yok.first->bilgi, Bilgi());
    }

    void ekler() { ekleriDenetle(istemci()); }

    // The short guide: Base64 titles and descriptions, the programme on now first, then the
    // ones after it; the full table around now agrees with it; radio has none.
    void rehber() {
        QCOMPARE(yukle(_demo.taban), QString());
        const Xtream x = istemci();
        // Fetches the guide as raw JSON and not through the client's own reader, so that the
        // encoding and the time texts are checked as they were sent.
        auto istek = [&](const QString &eylem, const QString &sid) {
            Xtream::Parametreler p{{QStringLiteral("action"), eylem}, {QStringLiteral("stream_id"), sid}};
            // The limit is what makes the expected length of the short guide three.
            if (eylem == u"get_short_epg") p.append({QStringLiteral("limit"), QStringLiteral("3")});
            const HttpYanit y = al(x._adres(p));
            // A failed request gives an array with one text in it. An empty array would look like
            // a channel without a guide, which is just what the last checks of this test expect.
            return y.durum == 200 ? jsonNesne(y.govde).value(u"epg_listings").toArray() : QJsonArray{QStringLiteral("HTTP")};
        };
        const auto kanal = std::find_if(Veri::kanallar.cbegin(), Veri::kanallar.cend(),
                                        [](const Kanal &k) { return !k.epgId.isEmpty(); });
        QVERIFY(kanal != Veri::kanallar.cend());
        const qint64 simdi = QDateTime::currentSecsSinceEpoch();
        const QJsonArray kisa = istek(QStringLiteral("get_short_epg"), kanal->sid);
        QCOMPARE(kisa.size(), 3);
        // End of the programme before; 0 marks the first one, which has nothing to join. From the
        // second on, a start must equal this value, so gaps and overlaps both fail.
        qint64 oncekiSon = 0;
        for (const QJsonValue &d : kisa) {
            const QJsonObject p = d.toObject();
            for (const char *alan : {"title", "description"}) {
                const QByteArray ham = p.value(QLatin1String(alan)).toString().toLatin1();
                // With this flag, characters outside the Base64 alphabet are an error; by default
                // Qt skips them, and a title sent as plain text could pass as decoded.
                const auto cozulen = QByteArray::fromBase64Encoding(ham, QByteArray::AbortOnBase64DecodingErrors);
                QVERIFY2(cozulen && !cozulen.decoded.isEmpty() && cozulen.decoded != ham, ham.constData());
                // Bytes that are not valid UTF-8 turn into the replacement character, so finding
                // none shows that the text was encoded as UTF-8.
                QVERIFY(!QString::fromUtf8(cozulen.decoded).contains(QChar::ReplacementCharacter));
            }
            // The times must be sent as texts. A JSON number gives an empty string here and so 0,
            // and with both at 0 the check bas < son fails.
            const qint64 bas = p.value(u"start_timestamp").toString().toLongLong(),
                         son = p.value(u"stop_timestamp").toString().toLongLong();
            QVERIFY(bas < son);
            if (oncekiSon) QCOMPARE(bas, oncekiSon);
            oncekiSon = son;
            QCOMPARE(p.value(u"channel_id").toString(), kanal->epgId);
            // The date-time texts are the server's local time (UTC+3).
            QCOMPARE(p.value(u"start").toString(),
                     QDateTime::fromSecsSinceEpoch(bas, Qt::OffsetFromUTC, 3 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        }
        const qint64 ilkBas = kisa[0].toObject().value(u"start_timestamp").toString().toLongLong();
        const qint64 ilkSon = kisa[0].toObject().value(u"stop_timestamp").toString().toLongLong();
        // The clock was read before the request, so a programme that began in between may start
        // slightly after it; five seconds cover that.
        QVERIFY(ilkBas <= simdi + 5 && simdi < ilkSon);

        const QJsonArray tablo = istek(QStringLiteral("get_simple_data_table"), kanal->sid);
        QVERIFY(tablo.size() > 24);
        // The table has to reach more than 12 hours back and more than 48 hours ahead, whichever
        // programme is on at the moment.
        QVERIFY(tablo.first().toObject().value(u"start_timestamp").toString().toLongLong() < simdi - 12 * 3600);
        QVERIFY(tablo.last().toObject().value(u"stop_timestamp").toString().toLongLong() > simdi + 48 * 3600);
        QJsonObject simdiki;
        for (const QJsonValue &d : tablo)
            if (d.toObject().value(u"now_playing").toInt() == 1) {
                // Still empty on the first match, so a second entry marked as playing fails. If
                // none is marked, the object stays empty and the comparison with the short guide
                // fails instead.
                QVERIFY(simdiki.isEmpty());
                simdiki = d.toObject();
            }
        QCOMPARE(simdiki.value(u"title"), kisa[0].toObject().value(u"title"));
        QCOMPARE(simdiki.value(u"start_timestamp"), kisa[0].toObject().value(u"start_timestamp"));

        QVERIFY(!Veri::radyolar.isEmpty());
        QCOMPARE(istek(QStringLiteral("get_short_epg"), Veri::radyolar.first().sid), QJsonArray());
        QCOMPARE(istek(QStringLiteral("get_simple_data_table"), QStringLiteral("99")), QJsonArray());
    }

    // The archive: the zone the server reports and writes its times in, the archived channels
    // and their guide marks, and the archive streams in the forms the server takes, with the
    // start read in the server's zone.
    void arsiv_data() {
        // An empty value in either column means that the option is left off the command line and
        // the demo's default is tested.
        QTest::addColumn<QString>("dilim");
        QTest::addColumn<QString>("bicim");  // the only form served; empty: both
        QTest::newRow("default zone, both forms") << "" << "";
        QTest::newRow("New York, path form") << "America/New_York" << "yol";
        QTest::newRow("Kolkata, query form") << "Asia/Kolkata" << "sorgu";
    }
    void arsiv() {
        QFETCH(QString, dilim);
        QFETCH(QString, bicim);
        // One log for each row. The hash turns the row's tag, which has spaces and commas, into a
        // plain number for the file name; it is wrapped in QByteArray so that the text is hashed
        // and not the pointer.
        const QString kayit = _dizin.filePath(QStringLiteral("arsiv-") + QString::number(qHash(QByteArray(QTest::currentDataTag()))) +
                                              QStringLiteral(".jsonl"));
        QStringList argumanlar{QStringLiteral("--kayit"), kayit};
        if (!dilim.isEmpty()) argumanlar << QStringLiteral("--saat-dilimi") << dilim;
        if (!bicim.isEmpty()) argumanlar << QStringLiteral("--arsiv-bicimi") << bicim;
        Demo demo;
        QVERIFY(demo.baslat(argumanlar));
        QCOMPARE(yukle(demo.taban), QString());
        const QString bolgeAdi = dilim.isEmpty() ? QStringLiteral("Europe/Istanbul") : dilim;
        const QTimeZone bolge(bolgeAdi.toUtf8());
        QCOMPARE(Veri::sunucuSaati.dilim, bolgeAdi);
        // time_now is the server's wall clock in its zone.
        const QDateTime simdi = QDateTime::currentDateTime();
        // The text carries no zone, so only its date and time fields are used and joined with the
        // server's zone. In New York in winter, 07:00 then means 12:00 UTC, whatever zone the test
        // machine is in.
        const QDateTime yerel = QDateTime::fromString(Veri::sunucuSaati.yerelZaman, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(qAbs(QDateTime(yerel.date(), yerel.time(), bolge).secsTo(simdi)) < 60);

        // Some TV channels are archived, for 3 or 7 days; no radio station is.
        QList<Kanal> arsivli;
        for (const Kanal &k : std::as_const(Veri::kanallar))
            if (k.arsiv) {
                QVERIFY2(k.arsivSuresi == 3 || k.arsivSuresi == 7, qPrintable(k.sid));
                arsivli << k;
            }
        // The upper bound also guarantees that the search for a channel without an archive below
        // finds one.
        QVERIFY(arsivli.size() >= 2 && arsivli.size() < Veri::kanallar.size() / 2);
        for (const Kanal &r : std::as_const(Veri::radyolar)) QVERIFY(!r.arsiv);
        const auto arsivsiz = std::find_if(Veri::kanallar.cbegin(), Veri::kanallar.cend(), [](const Kanal &k) { return !k.arsiv; });

        // The guide marks the programmes that have ended within the archive's days, and gives
        // its date-time texts in the server's zone.
        const Kanal k = arsivli.first();
        const Xtream x(demo.taban, kKullanici, kSifre);
        const HttpYanit tablo = al(x._adres({{QStringLiteral("action"), QStringLiteral("get_simple_data_table")},
                                             {QStringLiteral("stream_id"), k.sid}}));
        QCOMPARE(tablo.durum, 200);
        const QJsonArray girisler = jsonNesne(tablo.govde).value(u"epg_listings").toArray();
        // A failed request becomes an empty list, which the comparison of the two lengths reports.
        const QList<Program> programlar = sonuc(x.tumEpg(k.sid)).first.value_or(QList<Program>());
        QCOMPARE(programlar.size(), girisler.size());
        // Overwritten at each ended entry, so the last one in the table's order is kept.
        QJsonObject gecmis;  // the latest programme that has ended
        int isaretli = 0;
        for (const QJsonValue &d : girisler) {
            const QJsonObject g = d.toObject();
            const qint64 bas = g.value(u"start_timestamp").toString().toLongLong(),
                         son = g.value(u"stop_timestamp").toString().toLongLong();
            QCOMPARE(g.value(u"start").toString(),
                     QDateTime::fromSecsSinceEpoch(bas, bolge).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            // Five seconds are left on both sides for the gap between the test's clock and the
            // server's. A programme that ended three seconds ago may be marked or not, and it is
            // not picked as the past programme.
            const bool bitti = son <= simdi.toSecsSinceEpoch() - 5;
            if (g.value(u"has_archive").toInt() == 1) {
                ++isaretli;
                QVERIFY(son <= simdi.toSecsSinceEpoch() + 5);
            }
            if (bitti) gecmis = g;
        }
        QVERIFY(isaretli >= 4);
        QCOMPARE(gecmis.value(u"has_archive").toInt(), 1);
        for (const Program &p : programlar) QVERIFY(p.arsivde.has_value());
        const qint64 gecmisBas = gecmis.value(u"start_timestamp").toString().toLongLong();
        // The raw entry and the client's own Program are matched by start time, so that the
        // address the client builds can be compared with the text the server sent.
        const auto program = std::find_if(programlar.cbegin(), programlar.cend(),
                                          [&](const Program &p) { return p.bas.toSecsSinceEpoch() == gecmisBas; });
        QVERIFY(program != programlar.cend());
        QVERIFY(Arsiv::oynatilabilir(k, *program, simdi));

        // The start written from the guide's own text: "yyyy-MM-dd HH:mm:ss" -> "yyyy-MM-dd:HH-mm".
        const QString metin = gecmis.value(u"start").toString();
        // Cut out of the text with no conversion, which keeps it in the server's zone: from
        // "20:30:00" the hour at index 11 and the minute at index 14 give "20-30", and the seconds
        // are dropped.
        const QString baslangic = metin.left(10) + u':' + metin.mid(11, 2) + u'-' + metin.mid(14, 2);
        const std::optional<Arsiv> a = Arsiv::hesaptan();
        QVERIFY(a);
        for (const ArsivBicimi b : {ArsivBicimi::Yol, ArsivBicimi::Sorgu}) {
            const QString adres = a->adres(b, k, *program);
            QVERIFY2(adres.contains(baslangic), qPrintable(adres + QStringLiteral(" / ") + baslangic));
            // With no restriction both forms are served. With "yol" the path form compares true ==
            // true and the query form false == true; with "sorgu" the two results are the other
            // way round.
            const bool alinir = bicim.isEmpty() || (b == ArsivBicimi::Yol) == (bicim == u"yol");
            const auto [durum, bas] = akisBasi(adres);
            QCOMPARE(durum, alinir ? 200 : 404);
            // Transport stream packets are 188 bytes long and begin with 0x47, so finding it at
            // offsets 0 and 188 shows that the answer starts on a packet boundary.
            if (alinir) QVERIFY2(bas.size() >= 188 && bas[0] == 0x47 && bas[188] == 0x47, "MPEG-TS");
            // What else the server refuses: the start written in UTC west of it (later than now),
            // a start past the archive's days, no archive on the channel, a wrong password.
            if (!alinir) continue;
            // West of UTC the UTC text names a later hour: 20:30 in New York is past midnight in
            // UTC, and read as New York time that has not come yet. To the east it would name an
            // earlier hour, which may still be in the archive, so no refusal could be expected.
            if (bolge.offsetFromUtc(simdi) < 0) {
                const QString utcBaslangic = QDateTime::fromSecsSinceEpoch(gecmisBas, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
                QCOMPARE(akisBasi(QString(adres).replace(baslangic, utcBaslangic)).first, 404);
            }
            Program eski = *program;
            // For a channel with three days of archive the start is three days and two minutes
            // ago, just outside the limit.
            eski.bas = simdi.addDays(-k.arsivSuresi).addSecs(-120);
            QCOMPARE(akisBasi(a->adres(b, k, eski)).first, 404);
            Program gelecek = *program;
            // Ten minutes ahead stays in the future even though the address drops the seconds.
            gelecek.bas = simdi.addSecs(600);
            gelecek.son = simdi.addSecs(1200);
            QCOMPARE(akisBasi(a->adres(b, k, gelecek)).first, 404);
            QCOMPARE(akisBasi(a->adres(b, *arsivsiz, *program)).first, 404);
            // The channel and programme are the ones just served, so the password is the sole
            // difference, and it must give 401 and not the 404 of a missing recording.
            const Arsiv yanlis(Xtream(demo.taban, kKullanici, QStringLiteral("yanlis")), Veri::sunucuSaati);
            QCOMPARE(akisBasi(yanlis.adres(b, k, *program)).first, 401);
        }
        // Each archive request is in the log as it was sent.
        QFile f(kayit);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray satirlar = f.readAll();
        // Both texts are required in each row, also where one form is switched off, so refused
        // requests have to be logged as well.
        const QString yolu = QStringLiteral("/timeshift/demo/demo/"), sorgusu = QStringLiteral("stream=") + k.sid + QStringLiteral("&start=") + baslangic;
        QVERIFY(satirlar.contains(yolu.toUtf8()));
        QVERIFY(satirlar.contains(sorgusu.toUtf8()));
    }

    // The default account and a device's own account are known; a wrong one gets the failed
    // log-in answer and 401 for actions.
    void hesaplar_data() {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<int>("auth");
        QTest::addColumn<QString>("hata");
        QTest::newRow("default account") << "demo" << "demo" << 1 << "";
        QTest::newRow("a device's account") << "ikinci" << "p 2&" << 1 << "";
        // The last column is what an action returns for the account; the auth column is what the
        // log-in answer itself says.
        QTest::newRow("wrong password") << "demo" << "yanlis" << 0 << "HTTP 401";
        QTest::newRow("none") << "" << "" << 0 << "HTTP 401";
    }
    void hesaplar() {
        QFETCH(QString, kullanici);
        QFETCH(QString, sifre);
        QFETCH(int, auth);
        QFETCH(QString, hata);
        const Xtream x = istemci(kullanici, sifre);
        const auto hesap = sonuc(x.hesap());
        // A rejected account is not a failed request: the answer arrives and can be read, and the
        // refusal shows in its auth field.
        QVERIFY2(hesap.first, qPrintable(hesap.second));
        // The default of -1 keeps a missing or non-numeric field from passing as the 0 that is
        // expected for a rejected account.
        QCOMPARE(hesap.first->value(u"auth").toInt(-1), auth);
        QCOMPARE(hesap.first->value(u"username").toString(), auth ? kullanici : QString());
        const auto kanallar = sonuc(x.canliKanallar());
        QCOMPARE(kanallar.second, hata);
        // 40 TV channels and 8 radio stations: both accounts see the full catalogue.
        if (hata.isEmpty()) QCOMPARE(kanallar.first->size(), 48);
    }

    // Every request is in the log by the time its answer arrives, as the client sent it.
    void istekKaydi() {
        // Makes the requests that are looked up below, so these do not depend on an earlier test
        // having loaded the catalogue.
        QCOMPARE(yukle(_demo.taban), QString());
        QCOMPARE(sonuc(istemci(kKullanici, QStringLiteral("yanlis")).canliKategoriler()).second, QStringLiteral("HTTP 401"));
        const QList<QJsonObject> satirlar = kayitSatirlari();
        // Compares the whole query text, so the order of the parameters counts too. With no match
        // the result is an empty object, whose status reads as 0 and fails the comparisons.
        auto bul = [&](const QString &sorgu) {
            for (const QJsonObject &s : satirlar)
                if (s.value(u"sorgu").toString() == sorgu) return s;
            return QJsonObject();
        };
        const QJsonObject kanallar = bul(QStringLiteral("username=demo&password=demo&action=get_live_streams"));
        QCOMPARE(kanallar.value(u"yol").toString(), QStringLiteral("/player_api.php"));
        QCOMPARE(kanallar.value(u"yontem").toString(), QStringLiteral("GET"));
        QCOMPARE(kanallar.value(u"durum").toInt(), 200);
        QCOMPARE(kanallar.value(u"basliklar").toObject().value(u"User-Agent").toString(),
                 QString::fromUtf8(Panel::uaBaslik().first().second));
        // The empty text stands for the request without an action, which is the log-in itself.
        for (const char *eylem : {"", "&action=get_live_categories", "&action=get_vod_streams", "&action=get_series"})
            QCOMPARE(bul(QStringLiteral("username=demo&password=demo") + QLatin1String(eylem)).value(u"durum").toInt(), 200);
        QCOMPARE(bul(QStringLiteral("username=demo&password=yanlis&action=get_live_categories")).value(u"durum").toInt(),
                 401);
        // This function does not ask for a picture directly. kucukKatalog runs earlier against the
        // same demo and fetches a logo, and that request is in the shared log.
        const bool resimVar = std::any_of(satirlar.cbegin(), satirlar.cend(), [](const QJsonObject &s) {
            return s.value(u"yol").toString().startsWith(u"/resim/logo/") && s.value(u"durum").toInt() == 200;
        });
        QVERIFY(resimVar);
    }

    // The fault options give the client's expected failures; with --hata-eylemi only that
    // action fails.
    void arizalar_data() {
        QTest::addColumn<QStringList>("argumanlar");
        // The texts are beginnings of the failure message, so whatever detail follows "invalid
        // JSON" may vary. An empty text means that the operation has to succeed.
        QTest::addColumn<Beklenenler>("beklenenler");
        QTest::newRow("status 500") << QStringList{"--durum", "500"}
                                    << Beklenenler{{"kanallar", "HTTP 500"}, {"kategoriler", "HTTP 500"}};
        QTest::newRow("garbage") << QStringList{"--bozuk"}
                                 << Beklenenler{{"kanallar", "invalid JSON"}, {"kategoriler", "invalid JSON"}};
        QTest::newRow("truncated") << QStringList{"--yarim"}
                                   << Beklenenler{{"kanallar", "invalid JSON"}, {"filmler", "invalid JSON"}};
        QTest::newRow("one action") << QStringList{"--durum", "503", "--hata-eylemi", "get_vod_streams"}
                                    << Beklenenler{{"filmler", "HTTP 503"}, {"kanallar", ""}, {"kategoriler", ""}};
        // The log-in request has no action to name, so the option takes the word "giris" for it.
        QTest::newRow("log-in only") << QStringList{"--bozuk", "--hata-eylemi", "giris"}
                                     << Beklenenler{{"hesap", "invalid JSON"}, {"kanallar", ""}};
        // The delay of 3000 ms is far above the client's limit of 500 ms, so the time-out does not
        // hang on how fast the machine is.
        QTest::newRow("slow action") << QStringList{"--yavas", "3000", "--hata-eylemi", "get_vod_streams"}
                                     << Beklenenler{{"filmler, 500 ms", "time-out after 500 ms"}, {"kategoriler", ""}};
    }
    void arizalar() {
        QFETCH(QStringList, argumanlar);
        QFETCH(Beklenenler, beklenenler);
        Demo demo;
        QVERIFY(demo.baslat(argumanlar));
        const Xtream x(demo.taban, kKullanici, kSifre);
        for (const auto &[islem, hata] : beklenenler) {
            const QString gelen = islemHatasi(x, islem);
            // Success is tested separately because startsWith() accepts an empty prefix for any
            // message, and a real failure would then pass.
            QVERIFY2(hata.isEmpty() ? gelen.isEmpty() : gelen.startsWith(hata), qPrintable(islem + QStringLiteral(": ") + gelen));
        }
        // The panel is never affected.
        const HttpYanit surum = al(QUrl(demo.taban + QStringLiteral("/api/v1/surum-platform?platform=linux")));
        QCOMPARE(surum.durum, 200);
    }

    void hataliSecenekler() {
        // Unknown words, numbers out of range, two faults that exclude each other, and a
        // restriction without a fault. A bad option must end the program with code 2 and leave
        // standard output empty.
        const QStringList hatalilar[] = {
            {QStringLiteral("--katalog"), QStringLiteral("orta")},
            {QStringLiteral("--yavas"), QStringLiteral("-1")},
            {QStringLiteral("--durum"), QStringLiteral("99")},
            {QStringLiteral("--bozuk"), QStringLiteral("--yarim")},
            {QStringLiteral("--hata-eylemi"), QStringLiteral("get_series")},  // no fault to restrict
            {QStringLiteral("--saat-dilimi"), QStringLiteral("Mars/Olympus")},
            {QStringLiteral("--arsiv-bicimi"), QStringLiteral("ikisi")},
        };
        for (const QStringList &argumanlar : hatalilar) {
            QProcess p;
            // Port 0 lets the system choose a free port, so an option accepted by mistake cannot
            // clash with the demo already running.
            p.start(QStringLiteral(PELINOR_DEMO), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + argumanlar);
            // A program that accepted the option would go on serving, so the wait would run out
            // after five seconds and fail the test.
            QVERIFY(p.waitForFinished(5000));
            QVERIFY2(p.exitCode() == 2, qPrintable(argumanlar.join(u' ')));
            QVERIFY(p.readAllStandardOutput().isEmpty());
        }
    }

    // The big catalogue loads through the same client; only its counts are checked.
    void buyukKatalog() {
        Demo demo;
        QVERIFY(demo.baslat({QStringLiteral("--katalog"), QStringLiteral("buyuk")}, 60000));
        QCOMPARE(yukle(demo.taban), QString());
        QCOMPARE(Veri::kanallar.size() + Veri::radyolar.size(), 50000);
        QCOMPARE(Veri::radyolar.size(), 1000);
        // One TV channel in ten or so is archived, no radio station.
        const auto arsivli = std::count_if(Veri::kanallar.cbegin(), Veri::kanallar.cend(), [](const Kanal &k) { return k.arsiv; });
        // Of the 49000 TV channels a tenth is 4900; the wide bounds leave the exact spread open.
        QVERIFY2(arsivli > 3000 && arsivli < 7000, qPrintable(QString::number(arsivli)));
        QVERIFY(std::none_of(Veri::radyolar.cbegin(), Veri::radyolar.cend(), [](const Kanal &k) { return k.arsiv; }));
        QCOMPARE(Veri::kategoriler.size(), 300);
        // The start-up load still keeps just the 20 newest films, although the full list read
        // below has 100000.
        QCOMPARE(Veri::filmler.size(), 20);
        const Xtream x(demo.taban, kKullanici, kSifre);
        const auto filmler = sonuc(x.filmler());
        QVERIFY2(filmler.first, qPrintable(filmler.second));
        QCOMPARE(filmler.first->size(), 100000);
        const auto diziler = sonuc(x.diziler());
        QVERIFY2(diziler.first, qPrintable(diziler.second));
        QCOMPARE(diziler.first->size(), 20000);
        // Details of the last series come from its id alone.
        const auto son = sonuc(x.diziBilgi(diziler.first->last().id));
        // Seasons are required here, so the series without episodes must not be the last one in
        // the list.
        QVERIFY(son.first && !son.first->sezonlar.empty());
        ekleriDenetle(x);
    }
};

// Builds a QCoreApplication without a window system, so the test runs with no display and still
// has the event loop that the network calls need.
QTEST_GUILESS_MAIN(TstDemoYayin)
#include "tst_demo_yayin.moc"
