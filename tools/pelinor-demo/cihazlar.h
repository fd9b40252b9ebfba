// What the demo panel knows of devices, from optional files that are read again whenever they
// change, so a test can register, suspend or move a device, or queue a message for it, while the
// client runs.
//
// The device file (Cihazlar) is one JSON object. Keys are "MAC|KEY" or just "MAC" (letter case
// does not matter), plus "varsayilan" for every device not listed. A value is either a status
// word ("ok", "kayitli_degil", "pasif", "atanmamis" or any other word to hand out as it is) or an
// object {"domain", "username", "password"} giving the device its own stream account; a field
// left out takes the program's default account. When a MAC is listed only with other KEYs, the
// device counts as not registered (KEY mismatch).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdio>
#include <mutex>
#include <optional>

// A file read again when it changes: also when two writes fall within one step of the file
// system's clock (same size and time), by comparing the contents while the last change is recent.
class IzlenenDosya {
public:
    explicit IzlenenDosya(QString yol = {}) : _yol(std::move(yol)) {}
    const QString &yol() const { return _yol; }

    // The first reading; nothing, with the reason, when the file cannot be read.
    std::optional<QByteArray> oku(QString *hata);

    enum class Durum { Ayni, Yeni, Okunamadi };
    // A later look: Yeni with the new contents in *icerik when they changed since the last
    // reading, Okunamadi with the reason when the changed file cannot be read.
    Durum tazele(QByteArray *icerik, QString *hata);

    // The first reading parsed by `coz` (the contents, the file's path, the reason of a failure)
    // into `hedef`; true without a file. False, with the reason, when it cannot be read or parsed.
    template <typename T, typename Coz>
    bool yukle(T &hedef, Coz coz, QString *hata) {
        if (_yol.isEmpty()) return true;
        auto icerik = oku(hata);
        if (!icerik) return false;
        auto sonuc = coz(*icerik, _yol, hata);
        if (!sonuc) return false;
        hedef = std::move(*sonuc);
        return true;
    }
    // A later look: a changed file parsed by `coz` replaces `hedef`; a file that cannot be read
    // or parsed leaves it as it was and says so on stderr, naming what was kept.
    template <typename T, typename Coz>
    void tazele(T &hedef, Coz coz, const char *tutulan) {
        QByteArray icerik;
        QString hata;
        switch (tazele(&icerik, &hata)) {
        case Durum::Ayni:
            return;
        case Durum::Yeni:
            if (auto sonuc = coz(icerik, _yol, &hata)) {
                hedef = std::move(*sonuc);
                return;
            }
            break;
        case Durum::Okunamadi:
            break;
        }
        std::fprintf(stderr, "pelinor-demo: %s; keeping the previous %s\n", qPrintable(hata), tutulan);
    }

private:
    struct Damga {
        bool var = false;
        unsigned long long aygit = 0, dugum = 0, boyut = 0;
        long long degisim = 0;  // modification time, ns
        bool operator==(const Damga &) const = default;
    };
    Damga _damgaAl() const;

    QString _yol;
    Damga _damga;
    QByteArray _icerik;  // as last read
};

struct YayinHesabi {
    QString domain;
    QString username;
    QString password;
};

// What the panel says about one device.
struct Karar {
    QString durum;      // "ok" or the status word
    YayinHesabi hesap;  // filled with "ok"

    bool tamam() const { return durum == u"ok"; }
};

class Cihazlar {
public:
    // No file: every device signs in with the default account.
    explicit Cihazlar(QString dosya = {});

    // The first reading, at start-up: false, with the reason, when the file is missing or invalid.
    bool yukle(QString *hata);

    // Reads the file again when it changed since the last look. A changed file that cannot be
    // read or is invalid is reported on stderr and the previous contents stay in force.
    Karar karar(const QString &mac, const QString &key, const YayinHesabi &varsayilanHesap);

    // Whether the stream server knows this user name and password: the default account, or the
    // account of any device the file lets sign in (fields it leaves out taken from the default).
    bool hesapVar(const QString &kullanici, const QString &sifre, const YayinHesabi &varsayilanHesap);

private:
    struct Giris {
        QString durum;  // "ok" with an account
        std::optional<QString> domain, username, password;
    };
    struct Tablo {
        QHash<QString, Giris> girisler;  // upper-case "MAC|KEY" or "MAC"
        QSet<QString> anahtarliMaclar;   // MACs listed with a KEY
        std::optional<Giris> varsayilan;
    };
    void _tazele();
    static std::optional<Tablo> _coz(const QByteArray &icerik, const QString &dosya, QString *hata);
    static Karar _uygula(const Giris &giris, const YayinHesabi &varsayilanHesap);

    std::mutex _kilit;
    IzlenenDosya _dosya;
    Tablo _tablo;
};

// The message file (MesajKuyrugu): JSON lines, one message object a line (blank lines are
// skipped). "mac" names the device (letter case does not matter); a message without it goes to
// every device. The rest of the object is handed out as written, in the panel's "mesajlar"
// answer: normally "id" (a whole number), "baslik" and "metin", but an id written as text ("12",
// "abc") or a field left out reaches the client just so. A device is given its messages, in file
// order, at every message request until it reports each one read; the read state lasts as long
// as the program, across changes of the file, so a message queued again needs a new id.
class MesajKuyrugu {
public:
    // No file: no messages.
    explicit MesajKuyrugu(QString dosya = {});

    // The first reading, at start-up: false, with the reason (and the line), when the file is
    // missing or a line is not a JSON object.
    bool yukle(QString *hata);

    // The messages waiting for a device, as the panel lists them.
    QJsonArray bekleyenler(const QString &mac);

    // A read notice: the message whose id has this text (a text id as written, a number in
    // decimal; whole numbers also by value) no longer waits for the device. False when none did.
    bool okundu(const QString &mac, const QString &id);

private:
    struct Mesaj {
        QString mac;  // upper case; empty: every device
        QJsonObject govde;
    };
    void _tazele();
    static std::optional<QList<Mesaj>> _coz(const QByteArray &icerik, const QString &dosya, QString *hata);
    static bool _ayniNo(const QJsonValue &no, const QString &metin);

    std::mutex _kilit;
    IzlenenDosya _dosya;
    QList<Mesaj> _mesajlar;
    QSet<QString> _okunanlar;  // "MAC|id text"
};
