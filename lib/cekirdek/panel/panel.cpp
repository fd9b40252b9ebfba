#include "panel/panel.h"

#include "depolar/ayar.h"
#include "temel/dil.h"
#include "depolar/duzen.h"
#include "temel/hata.h"
#include "depolar/izleme.h"
#include "temel/json.h"
#include "panel/kimlik.h"
#include "depolar/tercihler.h"

#ifndef PELINOR_PANEL_ADRESI
#define PELINOR_PANEL_ADRESI "https://panel.pelinor.example"
#endif

namespace {
const QString kHesap = QStringLiteral("hesap");
constexpr int kAktivasyonSuresi = 15000;
}  // namespace

QString Panel::varsayilanTaban() {
    return QStringLiteral(PELINOR_PANEL_ADRESI);
}

QStringList Panel::tabanlar() {
    const QString ortam = qEnvironmentVariable("ZEFIRA_PANEL");
    return {ortam.isEmpty() ? varsayilanTaban() : ortam};
}

Basliklar Panel::uaBaslik() {
    return {{QByteArrayLiteral("User-Agent"), akisAjani.toUtf8()}};
}

QList<QPair<QString, QString>> Panel::akisBasliklari() {
    return {{QStringLiteral("User-Agent"), akisAjani}};
}

Basliklar Panel::panelBaslik() {
    return {{QByteArrayLiteral("User-Agent"), ("PelinorMasaustu/" + surum + " (" + platformAdi + ")").toUtf8()}};
}

FormAlanlari Panel::cihazAlanlari() {
    return {{QStringLiteral("mac"), Kimlik::mac},
            {QStringLiteral("key"), Kimlik::key},
            {QStringLiteral("belirtec"), Kimlik::belirtec}};
}

QUrl Panel::adres(const QString &taban, const QString &ucNokta) {
    return QUrl(taban + QStringLiteral("/api/v1/") + ucNokta);
}

std::optional<QJsonObject> Panel::_nesne(const QByteArray &govde) {
    const std::optional<QJsonValue> deger = kesinJson(govde);
    if (!deger || !deger->isObject()) return std::nullopt;
    return deger->toObject();
}

QCoro::Task<QJsonObject> Panel::aktivasyon() {
    FormAlanlari alanlar = cihazAlanlari();
    alanlar.append({QStringLiteral("surum"), platformAdi + u'-' + surum});
    for (const QString &taban : tabanlar()) {
        // (Held in a local: this compiler destroys temporaries inside co_await twice.)
        auto istek = Ag::gonder(adres(taban, QStringLiteral("aktivasyon")), alanlar, panelBaslik(), kAktivasyonSuresi,
                                YanitSiniri::panel);
        const HttpYanit y = co_await istek;
        // Any JSON object counts as the answer, whatever the HTTP status.
        if (!y.cevapGeldi()) continue;
        if (auto nesne = _nesne(y.govde)) co_return *nesne;
    }
    co_return QJsonObject{{QStringLiteral("durum"), QStringLiteral("baglanti_yok")}};
}

QString Panel::mesaj(const QString &durum) {
    if (durum == u"kayitli_degil")
        return dil(QStringLiteral("Cihaz kayıtlı değil ya da KEY eşleşmiyor. MAC + KEY'i panele girin."));
    if (durum == u"pasif") return dil(QStringLiteral("Abonelik pasif. Yöneticinize başvurun."));
    if (durum == u"atanmamis") return dil(QStringLiteral("Cihaz kayıtlı ama yayın kaynağı atanmamış."));
    if (durum == u"baglanti_yok") return dil(QStringLiteral("Sunucuya bağlanılamadı. İnternet bağlantınızı kontrol edin."));
    return dil(QStringLiteral("Beklenmeyen yanıt: {0}"), {durum});
}

QString Hesap::_parmakIzi(const QJsonObject &cevap) {
    QString alan = degerMetni(cevap.value(u"domain")).trimmed().toLower();
    for (const char *on : {"http://", "https://"})
        if (alan.startsWith(QLatin1String(on))) {
            alan.remove(0, qsizetype(qstrlen(on)));
            break;
        }
    while (alan.endsWith(u'/')) alan.chop(1);
    return alan + u'|' + degerMetni(cevap.value(u"username")).trimmed();
}

QCoro::Task<> Hesap::denetle(QJsonObject cevap) {
    const QString yeni = _parmakIzi(cevap);
    auto &depo = Tercihler::ortak();
    const QString eski = depo.oku(kHesap);
    if (!eski.isNull() && eski != yeni) {
        // The device now belongs to another account: its arrangement and history do not apply.
        auto izleme = Izleme::sifirla();
        co_await izleme;
        auto duzen = Duzen::sifirla();
        co_await duzen;
        Ayar::sonRadyo.clear();
        Ayar::kaydet();
    }
    if (eski != yeni || eski.isNull()) {
        depo.yaz(kHesap, yeni);
        auto yazma = depo.yazildi();
        if (!co_await yazma) throw Hata(QStringLiteral("Ayar yazılamadı"));
    }
}
