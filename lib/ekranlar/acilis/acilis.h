// The splash screen's state: signs the device in, checks the account and loads the content
// store, then replaces the splash with the home screen; until then retries every 15 seconds.
#pragma once

#include "ortak/ekran_denetcisi.h"
#include "temel/saat.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <QCoro/QCoroTask>

class AcilisDurum : public EkranDenetcisi {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString durumMetni READ durumMetni NOTIFY durumDegisti)
    Q_PROPERTY(bool mesgul READ mesgul NOTIFY durumDegisti)
    Q_PROPERTY(int denemeNo READ denemeNo NOTIFY durumDegisti)
    Q_PROPERTY(bool bekliyor READ bekliyor NOTIFY durumDegisti)
    Q_PROPERTY(QString kimlikMetni READ kimlikMetni CONSTANT)
    // The panel does not know the device yet: MAC and KEY are shown large, with a QR code of them.
    Q_PROPERTY(bool bilinmiyor READ bilinmiyor NOTIFY durumDegisti)
public:
    static constexpr int kYenidenDeneme = 15000;  // ms

    explicit AcilisDurum(QObject *ebeveyn = nullptr);

    // The status line, masked.
    QString durumMetni() const { return _durumMetni; }
    bool mesgul() const { return _mesgul; }
    int denemeNo() const { return _denemeNo; }
    // The retry timer runs.
    bool bekliyor() const { return _yeniden.etkinMi(); }
    bool bilinmiyor() const { return _bilinmiyor; }
    // "MAC: …\nKEY: …" (not translated).
    QString kimlikMetni() const;

    // The screen was built: the first attempt starts at once.
    Q_INVOKABLE void acildi() { _dene(); }
    // Starts an attempt unless one runs ("YENİLE" and the retry timer).
    Q_INVOKABLE void _dene();
    // "GÜNCELLE": the update dialog over this screen.
    Q_INVOKABLE void _guncelle();

    // The text of a failure of the account check or the load, as the status line shows it.
    static QString _hataMetni(const std::exception &hata);

Q_SIGNALS:
    void durumDegisti();

private:
    QCoro::Task<> _deneme();
    void _durumYaz(const QString &metin);

    QString _durumMetni;
    bool _mesgul = false;
    bool _bilinmiyor = false;
    int _denemeNo = 0;
    Zamanlayici _yeniden;
};
