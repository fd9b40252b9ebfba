/*
 * Follows the playing state to hold or release the media hot keys, and turns their native messages
 * into calls on the player. `_guncelle` runs once at construction, so playback already under way
 * counts, and then on every `degisti`.
 */
#include "masaustu/medya_tuslari.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QDebug>

MedyaTuslari::MedyaTuslari(SimdiCalan &calan, QObject *ebeveyn) : QObject(ebeveyn), _calan(calan) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    connect(&_calan, &SimdiCalan::degisti, this, &MedyaTuslari::_guncelle);
    _guncelle();
}

MedyaTuslari::~MedyaTuslari() {
    // The application object may already be gone at shutdown.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    if (_kayitli) platform::medyaTuslariniBirak();
}

void MedyaTuslari::_guncelle() {
    const bool calar = _calan.bilgi().has_value();
    if (calar == _kayitli) return;
    // Set whatever the registration below returns: keys that could not be had are not tried again
    // until playback stops and starts anew.
    _kayitli = calar;
    if (!calar) {
        platform::medyaTuslariniBirak();
        return;
    }
    const int n = platform::medyaTuslariniKaydet();
    if (n < 4) qDebug("media keys: %d of 4 registered; another program holds the others", n);
}

bool MedyaTuslari::nativeEventFilter(const QByteArray &tur, void *mesaj, qintptr *) {
    if (tur != "windows_generic_MSG") return false;
    switch (platform::medyaTusuMesaji(mesaj)) {
    case platform::MedyaTusu::Yok: return false;
    case platform::MedyaTusu::OynatDuraklat: _calan.oynatDuraklat(); break;
    case platform::MedyaTusu::Sonraki: _calan.sonraki(); break;
    case platform::MedyaTusu::Onceki: _calan.onceki(); break;
    case platform::MedyaTusu::Durdur: _calan.durdur(); break;
    }
    // True ends the handling of the message here.
    return true;
}
