#include "ekran_denetcisi.h"

#include "oynatici/medya_oynatici.h"

#include <QMetaMethod>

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
    // And at every change the screen itself tells (the channel, station or episode, pausing): every
    // signal of its own, beyond those of QObject.
    const QMetaObject *mo = ekran->metaObject();
    const QMetaMethod yenileYuvasi = calan.metaObject()->method(calan.metaObject()->indexOfSlot("yenile()"));
    for (int i = QObject::staticMetaObject.methodCount(); i < mo->methodCount(); ++i)
        if (mo->method(i).methodType() == QMetaMethod::Signal) QObject::connect(ekran, mo->method(i), &calan, yenileYuvasi);
    // Read only while the screen is open: a closed one plays nothing.
    calan.katil(ekran, [ekran, okuyucu = std::move(okuyucu)]() -> std::optional<CalanBilgisi> {
        if (ekran->kapandiMi()) return std::nullopt;
        return okuyucu();
    }, std::move(islemler));
}
