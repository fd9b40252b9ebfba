// Remembered track languages: the audio and subtitle language the user last picked, for each
// title (a film, an episode, a channel) and as the default for every other one. Kept under the
// preference key "dilTercihleri" and written back after every change.
#pragma once

#include "temel/sirali_harita.h"

#include <QString>
#include <QStringList>

// Languages as the stream names them ("tur", "eng"); empty: none chosen. A subtitle language
// "no" means subtitles off.
struct DilSecimi {
    QString ses;
    QString altyazi;
    bool operator==(const DilSecimi &) const = default;
};

class DilTercihleri {
public:
    static constexpr qsizetype kBaslikSiniri = 500;  // titles remembered; the oldest go first
    static inline const QString kAltyaziYok = QStringLiteral("no");

    // What `anahtar` starts with, best first: the title's own choice, then the default (each at
    // most once); empty lists when nothing is remembered.
    static QStringList sesDilleri(const QString &anahtar);
    static QStringList altyaziDilleri(const QString &anahtar);
    // The user picked a track of language `dil` in title `anahtar`: it becomes the title's and
    // the default. An empty language or title changes nothing.
    static void sesSecildi(const QString &anahtar, const QString &dil);
    static void altyaziSecildi(const QString &anahtar, const QString &dil);

    static DilSecimi varsayilan();
    // Titles with a choice of their own.
    static qsizetype baslikSayisi();
    static void temizle();

    // -- internals, visible for tests
    static QString _metin();                 // the stored form
    static void _oku(const QString &metin);  // applies a stored text (bad data: nothing kept)
    static void _bosalt();                   // forgets everything in memory and reads again on next use

private:
    static void _yukle();
    static void _yaz();
    static inline bool _yuklendi = false;
    static inline DilSecimi _varsayilan;
    static inline SiraliHarita<DilSecimi> _basliklar;
};
