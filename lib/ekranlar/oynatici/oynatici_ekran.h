// The film and episode player's controller: a playlist played one item at a time, resumed from
// and saved to the watch history, the next item at an end, the failure check, seeking, volume,
// the process-wide speed, the bars' hiding, full screen and back, and the key table.
#pragma once

#include "ekranlar/oynatici/parca.h"
#include "oynatici/medya_oynatici.h"
#include "oynatici/orgu.h"
#include "ortak/ekran_denetcisi.h"
#include "ortak/fare_konumu.h"
#include "temel/saat.h"

#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <array>
#include <optional>

class OynaticiEkran : public EkranDenetcisi, public OynaticiYapan<OynaticiEkran> {
    Q_OBJECT
    QML_NAMED_ELEMENT(OynaticiEkranDurum)
    // Inputs: the playlist ([Parca map]), the start index, the start position (whole seconds,
    // may be absent) and the change action (an object with `cagir(int)`, may be absent).
    Q_PROPERTY(QVariantList liste READ listeHaritasi WRITE listeAyarla NOTIFY girdilerDegisti)
    Q_PROPERTY(int baslangic MEMBER _baslangic NOTIFY girdilerDegisti)
    Q_PROPERTY(QVariant konum MEMBER _konumGirdisi NOTIFY girdilerDegisti)
    Q_PROPERTY(QObject *degisim MEMBER _degisim NOTIFY girdilerDegisti)
    Q_PROPERTY(MedyaOynatici *oynatici READ oynatici CONSTANT)
    Q_PROPERTY(QString baslik READ baslik NOTIFY parcaDegisti)
    Q_PROPERTY(QString altBaslik READ altBaslik NOTIFY parcaDegisti)
    Q_PROPERTY(bool sonrakiVar READ sonrakiVar NOTIFY parcaDegisti)
    Q_PROPERTY(int sayi READ sayi NOTIFY girdilerDegisti)
    Q_PROPERTY(bool cubuklar READ cubuklar NOTIFY gorunumDegisti)
    Q_PROPERTY(QString hata READ hata NOTIFY gorunumDegisti)
    Q_PROPERTY(bool bitti READ bitti NOTIFY gorunumDegisti)
    Q_PROPERTY(bool surukleniyor READ surukleniyor WRITE suruklemeAyarla NOTIFY gorunumDegisti)
    Q_PROPERTY(double hiz READ hiz NOTIFY hizDegisti)
    Q_PROPERTY(QString hizAdi READ hizAdi NOTIFY hizDegisti)
    // Picture fit of the settings ("sigdir", "doldur", "uzat").
    Q_PROPERTY(QString oran READ oran NOTIFY gorunumDegisti)
    // The spinner: the stream has not said it is ready, and no overlay stands.
    Q_PROPERTY(bool yukleniyor READ yukleniyor NOTIFY gorunumDegisti)
    Q_PROPERTY(bool oynuyor READ oynuyor NOTIFY gorunumDegisti)
    // The seek row: the value shown (the dragged one while dragging) and the duration, in ms.
    Q_PROPERTY(double gosterilenMs READ gosterilenMs NOTIFY konumlarDegisti)
    Q_PROPERTY(double sureMs READ sureMs NOTIFY konumlarDegisti)
    Q_PROPERTY(QString konumYazi READ konumYazi NOTIFY konumlarDegisti)
    Q_PROPERTY(QString sureYazi READ sureYazi NOTIFY konumlarDegisti)
    // The volume group's value, 0 .. 100.
    Q_PROPERTY(double ses READ ses NOTIFY sesDegisti)
    // The bottom bar's control that has the keyboard focus (Tab walks them), or "".
    Q_PROPERTY(QString odakDugme READ odakDugme NOTIFY odakDugmeDegisti)
public:
    static constexpr std::array<double, 8> kHizlar{0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 5.0};
    static constexpr int kGizleMs = 3000;      // bars hide after this without input
    static constexpr int kKaydetMs = 10000;    // position saved this often, also while paused
    static constexpr int kHataMs = 4000;       // failure check after an error event
    static constexpr int kDurgunMs = 20000;    // playback that has not moved this long was cut
    // After a cut the item is opened again once; after this much playback since, a later cut
    // gets its own reopen.
    static constexpr qint64 kIyiOynatmaMs = 30000;
    // Where a menu opens when its button cannot be located.
    static constexpr QPointF kVarsayilanCapa{900, 600};
    // The playback speed of the whole program: kept from one player screen to the next.
    static inline double _hiz = 1.0;
    // The player made when no test put one in `_oynaticiYap`: the libmpv player with twice the
    // buffer of the settings and their hardware decoding.
    static MedyaOynatici *_varsayilanOynatici(QObject *ebeveyn);

