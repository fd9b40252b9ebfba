// Channel and category arrangement.
#pragma once

#include <QCoro/QCoroTask>

class Duzen {
public:
    static QCoro::Task<> yukle() { co_return; }
};
