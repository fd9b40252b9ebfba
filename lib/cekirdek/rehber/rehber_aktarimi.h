// Importing the stream server's whole guide (its "xmltv.php") into the guide's store, in the
// background, at most every 12 hours. The file is read as it downloads: the chunks go to a
// worker thread that decompresses, parses and writes them, and the download waits while the
// worker is behind, so neither the interface thread nor memory carry the file. A failed or
// cut import leaves the previous guide as it was.
#pragma once

#include "rehber/rehber_deposu.h"
#include "temel/kayitlar.h"
#include "temel/saat.h"

#include <QDateTime>
#include <QObject>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>

class RehberAktarimi : public QObject {
    Q_OBJECT
    Q_PROPERTY(double ilerleme READ ilerleme NOTIFY ilerlemeDegisti)
    Q_PROPERTY(bool calisiyor READ calisiyor NOTIFY calisiyorDegisti)
public:
    // The import of the process, into `RehberDeposu::ben()`.
    static RehberAktarimi &ben();
    explicit RehberAktarimi(RehberDeposu &depo, QObject *ebeveyn = nullptr);
    ~RehberAktarimi() override;

    static constexpr int kAralikMs = 12 * 3600 * 1000;  // between two imports
    static constexpr qint64 kGeriSn = 12 * 3600;        // programmes kept from this long ago...
    static constexpr qint64 kIleriSn = 3 * 86400;       // ...to this far ahead
    static constexpr int kSessizlikMs = 60 * 1000;      // a download quiet this long has failed

    // 0..1 while it runs, by the bytes the server announced (0 until the end when it announced none).
    double ilerleme() const { return _ilerleme; }
    bool calisiyor() const { return _calisiyor; }
    // The reason the last import failed; empty after one that succeeded.
    const QString &sonHata() const { return _sonHata; }

    // Imports the signed-in account's guide (`Veri::xtream`, for the TV channels of
    // `Veri::kanallar`) unless it was imported, or an import was tried, less than 12 hours ago
    // (`zorla`: regardless); an import under way is left to run. Then again every 12 hours.
    void baslat(bool zorla = false);
    // Ends an import under way at once, its worker thread with it, keeping the guide in store:
    // when the program quits (the worker must not outlive what it uses).
    void durdur();

    // One import from `adres` for the channels of `kanallar` that name a guide channel, noted
    // as coming from `kaynak`. The reason it failed, or empty.
    QCoro::Task<QString> aktar(QUrl adres, QList<Kanal> kanallar, QString kaynak);

Q_SIGNALS:
    void ilerlemeDegisti();
    void calisiyorDegisti();
    void bitti(const QString &hata);

private:
    QCoro::Task<> _calistir(QUrl adres, QList<Kanal> kanallar, QString kaynak);
    void _ilerlemeYaz(double deger);

    RehberDeposu &_depo;
    double _ilerleme = 0;
    bool _calisiyor = false;
    QString _sonHata;
    // The last attempt, on the wall clock of the clock service, and for which source.
    QDateTime _sonDeneme;
    QString _sonKaynak;
    std::function<void()> _durdur;  // while an import runs
    Zamanlayici _yeniden;
};
