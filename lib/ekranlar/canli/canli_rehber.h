// The live TV screen's guide part: the info box (now and next of the playing channel), the
// full-screen overlay timing, the clock with its short-guide refresh, and the programme guide
// panel with its day tabs. It keeps its own state and is told of the channel that plays.
#pragma once

#include "temel/kayitlar.h"
#include "temel/saat.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class CanliEkran;
class CanliOynatma;

class CanliRehber : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // In full-screen view: the info box, clock, control bar and "Liste" button are shown.
    Q_PROPERTY(bool bilgiGorunur READ bilgiGorunur NOTIFY gorunumDegisti)
    Q_PROPERTY(bool akisAcik READ akisAcik NOTIFY gorunumDegisti)
    Q_PROPERTY(QString saat READ saat NOTIFY saatDegisti)
    // Now and next of the playing channel: {simdi, sonra} each {saat, baslik} or absent, and
    // `ilerleme` 0 .. 1 of the programme on now.
    Q_PROPERTY(QVariantMap bilgi READ bilgi NOTIFY bilgiDegisti)
    Q_PROPERTY(bool akisYukleniyor READ akisYukleniyor NOTIFY akisDegisti)
    Q_PROPERTY(QStringList akisGunleri READ akisGunEtiketleri NOTIFY akisDegisti)
    Q_PROPERTY(int akisGun READ akisGun NOTIFY akisDegisti)
    // Rows of the selected day: {saatler, baslik, aciklama, yayinda, gecti, ilerleme (-1: none),
    // arsiv (playable from the archive), oynuyor (the one playing from it)}.
    Q_PROPERTY(QVariantList akisProgramlari READ akisProgramlari NOTIFY akisDegisti)
    // The highlighted row of the selected day (Up / Down move it, Enter plays it); -1: none.
    Q_PROPERTY(int akisSecili READ akisSecili NOTIFY akisDegisti)
public:
    static constexpr int kBilgiMs = 5000;      // the full-screen overlay hides after this
    static constexpr int kSaatMs = 20000;      // clock and short-guide refresh period
    static constexpr int kEpgTazeleDk = 9;     // the short guide is asked again after more than this
    static constexpr int kAkisGunSiniri = 5;   // day tabs of the guide panel
    static constexpr int kAkisSatir = 58;      // assumed guide row height for the jump to now
    // Where the guide comes from (the short list, the full list); tests put canned ones here.
    // Empty: `Epg::kisa` and `Epg::tum`.
    using RehberKaynagi = std::function<QCoro::Task<QList<Program>>(Kanal)>;
    static inline RehberKaynagi _kisaGetir, _tumGetir;

    CanliRehber(CanliEkran &ekran, const CanliOynatma &oynatma);

    bool bilgiGorunur() const { return _bilgiGorunur; }
    bool akisAcik() const { return _akisAcik; }
    QString saat() const { return _saat(); }
    QVariantMap bilgi() const;
    bool akisYukleniyor() const { return _akisYukleniyor; }
    QStringList akisGunEtiketleri() const;
    int akisGun() const;
    QVariantList akisProgramlari() const;
    int akisSecili() const;
    // The playing channel's full guide (earliest first) and short guide.
    const QList<Program> &akisListesi() const { return _akis; }
    const QList<Program> &kisaListe() const { return _kisaEpg; }

    // The screen opened, closed.
    void basla();
    void durdur();
    // A channel starts playing: its short guide is forgotten and the overlay shows; once it is
    // being opened, the guide panel (when open) loads its programmes.
    void kanalBasladi();
    void kanalAciliyor(const Kanal &kanal);
    // Asks the short guide of `kanal`.
    QCoro::Task<> kisaYukle(Kanal kanal);

    // Shows the overlay and restarts its timer.
    Q_INVOKABLE void _bilgiAc();
    // Pointer movement over the screen: in full-screen view it brings the hidden overlay back.
    Q_INVOKABLE void fareHareketi();
    // Opens or closes the guide panel.
    Q_INVOKABLE void _akisAc();
    Q_INVOKABLE void _akisGunDegis(int adim);
    // A click on a day tab.
    Q_INVOKABLE void akisGunSec(int i);
    // Where the guide list jumps for "now": a row before the programme on air, times 58 pixels,
    // within 0 .. `enFazla`.
    Q_INVOKABLE qreal akisKaydirma(qreal enFazla) const;
    // Moves the highlight `adim` rows (within the day); the view keeps it in sight.
    Q_INVOKABLE void _akisSeciliTasi(int adim);
    // A click on a row highlights it.
    Q_INVOKABLE void akisSatirSec(int i);
    // Enter on the highlighted row: a past programme the archive has plays from its start, the
    // one on air of an archived channel starts over, the one playing from the archive goes back
    // to live; a future one does nothing.
    Q_INVOKABLE void _akisOynat();

    // The present local time, HH:MM.
    static QString _saat();
    // The programme on now (the first that has not ended) and the one after it.
    struct SimdiSonra {
        std::optional<Program> simdi, sonra;
    };
    static SimdiSonra _simdiSonra(const QList<Program> &liste, const QDateTime &an);
    // Elapsed whole seconds over the length in whole seconds, 0 .. 1 (0 when under a second).
    static double _ilerleme(const Program &p, const QDateTime &an);
    static QDateTime _gunBasi(const QDateTime &an);
    static QString _gunAdi(const QDate &gun);

Q_SIGNALS:
    // `bilgiGorunur` or `akisAcik` changed.
    void gorunumDegisti();
    void saatDegisti();
    void bilgiDegisti();
    void akisDegisti();
    // The view scrolls the guide list to "now" (see `akisKaydirma`) after its next frame, or just
    // enough to bring row `satir` into sight.
    void akisSimdiyeKaydirIstendi();
    void akisSatiraKaydirIstendi(int satir);

private:
    QCoro::Task<> _epgTazele();
    QCoro::Task<> _akisYukle(Kanal kanal);
    QList<QDate> _akisGunleri() const;
    QList<Program> _akisGunProgramlari(const QDateTime &gunBasi) const;
    void _akisSimdiyeKaydir() { Q_EMIT akisSimdiyeKaydirIstendi(); }
    // The highlight goes to the programme on air (today) or the day's first one.
    void _akisSeciliKur();
    QList<Program> _seciliGun() const;
    void _bilgiDoldu();
    void _saatTik();

    CanliEkran &_e;
    const CanliOynatma &_oynatma;
    bool _bilgiGorunur = true;
    QList<Program> _kisaEpg;  // short guide of the playing channel
    qint64 _epgZamani = 0;    // when the short guide was last asked for (ms, screen clock)
    bool _akisAcik = false;
    bool _akisYukleniyor = false;
    QList<Program> _akis;     // full guide of the playing channel, earliest first
    int _akisGun = 0;         // selected day tab
    int _akisSecili = -1;     // highlighted row of that day
    Zamanlayici _bilgiZamani, _saatSayaci;
};
