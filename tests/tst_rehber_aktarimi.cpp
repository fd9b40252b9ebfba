// The imported guide: reading XMLTV as it arrives (every way real files are written and
// compressed, cut files and broken ones), the store on disk across a restart, and the import
// against real loopback servers (the demo provider's xmltv.php in each form it serves it, its
// faults, and the 12-hour rule in virtual time).
#include "ag/ag.h"
#include "rehber/rehber_aktarimi.h"
#include "rehber/rehber_deposu.h"
#include "rehber/xmltv.h"
#include "temel/saat.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"
#include "demo_sureci.h"
#include "deneme_sunucusu.h"
#include "gorev.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <zlib.h>

namespace {

// The trailing Z in the text matters: Qt::ISODate reads a time without a zone as local time, so
// the expected values would then shift with the machine's time zone.
qint64 utc(const char *metin) {
    return QDateTime::fromString(QString::fromLatin1(metin), Qt::ISODate).toSecsSinceEpoch();
}

// gzip (with its wrapper) or zlib of `veri`.
QByteArray sikistir(const QByteArray &veri, bool gzip) {
    // Zeroing the struct leaves zlib's allocator fields null, which makes deflateInit2 use its
    // default allocators.
    z_stream z{};
    // 15 asks for the largest window (32 KB) with a zlib wrapper; adding 16 selects a gzip wrapper
    // instead, so `gzip` gives 31 here.
    deflateInit2(&z, 6, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // Room for the whole result up front, so that the single deflate call below can finish the
    // stream. deflateBound depends on the settings chosen in deflateInit2, hence the order.
    QByteArray cikti(int(deflateBound(&z, uLong(veri.size()))) + 64, '\0');
    // zlib declares next_in without const unless told otherwise, but deflate only reads from it.
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(veri.constData()));
    z.avail_in = uInt(veri.size());
    z.next_out = reinterpret_cast<Bytef *>(cikti.data());
    z.avail_out = uInt(cikti.size());
    deflate(&z, Z_FINISH);
    // total_out is what deflate really wrote; without the cut the zero bytes left from the buffer
    // would follow the stream as trailing data.
    cikti.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return cikti;
}

// "channel|start|stop|title|desc", times as seconds since 1970.
QString metin(const XmltvProgrami &p) {
    // Title and description go in through one two-argument arg() call, so a "%5" that happened to
    // be in a title would not be taken for the place of the description.
    return QStringLiteral("%1|%2|%3|%4|%5").arg(p.kanal).arg(p.bas).arg(p.son).arg(p.baslik, p.aciklama);
}

// Only a.tr is declared as a channel. The tests still expect programmes of b.tr, since what is
// kept is decided by the set of ids given to the reader, not by the channel elements in the file.
const QByteArray kBas = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n<tv>\n"
                        "<channel id=\"a.tr\"><display-name>A</display-name></channel>\n";
const QByteArray kSon = "</tv>\n";

// A null `son` leaves the stop attribute out altogether. `ic` is put in as it is, so callers pass
// finished markup, with entities or CDATA where they want them.
QByteArray program(const char *kanal, const char *bas, const char *son, const char *ic) {
    QByteArray p = QByteArray("<programme start=\"") + bas + '"';
    if (son) p += QByteArray(" stop=\"") + son + '"';
    return p + " channel=\"" + kanal + "\">" + ic + "</programme>\n";
}

// Whether a thread of this process has the name (Qt names a thread by its object name).
bool iplikVar(const QByteArray &ad) {
    // Linux only: each thread has a directory here, and its comm file holds the name with a
    // newline after it, hence trimmed(). The kernel keeps at most 15 characters of a name, so a
    // longer one would never match. A thread that ends between the listing and the open is just
    // passed over.
    for (const QString &no : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QStringLiteral("/proc/self/task/%1/comm").arg(no));
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == ad) return true;
    }
    return false;
}

// The window every reading test keeps: 2027-01-02 00:00 to 2027-01-05 00:00 UTC.
const qint64 kEnErken = utc("2027-01-02T00:00:00Z"), kEnGec = utc("2027-01-05T00:00:00Z");

}  // namespace