    explicit OynaticiEkran(QObject *ebeveyn = nullptr);
    ~OynaticiEkran() override;

    QVariantList listeHaritasi() const;
    void listeAyarla(const QVariantList &liste);
    MedyaOynatici *oynatici() const { return _p; }
    const Parca *_parca() const { return _i >= 0 && _i < _liste.size() ? &_liste[_i] : nullptr; }
    QString baslik() const { return _parca() ? _parca()->baslik : QString(); }
    QString altBaslik() const { return _parca() ? _parca()->altBaslik : QString(); }
    bool sonrakiVar() const { return _i + 1 < _liste.size(); }
    // The desktop's media controls: the film or episode (never its address), pausing, leaving
    // as Back does, the next and previous episode.
    std::optional<CalanBilgisi> _simdiCalan() const {
        const Parca *parca = _parca();
        if (!parca || !_p) return std::nullopt;
        const QString ad = parca->altBaslik.isEmpty() ? parca->baslik : parca->baslik + QStringLiteral(" · ") + parca->altBaslik;
        const bool oynuyor = _p->durum().oynuyor || _p->durum().tamponlaniyor;
        return CalanBilgisi{ad, QString(), oynuyor ? CalmaDurumu::Oynuyor : CalmaDurumu::Duraklatildi, sonrakiVar(), _i > 0};
    }
    CalanIslemleri _simdiCalanIslemleri() {
        return {[this] { _oynatDuraklat(); }, [this] { _geri(); }, [this] { _git(_i + 1); }, [this] { _git(_i - 1); }};
    }
    int sayi() const { return int(_liste.size()); }
    int sira() const { return _i; }
    bool cubuklar() const { return _cubuklar; }
    QString hata() const { return _hata; }
    bool bitti() const { return _bitti; }
    bool surukleniyor() const { return _surukleniyor; }
    void suruklemeAyarla(bool s);
    double hiz() const { return _hiz; }
    QString hizAdi() const { return _hizAdi(_hiz); }
    QString oran() const;
    bool yukleniyor() const { return (!_tamponBildirildi || _p->durum().tamponlaniyor) && _hata.isEmpty() && !_bitti; }
    bool oynuyor() const { return _p->durum().oynuyor; }
    double gosterilenMs() const;
    double sureMs() const { return double(_bilinenSureMs); }
    QString konumYazi() const { return _sure(gosterilenMs()); }
    QString sureYazi() const { return _sure(sureMs()); }
    double ses() const;
    QString odakDugme() const { return _odakDugme; }
    // The bottom bar's buttons in drawn order; "sonraki" only for a playlist of two or more.
    QStringList dugmeler() const;
    bool dugmeEtkin(const QString &ad) const;

    // The screen was built (start); `kapandi` takes it down.
    Q_INVOKABLE void acildi();

    QCoro::Task<> _ac(std::optional<double> konumSn);
    // The overlays' button: "Baştan izle" (from the start), or "Tekrar dene" (where it stopped).
    Q_INVOKABLE void mesajDugmesi();
    void _git(int i);
    void _konumKaydet(bool bitti = false);
    Q_INVOKABLE void _oynatDuraklat();
    Q_INVOKABLE void _tamEkran();
    Q_INVOKABLE void _geri();
    Q_INVOKABLE void _cubukGoster();
    // A hover or move event of the pointer at `sahneKonumu` (scene coordinates): shows the bars
    // when the pointer really moved. Qt repeats hover events without movement (on every frame
    // of a playing video), and those must not keep the bars up.
    Q_INVOKABLE void fareHareketi(QPointF sahneKonumu);
    // The pointer left the screen.
    Q_INVOKABLE void fareAyrildi() { _fare.unut(); }
    // The subtitles' line spacing in pixels of the picture drawn.
    Q_INVOKABLE void altyaziSatirAraligi(int piksel);
    void _gizleKur();
    // The key handler (key-down and key-repeat): true when handled. `capa` is the centre of the
    // bar's focused button, for a menu that Enter opens there.
    Q_INVOKABLE bool _tus(int tus, int degistiriciler = 0, const QString &metin = {}, QPointF capa = kVarsayilanCapa);
    Q_INVOKABLE void _sar(double saniye);
    Q_INVOKABLE void _ses(double adim);
    Q_INVOKABLE void _hizAyarla(double hiz);
    Q_INVOKABLE void _hizAdim(int adim);
    static QString _hizAdi(double hiz);
    // A back request the screen refused (the mouse's back button).
    Q_INVOKABLE void geriIstegi() { _geri(); }

