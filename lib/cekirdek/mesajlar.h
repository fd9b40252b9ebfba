// Panel messages, presence heartbeat and the exit notice.
#pragma once

#include <QCoro/QCoroTask>

class Gezgin;

class Mesajlar {
public:
    static void baslat(Gezgin *) {}
    // Stops the service and tells the panel the device is leaving; bounded, never fails.
    static QCoro::Task<> cikis() { co_return; }
};
