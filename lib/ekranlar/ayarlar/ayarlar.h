// What other screens open of the settings: the settings screen itself and the update dialog.
// The settings screen and the update panel are not built yet: the settings item opens the shared
// "coming soon" screen, the update dialog is an empty frame and the automatic check finds nothing.
#pragma once

#include "ortak/ekran_arayuzu.h"

#include <QPointer>

#include <QCoro/QCoroTask>

namespace ayarlar {

// The update dialog over the calling screen; completes when it has closed.
QCoro::Task<> guncellemePenceresi(QPointer<EkranArayuzu> arayuz);
// The automatic update check: opens the update dialog when an update is offered and the calling
// screen still exists.
QCoro::Task<> otomatikGuncellemeDenetle(QPointer<EkranArayuzu> arayuz);
// Opens the settings on tab `sekme` (behind the settings password); completes when they have
// closed, or when the password was refused or cancelled.
QCoro::Task<> ayarlarAc(QPointer<EkranArayuzu> arayuz, int sekme = 0);

}  // namespace ayarlar
