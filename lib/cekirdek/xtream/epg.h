// The programme guide of live channels. The stream server is asked first; for a channel whose
// stream server has nothing that is still to come, the provider's panel. Full lists are kept
// for a few minutes, in memory only.
#pragma once

#include "temel/kayitlar.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

class Epg {
public:
    // Now and next, for the info box. Never fails: an empty list when no source has anything
    // (and before sign-in).
    static QCoro::Task<QList<Program>> kisa(Kanal kanal);
    // The full list around today, earliest first, for the guide panel. Never fails either.
    static QCoro::Task<QList<Program>> tum(Kanal kanal);

    // Whether some entry ends after the present moment.
    static bool _dolu(const QList<Program> &liste);

    struct _Kayit {
        QDateTime zaman;  // when it was stored
        QList<Program> liste;
    };
    // Full lists by stream id. Only lists that are not empty are kept.
    static inline QHash<QString, _Kayit> _tum;
    // How long a full list is used (whole minutes), and how many channels are kept at most.
    static constexpr int _omurDakika = 10;
    static constexpr qsizetype _enCokKanal = 200;
};
