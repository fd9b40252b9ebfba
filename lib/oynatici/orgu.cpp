/*
 * Polls one mpv property after an open and stops at the first "yes", after enough "no" answers or
 * when the reads run out. Each basla() takes a new _nesil, so an older loop finds a different
 * number after a wait and ends.
 */
#include "oynatici/orgu.h"

#include "temel/saat.h"

#include <QDebug>

OrguDenetimi::OrguDenetimi(MedyaOynatici *oynatici, QObject *ebeveyn) : QObject(ebeveyn), _oynatici(oynatici) {}

QCoro::Task<> OrguDenetimi::basla() {
    const int benim = ++_nesil;
    QPointer<OrguDenetimi> ben(this);
    // Each stream starts progressive; the previous stream's choice must not carry over.
    if (_oynatici && _oynatici->mpvMi()) {
        auto yaz = _oynatici->ozellikYaz(QStringLiteral("deinterlace"), QStringLiteral("no"));
        co_await yaz;
    }
    int hayir = 0;
    for (int i = 0; i < kEnCokOkuma; ++i) {
        auto bekle = Saat::bekle(kBekleme);
        co_await bekle;
        // The object may be destroyed during a wait, so ben is tested before _nesil is read.
        if (!ben || _nesil != benim) co_return;
        QString deger;
        if (_oynatici) {
            auto oku = _oynatici->ozellikOku(QStringLiteral("video-frame-info/interlaced"));
            const std::optional<QString> okunan = co_await oku;
            deger = okunan.value_or(QString());
        }
        if (!ben || _nesil != benim) co_return;
        if (deger == QLatin1String("yes")) {
            if (_oynatici) _oynatici->ozellikYaz(QStringLiteral("deinterlace"), QStringLiteral("yes"));
            qDebug().noquote() << QStringLiteral("oynatıcı: örgülü yayın → deinterlace açıldı");
            co_return;
        }
        // Empty answers count neither way: "no", empty, "no", "no" settles it at the fourth read.
        if (deger == QLatin1String("no") && ++hayir >= kHayirSiniri) co_return;
    }
}
