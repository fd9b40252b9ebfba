// The self-update: asks the provider's panel whether a newer version of the program exists,
// downloads the offered installer (Windows) or package (Linux) into a temporary folder while
// checking its SHA-256 digest, and starts the installation, which ends the program.
//
// A build made with the provider's Ed25519 public key (PELINOR_GUNCELLEME_ANAHTARI) offers only
// updates whose manifest carries "imza", the Base64 signature of `_imzaMetni`: the version, the
// address as the manifest wrote it, the size read as a whole number (0 when none) and the digest
// in lower case, joined by "\n", in UTF-8. Without a key offers are taken unsigned.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "panel/panel.h"
#include "platform/platform.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// An update on offer.
struct YeniSurum {
    QString surum;   // the version, as the panel wrote it
    QString url;     // absolute address of the installer
    qint64 boyut = 0;  // its announced size in bytes; 0 when not announced
    QString sha256;  // its expected SHA-256 as 64 hexadecimal digits (either case)
};

class Guncelleme {
public:
    // The platform the manifest is asked for, and whose installer is downloaded.
    static inline const QString platform = QString::fromLatin1(::platform::kAd);
    static constexpr int kDenetlemeMs = 15000;   // each manifest request
    static constexpr int kSessizlikMs = 60000;   // a download with no byte this long fails
    // The most a download may bring when neither the server nor the manifest announces a size
    // (installers are tens of megabytes); what downloads use, lowered by tests.
    static constexpr qint64 kBoyutSiniri = 1024LL * 1024 * 1024;
    static inline qint64 _boyutSiniri = kBoyutSiniri;

    // The version on offer, or nothing (also when the panel answers but offers nothing).
    // Throws Hata when no base address gave an answer.
    static QCoro::Task<std::optional<YeniSurum>> denetle();
    // 1 when `surum` is newer than the installed version (`kurulu`), 0 when equal, -1 when older:
    // the first four pieces between ".", "+" and "-", each read as a whole number (otherwise 0).
    static int karsilastir(const QString &surum, const QString &kurulu = Panel::surum);
    // Downloads the update into the temporary folder and gives the file's path. `ilerleme` hears
    // the share received (from 0.0) when the total is known. A second call for the same file
    // while one runs joins it. Throws Hata with the text to show: a status other than 200
    // ("HTTP 404"), a lost connection, 60 s without data, too little disk space, or a digest that
    // does not match (the file is then deleted; after other failures it stays, to be
    // overwritten by the next attempt).
    static QCoro::Task<QString> indir(YeniSurum yeni, std::function<void(double)> ilerleme);
    // Starts the installation of `dosya`, the download of `yeni`, and ends the program (exit code
    // 0, no exit notice to the panel, pending preference writes land). On Linux the installation
    // checks its own copy of the file against `yeni`'s digest and version. Throws Hata, with the
    // program still running, when the installer cannot be started.
    static QCoro::Task<> kur(QString dosya, YeniSurum yeni);

    // -- internals
    static QCoro::Task<std::optional<YeniSurum>> _denetle(QStringList tabanlar);
    // The offer in a manifest answer (`govde`, read as `nesne`) from `taban`; none when a key is
    // set (`_anahtar`) and the offer's signature does not check.
    static std::optional<YeniSurum> _oku(const QJsonObject &nesne, const QByteArray &govde, const QString &taban);
    // The bytes an offer's signature covers: "surum\nurl\nboyut\nsha256" (the address as the
    // manifest wrote it, the size in decimal digits, the digest in lower case), UTF-8.
    static QByteArray _imzaMetni(const QString &surum, const QString &url, qint64 boyut, const QString &sha256);
    // Whether `imza` (Base64) is the Ed25519 signature of `metin` under `anahtar` (Base64 of the
    // raw 32-byte public key or of its DER form, as a PEM file holds it). False for a key or a
    // signature that does not read.
    static bool _imzaDogru(const QString &anahtar, const QByteArray &metin, const QString &imza);
    // The provider's public key the offers must be signed with, as PELINOR_GUNCELLEME_ANAHTARI
    // gave it at build time (Base64); empty: offers are not signature-checked. Tests set it.
    static QString _anahtar;
    // The name the download is saved under: the last segment of `url`, decoded, when it is a
    // plain file name of the platform's kind, else a fixed one.
    static QString _dosyaAdi(const QString &url, const QString &platform);
    // The folder downloads go to; empty, with the reason in `hata`, when it cannot be used.
    static QString _klasor(QString *hata);
    // Ends the program after the installer started; replaceable by tests.
    static inline std::function<void()> _bitir;
};
