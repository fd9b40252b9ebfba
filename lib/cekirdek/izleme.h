// Watch history and resume positions.
#pragma once

#include <QCoro/QCoroTask>

class Izleme {
public:
    static QCoro::Task<> yukle() { co_return; }
    // Forgets every position and the continue-watching list.
    static QCoro::Task<> sifirla() { co_return; }
};
