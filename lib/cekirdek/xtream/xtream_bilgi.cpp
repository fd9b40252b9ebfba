// Film and series details: servers fill these answers in many ways (other key names for the
// same item, numbers or texts, single values or lists); they are normalised here.
#include "xtream/xtream.h"

#include "temel/dil.h"
#include "xtream/esleme.h"
#include "temel/json.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>

namespace {

// The request of a detail action. (Built outside coroutine bodies: this compiler mishandles
// braced lists there.)
Xtream::Parametreler ayrintiIstegi(const QString &eylem, const QString &anahtar, const QString &id) {
    return {{QStringLiteral("action"), eylem}, {anahtar, id}};
}

// The value of the first key that is present and not null; a present empty value counts.
QJsonValue ilkOlan(const QJsonObject &nesne, std::initializer_list<QStringView> anahtarlar) {
    for (const QStringView anahtar : anahtarlar) {
        const QJsonValue d = nesne.value(anahtar);
        if (!d.isUndefined() && !d.isNull()) return d;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// The text of `d` as a decimal whole number; nothing when it does not parse.
std::optional<qint64> tamSayiOku(const QJsonValue &d) {
    bool tamam = false;
    const qint64 n = degerMetni(d).trimmed().toLongLong(&tamam, 10);
    if (!tamam) return std::nullopt;
    return n;
}

// As above, for fields held as `int`; numbers outside its range count as not whole.
int tamSayiVeya(const QJsonValue &d, int varsayilan) {
    const std::optional<qint64> n = tamSayiOku(d);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return varsayilan;
    return int(*n);
}

QJsonObject nesneVeyaBos(const QJsonValue &d) {
    return d.isObject() ? d.toObject() : QJsonObject();
}

Bolum bolumOku(const QJsonObject &e) {
    const QJsonObject ebilgi = nesneVeyaBos(e.value(u"info"));
    Bolum b;
    b.id = degerMetni(e.value(u"id"));
    b.sezon = tamSayiVeya(e.value(u"season"), 1);
    b.no = tamSayiVeya(e.value(u"episode_num"), 0);
    b.ad = degerMetni(e.value(u"title")).trimmed();
    b.uzanti = degerMetni(e.value(u"container_extension"));
    b.sure = Xtream::_sure(ebilgi.value(u"duration_secs"), ebilgi.value(u"duration"));
    b.ozet = degerMetni(ebilgi.value(u"plot")).trimmed();
    b.resim = degerMetni(ebilgi.value(u"movie_image"));
    return b;
}

// The episode elements under "episodes": an object of season -> list, or a list whose
// elements are episodes or lists of episodes (servers emit a list when the season keys
// happen to be 0..n-1).
QJsonArray bolumOgeleri(const QJsonValue &bolumler) {
    QJsonArray ogeler;
    const auto ekle = [&ogeler](const QJsonArray &liste) {
        for (const QJsonValue &o : liste) ogeler.append(o);
    };
    if (bolumler.isObject()) {
        const QJsonObject nesne = bolumler.toObject();
        // QJsonObject iterates in key order, not the answer's; the order only decides ties of
        // equal episode numbers, which have no defined order anyway.
        for (auto it = nesne.begin(); it != nesne.end(); ++it)
            if (it.value().isArray()) ekle(it.value().toArray());
    } else if (bolumler.isArray()) {
        for (const QJsonValue &o : bolumler.toArray()) {
            if (o.isArray()) ekle(o.toArray());
            else ogeler.append(o);
        }
    }
    return ogeler;
}

DiziBilgi diziOku(const QJsonValue &cevap) {
    DiziBilgi sonuc;
    if (!cevap.isObject()) return sonuc;
    const QJsonObject nesne = cevap.toObject();
    for (const QJsonValue &o : bolumOgeleri(nesne.value(u"episodes"))) {
        if (!o.isObject()) continue;
        Bolum b = bolumOku(o.toObject());
        const int sezon = b.sezon;
        sonuc.sezonlar[sezon].append(std::move(b));
    }
    for (auto &[sezon, liste] : sonuc.sezonlar)
        std::stable_sort(liste.begin(), liste.end(), [](const Bolum &a, const Bolum &b) { return a.no < b.no; });
    sonuc.bilgi = Xtream::_bilgi(nesneVeyaBos(nesne.value(u"info")));
    return sonuc;
}

Bilgi filmOku(const QJsonValue &cevap) {
    if (!cevap.isObject()) return Bilgi();
    const QJsonObject nesne = cevap.toObject();
    const QJsonObject veri = nesneVeyaBos(nesne.value(u"movie_data"));
    return Xtream::_bilgi(nesneVeyaBos(nesne.value(u"info")), degerMetni(veri.value(u"container_extension")));
}

}  // namespace

QCoro::Task<Bilgi> Xtream::filmBilgi(QString filmId) const {
    const Parametreler istek = ayrintiIstegi(QStringLiteral("get_vod_info"), QStringLiteral("vod_id"), filmId);
    auto cagri = _api(istek, 30, YanitSiniri::ayrinti);
    const QJsonValue cevap = co_await cagri;
    co_return filmOku(cevap);
}

QCoro::Task<DiziBilgi> Xtream::diziBilgi(QString diziId) const {
    const Parametreler istek = ayrintiIstegi(QStringLiteral("get_series_info"), QStringLiteral("series_id"), diziId);
    auto cagri = _api(istek, 45, YanitSiniri::ayrinti);
    const QJsonValue cevap = co_await cagri;
    co_return diziOku(cevap);
}

Bilgi Xtream::_bilgi(const QJsonObject &nesne, const QString &uzanti) {
    Bilgi b;
    b.ozet = degerMetni(ilkOlan(nesne, {u"plot", u"description"})).trimmed();
    b.oyuncular = degerMetni(ilkOlan(nesne, {u"cast", u"actors"})).trimmed();
    b.yonetmen = degerMetni(nesne.value(u"director")).trimmed();
    b.tur = degerMetni(nesne.value(u"genre")).trimmed();
    b.yil = _yil(nesne);
    b.sure = _sure(nesne.value(u"duration_secs"), ilkOlan(nesne, {u"duration", u"episode_run_time"}));
    b.puan = puanMetni(degerMetni(nesne.value(u"rating")));
    b.resim = degerMetni(ilkOlan(nesne, {u"movie_image", u"cover_big", u"cover"}));
    b.arkaPlan = _ilk(nesne.value(u"backdrop_path"));
    b.uzanti = uzanti;
    return b;
}

QString Xtream::_ilk(const QJsonValue &deger) {
    if (!deger.isArray()) return degerMetni(deger);
    const QJsonArray dizi = deger.toArray();
    return dizi.isEmpty() ? QString() : degerMetni(dizi.first());
}

QString Xtream::_yil(const QJsonObject &nesne) {
    static const QRegularExpression yil(QStringLiteral("(19|20)[0-9]{2}"));
    const QString metin = degerMetni(ilkOlan(nesne, {u"releasedate", u"releaseDate", u"release_date", u"year"}));
    return yil.match(metin).captured(0);
}

QString Xtream::_sure(const QJsonValue &saniye, const QJsonValue &sure) {
    if (const std::optional<qint64> s = tamSayiOku(saniye); s && *s > 0) {
        const qint64 saat = *s / 3600, dakika = *s % 3600 / 60;
        if (saat == 0) return dil(QStringLiteral("{0} dk"), {dakika});
        return dil(QStringLiteral("{0} sa {1} dk"), {saat, dakika});
    }
    // ASCII digits only, and \z: "$" would also accept a final line break.
    static const QRegularExpression saatli(QStringLiteral("\\A([0-9]{1,2}):([0-9]{2}):[0-9]{2}\\z"));
    static const QRegularExpression rakamlar(QStringLiteral("\\A[0-9]+\\z"));
    const QString d = degerMetni(sure);
    if (const QRegularExpressionMatch m = saatli.match(d); m.hasMatch()) {
        const int saat = m.captured(1).toInt(), dakika = m.captured(2).toInt();
        if (saat > 0) return dil(QStringLiteral("{0} sa {1} dk"), {saat, dakika});
        return dil(QStringLiteral("{0} dk"), {dakika});
    }
    if (rakamlar.match(d).hasMatch()) return dil(QStringLiteral("{0} dk"), {d});
    return d;
}
