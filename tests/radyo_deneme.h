// What the radio tests share: a radio station record.
#pragma once

#include "temel/kayitlar.h"

inline Kanal istasyon(const char *sid, const char *kat, const QString &ad) {
    Kanal k;
    k.sid = QString::fromUtf8(sid);
    k.ad = ad;
    k.kategoriId = QString::fromUtf8(kat);
    k.radyo = true;
    return k;
}
