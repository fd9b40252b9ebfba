// State shared by the routes of the demo provider. Routes run on the server's worker threads,
// so every member guards itself.
#pragma once

#include "cihazlar.h"

struct Ortak {
    // The stream account handed out to devices without one of their own.
    YayinHesabi varsayilanHesap;
    Cihazlar cihazlar;
};
