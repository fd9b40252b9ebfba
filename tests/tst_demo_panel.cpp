// The demo provider's panel, run as the real program and driven by the application's own panel
// client: sign-in answers from the device file, a file changed while the server runs, the
// request log, the message queue with the application's message service, the other panel
// endpoints, start-up options and a clean stop.
#include "demo_sureci.h"
#include "ag/ag.h"
#include "depolar/ayar.h"
#include "xtream/epg.h"
#include "panel/kimlik.h"
#include "panel/mesajlar.h"
#include "panel/panel.h"
#include "temel/saat.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"
#include "gorev.h"
#include "sahte_mesaj_penceresi.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Holds copies of the three identity values, so a test can still use one device's MAC, KEY and
// token after kimlikAl has made another device the current one.
struct Cihaz {
    QString mac, key, belirtec;
};

// The identity a machine with this identifier presents; also makes it the current one.
Cihaz kimlikAl(const QString &kaynak) {
    // The derivation has to run before the fields of Kimlik are read. They are shared by the whole
    // process, so requests built afterwards with Panel::cihazAlanlari carry the identity derived
    // last.
    Kimlik::_turet(kaynak);
    return {Kimlik::mac, Kimlik::key, Kimlik::belirtec};
}

// Text that does not parse, or whose top level is not an object, gives an empty object. A
// comparison of two such results would therefore pass, so callers need an expected value that is
// not empty.
QJsonObject jsonNesne(const QByteArray &metin) {
    return QJsonDocument::fromJson(metin).object();
}

// QSaveFile writes to a temporary file and renames it over the target on commit, so the running
// server finds either the old list or the new one, never half of one. A failed QVERIFY here
// returns from this helper only; the calling test is marked as failed but runs on.
void dosyaYaz(const QString &yol, const QJsonObject &icerik) {
    QSaveFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(icerik).toJson());
    QVERIFY(f.commit());
}

// Writes in place (truncate and write), as an editor or a shell redirection does.
void yerindeYaz(const QString &yol, const QByteArray &icerik) {
    // The destructor flushes and closes the file at the end of the function, so the content is in
    // place when the caller makes its next request. Unlike dosyaYaz this keeps the same file under
    // the name, which dosyaDegisikligi relies on.
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(icerik);
}

// A message file: one JSON object a line.
void mesajDosyasiYaz(const QString &yol, const QList<QJsonObject> &mesajlar) {
    // Compact output holds no line breaks of its own, so each object takes exactly one line. An
    // empty list gives an empty file, which the tests use as a valid queue without messages.
    QByteArray icerik;
    for (const QJsonObject &m : mesajlar) icerik += QJsonDocument(m).toJson(QJsonDocument::Compact) + '\n';
    QSaveFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
    QVERIFY(f.commit());
}

// Turns the end of a task into a flag that QTRY_VERIFY can poll while the event loop runs. The
// task is taken by value and so lives as long as this coroutine; the bool behind the pointer must
// outlive it too.
QCoro::Task<> bitinceIsaretle(QCoro::Task<> gorev, bool *bitti) {
    co_await gorev;
    *bitti = true;
}

// The id may be a number or a string and is kept in the type given. The text follows from the
// title: "Duyuru" gets "Duyuru metni". Without a MAC the field is left out, which serves two
// purposes: in the file it addresses every device, and in an expected answer it matches what the
// panel hands out, since the panel drops the MAC.
QJsonObject mesaj(const QJsonValue &id, const QString &baslik, const QString &mac = {}) {
    QJsonObject m{{QStringLiteral("id"), id}, {QStringLiteral("baslik"), baslik},
                  {QStringLiteral("metin"), baslik + QStringLiteral(" metni")}};
    if (!mac.isEmpty()) m.insert(QStringLiteral("mac"), mac);
    return m;
}

}  // namespace

