// What every screen's controller shares: the interface it talks to, closing, the liveness check
// after an await, and the factory of the player for the screens that play. A screen's controller
// derives from EkranDenetcisi; a screen that plays also from OynaticiYapan<itself>.
#pragma once

#include "masaustu/simdi_calan.h"
#include "ortak/ekran_arayuzu.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>

class MedyaOynatici;

class EkranDenetcisi : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(EkranArayuzu *arayuz READ arayuz WRITE arayuzAyarla NOTIFY arayuzDegisti)
public:
    explicit EkranDenetcisi(QObject *ebeveyn = nullptr) : QObject(ebeveyn) {}

    EkranArayuzu *arayuz() const { return _arayuz; }
    void arayuzAyarla(EkranArayuzu *a);
    bool kapandiMi() const { return _kapandi; }

    // The screen is being taken down: the first call marks it closed and runs `_kapat`; later
    // calls do nothing. A screen whose closing does more calls it from its own destructor too.
    Q_INVOKABLE void kapandi();

    // Whether the screen may go on after an await: `auto ben = _bekci();` before it, then
    // `if (!ben) co_return;` after it. False once the screen was destroyed or closed.
    class Bekci {
    public:
        explicit operator bool() const { return _ekran && !_ekran->_kapandi; }
        // The screen still exists, closed or not.
        bool yasiyor() const { return !_ekran.isNull(); }

    private:
        friend class EkranDenetcisi;
        explicit Bekci(const EkranDenetcisi *ekran) : _ekran(const_cast<EkranDenetcisi *>(ekran)) {}
        QPointer<EkranDenetcisi> _ekran;
    };

Q_SIGNALS:
    void arayuzDegisti();

protected:
    Bekci _bekci() const { return Bekci(this); }
    // The screen's own closing step, run once by `kapandi` (the flag is already set).
    virtual void _kapat() {}

    QPointer<EkranArayuzu> _arayuz;
    bool _kapandi = false;
};

// Reports `ekran` to the desktop's media controls (`SimdiCalan`): what `okuyucu` tells is read
// again at every change of the player's state, and the screen leaves them when it closes.
void calanaBagla(EkranDenetcisi *ekran, MedyaOynatici *oynatici, SimdiCalan::Okuyucu okuyucu, CalanIslemleri islemler);

// The player factory of a screen that plays (`Ekran` is the screen's class): tests put a
// scripted player in `Ekran::_oynaticiYap`; empty, the screen's own `Ekran::_varsayilanOynatici`
// makes it. Each screen has its own factory. A player made for the screen itself (`ebeveyn`) is
// reported to the desktop's media controls with the screen's `_simdiCalan()` and `_simdiCalanIslemleri()`.
template <class Ekran>
class OynaticiYapan {
public:
    static inline std::function<MedyaOynatici *(QObject *)> _oynaticiYap;

protected:
    static MedyaOynatici *_oynaticiYarat(QObject *ebeveyn) {
        MedyaOynatici *oynatici = _oynaticiYap ? _oynaticiYap(ebeveyn) : Ekran::_varsayilanOynatici(ebeveyn);
        if (auto *ekran = qobject_cast<Ekran *>(ebeveyn); ekran && oynatici)
            calanaBagla(ekran, oynatici, [ekran] { return ekran->_simdiCalan(); }, ekran->_simdiCalanIslemleri());
        return oynatici;
    }
};
