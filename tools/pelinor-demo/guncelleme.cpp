/*
 * Prepares one demo update at start-up and serves it as a manifest and a download. guncellemeKur
 * checks the options, builds a Sunulan with the bytes, names, digest and signatures, and registers
 * both routes last, so a refused option leaves the server as it was. manifest and indir then share
 * that block as const data and take no lock. A fault that changes the announced length has to do
 * so alike in the manifest, the signed text and the download.
 */
#include "guncelleme.h"

#include "istek.h"
#include "yayin_sunucusu.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

#include <httplib.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cstdio>

namespace {

// Makes 48 pieces of kParca and a rest of 12345 bytes, so a download also has a short last piece.
constexpr qint64 kUretilenBoyut = 3 * 1024 * 1024 + 12345;
// Below 2^53, so the double that carries it into the manifest's JSON is exact.
constexpr qint64 kDevBoyut = qint64(1) << 50;  // 1 PiB
constexpr size_t kParca = 64 * 1024;

struct Sunulan {
    GuncellemeAyari ayar;
    // Not empty once the routes are up: guncellemeKur refuses an empty file, and indir divides by
    // this size.
    std::string veri;
    QString windowsAdi, linuxAdi;
    QString ozet;        // as the manifest gives it
    QString windowsImzasi, linuxImzasi;  // "imza" of each offer; empty: unsigned
    qint64 takilma = -1;  // bytes before the stall; -1: none
};

// Bytes that look like nothing in particular, the same at every run.
std::string uret(qint64 boyut) {
    std::string s(static_cast<size_t>(boyut), '\0');
    // The xorshift state must not start at zero, or it would stay zero and so would every byte.
    quint32 x = 0x9e3779b9u;
    for (char &c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xff);
    }
    return s;
}

void manifest(const Sunulan &s, const httplib::Request &istek, httplib::Response &yanit) {
    const QString platform = alan(sorguAlanlari(istek), u"platform");
    if (platform.isEmpty()) {
        jsonYanit(yanit, 400, {{QStringLiteral("durum"), QStringLiteral("gecersiz_istek")}, {QStringLiteral("hata"), QStringLiteral("platform")}});
        return;
    }
    // An unknown platform is told it is up to date, just as when no version is offered; a missing
    // one has already been answered with 400.
    const bool bilinen = platform == u"windows" || platform == u"linux";
    if (s.ayar.surum.isEmpty() || !bilinen) {
        jsonYanit(yanit, 200, {{QStringLiteral("durum"), QStringLiteral("guncel")}});
        return;
    }
    QJsonObject o{{QStringLiteral("durum"), QStringLiteral("ok")},
                  {QStringLiteral("surum"), s.ayar.surum},
                  {QStringLiteral("url"), QStringLiteral("/indir/") + (platform == u"linux" ? s.linuxAdi : s.windowsAdi)},
                  {QStringLiteral("sha256"), s.ozet}};
    if (s.ayar.ariza == u"dev")
        o.insert(QStringLiteral("boyut"), double(kDevBoyut));
    else if (s.ayar.ariza != u"uzunluksuz")
        o.insert(QStringLiteral("boyut"), double(s.veri.size()));
    const QString &imza = platform == u"linux" ? s.linuxImzasi : s.windowsImzasi;
    if (!imza.isEmpty()) o.insert(QStringLiteral("imza"), imza);
    jsonYanit(yanit, 200, o);
}

// The Ed25519 private key in the PEM file `yol`; null, with the reason, when there is none.
std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> anahtarOku(const QString &yol, QString *hata) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> anahtar(nullptr, &EVP_PKEY_free);
    FILE *f = std::fopen(QFile::encodeName(yol).constData(), "rb");
    if (!f) {
        *hata = QStringLiteral("--guncelleme-anahtari: cannot read %1").arg(yol);
        return anahtar;
    }
    // Without a callback or pass phrase, OpenSSL's default asks for the pass phrase of an
    // encrypted key at the terminal.
    anahtar.reset(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    if (!anahtar || EVP_PKEY_id(anahtar.get()) != EVP_PKEY_ED25519) {
        // Frees a key of another type, so whatever leaves this function non-null can be handed to
        // imzala.
        anahtar.reset();
        *hata = QStringLiteral("--guncelleme-anahtari: %1 is not an Ed25519 private key in PEM").arg(yol);
    }
    return anahtar;
}

