/*
 * Finds, downloads and starts an update of the program. A check asks the base addresses in turn,
 * and `_oku` turns the answer into an offer only if it is newer, carries a digest and, when a key
 * is built in, is signed. `indir` then streams the installer into the folder from `_klasor`, with
 * `indirIc` hashing the bytes as they arrive, and `kur` hands the file to the platform layer and
 * ends the program. Downloads under way sit in one shared table, so callers wanting the same file
 * share one transfer.
 */
#include "panel/guncelleme.h"

#include "guncelleme_anahtari.h"

#include "ag/ag.h"
#include "temel/dil.h"
#include "temel/gizle.h"
#include "temel/hata.h"
#include "temel/json.h"
#include "panel/panel.h"
#include "pencere/pencere.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFutureInterface>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QUrl>

#include <QCoro/QCoroFuture>

#include <openssl/evp.h>

#include <memory>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

Q_LOGGING_CATEGORY(kayit, "pelinor.guncelleme")

// A path as the platform layer takes it: UTF-8 on Windows (with its own separators), the file
// system's encoding elsewhere.
std::string yerelYol(const QString &yol) {
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(yol).toStdString();
#else
    return QFile::encodeName(yol).toStdString();
#endif
}

// A download under way, which a second request for the same file joins.
struct Suren {
    QFutureInterface<QString> sonuc;  // the failure's text; empty: done
    QList<std::function<void(double)>> ilerlemeler;
};

// Keyed by the destination path. The shared pointer lets callers that joined keep the record after
// its entry is removed. No lock guards the table, so use it from one thread.
QHash<QString, std::shared_ptr<Suren>> &surenler() {
    static QHash<QString, std::shared_ptr<Suren>> s;
    return s;
}

// The program's end after the installer started: the window closes for good, without the close
// handler (so no exit notice), and the event loop ends with exit code 0.
void programiBitir() {
    auto &denetci = PencereDenetci::ornek();
    if (denetci.pencere()) {
        denetci.kapanmayiEngelle(false);
        denetci.yokEt();
    } else {
        QCoreApplication::exit(0);
    }
}

// One download into `yol`; the failure's text, or empty.
QCoro::Task<QString> indirIc(YeniSurum yeni, QString yol, std::shared_ptr<Suren> suren) {
    QFile dosya(yol);
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    QString hata;
    // `duyurulan` holds only the server's own length, -1 when it gives none, while `beklenen` may
    // fall back to the manifest's size. Only the first must match exactly: with a manifest size of
    // 5000 and no server length, 4000 received bytes pass the length check and the digest then
    // refuses them.
    qint64 beklenen = 0, alinan = 0, duyurulan = -1, enFazla = 0;
    const QString klasor = QFileInfo(yol).absolutePath();
    // Both callbacks capture this coroutine's locals by reference, which holds because the frame
    // stays alive while the transfer is awaited. The text they leave in `hata` takes precedence
    // over the transfer's own outcome.
    auto basladi = [&](int durum, qint64 uzunluk) {
        if (durum != 200) {
            hata = QStringLiteral("HTTP ") + QString::number(durum);
            return false;
        }
        duyurulan = uzunluk;
        beklenen = uzunluk >= 0 ? uzunluk : yeni.boyut;
        // Never more than announced, and never without end when nothing is.
        enFazla = uzunluk >= 0 ? uzunluk : yeni.boyut > 0 ? yeni.boyut : Guncelleme::_boyutSiniri;
        // Fails before writing a byte when the file cannot fit.
        const qint64 bos = QStorageInfo(klasor).bytesAvailable();
        // Qt gives -1 when the free space is unknown; the download is then tried anyway.
        if (beklenen > 0 && bos >= 0 && beklenen > bos) {
            hata = dil(QStringLiteral("Diskte yeterli yer yok"));
            return false;
        }
        if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            qCWarning(kayit) << "cannot write the download:" << dosya.errorString();
            hata = dil(QStringLiteral("İndirilen dosya yazılamadı"));
            return false;
        }
        return true;
    };
    auto parca = [&](const QByteArray &p) {
        // Checked before writing, so the file never grows past the limit: with `enFazla` 1000 and
        // 900 bytes received, a piece of 100 is taken and one of 101 is refused.
        if (alinan + p.size() > enFazla) {
            qCWarning(kayit) << "the download is larger than the" << enFazla << "bytes announced or allowed";
            hata = dil(QStringLiteral("İndirme kesildi"));
            dosya.close();
            dosya.remove();
            return false;
        }
        if (dosya.write(p) != p.size()) {
            qCWarning(kayit) << "writing the download failed:" << dosya.errorString();
            hata = dil(QStringLiteral("İndirilen dosya yazılamadı"));
            dosya.close();
            dosya.remove();  // a partial file on a full disk only takes the space others need
            return false;
        }
        ozet.addData(p);
        alinan += p.size();
        if (beklenen > 0)
            for (const auto &ilerleme : suren->ilerlemeler)
                if (ilerleme) ilerleme(double(alinan) / double(beklenen));
        return true;
    };
    QList<QPair<QByteArray, QByteArray>> basliklar{{QByteArrayLiteral("User-Agent"), ("PelinorMasaustu/" + Panel::surum).toUtf8()}};
    auto istek = Ag::akit(QUrl(yeni.url), basliklar, Guncelleme::kSessizlikMs, basladi, parca);
    const HttpYanit y = co_await istek;
    // QFile buffers writes, so a full disk may show only at this flush. The file is not open here
    // if it was never opened or a callback closed it after a failure.
    if (dosya.isOpen() && !dosya.flush()) {
        qCWarning(kayit) << "writing the download failed:" << dosya.errorString();
        if (hata.isEmpty()) hata = dil(QStringLiteral("İndirilen dosya yazılamadı"));
        dosya.close();
        dosya.remove();
    }
    dosya.close();
    if (!hata.isEmpty()) co_return hata;
    // A timed-out or cut transfer leaves its partial file behind; the next attempt opens it with
    // Truncate and starts from the beginning.
    if (y.zamanAsimi) co_return dil(QStringLiteral("İndirme durdu: {0} sn veri gelmedi"), {Guncelleme::kSessizlikMs / 1000});
    if (!y.cevapGeldi() || (duyurulan >= 0 && alinan != duyurulan)) {
        qCWarning(kayit).noquote() << "download cut:" << Gizle::metin(y.hata);
        co_return dil(QStringLiteral("İndirme kesildi"));
    }
    // `toHex` writes lower case and the manifest may use either, so both sides are compared in
    // lower case. The file was closed above, because Windows does not delete a file that is still
    // open.
    if (QString::fromLatin1(ozet.result().toHex()) != yeni.sha256.toLower()) {
        QFile::remove(yol);
        co_return dil(QStringLiteral("İndirilen dosya bozuk (SHA-256 tutmadı)"));
    }
    co_return QString();
}

}  // namespace

