// The guide service, and the guide requests of the stream server client and of the panel
// client, which only it uses.
#include "xtream/epg.h"

#include "temel/json.h"
#include "panel/panel.h"
#include "temel/saat.h"
#include "xtream/esleme.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr int kKisaSure = 10;   // seconds, "get_short_epg"
constexpr int kTabloSure = 20;  // seconds, "get_simple_data_table"
constexpr int kPanelSureMs = 12000;
constexpr qsizetype kKisaAdet = 3;
constexpr qsizetype kPanelKanalSiniri = 60;
constexpr qint64 kSaat = 3600;

// Instants a guide may name: within about 30,000 years of 1970 either way. Past that a number
// is not taken as a time at all.
constexpr qint64 kEnBuyukSaniye = 1'000'000'000'000LL;

QDateTime simdi() {
    return Saat::gecerli().tarih().toLocalTime();
}

// The instant of a count of seconds since 1970, in local time; nothing when it is out of range.
std::optional<QDateTime> saniyeden(qint64 saniye) {
    if (saniye > kEnBuyukSaniye || saniye < -kEnBuyukSaniye) return std::nullopt;
    const QDateTime an = QDateTime::fromSecsSinceEpoch(saniye, Qt::LocalTime);
    return an.isValid() ? std::optional<QDateTime>(an) : std::nullopt;
}

// A text that is a whole number of seconds since 1970, as that instant in local time.
std::optional<QDateTime> tamSaniye(const QString &metin) {
    bool tamam = false;
    const qint64 saniye = metin.toLongLong(&tamam, 10);
    return tamam ? saniyeden(saniye) : std::nullopt;
}

// The date-time texts servers send: "2024-05-01 20:00:00" or "2024-05-01T20:00:00", with an
// optional fraction of a second and an optional zone ("Z", "+03:00", "+0300").
const QRegularExpression &tarihBicimi() {
    static const QRegularExpression bicim(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[T ]\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,3})?(Z|[+-]\\d{2}:?\\d{2})?$"));
    return bicim;
}

// Earliest first; entries that start together keep their order.
void basaGoreSirala(QList<Program> &liste) {
    std::stable_sort(liste.begin(), liste.end(), [](const Program &a, const Program &b) { return a.bas < b.bas; });
}

Xtream::Parametreler rehberIstegi(const QString &eylem, const QString &sid) {
    Xtream::Parametreler p{{QStringLiteral("action"), eylem}, {QStringLiteral("stream_id"), sid}};
    if (eylem == u"get_short_epg") p.append({QStringLiteral("limit"), QString::number(kKisaAdet)});
    return p;
}

// "has_archive": 1 or 0, as a number or a text (read as "tv_archive" is); nothing when it is
// missing or null.
std::optional<bool> arsivde(const QJsonValue &deger) {
    if (deger.isUndefined() || deger.isNull()) return std::nullopt;
    return tamSayi(degerMetni(deger)) > 0;
}

QList<Program> sunucuProgramlari(const QJsonValue &cevap) {
    QList<Program> liste;
    const QJsonValue kayitlar = cevap.toObject().value(u"epg_listings");
    if (!kayitlar.isArray()) return liste;
    for (const QJsonValue &d : kayitlar.toArray()) {
        if (!d.isObject()) continue;
        const QJsonObject o = d.toObject();
        liste.append(Program{Xtream::_epg_coz(o.value(u"title")),
                             Xtream::_epg_zaman(o.value(u"start_timestamp"), o.value(u"start")),
                             Xtream::_epg_zaman(o.value(u"stop_timestamp"), o.value(u"end")),
                             Xtream::_epg_coz(o.value(u"description")), arsivde(o.value(u"has_archive"))});
    }
    return liste;
}

// The form of the panel's guide request: the device fields, the channels as a JSON array of
// {"sid", "epg_id", "ad"} objects (keys in that order), and the period in seconds since 1970.
FormAlanlari panelIstegi(const QList<Kanal> &kanallar, const QDateTime &bas, const QDateTime &son) {
    QString dizi = QStringLiteral("[");
    const qsizetype adet = std::min(kanallar.size(), kPanelKanalSiniri);
    for (qsizetype i = 0; i < adet; ++i) {
        const Kanal &k = kanallar[i];
        if (i) dizi += u',';
        dizi += SiraliJson()
                    .ekle(QStringLiteral("sid"), k.sid)
                    .ekle(QStringLiteral("epg_id"), k.epgId)
                    .ekle(QStringLiteral("ad"), k.ad)
                    .metin();
    }
    dizi += u']';
    FormAlanlari alanlar = Panel::cihazAlanlari();
    alanlar.append({QStringLiteral("kanallar"), dizi});
    alanlar.append({QStringLiteral("bas"), QString::number(bas.toSecsSinceEpoch())});
    alanlar.append({QStringLiteral("son"), QString::number(son.toSecsSinceEpoch())});
    return alanlar;
}

