#include "yayin_sunucusu.h"

#include "istek.h"
#include "json_yazici.h"
#include "katalog.h"
#include "ortak.h"
#include "resim.h"

#include <QDateTime>
#include <QUrl>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Not "application/json" alone: the server library would compress every answer anew for
// each request, which the big lists cannot afford.
constexpr const char *kJson = "application/json; charset=utf-8";
// Bodies above this go out piece by piece from the shared copy.
constexpr size_t kParca = 256 * 1024;

using Govde = Katalog::Govde;

struct Baglam {
    Ortak &ortak;
    const Katalog &katalog;
    const Arizalar &arizalar;
    QString konak, port;
    qint64 acilis;  // the server's start, seconds since 1970
};

Govde govde(std::string metin) {
    return std::make_shared<const std::string>(std::move(metin));
}

void gonder(httplib::Response &yanit, const Govde &g) {
    yanit.status = 200;
    if (g->size() <= kParca) {
        yanit.set_content(*g, kJson);
        return;
    }
    yanit.set_content_provider(g->size(), kJson, [g](size_t konum, size_t uzunluk, httplib::DataSink &sink) {
        return sink.write(g->data() + konum, std::min(uzunluk, kParca));
    });
}

void bekle(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string yerelZaman(qint64 saniye) {
    return QDateTime::fromSecsSinceEpoch(saniye, Qt::OffsetFromUTC, 3 * 3600)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

// The account answer, as for the request without an action.
std::string hesapCevabi(const Baglam &b, const QString &kullanici, const QString &sifre) {
    const qint64 simdi = QDateTime::currentSecsSinceEpoch();
    JsonYazici j;
    j.nesneBas().anahtar("user_info").nesneBas();
    j.alan("username", kullanici.toStdString())
        .alan("password", sifre.toStdString())
        .alan("message", "Pelinor demo sunucusuna hoş geldiniz.")
        .alan("auth", 1)
        .alan("status", "Active")
        .alan("exp_date", std::to_string(b.acilis + 30 * 86400))
        .alan("is_trial", "0")
        .alan("active_cons", "0")
        .alan("created_at", std::to_string(b.acilis - 180 * 86400))
        .alan("max_connections", "2");
    j.anahtar("allowed_output_formats").diziBas().metin("m3u8").metin("ts").diziSon();
    j.nesneSon();
    j.anahtar("server_info")
        .nesneBas()
        .alan("url", b.konak.toStdString())
        .alan("port", b.port.toStdString())
        .alan("https_port", "443")
        .alan("server_protocol", "http")
        .alan("rtmp_port", "8880")
        .alan("timezone", "Europe/Istanbul")
        .alan("timestamp_now", simdi)
        .alan("time_now", yerelZaman(simdi))
        .anahtar("process")
        .dogruluk(true)
        .nesneSon();
    j.nesneSon();
    return j.al();
}

// What a broken server sends in place of JSON: its web server's error page.
const char kBozukGovde[] =
    "<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n<body>\r\n<center><h1>502 Bad Gateway</h1></center>\r\n"
    "<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n";

void playerApi(const Baglam &b, const httplib::Request &istek, httplib::Response &yanit) {
    Alanlar alanlar = sorguAlanlari(istek);
    alanlar += govdeAlanlari(istek);
    const QString eylem = alan(alanlar, u"action");
    const Arizalar &a = b.arizalar;
    const bool ariza = a.uygular(eylem);
    if (ariza) bekle(a.gecikmeMs);
    if (ariza && a.durum) {
        yanit.status = a.durum;
        return;
    }

    const QString kullanici = alan(alanlar, u"username"), sifre = alan(alanlar, u"password");
    if (!b.ortak.cihazlar.hesapVar(kullanici, sifre, b.ortak.varsayilanHesap)) {
        if (eylem.isEmpty()) {
            yanit.status = 200;
            yanit.set_content("{\"user_info\":{\"auth\":0}}", kJson);
        } else {
            yanit.status = 401;
        }
        return;
    }

    using L = Katalog::Liste;
    const Katalog &k = b.katalog;
    auto liste = [&](L hangisi) {
        const QString kategori = alan(alanlar, u"category_id");
        return alanVar(alanlar, u"category_id") ? govde(k.kategoridekiler(hangisi, kategori.toStdString()))
                                                : k.liste(hangisi);
    };
    auto deger = [&](QStringView ad) { return alan(alanlar, ad).trimmed().toStdString(); };
    Govde g;
    if (eylem == u"get_live_categories") g = k.liste(L::CanliKategoriler);
    else if (eylem == u"get_live_streams") g = liste(L::CanliKanallar);
    else if (eylem == u"get_vod_categories") g = k.liste(L::FilmKategoriler);
    else if (eylem == u"get_vod_streams") g = liste(L::Filmler);
    else if (eylem == u"get_series_categories") g = k.liste(L::DiziKategoriler);
    else if (eylem == u"get_series") g = liste(L::Diziler);
    else if (eylem == u"get_vod_info") g = govde(k.filmBilgisi(deger(u"vod_id")));
    else if (eylem == u"get_series_info") g = govde(k.diziBilgisi(deger(u"series_id")));
    else if (eylem == u"get_short_epg") {
        bool sayi = false;
        int adet = alan(alanlar, u"limit").toInt(&sayi);
        if (!sayi || adet <= 0) adet = 4;
        g = govde(k.kisaRehber(deger(u"stream_id"), std::min(adet, 100), QDateTime::currentSecsSinceEpoch()));
    } else if (eylem == u"get_simple_data_table") {
        g = govde(k.rehberTablosu(deger(u"stream_id"), QDateTime::currentSecsSinceEpoch()));
    } else {
        g = govde(hesapCevabi(b, kullanici, sifre));
    }

    if (ariza && a.bozuk) g = govde(kBozukGovde);
    else if (ariza && a.yarim) g = govde(g->substr(0, g->size() / 2));
    gonder(yanit, g);
}

}  // namespace

bool Arizalar::uygular(const QString &istekEylemi) const {
    return eylem.isEmpty() || eylem == (istekEylemi.isEmpty() ? kGiris : istekEylemi);
}

bool yayinYolu(std::string_view yol) {
    if (yol == "/player_api.php") return true;
    for (std::string_view onek : {"/live/", "/movie/", "/series/", "/resim/"})
        if (yol.substr(0, onek.size()) == onek) return true;
    return false;
}

void yayinSunucusuKur(httplib::Server &sunucu, Ortak &ortak, const Katalog &katalog, const Arizalar &arizalar,
                      const QString &kendiAdresi) {
    const QUrl adres(kendiAdresi);
    auto b = std::make_shared<const Baglam>(Baglam{ortak, katalog, arizalar, adres.host(),
                                                   QString::number(adres.port(80)), QDateTime::currentSecsSinceEpoch()});

    auto api = [b](const httplib::Request &istek, httplib::Response &yanit) { playerApi(*b, istek, yanit); };
    sunucu.Get("/player_api.php", api);
    sunucu.Post("/player_api.php", api);

    sunucu.Get(R"(/resim/([a-z]+)/([0-9]{1,18})\.png)", [b](const httplib::Request &istek, httplib::Response &yanit) {
        if (b->arizalar.herIstegeUygular()) bekle(b->arizalar.gecikmeMs);
        const auto png = resimUret(istek.matches[1].str(), std::stoull(istek.matches[2].str()));
        if (!png) {
            yanit.status = 404;
            return;
        }
        yanit.set_header("Cache-Control", "max-age=86400");
        yanit.set_content(*png, "image/png");
    });

    // Streams: live/USER/PASS/ID.ts|m3u8, movie/USER/PASS/ID.EXT, series/USER/PASS/EPISODE.EXT.
    // Not served yet: the catalogue already resolves their ids (kanalSirasi, filmSirasi,
    // bolumYeri) for the media that will answer here.
    sunucu.Get(R"(/(live|movie|series)/.*)", [b](const httplib::Request &, httplib::Response &yanit) {
        if (b->arizalar.herIstegeUygular()) bekle(b->arizalar.gecikmeMs);
        yanit.status = 404;
    });
}
