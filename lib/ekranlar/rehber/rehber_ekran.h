// The TV guide grid: the channels of a live category as rows, in the live TV order, and their
// programmes along a time axis about two hours wide. The highlight is a channel and a moment
// (`_odak`): the programme on that channel at that moment is the highlighted cell, so moving
// between channels keeps the time. Keys are a table (rehber_ekran.cpp, `_tus`); the view
// RehberEkran.qml only lays out what the row model gives (only the rows in view exist, and per
// row only the cells overlapping the time window).
#pragma once

#include "rehber_kaynagi.h"
#include "ortak/ekran_denetcisi.h"
#include "temel/kayitlar.h"
#include "temel/saat.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class RehberEkran;

// Tells a live TV screen that opened the grid (`canlidan`) which channel was chosen in it.
class RehberHaberci : public QObject {
    Q_OBJECT
public:
    static RehberHaberci &ornek();

    // A past programme chosen in the grid to play from the archive: its channel, the programme,
    // and the channel's programmes (the archived one after it plays next). The live TV screen
    // that plays the channel takes it.
    struct ArsivIstegi {
        QString sid;
        Program program;
        QList<Program> liste;
    };
    std::optional<ArsivIstegi> bekleyenArsiv;
    // The waiting request when it is for `sid` (it is forgotten either way).
    std::optional<ArsivIstegi> arsivAl(const QString &sid);

Q_SIGNALS:
    // Enter on a programme on air (or on a past one to play from the archive, `bekleyenArsiv`):
    // play the stream `sid`, found in the category `katId`.
    void kanalIstendi(const QString &sid, const QString &katId);

private:
    RehberHaberci() = default;
};

// The rows: the category's channels, each with its cells in the time window. Rows are made only
// for the delegates the view shows, and a row's cells only when it asks for them.
class RehberModeli : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Rol { NoRolu = Qt::UserRole + 1, AdRolu, LogoRolu, SidRolu, SeciliRolu, HucrelerRolu };
    explicit RehberModeli(RehberEkran *ekran) : QAbstractListModel(nullptr), _ekran(ekran) {}
    int rowCount(const QModelIndex &ust = {}) const override;
    QVariant data(const QModelIndex &i, int rol) const override;
    QHash<int, QByteArray> roleNames() const override;

    void sifirla() {
        beginResetModel();
        endResetModel();
    }
    // Rows `ilk` .. `son` redraw `roller` (all of them when empty).
    void degisti(int ilk, int son, const QList<int> &roller = {});
    void hucrelerDegisti();

private:
    RehberEkran *_ekran;
};

class RehberEkran : public EkranDenetcisi {
    Q_OBJECT
    QML_NAMED_ELEMENT(RehberEkranDurum)
    // Opening parameters: the channel to open at and the category to look for it in first; and
    // whether a live TV screen opened the grid (Enter then tells it the channel and closes).
    Q_PROPERTY(QString kanalId MEMBER _kanalId NOTIFY girdilerDegisti)
    Q_PROPERTY(QString katId MEMBER _katId NOTIFY girdilerDegisti)
    Q_PROPERTY(bool canlidan MEMBER _canlidan NOTIFY girdilerDegisti)
    Q_PROPERTY(QAbstractItemModel *kanalModeli READ kanalModeli CONSTANT)
    Q_PROPERTY(int kanalIndex READ kanalIndex NOTIFY secimDegisti)
    Q_PROPERTY(int kanalSayisi READ kanalSayisi NOTIFY kategoriDegisti)
    // Names of the categories; the one shown, and the one highlighted in the selector.
    Q_PROPERTY(QStringList kategoriler READ kategoriAdlari NOTIFY kategoriDegisti)
    Q_PROPERTY(int katIndex READ katIndex NOTIFY kategoriDegisti)
    Q_PROPERTY(int katImlec READ katImlec NOTIFY secimDegisti)
    Q_PROPERTY(QString katAdi READ katAdi NOTIFY kategoriDegisti)
    // The keys are in the category selector.
    Q_PROPERTY(bool kategoride READ kategoride NOTIFY secimDegisti)
    // The time axis: [{etiket "HH:MM", x 0 .. 1}] every half hour of the window.
    Q_PROPERTY(QVariantList saatler READ saatler NOTIFY zamanDegisti)
    // Where "now" is across the window, 0 .. 1; -1 when outside it.
    Q_PROPERTY(double simdiX READ simdiX NOTIFY zamanDegisti)
    // The highlighted programme: {baslik, saatler, aciklama, kanal}, or empty values.
    Q_PROPERTY(QVariantMap secili READ secili NOTIFY secimDegisti)
    // The description of a programme to come is shown (Enter on it).
    Q_PROPERTY(bool aciklamaAcik READ aciklamaAcik NOTIFY secimDegisti)
public:
    static constexpr int kPencereDk = 120;   // the time window's width
    static constexpr int kAdimDk = 30;       // the axis' step
    static constexpr qint64 kDakika = 60 * 1000;  // a minute, in the milliseconds times are kept in
    static constexpr int kGeriSaat = 12;     // the window goes back at most this far before now
    static constexpr int kIleriSaat = 72;    // and forward at most this far after now
    static constexpr int kRakamMs = 900;     // digit entry
    static constexpr int kSimdiMs = 30000;   // the line at now and the past marks move this often
    static constexpr int kSayfaVarsayilan = 8;

    // The source the screen reads; tests put theirs here. Empty: the imported guide of the
    // process, or the stream server's while there is none (DepoRehberKaynagi).
    static inline std::function<RehberKaynagi *(QObject *)> _kaynakYap;

