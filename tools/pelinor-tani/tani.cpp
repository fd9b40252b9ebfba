/*
 * Runs a batch of requests against a stream server, times each download and each parse, and turns
 * the figures into one JSON report. yukle starts the requests, which go through _iste; that
 * downloads the body on the awaiting thread, hands it to a reader on a worker thread and throws
 * Hata on failure, while _yumusak turns that failure into an empty value and a note. The requests
 * share _istekler, which gets one record per request in the order they were started. json reads
 * those records and the counts, so it has figures to show only after yukle has finished.
 */
#include "tani.h"

#include "temel/gizle.h"
#include "temel/hata.h"
#include "temel/json.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace {

double milisaniye(const QElapsedTimer &sure) {
    // Nanoseconds over 1e5 are tenths of a millisecond, rounded there and then scaled back:
    // 1,234,567 ns gives 12.3, then 12, then 1.2 ms.
    return double(qRound64(double(sure.nsecsElapsed()) / 1e5)) / 10.0;
}

// The readers of each request: the ones the program uses for it.
QList<Kategori> kategoriOku(const QByteArray &govde, EslemeRaporu *rapor) {
    return kategorilerQt(jsonOku(utf8Onar(govde)), rapor);
}

QList<Kanal> kanalOku(const QByteArray &govde, EslemeRaporu *rapor) {
    return kanallarHizli(utf8Onar(govde), rapor);
}

// The account answer's "user_info"; an empty object when there is none.
QJsonObject hesapOku(const QByteArray &govde, EslemeRaporu *) {
    // A "user_info" of another type, such as an array, counts as none; yukle takes the empty
    // object as no account.
    const QJsonValue bilgi = jsonOku(utf8Onar(govde)).toObject().value(u"user_info");
    return bilgi.isObject() ? bilgi.toObject() : QJsonObject();
}

// (Built outside coroutine bodies: this compiler mishandles braced lists there.)
Tani::Okuyucu<QList<Afis>> afisOkuyucu(bool dizi, bool yeniler) {
    const AfisTuru tur{dizi, yeniler};
    return [tur](const QByteArray &govde, EslemeRaporu *rapor) { return afislerHizli(utf8Onar(govde), tur, rapor); };
}

// What a reader gave on its worker thread.
template <typename T>
struct Okuma {
    // Empty exactly when the reader threw; hata then holds the reason.
    std::optional<T> deger;
    EslemeRaporu rapor;
    QString hata;
    double ms = 0;
};

// The body and the reader are captured by value, so the worker depends on nothing in the calling
// coroutine. Errors come back as text in the result and the time is taken either way, so a failed
// read still has its duration.
template <typename T>
QFuture<Okuma<T>> arkaPlandaOku(const QByteArray &govde, Tani::Okuyucu<T> oku) {
    return QtConcurrent::run([govde, oku] {
        Okuma<T> o;
        QElapsedTimer sure;
        sure.start();
        try {
            o.deger = oku(govde, &o.rapor);
        } catch (const Hata &h) {
            o.hata = h.metin();
        } catch (const std::exception &e) {
            o.hata = QString::fromUtf8(e.what());
        }
        o.ms = milisaniye(sure);
        return o;
    });
}

// The account request is the one with an empty eylem, and it must go out with no "action"
// parameter at all.
Xtream::Parametreler parametreler(const QString &eylem) {
    Xtream::Parametreler p;
    if (!eylem.isEmpty()) p.append({QStringLiteral("action"), eylem});
    return p;
}

}  // namespace

Tani::Tani(std::shared_ptr<const Xtream> xtream) : _xtream(std::move(xtream)) {}

// The three texts are filled in by one arg call, so a percent sign in an error message is not
// taken for a placeholder. The result contains the server address, so callers mask it before
// showing it.
QString Tani::_hataMetni(const QString &eylem, const QString &hata) const {
    return QStringLiteral("%1: %2 (%3)")
        .arg(eylem.isEmpty() ? QStringLiteral("player_api.php") : eylem, hata, _xtream->taban());
}

