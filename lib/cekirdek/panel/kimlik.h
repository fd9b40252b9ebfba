// Device identity: the MAC-like address, KEY and token the panel knows the device by,
// derived from the machine's identifier so the same computer always presents the same one.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <string>

class Kimlik {
public:
    static inline QString mac;        // "AA:BB:CC:DD:EE:FF"
    static inline QString key;        // 8 hexadecimal digits
    static inline QString belirtec;   // 32 hexadecimal digits

    // Derives the identity once at start-up.
    static QCoro::Task<> hazirla();

    // The machine identifier, or the stored fallback identity (created on first need).
    static QCoro::Task<QString> _makineKimligi();
    static QString _hex(int bayt);
    // Fills mac, key and token from a source text.
    static void _turet(const QString &kaynak);

    // Where the machine identifier comes from (tests replace it to act as a machine without one).
    static std::function<std::string()> _makineKaynagi;

    // Fixed text before the source in the digest; changing it changes every device's identity.
    static inline const QString _onEk = QStringLiteral("PelinorTV/cihaz/v1:");
};
