// Panel messages, presence heartbeat and the exit notice.
//
// The service polls the panel for short messages addressed to this device (first 8 s after
// start, then every 60 s) and shows each one in a dialog through the interface it was started
// on until the user confirms it with "OKUDUM"; then it tells the panel the message was read.
// While a dialog is open the ticks become presence heartbeats. Closing the window sends the exit
// notice.
#pragma once

#include "ag/ag.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QSet>
#include <QString>

#include <optional>

// What the service needs from the interface: show one message dialog and wait until it closes.
// The application shows it through the root screen bridge (EkranMesajPenceresi); tests script
// their own.
class MesajArayuzu {
public:
    virtual ~MesajArayuzu();
    // Shows a message (an empty title gets the dialog's own) and completes once the dialog is
    // gone: true when the user confirmed it with "OKUDUM", false when it was closed another way,
    // nothing when it could not be shown (no screen to show it on). A failure may also come as
    // an exception.
    virtual QCoro::Task<std::optional<bool>> goster(QString baslik, QString metin) = 0;
};

class Mesajlar {
public:
    // Starts the service, its dialogs shown through `arayuz` (not owned; it outlives the
    // service); only the first call has an effect.
    static void baslat(MesajArayuzu *arayuz);
    // Stops polling and tells the panel the device is leaving. Bounded to 2 s; never fails.
    static QCoro::Task<> cikis();
    // Stops polling. A dialog already on screen stays until it is closed.
    static void durdur();

    // Ids of the messages already shown during the current poll.
    static inline QSet<qint64> _gosterilen;

    // One poll: a heartbeat instead while a dialog is open, nothing while a poll runs.
    static QCoro::Task<> _yokla();
    // Shows one message and waits for its dialog: true with "OKUDUM" (the read notice is then
    // on its way), false when closed otherwise or when it could not be shown.
    static QCoro::Task<std::optional<bool>> _goster(qint64 id, QString baslik, QString metin);
    // Tells the panel a message was read; the outcome is not reported.
    static QCoro::Task<> _okundu(qint64 id);
    // Keeps the device's presence visible to the panel while a dialog is open.
    static QCoro::Task<> _nabiz();
    // The device fields and the header of every request, built anew each time.
    static FormAlanlari _form();
    static Basliklar _baslik();
    // A message id: a whole number, written as a number or as decimal text.
    static std::optional<qint64> _mesajNo(const QJsonValue &deger);

    static bool _pencereAcik();
    static bool _mesgul();
    // Back to "not started" (tests).
    static void _sifirla();
};
