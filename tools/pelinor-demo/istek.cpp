/*
 * Turns the raw parts of an HTTP request into decoded name and value pairs, and writes JSON
 * answers. Body and query string both pass through formCoz, and the resulting list is then
 * searched by name. Nothing is kept between calls.
 */
#include "istek.h"

#include <QByteArray>
#include <QJsonDocument>

#include <cctype>

#include <httplib.h>

Alanlar formCoz(std::string_view metin) {
    Alanlar sonuc;
    auto coz = [](std::string_view parca) {
        QByteArray ham(parca.data(), static_cast<qsizetype>(parca.size()));
        // Plus signs become spaces before the percent decoding, so an encoded plus survives:
        // "x%2By+z" gives "x+y z".
        ham.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(ham));
    };
    while (!metin.empty()) {
        const size_t son = metin.find('&');
        const std::string_view parca = metin.substr(0, son);
        metin = son == std::string_view::npos ? std::string_view() : metin.substr(son + 1);
        if (parca.empty()) continue;
        // The text is split while still encoded, so %26 and %3D stay part of a value; "a=b=c" is
        // cut at the first "=" into "a" and "b=c".
        const size_t esit = parca.find('=');
        if (esit == std::string_view::npos)
            sonuc.append({coz(parca), QString()});
        else
            sonuc.append({coz(parca.substr(0, esit)), coz(parca.substr(esit + 1))});
    }
    return sonuc;
}

Alanlar govdeAlanlari(const httplib::Request &istek) {
    const std::string tur = istek.get_header_value("Content-Type");
    static constexpr std::string_view kForm = "application/x-www-form-urlencoded";
    if (tur.size() < kForm.size()) return {};
    for (size_t i = 0; i < kForm.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tur[i])) != kForm[i]) return {};
    // Parameters may follow, as in "; charset=UTF-8", but a longer type name that merely begins
    // the same is refused.
    if (tur.size() > kForm.size() && tur[kForm.size()] != ';' && tur[kForm.size()] != ' ') return {};
    return formCoz(istek.body);
}

std::string_view sorguMetni(const httplib::Request &istek) {
    const std::string_view hedef = istek.target;
    const size_t soru = hedef.find('?');
    // The view points into istek.target, so it must not outlive the request.
    return soru == std::string_view::npos ? std::string_view() : hedef.substr(soru + 1);
}

Alanlar sorguAlanlari(const httplib::Request &istek) {
    return formCoz(sorguMetni(istek));
}

QString alan(const Alanlar &alanlar, QStringView ad) {
    for (const auto &[isim, deger] : alanlar)
        if (isim == ad) return deger;
    return {};
}

// Tells a field sent empty from an absent one, which alan cannot.
bool alanVar(const Alanlar &alanlar, QStringView ad) {
    for (const auto &cift : alanlar)
        if (cift.first == ad) return true;
    return false;
}

void jsonYanit(httplib::Response &yanit, int durum, const QJsonObject &govde) {
    yanit.status = durum;
    yanit.set_content(QJsonDocument(govde).toJson(QJsonDocument::Compact).toStdString(),
                      "application/json; charset=utf-8");
}
