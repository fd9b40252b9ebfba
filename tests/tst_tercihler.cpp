// The preference store: round trips, damaged files set aside, failed writes, and a file that
// stays whole when the writing process is killed at any moment.
#include "depolar/tercihler.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <QCoro/QCoroTask>

#include <csignal>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The permission bits of a path in octal ("600"); "missing" when it is not there.
QString kip(const QString &yol) {
    struct stat bilgi {};
    if (::stat(QFile::encodeName(yol).constData(), &bilgi) != 0) return QStringLiteral("missing");
    return QString::number(bilgi.st_mode & 07777, 8);
}

// Sets the process umask for one scope.
class UmaskKapsami {
public:
    explicit UmaskKapsami(mode_t yeni) : _eski(::umask(yeni)) {}
    ~UmaskKapsami() { ::umask(_eski); }

private:
    mode_t _eski;
};

// Root reads any file whatever its permissions. Run as root (as CI does), the cases about
// permissions hand their folder to the unprivileged user "nobody" and act as that user for one
// scope, so they see what an ordinary user sees; otherwise this does nothing.
class SiradanKullanici {
public:
    static constexpr uid_t kKimse = 65534;
    explicit SiradanKullanici(const QString &klasor) {
        if (::geteuid() != 0) return;
        _kok = true;
        if (::chown(QFile::encodeName(klasor).constData(), kKimse, kKimse) != 0 || ::setegid(kKimse) != 0
            || ::seteuid(kKimse) != 0)
            qFatal("cannot act as nobody");
    }
    ~SiradanKullanici() {
        if (_kok && (::seteuid(0) != 0 || ::setegid(0) != 0)) qFatal("cannot become root again");
    }

private:
    bool _kok = false;
};

}  // namespace

