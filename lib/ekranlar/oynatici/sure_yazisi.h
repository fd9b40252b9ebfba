// A playing time as the screens write it: the player's bar and the detail screens' resume button.
#pragma once

#include <QString>

#include <algorithm>
#include <chrono>

// "mm:ss" under an hour, "h:mm:ss" from one hour on.
inline QString sureYaz(std::chrono::seconds sure) {
    const qint64 s = std::max<qint64>(0, sure.count());
    const qint64 saat = s / 3600, dakika = s / 60 % 60, saniye = s % 60;
    auto iki = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (saat == 0) return iki(dakika) + u':' + iki(saniye);
    return QString::number(saat) + u':' + iki(dakika) + u':' + iki(saniye);
}
