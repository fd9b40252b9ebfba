// The live TV screen's playback part: the player, opening the playing channel's stream (one open
// in flight at a time), the connection protection and watch with its reconnects, the interlace
// watchdog, the picture information, audio language, muting, pausing and the settling of a
// zapped-to channel. It keeps the playing and the previous channel; the screen tells it what to
// play and hears from it through its signals.
#pragma once

#include "oynatici/medya_oynatici.h"
#include "oynatici/orgu.h"
#include "temel/kayitlar.h"
#include "temel/saat.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <functional>
#include <optional>

class CanliOynatma : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // The playing channel's stream is being opened or reopened and shows nothing yet.
    Q_PROPERTY(bool baglaniyor READ baglaniyor NOTIFY baglantiDegisti)
    Q_PROPERTY(QString oynayanSid READ oynayanSid NOTIFY oynayanDegisti)
    Q_PROPERTY(QString oynayanAd READ oynayanAd NOTIFY oynayanDegisti)
    Q_PROPERTY(QString oynayanLogo READ oynayanLogo NOTIFY oynayanDegisti)
    // The player, for the video view (made with the screen).
    Q_PROPERTY(MedyaOynatici *oynatici READ oynatici CONSTANT)
    Q_PROPERTY(bool duraklatildi READ duraklatildi NOTIFY oynayanDegisti)
    // Picture size and frame rate.
    Q_PROPERTY(QString goruntu READ goruntu NOTIFY oynayanDegisti)
    // The player's volume, 0 .. 100 (the control bar's slider).
    Q_PROPERTY(double ses READ ses WRITE sesAyarla NOTIFY sesDegisti)
public:
    static constexpr int kBekciMs = 2000;         // connection watch period
    static constexpr int kDuranIlkSn = 20;        // a stream that never moved is reopened after this
    static constexpr int kDuranSn = 8;            // a stream that stopped moving, after this
    static constexpr int kAcilisKorumaMs = 1500;  // no reconnect this soon after an open
    static constexpr int kDenemeSifirSn = 30;     // moving playback this long resets the attempts
    static constexpr int kGoruntuMs = 1500;       // picture information reading period
    static constexpr int kGoruntuTur = 8;
    static constexpr int kYerlesmeMs = 1000;      // a zapped-to channel counts as watched after this

    // Takes `oynatici` over (its parent stays as it is).
    CanliOynatma(MedyaOynatici *oynatici, QObject *ebeveyn);

    bool baglaniyor() const { return _oynayan && _baglantiBekleniyor; }
    QString oynayanSid() const { return _oynayan ? _oynayan->sid : QString(); }
    QString oynayanAd() const { return _oynayan ? _oynayan->ad : QString(); }
    QString oynayanLogo() const { return _oynayan ? _oynayan->logo : QString(); }
    MedyaOynatici *oynatici() const { return _oynatici; }
    bool duraklatildi() const { return _duraklatildi; }
    QString goruntu() const { return _goruntu; }
    double ses() const { return std::clamp(_oynatici->durum().ses, 0.0, 100.0); }
    void sesAyarla(double ses) { _oynatici->sesAyarla(std::clamp(ses, 0.0, 100.0)); }
    // The playing channel and the category it was chosen in; the one that played before.
    const std::optional<Kanal> &oynayan() const { return _oynayan; }
    const std::optional<QString> &oynayanKat() const { return _oynayanKat; }
    const std::optional<QString> &oncekiKanal() const { return _oncekiKanal; }
    const std::optional<QString> &oncekiKat() const { return _oncekiKat; }

    // The screen opened: the connection protection and watch start. It closed: everything stops.
    void basla();
    void durdur();

    // Plays `kanal`, chosen in category `kat`. A channel zapped to (`zap`) counts as watched once
    // it has stayed current for `kYerlesmeMs`, one chosen at once.
    void oynat(const Kanal &kanal, std::optional<QString> kat, bool zap);
    // The live stream address of `kanal` in the container of the settings.
    static QString akisAdresi(const Kanal &kanal);
    // Opens `kanal`'s stream; a channel asked for while an open is in flight waits, and only the
    // newest waiting one is opened next.
    void acmayaGonder(const Kanal &kanal);
    // Reopens the playing channel's stream (not while paused, reconnecting or just opened).
    QCoro::Task<> yenidenBaglan(QString neden);

    // Another source of the playing channel's stream (catch-up): `adres` gives its address
    // (`konumdan`: at where playback is, for a reconnect), nothing for the live one; `hata` and
    // `bitti` hear the player's error and the stream's end first, true when they dealt with it.
    struct Kaynak {
        std::function<std::optional<QString>(bool konumdan)> adres;
        std::function<bool()> hata;
        std::function<bool(bool kesik)> bitti;
    };
    void kaynakAyarla(Kaynak kaynak) { _kaynak = std::move(kaynak); }
    // Opens the playing channel's stream again at once (from the source, or live), the
    // connection watch starting over; nothing is recorded as watched.
    void yenidenAc();
    // An open of the playing stream is under way: positions still come from the old stream.
    bool acilisSuruyor() const { return _baglantiBekleniyor && !_acilisTamam; }

    Q_INVOKABLE void _sesDili();
    Q_INVOKABLE void _sessiz();
    Q_INVOKABLE void _duraklat();

Q_SIGNALS:
    void oynayanDegisti();
    void sesDegisti();
    void baglantiDegisti();
    // A channel starts playing (before its stream is asked), and its stream is being opened.
    void kanalBasladi(const Kanal &kanal);
    void kanalAciliyor(const Kanal &kanal);
    // A zapped-to channel has settled: it was recorded as watched and its guide is due.
    void yerlesti(const Kanal &kanal);
    // A message for the user.
    void bildirim(const QString &metin);

private:
    // The address the playing channel's stream opens: the source's, else the live one.
    QString _adres(const Kanal &kanal, bool konumdan);
    void _baglantiBekle(bool bekle);
    QCoro::Task<> _acilislariYurut();
    void _bekciTik();
    void _goruntuOku();
    void _goruntuTik();
    QCoro::Task<> _goruntuYaz(int genislik, int yukseklik);
    void _yerlesmeDoldu();

    MedyaOynatici *_oynatici = nullptr;
    OrguDenetimi *_orgu = nullptr;
    bool _durdu = false;
    std::optional<Kanal> _oynayan;
    std::optional<QString> _oynayanKat;
    std::optional<QString> _oncekiKanal, _oncekiKat;
    bool _duraklatildi = false;
    QString _goruntu;
    double _sonSes = 100;
    Zamanlayici _baglantiBekcisi, _goruntuSayaci, _yerlesme;
    int _goruntuTuru = 0;
    qint64 _sonKonum = 0, _sonIlerleme = 0, _sonAcilis = 0;
    int _deneme = 0;
    bool _baglaniyor = false;
    std::optional<Kanal> _bekleyenAcilis;
    bool _aciliyor = false;
    // An open or reopen of the playing stream is waiting for the picture to move; the open
    // itself has completed.
    bool _baglantiBekleniyor = false;
    bool _acilisTamam = false;
    Kaynak _kaynak;
};
