// The in-memory catalogue of the signed-in account, shared by every screen, with the
// parental rule applied to what the screens list.
#pragma once

#include "temel/kayitlar.h"
#include "xtream/xtream.h"

#include <QJsonObject>
#include <QSet>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class Veri {
public:
    static inline std::shared_ptr<const Xtream> xtream;
    static inline QList<Kategori> kategoriler;
    static inline QList<Kanal> kanallar;
    static inline QList<Kanal> radyolar;
    static inline QJsonObject hesap;
    // The server's clock, from the same answer (for the archive addresses).
    static inline SunucuSaati sunucuSaati;
    // The newest films and series, and the film and series categories they belong to (loaded
    // with them, so the parental rule can be applied to them).
    static inline QList<Afis> filmler;
    static inline QList<Afis> diziler;
    static inline QList<Kategori> filmKategorileri;
    static inline QList<Kategori> diziKategorileri;

    // Fills the store from a successful sign-in answer. Throws Hata when the live lists cannot
    // be fetched; nothing is stored then.
    static QCoro::Task<> yukle(QJsonObject cevap);

    static std::optional<Kanal> kanal(const QString &sid);
    static bool yetiskinKanal(const Kanal &kanal);
    // Whether a film or series belongs to an adult category (by the category's name).
    static bool yetiskinAfis(const Afis &afis);
    // The entries of `liste` that may be shown: those of adult categories left out unless adult
    // content is on.
    static QList<Afis> gorunurAfisler(const QList<Afis> &liste);
    static QSet<QString> _yetiskinKat();
    static QList<Kanal> gorunurKanallar();
    static QList<Kategori> tvKategoriler();
    static QList<Kategori> radyoKategoriler();
    static QList<Kategori> suz(const QList<Kategori> &liste);

    using Katalog = std::pair<QList<Kategori>, QList<Afis>>;
    // Categories and all entries, fetched once on first demand and shared by every caller
    // (also while the request runs). A failed request is forgotten, so the next call retries.
    static QCoro::Task<Katalog> filmListesi();
    static QCoro::Task<Katalog> diziListesi();

    // "Bitiş: dd/mm/yyyy\n<days left>", translated; empty without a usable "exp_date".
    static QString bitis();

    // Forgets everything (tests).
    static void _bosalt();
};
