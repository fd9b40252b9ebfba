// One running copy per preference store. Two copies would each rewrite the whole store from
// their own memory, so a change made in one would be lost as soon as the other saved anything.
//
// The first copy holds a lock file for its whole life and listens on a local socket beside it,
// both in the user's runtime folder (0700, owned by the user; Windows: the user's local
// application data folder and a pipe open to the user only). A later start finds the lock held,
// asks the running copy over the socket to bring its window to the front, and ends. The lock
// names the process that holds it: one left by a copy that was killed is taken over, and the
// socket left with it removed.
#pragma once

#include <QString>

#include <chrono>

class TekKopya {
public:
    enum class Sonuc {
        Ilk,         // this is the only copy: start
        BaskasiVar,  // another copy runs and was asked to show its window: end with exit code 0
        Yanitsiz,    // another copy holds the lock but never answered: do not start
    };

    // Called at the very start, before the preference store is opened. Waits up to `sure` for
    // a copy that holds the lock to answer (or to end, when it is closing).
    static Sonuc baslat(std::chrono::milliseconds sure = std::chrono::seconds(10));
    // Closing has begun: later starts no longer reach this copy, they wait for it to end.
    static void dinlemeyiBirak();
    // The lock goes; called when the preference store has been closed.
    static void bitir();

    // Where the lock and the socket live for the current user and preference store; empty when
    // there is no safe folder for them (the program then starts unguarded).
    static QString klasor();
    static QString ad();
};
