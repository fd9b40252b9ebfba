// Channel and category arrangement.
#pragma once

#include <QCoro/QCoroTask>

class Duzen {
public:
    static QCoro::Task<> yukle() { co_return; }
    // Forgets the whole arrangement (order, hidden, removed, favourites, recent channels).
    static QCoro::Task<> sifirla() { co_return; }
};