template <typename T>
QCoro::Task<T> Tani::_iste(QString eylem, QString liste, int sn, Okuyucu<T> oku) {
    // The record is kept by index, not by reference: other requests append to _istekler while this
    // one is suspended, and the list may move its elements.
    const qsizetype sira = _istekler.size();
    IstekOlcumu olcum;
    olcum.eylem = eylem;
    olcum.liste = liste;
    _istekler.append(olcum);

    QElapsedTimer sure;
    sure.start();
    QByteArray govde;
    std::optional<QString> indirmeHatasi;
    try {
        // (Awaited tasks are held in locals: this compiler destroys temporaries inside a
        // co_await expression twice.)
        auto istek = _xtream->_govde(parametreler(eylem), sn, YanitSiniri::katalog);
        govde = co_await istek;
    } catch (const Hata &h) {
        indirmeHatasi = h.metin();
    }
    // Set before the throw, so a failed download keeps its time, with bayt left at 0.
    _istekler[sira].indirmeMs = milisaniye(sure);
    if (indirmeHatasi) throw Hata(_hataMetni(eylem, *indirmeHatasi));
    _istekler[sira].bayt = govde.size();

    // The worker fills only its own Okuma; the records are written after the await, back on the
    // awaiting side, so _istekler needs no lock.
    auto okuma = arkaPlandaOku<T>(govde, oku);
    Okuma<T> o = co_await okuma;
    _istekler[sira].ayristirmaMs = o.ms;
    // Copied before the failure check, so that what the reader noted before it threw is kept.
    for (const QString &neden : o.rapor.nedenler) _istekler[sira].sorunlar << neden;
    if (!o.deger) throw Hata(_hataMetni(eylem, o.hata));
    T deger = std::move(*o.deger);
    co_return deger;
}

template <typename T>
QCoro::Task<T> Tani::_yumusak(QString eylem, QString liste, int sn, Okuyucu<T> oku) {
    // _iste runs at once up to its first suspension and appends its record there, so the size read
    // just before the call is the index of that record. Nothing may be appended between the two.
    const qsizetype sira = _istekler.size();
    T deger{};
    try {
        auto istek = _iste<T>(eylem, liste, sn, oku);
        deger = co_await istek;
    } catch (const Hata &h) {
        // (The report may be passed on: the server address is masked as on the screen.)
        _istekler[sira].sorunlar << QStringLiteral("failed, left empty as the program does: ") + Gizle::metin(h.metin());
    }
    co_return deger;
}

QCoro::Task<> Tani::yukle(bool katalog) {
    QElapsedTimer toplam;
    toplam.start();
    // The start-up load: all five at once, the live lists decide.
    auto kategoriGorevi = _iste<QList<Kategori>>(QStringLiteral("get_live_categories"), QStringLiteral("kategoriler"), 30,
                                                 kategoriOku);
    auto kanalGorevi = _iste<QList<Kanal>>(QStringLiteral("get_live_streams"), QStringLiteral("kanallar"), 60, kanalOku);
    auto hesapGorevi = _yumusak<QJsonObject>(QString(), QStringLiteral("hesap"), 30, hesapOku);
    auto filmGorevi = _yumusak<QList<Afis>>(QStringLiteral("get_vod_streams"), QStringLiteral("sonFilmler"), 60,
                                            afisOkuyucu(false, true));
    auto diziGorevi = _yumusak<QList<Afis>>(QStringLiteral("get_series"), QStringLiteral("sonDiziler"), 60,
                                            afisOkuyucu(true, true));

    // The first failure is held back until all five requests have ended, since they write to this
    // object's records while they run.
    std::optional<Hata> hata;
    try {
        const QList<Kategori> k = co_await kategoriGorevi;
        _kategoriler = k.size();
    } catch (const Hata &h) {
        hata = h;
    }
    try {
        const QList<Kanal> hepsi = co_await kanalGorevi;
        // Radio stations come in the same list as the channels: 120 entries with 20 stations give
        // 20 and 100.
        _radyolar = std::count_if(hepsi.begin(), hepsi.end(), [](const Kanal &k) { return k.radyo; });
        _kanallar = hepsi.size() - _radyolar;
    } catch (const Hata &h) {
        // The first failure in await order wins, not the first in time: if both live lists fail,
        // the categories' error is the one thrown.
        if (!hata) hata = h;
    }
    const QJsonObject hesap = co_await hesapGorevi;
    const QList<Afis> filmler = co_await filmGorevi;
    const QList<Afis> diziler = co_await diziGorevi;
    _hesap = !hesap.isEmpty();
    // The home screen keeps the 20 newest of each.
    _sonFilmler = std::min<qsizetype>(20, filmler.size());
    _sonDiziler = std::min<qsizetype>(20, diziler.size());
    // Only when the request itself noted nothing; a failed one already has its reason, and this
    // would add a misleading second one.
    for (IstekOlcumu &o : _istekler)
        if (o.liste == u"hesap" && !_hesap && o.sorunlar.isEmpty()) o.sorunlar << QStringLiteral("no \"user_info\" object in the answer");
    // Thrown before the catalogue part, so those large requests are not made when the live lists
    // failed.
    if (hata) throw *hata;

    if (katalog) {
        // As the film and series screens ask for them: categories and the full list together.
        auto filmKategoriGorevi = _iste<QList<Kategori>>(QStringLiteral("get_vod_categories"),
                                                         QStringLiteral("filmKategorileri"), 30, kategoriOku);
        auto tumFilmGorevi = _iste<QList<Afis>>(QStringLiteral("get_vod_streams"), QStringLiteral("filmler"), 90,
                                                afisOkuyucu(false, false));
        auto diziKategoriGorevi = _iste<QList<Kategori>>(QStringLiteral("get_series_categories"),
                                                         QStringLiteral("diziKategorileri"), 30, kategoriOku);
        auto tumDiziGorevi = _iste<QList<Afis>>(QStringLiteral("get_series"), QStringLiteral("diziler"), 90,
                                                afisOkuyucu(true, false));
        // The lambda's captures live in the lambda object, not in the coroutine it starts, so
        // `say` and the tasks passed by reference must outlive each await. The four requests are
        // already running; awaiting them in turn only collects their results.
        auto say = [&hata](auto &gorev, std::optional<qsizetype> &sayi) -> QCoro::Task<> {
            try {
                const auto liste = co_await gorev;
                sayi = liste.size();
            } catch (const Hata &h) {
                if (!hata) hata = h;
            }
        };
        auto s1 = say(filmKategoriGorevi, _filmKategorileri);
        co_await s1;
        auto s2 = say(tumFilmGorevi, _filmler);
        co_await s2;
        auto s3 = say(diziKategoriGorevi, _diziKategorileri);
        co_await s3;
        auto s4 = say(tumDiziGorevi, _diziler);
        co_await s4;
        if (hata) throw *hata;
    }
    // Wall-clock time of the whole load; as requests overlap, it can be less than the sum of their
    // times.
    _toplamMs = milisaniye(toplam);
}

