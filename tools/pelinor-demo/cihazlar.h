// The devices the demo panel knows, from an optional JSON file that is read again whenever it
// changes, so a test can register, suspend or move a device while the client runs.
//
// The file is one object. Keys are "MAC|KEY" or just "MAC" (letter case does not matter), plus
// "varsayilan" for every device not listed. A value is either a status word ("ok",
// "kayitli_degil", "pasif", "atanmamis" or any other word to hand out as it is) or an object
// {"domain", "username", "password"} giving the device its own stream account; a field left
// out takes the program's default account. When a MAC is listed only with other KEYs, the
// device counts as not registered (KEY mismatch).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <mutex>
#include <optional>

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
    struct Damga {
        bool var = false;
        unsigned long long aygit = 0, dugum = 0, boyut = 0;
        long long degisim = 0;  // modification time, ns
        bool operator==(const Damga &) const = default;
    };

    Damga _damgaAl() const;
    void _tazele();
    static std::optional<QByteArray> _oku(const QString &dosya, QString *hata);
    static std::optional<Tablo> _coz(const QByteArray &icerik, const QString &dosya, QString *hata);
    static Karar _uygula(const Giris &giris, const YayinHesabi &varsayilanHesap);

    std::mutex _kilit;
    QString _dosya;
    Damga _damga;
    QByteArray _icerik;  // of the file as last read
    Tablo _tablo;
};
