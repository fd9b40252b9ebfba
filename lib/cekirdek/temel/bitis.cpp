/*
 * Waiters check the done flag before awaiting the signal, which bitir() emits once, after setting
 * the flag.
 */
#include "temel/bitis.h"

#include <QCoro/QCoroSignal>

void Bitis::bitir() {
    if (_bitti) return;
    _bitti = true;
    Q_EMIT tamamlandi();
}

QCoro::Task<> bitmesiniBekle(std::shared_ptr<Bitis> bitis) {
    auto bekleme = bitmesiniBekle(bitis.get());
    co_await bekleme;
}

QCoro::Task<> bitmesiniBekle(Bitis *bitis) {
    if (!bitis->bitti()) co_await qCoro(bitis, &Bitis::tamamlandi);
}