QHash<QString, QList<Program>> panelProgramlari(const QJsonObject &cevap) {
    QHash<QString, QList<Program>> harita;
    const QJsonValue programlar = cevap.value(u"programlar");
    if (!programlar.isObject()) return harita;
    const QJsonObject kanallar = programlar.toObject();
    for (auto it = kanallar.begin(); it != kanallar.end(); ++it) {
        if (!it.value().isArray()) continue;
        QList<Program> &liste = harita[it.key()];
        for (const QJsonValue &d : it.value().toArray()) {
            if (!d.isObject()) continue;
            const QJsonObject o = d.toObject();
            liste.append(Program{degerMetni(o.value(u"t")), Panel::epg_z(o.value(u"b")), Panel::epg_z(o.value(u"s")),
                                 degerMetni(o.value(u"a")), std::nullopt});
        }
    }
    return harita;
}

}  // namespace

// ---------------------------------------------------------------- stream server

QDateTime Xtream::_epg_zaman(const QJsonValue &damga, const QJsonValue &metin) {
    if (const auto an = tamSaniye(_s(damga))) return *an;
    const QString yazi = _s(metin).trimmed();
    // Some servers write the timestamp in the text field too ("end": "1741012393").
    if (const auto an = tamSaniye(yazi)) return *an;
    if (tarihBicimi().match(yazi).hasMatch()) {
        // Without a zone Qt reads it as local time; with one, as that instant.
        const QDateTime an = QDateTime::fromString(yazi, Qt::ISODate);
        if (an.isValid()) return an.toLocalTime();
    }
    return simdi();
}

QString Xtream::_epg_coz(const QJsonValue &deger) {
    const QString metin = _s(deger);
    // Standard Base64 comes in whole groups of four characters, padded with "=".
    if (metin.size() % 4 != 0) return metin;
    const auto cozum = QByteArray::fromBase64Encoding(
        metin.toUtf8(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!cozum) return metin;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString sonuc = utf8.decode(cozum.decoded);
    if (utf8.hasError()) return metin;
    // A plain word can happen to be valid Base64 of valid UTF-8 ("Film" gives "\x16)f"); text
    // never holds control characters, so such a result means the title was plain after all.
    for (const QChar c : sonuc)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0x7F) return metin;
    return sonuc;
}

QCoro::Task<QList<Program>> Xtream::_epg(QString eylem, QString sid, int sn) const {
    QList<Program> liste;
    try {
        // (Held in a local: this compiler destroys temporaries inside co_await twice.)
        auto istek = _api(rehberIstegi(eylem, sid), sn, YanitSiniri::rehber);
        const QJsonValue cevap = co_await istek;
        liste = sunucuProgramlari(cevap);
    } catch (...) {
        // No guide is not worth a message: the info box says there is none.
        liste.clear();
    }
    co_return liste;
}

QCoro::Task<QList<Program>> Xtream::kisaEpg(QString sid) const {
    auto kisa = _epg(QStringLiteral("get_short_epg"), sid, kKisaSure);
    QList<Program> liste = co_await kisa;
    if (!liste.isEmpty()) co_return liste;
    // Some servers answer the short guide with nothing but do have the table.
    auto tablo = _epg(QStringLiteral("get_simple_data_table"), sid, kTabloSure);
    liste = co_await tablo;
    const QDateTime an = simdi();
    liste.removeIf([&an](const Program &p) { return !(p.son > an); });
    basaGoreSirala(liste);
    if (liste.size() > kKisaAdet) liste.resize(kKisaAdet);
    co_return liste;
}

QCoro::Task<QList<Program>> Xtream::tumEpg(QString sid) const {
    auto tablo = _epg(QStringLiteral("get_simple_data_table"), sid, kTabloSure);
    QList<Program> liste = co_await tablo;
    basaGoreSirala(liste);
    co_return liste;
}

// ---------------------------------------------------------------- panel

QDateTime Panel::epg_z(const QJsonValue &deger) {
    std::optional<QDateTime> an;
    if (deger.isDouble()) {
        const double d = deger.toDouble();
        if (std::isfinite(d) && std::abs(d) <= double(kEnBuyukSaniye)) an = saniyeden(qint64(std::floor(d)));
    } else if (deger.isString()) {
        an = tamSaniye(deger.toString());
    }
    return an ? *an : QDateTime::fromSecsSinceEpoch(0, Qt::LocalTime);
}

