#include "panel.h"

#include "cihazlar.h"
#include "istek.h"
#include "katalog.h"
#include "ortak.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <httplib.h>

#include <optional>

namespace {

QJsonObject durumNesnesi(const QString &durum) {
    return {{QStringLiteral("durum"), durum}};
}

// A malformed request: the client sent something the panel cannot read.
void gecersiz(httplib::Response &yanit, const QString &neden) {
    jsonYanit(yanit, 400, {{QStringLiteral("durum"), QStringLiteral("gecersiz_istek")}, {QStringLiteral("hata"), neden}});
}

bool tamSayi(const QString &metin, qint64 *deger = nullptr) {
    bool tamam = false;
    const qint64 d = metin.toLongLong(&tamam);
    if (tamam && deger) *deger = d;
    return tamam;
}

struct Cihaz {
    QString mac;
    Karar karar;
};

// The device a request names and what the panel says about it; answers the request itself and
// gives nothing when the fields are missing.
std::optional<Cihaz> cihazOku(const Alanlar &alanlar, Ortak &ortak, httplib::Response &yanit) {
    const QString mac = alan(alanlar, u"mac"), key = alan(alanlar, u"key");
    if (mac.trimmed().isEmpty() || key.trimmed().isEmpty()) {
        jsonYanit(yanit, 400, durumNesnesi(QStringLiteral("kayitli_degil")));
        return std::nullopt;
    }
    return Cihaz{mac, ortak.cihazlar.karar(mac, key, ortak.varsayilanHesap)};
}

// Like cihazOku, for the requests a signed-in device makes: a refused device is answered 403.
std::optional<QString> kayitliCihaz(const Alanlar &alanlar, Ortak &ortak, httplib::Response &yanit) {
    auto cihaz = cihazOku(alanlar, ortak, yanit);
    if (!cihaz) return std::nullopt;
    if (!cihaz->karar.tamam()) {
        jsonYanit(yanit, 403, durumNesnesi(cihaz->karar.durum));
        return std::nullopt;
    }
    return cihaz->mac;
}

void aktivasyon(Ortak &ortak, const httplib::Request &istek, httplib::Response &yanit) {
    auto cihaz = cihazOku(govdeAlanlari(istek), ortak, yanit);
    if (!cihaz) return;
    const Karar &k = cihaz->karar;
    if (!k.tamam()) {
        jsonYanit(yanit, 403, durumNesnesi(k.durum));
        return;
    }
    jsonYanit(yanit, 200,
              {{QStringLiteral("durum"), k.durum},
               {QStringLiteral("domain"), k.hesap.domain},
               {QStringLiteral("username"), k.hesap.username},
               {QStringLiteral("password"), k.hesap.password}});
}

// Messages waiting for the device; also the presence heartbeat of a device showing a message.
void mesajlar(Ortak &ortak, MesajKuyrugu &kuyruk, const httplib::Request &istek, httplib::Response &yanit) {
    const auto mac = kayitliCihaz(govdeAlanlari(istek), ortak, yanit);
    if (!mac) return;
    jsonYanit(yanit, 200,
              {{QStringLiteral("durum"), QStringLiteral("ok")}, {QStringLiteral("mesajlar"), kuyruk.bekleyenler(*mac)}});
}

void mesajOkundu(Ortak &ortak, MesajKuyrugu &kuyruk, const httplib::Request &istek, httplib::Response &yanit) {
    const Alanlar alanlar = govdeAlanlari(istek);
    const auto mac = kayitliCihaz(alanlar, ortak, yanit);
    if (!mac) return;
    const QString id = alan(alanlar, u"id");
    if (!tamSayi(id)) return gecersiz(yanit, QStringLiteral("id"));
    // Reading a message twice, or one already withdrawn, is not an error for the device.
    kuyruk.okundu(*mac, id);
    jsonYanit(yanit, 200, durumNesnesi(QStringLiteral("ok")));
}

void cikis(Ortak &ortak, const httplib::Request &istek, httplib::Response &yanit) {
    if (!kayitliCihaz(govdeAlanlari(istek), ortak, yanit)) return;
    jsonYanit(yanit, 200, durumNesnesi(QStringLiteral("ok")));
}

// The provider's own guide, for the channels whose stream server guide is empty; the other
// channels of the request (and unknown ids) are left out, so the client keeps the stream
// server's. The request is checked as the client must send it: at most 60 channels, each an
// object with a "sid", and a period in seconds since 1970.
constexpr qsizetype kEpgKanalSiniri = 60;

void epg(Ortak &ortak, const Katalog &katalog, const httplib::Request &istek, httplib::Response &yanit) {
    const Alanlar alanlar = govdeAlanlari(istek);
    if (!kayitliCihaz(alanlar, ortak, yanit)) return;
    const QJsonDocument kanallar = QJsonDocument::fromJson(alan(alanlar, u"kanallar").toUtf8());
    if (!kanallar.isArray() || kanallar.array().size() > kEpgKanalSiniri)
        return gecersiz(yanit, QStringLiteral("kanallar"));
    for (const QJsonValue &k : kanallar.array())
        if (!k.isObject() || !k.toObject().contains(u"sid")) return gecersiz(yanit, QStringLiteral("kanallar"));
    qint64 bas = 0, son = 0;
    if (!tamSayi(alan(alanlar, u"bas"), &bas)) return gecersiz(yanit, QStringLiteral("bas"));
    if (!tamSayi(alan(alanlar, u"son"), &son) || son < bas) return gecersiz(yanit, QStringLiteral("son"));
    QJsonObject programlar;
    for (const QJsonValue &k : kanallar.array()) {
        const QString sid = k.toObject().value(u"sid").toVariant().toString();
        const auto liste = katalog.panelRehberi(sid.toStdString(), bas, son);
        if (!liste) continue;
        QJsonArray dizi;
        // Times as numbers and as decimal texts, every other entry: panels write both.
        bool metin = false;
        for (const Katalog::PanelProgrami &p : *liste) {
            auto zaman = [metin](int64_t t) { return metin ? QJsonValue(QString::number(t)) : QJsonValue(qint64(t)); };
            dizi.append(QJsonObject{{QStringLiteral("t"), QString::fromStdString(p.baslik)},
                                    {QStringLiteral("b"), zaman(p.bas)},
                                    {QStringLiteral("s"), zaman(p.son)},
                                    {QStringLiteral("a"), QString::fromStdString(p.aciklama)}});
            metin = !metin;
        }
        programlar.insert(sid, dizi);
    }
    jsonYanit(yanit, 200, {{QStringLiteral("durum"), QStringLiteral("ok")}, {QStringLiteral("programlar"), programlar}});
}

}  // namespace

void panelKur(httplib::Server &sunucu, Ortak &ortak, MesajKuyrugu &kuyruk, const Katalog &katalog) {
    using httplib::Request;
    using httplib::Response;
    auto post = [&](const char *yol, void (*isleyici)(Ortak &, const Request &, Response &)) {
        sunucu.Post(yol, [&ortak, isleyici](const Request &istek, Response &yanit) { isleyici(ortak, istek, yanit); });
    };
    post("/api/v1/aktivasyon", aktivasyon);
    sunucu.Post("/api/v1/mesajlar", [&ortak, &kuyruk](const Request &istek, Response &yanit) {
        mesajlar(ortak, kuyruk, istek, yanit);
    });
    sunucu.Post("/api/v1/mesaj-okundu", [&ortak, &kuyruk](const Request &istek, Response &yanit) {
        mesajOkundu(ortak, kuyruk, istek, yanit);
    });
    post("/api/v1/cikis", cikis);
    sunucu.Post("/api/v1/epg", [&ortak, &katalog](const Request &istek, Response &yanit) {
        epg(ortak, katalog, istek, yanit);
    });
}
