// What the guide grid's tests share: a source with fixed programmes that records what it was
// asked, a small catalogue, and programmes placed relative to the virtual clock's local time.
#pragma once

#include "depolar/ayar.h"
#include "depolar/duzen.h"
#include "depolar/tercihler.h"
#include "ekranlar/rehber/rehber_ekran.h"
#include "temel/dil.h"
#include "temel/saat.h"
#include "xtream/veri.h"

#include <QCoreApplication>
#include <QSet>

#include <QCoro/QCoroTask>

// Programmes known in advance, by stream id; every channel asked for is recorded.
class SabitKaynak : public RehberKaynagi {
public:
    using RehberKaynagi::RehberKaynagi;
    QHash<QString, QList<Program>> liste;
    QSet<QString> sorulan;
    // Channels it does not know yet (absent from the answer, as while a fetch runs).
    QSet<QString> bilinmeyen;

    QHash<QString, QList<Program>> programlar(const QList<Kanal> &kanallar, const QDateTime &bas,
                                              const QDateTime &son) override {
        QHash<QString, QList<Program>> sonuc;
        for (const Kanal &k : kanallar) {
            sorulan.insert(k.sid);
            if (!bilinmeyen.contains(k.sid)) sonuc.insert(k.sid, aralikta(liste.value(k.sid), bas, son));
        }
        return sonuc;
    }
    void bildir() { Q_EMIT degisti(); }
};

inline Kanal rehberKanali(const QString &sid, const QString &kat, const QString &ad = {}) {
    Kanal k;
    k.sid = sid;
    k.ad = ad.isEmpty() ? QStringLiteral("Kanal ") + sid : ad;
    k.kategoriId = kat;
    k.epgId = QStringLiteral("k") + sid;
    return k;
}

// A programme from `bas` to `son`, minutes from `taban`.
inline Program program(const QDateTime &taban, int bas, int son, const QString &baslik) {
    return Program{baslik, taban.addSecs(qint64(bas) * 60), taban.addSecs(qint64(son) * 60), baslik + QStringLiteral(" hakkında")};
}

// The preference store in a private folder and an empty arrangement, loaded.
inline void rehberDuzeniKur() {
    Tercihler::ortak().sil(QStringLiteral("duzen"));
    QCoro::waitFor(Duzen::yukle());
    Duzen::_bosalt();
}

// Programmes for any channel, made when asked: from `taban` on, one every 45 minutes for a day,
// titled "<name> <n>" (a channel whose id ends in 7 has none). Stands for a guide of any size.
class UretilenKaynak : public RehberKaynagi {
public:
    explicit UretilenKaynak(const QDateTime &taban, QObject *ebeveyn = nullptr) : RehberKaynagi(ebeveyn) {
        for (int i = 0; i < 32; ++i) {
            _kalip << program(taban, i * 45, (i + 1) * 45, QString());
            _ms << std::pair(_kalip.last().bas.toMSecsSinceEpoch(), _kalip.last().son.toMSecsSinceEpoch());
        }
    }
    int soru = 0;

    QHash<QString, QList<Program>> programlar(const QList<Kanal> &kanallar, const QDateTime &bas,
                                              const QDateTime &son) override {
        QHash<QString, QList<Program>> sonuc;
        for (const Kanal &k : kanallar) {
            ++soru;
            QList<Program> liste;
            const qint64 b = bas.toMSecsSinceEpoch(), s = son.toMSecsSinceEpoch();
            if (!k.sid.endsWith(u'7')) {
                for (qsizetype i = 0; i < _kalip.size(); ++i) {
                    if (_ms[i].second <= b || _ms[i].first >= s) continue;
                    liste << _kalip[i];
                    liste.last().baslik = k.ad + u' ' + QString::number(i);
                }
            }
            sonuc.insert(k.sid, liste);
        }
        return sonuc;
    }

private:
    QList<Program> _kalip;  // the times, made once
    QList<std::pair<qint64, qint64>> _ms;
};
