/*
 * Answers which programmes overlap a time span, by stream id, and refreshes what is missing or out
 * of date in the background. In the per-channel source `programlar` queues channels, `_yurut`
 * starts fetches up to the limit, and `_getir` frees its slot, emits `degisti` and calls `_yurut`
 * again, so the queue drains itself. The other source passes the whole question to that one while
 * `dolu()` is false.
 */
#include "rehber_kaynagi.h"

#include "rehber/rehber_deposu.h"
#include "temel/ayrik.h"
#include "temel/saat.h"
#include "xtream/epg.h"

#include <QPointer>

// Touching is not overlapping: for 20:00 to 22:00, a programme ending at 20:00 is left out and one
// from 19:30 to 20:01 is kept. The order is that of `liste`.
QList<Program> aralikta(const QList<Program> &liste, const QDateTime &bas, const QDateTime &son) {
    QList<Program> sonuc;
    for (const Program &p : liste)
        if (p.son > bas && p.bas < son) sonuc.append(p);
    return sonuc;
}

namespace {
qint64 omurMs() {
    return qint64(Epg::_omurDakika) * 60 * 1000;
}
}  // namespace

QHash<QString, QList<Program>> EpgRehberKaynagi::programlar(const QList<Kanal> &kanallar, const QDateTime &bas,
                                                            const QDateTime &son) {
    QHash<QString, QList<Program>> sonuc;
    const QDateTime an = Saat::gecerli().tarih().toLocalTime();
    const qint64 ms = Saat::gecerli().simdiMs();
    bool yeni = false;
    for (const Kanal &k : kanallar) {
        bool taze = false;
        if (const auto kayit = Epg::_tum.constFind(k.sid); kayit != Epg::_tum.cend()) {
            sonuc.insert(k.sid, aralikta(kayit->liste, bas, son));
            const qint64 yas = kayit->zaman.msecsTo(an);
            // A negative age means the clock was set back after the list was stored; such a list
            // counts as out of date.
            taze = yas >= 0 && yas < omurMs();
        } else if (const auto bos = _bos.constFind(k.sid); bos != _bos.cend()) {
            sonuc.insert(k.sid, {});
            taze = ms - *bos < omurMs();
        }
        // A list out of date is shown until the new one has come.
        if (taze || _yolda.contains(k.sid)) continue;
        // Removing an earlier entry keeps one per channel and moves it to the end, which `_yurut`
        // serves first.
        _bekleyen.removeIf([&k](const Kanal &b) { return b.sid == k.sid; });
        _bekleyen.append(k);
        yeni = true;
    }
    if (yeni) {
        while (_bekleyen.size() > kBekleyenSiniri) _bekleyen.removeFirst();
        _yurut();
    }
    return sonuc;
}

void EpgRehberKaynagi::_yurut() {
    while (_calisan < kEsZamanli && !_bekleyen.isEmpty()) {
        const Kanal k = _bekleyen.takeLast();
        // Set before the call, because a QCoro task starts at once and `_getir` may already undo
        // both within it.
        _yolda.insert(k.sid);
        ++_calisan;
        ayrikCalistir(_getir(k), "guide row");
    }
}

QCoro::Task<> EpgRehberKaynagi::_getir(Kanal kanal) {
    QPointer<EpgRehberKaynagi> ben(this);
    auto istek = Epg::tum(kanal);
    const QList<Program> liste = co_await istek;
    if (!ben) co_return;
    --_calisan;
    _yolda.remove(kanal.sid);
    if (liste.isEmpty()) _bos.insert(kanal.sid, Saat::gecerli().simdiMs());
    else _bos.remove(kanal.sid);
    // Emitted after the bookkeeping, so a listener that asks again at once does not find the
    // channel still marked as being fetched.
    Q_EMIT degisti();
    _yurut();
}

DepoRehberKaynagi::DepoRehberKaynagi(RehberDeposu &depo, QObject *ebeveyn) : RehberKaynagi(ebeveyn), _depo(depo) {
    connect(&_depo, &RehberDeposu::degisti, this, &RehberKaynagi::degisti);
    connect(&_yedek, &RehberKaynagi::degisti, this, &RehberKaynagi::degisti);
}

QHash<QString, QList<Program>> DepoRehberKaynagi::programlar(const QList<Kanal> &kanallar, const QDateTime &bas,
                                                             const QDateTime &son) {
    if (!_depo.dolu()) return _yedek.programlar(kanallar, bas, son);
    QStringList kimlikler;
    for (const Kanal &k : kanallar)
        if (!k.epgId.isEmpty() && !kimlikler.contains(k.epgId)) kimlikler << k.epgId;
    const QHash<QString, QList<Program>> bulunan = kimlikler.isEmpty() ? QHash<QString, QList<Program>>()
                                                                        : _depo.programlar(kimlikler, bas, son);
    // A channel the imported guide does not name has no guide.
    QHash<QString, QList<Program>> sonuc;
    for (const Kanal &k : kanallar) sonuc.insert(k.sid, k.epgId.isEmpty() ? QList<Program>() : bulunan.value(k.epgId));
    return sonuc;
}
