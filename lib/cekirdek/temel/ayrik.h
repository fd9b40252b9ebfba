// Starting a task that nobody awaits. Such a task keeps running on its own; a failure escaping
// it would otherwise vanish with the task, so it is logged (masked, as it may hold a server
// address) under the name of what was started.
#pragma once

#include "temel/gizle.h"
#include "temel/hata.h"

#include <QDebug>

#include <QCoro/QCoroTask>

#include <exception>

template <typename T>
void ayrikCalistir(QCoro::Task<T> gorev, const char *ne) {
    [](QCoro::Task<T> g, const char *n) -> QCoro::Task<> {
        try {
            co_await g;
        } catch (const Hata &h) {
            qWarning().noquote() << n << "failed:" << Gizle::metin(h.metin());
        } catch (const std::exception &e) {
            qWarning().noquote() << n << "failed:" << Gizle::metin(QString::fromUtf8(e.what()));
        } catch (...) {
            qWarning().noquote() << n << "failed with an unknown exception";
        }
    }(std::move(gorev), ne);
}