class TstDemoPanel : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    // Declared after _dizin and therefore destroyed before it, so the temporary directory with the
    // server's files outlasts this object.
    Demo _demo;
    QString _cihazDosyasi, _kayitDosyasi, _mesajDosyasi;
    QHash<QString, Cihaz> _cihazlar;  // by machine identifier
    // The device list the server starts with. Tests that need another one change a copy, because
    // init writes this one back before each test.
    QJsonObject _ilkListe;

    // Signs in as the given device at the address held in ZEFIRA_PANEL, not at one passed in.
    // waitFor runs the event loop until the answer is there, so the call blocks the test but not
    // the network.
    QJsonObject aktivasyon(const QString &kaynak) {
        kimlikAl(kaynak);
        return QCoro::waitFor(Panel::aktivasyon());
    }
    // The whole object expected from a successful sign-in. Tests compare it for equality, so an
    // additional or missing field in the answer fails them.
    QJsonObject hesap(const QString &domain, const QString &kullanici, const QString &sifre) {
        return {{QStringLiteral("durum"), QStringLiteral("ok")},
                {QStringLiteral("domain"), domain},
                {QStringLiteral("username"), kullanici},
                {QStringLiteral("password"), sifre}};
    }
    static QJsonObject durum(const QString &sozcuk) { return {{QStringLiteral("durum"), sozcuk}}; }

    // A panel request of a device, as the application sends it; the answer's JSON object.
    QJsonObject panelIstegi(const QString &kaynak, const QString &ucNokta, const FormAlanlari &ekAlanlar = {}) {
        kimlikAl(kaynak);
        const HttpYanit y = QCoro::waitFor(Ag::gonder(Panel::adres(_demo.taban, ucNokta),
                                                      Panel::cihazAlanlari() + ekAlanlar, Panel::panelBaslik(), 5000,
                                                      YanitSiniri::panel));
        return y.durum == 200 ? jsonNesne(y.govde) : QJsonObject{};
    }
    // The messages the panel lists for a device.
    QJsonArray bekleyenMesajlar(const QString &kaynak) {
        const QJsonObject cevap = panelIstegi(kaynak, QStringLiteral("mesajlar"));
        return cevap.value(u"durum").toString() == u"ok" ? cevap.value(u"mesajlar").toArray() : QJsonArray{QStringLiteral("no answer")};
    }

    // Reads the whole log afresh on each call. One line that is not a JSON object makes the result
    // empty, as does a file that cannot be opened, so callers that require entries also check that
    // the log is well formed.
    QList<QJsonObject> kayitSatirlari() {
        QFile f(_kayitDosyasi);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QList<QJsonObject> satirlar;
        const QList<QByteArray> parcalar = f.readAll().split('\n');
        for (const QByteArray &s : parcalar) {
            // Each log line ends with a line break, so the split leaves an empty last piece that
            // is no entry.
            if (s.isEmpty()) continue;
            QJsonParseError hata{};
            const QJsonDocument belge = QJsonDocument::fromJson(s, &hata);
            if (hata.error != QJsonParseError::NoError || !belge.isObject()) {
                qWarning() << "log line is not a JSON object:" << s;
                return {};
            }
            satirlar.append(belge.object());
        }
        return satirlar;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        // Set before any identity is derived, so that configuration looked up through the XDG path
        // lands in the temporary directory and not in the user's own.
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        _cihazDosyasi = _dizin.filePath(QStringLiteral("cihazlar.json"));
        _kayitDosyasi = _dizin.filePath(QStringLiteral("istekler.jsonl"));
        _mesajDosyasi = _dizin.filePath(QStringLiteral("mesajlar.jsonl"));
        // The file has to exist before the server starts: a --mesajlar path without a file ends
        // the program with code 2, as baslatmaSecenekleri checks.
        mesajDosyasiYaz(_mesajDosyasi, {});
        // Each call also changes the current identity, and the last machine stays current after
        // the loop. Tests must therefore choose their device themselves before they send anything.
        for (const char *kaynak : {"makine-bilinmeyen", "makine-pasif", "makine-ozel", "makine-kismi", "makine-anahtar",
                                   "makine-mesaj-a", "makine-mesaj-b", "makine-mesaj-servis"})
            _cihazlar.insert(QLatin1String(kaynak), kimlikAl(QLatin1String(kaynak)));

        const Cihaz pasif = _cihazlar[QStringLiteral("makine-pasif")], ozel = _cihazlar[QStringLiteral("makine-ozel")],
                    kismi = _cihazlar[QStringLiteral("makine-kismi")],
                    anahtar = _cihazlar[QStringLiteral("makine-anahtar")];
        // A key is either "MAC|KEY" or the MAC alone. A string as value is the status word to
        // answer with; an object gives account fields, and those it lacks come from the server's
        // default account. A device whose MAC is listed with another KEY gets "kayitli_degil" and
        // not the default account.
        _ilkListe = {
            {pasif.mac + u'|' + pasif.key, QStringLiteral("pasif")},
            // Listed by MAC only, written in lower case.
            {ozel.mac.toLower(),
             QJsonObject{{QStringLiteral("domain"), QStringLiteral("http://yayin.example:8000")},
                         {QStringLiteral("username"), QStringLiteral("ozel")},
                         {QStringLiteral("password"), QStringLiteral("s3")}}},
            {kismi.mac + u'|' + kismi.key, QJsonObject{{QStringLiteral("username"), QStringLiteral("yalniz")}}},
            // Registered with another KEY.
            {anahtar.mac + QStringLiteral("|00000000"), QStringLiteral("ok")},
        };
        dosyaYaz(_cihazDosyasi, _ilkListe);
        // The default password contains a space and an ampersand, so a step that splits or encodes
        // it wrongly shows up both in the compared sign-in answers and in the stream server
        // requests of rehber.
        QVERIFY(_demo.baslat({QStringLiteral("--cihazlar"), _cihazDosyasi, QStringLiteral("--mesajlar"), _mesajDosyasi,
                              QStringLiteral("--kayit"), _kayitDosyasi,
                              QStringLiteral("--kullanici"), QStringLiteral("misafir"), QStringLiteral("--sifre"),
                              QStringLiteral("gizli 1&2")}));
        // Panel::aktivasyon finds the server through this variable. A test that points it
        // elsewhere must set it back, as baslatmaSecenekleri does.
        qputenv("ZEFIRA_PANEL", _demo.taban.toUtf8());
    }

    // Every test starts from the first device list and no messages.
    void init() {
        // Qt Test calls init before each data row as well as before each plain test, so rows
        // cannot influence one another through these files.
        dosyaYaz(_cihazDosyasi, _ilkListe);
        mesajDosyasiYaz(_mesajDosyasi, {});
    }

    // SIGTERM ends the server promptly, with exit code 0, connections of the client still open.
    void cleanupTestCase() {
        // Shows first that the server survived all the tests; without this, one that had ended
        // earlier with code 0 could pass the checks below.
        QCOMPARE(_demo.surec.state(), QProcess::Running);
        QElapsedTimer sure;
        sure.start();
        _demo.surec.terminate();
        // Two limits apply: the wait gives up after 5 seconds so that the run cannot hang, while
        // the check below demands an end within 3.
        QVERIFY(_demo.surec.waitForFinished(5000));
        QVERIFY2(sure.elapsed() < 3000, qPrintable(QString::number(sure.elapsed())));
        // A process killed by the signal itself would be reported as CrashExit, so this shows that
        // the server handles SIGTERM and leaves on its own.
        QCOMPARE(_demo.surec.exitStatus(), QProcess::NormalExit);
        QCOMPARE(_demo.surec.exitCode(), 0);
        QVERIFY(!kayitSatirlari().isEmpty());  // every line whole
    }

    void aktivasyonCevabi_data() {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QJsonObject>("beklenen");  // "domain" "@" stands for the demo's own address
        QTest::newRow("unlisted: default account") << "makine-bilinmeyen" << hesap("@", "misafir", "gizli 1&2");
        QTest::newRow("MAC|KEY: inactive") << "makine-pasif" << durum("pasif");
        QTest::newRow("MAC, any case: own account")
            << "makine-ozel" << hesap("http://yayin.example:8000", "ozel", "s3");
        // Only the user name is in the device file. The domain and the password are filled in from
        // the defaults given at start-up.
        QTest::newRow("partial account") << "makine-kismi" << hesap("@", "yalniz", "gizli 1&2");
        QTest::newRow("KEY mismatch") << "makine-anahtar" << durum("kayitli_degil");
    }
    void aktivasyonCevabi() {
        QFETCH(QString, kaynak);
        QFETCH(QJsonObject, beklenen);
        // The server's address is put in here, at run time, in place of the "@" in the row.
        if (beklenen.value(u"domain").toString() == u"@") beklenen.insert(QStringLiteral("domain"), _demo.taban);
        QCOMPARE(aktivasyon(kaynak), beklenen);
    }

    // The device file is read again when it changes, whether replaced or rewritten in place;
    // a broken file leaves the last good list in force.
    void dosyaDegisikligi() {
        QJsonObject liste = _ilkListe;
        const Cihaz ozel = _cihazlar[QStringLiteral("makine-ozel")];
        // The key is spelled exactly as in _ilkListe, in lower case, so this replaces the device's
        // account instead of adding a second entry for the same MAC.
        liste.insert(ozel.mac.toLower(), QStringLiteral("atanmamis"));
        // The entry "varsayilan" decides the answer for devices that are not listed and takes
        // precedence over the default account from the command line.
        liste.insert(QStringLiteral("varsayilan"), QStringLiteral("kayitli_degil"));
        dosyaYaz(_cihazDosyasi, liste);
        QCOMPARE(aktivasyon(QStringLiteral("makine-ozel")), durum("atanmamis"));
        QCOMPARE(aktivasyon(QStringLiteral("makine-bilinmeyen")), durum("kayitli_degil"));

        // Two in-place writes of the same length within one step of the file system's clock
        // (made so by giving the second the first one's time): same file, size and time.
        liste.insert(QStringLiteral("varsayilan"), QStringLiteral("pasif"));
        yerindeYaz(_cihazDosyasi, QJsonDocument(liste).toJson(QJsonDocument::Compact));
        QCOMPARE(aktivasyon(QStringLiteral("makine-bilinmeyen")), durum("pasif"));
        struct stat ilk {};
        QCOMPARE(::stat(QFile::encodeName(_cihazDosyasi).constData(), &ilk), 0);
        // "pasif" and "bakim" both have five letters, so the compact JSON keeps its length. With
        // the file and its size unchanged, only the time and the content can still tell the two
        // versions apart.
        liste.insert(QStringLiteral("varsayilan"), QStringLiteral("bakim"));
        yerindeYaz(_cihazDosyasi, QJsonDocument(liste).toJson(QJsonDocument::Compact));
        // Giving the file the times of the first write removes the difference in modification time
        // as well. A server that compared only size and modification time would still answer
        // "pasif" below.
        const struct timespec zamanlar[2] = {ilk.st_atim, ilk.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(_cihazDosyasi).constData(), zamanlar, 0), 0);
        QCOMPARE(aktivasyon(QStringLiteral("makine-bilinmeyen")), durum("bakim"));

        // JSON cut off in the middle. The answer must stay "bakim", the value from the last list
        // that could be read.
        yerindeYaz(_cihazDosyasi, "{\"varsayilan\": ");
        QCOMPARE(aktivasyon(QStringLiteral("makine-bilinmeyen")), durum("bakim"));

        // The restored list has no "varsayilan" entry, so unlisted devices get the command line's
        // account again.
        dosyaYaz(_cihazDosyasi, _ilkListe);
        QCOMPARE(aktivasyon(QStringLiteral("makine-bilinmeyen")), hesap(_demo.taban, "misafir", "gizli 1&2"));
    }

    // The sign-in is in the log by the time its answer arrives, exactly as the client sent it.
    void istekKaydi() {
        const Cihaz cihaz = _cihazlar[QStringLiteral("makine-bilinmeyen")];
        QCOMPARE(aktivasyon(QStringLiteral("makine-bilinmeyen")).value(u"durum").toString(), QStringLiteral("ok"));
        const HttpYanit surum = QCoro::waitFor(
            Ag::al(QUrl(Panel::adres(_demo.taban, QStringLiteral("surum-platform")).toString() +
                        QStringLiteral("?platform=windows&x=a%20b")),
                   Panel::panelBaslik(), 5000, YanitSiniri::panel));
        QCOMPARE(surum.durum, 200);

        const QList<QJsonObject> satirlar = kayitSatirlari();
        QVERIFY(satirlar.size() >= 3);
        QJsonObject giris;
        for (const QJsonObject &s : satirlar)
            if (s.value(u"yol").toString() == u"/api/v1/aktivasyon" && s.value(u"mac").toString() == cihaz.mac) giris = s;
        QVERIFY(!giris.isEmpty());
        QCOMPARE(giris.value(u"yontem").toString(), QStringLiteral("POST"));
        QCOMPARE(giris.value(u"durum").toInt(), 200);
        QCOMPARE(giris.value(u"sorgu").toString(), QString());
        const QJsonObject basliklar = giris.value(u"basliklar").toObject();
        QCOMPARE(basliklar.value(u"User-Agent").toString(), QStringLiteral("PelinorMasaustu/" PELINOR_SURUM " (windows)"));
        QCOMPARE(basliklar.value(u"Content-Type").toString(), QStringLiteral("application/x-www-form-urlencoded"));
        QVERIFY(!basliklar.contains(u"REMOTE_ADDR"));
        const QJsonObject beklenenAlanlar{{QStringLiteral("mac"), cihaz.mac},
                                          {QStringLiteral("key"), cihaz.key},
                                          {QStringLiteral("belirtec"), cihaz.belirtec},
                                          {QStringLiteral("surum"), QStringLiteral("windows-" PELINOR_SURUM)}};
        QCOMPARE(giris.value(u"alanlar").toObject(), beklenenAlanlar);
        FormAlanlari gonderilen = Panel::cihazAlanlari();
        gonderilen.append({QStringLiteral("surum"), QStringLiteral("windows-" PELINOR_SURUM)});
        QCOMPARE(giris.value(u"uzunluk").toInteger(), qint64(Ag::formGovdesi(gonderilen).size()));
        const QDateTime zaman = QDateTime::fromString(giris.value(u"zaman").toString(), Qt::ISODateWithMs);
        QVERIFY(zaman.isValid());
        QVERIFY(qAbs(zaman.msecsTo(QDateTime::currentDateTimeUtc())) < 60000);

        const QJsonObject son = satirlar.last();
        QCOMPARE(son.value(u"yol").toString(), QStringLiteral("/api/v1/surum-platform"));
        QCOMPARE(son.value(u"yontem").toString(), QStringLiteral("GET"));
        QCOMPARE(son.value(u"sorgu").toString(), QStringLiteral("platform=windows&x=a%20b"));
        QCOMPARE(son.value(u"alanlar").toObject(), QJsonObject());
        QVERIFY(!son.contains(u"mac"));
    }

    // Messages from the file: by MAC in any letter case or for every device, the rest of each
    // line handed out as written and in file order, until the device reports it read; the file
    // is read again when it changes, the read state stays, and a broken file changes nothing.
    void mesajKuyrugu() {
        const Cihaz a = _cihazlar[QStringLiteral("makine-mesaj-a")], b = _cihazlar[QStringLiteral("makine-mesaj-b")];
        // The ids cover three forms: a number, digits in a string and a string that is no number.
        // Each must come back in the type it has in the file, because the comparisons below
        // distinguish 12 from "12".
        QList<QJsonObject> dosya{
            mesaj(1, QStringLiteral("Herkese")),
            mesaj(2, QStringLiteral("A'ya"), a.mac.toLower()),
            mesaj(QStringLiteral("12"), QStringLiteral("Metin numara"), a.mac),
            mesaj(QStringLiteral("abc"), QStringLiteral("Bozuk numara"), a.mac),
            mesaj(3, QStringLiteral("B'ye"), b.mac),
        };
        mesajDosyasiYaz(_mesajDosyasi, dosya);
        // The expected messages carry no MAC: the panel hands out the rest of a line but not the
        // address it was matched by.
        const QJsonObject herkese = mesaj(1, QStringLiteral("Herkese")), aya = mesaj(2, QStringLiteral("A'ya")),
                          metinNo = mesaj(QStringLiteral("12"), QStringLiteral("Metin numara")),
                          bozukNo = mesaj(QStringLiteral("abc"), QStringLiteral("Bozuk numara")),
                          bye = mesaj(3, QStringLiteral("B'ye")), yeni = mesaj(4, QStringLiteral("Yeni"));
        QCOMPARE(bekleyenMesajlar(QStringLiteral("makine-mesaj-a")), (QJsonArray{herkese, aya, metinNo, bozukNo}));
        QCOMPARE(bekleyenMesajlar(QStringLiteral("makine-mesaj-b")), (QJsonArray{herkese, bye}));
        QCOMPARE(bekleyenMesajlar(QStringLiteral("makine-bilinmeyen")), QJsonArray{herkese});

        const QJsonObject tamam = durum("ok");
        // The id arrives as form text, so "1" has to match the number 1 in the file, and "12" on
        // the next line the string. Of the four messages for this device, 2 and "abc" then remain.
        QCOMPARE(panelIstegi(QStringLiteral("makine-mesaj-a"), QStringLiteral("mesaj-okundu"), {{"id", "1"}}), tamam);
        QCOMPARE(panelIstegi(QStringLiteral("makine-mesaj-a"), QStringLiteral("mesaj-okundu"), {{"id", "12"}}), tamam);
        // Another device's message, or one that does not exist, is not an error either.
        QCOMPARE(panelIstegi(QStringLiteral("makine-mesaj-a"), QStringLiteral("mesaj-okundu"), {{"id", "3"}}), tamam);
        QCOMPARE(panelIstegi(QStringLiteral("makine-mesaj-a"), QStringLiteral("mesaj-okundu"), {{"id", "99"}}), tamam);
        QCOMPARE(bekleyenMesajlar(QStringLiteral("makine-mesaj-a")), (QJsonArray{aya, bozukNo}));
        // The read state belongs to a device. Message 1 goes to everyone and was read by the first
        // device only, and the first device's report for message 3 must not take it from the
        // second, so both are still listed here.
        QCOMPARE(bekleyenMesajlar(QStringLiteral("makine-mesaj-b")), (QJsonArray{herkese, bye}));

        dosya.append(mesaj(4, QStringLiteral("Yeni"), a.mac));
        mesajDosyasiYaz(_mesajDosyasi, dosya);
        QCOMPARE(bekleyenMesajlar(QStringLiteral("makine-mesaj-a")), (QJsonArray{aya, bozukNo, yeni}));

        // Neither line is a usable message: the first lacks a title and a text, the second is an
        // array. The previous queue stays in force, including which messages were read.
        yerindeYaz(_mesajDosyasi, "{\"id\": 5}\n[6]\n");
        QCOMPARE(bekleyenMesajlar(QStringLiteral("makine-mesaj-a")), (QJsonArray{aya, bozukNo, yeni}));
        // An empty file, by contrast, is a valid one and does empty the queue.
        mesajDosyasiYaz(_mesajDosyasi, {});
        QCOMPARE(bekleyenMesajlar(QStringLiteral("makine-mesaj-a")), QJsonArray{});
    }

    // The application's message service against the demo, in virtual time: the queued message
    // is shown, its read notice takes it off the panel's list, and closing sends one exit
    // notice. The request log holds exactly what the device sent.
    void mesajServisi() {
        const QString kaynak = QStringLiteral("makine-mesaj-servis");
        const Cihaz cihaz = _cihazlar[kaynak];
        mesajDosyasiYaz(_mesajDosyasi, {mesaj(QStringLiteral("12"), QStringLiteral("Duyuru"), cihaz.mac),
                                        mesaj(5, QStringLiteral("Başkasına"), _cihazlar[QStringLiteral("makine-mesaj-a")].mac)});
        kimlikAl(kaynak);
        SanalSaat saat;
        Saat::ayarla(&saat);
        SahteMesajPenceresi pencere;
        Mesajlar::_sifirla();
        const auto geriAl = qScopeGuard([&] {
            if (pencere.acik) pencere.kapat(false);
            if (!QTest::qWaitFor([] { return !Mesajlar::_mesgul(); }, 5000)) qWarning("a poll did not end");
            Mesajlar::_sifirla();
            Saat::ayarla(nullptr);
        });

        Mesajlar::baslat(&pencere);
        saat.ilerlet(8000);
        QTRY_VERIFY(pencere.acik);
        QCOMPARE(pencere.gosterilenler, QStringList{QStringLiteral("Duyuru|Duyuru metni")});
        pencere.kapat(true);
        QTRY_VERIFY(!Mesajlar::_mesgul());

        auto cihazinSatirlari = [&] {
            QList<QJsonObject> satirlar;
            for (const QJsonObject &s : kayitSatirlari())
                if (s.value(u"mac").toString() == cihaz.mac) satirlar << s;
            return satirlar;
        };
        QTRY_COMPARE(cihazinSatirlari().size(), 2);
        saat.ilerlet(52000);
        QVERIFY(Mesajlar::_mesgul());
        QTRY_VERIFY(!Mesajlar::_mesgul());
        QCOMPARE(pencere.gosterilenler.size(), 1);

        bool bitti = false;
        auto cikis = bitinceIsaretle(Mesajlar::cikis(), &bitti);
        QTRY_VERIFY(bitti);

        const QList<QJsonObject> satirlar = cihazinSatirlari();
        QStringList yollar;
        for (const QJsonObject &s : satirlar) {
            yollar << s.value(u"yol").toString();
            QCOMPARE(s.value(u"durum").toInt(), 200);
            QCOMPARE(s.value(u"basliklar").toObject().value(u"User-Agent").toString(),
                     QStringLiteral("PelinorMasaustu/" PELINOR_SURUM " (windows)"));
        }
        QCOMPARE(yollar, (QStringList{"/api/v1/mesajlar", "/api/v1/mesaj-okundu", "/api/v1/mesajlar", "/api/v1/cikis"}));
        const QJsonObject kimlikAlanlari{{QStringLiteral("mac"), cihaz.mac},
                                         {QStringLiteral("key"), cihaz.key},
                                         {QStringLiteral("belirtec"), cihaz.belirtec}};
        QJsonObject okundu = kimlikAlanlari;
        okundu.insert(QStringLiteral("id"), QStringLiteral("12"));
        QCOMPARE(satirlar[1].value(u"alanlar").toObject(), okundu);
        QCOMPARE(satirlar[3].value(u"alanlar").toObject(), kimlikAlanlari);
        QCOMPARE(bekleyenMesajlar(kaynak), QJsonArray{});
    }

    // The other endpoints answer JSON with nothing to offer, and check what the client sends.
    // Refusals are JSON too: 400 for a request the panel cannot read, 403 for a refused device.
    void digerUcNoktalar_data() {
        QTest::addColumn<QString>("yontem");
        QTest::addColumn<QString>("ucNokta");
        QTest::addColumn<QString>("kaynak");  // device whose fields are sent; empty: none
        QTest::addColumn<FormAlanlari>("ekAlanlar");
        QTest::addColumn<int>("beklenenDurum");
        QTest::addColumn<QByteArray>("beklenenGovde");

        const QString kanallar = QStringLiteral("[{\"sid\":\"7\",\"epg_id\":\"kanal7.tr\",\"ad\":\"Kanal 7\"}]");
        const FormAlanlari yok;
        QTest::newRow("messages: none") << "POST" << "mesajlar" << "makine-bilinmeyen" << yok << 200
                                        << QByteArray("{\"durum\":\"ok\",\"mesajlar\":[]}");
        QTest::newRow("messages: inactive device") << "POST" << "mesajlar" << "makine-pasif" << yok << 403
                                                   << QByteArray("{\"durum\":\"pasif\"}");
        QTest::newRow("message read") << "POST" << "mesaj-okundu" << "makine-bilinmeyen"
                                      << FormAlanlari{{"id", "12"}} << 200 << QByteArray("{\"durum\":\"ok\"}");
        QTest::newRow("message read: bad id")
            << "POST" << "mesaj-okundu" << "makine-bilinmeyen" << FormAlanlari{{"id", "abc"}} << 400
            << QByteArray("{\"durum\":\"gecersiz_istek\",\"hata\":\"id\"}");
        QTest::newRow("exit notice") << "POST" << "cikis" << "makine-ozel" << yok << 200
                                     << QByteArray("{\"durum\":\"ok\"}");
        QTest::newRow("guide: nothing")
            << "POST" << "epg" << "makine-bilinmeyen"
            << FormAlanlari{{"kanallar", kanallar}, {"bas", "1714500000"}, {"son", "1714543200"}} << 200
            << QByteArray("{\"durum\":\"ok\",\"programlar\":{}}");
        // Builds 61 channels with sids 1000 to 1060, one more than the panel takes. Each ends with
        // a comma, and the last comma becomes the closing bracket. The list is thus valid JSON and
        // can be refused only for its length.
        QString cokKanal = QStringLiteral("[");
        for (int i = 0; i < 61; ++i) cokKanal += QStringLiteral("{\"sid\":\"%1\"},").arg(1000 + i);
        cokKanal.back() = u']';
        QTest::newRow("guide: more than 60 channels")
            << "POST" << "epg" << "makine-bilinmeyen"
            << FormAlanlari{{"kanallar", cokKanal}, {"bas", "1714500000"}, {"son", "1714543200"}} << 400
            << QByteArray("{\"durum\":\"gecersiz_istek\",\"hata\":\"kanallar\"}");
        QTest::newRow("guide: channels not JSON")
            << "POST" << "epg" << "makine-bilinmeyen"
            << FormAlanlari{{"kanallar", "7"}, {"bas", "1714500000"}, {"son", "1714543200"}} << 400
            << QByteArray("{\"durum\":\"gecersiz_istek\",\"hata\":\"kanallar\"}");
        // The query is part of the endpoint text, because the test appends that text to the
        // address as it stands.
        QTest::newRow("update: none") << "GET" << "surum-platform?platform=windows" << "" << yok << 200
                                      << QByteArray("{\"durum\":\"guncel\"}");
        // An empty machine name leaves out all device fields, so the MAC given here is the only
        // field sent.
        QTest::newRow("sign-in without KEY") << "POST" << "aktivasyon" << "" << FormAlanlari{{"mac", "AA:BB"}} << 400
                                             << QByteArray("{\"durum\":\"kayitli_degil\"}");
        QTest::newRow("unknown endpoint") << "POST" << "yok" << "makine-bilinmeyen" << yok << 404
                                          << QByteArray("{\"durum\":\"bulunamadi\"}");
        QTest::newRow("sign-in by GET") << "GET" << "aktivasyon" << "" << yok << 404
                                        << QByteArray("{\"durum\":\"bulunamadi\"}");
    }
    void digerUcNoktalar() {
        QFETCH(QString, yontem);
        QFETCH(QString, ucNokta);
        QFETCH(QString, kaynak);
        QFETCH(FormAlanlari, ekAlanlar);
        QFETCH(int, beklenenDurum);
        QFETCH(QByteArray, beklenenGovde);

        FormAlanlari alanlar;
        // Without a machine name the current identity is neither changed nor sent.
        if (!kaynak.isEmpty()) {
            kimlikAl(kaynak);
            alanlar = Panel::cihazAlanlari();
        }
        alanlar += ekAlanlar;
        // Sent as Ag sends it, on its network manager, but read here: Ag hides the body of some
        // error statuses (400), and every refusal of the demo carries a JSON body.
        QNetworkRequest istek(QUrl(_demo.taban + QStringLiteral("/api/v1/") + ucNokta));
        for (const auto &[ad, deger] : Panel::panelBaslik()) istek.setRawHeader(ad, deger);
        istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        // The reply belongs to the caller, and the unique_ptr deletes it on every way out,
        // including a failed check. For GET the form fields are not used.
        std::unique_ptr<QNetworkReply> yanit(yontem == u"GET" ? Ag::yonetici().get(istek)
                                                              : Ag::yonetici().post(istek, Ag::formGovdesi(alanlar)));
        QVERIFY(QTest::qWaitFor([&] { return yanit->isFinished(); }, 5000));
        QCOMPARE(yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), beklenenDurum);
        QCOMPARE(yanit->header(QNetworkRequest::ContentTypeHeader).toString(),
                 QStringLiteral("application/json; charset=utf-8"));
        // Both sides are parsed first, so the order of the keys and the spacing do not matter.
        QCOMPARE(jsonNesne(yanit->readAll()), jsonNesne(beklenenGovde));
        // Guards the comparison above: if the expected text were itself malformed, it would turn
        // into an empty object and match any unreadable answer.
        QVERIFY(!jsonNesne(beklenenGovde).isEmpty());
    }

    // The panel gives the guide of the TV channels whose stream server guide is empty (some name no
    // guide channel, some name one the server has no listings for), and leaves the others out;
    // the guide service falls back to it for those channels only.
    void rehber() {
        const QJsonObject giris = aktivasyon(QStringLiteral("makine-bilinmeyen"));
        QCOMPARE(giris.value(u"durum").toString(), QStringLiteral("ok"));
        // The address in the sign-in answer is the demo's own, so the same process also serves as
        // the stream server in this test.
        const auto xtream = std::make_shared<const Xtream>(giris.value(u"domain").toString(),
                                                           giris.value(u"username").toString(),
                                                           giris.value(u"password").toString());
        // The guide service takes its stream server from this shared variable, so it has to be set
        // before Epg is used below. The guard clears it and the guide cache again, whatever way
        // the test ends.
        Veri::xtream = xtream;
        const auto temizle = qScopeGuard([] {
            Veri::xtream.reset();
            Epg::_tum.clear();
        });
        // The result is a pair: the list, which is empty-handed on failure, and the error text,
        // which the check below prints.
        const auto kanallar = sonuc(xtream->canliKanallar());
        const auto kategoriler = sonuc(xtream->canliKategoriler());
        QVERIFY2(kanallar.first && kategoriler.first, qPrintable(kanallar.second + kategoriler.second));
        QSet<QString> yetiskin;
        for (const Kategori &k : *kategoriler.first)
            if (Ayar::yetiskinMi(k.ad)) yetiskin.insert(k.id);
        // Sorts the ordinary TV channels by whether the stream server has a guide for them, with
        // one request per channel. Radio channels and those in adult categories go into neither
        // list; one radio channel is kept for the request below.
        QList<Kanal> rehberli, rehbersiz;
        std::optional<Kanal> radyo;
        for (const Kanal &k : *kanallar.first) {
            if (k.radyo) radyo = k;
            if (k.radyo || yetiskin.contains(k.kategoriId)) continue;
            (QCoro::waitFor(xtream->tumEpg(k.sid)).isEmpty() ? rehbersiz : rehberli).append(k);
        }
        // These checks make sure the demo's data contains the cases the rest depends on. The later
        // calls of first() and the use of *radyo are valid only because of them.
        QVERIFY(radyo && !yetiskin.isEmpty());
        QVERIFY(rehberli.size() > rehbersiz.size());
        QVERIFY(std::any_of(rehbersiz.cbegin(), rehbersiz.cend(), [](const Kanal &k) { return k.epgId.isEmpty(); }));
        QVERIFY(std::any_of(rehbersiz.cbegin(), rehbersiz.cend(), [](const Kanal &k) { return !k.epgId.isEmpty(); }));

        // Every channel of the request at once: an answer for those without a guide only.
        const QDateTime simdi = QDateTime::currentDateTime();
        // A channel with a sid the server does not know. Like the radio channel and the five
        // channels with a guide, it must be missing from the answer without spoiling it for the
        // others.
        Kanal bilinmeyen;
        bilinmeyen.sid = QStringLiteral("99");
        const QHash<QString, QList<Program>> harita =
            QCoro::waitFor(Panel::epg(rehbersiz + rehberli.mid(0, 5) + QList<Kanal>{*radyo, bilinmeyen}, simdi,
                                      simdi.addSecs(12 * 3600)));
        QStringList beklenen, gelen = harita.keys();
        for (const Kanal &k : std::as_const(rehbersiz)) beklenen.append(k.sid);
        // A hash has no fixed order of keys, so both lists are sorted before they are compared.
        beklenen.sort();
        gelen.sort();
        QCOMPARE(gelen, beklenen);
        for (auto it = harita.cbegin(); it != harita.cend(); ++it) {
            const QList<Program> &liste = *it;
            QVERIFY(!liste.isEmpty());
            // The list must begin with a programme still running at the start of the window. Its
            // beginning is compared with the present time and not with simdi, because time has
            // passed since the request was built.
            QVERIFY(liste.first().son > simdi && liste.first().bas <= QDateTime::currentDateTime());
            QVERIFY(liste.last().son >= simdi.addSecs(12 * 3600));
            for (qsizetype i = 0; i < liste.size(); ++i) {
                const Program &p = liste[i];
                QVERIFY(!p.baslik.isEmpty() && p.aciklama.startsWith(p.baslik));
                QCOMPARE(p.bas.timeSpec(), Qt::LocalTime);
                QVERIFY(p.bas < p.son);
                // Each programme starts exactly when the one before it ends, so the list has
                // neither gaps nor overlaps.
                if (i) QCOMPARE(p.bas, liste[i - 1].son);
            }
        }

        // The service: the panel's list for a channel without a stream server guide ...
        const Kanal bos = rehbersiz.first();
        const QDateTime once = QDateTime::currentDateTime();
        // Asks the panel directly for a window an hour wider on both sides than the service's 12
        // hours. The service takes its own present time a little later than once, and with this
        // margin all it returns must still be found here.
        const QList<Program> genis =
            QCoro::waitFor(Panel::epg({bos}, once.addSecs(-3600), once.addSecs(13 * 3600))).value(bos.sid);
        const QList<Program> kisa = QCoro::waitFor(Epg::kisa(bos));
        QVERIFY(kisa.size() >= 6);  // 12 hours of programmes of at most 2 hours
        for (const Program &p : kisa) QVERIFY2(genis.contains(p), qPrintable(p.baslik));
        const QList<Program> tum = QCoro::waitFor(Epg::tum(bos));
        // The full guide has to reach from 6 hours back to 96 hours ahead.
        QVERIFY(tum.first().bas <= once.addSecs(-6 * 3600) && tum.last().son >= once.addSecs(96 * 3600));
        for (qsizetype i = 1; i < tum.size(); ++i) QCOMPARE(tum[i].bas, tum[i - 1].son);
        QVERIFY(Epg::_tum.contains(bos.sid));

        // ... and the stream server's for one with a guide there: now and the next two.
        const Kanal dolu = rehberli.first();
        const QList<Program> sunucudan = QCoro::waitFor(Epg::kisa(dolu));
        QCOMPARE(sunucudan.size(), 3);
        QVERIFY(sunucudan.first().son > once && sunucudan.first().bas <= QDateTime::currentDateTime());
        QCOMPARE(sunucudan[1].bas, sunucudan[0].son);
        QVERIFY(!sunucudan.first().baslik.isEmpty());
        // The same channel gets nothing from the panel, so the three programmes above came from
        // the stream server.
        QVERIFY(!QCoro::waitFor(Panel::epg({dolu}, once, once.addSecs(3600))).contains(dolu.sid));

        // The client sends no more than the 60 channels the panel takes.
        QList<Kanal> cok;
        // Repeats the channels without a guide in turn until there are 70 entries. The panel
        // refuses a list of more than 60, so an uncut request would bring no guide at all. As the
        // first 60 entries already contain each channel, the answer has one list per channel.
        for (int i = 0; i < 70; ++i) cok.append(rehbersiz[i % rehbersiz.size()]);
        QCOMPARE(QCoro::waitFor(Panel::epg(cok, once, once.addSecs(3600))).size(), rehbersiz.size());
    }

    // --sunucu-adresi is handed out as written, {port} standing for the demo's own port; options that cannot work end the program with
    // code 2 before it listens.
    void baslatmaSecenekleri() {
        {
            Demo demo;
            QVERIFY(demo.baslat({QStringLiteral("--sunucu-adresi"), QStringLiteral("http://10.1.2.3:25461")}));
            qputenv("ZEFIRA_PANEL", demo.taban.toUtf8());
            const QJsonObject cevap = aktivasyon(QStringLiteral("makine-ozel"));
            qputenv("ZEFIRA_PANEL", _demo.taban.toUtf8());
            QCOMPARE(cevap, hesap("http://10.1.2.3:25461", "demo", "demo"));
        }
        {
            Demo demo;
            QVERIFY(demo.baslat({QStringLiteral("--sunucu-adresi"), QStringLiteral("HTTP://127.0.0.1:{port}//")}));
            qputenv("ZEFIRA_PANEL", demo.taban.toUtf8());
            const QJsonObject cevap = aktivasyon(QStringLiteral("makine-ozel"));
            qputenv("ZEFIRA_PANEL", _demo.taban.toUtf8());
            QString beklenen = demo.taban + QStringLiteral("//");
            beklenen.replace(QStringLiteral("http://"), QStringLiteral("HTTP://"));
            QCOMPARE(cevap.value(u"domain").toString(), beklenen);
        }
        const QStringList hatalilar[] = {
            {QStringLiteral("--port"), QStringLiteral("70000")},
            {QStringLiteral("--bilinmeyen")},
            {QStringLiteral("--adres"), QStringLiteral("yerel")},
            {QStringLiteral("--sunucu-adresi"), QStringLiteral("ftp://x")},
            {QStringLiteral("--cihazlar"), _dizin.filePath(QStringLiteral("yok.json"))},
            {QStringLiteral("--cihazlar"), _kayitDosyasi},  // not one JSON object
            {QStringLiteral("--mesajlar"), _dizin.filePath(QStringLiteral("yok.jsonl"))},
            {QStringLiteral("--mesajlar"), _cihazDosyasi},  // one object over several lines
        };
        for (const QStringList &argumanlar : hatalilar) {
            QProcess p;
            p.start(QStringLiteral(PELINOR_DEMO), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + argumanlar);
            QVERIFY(p.waitForFinished(5000));
            QCOMPARE(p.exitCode(), 2);
            QVERIFY2(p.readAllStandardOutput().isEmpty(), qPrintable(argumanlar.join(u' ')));
            QVERIFY(p.readAllStandardError().startsWith("pelinor-demo: "));
        }
    }
};

// The slots run in the order they are declared, with initTestCase before and cleanupTestCase after
// them. The moc file is included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TstDemoPanel)
#include "tst_demo_panel.moc"
