// The update panel's controller: the installed version, a check as soon as the panel appears,
// the offered version with its size, the download's progress, failures, and the restart. The
// update dialog (GuncellemePenceresi.qml) and the settings screen's update tab show it; each
// holds its own, which forgets everything when it goes.
#pragma once

#include "panel/guncelleme.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class GuncellePaneli : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "Kurulu sürüm: 1.2.1"
    Q_PROPERTY(QString kuruluSurum READ kuruluSurum NOTIFY degisti)
    Q_PROPERTY(bool denetleniyor READ denetleniyor NOTIFY degisti)
    // The last outcome, address-masked; empty: none. In the error colour when it tells of a
    // failure (`hata`: a check, download or installer start that failed); else green while an
    // update is on offer.
    Q_PROPERTY(QString mesaj READ mesaj NOTIFY degisti)
    Q_PROPERTY(bool hata READ hata NOTIFY degisti)
    Q_PROPERTY(bool yesil READ yesil NOTIFY degisti)
    // "İndir ve kur {0}{1}"; empty while nothing is offered.
    Q_PROPERTY(QString indirMetni READ indirMetni NOTIFY degisti)
    Q_PROPERTY(bool indiriliyor READ indiriliyor NOTIFY degisti)
    // The bar's fill (0 .. 1) and "İndiriliyor… %{0}".
    Q_PROPERTY(double ilerleme READ ilerleme NOTIFY degisti)
    Q_PROPERTY(QString ilerlemeMetni READ ilerlemeMetni NOTIFY degisti)
public:
    explicit GuncellePaneli(QObject *ebeveyn = nullptr);

    QString kuruluSurum() const;
    bool denetleniyor() const { return _denetleniyor; }
    QString mesaj() const;
    bool hata() const { return _hata && !_mesaj.isEmpty(); }
    bool yesil() const { return _yeni.has_value() && !_mesaj.isEmpty() && !_hata; }
    QString indirMetni() const;
    bool indiriliyor() const { return _ilerleme.has_value(); }
    double ilerleme() const;
    QString ilerlemeMetni() const;
    const std::optional<YeniSurum> &yeni() const { return _yeni; }

    // A check ("Güncellemeleri denetle", and once when the panel appears); nothing while one runs.
    Q_INVOKABLE void _denetle();
    // "İndir ve kur": downloads the update on offer and starts its installation; nothing unless
    // one is on offer and no download runs.
    Q_INVOKABLE void _indirKur();

    // " (15 MB)" for a size of at least one mebibyte, else empty.
    static QString _boyutEki(qint64 boyut);
    // What starts the installation; tests put a recorder in its place.
    static inline std::function<QCoro::Task<>(QString)> _kur;

Q_SIGNALS:
    void degisti();

private:
    QCoro::Task<> _denetleIc();
    QCoro::Task<> _indirKurIc();

    bool _denetleniyor = false;
    QString _mesaj;
    bool _hata = false;  // `_mesaj` tells of a failure
    std::optional<YeniSurum> _yeni;
    std::optional<double> _ilerleme;
};