QString Guncelleme::_anahtar = QStringLiteral(PELINOR_GUNCELLEME_ANAHTARI);

QCoro::Task<std::optional<YeniSurum>> Guncelleme::denetle() {
    return _denetle(Panel::tabanlar());
}

// Stops at the first address that answers 200 with a JSON object, even if that answer holds no
// offer. Other outcomes are only kept in `son`, so the error names the last one; an empty list
// throws at once with no reason in it.
QCoro::Task<std::optional<YeniSurum>> Guncelleme::_denetle(QStringList tabanlar) {
    QString son;
    for (const QString &taban : tabanlar) {
        auto istek = Ag::al(Panel::adres(taban, QStringLiteral("surum-platform?platform=") + platform),
                            Panel::panelBaslik(), kDenetlemeMs, YanitSiniri::panel);
        const HttpYanit y = co_await istek;
        if (!y.cevapGeldi()) {
            son = y.hata;
            continue;
        }
        if (y.durum != 200) {
            son = QStringLiteral("HTTP ") + QString::number(y.durum);
            continue;
        }
        const std::optional<QJsonObject> nesne = Panel::_nesne(y.govde);
        if (!nesne) {
            son = QStringLiteral("yanıt");
            continue;
        }
        co_return _oku(*nesne, y.govde, taban);
    }
    throw Hata(dil(QStringLiteral("Güncelleme sunucusuna ulaşılamadı ({0})"), {Gizle::metin(son)}));
}

