// Device identity: MAC-like address, KEY and token presented to the panel.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class Kimlik {
public:
    static inline QString mac;
    static inline QString key;
    static inline QString belirtec;

    // Derives the identity once at start-up.
    static QCoro::Task<> hazirla() { co_return; }
};