QByteArray Tani::json() const {
    SiraliJson j;
    j.ekle(QStringLiteral("kategoriler"), double(_kategoriler))
        .ekle(QStringLiteral("kanallar"), double(_kanallar))
        .ekle(QStringLiteral("radyolar"), double(_radyolar))
        .ekle(QStringLiteral("sonFilmler"), double(_sonFilmler))
        .ekle(QStringLiteral("sonDiziler"), double(_sonDiziler));
    // These counts are left out when the catalogues were not asked for, so a 0 in the report means
    // a list that was loaded and empty.
    const std::pair<const char *, const std::optional<qsizetype> *> katalog[] = {
        {"filmKategorileri", &_filmKategorileri}, {"filmler", &_filmler}, {"diziKategorileri", &_diziKategorileri},
        {"diziler", &_diziler}};
    for (const auto &[ad, sayi] : katalog)
        if (sayi->has_value()) j.ekle(QString::fromLatin1(ad), double(**sayi));
    j.ekle(QStringLiteral("hesap"), _hesap);

    // Each request's fields in a fixed order, as the report is read by people too.
    QByteArray istekler = "[";
    // Gathers the notes of all requests in one list, each with its source, such as "kanallar
    // (get_live_streams): ...".
    QJsonArray sorunlar;
    for (const IstekOlcumu &o : _istekler) {
        SiraliJson istek;
        istek.ekle(QStringLiteral("eylem"), o.eylem)
            .ekle(QStringLiteral("liste"), o.liste)
            .ekle(QStringLiteral("bytes"), double(o.bayt))
            .ekle(QStringLiteral("indirmeMs"), o.indirmeMs)
            .ekle(QStringLiteral("ayristirmaMs"), o.ayristirmaMs);
        // The text starts as "[", so a size above 1 means a record is already there and a comma is
        // due.
        if (istekler.size() > 1) istekler += ',';
        istekler += istek.metin().toUtf8();
        const QString ad = o.eylem.isEmpty() ? QStringLiteral("player_api.php") : o.eylem;
        for (const QString &s : o.sorunlar) sorunlar.append(QStringLiteral("%1 (%2): %3").arg(o.liste, ad, s));
    }
    istekler += ']';
    j.ekleHam(QStringLiteral("istekler"), istekler);
    j.ekle(QStringLiteral("sorunlar"), sorunlar);
    j.ekle(QStringLiteral("toplamMs"), _toplamMs);
    return j.metin().toUtf8();
}
