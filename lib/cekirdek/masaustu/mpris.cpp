/*
 * Publishes the player on D-Bus through two adaptors that share one plain object and keep no state
 * of their own: properties are computed when read, and method calls go straight to the player or
 * the window callbacks. `Mpris` keeps the state. On each `degisti` its `_guncelle` numbers the
 * track, takes or drops the bus name, and then announces the properties that differ from the
 * previous round. That order matters, since the metadata contains the track number and nothing is
 * sent without the name.
 */
#include "masaustu/mpris.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDebug>

namespace {

// org.mpris.MediaPlayer2: the program itself.
class MprisKok : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ bosListe)
    Q_PROPERTY(QStringList SupportedMimeTypes READ bosListe)
public:
    MprisKok(QObject *nesne, const Mpris &mpris) : QDBusAbstractAdaptor(nesne), _mpris(mpris) {}
    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Pelinor TV"); }
    QString desktopEntry() const { return QStringLiteral("pelinor-tv"); }
    QStringList bosListe() const { return {}; }

public Q_SLOTS:
    void Raise() { _mpris.yukselt(); }
    void Quit() { _mpris.cik(); }

private:
    const Mpris &_mpris;
};

// org.mpris.MediaPlayer2.Player: what plays and its controls. Seeking is not offered (live
// streams have no position to go to; the film player's own keys do it).
class MprisOynatici : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Rate READ bir)
    Q_PROPERTY(double MinimumRate READ bir)
    Q_PROPERTY(double MaximumRate READ bir)
    Q_PROPERTY(double Volume READ bir)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPlay)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    MprisOynatici(QObject *nesne, const Mpris &mpris) : QDBusAbstractAdaptor(nesne), _mpris(mpris) {}
    // Each read builds the whole property map afresh, so getters and change signals draw on the
    // same values. An unknown key gives an invalid variant, which the callers convert to an empty
    // or false value.
    QVariant oz(const char *ad) const { return _mpris.oynaticiOzellikleri().value(QLatin1String(ad)); }
    QString playbackStatus() const { return oz("PlaybackStatus").toString(); }
    QVariantMap metadata() const { return oz("Metadata").toMap(); }
    // One constant serves Volume and all three rates; with equal minimum and maximum, clients see
    // a fixed speed.
    double bir() const { return 1.0; }
    qlonglong position() const { return 0; }
    bool canGoNext() const { return oz("CanGoNext").toBool(); }
    bool canGoPrevious() const { return oz("CanGoPrevious").toBool(); }
    bool canPlay() const { return oz("CanPlay").toBool(); }
    bool canSeek() const { return false; }
    bool canControl() const { return true; }

public Q_SLOTS:
    void Play() { _mpris.calan().oynat(); }
    void Pause() { _mpris.calan().duraklat(); }
    void PlayPause() { _mpris.calan().oynatDuraklat(); }
    void Stop() { _mpris.calan().durdur(); }
    void Next() { _mpris.calan().sonraki(); }
    void Previous() { _mpris.calan().onceki(); }
    // Seeking and opening addresses do nothing, in line with `CanSeek` being false and the empty
    // scheme list, but the methods stay callable on the bus.
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath &, qlonglong) {}
    void OpenUri(const QString &) {}

Q_SIGNALS:
    void Seeked(qlonglong konum);

private:
    const Mpris &_mpris;
};

}  // namespace

