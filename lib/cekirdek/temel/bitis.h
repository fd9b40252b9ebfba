// Something that ends once and that coroutines wait for: a done flag and the signal that
// announces it. The awaitables of the program (a dialog's answer, a shared request, a queued
// window operation) are built on it.
#pragma once

#include <QObject>

#include <QCoro/QCoroTask>

#include <memory>

class Bitis : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool bitti() const { return _bitti; }
    // Ends it and announces that once; later calls do nothing.
    void bitir();

Q_SIGNALS:
    void tamamlandi();

private:
    bool _bitti = false;
};

// Completes once `bitis` has ended, at once when it already has. Holds it while waiting.
QCoro::Task<> bitmesiniBekle(std::shared_ptr<Bitis> bitis);
// The same for one the caller keeps alive itself.
QCoro::Task<> bitmesiniBekle(Bitis *bitis);
