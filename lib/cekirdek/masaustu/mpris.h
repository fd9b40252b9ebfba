// The MPRIS service on the Linux session bus: org.mpris.MediaPlayer2.pelinortv with the
// MediaPlayer2 and Player interfaces, read from and acting on `SimdiCalan`. The name is held only
// while something plays, so the desktop's media keys and players' widgets see the program then
// and never otherwise.
#pragma once

#include "masaustu/simdi_calan.h"

#include <QDBusConnection>
#include <QObject>

#include <functional>

class Mpris : public QObject {
    Q_OBJECT
public:
    static inline const QString kAd = QStringLiteral("org.mpris.MediaPlayer2.pelinortv");
    static inline const QString kYol = QStringLiteral("/org/mpris/MediaPlayer2");

    // `yukselt` brings the window to the front (Raise), `cik` closes the program as its close
    // button does (Quit).
    Mpris(SimdiCalan &calan, std::function<void()> yukselt, std::function<void()> cik,
          QDBusConnection baglanti = QDBusConnection::sessionBus(), QObject *ebeveyn = nullptr);
    ~Mpris() override;

    bool adVar() const { return _adVar; }
    SimdiCalan &calan() const { return _calan; }
    void yukselt() const {
        if (_yukselt) _yukselt();
    }
    void cik() const {
        if (_cik) _cik();
    }
    // The Player interface's properties as they are now (PlaybackStatus, Metadata, Can…).
    QVariantMap oynaticiOzellikleri() const;

private:
    void _guncelle();

    SimdiCalan &_calan;
    std::function<void()> _yukselt, _cik;
    QDBusConnection _baglanti;
    QObject *_nesne = nullptr;  // the object on the bus, holding both adaptors
    bool _adVar = false;
    QVariantMap _son;           // the properties last told
    quint64 _parca = 0;         // raised when the title changes: the track id's number
    QString _sonBaslik;
};
