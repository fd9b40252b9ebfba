// The home screen's state: the menu and its keys, the recently watched channels and the newest
// films and series, the exit question and the delayed automatic update check.
#pragma once

#include "temel/kayitlar.h"
#include "ortak/ekran_denetcisi.h"
#include "ortak/sirali_model.h"
#include "temel/saat.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <functional>

class AnaEkranDurum : public EkranDenetcisi {
    Q_OBJECT
    QML_ELEMENT
    // [{etiket (Turkish key, translated by the view), simge}]
    Q_PROPERTY(QVariantList menu READ menu CONSTANT)
    Q_PROPERTY(int secili READ secili WRITE sec NOTIFY seciliDegisti)
    // The rows' list models, one role each: the recent channels {sid, ad, logo} ("kanal"), the
    // films and the series {id, ad, resim (an "http" address or empty), rozet (the rating shown,
    // or empty), dizi} ("afis"); and how many rows each holds.
    Q_PROPERTY(QAbstractItemModel *sonKanalModeli READ sonKanalModeli CONSTANT)
    Q_PROPERTY(QAbstractItemModel *filmModeli READ filmModeli CONSTANT)
    Q_PROPERTY(QAbstractItemModel *diziModeli READ diziModeli CONSTANT)
    Q_PROPERTY(int sonKanalSayisi READ sonKanalSayisi NOTIFY sonKanallarDegisti)
    Q_PROPERTY(int filmSayisi READ filmSayisi NOTIFY filmlerDegisti)
    Q_PROPERTY(int diziSayisi READ diziSayisi NOTIFY dizilerDegisti)
    Q_PROPERTY(QString bitis READ bitis NOTIFY bitisDegisti)
public:
    static constexpr int kGuncellemeGecikmesi = 3000;  // ms after the screen first appears

    struct _MenuOge {
        QString etiket;
        QString simge;
        std::function<void()> eylem;
    };

    explicit AnaEkranDurum(QObject *ebeveyn = nullptr);

    QVariantList menu() const;
    int secili() const { return _secili; }
    void sec(int i);
    QVariantList sonKanallar() const { return _sonKanallar; }
    QVariantList filmler() const { return _filmler; }
    QVariantList diziler() const { return _diziler; }
    QAbstractItemModel *sonKanalModeli() { return &_sonKanalModeli; }
    QAbstractItemModel *filmModeli() { return &_filmModeli; }
    QAbstractItemModel *diziModeli() { return &_diziModeli; }
    int sonKanalSayisi() const { return int(_sonKanallar.size()); }
    int filmSayisi() const { return int(_filmler.size()); }
    int diziSayisi() const { return int(_diziler.size()); }
    QString bitis() const { return _bitis; }

    // The screen appeared: the update check follows after 3 s.
    Q_INVOKABLE void acildi();
    // Keys of the screen: true when handled.
    Q_INVOKABLE bool _tus(int tus, int degistiriciler = 0, const QString &metin = {});
    // A click on a menu line: select it and run its action.
    Q_INVOKABLE void calistir(int i);
    // Clicks on the row cards.
    Q_INVOKABLE void kanalAc(int i);
    Q_INVOKABLE void afisAc(bool dizi, int i);
    // The exit question.
    Q_INVOKABLE void _cikis();
    // Reads the rows and the expiry line again from the stores.
    Q_INVOKABLE void yenile();

    // A mouse wheel over a horizontal row at `konum` (scrollable from `bas` to `son`): the new
    // position, or null when the movement is left to the row (it has a horizontal part).
    Q_INVOKABLE QVariant tekerlek(qreal konum, qreal bas, qreal son, QPointF aci, QPointF piksel) const {
        return _tekerlek(konum, bas, son, aci, piksel);
    }
    static QVariant _tekerlek(qreal konum, qreal bas, qreal son, QPointF aci, QPointF piksel);

    // The recent channels row: the TV channels of `Duzen::son`, adult categories left out.
    static QList<Kanal> _sonKanalListesi();
    static QVariantMap afisHaritasi(const Afis &afis);

    // The automatic update check run after the delay; empty: `ayarlar::otomatikGuncellemeDenetle`
    // (tests put their own here).
    static inline std::function<QCoro::Task<>(QPointer<EkranArayuzu>)> _guncellemeDenetimi;

Q_SIGNALS:
    void seciliDegisti();
    // Each row tells of its own change only, so the other rows keep their scroll position.
    void sonKanallarDegisti();
    void filmlerDegisti();
    void dizilerDegisti();
    void bitisDegisti();

private:
    // Pushes a screen, waits until it has closed, then rebuilds.
    // Pushes a screen; an item of an adult category (`yetiskin`) only behind the password.
    QCoro::Task<> _ac(QString ekran, QVariantMap girdiler, bool yetiskin = false);
    QCoro::Task<> _ayarlar();
    QCoro::Task<> _cikisSor();

    QList<_MenuOge> _menu;
    int _secili = 0;
    QVariantList _sonKanallar, _filmler, _diziler;
    // A changed row comes afresh, as the view then starts it from its beginning.
    HaritaModeli _sonKanalModeli{"kanal", QStringLiteral("sid")};
    HaritaModeli _filmModeli{"afis", QStringLiteral("id")};
    HaritaModeli _diziModeli{"afis", QStringLiteral("id")};
    QString _bitis;
    bool _acildi = false;
    Zamanlayici _guncelleme;
};