Mpris::Mpris(SimdiCalan &calan, std::function<void()> yukselt, std::function<void()> cik, QDBusConnection baglanti,
             QObject *ebeveyn)
    : QObject(ebeveyn), _calan(calan), _yukselt(std::move(yukselt)), _cik(std::move(cik)), _baglanti(std::move(baglanti)) {
    _nesne = new QObject(this);
    // Both adaptors must be children of `_nesne` before it is registered, as `ExportAdaptors`
    // exposes the adaptors attached to the object. They are also freed with it, so the reference
    // they keep to this object needs no clearing.
    new MprisKok(_nesne, *this);
    new MprisOynatici(_nesne, *this);
    if (!_baglanti.isConnected()) {
        qDebug().noquote() << QStringLiteral("mpris: no session bus");
        return;
    }
    if (!_baglanti.registerObject(kYol, _nesne, QDBusConnection::ExportAdaptors))
        qDebug().noquote() << QStringLiteral("mpris: the object could not be registered");
    connect(&_calan, &SimdiCalan::degisti, this, &Mpris::_guncelle);
    _guncelle();
}

Mpris::~Mpris() {
    // Without a connection nothing was registered. Otherwise the name goes first, then the object
    // behind it.
    if (!_baglanti.isConnected()) return;
    if (_adVar) _baglanti.unregisterService(kAd);
    _baglanti.unregisterObject(kYol);
}

QVariantMap Mpris::oynaticiOzellikleri() const {
    const std::optional<CalanBilgisi> b = _calan.bilgi();
    QVariantMap meta;
    if (b) {
        // The track id has to travel as a D-Bus object path, not a string; with `_parca` at 3 it
        // ends in "/parca/3".
        meta.insert(QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/pelinortv/parca/%1").arg(_parca))));
        meta.insert(QStringLiteral("xesam:title"), b->baslik);
        if (!b->resim.isEmpty()) meta.insert(QStringLiteral("mpris:artUrl"), b->resim);
    }
    // While there is something to report, any state other than `Oynuyor` counts as paused; stopped
    // means no information at all.
    const QString durum = !b ? QStringLiteral("Stopped")
                          : b->durum == CalmaDurumu::Oynuyor ? QStringLiteral("Playing")
                                                             : QStringLiteral("Paused");
    return QVariantMap{{QStringLiteral("PlaybackStatus"), durum},
                       {QStringLiteral("Metadata"), meta},
                       {QStringLiteral("CanGoNext"), _calan.sonrakiVar()},
                       {QStringLiteral("CanGoPrevious"), _calan.oncekiVar()},
                       {QStringLiteral("CanPlay"), b.has_value()}};
}

void Mpris::_guncelle() {
    if (!_baglanti.isConnected()) return;
    const std::optional<CalanBilgisi> b = _calan.bilgi();
    // A pause keeps the number, a new title raises it. Because stopping empties `_sonBaslik`, a
    // title played again counts as a new track: A, B, stop, B gives 1, 2, 3.
    if (b && b->baslik != _sonBaslik) ++_parca;
    _sonBaslik = b ? b->baslik : QString();
    if (b && !_adVar) {
        // If another program owns the name, `_adVar` stays false and the next change during
        // playback tries again.
        _adVar = _baglanti.registerService(kAd);
        if (!_adVar) qDebug().noquote() << QStringLiteral("mpris: the name is taken");
    } else if (!b && _adVar) {
        _baglanti.unregisterService(kAd);
        _adVar = false;
    }
    const QVariantMap simdi = oynaticiOzellikleri();
    QVariantMap degisen;
    // A key missing from `_son` yields an invalid variant, so the first round finds every property
    // changed.
    for (auto i = simdi.cbegin(); i != simdi.cend(); ++i)
        if (_son.value(i.key()) != i.value()) degisen.insert(i.key(), i.value());
    // Stored even when nothing is sent, so the next comparison is with the latest state.
    _son = simdi;
    if (degisen.isEmpty() || !_adVar) return;
    // Qt's adaptors do not send this standard signal for their properties, so it is put together
    // by hand. The last argument, the list of invalidated names, is empty because the new values
    // are included.
    QDBusMessage ileti = QDBusMessage::createSignal(kYol, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("PropertiesChanged"));
    ileti << QStringLiteral("org.mpris.MediaPlayer2.Player") << degisen << QStringList();
    _baglanti.send(ileti);
}

#include "mpris.moc"
