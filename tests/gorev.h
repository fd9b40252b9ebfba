// Running the program's coroutines to their end in tests.
#pragma once

#include "temel/hata.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <utility>

// Runs a task; a failure comes back as its text (this QCoro's waitFor cannot carry exceptions).
template <typename T>
std::pair<std::optional<T>, QString> sonuc(QCoro::Task<T> gorev) {
    std::pair<std::optional<T>, QString> s;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            s.first = co_await gorev;
        } catch (const Hata &h) {
            s.second = h.metin();
        }
    }());
    return s;
}

// The same for a task without a result: the failure text, or empty.
inline QString hatasi(QCoro::Task<> gorev) {
    QString hata;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await gorev;
        } catch (const Hata &h) {
            hata = h.metin();
        }
    }());
    return hata;
}