class TstTercihler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gidipGelir() {
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(QStringLiteral("alt/klasor/tercihler.json"));
        {
            Tercihler d(yol);
            QVERIFY(d.oku(QStringLiteral("ayar")).isNull());
            d.yaz(QStringLiteral("ayar"), QStringLiteral("{\"bicim\":\"m3u8\"}"));
            d.yaz(QStringLiteral("duzen"), QStringLiteral("İçerik ğüşöç ✓ \"tırnak\"\n"));
            d.yaz(QStringLiteral("bos"), QString());
            for (int i = 0; i < 200; ++i) d.yaz(QStringLiteral("sayac"), QString::number(i));
            d.yaz(QStringLiteral("silinecek"), QStringLiteral("x"));
            d.sil(QStringLiteral("silinecek"));
            QCOMPARE(d.oku(QStringLiteral("sayac")), QStringLiteral("199"));  // memory counts at once
            d.bosalt();
            QVERIFY(d.sonYazmaBasariliMi());
        }
        Tercihler yeniden(yol);
        QCOMPARE(yeniden.oku(QStringLiteral("ayar")), QStringLiteral("{\"bicim\":\"m3u8\"}"));
        QCOMPARE(yeniden.oku(QStringLiteral("duzen")), QStringLiteral("İçerik ğüşöç ✓ \"tırnak\"\n"));
        QCOMPARE(yeniden.oku(QStringLiteral("bos")), QString(""));
        QVERIFY(!yeniden.oku(QStringLiteral("bos")).isNull());
        QCOMPARE(yeniden.oku(QStringLiteral("sayac")), QStringLiteral("199"));
        QVERIFY(!yeniden.varMi(QStringLiteral("silinecek")));
        QVERIFY(yeniden.kenaraAlinan().isEmpty());
    }

    void bozukDosyaKenaraAlinir_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray("{\"ayar\":\"{\\\"bic");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01garbage\x80", 13);
        QTest::newRow("array") << QByteArray("[\"ayar\"]");
        QTest::newRow("text") << QByteArray("\"ayar\"");
    }
    void bozukDosyaKenaraAlinir() {
        QFETCH(QByteArray, icerik);
        QTemporaryDir kok;
        const QString yol = kok.filePath(QStringLiteral("tercihler.json"));
        {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        }
        Tercihler d(yol);
        QVERIFY(d.oku(QStringLiteral("ayar")).isNull());
        QVERIFY(!d.kenaraAlinan().isEmpty());
        QVERIFY(QFileInfo::exists(d.kenaraAlinan()));
        QFile eski(d.kenaraAlinan());
        QVERIFY(eski.open(QIODevice::ReadOnly));
        QCOMPARE(eski.readAll(), icerik);  // kept as it was, for inspection
        // The next change writes a sound file again.
        d.yaz(QStringLiteral("ayar"), QStringLiteral("{}"));
        d.bosalt();
        QVERIFY(d.sonYazmaBasariliMi());
        QCOMPARE(Tercihler(yol).oku(QStringLiteral("ayar")), QStringLiteral("{}"));
    }

    // A file that is there but cannot be read is not damaged: it is neither set aside nor ever
    // written over; the run goes on with defaults in memory.
    void okunamayanDosyayaDokunulmaz_data() {
        QTest::addColumn<bool>("izinsiz");
        QTest::newRow("a folder in its place") << false;
        QTest::newRow("no read permission") << true;
    }
    void okunamayanDosyayaDokunulmaz() {
        QFETCH(bool, izinsiz);
        QTemporaryDir kok;
        SiradanKullanici kullanici(kok.path());
        const QString yol = kok.filePath(QStringLiteral("tercihler.json"));
        const QByteArray icerik = "{\"ayar\":\"{}\",\"hesap\":\"abc\"}";
        if (izinsiz) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
            f.close();
            QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
        } else {
            QVERIFY(QDir().mkpath(yol));
        }
        QElapsedTimer sure;
        sure.start();
        {
            Tercihler d(yol);
            // Tried again for about a second before giving up on it.
            QVERIFY(sure.elapsed() >= (Tercihler::kOkumaDenemesi - 1) * Tercihler::kOkumaAraligiMs);
            QVERIFY(d.saltOkunurMu());
            QVERIFY(d.kenaraAlinan().isEmpty());
            QVERIFY(d.oku(QStringLiteral("ayar")).isNull());
            d.yaz(QStringLiteral("ayar"), QStringLiteral("{}"));
            QCOMPARE(d.oku(QStringLiteral("ayar")), QStringLiteral("{}"));  // memory counts for this run
            QVERIFY(!QCoro::waitFor(d.yazildi()));
        }
        QCOMPARE(QDir(kok.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("tercihler.json")});
        if (izinsiz) {
            QFile f(yol);
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), icerik);  // never written over
        } else {
            QVERIFY(QFileInfo(yol).isDir());
        }
    }

    // A file that is out of reach only for a moment (another program holding it) is read once
    // it can be.
    void kisaSureOkunamayanOkunur() {
        QTemporaryDir kok;
        SiradanKullanici kullanici(kok.path());
        const QString yol = kok.filePath(QStringLiteral("tercihler.json"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"ayar":"{}"})");
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
        std::thread acici([&] {
            QThread::msleep(Tercihler::kOkumaAraligiMs + 100);
            QFile(yol).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        });
        Tercihler d(yol);
        acici.join();
        QVERIFY(!d.saltOkunurMu());
        QCOMPARE(d.oku(QStringLiteral("ayar")), QStringLiteral("{}"));
    }

    void metinOlmayanDegerlerAtlanir() {
        QTemporaryDir kok;
        const QString yol = kok.filePath(QStringLiteral("tercihler.json"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"ayar":"{}","sayi":5,"nesne":{"a":1},"bos":null,"hesap":"abc"})");
        f.close();
        Tercihler d(yol);
        QCOMPARE(d.oku(QStringLiteral("ayar")), QStringLiteral("{}"));
        QCOMPARE(d.oku(QStringLiteral("hesap")), QStringLiteral("abc"));
        QVERIFY(!d.varMi(QStringLiteral("sayi")) && !d.varMi(QStringLiteral("nesne")) && !d.varMi(QStringLiteral("bos")));
        QVERIFY(d.kenaraAlinan().isEmpty());
    }

    void yazilamayanYerHataVerirAmaDurmaz() {
        QTemporaryDir kok;
        QFile engel(kok.filePath(QStringLiteral("dosya")));
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        // The folder the file should go into is a file: every write fails.
        Tercihler d(kok.filePath(QStringLiteral("dosya/tercihler.json")));
        d.yaz(QStringLiteral("ayar"), QStringLiteral("{}"));
        d.bosalt();
        QVERIFY(!d.sonYazmaBasariliMi());
        QCOMPARE(d.oku(QStringLiteral("ayar")), QStringLiteral("{}"));  // memory still counts
    }

    // The file holds the settings password's digest and the account's fingerprint: only its
    // owner may read it, whatever the umask, and a file an older version left open is narrowed
    // as soon as it is read.
    void yalnizSahibeAcik_data() {
        QTest::addColumn<int>("maske");
        QTest::newRow("umask 0") << 0;
        QTest::newRow("umask 022") << 022;
    }
    void yalnizSahibeAcik() {
        QFETCH(int, maske);
        const UmaskKapsami kapsam{mode_t(maske)};
        QTemporaryDir kok;

        // A new store: every folder it makes 0700, the file 0600, on every write.
        const QString yeni = kok.filePath(QStringLiteral("config/pelinor-tv/tercihler.json"));
        {
            Tercihler d(yeni);
            d.yaz(QStringLiteral("hesap"), QStringLiteral("abc"));
            d.bosalt();
            QVERIFY(d.sonYazmaBasariliMi());
            QCOMPARE(kip(kok.filePath(QStringLiteral("config"))), QStringLiteral("700"));
            QCOMPARE(kip(kok.filePath(QStringLiteral("config/pelinor-tv"))), QStringLiteral("700"));
            QCOMPARE(kip(yeni), QStringLiteral("600"));
            // Another program widens it; the next write puts it right again.
            QVERIFY(::chmod(QFile::encodeName(yeni).constData(), 0644) == 0);
            d.yaz(QStringLiteral("hesap"), QStringLiteral("def"));
            d.bosalt();
            QVERIFY(d.sonYazmaBasariliMi());
            QCOMPARE(kip(yeni), QStringLiteral("600"));
        }
        QCOMPARE(Tercihler(yeni).oku(QStringLiteral("hesap")), QStringLiteral("def"));

        // What an older version left: a 0755 folder with a 0644 file, narrowed on opening
        // without a write; the contents stay as they were.
        const QString eskiKlasor = kok.filePath(QStringLiteral("eski"));
        const QString eski = eskiKlasor + QStringLiteral("/tercihler.json");
        QVERIFY(QDir().mkpath(eskiKlasor));
        QVERIFY(::chmod(QFile::encodeName(eskiKlasor).constData(), 0755) == 0);
        {
            QFile f(eski);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(R"({"hesap":"abc"})");
        }
        QVERIFY(::chmod(QFile::encodeName(eski).constData(), 0644) == 0);
        {
            Tercihler d(eski);
            QCOMPARE(d.oku(QStringLiteral("hesap")), QStringLiteral("abc"));
            QCOMPARE(kip(eski), QStringLiteral("600"));
            QCOMPARE(kip(eskiKlasor), QStringLiteral("700"));
        }

        // A damaged file is set aside private too.
        const QString bozuk = kok.filePath(QStringLiteral("bozuk/tercihler.json"));
        QVERIFY(QDir().mkpath(QFileInfo(bozuk).absolutePath()));
        {
            QFile f(bozuk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"hesap\":");
        }
        QVERIFY(::chmod(QFile::encodeName(bozuk).constData(), 0644) == 0);
        Tercihler d(bozuk);
        QVERIFY(!d.kenaraAlinan().isEmpty());
        QCOMPARE(kip(d.kenaraAlinan()), QStringLiteral("600"));
    }

    // A process killed with SIGKILL in the middle of a burst of writes leaves a readable file
    // that holds one whole state.
    void oldurulmeyeDayanir() {
        QTemporaryDir kok;
        const QString yol = kok.filePath(QStringLiteral("tercihler.json"));
        int enBuyuk = 0;
        for (int tur = 0; tur < 25; ++tur) {
            // Each round starts afresh: a writer that loaded the last round's file would pair
            // its first "yuk" with the old "n".
            QFile::remove(yol);
            QProcess yazici;
            yazici.start(QStringLiteral(TERCIH_YAZICI), {yol});
            QVERIFY(yazici.waitForReadyRead(10000));
            QThread::msleep(QRandomGenerator::global()->bounded(1, 60));
            ::kill(pid_t(yazici.processId()), SIGKILL);
            QVERIFY(yazici.waitForFinished(10000));

            QFile f(yol);
            if (!f.exists()) continue;  // killed before the first write landed
            QVERIFY(f.open(QIODevice::ReadOnly));
            QJsonParseError hata{};
            const QJsonDocument belge = QJsonDocument::fromJson(f.readAll(), &hata);
            QVERIFY2(hata.error == QJsonParseError::NoError && belge.isObject(), qPrintable(hata.errorString()));
            const QJsonObject o = belge.object();
            const QString yuk = o.value(u"yuk").toString();
            const int n = o.value(u"n").toString().toInt();
            // "yuk" is written just before "n", so a whole state pairs it with n or n + 1.
            auto yukNe = [](int k) { return QString(1000 + (k * 37) % 5000, QChar(u'a' + k % 26)); };
            QVERIFY2(yuk == yukNe(n) || yuk == yukNe(n + 1), qPrintable(QStringLiteral("n=%1 len=%2").arg(n).arg(yuk.size())));
            enBuyuk = std::max(enBuyuk, n);
            QVERIFY(QDir(kok.path()).entryList(QDir::Files).filter(QStringLiteral("bozuk")).isEmpty());
        }
        QVERIFY2(enBuyuk > 0, "the writer never got a state to disk");
    }
};

QTEST_GUILESS_MAIN(TstTercihler)
#include "tst_tercihler.moc"
