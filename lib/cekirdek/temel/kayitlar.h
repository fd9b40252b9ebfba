// Records of the catalogue: categories, channels, films and series, and their details.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <map>
#include <optional>

struct Kategori {
    QString id;
    QString ad;
    bool operator==(const Kategori &) const = default;
};

// A live TV channel or a radio station.
struct Kanal {
    QString sid;
    QString ad;
    QString logo;
    QString kategoriId;
    QString epgId;
    bool radyo = false;
    // "tv_archive": the server keeps past programmes of this channel to play again.
    bool arsiv = false;
    // "tv_archive_duration" as the server gives it: how far back the archive reaches, in days on
    // most servers (some mean hours); 0 when not given or not a whole number.
    int arsivSuresi = 0;
    bool operator==(const Kanal &) const = default;
};

// A film or a series entry with its poster.
struct Afis {
    QString id;
    QString ad;
    QString resim;
    QString puan;
    qint64 eklenme = 0;  // seconds since 1970, 0 when not given
    QString kategoriId;
    QString uzanti;
    bool dizi = false;
    bool operator==(const Afis &) const = default;
};

struct Bilgi {
    QString ozet;
    QString oyuncular;
    QString yonetmen;
    QString tur;
    QString yil;
    QString sure;
    QString puan;
    QString resim;
    QString arkaPlan;
    QString uzanti;
    bool operator==(const Bilgi &) const = default;
};

struct Bolum {
    QString id;
    int sezon = 1;
    int no = 0;
    QString ad;
    QString uzanti;
    QString sure;
    QString ozet;
    QString resim;
    bool operator==(const Bolum &) const = default;
};

struct DiziBilgi {
    Bilgi bilgi;
    std::map<int, QList<Bolum>> sezonlar;  // season number -> episodes, both ascending
};

// One programme of a channel's guide; both times are local date-times.
struct Program {
    QString baslik;
    QDateTime bas;
    QDateTime son;
    QString aciklama;
    // "has_archive": whether the server can play it from its archive; nothing when the server
    // does not say (see Arsiv::oynatilabilir for the rule then).
    std::optional<bool> arsivde = std::nullopt;
    bool operator==(const Program &) const = default;
};
