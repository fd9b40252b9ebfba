// The libmpv-backed media player. libmpv runs its own threads; this object lives on the
// interface thread, and every event reaches it there.
#pragma once

#include "oynatici/medya_oynatici.h"

#include <QElapsedTimer>
#include <QPointer>

#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

struct mpv_handle;
struct mpv_node;
class MpvOynatici;

// What a player is created with.
struct OynaticiSecenekleri {
    qint64 tamponBayt = 32LL * 1048576;  // demuxer cache, forward and back
    QString baslik;                      // libmpv "title"
    QString hwdec = QStringLiteral("auto-safe");
    bool goruntu = true;                 // drawn by a VideoGorunum; false: no picture at all
    bool sesCikisi = true;               // false: no audio device (tests, benchmarks)
};

// The libmpv core, shared by the player and the video view's renderer: the core is destroyed
// when the last of them lets go, so the render context is always freed first.
class MpvCekirdek {
public:
    explicit MpvCekirdek(mpv_handle *h) : _h(h) {}
    ~MpvCekirdek();
    MpvCekirdek(const MpvCekirdek &) = delete;
    MpvCekirdek &operator=(const MpvCekirdek &) = delete;

    mpv_handle *tutamac() const { return _h; }

    // Called by the renderer (any thread) once it can draw: the player's pending open may go on.
    void cizimHazir();
    void sahipAyarla(MpvOynatici *sahip);

private:
    mpv_handle *_h;
    std::mutex _kilit;
    MpvOynatici *_sahip = nullptr;
};

class MpvOynatici final : public MedyaOynatici {
    Q_OBJECT
public:
    // How long an open of a player with a picture waits for its video view to be able to draw.
    static constexpr int kCizimBeklemeMs = 3000;

    explicit MpvOynatici(OynaticiSecenekleri secenekler = {}, QObject *ebeveyn = nullptr);
    ~MpvOynatici() override;

    QCoro::Task<bool> ac(QString adres, AkisBasliklari basliklar,
                         std::optional<double> baslangicSn = std::nullopt) override;
    void oynatDuraklat() override;
    void durdur() override;
    void ara(double saniye) override;
    void sesAyarla(double ses) override;
    void hizAyarla(double hiz) override;
    void sesIziSec(QString id) override;
    void altyaziIziSec(QString id) override;
    QCoro::Task<bool> ozellikYaz(QString ad, QString deger) override;
    QCoro::Task<std::optional<QString>> ozellikOku(QString ad) override;
    bool mpvMi() const override { return true; }

    // Whether an error-level log line of libmpv (its prefix and text) tells of the stream itself,
    // and goes out as an error event; every other line only goes to the debug output.
    static bool akisHatasi(const QString &onEk, const QString &metin);
    // A log line of libmpv as it may be written or passed on: the account's name and password
    // taken out of stream paths ("live/NAME/PASSWORD/…", also "movie/", "series/",
    // "timeshift/") and queries ("username=…", "password=…"), then the server addresses masked.
    static QString gunlukSatiri(const QString &satir);
    // A time of libmpv in seconds as milliseconds; 0 (unknown) when it is not finite, below 0 or
    // beyond a year.
    static qint64 _milisaniye(double saniye);

    // False when libmpv could not be created or initialised; every request then fails.
    bool hazirMi() const { return bool(_cekirdek); }
    std::shared_ptr<MpvCekirdek> cekirdek() const { return _cekirdek; }
    const OynaticiSecenekleri &secenekler() const { return _secenekler; }

    // A request to libmpv awaiting its reply.
    struct Bekleyen {
        std::coroutine_handle<> devam;
        int hata = -1;
        std::optional<QString> deger;
    };

private Q_SLOTS:
    void _bosalt();
    void _cizimBaglandi();

private:
    friend class MpvCekirdek;
    struct Bekleyici;
    Bekleyici _istek(std::shared_ptr<Bekleyen> b);
    std::shared_ptr<Bekleyen> _yeniBekleyen(quint64 &kimlik);
    void _tamamla(quint64 kimlik, int hata, std::optional<QString> deger);
    void _komut(const QList<QString> &argumanlar);
    void _olay(void *olay);
    void _ozellik(quint64 kimlik, const void *ozellik);
    void _izleriOku(const mpv_node *liste);
    void _oynuyorGuncelle();
    void _tamponGuncelle();
    // Signals of the event being handled, sent once the state is whole.
    void _yayinla(std::function<void()> yayin) { _yayinlar.push_back(std::move(yayin)); }
    static void _uyandir(void *veri);

    OynaticiSecenekleri _secenekler;
    std::shared_ptr<MpvCekirdek> _cekirdek;
    QString _varsayilanAjan;  // libmpv's own user agent, used when a request names none
    std::unordered_map<quint64, std::shared_ptr<Bekleyen>> _bekleyenler;
    std::vector<std::shared_ptr<Bekleyen>> _cizimBekleyenler;
    std::vector<std::function<void()>> _yayinlar;
    quint64 _sonKimlik = 1000;
    quint64 _acilis = 0;         // raised by every open; an older open waiting for the view gives up
    bool _cizimVar = false;
    bool _duraklatildi = false;
    bool _yuklu = false;         // between file-loaded and end-file
    bool _yukleniyor = false;    // between start-file and the first playback restart
    // A new stream was asked for and has not started yet: the old one's positions and errors
    // that still come in meanwhile are not the new one's.
    bool _yeniBekleniyor = false;
    bool _onbellekBekliyor = false;
    qint64 _oge = -1;            // playlist entry id of the current stream
    // How far the current stream was read and its size in bytes (-1 while unknown): a stream
    // that ends short of its size was cut.
    qint64 _okunanBayt = -1, _akisBoyutu = -1;
    QElapsedTimer _konumYayini;
};
