// The media player the screens use: one interface, a libmpv implementation (MpvOynatici) and a
// scripted fake for controller tests.
#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// One audio or subtitle track. `id` is libmpv's track id as text; the pseudo-tracks
// "auto" (the player's own choice) and "no" (none) lead every list.
struct Iz {
    QString id;
    QString baslik;
    QString dil;
    bool operator==(const Iz &) const = default;
};

// HTTP header fields sent with a stream request, in order.
using AkisBasliklari = QList<QPair<QString, QString>>;

// What the player does now; readable at any time without asking the playback library.
struct OynaticiDurumu {
    bool oynuyor = false;        // a stream is loaded and not paused
    bool tamponlaniyor = false;  // waiting for data (opening or cache underrun)
    bool bitti = false;          // the end of the stream was reached
    qint64 konumMs = 0;
    qint64 sureMs = 0;           // 0 while unknown (live streams often have none)
    double ses = 100.0;          // volume 0 .. 100 (the library allows more)
    double hiz = 1.0;
    QString sesIzi = QStringLiteral("auto");
    QString altyaziIzi = QStringLiteral("auto");
    QList<Iz> sesIzleri;
    QList<Iz> altyaziIzleri;
    int genislik = 0;            // picture size; 0 while no picture
    int yukseklik = 0;
};

class MedyaOynatici : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MedyaOynatici() override = default;

    // Opens `adres` with the given HTTP header fields and plays it at once, from `baslangicSn`
    // seconds when given. Completes when the player took the request (true) or refused it
    // (false); how the stream then fares is told by the events below.
    virtual QCoro::Task<bool> ac(QString adres, AkisBasliklari basliklar,
                                 std::optional<double> baslangicSn = std::nullopt) = 0;
    virtual void oynatDuraklat() = 0;
    virtual void durdur() = 0;
    virtual void ara(double saniye) = 0;
    virtual void sesAyarla(double ses) = 0;
    virtual void hizAyarla(double hiz) = 0;
    // Selects a track by id, "auto" or "no".
    virtual void sesIziSec(QString id) = 0;
    virtual void altyaziIziSec(QString id) = 0;

    // Library properties by name, as text. Never throw: a failure is false / no value.
    virtual QCoro::Task<bool> ozellikYaz(QString ad, QString deger) = 0;
    virtual QCoro::Task<std::optional<QString>> ozellikOku(QString ad) = 0;

    // Whether this is the libmpv-backed player (library properties only mean something there).
    virtual bool mpvMi() const { return false; }

    const OynaticiDurumu &durum() const { return _durum; }

    // The title the next open plays ("f…" a film, "b…" an episode, "k…" a channel; empty: none):
    // it starts with the audio and subtitle languages remembered for it (else the default ones),
    // and a track the user picks in it is remembered for it and as the default.
    void baslikAyarla(QString anahtar) { _baslikAnahtari = std::move(anahtar); }
    const QString &baslikAnahtari() const { return _baslikAnahtari; }

Q_SIGNALS:
    void oynuyorDegisti(bool oynuyor);
    // The end of the stream was reached (true); false when a new stream starts. `kesik`: the
    // stream ended before all of it had arrived (the connection was cut), so playback stopped
    // short of the media's end, though the library saw no error.
    void tamamlandi(bool bitti, bool kesik = false);
    void tamponDegisti(bool tamponlaniyor);
    void konumDegisti(qint64 ms);
    void sureDegisti(qint64 ms);
    void sesDegisti(double ses);
    void hizDegisti(double hiz);
    void izlerDegisti();
    void seciliIzDegisti();
    void resimBoyutuDegisti(int genislik, int yukseklik);
    // An error the playback library reported for the stream.
    void hata(QString metin);

protected:
    OynaticiDurumu _durum;
    QString _baslikAnahtari;
};
