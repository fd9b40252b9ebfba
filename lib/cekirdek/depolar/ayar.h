// The user's settings for the whole process, kept under the preference key "ayar".
#pragma once

#include <QCoro/QCoroTask>
#include <QString>


// Video output configuration handed to the players.
struct VideoAyar {
    QString hwdec;  // libmpv "hwdec": "auto-safe" or "no"
};

class Ayar {
public:
    // The settings, in the order they are read and written.
    static inline QString bicim = QStringLiteral("ts");
    static inline bool donanim = true;
    static inline QString oran = QStringLiteral("sigdir");
    static inline int tampon = 32;
    static inline bool yetiskin = false;
    static inline QString sifre;        // protected form (see sifreBelirle); empty: no password
    static inline QString sonRadyo;
    static inline double radyoSes = 80.0;
    static inline QString arayuzDili;

    // Loads the settings once at start-up, then applies the interface language.
    static QCoro::Task<> yukle();
    // Writes all settings and returns at once; does nothing before `yukle`.
    static void kaydet();
    // `kaydet`, then whether the file now holds the settings: false when the write failed, the
    // store could not be read at start (this run keeps its changes in memory only) or the
    // settings were never loaded.
    static QCoro::Task<bool> kaydetVeBekle();

    // Sets the settings password (the empty text removes it). Only the salted digest is kept;
    // the derivation runs off the interface thread. Callers then call `kaydet`.
    static QCoro::Task<> sifreBelirle(const QString &yeni);
    // Whether `girilen` matches the stored password.
    static QCoro::Task<bool> sifreDogruMu(const QString &girilen);

    static bool yetiskinMi(const QString &metin);
    static QString oranAdi(const QString &oran);
    static QString sonrakiOran();
    // Steps to the next fit (saved) and gives the toast that says so: "Görüntü: {0}".
    static QString sonrakiOranBildirimi();
    static VideoAyar videoAyar();

    // Start at login: writes or removes the entry; false on any failure.
    static bool acilistaYaz(bool ac);
    static bool acilistaMi();

    // -- internals, visible for tests
    static void _varsayilanlar();
    static QString _metin();                       // the stored form of the current settings
    static void _oku(const QString &metin);        // applies the load rules to a stored text
    static QString _ozet(const QString &sifre, const QByteArray &tuz, int tur);
    static bool _ozetMi(const QString &kayit);
    static bool _eslesir(const QString &kayit, const QString &girilen);
    static inline constexpr int _ozetTuru = 120000;

private:
    // Changes are written only once the stored text has been loaded.
    static inline bool _yuklendi = false;
};
