// Watch history and resume positions of films and series episodes, and the continue-watching
// list. Kept under the preference key "izleme" and written back after every change.
#pragma once

#include "temel/sirali_harita.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>


// Tells screens that the history changed (after every change and after loading).
class IzlemeHaberci : public QObject {
    Q_OBJECT
public:
    static IzlemeHaberci &ornek();

Q_SIGNALS:
    void degisti();

private:
    IzlemeHaberci() = default;
};

class Izleme {
public:
    // A continue-watching entry: text keys ("tur", "id", "ad", "resim", "puan", and "uzanti"
    // for a film or "bolum" and "etiket" for a series) to text values, kept in the given order.
    using Kayit = SiraliHarita<QString>;
    // Where an item stopped, in whole seconds; `konum` -1 marks an item watched to the end.
    struct Nokta {
        qint64 konum = 0;
        qint64 sure = 0;
        bool operator==(const Nokta &) const = default;
    };

    static constexpr qsizetype kKonumSiniri = 500;
    static constexpr qsizetype kDevamSiniri = 40;

    // The continue-watching list, newest first; at most one entry per "tur" and "id".
    static inline QList<Kayit> devam;

    // Reads "izleme" once at start-up; bad stored data leaves the history (partly) empty.
    static QCoro::Task<> yukle();

    // The position keys of the history: a film by its stream id, an episode by its id.
    static QString filmAnahtari(const QString &filmId) { return u'f' + filmId; }
    static QString bolumAnahtari(const QString &bolumId) { return u'b' + bolumId; }

    // The resume point; none when unknown, below 30 seconds or watched to the end.
    static std::optional<std::chrono::seconds> konum(const QString &anahtar);
    // Records where playback stopped. Nothing happens when the duration is below one second.
    static void konumYaz(const QString &anahtar, std::chrono::milliseconds konum, std::chrono::milliseconds sure);
    // The watched fraction, 0.0 to 1.0 (0.0 for an item watched to the end).
    static double ilerleme(const QString &anahtar);
    // Whether the item was watched to the end.
    static bool bitti(const QString &anahtar);

    // Puts an entry at the front of the continue-watching list, replacing the entry of the
    // same "tur" and "id".
    static void devamEkle(const Kayit &kayit);
    // The entries whose "tur" is `tur` ("film" or "dizi"), newest first; those marked adult
    // only with adult content on.
    static QList<Kayit> devamListesi(const QString &tur);
    // Marks an entry as one of an adult category ("yetiskin": "1"), so that the continue row can
    // leave it out without the catalogue.
    static void yetiskinIsaretle(Kayit &kayit, bool yetiskin);

    // Forgets every position and the continue-watching list. The change is made at once when
    // called; the task is already complete.
    static QCoro::Task<> sifirla();

    // -- internals, visible for tests
    // Position key -> where it stopped, oldest-written first.
    static inline SiraliHarita<Nokta> _konum;
    static QString _metin();                 // the stored form of the current history
    static void _oku(const QString &metin);  // applies the load rules to a stored text
    static void _bosalt();                   // both members empty, no store handle change

private:
    // Trims the position table, writes the history (not before `yukle`) and tells listeners.
    static void _yaz();
    // Changes are written only once the stored text has been loaded.
    static inline bool _yuklendi = false;
};
