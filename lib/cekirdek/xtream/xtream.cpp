#include "xtream/xtream.h"

#include "temel/dil.h"
#include "xtream/esleme.h"
#include "temel/hata.h"
#include "temel/json.h"
#include "panel/panel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace {

// Query values: a space as "+", everything outside the unreserved set percent-encoded.
QString sorguDegeri(const QString &d) {
    return QString::fromLatin1(QUrl::toPercentEncoding(d, " ").replace(' ', '+'));
}

// The parameters of a catalogue action. (Built outside coroutine bodies: this compiler
// mishandles braced lists there.)
Xtream::Parametreler eylem(const QString &ad) {
    return {{QStringLiteral("action"), ad}};
}

// Runs `is` on a worker thread and returns its result, carrying its exception across.
template <typename F>
auto arkaPlanda(F is) -> QCoro::Task<decltype(is())> {
    using T = decltype(is());
    QFuture<std::pair<std::optional<T>, QString>> gelecek =
        QtConcurrent::run([is = std::move(is)]() -> std::pair<std::optional<T>, QString> {
            try {
                return {is(), QString()};
            } catch (const Hata &h) {
                return {std::nullopt, h.metin()};
            } catch (const std::exception &e) {
                return {std::nullopt, QString::fromUtf8(e.what())};
            }
        });
    std::pair<std::optional<T>, QString> sonuc = co_await gelecek;
    if (!sonuc.first) throw Hata(sonuc.second);
    T deger = std::move(*sonuc.first);
    co_return deger;
}

}  // namespace

std::optional<QString> Xtream::tabanCoz(const QString &metin) {
    const QUrl adres(metin.trimmed(), QUrl::StrictMode);
    if (!adres.isValid() || adres.host().isEmpty()) return std::nullopt;
    const QString sema = adres.scheme();  // QUrl gives the scheme in lower case
    const int varsayilan = sema == u"http" ? 80 : sema == u"https" ? 443 : -1;
    if (varsayilan < 0 || !adres.userInfo().isEmpty() || adres.hasQuery() || adres.hasFragment()) return std::nullopt;
    QString yol;
    for (const QString &parca : adres.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts)) yol += parca + u'/';
    QUrl sonuc;
    sonuc.setScheme(sema);
    sonuc.setHost(adres.host());  // QUrl gives the host in lower case
    if (adres.port() != varsayilan) sonuc.setPort(adres.port());
    sonuc.setPath(u'/' + yol, QUrl::StrictMode);
    return sonuc.toString(QUrl::FullyEncoded);
}

namespace {
QString gecerliTaban(const QString &taban) {
    std::optional<QString> t = Xtream::tabanCoz(taban);
    if (!t) throw Hata(dil(QStringLiteral("Beklenmeyen yanıt: {0}"), {taban}));
    return *t;
}
}  // namespace

Xtream::Xtream(const QString &taban, QString kullanici, QString sifre)
    : _taban(gecerliTaban(taban)), _kullanici(std::move(kullanici)), _sifre(std::move(sifre)) {}

QUrl Xtream::_adres(const Parametreler &parametreler) const {
    QUrl adres(_taban + QStringLiteral("player_api.php"));
    QString sorgu = QStringLiteral("username=") + sorguDegeri(_kullanici) + QStringLiteral("&password=") + sorguDegeri(_sifre);
    for (const auto &[ad, deger] : parametreler) sorgu += u'&' + sorguDegeri(ad) + u'=' + sorguDegeri(deger);
    adres.setQuery(sorgu, QUrl::StrictMode);
    return adres;
}

QUrl Xtream::rehberAdresi() const {
    QUrl adres(_taban + QStringLiteral("xmltv.php"));
    adres.setQuery(QStringLiteral("username=") + sorguDegeri(_kullanici) + QStringLiteral("&password=") + sorguDegeri(_sifre),
                   QUrl::StrictMode);
    return adres;
}

QCoro::Task<QByteArray> Xtream::_govde(Parametreler parametreler, int sn, qint64 enFazla) const {
    // (Every awaited call below is held in a local first: this compiler destroys temporaries
    // inside a co_await expression twice.)
    const QUrl adres = _adres(parametreler);
    // Catalogue bodies run to tens of megabytes: received on the download thread.
    auto istek = Ag::alArkada(adres, Panel::uaBaslik(), sn * 1000, enFazla);
    const HttpYanit y = co_await istek;
    if (!y.cevapGeldi()) throw Hata(y.hata);
    if (y.durum != 200) throw Hata(QStringLiteral("HTTP %1").arg(y.durum));
    co_return y.govde;
}

QCoro::Task<QJsonValue> Xtream::_api(Parametreler parametreler, int sn, qint64 enFazla) const {
    auto istek = _govde(std::move(parametreler), sn, enFazla);
    QByteArray govde = co_await istek;
    auto okuma = arkaPlanda([govde = std::move(govde)] { return jsonOku(utf8Onar(govde)); });
    QJsonValue deger = co_await okuma;
    co_return deger;
}

QCoro::Task<QList<Kategori>> Xtream::canliKategoriler() const {
    return _kategoriler(QStringLiteral("get_live_categories"));
}

