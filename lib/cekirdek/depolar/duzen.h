// The subscriber's arrangement of live television: category order and hiding, channel order
// and removed channels per category, favourites, recently watched channels and the last
// channel. Kept under the preference key "duzen" and written back after every change.
#pragma once

#include "temel/kayitlar.h"
#include "temel/sirali_harita.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <optional>


// Tells screens that the arrangement changed (after every change and after loading).
class DuzenHaberci : public QObject {
    Q_OBJECT
public:
    static DuzenHaberci &ornek();

Q_SIGNALS:
    void degisti();

private:
    DuzenHaberci() = default;
};

class Duzen {
public:
    // Pseudo-category ids, placed in front of the provider's live categories.
    static inline const QString kFavori = QStringLiteral("__fav__");
    static inline const QString kSon = QStringLiteral("__son__");
    static inline const QString kTum = QStringLiteral("__tum__");
    static constexpr qsizetype kSonSiniri = 12;

    // The arrangement. Screens read these directly; the few direct changes (deleting one
    // category's entry from `gizli` or `sira`) are followed by `kaydet()`.
    static inline QStringList katSira;                 // category ids; empty: no order set
    static inline QStringList katGizli;                // hidden category ids, no repeats
    static inline SiraliHarita<QStringList> sira;      // category id -> stream ids in order
    static inline SiraliHarita<QStringList> gizli;     // category id -> removed stream ids, no repeats
    static inline QStringList fav;                     // favourite stream ids, as shown
    static inline QStringList son;                     // recently watched, newest first, at most 12
    static inline std::optional<QString> sonKanal;     // the channel played last

    // Reads "duzen" once at start-up; bad stored data leaves the unread members empty.
    static QCoro::Task<> yukle();
    // Writes the whole arrangement and returns at once; does nothing before `yukle`.
    static void kaydet();

    // The live categories as the screens show them: the pseudo-categories and `liste` (the
    // provider's live categories) in the user's order; hidden ones left out unless `hepsi`.
    static QList<Kategori> kategoriler(const QList<Kategori> &liste, bool hepsi = false);
    // The channels of a provider or pseudo-category, taken from `liste` (the visible channels).
    static QList<Kanal> kanallar(const QString &katId, const QList<Kanal> &liste);

    // Removes a channel from one category's list (from `fav`/`son` for those pseudo-categories).
    static void kanalSil(const QString &katId, const QString &sid);
    // Moves `gosterilen[eski]` to index `yeni` and stores the whole resulting order. An index
    // outside the list changes nothing.
    static void kanalTasi(const QString &katId, const QList<Kanal> &gosterilen, qsizetype eski, qsizetype yeni);
    // Toggles a favourite; true when the channel is a favourite afterwards.
    static bool favoriDegis(const QString &sid);
    static void katGizleDegis(const QString &katId);
    // Stores the ids of `liste`, in its order, as the category order.
    static void katSiraYaz(const QList<Kategori> &liste);
    // Clears the category order and the hidden categories.
    static void katSifirla();
    // A channel started playing: front of `son` (at most 12), and `sonKanal`.
    static void izlendi(const QString &sid);
    // Forgets the whole arrangement (order, hidden, removed, favourites, recent channels). The
    // change is made at once when called; the task is already complete.
    static QCoro::Task<> sifirla();
    // Forgets orders, hidden categories, removed channels and favourites; keeps `son`, `sonKanal`.
    static void hepsiniSifirla();

    // The ordering rule: elements whose id is in `idler` first, by the id's first position; the
    // others after them in their given order. An empty `idler` gives `liste` unchanged.
    template <typename T, typename F>
    static QList<T> _sirala(const QList<T> &liste, const QStringList &idler, F kimlik);

    // -- internals, visible for tests
    static QString _metin();                 // the stored form of the current arrangement
    static void _oku(const QString &metin);  // applies the load rules to a stored text
    static void _bosalt();                   // all members empty, no store handle change

private:
    static void _degisti();
    // Changes are written only once the stored text has been loaded.
    static inline bool _yuklendi = false;
};

template <typename T, typename F>
QList<T> Duzen::_sirala(const QList<T> &liste, const QStringList &idler, F kimlik) {
    if (idler.isEmpty()) return liste;
    QHash<QString, qsizetype> yer;
    yer.reserve(idler.size());
    for (qsizetype i = idler.size() - 1; i >= 0; --i) yer.insert(idler[i], i);  // the first position wins
    struct Oge {
        qsizetype yer;  // position in `idler`, or -1
        qsizetype sira; // index in `liste`
    };
    QList<Oge> ogeler;
    ogeler.reserve(liste.size());
    for (qsizetype i = 0; i < liste.size(); ++i) ogeler.append({yer.value(kimlik(liste[i]), -1), i});
    std::stable_sort(ogeler.begin(), ogeler.end(), [](const Oge &a, const Oge &b) {
        if (a.yer >= 0 && b.yer >= 0) return a.yer < b.yer;
        if (a.yer >= 0 || b.yer >= 0) return a.yer >= 0;
        return a.sira < b.sira;
    });
    QList<T> sonuc;
    sonuc.reserve(liste.size());
    for (const Oge &o : ogeler) sonuc.append(liste[o.sira]);
    return sonuc;
}
