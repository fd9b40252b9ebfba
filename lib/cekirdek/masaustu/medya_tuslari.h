// The media keys of Windows for what plays now: held as hot keys only while something plays (so
// other programs have them the rest of the time), and each press handed to `SimdiCalan`. The
// Win32 side is in the platform layer; this is the Qt side, a native event filter of the
// interface thread, where the hot keys post their messages.
#pragma once

#include "masaustu/simdi_calan.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

class MedyaTuslari : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Installs itself on the application; made on the interface thread.
    explicit MedyaTuslari(SimdiCalan &calan, QObject *ebeveyn = nullptr);
    ~MedyaTuslari() override;

    bool nativeEventFilter(const QByteArray &tur, void *mesaj, qintptr *sonuc) override;

private:
    void _guncelle();

    SimdiCalan &_calan;
    bool _kayitli = false;
};