// The offer's signature, Base64: what a build with the matching public key checks.
QString imzala(EVP_PKEY *anahtar, const QString &surum, const QString &url, qint64 boyut, const QString &ozet) {
    // The checking side must rebuild this text byte for byte: four lines in this order, the last
    // without a line break. For the generated file the third line is 3158073.
    const QByteArray metin = (surum + u'\n' + url + u'\n' + QString::number(boyut) + u'\n' + ozet.toLower()).toUtf8();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ic(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char imza[64];
    size_t uzunluk = sizeof imza;
    // Ed25519 hashes the text itself, so no digest is named and the text goes in with one call. A
    // failure gives an empty string, which guncellemeKur turns into a refusal to start.
    if (!ic || EVP_DigestSignInit(ic.get(), nullptr, nullptr, nullptr, anahtar) != 1 ||
        EVP_DigestSign(ic.get(), imza, &uzunluk, reinterpret_cast<const unsigned char *>(metin.constData()),
                       size_t(metin.size())) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(imza), qsizetype(uzunluk)).toBase64());
}

// Takes the shared pointer by value: the content providers run after this handler has returned,
// and their copy keeps the bytes alive until the answer is sent.
void indir(std::shared_ptr<const Sunulan> s, const httplib::Request &istek, httplib::Response &yanit) {
    const QString ad = QString::fromStdString(istek.matches[1].str());
    if (s->ayar.surum.isEmpty() || (ad != s->windowsAdi && ad != s->linuxAdi) || s->ayar.ariza == u"404") {
        yanit.status = 404;
        yanit.set_content("", "text/plain");
        return;
    }
    const char *tur = ad.endsWith(u".deb") ? "application/vnd.debian.binary-package" : "application/octet-stream";
    yanit.status = 200;
    if (s->ayar.ariza == u"uzunluksuz") {
        // The provider is called again for each piece, so the count of bytes sent is kept outside
        // it and shared between the calls.
        auto konum = std::make_shared<size_t>(0);
        yanit.set_chunked_content_provider(tur, [s, konum](size_t, httplib::DataSink &sink) {
            const size_t n = std::min(kParca, s->veri.size() - *konum);
            if (n > 0 && !sink.write(s->veri.data() + *konum, n)) return false;
            *konum += n;
            if (*konum == s->veri.size()) sink.done();
            return true;
        });
        return;
    }
    const qint64 uzunluk = s->ayar.ariza == u"dev" ? kDevBoyut : qint64(s->veri.size());
    auto durgunluk = std::make_shared<Durgunluk>(istek);
    yanit.set_content_provider(static_cast<size_t>(uzunluk), tur,
                               [s, durgunluk](size_t konum, size_t istenen, httplib::DataSink &sink) {
        // Comes before the subtraction below, which would wrap for a position past the stall. With
        // takil:100000 the pieces are 65536 and 34464 bytes, and the call at 100000 waits. A stall
        // point at or beyond the length is not reached.
        if (s->takilma >= 0 && konum >= static_cast<size_t>(s->takilma)) return durgunluk->bekle();
        size_t n = std::min(kParca, istenen);
        if (s->takilma >= 0) n = std::min(n, static_cast<size_t>(s->takilma) - konum);
        // A huge announced length repeats the file.
        const size_t bas = konum % s->veri.size();
        // Stops at the end of the data; the next call starts again at its first byte, so position
        // 3158073 of the generated file reads byte 0.
        n = std::min(n, s->veri.size() - bas);
        return sink.write(s->veri.data() + bas, n);
    });
}

}  // namespace

