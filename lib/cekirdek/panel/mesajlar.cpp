#include "panel/mesajlar.h"

#include "temel/ayrik.h"
#include "temel/json.h"
#include "panel/panel.h"
#include "temel/saat.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace {

constexpr int kIlkYoklama = 8000;      // ms after start
constexpr int kYoklamaAraligi = 60000;
constexpr int kIstekSuresi = 10000;    // poll, read notice, heartbeat
constexpr int kCikisSuresi = 2000;     // the exit notice never holds up closing longer

struct Durum {
    bool basladi = false;
    MesajArayuzu *arayuz = nullptr;
    Zamanlayici *ilk = nullptr;      // the first poll, 8 s after start
    Zamanlayici *periyodik = nullptr;
    bool pencereAcik = false;
    bool mesgul = false;
};

Durum &durum() {
    static Durum d;
    return d;
}

void zamanlayiciBirak(Zamanlayici *&z) {
    if (!z) return;
    z->durdur();
    z->deleteLater();
    z = nullptr;
}

}  // namespace

MesajArayuzu::~MesajArayuzu() = default;

void Mesajlar::baslat(MesajArayuzu *arayuz) {
    auto &d = durum();
    if (d.basladi) return;
    d.basladi = true;
    d.arayuz = arayuz;

    d.ilk = new Zamanlayici;
    d.ilk->tekSeferlikAyarla(true);
    QObject::connect(d.ilk, &Zamanlayici::doldu, d.ilk, [] { ayrikCalistir(_yokla(), "message poll"); });
    d.ilk->baslat(kIlkYoklama);

    d.periyodik = new Zamanlayici;
    d.periyodik->tekSeferlikAyarla(false);
    QObject::connect(d.periyodik, &Zamanlayici::doldu, d.periyodik, [] { ayrikCalistir(_yokla(), "message poll"); });
    d.periyodik->baslat(kYoklamaAraligi);
}

void Mesajlar::durdur() {
    auto &d = durum();
    // The first poll goes too: a stopped service polls no more, even within its first 8 s.
    zamanlayiciBirak(d.ilk);
    zamanlayiciBirak(d.periyodik);
}

QCoro::Task<> Mesajlar::cikis() {
    durdur();
    try {
        const QStringList tabanlar = Panel::tabanlar();
        if (tabanlar.isEmpty()) co_return;
        // The first base address only: every moment spent here holds up the closing window.
        auto istek = Ag::gonder(Panel::adres(tabanlar.first(), QStringLiteral("cikis")), _form(), _baslik(), kCikisSuresi,
                                YanitSiniri::panel);
        co_await istek;
    } catch (...) {
        // Leaving goes ahead whatever happened to the notice.
    }
}

FormAlanlari Mesajlar::_form() {
    return Panel::cihazAlanlari();
}

Basliklar Mesajlar::_baslik() {
    return Panel::panelBaslik();
}

std::optional<qint64> Mesajlar::_mesajNo(const QJsonValue &deger) {
    bool tamam = false;
    const qint64 no = degerMetni(deger).trimmed().toLongLong(&tamam, 10);
    return tamam ? std::optional<qint64>(no) : std::nullopt;
}

QCoro::Task<> Mesajlar::_yokla() {
    auto &d = durum();
    if (d.pencereAcik) {
        ayrikCalistir(_nabiz(), "heartbeat");
        co_return;
    }
    if (d.mesgul) co_return;
    d.mesgul = true;
    try {
        const QStringList tabanlar = Panel::tabanlar();
        for (const QString &taban : tabanlar) {
            auto istek = Ag::gonder(Panel::adres(taban, QStringLiteral("mesajlar")), _form(), _baslik(), kIstekSuresi,
                                    YanitSiniri::panel);
            const HttpYanit y = co_await istek;
            // Any JSON value, a bare one too; nothing when the body is not UTF-8 text holding one.
            const std::optional<QJsonValue> cevap = y.cevapGeldi() ? kesinJson(y.govde, true) : std::nullopt;
            // No connection, a time-out or an answer that is not JSON: the next base address.
            if (!cevap) continue;
            // This base address decides the poll.
            if (y.durum != 200 || !cevap->isObject()) break;
            const QJsonObject nesne = cevap->toObject();
            if (degerMetni(nesne.value(u"durum")) != u"ok") break;
            _gosterilen.clear();
            const QJsonArray liste = nesne.value(u"mesajlar").toArray();
            for (const QJsonValue &oge : liste) {
                if (!oge.isObject()) continue;
                const QJsonObject mesaj = oge.toObject();
                const std::optional<qint64> no = _mesajNo(mesaj.value(u"id"));
                if (!no || _gosterilen.contains(*no)) continue;
                _gosterilen.insert(*no);
                auto gosterim = _goster(*no, degerMetni(mesaj.value(u"baslik")), degerMetni(mesaj.value(u"metin")));
                const std::optional<bool> okundu = co_await gosterim;
                // Not confirmed: the rest wait for a later poll.
                if (okundu != true) break;
            }
            break;
        }
    } catch (...) {
        // Nothing of this service reaches the user; the next tick tries again.
    }
    d.mesgul = false;
}

QCoro::Task<std::optional<bool>> Mesajlar::_goster(qint64 id, QString baslik, QString metin) {
    auto &d = durum();
    MesajArayuzu *arayuz = d.arayuz;
    if (!arayuz) co_return std::nullopt;
    d.pencereAcik = true;
    std::optional<bool> sonuc;
    try {
        auto gosterim = arayuz->goster(baslik, metin);
        sonuc = co_await gosterim;
    } catch (...) {
        sonuc.reset();
    }
    const bool okundu = sonuc == true;
    if (okundu) ayrikCalistir(_okundu(id), "read notice");  // runs alongside the next dialog
    d.pencereAcik = false;
    co_return okundu;
}

QCoro::Task<> Mesajlar::_okundu(qint64 id) {
    FormAlanlari alanlar = _form();
    alanlar.append({QStringLiteral("id"), QString::number(id)});
    const QStringList tabanlar = Panel::tabanlar();
    for (const QString &taban : tabanlar) {
        auto istek = Ag::gonder(Panel::adres(taban, QStringLiteral("mesaj-okundu")), alanlar, _baslik(), kIstekSuresi,
                                YanitSiniri::panel);
        const HttpYanit y = co_await istek;
        if (y.cevapGeldi() && y.durum == 200) co_return;
    }
}

QCoro::Task<> Mesajlar::_nabiz() {
    const QStringList tabanlar = Panel::tabanlar();
    for (const QString &taban : tabanlar) {
        auto istek = Ag::gonder(Panel::adres(taban, QStringLiteral("mesajlar")), _form(), _baslik(), kIstekSuresi,
                                YanitSiniri::panel);
        const HttpYanit y = co_await istek;
        if (y.cevapGeldi() && (y.durum == 200 || y.durum == 403)) co_return;
    }
}

bool Mesajlar::_pencereAcik() {
    return durum().pencereAcik;
}

bool Mesajlar::_mesgul() {
    return durum().mesgul;
}

void Mesajlar::_sifirla() {
    durdur();
    auto &d = durum();
    d.basladi = false;
    d.arayuz = nullptr;
    d.pencereAcik = false;
    d.mesgul = false;
    _gosterilen.clear();
}
