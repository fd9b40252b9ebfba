/*
 * Runs the sign-in attempts behind the splash screen. An attempt asks the panel about the device,
 * has the account checked, loads the content store and then swaps in the home screen. When a step
 * fails, the status text tells why and the retry timer is armed; its expiry goes through `_dene`
 * again. `_mesgul` keeps attempts from overlapping, and the properties follow through the one
 * signal `durumDegisti`.
 */
#include "acilis.h"

#include "temel/ayrik.h"
#include "temel/dil.h"
#include "ekranlar/ayarlar/ayarlar.h"
#include "temel/gizle.h"
#include "temel/hata.h"
#include "temel/json.h"
#include "panel/kimlik.h"
#include "panel/panel.h"
#include "rehber/rehber_aktarimi.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"

#include <QJsonObject>

AcilisDurum::AcilisDurum(QObject *ebeveyn) : EkranDenetcisi(ebeveyn) {
    _durumYaz(dil(QStringLiteral("Bağlanılıyor…")));
    connect(&_yeniden, &Zamanlayici::doldu, this, [this] {
        Q_EMIT durumDegisti();  // no longer waiting
        _dene();
    });
}

QString AcilisDurum::kimlikMetni() const {
    return QStringLiteral("MAC: ") + Kimlik::mac + QStringLiteral("\nKEY: ") + Kimlik::key;
}

void AcilisDurum::_durumYaz(const QString &metin) {
    _durumMetni = Gizle::metin(metin);
    Q_EMIT durumDegisti();
}

// The text of a `Hata` goes through translation; other exceptions give their `what()`, read as
// UTF-8.
QString AcilisDurum::_hataMetni(const std::exception &hata) {
    const auto *h = dynamic_cast<const Hata *>(&hata);
    const QString metin = h ? dil(h->metin()) : QString::fromUtf8(hata.what());
    return QStringLiteral("Exception: ") + metin;
}

void AcilisDurum::_dene() {
    ayrikCalistir(_deneme(), "sign-in");
}

QCoro::Task<> AcilisDurum::_deneme() {
    if (_mesgul) co_return;
    // An attempt started by hand ends the wait, so the old countdown cannot fire in the middle of
    // it.
    _yeniden.durdur();
    const int no = ++_denemeNo;
    _mesgul = true;
    _durumYaz(dil(QStringLiteral("Yenileniyor…")));

    auto ben = _bekci();
    auto aktivasyon = Panel::aktivasyon();
    const QJsonObject cevap = co_await aktivasyon;
    // `ben` is tested first: once the object is gone, `_denemeNo` must not be read.
    if (!ben || _denemeNo != no) co_return;

    const QJsonValue durum = cevap.value(QStringLiteral("durum"));
    const QString alan = degerMetni(cevap.value(u"domain"));
    _bilinmiyor = durum.isString() && durum.toString() == u"kayitli_degil";
    if (durum.isString() && durum.toString() == u"ok" && !Xtream::tabanCoz(alan)) {
        // Signed in, but to nothing that can be played: told like any other odd answer.
        _durumYaz(dil(QStringLiteral("Beklenmeyen yanıt: {0}"), {alan}));
    } else if (durum.isString() && durum.toString() == u"ok") {
        _durumYaz(dil(QStringLiteral("Lütfen bekleyin, içerik yükleniyor…")));
        QString hata;
        try {
            auto denetim = Hesap::denetle(cevap);
            co_await denetim;
            auto yukleme = Veri::yukle(cevap);
            co_await yukleme;
        } catch (const std::exception &e) {
            hata = _hataMetni(e);
        }
        // The object may have gone during either wait above. The catch block is still harmless
        // then, as `_hataMetni` is static and `hata` lives in the coroutine.
        if (!ben) co_return;
        if (hata.isEmpty()) {
            // Done: busy stays set and no retry is planned. The guide comes in behind.
            RehberAktarimi::ben().baslat();
            if (_arayuz) _arayuz->degistir(QStringLiteral("AnaEkran"), {});
            co_return;
        }
        const QString sablon = QStringLiteral(
            "Yayın sunucusundan liste alınamadı ({0}).\n15 sn sonra yeniden denenecek. Hemen denemek için YENİLE.");
        _durumYaz(dil(sablon, {hata}));
    } else {
        // A missing "durum" reads as "null", as the status text shows it.
        const QString kelime = durum.isUndefined() || durum.isNull() ? QStringLiteral("null") : degerMetni(durum);
        _durumYaz(Panel::mesaj(kelime));
    }
    // The status text was announced while `_mesgul` was still set and the timer stood still. Hence
    // the second signal, sent only after both have changed, so that `mesgul` and `bekliyor` are
    // read anew.
    _mesgul = false;
    _yeniden.baslat(kYenidenDeneme);
    Q_EMIT durumDegisti();
}

void AcilisDurum::_guncelle() {
    ayrikCalistir(ayarlar::guncellemePenceresi(_arayuz), "update dialog");
}
