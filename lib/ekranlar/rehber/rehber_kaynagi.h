// Where the guide grid takes its programmes from. A source answers at once with what it has; what
// it has yet to fetch it fetches in the background and tells with `degisti`, after which the grid
// asks again.
#pragma once

#include "temel/kayitlar.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

class RehberDeposu;

class RehberKaynagi : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The programmes of `kanallar` that overlap `bas` .. `son`, by stream id, earliest first. A
    // channel missing from the answer is not known yet (it has been asked for); one present with
    // an empty list has no guide.
    virtual QHash<QString, QList<Program>> programlar(const QList<Kanal> &kanallar, const QDateTime &bas,
                                                      const QDateTime &son) = 0;

Q_SIGNALS:
    // Programmes came or changed: what was answered before may be out of date.
    void degisti();
};

// The programmes of `liste` that overlap `bas` .. `son`, earliest first.
QList<Program> aralikta(const QList<Program> &liste, const QDateTime &bas, const QDateTime &son);

// The stream server's per-channel guide (`Epg::tum`, through its cache of full lists), asked for
// the rows the grid shows as they come into view: at most `kEsZamanli` requests at a time, the
// channels asked for last served first, at most `kBekleyenSiniri` waiting (the oldest dropped: a
// row scrolled past is asked for again when it comes back).
class EpgRehberKaynagi : public RehberKaynagi {
    Q_OBJECT
public:
    static constexpr int kEsZamanli = 4;
    static constexpr int kBekleyenSiniri = 60;

    using RehberKaynagi::RehberKaynagi;
    QHash<QString, QList<Program>> programlar(const QList<Kanal> &kanallar, const QDateTime &bas,
                                              const QDateTime &son) override;

private:
    void _yurut();
    QCoro::Task<> _getir(Kanal kanal);

    QList<Kanal> _bekleyen;      // newest last
    QSet<QString> _yolda;        // stream ids being fetched
    QHash<QString, qint64> _bos; // stream id -> when (clock ms) its guide came back empty
    int _calisan = 0;
};

// The imported guide (RehberDeposu, read by the channels' XMLTV ids) when there is one; while
// there is none, the stream server's per-channel guide. A new import is told with `degisti`.
class DepoRehberKaynagi : public RehberKaynagi {
    Q_OBJECT
public:
    explicit DepoRehberKaynagi(RehberDeposu &depo, QObject *ebeveyn = nullptr);
    QHash<QString, QList<Program>> programlar(const QList<Kanal> &kanallar, const QDateTime &bas,
                                              const QDateTime &son) override;

private:
    RehberDeposu &_depo;
    EpgRehberKaynagi _yedek;
};