bool guncellemeKur(httplib::Server &sunucu, const GuncellemeAyari &ayar, QString *hata) {
    auto s = std::make_shared<Sunulan>();
    s->ayar = ayar;
    const QString &ariza = ayar.ariza;
    if (ariza.startsWith(u"takil:")) {
        bool tamam = false;
        s->takilma = ariza.mid(6).toLongLong(&tamam);
        if (!tamam || s->takilma < 0) {
            *hata = QStringLiteral("--guncelleme-arizasi takil:BYTES needs a whole number of bytes: %1").arg(ariza);
            return false;
        }
    } else if (!ariza.isEmpty() && ariza != u"yanlis-sha" && ariza != u"uzunluksuz" && ariza != u"dev" && ariza != u"404") {
        *hata = QStringLiteral("--guncelleme-arizasi must be yanlis-sha, takil:BYTES, uzunluksuz, dev or 404: %1").arg(ariza);
        return false;
    }
    // The version and a given file name end up in the URL and the route's single path segment, so
    // a slash, space or percent sign must not get in.
    static const QRegularExpression duz(QStringLiteral("^[A-Za-z0-9._+~-]+$"));
    if (!ayar.surum.isEmpty() && !duz.match(ayar.surum).hasMatch()) {
        *hata = QStringLiteral("--guncelleme takes a version of letters, digits and . + ~ - only: %1").arg(ayar.surum);
        return false;
    }
    if (ayar.dosya.isEmpty()) {
        s->veri = uret(kUretilenBoyut);
    } else {
        QFile f(ayar.dosya);
        if (!f.open(QIODevice::ReadOnly)) {
            *hata = QStringLiteral("--guncelleme-dosya: cannot read %1: %2").arg(ayar.dosya, f.errorString());
            return false;
        }
        const QByteArray b = f.readAll();
        s->veri.assign(b.constData(), static_cast<size_t>(b.size()));
        if (s->veri.empty()) {
            *hata = QStringLiteral("--guncelleme-dosya: %1 is empty").arg(ayar.dosya);
            return false;
        }
    }
    s->windowsAdi = QStringLiteral("PelinorTV-Kurulum-%1.exe").arg(ayar.surum);
    // Empty when no file is given, which leads to the built name, as does a .deb name with
    // characters outside the pattern.
    const QString verilen = QFileInfo(ayar.dosya).fileName();
    s->linuxAdi = verilen.endsWith(u".deb") && duz.match(verilen).hasMatch()
                      ? verilen
                      : QStringLiteral("pelinor-tv_%1_amd64.deb").arg(ayar.surum);
    QByteArray ozet = QCryptographicHash::hash(QByteArrayView(s->veri.data(), qsizetype(s->veri.size())),
                                               QCryptographicHash::Sha256);
    // Flips one bit before the signing below, so the signature covers the wrong digest and holds;
    // the mismatch shows up when the downloaded bytes are hashed.
    if (ariza == u"yanlis-sha") ozet[0] = char(ozet[0] ^ 0x01);
    s->ozet = QString::fromLatin1(ozet.toHex());
    if (!ayar.anahtar.isEmpty()) {
        const auto anahtar = anahtarOku(ayar.anahtar, hata);
        if (!anahtar) return false;
        // Has to equal the manifest's "boyut", with 0 standing for a size left out. The URL is
        // signed too, so the two names need two signatures.
        const qint64 boyut = ariza == u"dev" ? kDevBoyut : ariza == u"uzunluksuz" ? 0 : qint64(s->veri.size());
        s->windowsImzasi = imzala(anahtar.get(), ayar.surum, QStringLiteral("/indir/") + s->windowsAdi, boyut, s->ozet);
        s->linuxImzasi = imzala(anahtar.get(), ayar.surum, QStringLiteral("/indir/") + s->linuxAdi, boyut, s->ozet);
        if (s->windowsImzasi.isEmpty() || s->linuxImzasi.isEmpty()) {
            *hata = QStringLiteral("--guncelleme-anahtari: signing failed");
            return false;
        }
    }

    std::shared_ptr<const Sunulan> sabit = s;
    sunucu.Get("/api/v1/surum-platform",
               [sabit](const httplib::Request &istek, httplib::Response &yanit) { manifest(*sabit, istek, yanit); });
    sunucu.Get(R"(/indir/([^/]+))",
               [sabit](const httplib::Request &istek, httplib::Response &yanit) { indir(sabit, istek, yanit); });
    return true;
}
