// The message service's dialog, scripted: records what it was asked to show and stays open
// until the test closes it.
#pragma once

#include "temel/hata.h"
#include "panel/mesajlar.h"

#include <QCoro/QCoroSignal>
#include <QObject>
#include <QStringList>

#include <optional>

class SahteMesajPenceresi : public QObject, public MesajArayuzu {
    Q_OBJECT
public:
    QStringList gosterilenler;  // "title|text"
    bool acik = false;
    bool hataVer = false;  // the next dialog fails to show
    bool ekranYok = false;  // no screen to show a dialog on: nothing is shown

    QCoro::Task<std::optional<bool>> goster(QString baslik, QString metin) override {
        if (ekranYok) co_return std::nullopt;
        gosterilenler << baslik + u'|' + metin;
        if (hataVer) {
            hataVer = false;
            throw Hata(QStringLiteral("pencere kurulamadı"));
        }
        acik = true;
        co_await qCoro(this, &SahteMesajPenceresi::kapatildi);
        acik = false;
        const std::optional<bool> sonuc = _sonuc;
        co_return sonuc;
    }

    // true: "OKUDUM"; false: closed another way; nothing: could not be shown.
    void kapat(std::optional<bool> sonuc) {
        _sonuc = sonuc;
        Q_EMIT kapatildi();
    }

Q_SIGNALS:
    void kapatildi();

private:
    std::optional<bool> _sonuc;
};