    explicit RehberEkran(QObject *ebeveyn = nullptr);
    ~RehberEkran() override;

    QAbstractItemModel *kanalModeli() { return &_model; }
    int kanalIndex() const { return _kanalIndex; }
    int kanalSayisi() const { return int(_kanallar.size()); }
    QStringList kategoriAdlari() const;
    int katIndex() const { return _katIndex; }
    int katImlec() const { return _katImlec; }
    QString katAdi() const { return _katIndex >= 0 && _katIndex < _kategoriler.size() ? _kategoriler[_katIndex].ad : QString(); }
    bool kategoride() const { return _kategoride; }
    QVariantList saatler() const;
    double simdiX() const;
    QVariantMap secili() const;
    bool aciklamaAcik() const { return _aciklamaAcik; }

    const QList<Kanal> &kanallar() const { return _kanallar; }
    const QList<Kategori> &kategoriListesi() const { return _kategoriler; }
    QDateTime pencereBas() const { return QDateTime::fromMSecsSinceEpoch(_pencereBas, Qt::LocalTime); }
    QDateTime odak() const { return QDateTime::fromMSecsSinceEpoch(_odak, Qt::LocalTime); }
    RehberKaynagi *kaynak() const { return _kaynak; }

    // The screen was built: categories, channels and the window at now.
    Q_INVOKABLE void acildi();
    // Back on top after another screen: the lists are read again, the highlight kept.
    Q_INVOKABLE void dondu();
    // The key table (key-down and key-repeat): true when handled.
    Q_INVOKABLE bool _tus(int tus, int degistiriciler = 0, const QString &metin = {});
    // The mouse: a click or double-click at `x` (0 .. 1 across the window) on row `satir`; a click
    // on a category; a wheel's angle (120 a notch) across the time axis.
    Q_INVOKABLE void tiklandi(int satir, double x);
    Q_INVOKABLE void ciftTiklandi(int satir, double x);
    Q_INVOKABLE void kategoriTiklandi(int i);
    // The category button: opens the selector (or closes it).
    Q_INVOKABLE void kategoriDugmesi();
    Q_INVOKABLE void yatayTekerlek(int aci);
    // Rows that fit in the view (a page).
    Q_INVOKABLE void sayfaBildir(int satirlar);

    // -- for the row model
    QVariantList _hucreler(int satir) const;
    // The programmes of a channel across the whole reachable range, earliest first, with their
    // times as milliseconds since 1970 (compared many times a frame; local date-times are slow to
    // compare).
    struct _Liste {
        QList<Program> programlar;
        QList<qint64> bas, son;
    };
    const _Liste &_programlari(const Kanal &kanal) const;
    // Channels whose programmes are kept at most; past that the kept ones are dropped.
    static constexpr qsizetype kOnbellekSiniri = 600;
    // The highlighted programme's index in its channel's list, or -1 (no guide, or a gap).
    int _seciliSira() const;
    // Whether a past programme can be played from the server's archive.
    static bool _arsivde(const Kanal &kanal, const Program &program);

    // Times are kept as milliseconds since 1970: a local date-time is converted through the C
    // library's zone rules at every comparison, far too slow for a frame's many.
    static qint64 _simdi();
    // The start of the local half hour that the instant `ms` falls in.
    static qint64 _yarimSaat(qint64 ms);

Q_SIGNALS:
    void girdilerDegisti();
    void secimDegisti();
    void kategoriDegisti();
    void zamanDegisti();
    // The highlight moved: the view brings its row (and the selector's) into sight. Not sent when
    // only the programmes changed, so rows scrolled away by the wheel stay where they are.
    void gorunurYapIstendi();
    // Paging: the view scrolls its rows by `satirlar` (the highlight keeps its place on screen).
    void sayfaKaydirIstendi(int satirlar);
    // Enter on a past programme of the archive: the catch-up player takes it from here.
    void arsivdenOynat(const Kanal &kanal, const Program &program);

protected:
    void _kapat() override;

private:
    friend class RehberModeli;
    void _kategorileriKur();
    void _kanallariKur();
    // Selects row `i` (clamped) keeping the moment; redraws the two rows.
    void _satirSec(int i);
    void _sayfala(int adim);
    // Moves the window so that it starts at the half hour of `bas` (clamped into the reachable
    // range).
    void _pencereyeGit(qint64 bas);
    void _odakla(qint64 an);
    void _sag();
    void _sol();
    void _simdiyeDon();
    void _gir();
    void _rakamDoldu();
    void _kaynakDegisti();
    void _katUygula(int i);
    qint64 _enErken() const;
    qint64 _enGec() const;
    // A programme's instant: a local date-time through the offsets of its quarter hours, each
    // asked of the zone rules once.
    qint64 _an(const QDateTime &t) const;
    QCoro::Task<> _canliAc(Kanal kanal);

    QString _kanalId, _katId;
    bool _canlidan = false;
    QList<Kategori> _kategoriler;
    int _katIndex = 0, _katImlec = 0;
    bool _kategoride = false;
    QList<Kanal> _kanallar;
    int _kanalIndex = 0;
    qint64 _pencereBas = 0, _odak = 0;
    bool _aciklamaAcik = false;
    int _sayfa = kSayfaVarsayilan;
    QString _rakamlar;
    Zamanlayici _rakam, _simdiSayaci;
    RehberKaynagi *_kaynak = nullptr;
    RehberModeli _model{this};
    mutable QHash<QString, _Liste> _onbellek;
    mutable QHash<qint64, qint64> _ofsetler;  // local quarter hour -> offset from UTC, ms
};
