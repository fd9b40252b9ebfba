// Watch history and resume positions.
#pragma once

#include <QCoro/QCoroTask>

class Izleme {
public:
    static QCoro::Task<> yukle() { co_return; }
};