    // -- the bottom bar and its menus
    // Presses the bar's button `ad` ("geri10", "oynat", "ileri10", "sonraki", "sessiz", "hiz",
    // "iz", "tam"); `capa` is the button's centre in the window, where its menu opens. The
    // keyboard focus then goes back to the screen.
    Q_INVOKABLE void dugmeBas(const QString &ad, QPointF capa = kVarsayilanCapa);
    // The seek bar: dragging starts, moves, and ends with one seek to where it was let go.
    Q_INVOKABLE void suruklemeBasladi(double ms);
    Q_INVOKABLE void suruklemeDegisti(double ms);
    Q_INVOKABLE void suruklemeBitti(double ms);
    // The volume slider: every change sets the volume; the end of a drag gives the focus back.
    Q_INVOKABLE void sesKaydiriciDegisti(double ses);
    Q_INVOKABLE void sesKaydiriciBirakildi() { Q_EMIT odakIstendi(); }
    QCoro::Task<> _hizMenu(QPointF capa);
    QCoro::Task<> _izMenu(QPointF capa);
    // A track's name from its language, title and id.
    static QString _iz(const QString &dil, const QString &baslik, const QString &id);
    // A time in milliseconds as "mm:ss", from one hour on "h:mm:ss".
    static QString _sure(double ms);

Q_SIGNALS:
    void girdilerDegisti();
    void parcaDegisti();
    void gorunumDegisti();
    void hizDegisti();
    // The view gives the screen's focus node the keyboard focus.
    void odakIstendi();
    void konumlarDegisti();
    void sesDegisti();
    void odakDugmeDegisti();

protected:
    void _kapat() override;

private:
    void _sonaGeldi(bool bitti, bool kesik);
    // Playback stopped short of the end (a cut stream or a stall): kept where it stopped and
    // opened there once more, then the error overlay.
    void _kesildi(qint64 konumMs);
    void _durgunKontrol();
    void _durgunKur();
    // Tab / Shift+Tab: the next or previous enabled button of the bottom bar.
    void _odakGez(int adim);
    void _odakAyarla(const QString &ad);
    QCoro::Task<QString> _menuSor(QString baslik, QVariantList ogeler, QPointF nokta, QString secim);
    void _hataOlayi();
    void _hataKontrol();
    void _gizlemeDoldu();
    void _bildir(const QString &metin);
    QCoro::Task<> _tamEkranDegistir();
    QCoro::Task<> _geriDon();
    QCoro::Task<> _altyaziBicimi();

    QList<Parca> _liste;
    int _baslangic = 0;
    QVariant _konumGirdisi;
    QPointer<QObject> _degisim;
    MedyaOynatici *_p = nullptr;
    OrguDenetimi *_orgu = nullptr;
    int _i = 0;
    bool _cubuklar = true;
    bool _surukleniyor = false;
    QString _hata;
    bool _bitti = false;
    bool _acildi = false;
    // The item played to its end (its finished mark is kept by the switch that follows).
    bool _sonaErdi = false;
    // A cut stream was opened again once at its position; where it was cut.
    bool _kesikDenendi = false;
    qint64 _sonKonumMs = 0;
    // Where the reopen after a cut started playing from.
    qint64 _kesikAcilisMs = 0;
    // The last position the player reported, whether or not the duration is known: any change
    // is movement.
    qint64 _hamKonumMs = -1;
    FareKonumu _fare;
    int _satirAraligi = -1;
    // The last position and duration the player reported for this item: the player's own state
    // may still be the previous item's until the new stream starts. Positions count once the
    // item's duration is known.
    qint64 _bilinenKonumMs = 0, _bilinenSureMs = 0;
    // Seeks run from the last target while an earlier one has not landed yet, so a held key
    // keeps going.
    std::optional<double> _hedefSn;
    // The stream reported its buffering state since the last open.
    bool _tamponBildirildi = false;
    // The seek bar is being dragged, at this value (ms).
    double _suruklenenMs = 0;
    // The volume of the last volume event (none before the first).
    std::optional<double> _sonSes;
    QString _odakDugme;
    // Counts the opens: an answer for an earlier item does nothing.
    int _acilisNo = 0;
    // Menus open now: the bars stay up under them.
    int _acikMenuler = 0;
    Zamanlayici _gizle, _kaydet, _hataSayaci, _durgun;
};