QCoro::Task<QHash<QString, QList<Program>>> Panel::epg(QList<Kanal> kanallar, QDateTime bas, QDateTime son) {
    return _epgSor(tabanlar(), std::move(kanallar), std::move(bas), std::move(son));
}

QCoro::Task<QHash<QString, QList<Program>>> Panel::_epgSor(QStringList tabanlar, QList<Kanal> kanallar, QDateTime bas,
                                                           QDateTime son) {
    using Harita = QHash<QString, QList<Program>>;
    if (kanallar.isEmpty()) co_return Harita();
    const FormAlanlari alanlar = panelIstegi(kanallar, bas, son);
    for (const QString &taban : tabanlar) {
        auto istek =
            Ag::gonder(adres(taban, QStringLiteral("epg")), alanlar, panelBaslik(), kPanelSureMs, YanitSiniri::rehber);
        const HttpYanit y = co_await istek;
        // No answer, an error status or a body that is not a JSON object: the next address.
        if (!y.cevapGeldi() || y.durum != 200) continue;
        const std::optional<QJsonObject> nesne = _nesne(y.govde);
        if (!nesne) continue;
        // The panel answered; without "programlar" it has no guide to give.
        co_return panelProgramlari(*nesne);
    }
    co_return Harita();
}

// ---------------------------------------------------------------- service

bool Epg::_dolu(const QList<Program> &liste) {
    const QDateTime an = simdi();
    return std::any_of(liste.cbegin(), liste.cend(), [&an](const Program &p) { return p.son > an; });
}

namespace {

QList<Kanal> tekKanal(const Kanal &kanal) {
    return QList<Kanal>(1, kanal);
}

// Whether an entry stored at `zaman` is less than the lifetime old at `an`. One stored "later"
// than now (the clock was set back) is not trusted.
bool taze(const QDateTime &zaman, const QDateTime &an) {
    const qint64 yas = zaman.msecsTo(an);
    return yas >= 0 && yas < qint64(Epg::_omurDakika) * 60 * 1000;
}

}  // namespace

QCoro::Task<QList<Program>> Epg::kisa(Kanal kanal) {
    // Held for the whole call: a sign-in meanwhile may replace the client.
    const std::shared_ptr<const Xtream> xtream = Veri::xtream;
    if (!xtream) co_return QList<Program>();
    auto sunucu = xtream->kisaEpg(kanal.sid);
    const QList<Program> liste = co_await sunucu;
    if (_dolu(liste)) co_return liste;
    const QDateTime an = simdi();
    auto panel = Panel::epg(tekKanal(kanal), an, an.addSecs(12 * kSaat));
    const QHash<QString, QList<Program>> harita = co_await panel;
    const auto bulunan = harita.constFind(kanal.sid);
    co_return bulunan != harita.cend() ? *bulunan : liste;
}

QCoro::Task<QList<Program>> Epg::tum(Kanal kanal) {
    const std::shared_ptr<const Xtream> xtream = Veri::xtream;
    if (!xtream) co_return QList<Program>();
    const QString sid = kanal.sid;
    if (const auto kayit = _tum.constFind(sid); kayit != _tum.cend() && taze(kayit->zaman, simdi()))
        co_return kayit->liste;

    auto sunucu = xtream->tumEpg(sid);
    QList<Program> liste = co_await sunucu;
    if (!_dolu(liste)) {
        const QDateTime an = simdi();
        auto panel = Panel::epg(tekKanal(kanal), an.addSecs(-6 * kSaat), an.addSecs(96 * kSaat));
        const QHash<QString, QList<Program>> harita = co_await panel;
        if (const auto bulunan = harita.constFind(sid); bulunan != harita.cend()) liste = *bulunan;
    }
    basaGoreSirala(liste);

    const QDateTime an = simdi();
    if (liste.isEmpty()) {
        // Nothing is kept for an empty result, so the next request asks again; a list that has
        // run out of time goes, one another request stored meanwhile stays.
        if (const auto kayit = _tum.constFind(sid); kayit != _tum.cend() && !taze(kayit->zaman, an)) _tum.remove(sid);
        co_return liste;
    }
    // Bounded by emptying: the lists are cheap to fetch again.
    if (!_tum.contains(sid) && _tum.size() >= _enCokKanal) _tum.clear();
    _tum.insert(sid, _Kayit{an, liste});
    co_return liste;
}
