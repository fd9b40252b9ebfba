// The film and episode player's controller: a playlist played one item at a time, resumed from
// and saved to the watch history, the next item at an end, the failure check, seeking, volume,
// the process-wide speed, the bars' hiding, full screen and back, and the key table.
#pragma once

#include "ekranlar/detay/detay.h"
#include "medya_oynatici.h"
#include "orgu.h"
#include "ortak/ekran_arayuzu.h"
#include "saat.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <array>
#include <functional>
#include <optional>

class OynaticiEkran : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OynaticiEkranDurum)
    Q_PROPERTY(EkranArayuzu *arayuz READ arayuz WRITE arayuzAyarla NOTIFY arayuzDegisti)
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
public:
    static constexpr std::array<double, 8> kHizlar{0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 5.0};
    static constexpr int kGizleMs = 3000;      // bars hide after this without input
    static constexpr int kKaydetMs = 10000;    // position saved this often, also while paused
    static constexpr int kHataMs = 4000;       // failure check after an error event
    static inline const QString kKullaniciAjani = QStringLiteral("Pelinor.Win.1.2.1");
    // The playback speed of the whole program: kept from one player screen to the next.
    static inline double _hiz = 1.0;
    // Makes the screen's player; tests put a scripted one here. Empty: the libmpv player with
    // twice the buffer of the settings and their hardware decoding.
    static inline std::function<MedyaOynatici *(QObject *)> _oynaticiYap;

    explicit OynaticiEkran(QObject *ebeveyn = nullptr);
    ~OynaticiEkran() override;

    EkranArayuzu *arayuz() const { return _arayuz; }
    void arayuzAyarla(EkranArayuzu *a);
    QVariantList listeHaritasi() const;
    void listeAyarla(const QVariantList &liste);
    MedyaOynatici *oynatici() const { return _p; }
    const Parca *_parca() const { return _i >= 0 && _i < _liste.size() ? &_liste[_i] : nullptr; }
    QString baslik() const { return _parca() ? _parca()->baslik : QString(); }
    QString altBaslik() const { return _parca() ? _parca()->altBaslik : QString(); }
    bool sonrakiVar() const { return _i + 1 < _liste.size(); }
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
    bool kapandiMi() const { return _kapandi; }

    // The screen was built (start) and is being taken down (closing).
    Q_INVOKABLE void acildi();
    Q_INVOKABLE void kapandi();

    QCoro::Task<> _ac(std::optional<double> konumSn);
    // The overlays' button: "Baştan izle" (from the start), or "Tekrar dene" (where it stopped).
    Q_INVOKABLE void mesajDugmesi();
    void _git(int i);
    void _konumKaydet(bool bitti = false);
    Q_INVOKABLE void _oynatDuraklat();
    Q_INVOKABLE void _tamEkran();
    Q_INVOKABLE void _geri();
    Q_INVOKABLE void _cubukGoster();
    void _gizleKur();
    // The key handler (key-down and key-repeat): true when handled.
    Q_INVOKABLE bool _tus(int tus, int degistiriciler = 0, const QString &metin = {});
    Q_INVOKABLE void _sar(double saniye);
    Q_INVOKABLE void _ses(double adim);
    Q_INVOKABLE void _hizAyarla(double hiz);
    Q_INVOKABLE void _hizAdim(int adim);
    static QString _hizAdi(double hiz);
    // A back request the screen refused (the mouse's back button).
    Q_INVOKABLE void geriIstegi() { _geri(); }

Q_SIGNALS:
    void arayuzDegisti();
    void girdilerDegisti();
    void parcaDegisti();
    void gorunumDegisti();
    void hizDegisti();
    // The view gives the screen's focus node the keyboard focus.
    void odakIstendi();

private:
    void _sonaGeldi(bool bitti);
    void _hataOlayi();
    void _hataKontrol();
    void _gizlemeDoldu();
    void _bildir(const QString &metin);
    QCoro::Task<> _tamEkranDegistir();
    QCoro::Task<> _geriDon();

    QPointer<EkranArayuzu> _arayuz;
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
    bool _acildi = false, _kapandi = false;
    // The item played to its end (its finished mark is kept by the switch that follows).
    bool _sonaErdi = false;
    // A cut stream was opened again once at its position; where it was cut.
    bool _kesikDenendi = false;
    qint64 _sonKonumMs = 0;
    // The last position and duration the player reported for this item.
    qint64 _bilinenKonumMs = 0, _bilinenSureMs = 0;
    // Seeks run from the last target while an earlier one has not landed yet, so a held key
    // keeps going.
    std::optional<double> _hedefSn;
    Zamanlayici _gizle, _kaydet, _hataSayaci;
};