// Test functions share one temporary directory but each store gets a file of its own in it. What
// they share beyond that is static: the clock, the catalogue in Veri and the size bound. The first
// two are reset in cleanup(), the bound by the test that changes it.
class TstRehberAktarimi : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _dizin;
    int _dosyaNo = 0;
    // The number goes up before use, so the first file is rehber-1.sqlite and no path is handed
    // out twice: every store starts without a file of its own.
    QString _yeniDosya() { return _dizin.filePath(QStringLiteral("rehber-%1.sqlite").arg(++_dosyaNo)); }

    // A store holding `programlar`, imported at `zaman` from `kaynak`.
    static void doldur(RehberDeposu &depo, const QList<XmltvProgrami> &programlar, const QDateTime &zaman,
                       const QString &kaynak) {
        // The writer fills a separate file beside the store's. The order is fixed: open, add,
        // finish with the time and source, and only then hand the file to the store. A failing
        // QVERIFY here marks the test as failed but returns from this helper only, so the caller
        // goes on.
        RehberYazici y(depo.dosya());
        QVERIFY2(y.ac(), qPrintable(y.hata()));
        for (const auto &p : programlar) QVERIFY(y.ekle(p));
        QVERIFY2(y.bitir(zaman, kaynak), qPrintable(y.hata()));
        QVERIFY(depo.yerlestir(y.yol()));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        // Set before the first test runs, so that anything looking up the user's cache directory
        // lands in the temporary one.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(_dizin.filePath(QStringLiteral("onbellek"))));
    }
    void cleanup() {
        // Runs after every test, failed ones too. The virtual clocks are locals of the test
        // functions, so the pointer to one must not be left for the next test.
        Saat::ayarla(nullptr);
        Veri::_bosalt();
    }

    // `beklenen` lists programmes as metin() writes them, in the order the reader gives them out.
    // Rows that must fail leave it empty, and okuma() doesn't look at it then.
    void okuma_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("tamam");
        QTest::addColumn<QStringList>("beklenen");
        const char *ic = "<title lang=\"tr\">Haber</title><desc lang=\"tr\">Gündem</desc>";
        // 14:30 at +0300 is 11:30 UTC, and 12:30 at -0200 is 14:30 UTC. The second stop also has
        // no seconds and a Z for its zone: 15:00 UTC.
        QTest::newRow("zone offsets") << kBas + program("a.tr", "20270102143000 +0300", "20270102153000 +0300", ic) +
                                                 program("a.tr", "20270102123000 -0200", "202701021500 Z", ic) + kSon
                                      << true
                                      << QStringList{QStringLiteral("a.tr|%1|%2|Haber|Gündem").arg(utc("2027-01-02T11:30:00Z")).arg(utc("2027-01-02T12:30:00Z")),
                                                     QStringLiteral("a.tr|%1|%2|Haber|Gündem").arg(utc("2027-01-02T14:30:00Z")).arg(utc("2027-01-02T15:00:00Z"))};
        // "Bir" can be given out only once the next a.tr programme shows its end, 11:00, so the
        // b.tr programme between them comes first. "İki" has no successor and therefore no end.
        QTest::newRow("no stop: ends where the next starts, the last dropped")
            << kBas + program("a.tr", "20270102100000 +0000", nullptr, "<title>Bir</title>") +
                   program("b.tr", "20270102103000 +0000", "20270102113000 +0000", "<title>Öteki</title>") +
                   program("a.tr", "20270102110000 +0000", nullptr, "<title>İki</title>") + kSon
            << true
            << QStringList{QStringLiteral("b.tr|%1|%2|Öteki|").arg(utc("2027-01-02T10:30:00Z")).arg(utc("2027-01-02T11:30:00Z")),
                           QStringLiteral("a.tr|%1|%2|Bir|").arg(utc("2027-01-02T10:00:00Z")).arg(utc("2027-01-02T11:00:00Z"))};
        // The numeric reference &#x130; is İ. Inside CDATA the tags are plain text, so <b> must
        // come through as written rather than be parsed.
        QTest::newRow("entities, CDATA, first title only")
            << kBas + program("a.tr", "20270102100000 +0000", "20270102110000 +0000",
                              "<title lang=\"tr\">Tom &amp; Jerry &#x130;&lt;3</title><title lang=\"en\">Other</title>"
                              "<desc><![CDATA[<b>kalın</b> & co]]></desc>") + kSon
            << true
            << QStringList{QStringLiteral("a.tr|%1|%2|Tom & Jerry İ<3|<b>kalın</b> & co").arg(utc("2027-01-02T10:00:00Z")).arg(utc("2027-01-02T11:00:00Z"))};
        // Only the second programme survives: its id is trimmed and lower-cased to a.tr. "Dün"
        // ends at 23:59, a minute before the window opens, and "Sonra" starts exactly at the
        // window's end, which is exclusive. An unreadable start drops that programme without
        // failing the file.
        QTest::newRow("unknown channels, ids in another case, outside the window, bad times")
            << kBas + program("yok.tr", "20270102100000 +0000", "20270102110000 +0000", "<title>Yok</title>") +
                   program(" A.TR ", "20270102100000 +0000", "20270102110000 +0000", "<title>Var</title>") +
                   program("a.tr", "20270101200000 +0000", "20270101235900 +0000", "<title>Dün</title>") +
                   program("a.tr", "20270105000000 +0000", "20270105010000 +0000", "<title>Sonra</title>") +
                   program("a.tr", "2027-01-02 10:00", "20270102110000 +0000", "<title>Bozuk</title>") + kSon
            << true
            << QStringList{QStringLiteral("a.tr|%1|%2|Var|").arg(utc("2027-01-02T10:00:00Z")).arg(utc("2027-01-02T11:00:00Z"))};
        // The file ends inside an attribute. One whole programme came before it, yet the reading
        // as a whole must fail.
        QTest::newRow("cut file") << kBas + program("a.tr", "20270102100000 +0000", "20270102110000 +0000", ic) + "<programme start=\"2027"
                                  << false << QStringList{};
        QTest::newRow("not well-formed") << kBas + "<programme channel=\"a.tr\" start=\"20270102100000\"><title>x</desc></programme>" + kSon
                                         << false << QStringList{};
        // This is well-formed XML, so the parser alone wouldn't object; the reader has to reject
        // it for what it contains.
        QTest::newRow("an error page, not XMLTV") << QByteArray("<html><body>502 Bad Gateway</body></html>") << false
                                                  << QStringList{};
        // With the plain form the feeding loop never runs, so the failure has to come from
        // bitir(). The compressed forms aren't empty: they are valid streams that hold nothing.
        QTest::newRow("empty") << QByteArray() << false << QStringList{};
    }
    // Each file plain, gzip, zlib and gzip in two members, fed in pieces of every size down to
    // a byte, must give the same programmes.
    void okuma() {
        QFETCH(QByteArray, xml);
        QFETCH(bool, tamam);
        QFETCH(QStringList, beklenen);
        const QSet<QString> kanallar{QStringLiteral("a.tr"), QStringLiteral("b.tr")};
        // The split is by bytes and may fall inside a tag or a multi-byte character. Concatenated
        // gzip members decompress to the concatenation of their contents, so the reader must carry
        // its state from one member into the next.
        const int yarim = int(xml.size() / 2);
        const QList<std::pair<const char *, QByteArray>> bicimler{
            {"plain", xml},
            {"gzip", sikistir(xml, true)},
            {"zlib", sikistir(xml, false)},
            {"gzip, two members", sikistir(xml.left(yarim), true) + sikistir(xml.mid(yarim), true)}};
        for (const auto &[ad, veri] : bicimler) {
            // 1 splits every header, tag and character across calls, 7 moves the cuts to odd
            // places, and 1 << 20 exceeds these small files, so it passes them whole.
            for (const int parca : {1, 7, 4096, 1 << 20}) {
                XmltvOkuyucu o(kEnErken, kEnGec, kanallar);
                QStringList alinan;
                bool iyi = true;
                // Feeding stops at the first refusal. The last piece is usually shorter than
                // `parca`, hence the min.
                for (qsizetype i = 0; i < veri.size() && iyi; i += parca) {
                    iyi = o.ekle(veri.constData() + i, std::min<qsizetype>(parca, veri.size() - i));
                    // Taking programmes after each piece checks that al() hands out each one once:
                    // if it repeated earlier ones, the small pieces would give a longer list than
                    // expected.
                    for (const auto &p : o.al()) alinan << metin(p);
                }
                // bitir() is skipped after a failed ekle(), so hata() below still tells of the
                // first error.
                iyi = iyi && o.bitir();
                // Collects whatever is released only by finishing.
                for (const auto &p : o.al()) alinan << metin(p);
                const QByteArray yer = QByteArray(ad) + ", pieces of " + QByteArray::number(parca) + ": " + o.hata().toUtf8();
                QVERIFY2(iyi == tamam, yer.constData());
                // Success compares the whole list, order included. Failure asks only for some
                // error text, as the wording differs with the form and the place of the fault.
                if (tamam) QVERIFY2(alinan == beklenen, (yer + "\n" + alinan.join(u'\n').toUtf8()).constData());
                else QVERIFY2(!o.hata().isEmpty(), yer.constData());
            }
        }
        // A compressed file cut short is found out by its stream, even when the XML happens to
        // look finished.
        if (tamam) {
            // A gzip stream ends with a 4-byte checksum and a 4-byte length. Dropping the last
            // four bytes loses only the length: all the XML has arrived and ekle() has no reason
            // to fail, so only bitir() can tell.
            const QByteArray gz = sikistir(xml, true);
            XmltvOkuyucu o(kEnErken, kEnGec, kanallar);
            QVERIFY(o.ekle(gz.left(gz.size() - 4)));
            QVERIFY(!o.bitir());
        }
    }

    // What one store wrote another one, opened later on the same file, reads alike; a programme
    // that began long before the asked-for span but overlaps it is found; ids are matched
    // whatever their case, and come back as asked.
    void depoYenidenAcilis() {
        const QString dosya = _yeniDosya();
        const QDateTime zaman = QDateTime::fromSecsSinceEpoch(utc("2027-01-02T06:00:00Z"), Qt::UTC);
        // Against the span 09:00 to 11:00 asked for below, "Uzun gece" (02:00 to 10:00) and
        // "Haber" (10:00 to 11:00) count, while "Sonra" starts at 11:00, the span's exclusive end.
        // "Spor" is the one match for b.tr.
        const QList<XmltvProgrami> programlar{
            {QStringLiteral("a.tr"), utc("2027-01-02T02:00:00Z"), utc("2027-01-02T10:00:00Z"), QStringLiteral("Uzun gece"), QStringLiteral("Sekiz saat")},
            {QStringLiteral("a.tr"), utc("2027-01-02T10:00:00Z"), utc("2027-01-02T11:00:00Z"), QStringLiteral("Haber"), QString()},
            {QStringLiteral("a.tr"), utc("2027-01-02T11:00:00Z"), utc("2027-01-02T12:00:00Z"), QStringLiteral("Sonra"), QString()},
            {QStringLiteral("b.tr"), utc("2027-01-02T09:30:00Z"), utc("2027-01-02T10:30:00Z"), QStringLiteral("Spor"), QStringLiteral("Maç")}};
        const QDateTime bas = QDateTime::fromSecsSinceEpoch(utc("2027-01-02T09:00:00Z")),
                        son = QDateTime::fromSecsSinceEpoch(utc("2027-01-02T11:00:00Z"));
        const QStringList kimlikler{QStringLiteral("A.tr"), QStringLiteral("b.tr"), QStringLiteral("c.tr")};
        // Run on three store objects over the same file, so each must answer from what is on disk
        // and give identical results.
        auto denetle = [&](const RehberDeposu &d) {
            QVERIFY(d.dolu());
            QCOMPARE(d.aktarildi(), zaman);
            QCOMPARE(d.kaynak(), QStringLiteral("http://s/|u"));
            const auto h = d.programlar(kimlikler, bas, son);
            // c.tr has no programmes and gets no key at all, rather than an empty list.
            QCOMPARE(h.keys().size(), 2);
            const QList<Program> a = h.value(QStringLiteral("A.tr"));
            QCOMPARE(a.size(), 2);
            QCOMPARE(a[0].baslik, QStringLiteral("Uzun gece"));
            QCOMPARE(a[0].aciklama, QStringLiteral("Sekiz saat"));
            QCOMPARE(a[0].bas, QDateTime::fromSecsSinceEpoch(utc("2027-01-02T02:00:00Z")));
            QCOMPARE(a[0].son, QDateTime::fromSecsSinceEpoch(utc("2027-01-02T10:00:00Z")));
            QCOMPARE(a[1].baslik, QStringLiteral("Haber"));
            QCOMPARE(h.value(QStringLiteral("b.tr")).size(), 1);
        };
        {
            // The block closes this store before the next one opens the file, as a restart would.
            RehberDeposu ilk(dosya);
            QVERIFY(!ilk.dolu());
            QSignalSpy degisti(&ilk, &RehberDeposu::degisti);
            doldur(ilk, programlar, zaman, QStringLiteral("http://s/|u"));
            // Putting a new file in place announces the change exactly once.
            QCOMPARE(degisti.size(), 1);
            denetle(ilk);
        }
        RehberDeposu sonra(dosya);
        denetle(sonra);
        // An unfinished writer leaves nothing behind and changes nothing; it removes what one
        // left when the program ended under it, but not what another is writing now.
        auto birak = [&](const QString &ek, int dakikaOnce) {
            QFile f(dosya + QStringLiteral(".yeni-") + ek);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("SQLite format 3");
            // Flushed before the time is set: bytes still in the buffer would be written on
            // closing and bring the modification time back to now.
            f.flush();
            QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60 * dakikaOnce), QFileDevice::FileModificationTime));
        };
        // Age is what tells an abandoned file from one in use: untouched for 11 minutes it is
        // removed, for 1 minute it is kept.
        birak(QStringLiteral("terk"), 11);
        birak(QStringLiteral("suren"), 1);
        {
            // The writer goes out of scope without bitir(), which must delete its own file; the
            // check inside shows that the file did exist until then.
            RehberYazici y(dosya);
            QVERIFY(y.ac());
            QVERIFY(y.ekle(programlar[0]));
            QVERIFY(QFile::exists(y.yol()));
        }
        QCOMPARE(QDir(_dizin.path()).entryList({QStringLiteral("*.yeni-*")}),
                 QStringList{QFileInfo(dosya).fileName() + QStringLiteral(".yeni-suren")});
        // Removed by hand because demodanAktarim() expects no file of this kind anywhere in the
        // shared directory.
        QFile::remove(dosya + QStringLiteral(".yeni-suren"));
        RehberDeposu ucuncu(dosya);
        denetle(ucuncu);
    }

    // The demo provider's guide, in each form it sends it, imported over loopback: the store
    // then has, for every channel, what the stream server's own guide table gives for the
    // window kept. Its faults fail the import and leave the guide in store as it was.
    void demodanAktarim_data() {
        QTest::addColumn<QStringList>("secenekler");
        QTest::addColumn<bool>("basarili");
        QTest::newRow("gzip without a header, with a length") << QStringList{} << true;
        QTest::newRow("gzip with Content-Encoding") << QStringList{QStringLiteral("--xmltv-bicimi"), QStringLiteral("gzip-baslikli")} << true;
        QTest::newRow("plain XML") << QStringList{QStringLiteral("--xmltv-bicimi"), QStringLiteral("duz")} << true;
        // Passed through the fault option, but the import must succeed: an answer without a length
        // is still a complete one.
        QTest::newRow("chunked, no length") << QStringList{QStringLiteral("--xmltv-arizasi"), QStringLiteral("uzunluksuz")} << true;
        QTest::newRow("cut halfway") << QStringList{QStringLiteral("--xmltv-arizasi"), QStringLiteral("kes")} << false;
        QTest::newRow("cut plain XML") << QStringList{QStringLiteral("--xmltv-bicimi"), QStringLiteral("duz"), QStringLiteral("--xmltv-arizasi"), QStringLiteral("kes")} << false;
        QTest::newRow("404") << QStringList{QStringLiteral("--xmltv-arizasi"), QStringLiteral("404")} << false;
    }
    void demodanAktarim() {
        QFETCH(QStringList, secenekler);
        QFETCH(bool, basarili);
        // Virtual time stands still unless moved, so `simdi` can be compared exactly with the time
        // the store records for the import.
        SanalSaat saat(QDateTime::currentDateTimeUtc());
        Saat::ayarla(&saat);
        const QDateTime simdi = saat.tarih();

        // A guide in store before, from an earlier import of another server's.
        RehberDeposu depo(_yeniDosya());
        // It runs from ten minutes before now to ten minutes after, so it lies inside the span
        // queried after a failed import.
        const XmltvProgrami eski{QStringLiteral("kanal1.tr"), simdi.toSecsSinceEpoch() - 600, simdi.toSecsSinceEpoch() + 600,
                                 QStringLiteral("Eski"), QString()};
        doldur(depo, {eski}, simdi.addSecs(-86400), QStringLiteral("eski"));

        Demo demo;
        QVERIFY(demo.baslat(secenekler));
        const Xtream x(demo.taban, QStringLiteral("demo"), QStringLiteral("demo"));
        auto [kanallar, hata] = sonuc(x.canliKanallar());
        QVERIFY2(kanallar, qPrintable(hata));
        RehberAktarimi aktarim(depo);
        // Two changes are expected whether the import succeeds or fails: running, then not
        // running.
        QSignalSpy calisiyor(&aktarim, &RehberAktarimi::calisiyorDegisti);
        // An import yields a text: empty on success, the error otherwise. The first check is only
        // that it yielded one at all.
        const auto [sonucMetni, _] = sonuc(aktarim.aktar(x.rehberAdresi(), *kanallar, QStringLiteral("demo")));
        QVERIFY(sonucMetni);
        QCOMPARE(calisiyor.size(), 2);
        QVERIFY(!aktarim.calisiyor());
        // Neither outcome may leave a half-written file; the pattern covers every store in the
        // directory.
        QCOMPARE(QDir(_dizin.path()).entryList({QStringLiteral("*.yeni-*")}), QStringList());
        const QDateTime bas = simdi.addSecs(-RehberAktarimi::kGeriSn);
        QDateTime son = simdi.addSecs(RehberAktarimi::kIleriSn);
        // Nothing of the failed import may show: source and programme are still those of the
        // earlier guide, even when part of the file had arrived.
        if (!basarili) {
            QVERIFY(!sonucMetni->isEmpty());
            QCOMPARE(depo.kaynak(), QStringLiteral("eski"));
            const auto h = depo.programlar({QStringLiteral("kanal1.tr")}, bas, son);
            QCOMPARE(h.value(QStringLiteral("kanal1.tr")).size(), 1);
            QCOMPARE(h.value(QStringLiteral("kanal1.tr"))[0].baslik, QStringLiteral("Eski"));
            return;
        }
        QVERIFY2(sonucMetni->isEmpty(), qPrintable(*sonucMetni));
        QCOMPARE(aktarim.ilerleme(), 1.0);
        QCOMPARE(depo.kaynak(), QStringLiteral("demo"));
        QCOMPARE(depo.aktarildi(), simdi);
        // Every TV channel: what the store holds is the server's table, cut to the window kept
        // and to what the demo's file covers (up to two days ahead, from the next 6-hour block on).
        son = simdi.addSecs(42 * 3600);
        QStringList kimlikler;
        int rehberli = 0;
        for (const Kanal &k : std::as_const(*kanallar)) {
            // Radio channels and those without a guide id have nothing to be matched by.
            if (k.radyo || k.epgId.isEmpty()) continue;
            kimlikler << k.epgId;
            auto [tablo, h] = sonuc(x.tumEpg(k.sid));
            QVERIFY(tablo);
            QList<Program> beklenen;
            // The same overlap rule as the store's: a programme running at either edge counts, one
            // that only touches it doesn't. The end is 42 hours ahead because two days from a
            // 6-hour block that may be up to 6 hours off cover no more for certain (48 - 6).
            for (const Program &p : std::as_const(*tablo))
                if (p.son > bas && p.bas < son) beklenen << Program{p.baslik, p.bas, p.son, p.aciklama};
            const auto depodaki = depo.programlar({k.epgId}, bas, son).value(k.epgId);
            // Compared before the loop, which indexes both lists by the same number.
            QCOMPARE(depodaki.size(), beklenen.size());
            for (qsizetype i = 0; i < beklenen.size(); ++i) {
                QCOMPARE(depodaki[i].baslik, beklenen[i].baslik);
                QCOMPARE(depodaki[i].aciklama, beklenen[i].aciklama);
                QCOMPARE(depodaki[i].bas, beklenen[i].bas);
                QCOMPARE(depodaki[i].son, beklenen[i].son);
            }
            if (!beklenen.isEmpty()) ++rehberli;
        }
        // Guards against an empty pass: if the tables and the store were both empty, every
        // comparison above would hold.
        QVERIFY(rehberli >= 20);
        // One query for all channels must agree with the single ones: only ids that have
        // programmes appear in it.
        QVERIFY(depo.programlar(kimlikler, bas, son).size() == rehberli);
    }

    // An answer past the bound fails the import, whether its length is announced or not, and
    // whatever store there was stays.
    void sinir_data() {
        // Held as int and cast back to the enum in sinir().
        QTest::addColumn<int>("aktarim");
        QTest::newRow("announced") << int(HazirCevap::Uzunluklu);
        QTest::newRow("chunked") << int(HazirCevap::Parcali);
        QTest::newRow("until closed") << int(HazirCevap::Uzunluksuz);
    }
    void sinir() {
        QFETCH(int, aktarim);
        DenemeSunucusu sunucu;
        HazirCevap c;
        c.tur = "application/xml";
        c.aktarim = HazirCevap::Aktarim(aktarim);
        QByteArray xml = kBas;
        for (int i = 0; i < 200; ++i) xml += program("a.tr", "20270102110000 +0000", "20270102130000 +0000", "<title>Öğle</title>");
        c.govde = xml + kSon;
        sunucu.cevapla("/xmltv.php", c);
        const qint64 eskiSinir = YanitSiniri::xmltv;
        // One byte less than the answer, the smallest excess there can be. The bound is static, so
        // it applies to the import without being passed.
        YanitSiniri::xmltv = c.govde.size() - 1;
        RehberDeposu depo(_yeniDosya());
        const QDateTime zaman = QDateTime::fromSecsSinceEpoch(utc("2027-01-02T06:00:00Z"), Qt::UTC);
        doldur(depo, {{QStringLiteral("a.tr"), utc("2027-01-02T10:00:00Z"), utc("2027-01-02T11:00:00Z"), QStringLiteral("Eski"), {}}},
               zaman, QStringLiteral("eski"));
        // Noon falls inside the served programmes (11:00 to 13:00), so the second import has
        // something to keep.
        SanalSaat saat(QDateTime(QDate(2027, 1, 2), QTime(12, 0), Qt::UTC));
        Saat::ayarla(&saat);
        RehberAktarimi a(depo);
        const QList<Kanal> kanallar{Kanal{QStringLiteral("1"), QStringLiteral("A"), {}, QStringLiteral("1"), QStringLiteral("a.tr"), false}};
        const auto [hata, _] = sonuc(a.aktar(QUrl(sunucu.taban() + QStringLiteral("/xmltv.php")), kanallar, QStringLiteral("yeni")));
        // Put back before the first check on the result: a failing QVERIFY returns from the
        // function and would leave the tiny bound for the tests after it.
        YanitSiniri::xmltv = eskiSinir;
        QVERIFY(hata);
        QCOMPARE(*hata, QStringLiteral("answer too large"));
        QCOMPARE(depo.kaynak(), QStringLiteral("eski"));
        QCOMPARE(depo.aktarildi(), zaman);
        // Within the bound, the same answer goes through.
        const auto [iyi, __] = sonuc(a.aktar(QUrl(sunucu.taban() + QStringLiteral("/xmltv.php")), kanallar, QStringLiteral("yeni")));
        QVERIFY(iyi && iyi->isEmpty());
        QCOMPARE(depo.kaynak(), QStringLiteral("yeni"));
    }

    // Ended while it runs (as when the program quits): its thread is gone at once, with the
    // file it was writing, the guide in store stays, and the import reports the failure.
    void durdurma() {
        DenemeSunucusu sunucu;
        HazirCevap c;
        c.tur = "application/xml";
        c.aktarim = HazirCevap::Parcali;
        // The marker sits inside an XML comment, so whatever fills it adds no programmes.
        c.govde = kBas + "<!-- @DOLGU@ -->" + kSon;
        // 1 << 34 is 16 GiB, far more than can arrive before durdur() is called, so the import is
        // surely caught while running.
        c.dolgu = qint64(1) << 34;
        sunucu.cevapla("/xmltv.php", c);
        RehberDeposu depo(_yeniDosya());
        const QDateTime zaman = QDateTime::fromSecsSinceEpoch(utc("2027-01-02T06:00:00Z"), Qt::UTC);
        doldur(depo, {{QStringLiteral("a.tr"), utc("2027-01-02T10:00:00Z"), utc("2027-01-02T11:00:00Z"), QStringLiteral("Eski"), {}}},
               zaman, QStringLiteral("eski"));
        auto a = std::make_unique<RehberAktarimi>(depo);
        // Stays without a value until the import has ended, which tells "not yet ended" from
        // "ended with an empty text".
        std::optional<QString> hata;
        const QList<Kanal> kanallar{Kanal{QStringLiteral("1"), QStringLiteral("A"), {}, QStringLiteral("1"), QStringLiteral("a.tr"), false}};
        auto gorev = [&]() -> QCoro::Task<> {
            auto aktarma = a->aktar(QUrl(sunucu.taban() + QStringLiteral("/xmltv.php")), kanallar, QStringLiteral("yeni"));
            hata = co_await aktarma;
        }();
        const QString desen = QFileInfo(depo.dosya()).fileName() + QStringLiteral(".yeni-*");
        // The writer's file appearing shows that the import is under way. The pattern names this
        // store's file only.
        QTRY_COMPARE_WITH_TIMEOUT(QDir(_dizin.path()).entryList({desen}).size(), 1, 10000);
        // Seeing the thread by name first gives the check after durdur() its meaning; otherwise a
        // wrong name would pass too.
        QVERIFY(iplikVar("rehber"));
        // The two checks after this run without returning to the event loop, so durdur() must
        // itself wait for the thread to end and its file to go.
        a->durdur();
        QVERIFY(!iplikVar("rehber"));
        QCOMPARE(QDir(_dizin.path()).entryList({desen}), QStringList());
        // The result, unlike the thread's end, may be delivered through the event loop, so it is
        // waited for.
        QTRY_VERIFY_WITH_TIMEOUT(hata.has_value(), 10000);
        QVERIFY(!hata->isEmpty());
        QVERIFY(!a->calisiyor());
        QCOMPARE(depo.kaynak(), QStringLiteral("eski"));
        QVERIFY(depo.dolu());
    }

    // Started as the catalogue loads: once, then not again for 12 hours (nor by a new import
    // object over the same store, as after a restart), then again by itself; forced at once.
    void onIkiSaat() {
        const QDateTime kSimdi(QDate(2027, 1, 2), QTime(12, 0), Qt::UTC);
        SanalSaat saat(kSimdi);
        Saat::ayarla(&saat);
        DenemeSunucusu sunucu;
        HazirCevap c;
        c.tur = "application/gzip";
        c.govde = sikistir(kBas + program("a.tr", "20270102110000 +0000", "20270102130000 +0000", "<title>Öğle</title>") + kSon, true);
        sunucu.cevapla("/xmltv.php", c);
        // baslat() takes no address or channels, so the import has to find both in Veri. These are
        // statics, emptied again in cleanup().
        Veri::xtream = std::make_shared<const Xtream>(sunucu.taban(), QStringLiteral("u"), QStringLiteral("p"));
        Veri::kanallar = {Kanal{QStringLiteral("1"), QStringLiteral("A"), {}, QStringLiteral("1"), QStringLiteral("a.tr"), false}};

        RehberDeposu depo(_yeniDosya());
        // Held by pointer so that it can be replaced over the same store, as a restart would do.
        auto aktarim = std::make_unique<RehberAktarimi>(depo);
        // The spy is set up before baslat(), so no signal can be missed. With 0 there is nothing
        // to wait for: 50 ms of real time let a wrongly started import reach the server, where the
        // request count shows it.
        auto bitene = [&](int adet) {
            QSignalSpy bitti(aktarim.get(), &RehberAktarimi::bitti);
            aktarim->baslat();
            if (adet) QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, 10000);
            else QTest::qWait(50);
        };
        bitene(1);
        QCOMPARE(sunucu.istekler().size(), 1);
        QCOMPARE(sunucu.istekler()[0].yol, QByteArray("/xmltv.php?username=u&password=p"));
        QVERIFY(depo.dolu());
        QCOMPARE(depo.programlar({QStringLiteral("a.tr")}, kSimdi, kSimdi.addSecs(60)).value(QStringLiteral("a.tr"))[0].baslik,
                 QStringLiteral("Öğle"));

        saat.ilerlet(11 * 3600 * 1000LL);
        bitene(0);
        // The new object has no memory of the first import; only the time kept in the store can
        // hold it back.
        aktarim = std::make_unique<RehberAktarimi>(depo);
        bitene(0);
        QCOMPARE(sunucu.istekler().size(), 1);

        // The restarted one plans its next import from the stored one's time.
        QSignalSpy bitti(aktarim.get(), &RehberAktarimi::bitti);
        // 11 + 1 hours brings the clock to exactly 12 hours after the first import, and nothing
        // calls baslat() here.
        saat.ilerlet(3600 * 1000LL);
        QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, 10000);
        QCOMPARE(sunucu.istekler().size(), 2);

        QSignalSpy zorla(aktarim.get(), &RehberAktarimi::bitti);
        // No virtual time has passed since the second import, so only the argument can make this
        // one start.
        aktarim->baslat(true);
        QTRY_COMPARE_WITH_TIMEOUT(zorla.size(), 1, 10000);
        QCOMPARE(sunucu.istekler().size(), 3);
        // And 12 hours after that one, by itself.
        saat.ilerlet(12 * 3600 * 1000LL - 1);
        // The clock stands one millisecond short of 12 hours. Real time is given to the event loop
        // so that an import starting too early would be seen.
        QTest::qWait(50);
        QCOMPARE(sunucu.istekler().size(), 3);
        saat.ilerlet(1);
        QTRY_COMPARE_WITH_TIMEOUT(sunucu.istekler().size(), 4, 10000);
        // The fourth request only shows that the import has begun. It is let finish before the
        // server and the store, both locals, are destroyed.
        QTRY_VERIFY(!aktarim->calisiyor());
    }
};

// Needs an event loop for network, timers and coroutines but no window, so it runs without a
// display.
QTEST_GUILESS_MAIN(TstRehberAktarimi)
#include "tst_rehber_aktarimi.moc"
