// The panel message service's dialog (MesajPenceresi.qml), opened through a screen bridge like
// every other dialog: it goes on top of the root screen stack, over whatever screen shows.
#pragma once

#include "ortak/ekran_arayuzu.h"
#include "panel/mesajlar.h"

#include <QPointer>

class EkranMesajPenceresi final : public MesajArayuzu {
public:
    // `arayuz` is not owned; once it is gone nothing can be shown.
    explicit EkranMesajPenceresi(EkranArayuzu *arayuz) : _arayuz(arayuz) {}
    // The dialog's answer: "okudum" is true, any other answer false; none (the dialog could not
    // be shown, or went without a word) is nothing.
    QCoro::Task<std::optional<bool>> goster(QString baslik, QString metin) override;

private:
    QPointer<EkranArayuzu> _arayuz;
};
