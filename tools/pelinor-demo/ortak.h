// State shared by the routes of the demo provider. Routes run on the server's worker threads,
// so every member guards itself.
#pragma once

#include "cihazlar.h"

#include <QHash>
#include <QList>
#include <QString>

#include <mutex>

struct PanelMesaji {
    qint64 id = 0;
    QString baslik;
    QString metin;
};

// Messages waiting for each device (by MAC, upper case). The panel lists a message at every
// poll until the device reports it read.
class MesajKutusu {
public:
    void ekle(const QString &mac, const PanelMesaji &mesaj);
    QList<PanelMesaji> bekleyenler(const QString &mac) const;
    // False when the device had no such message.
    bool okundu(const QString &mac, qint64 id);

private:
    mutable std::mutex _kilit;
    QHash<QString, QList<PanelMesaji>> _kutular;
};

struct Ortak {
    // The stream account handed out to devices without one of their own.
    YayinHesabi varsayilanHesap;
    Cihazlar cihazlar;
    MesajKutusu mesajlar;
};