QCoro::Task<QList<Kategori>> Xtream::_kategoriler(QString eylemAdi) const {
    auto istek = _api(eylem(eylemAdi), 30, YanitSiniri::katalog);
    const QJsonValue cevap = co_await istek;
    co_return kategorilerQt(cevap);
}

QCoro::Task<QList<Kategori>> Xtream::filmKategoriler() const {
    return _kategoriler(QStringLiteral("get_vod_categories"));
}

QCoro::Task<QList<Kategori>> Xtream::diziKategoriler() const {
    return _kategoriler(QStringLiteral("get_series_categories"));
}

QCoro::Task<QList<Kanal>> Xtream::canliKanallar() const {
    auto istek = _govde(eylem(QStringLiteral("get_live_streams")), 60, YanitSiniri::katalog);
    QByteArray govde = co_await istek;
    auto okuma = arkaPlanda([govde = std::move(govde)] { return kanallarHizli(utf8Onar(govde)); });
    QList<Kanal> liste = co_await okuma;
    co_return liste;
}

QCoro::Task<QJsonObject> Xtream::hesap() const {
    auto istek = hesapVeSaat();
    const std::pair<QJsonObject, SunucuSaati> cevap = co_await istek;
    co_return cevap.first;
}

QCoro::Task<std::pair<QJsonObject, SunucuSaati>> Xtream::hesapVeSaat() const {
    auto istek = _api(Parametreler(), 30, YanitSiniri::katalog);
    const QJsonValue cevap = co_await istek;
    const QJsonValue bilgi = cevap.toObject().value(u"user_info");
    const QJsonValue sunucu = cevap.toObject().value(u"server_info");
    std::pair<QJsonObject, SunucuSaati> sonuc(bilgi.isObject() ? bilgi.toObject() : QJsonObject(),
                                              SunucuSaati::oku(sunucu.toObject()));
    co_return sonuc;
}

QCoro::Task<QList<Afis>> Xtream::_tumAfisler(AfisTuru tur) const {
    auto istek = _govde(eylem(tur.dizi ? QStringLiteral("get_series") : QStringLiteral("get_vod_streams")), 90,
                        YanitSiniri::katalog);
    QByteArray govde = co_await istek;
    auto okuma = arkaPlanda([govde = std::move(govde), tur] { return afislerHizli(utf8Onar(govde), tur); });
    QList<Afis> liste = co_await okuma;
    co_return liste;
}

QCoro::Task<QList<Afis>> Xtream::filmler() const {
    return _tumAfisler(AfisTuru{false, false});
}

QCoro::Task<QList<Afis>> Xtream::diziler() const {
    return _tumAfisler(AfisTuru{true, false});
}

QCoro::Task<QList<Afis>> Xtream::_afisler(QString eylemAdi) const {
    const AfisTuru tur{eylemAdi == u"get_series", true};
    QList<Afis> sonuc;
    try {
        auto istek = _govde(eylem(eylemAdi), 60, YanitSiniri::katalog);
        QByteArray govde = co_await istek;
        auto okuma = arkaPlanda([govde = std::move(govde), tur] {
            QList<Afis> hepsi = afislerHizli(utf8Onar(govde), tur);
            // The 20 newest; a partial sort is enough.
            const qsizetype n = std::min<qsizetype>(20, hepsi.size());
            std::partial_sort(hepsi.begin(), hepsi.begin() + n, hepsi.end(),
                              [](const Afis &a, const Afis &b) { return a.eklenme > b.eklenme; });
            hepsi.resize(n);
            return hepsi;
        });
        sonuc = co_await okuma;
    } catch (...) {
        // The newest entries are a decoration of the home screen: never a failure.
        sonuc.clear();
    }
    co_return sonuc;
}

QCoro::Task<QList<Afis>> Xtream::sonFilmler() const {
    return _afisler(QStringLiteral("get_vod_streams"));
}

QCoro::Task<QList<Afis>> Xtream::sonDiziler() const {
    return _afisler(QStringLiteral("get_series"));
}

QString Xtream::yolParcasi(const QString &metin) {
    return QString::fromLatin1(QUrl::toPercentEncoding(metin));
}

namespace {
QString parca(const QString &metin) {
    return Xtream::yolParcasi(metin);
}
}  // namespace

QString Xtream::_akisAdresi(QStringView tur, const QString &id, const QString &uzanti) const {
    return _taban + tur.toString() + parca(_kullanici) + u'/' + parca(_sifre) + u'/' + parca(id) + u'.' + parca(uzanti);
}

QString Xtream::yayinAdresi(const Kanal &kanal, const QString &bicim) const {
    return _akisAdresi(u"live/", kanal.sid, bicim);
}

QString Xtream::filmAdresi(const QString &filmId, const QString &uzanti) const {
    return _akisAdresi(u"movie/", filmId, uzanti.isEmpty() ? QStringLiteral("mp4") : uzanti);
}

QString Xtream::bolumAdresi(const QString &bolumId, const QString &uzanti) const {
    return _akisAdresi(u"series/", bolumId, uzanti.isEmpty() ? QStringLiteral("mp4") : uzanti);
}

QString Xtream::_s(const QJsonValue &deger) {
    return degerMetni(deger);
}

QString Xtream::_puan(const QJsonValue &deger) {
    return puanMetni(degerMetni(deger));
}

QString Xtream::_puanMetni(const QString &metin) {
    return puanMetni(metin);
}
