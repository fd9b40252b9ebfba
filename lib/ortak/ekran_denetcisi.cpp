#include "ekran_denetcisi.h"

#include "oynatici/medya_oynatici.h"

void EkranDenetcisi::arayuzAyarla(EkranArayuzu *a) {
    if (_arayuz == a) return;
    _arayuz = a;
    Q_EMIT arayuzDegisti();
}

void EkranDenetcisi::kapandi() {
    if (_kapandi) return;
    _kapandi = true;
    SimdiCalan::ornek().ayril(this);
    _kapat();
}

void calanaBagla(EkranDenetcisi *ekran, MedyaOynatici *oynatici, SimdiCalan::Okuyucu okuyucu, CalanIslemleri islemler) {
    auto &calan = SimdiCalan::ornek();
    const auto yenile = [&calan] { calan.yenile(); };
    QObject::connect(oynatici, &MedyaOynatici::oynuyorDegisti, &calan, yenile);
    QObject::connect(oynatici, &MedyaOynatici::tamamlandi, &calan, yenile);
    QObject::connect(oynatici, &MedyaOynatici::tamponDegisti, &calan, yenile);
    // Read only while the screen is open: a closed one plays nothing.
    calan.katil(ekran, [ekran, okuyucu = std::move(okuyucu)]() -> std::optional<CalanBilgisi> {
        if (ekran->kapandiMi()) return std::nullopt;
        return okuyucu();
    }, std::move(islemler));
}