std::optional<YeniSurum> Guncelleme::_oku(const QJsonObject &nesne, const QByteArray &govde, const QString &taban) {
    if (degerMetni(nesne.value(u"durum")) != u"ok") return std::nullopt;
    YeniSurum y;
    y.surum = degerMetni(nesne.value(u"surum"));
    if (y.surum.isEmpty() || karsilastir(y.surum) <= 0) return std::nullopt;
    // Without a digest to check the download against, nothing is installed.
    static const QRegularExpression onaltilik(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    y.sha256 = degerMetni(nesne.value(u"sha256"));
    if (!onaltilik.match(y.sha256).hasMatch()) return std::nullopt;
    const QString url = degerMetni(nesne.value(u"url"));
    if (url.isEmpty()) return std::nullopt;
    // A relative address is joined to the base that answered. The signature check below takes the
    // unjoined `url`, so one signature holds whichever base served the manifest.
    y.url = url.startsWith(u"http") ? url : taban + url;
    // The size as its literal text: a number written 1.5e7 is no whole number.
    const QJsonValue boyut = nesne.value(u"boyut");
    std::optional<qint64> sayi;
    if (boyut.isString())
        sayi = tamSayiMetni(boyut.toString().toLatin1());
    else if (boyut.isDouble())
        sayi = tamSayiMetni(ustDuzeySayilar(govde).value(QStringLiteral("boyut")));
    // Missing, unreadable, zero and negative sizes all become 0, and the signature must then cover
    // that 0 as well.
    y.boyut = sayi && *sayi > 0 ? *sayi : 0;
    // With the provider's key built in, whoever answers in the panel's name cannot choose what
    // gets installed: the offer must be signed by the provider.
    if (!_anahtar.isEmpty() &&
        !_imzaDogru(_anahtar, _imzaMetni(y.surum, url, y.boyut, y.sha256), degerMetni(nesne.value(u"imza")))) {
        qCWarning(kayit).noquote() << "update" << y.surum << "refused: its signature does not check";
        return std::nullopt;
    }
    return y;
}

// The order, the separators and the lower-casing are part of what is signed. Changing one makes
// builds with a key refuse offers signed the old way.
QByteArray Guncelleme::_imzaMetni(const QString &surum, const QString &url, qint64 boyut, const QString &sha256) {
    return (surum + u'\n' + url + u'\n' + QString::number(boyut) + u'\n' + sha256.toLower()).toUtf8();
}

bool Guncelleme::_imzaDogru(const QString &anahtar, const QByteArray &metin, const QString &imza) {
    const auto ham = QByteArray::fromBase64Encoding(anahtar.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto imzaHam = QByteArray::fromBase64Encoding(imza.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!ham || !imzaHam || imzaHam.decoded.size() != 64) return false;
    // The DER form (SubjectPublicKeyInfo) of an Ed25519 key is this prefix and the raw key.
    static const QByteArray derOnEki = QByteArray::fromHex("302a300506032b6570032100");
    QByteArray acik = ham.decoded;
    // The prefix is 12 bytes, so a DER key has 12 + 32 = 44 bytes and loses the first 12 here; a
    // raw key of 32 passes unchanged.
    if (acik.size() == derOnEki.size() + 32 && acik.startsWith(derOnEki)) acik = acik.mid(derOnEki.size());
    if (acik.size() != 32) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> k(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(acik.constData()),
                                    size_t(acik.size())),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ic(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so no digest is named, and the message must go through the
    // one-shot `EVP_DigestVerify`. That call gives 0 or a negative value on failure, hence the
    // comparison with 1.
    if (!k || !ic || EVP_DigestVerifyInit(ic.get(), nullptr, nullptr, nullptr, k.get()) != 1) return false;
    return EVP_DigestVerify(ic.get(), reinterpret_cast<const unsigned char *>(imzaHam.decoded.constData()),
                            size_t(imzaHam.decoded.size()),
                            reinterpret_cast<const unsigned char *>(metin.constData()), size_t(metin.size())) == 1;
}

// Compares numbers, not text: for "1.10.0" against "1.9.3" the first pieces tie, then 10 > 9 gives
// 1. Pieces that are missing or not numbers count as 0, so "2.0-beta" equals "2.0.0", and a fifth
// piece is ignored.
int Guncelleme::karsilastir(const QString &surum, const QString &kurulu) {
    static const QRegularExpression ayirici(QStringLiteral("[.+-]"));
    auto parcalar = [](const QString &s) {
        QList<qint64> p;
        for (const QString &parca : s.split(ayirici)) {
            const std::optional<qint64> n = tamSayiMetni(parca.toLatin1());
            p.append(n ? *n : 0);
        }
        return p;
    };
    const QList<qint64> a = parcalar(surum), b = parcalar(kurulu);
    for (qsizetype i = 0; i < 4; ++i) {
        const qint64 x = a.value(i), y = b.value(i);
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

QString Guncelleme::_dosyaAdi(const QString &url, const QString &platform) {
    const bool linux = platform == u"linux";
    const QString uzanti = linux ? QStringLiteral(".deb") : QStringLiteral(".exe");
    const QString yedek = linux ? QStringLiteral("pelinor-tv-guncelleme.deb") : QStringLiteral("PelinorTV-Guncelleme.exe");
    const QString yol = QUrl(url).path(QUrl::FullyEncoded);
    // Decoded only after the last segment is cut out, so an encoded slash cannot shift the cut:
    // `a%2Fb.deb` becomes `a/b.deb`, which the pattern below refuses, and the fixed name is used.
    const QString ad = QString::fromUtf8(QByteArray::fromPercentEncoding(yol.section(u'/', -1).toUtf8()));
    static const QRegularExpression duz(QStringLiteral("^[A-Za-z0-9._+~-]{1,100}$"));
    if (!duz.match(ad).hasMatch() || ad.startsWith(u'.') || !ad.endsWith(uzanti)) return yedek;
    return ad;
}

QString Guncelleme::_klasor(QString *hata) {
#ifdef Q_OS_WIN
    Q_UNUSED(hata);
    return QDir::tempPath();
#else
    // A folder of our own, which nobody else can put a file or a link into: the package in it
    // goes to an installer that runs as root.
    const QString yol = QDir::tempPath() + QStringLiteral("/pelinor-tv-") + QString::number(::getuid());
    const QByteArray ham = QFile::encodeName(yol);
    // An existing folder is accepted at this point and must then pass the checks below. The user's
    // number in its name keeps accounts on one computer apart.
    if (::mkdir(ham.constData(), 0700) != 0 && errno != EEXIST) {
        *hata = QStringLiteral("mkdir: ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    struct stat durum {};
    // `lstat` does not follow a link, so a symbolic link placed under this name fails the folder
    // test even when it points to a folder.
    if (::lstat(ham.constData(), &durum) != 0) {
        *hata = QStringLiteral("lstat: ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    if (!S_ISDIR(durum.st_mode) || durum.st_uid != ::getuid()) {
        *hata = QStringLiteral("not a folder of ours: ") + yol;
        return {};
    }
    // The mask takes in the set-id and sticky bits as well. A folder left at 0755, say, is
    // narrowed to 0700 before use.
    if ((durum.st_mode & 07777) != 0700 && ::chmod(ham.constData(), 0700) != 0) {
        *hata = QStringLiteral("chmod: ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    return yol;
#endif
}

QCoro::Task<QString> Guncelleme::indir(YeniSurum yeni, std::function<void(double)> ilerleme) {
    QString neden;
    const QString klasor = _klasor(&neden);
    if (klasor.isEmpty()) {
        qCWarning(kayit).noquote() << "the download folder cannot be used:" << neden;
        throw Hata(dil(QStringLiteral("Güncelleme klasörü kullanılamıyor")));
    }
    const QString yol = klasor + u'/' + _dosyaAdi(yeni.url, platform);
    // Nothing suspends between this lookup and the insertion below, so two callers cannot both
    // start the same download.
    std::shared_ptr<Suren> suren = surenler().value(yol);
    if (suren) {
        suren->ilerlemeler.append(std::move(ilerleme));
    } else {
        suren = std::make_shared<Suren>();
        suren->ilerlemeler.append(std::move(ilerleme));
        suren->sonuc.reportStarted();
        surenler().insert(yol, suren);
        auto is = indirIc(yeni, yol, suren);
        const QString sonuc = co_await is;
        // Removed before the result is reported: a caller that wakes and tries again then starts a
        // new download instead of joining a finished one.
        surenler().remove(yol);
        suren->sonuc.reportResult(sonuc);
        suren->sonuc.reportFinished();
    }
    // The starter and those who joined read the same future. A failure travels as text, so each
    // caller throws its own `Hata`.
    QFuture<QString> gelecek = suren->sonuc.future();
    const QString hata = co_await gelecek;
    if (!hata.isEmpty()) throw Hata(hata);
    co_return yol;
}

QCoro::Task<> Guncelleme::kur(QString dosya, YeniSurum yeni) {
    std::string neden;
    if (!platform::kurucuBaslat(yerelYol(dosya), yeni.sha256.toStdString(), yeni.surum.toStdString(),
                                  yerelYol(QCoreApplication::applicationFilePath()),
                                  QCoreApplication::applicationPid(), neden))
        throw Hata(dil(QStringLiteral("Kurulum başlatılamadı ({0})"), {QString::fromStdString(neden)}));
    qCInfo(kayit) << "installer started; the program ends";
    // A set `_bitir` replaces the normal ending completely, so the window and the event loop are
    // then left alone.
    if (_bitir)
        _bitir();
    else
        programiBitir();
    co_return;
}
