#include "oynatici/mpv_oynatici.h"
#include "oynatici/mpv_gozlenen.h"

#include "depolar/dil_tercihleri.h"
#include "temel/gizle.h"
#include "temel/saat.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QThreadPool>

#include <mpv/client.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <vector>

using namespace mpv_ic;

namespace {

// Whether a stream whose reading stopped at `okunan` of `boyut` bytes was cut. A demuxer leaves
// the tail of a whole file unread when it holds no media: an MP4's last bytes, a Matroska
// file's index (read at the start), some hundredths of the file at most.
bool kesikMi(qint64 okunan, qint64 boyut) {
    if (boyut <= 0 || okunan < 0) return false;  // no size: it ends where it ends
    return okunan + std::max<qint64>(256 * 1024, boyut / 200) < boyut;
}

// Header fields travel as "Name: value" lines; a line break in either part would let the
// caller's data add fields of its own.
bool baslikGecerli(const QString &ad, const QString &deger) {
    auto temiz = [](const QString &s) {
        return !s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n'));
    };
    return !ad.isEmpty() && !ad.contains(QLatin1Char(':')) && temiz(ad) && temiz(deger);
}

// A node tree built for one request; mpv copies it, so it only has to live for the call.
struct Dugum {
    std::vector<QByteArray> metinler;
    std::vector<mpv_node> ogeler;
    std::vector<QByteArray> anahtarMetinleri;
    std::vector<char *> anahtarlar;
    mpv_node_list liste{};
    mpv_node kok{};

    void dizi(const QList<QString> &degerler) {
        metinler.reserve(size_t(degerler.size()));
        ogeler.resize(size_t(degerler.size()));
        for (qsizetype i = 0; i < degerler.size(); ++i) {
            metinler.push_back(degerler[i].toUtf8());
            ogeler[size_t(i)].format = MPV_FORMAT_STRING;
            ogeler[size_t(i)].u.string = metinler.back().data();
        }
        liste.num = int(ogeler.size());
        liste.values = ogeler.data();
        kok.format = MPV_FORMAT_NODE_ARRAY;
        kok.u.list = &liste;
    }
};

// Messages of the hardware decoder probe: a machine without a given driver says so at error
// level on every open (through ffmpeg too), and decoding simply goes on in software.
bool donanimYoklamasi(const QString &onEk, const QString &metin) {
    static const QStringList kaynaklar{QStringLiteral("hwdec"), QStringLiteral("vaapi"), QStringLiteral("vdpau"),
                                       QStringLiteral("cuda"), QStringLiteral("vulkan"), QStringLiteral("d3d"),
                                       QStringLiteral("AVHWDeviceContext"), QStringLiteral("libcuda")};
    for (const QString &k : kaynaklar)
        if (onEk.contains(k, Qt::CaseInsensitive) || metin.startsWith(k, Qt::CaseInsensitive)) return true;
    return false;
}

// FFmpeg's subtitle decoders log through libmpv's root "ffmpeg" prefix, their name first
// ("dvbsub: ..."): a broken teletext or caption track of a live stream says nothing of the stream.
bool altyaziCozucusu(const QString &metin) {
    // Decoder names; "srt" is left out, as it is also a network protocol.
    static const QStringList adlar{
        QStringLiteral("dvbsub"),       QStringLiteral("dvb_subtitle"), QStringLiteral("dvdsub"),
        QStringLiteral("pgssub"),       QStringLiteral("hdmv_pgs_subtitle"), QStringLiteral("xsub"),
        QStringLiteral("cc_dec"),       QStringLiteral("eia_608"),      QStringLiteral("teletext"),
        QStringLiteral("dvb_teletext"), QStringLiteral("libzvbi_teletextdec"), QStringLiteral("arib_caption"),
        QStringLiteral("libaribb24"),   QStringLiteral("subrip"),       QStringLiteral("ass"),
        QStringLiteral("ssa"),          QStringLiteral("webvtt"),       QStringLiteral("mov_text"),
        QStringLiteral("microdvd"),     QStringLiteral("subviewer"),    QStringLiteral("subviewer1"),
        QStringLiteral("sami"),         QStringLiteral("realtext"),     QStringLiteral("jacosub"),
        QStringLiteral("mpl2"),         QStringLiteral("pjs"),          QStringLiteral("stl"),
        QStringLiteral("vplayer"),      QStringLiteral("text")};
    const qsizetype iki = metin.indexOf(u':');
    return iki > 0 && adlar.contains(metin.left(iki));
}

}  // namespace

// Kept: the input side, that is opening the stream ("stream", a local file's "file"), reading it
// from the network (FFmpeg's protocols, through the root "ffmpeg" prefix: "tcp: ...",
// "http: ...") and demuxing it ("demux", "lavf", "ffmpeg/demuxer"). Dropped: the outputs ("ao",
// "vo" and their drivers, "cplayer"'s "no sound"), the decoders ("ad", "vd", "ffmpeg/audio",
// "ffmpeg/video": a live stream spliced by FFmpeg's reconnect options says "Error decoding audio."
// while the sound goes on), subtitles ("sub", "osd", libass, FFmpeg's subtitle decoders), the
// hardware decoder probe, scripts and anything else. The end of the stream with an error is told
// by its end-file event, not here.
QString MpvOynatici::gunlukSatiri(const QString &satir) {
    static const QRegularExpression yol(QStringLiteral("(/(?:live|movie|series|timeshift)/)[^/\\s?#]+/[^/\\s?#]+/"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sorgu(QStringLiteral("\\b(username|password)=[^&\\s#'\"]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString s = satir;
    s.replace(yol, QStringLiteral("\\1***/***/"));
    s.replace(sorgu, QStringLiteral("\\1=***"));
    return Gizle::metin(s);
}

qint64 MpvOynatici::_milisaniye(double saniye) {
    constexpr double kYil = 366.0 * 24 * 3600;
    if (!std::isfinite(saniye) || saniye < 0 || saniye > kYil) return 0;
    return qint64(saniye * 1000.0);
}

bool MpvOynatici::akisHatasi(const QString &onEk, const QString &metin) {
    static const QStringList girdi{QStringLiteral("stream"), QStringLiteral("file"), QStringLiteral("demux"),
                                   QStringLiteral("lavf"), QStringLiteral("ffmpeg"), QStringLiteral("ffmpeg/demuxer")};
    // "ffmpeg/audio" and "ffmpeg/video" are no children of "ffmpeg" here.
    const bool girdiden = std::any_of(girdi.cbegin(), girdi.cend(), [&](const QString &g) {
        return onEk == g || (g != u"ffmpeg" && onEk.startsWith(g + u'/'));
    });
    if (!girdiden || donanimYoklamasi(onEk, metin)) return false;
    return !(onEk == u"ffmpeg" && altyaziCozucusu(metin));
}

// -- the shared core ------------------------------------------------------------------------

MpvCekirdek::~MpvCekirdek() {
    // Stopping the core waits for its threads; that must not hold up the interface.
    mpv_handle *h = _h;
    QThreadPool::globalInstance()->start([h] { mpv_terminate_destroy(h); });
}

void MpvCekirdek::sahipAyarla(MpvOynatici *sahip) {
    std::lock_guard kilit(_kilit);
    _sahip = sahip;
}

void MpvCekirdek::cizimHazir() {
    std::lock_guard kilit(_kilit);
    if (_sahip) QMetaObject::invokeMethod(_sahip, "_cizimBaglandi", Qt::QueuedConnection);
}

// -- awaiting replies -----------------------------------------------------------------------

struct MpvOynatici::Bekleyici {
    std::shared_ptr<Bekleyen> b;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept { b->devam = h; }
    Bekleyen await_resume() const { return *b; }
};

MpvOynatici::Bekleyici MpvOynatici::_istek(std::shared_ptr<Bekleyen> b) {
    return Bekleyici{std::move(b)};
}

std::shared_ptr<MpvOynatici::Bekleyen> MpvOynatici::_yeniBekleyen(quint64 &kimlik) {
    kimlik = ++_sonKimlik;
    auto b = std::make_shared<Bekleyen>();
    _bekleyenler.emplace(kimlik, b);
    return b;
}

namespace {
// Resumes the awaiting coroutine from the event loop, never from inside the player's own code:
// the caller may well destroy the player.
void devamEt(std::shared_ptr<MpvOynatici::Bekleyen> b) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [b] {
            auto h = std::exchange(b->devam, {});
            if (h) h.resume();
        },
        Qt::QueuedConnection);
}
}  // namespace

void MpvOynatici::_tamamla(quint64 kimlik, int hata, std::optional<QString> deger) {
    auto it = _bekleyenler.find(kimlik);
    if (it == _bekleyenler.end()) return;
    auto b = it->second;
    _bekleyenler.erase(it);
    b->hata = hata;
    b->deger = std::move(deger);
    devamEt(b);
}

// -- life -----------------------------------------------------------------------------------

MpvOynatici::MpvOynatici(OynaticiSecenekleri secenekler, QObject *ebeveyn)
    : MedyaOynatici(ebeveyn), _secenekler(std::move(secenekler)) {
    // libmpv parses and prints numbers with the C locale only.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *h = mpv_create();
    if (!h) {
        qWarning("oynatıcı: libmpv başlatılamadı");
        return;
    }
    auto secenek = [h](const char *ad, const QString &deger) {
        mpv_set_option_string(h, ad, deger.toUtf8().constData());
    };
    secenek("vo", _secenekler.goruntu ? QStringLiteral("libmpv") : QStringLiteral("null"));
    if (!_secenekler.sesCikisi) secenek("ao", QStringLiteral("null"));
    secenek("hwdec", _secenekler.hwdec);
    secenek("demuxer-max-bytes", QString::number(_secenekler.tamponBayt));
    secenek("demuxer-max-back-bytes", QString::number(_secenekler.tamponBayt));
    if (!_secenekler.baslik.isEmpty()) secenek("title", _secenekler.baslik);
    secenek("idle", QStringLiteral("yes"));
    secenek("keep-open", QStringLiteral("no"));
    // Stream addresses come from the provider: never hand them to an external downloader, and
    // run no scripts of the library's own.
    secenek("ytdl", QStringLiteral("no"));
    secenek("load-scripts", QStringLiteral("no"));
    secenek("osc", QStringLiteral("no"));
    secenek("input-default-bindings", QStringLiteral("no"));
    secenek("input-vo-keyboard", QStringLiteral("no"));
    secenek("audio-client-name", QStringLiteral("Pelinor TV"));
    if (mpv_initialize(h) < 0) {
        qWarning("oynatıcı: libmpv hazırlanamadı");
        mpv_terminate_destroy(h);
        return;
    }
    _cekirdek = std::make_shared<MpvCekirdek>(h);
    _cekirdek->sahipAyarla(this);
    char *ajan = mpv_get_property_string(h, "user-agent");
    _varsayilanAjan = metin(ajan);
    mpv_free(ajan);
    mpv_request_log_messages(h, "error");

    mpv_observe_property(h, Duraklat, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(h, Konum, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Sure, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Ses, "volume", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Hiz, "speed", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, IzListesi, "track-list", MPV_FORMAT_NODE);
    mpv_observe_property(h, SesIzi, "aid", MPV_FORMAT_STRING);
    mpv_observe_property(h, AltyaziIzi, "sid", MPV_FORMAT_STRING);
    mpv_observe_property(h, Genislik, "video-params/w", MPV_FORMAT_INT64);
    mpv_observe_property(h, Yukseklik, "video-params/h", MPV_FORMAT_INT64);
    mpv_observe_property(h, OnbellekBekliyor, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(h, OkunanBayt, "stream-pos", MPV_FORMAT_INT64);
    mpv_observe_property(h, AkisBoyutu, "stream-end", MPV_FORMAT_INT64);
    _konumYayini.start();
    mpv_set_wakeup_callback(h, &MpvOynatici::_uyandir, this);
}

MpvOynatici::~MpvOynatici() {
    if (_cekirdek) {
        // After these two calls libmpv can no longer reach this object.
        mpv_set_wakeup_callback(_cekirdek->tutamac(), nullptr, nullptr);
        _cekirdek->sahipAyarla(nullptr);
        mpv_command_string(_cekirdek->tutamac(), "stop");
    }
    // Waiting callers learn that their request failed; they resume from the event loop.
    for (auto &[kimlik, b] : _bekleyenler) {
        b->hata = MPV_ERROR_UNINITIALIZED;
        devamEt(b);
    }
    for (auto &b : _cizimBekleyenler) {
        b->hata = MPV_ERROR_UNINITIALIZED;
        devamEt(b);
    }
}

void MpvOynatici::_uyandir(void *veri) {
    // libmpv's thread: only queue the draining onto the owner's thread.
    QMetaObject::invokeMethod(static_cast<MpvOynatici *>(veri), "_bosalt", Qt::QueuedConnection);
}

void MpvOynatici::_cizimBaglandi() {
    _cizimVar = true;
    auto bekleyenler = std::exchange(_cizimBekleyenler, {});
    for (auto &b : bekleyenler) {
        b->hata = 0;
        devamEt(b);
    }
}

// -- requests -------------------------------------------------------------------------------

QCoro::Task<bool> MpvOynatici::ac(QString adres, AkisBasliklari basliklar, std::optional<double> baslangicSn) {
    if (!_cekirdek) co_return false;
    // Only network streams: libmpv would take a file name, a "file://" address or one of its own
    // protocols ("av://", "lavfi://") just as readily.
    if (!adres.startsWith(QLatin1String("http://")) && !adres.startsWith(QLatin1String("https://"))) {
        qWarning() << "oynatıcı: yalnız http ve https adresleri açılır";
        co_return false;
    }
    const quint64 bu = ++_acilis;
    QString ajan = _varsayilanAjan;
    QList<QString> alanlar;
    for (const auto &[ad, deger] : basliklar) {
        if (!baslikGecerli(ad, deger)) {
            qWarning() << "oynatıcı: geçersiz başlık alanı reddedildi";
            co_return false;
        }
        if (ad.compare(QLatin1String("User-Agent"), Qt::CaseInsensitive) == 0)
            ajan = deger;
        else
            alanlar.append(ad + QStringLiteral(": ") + deger);
    }

    bool resimsiz = false;
    if (_secenekler.goruntu && !_cizimVar) {
        // The picture goes to the video view's render context; libmpv gives up the video of a
        // stream opened before that exists, so the open waits for the view.
        // Not without bound: a view that is hidden or has no size never makes one, and the
        // open then goes ahead without it.
        auto b = std::make_shared<Bekleyen>();
        _cizimBekleyenler.push_back(b);
        QPointer<MpvOynatici> ben(this);
        auto *sinir = new Zamanlayici(this);
        connect(sinir, &Zamanlayici::doldu, this, [this, b, sinir] {
            sinir->deleteLater();
            const auto it = std::find(_cizimBekleyenler.begin(), _cizimBekleyenler.end(), b);
            if (it == _cizimBekleyenler.end()) return;
            _cizimBekleyenler.erase(it);
            qDebug("oynatıcı: no video view drew within %d ms; opening without a picture", kCizimBeklemeMs);
            b->hata = 1;  // went ahead without the view
            devamEt(b);
        });
        sinir->baslat(kCizimBeklemeMs);
        auto bekle = _istek(b);
        const Bekleyen sonuc = co_await bekle;
        if (sonuc.hata < 0 || !ben) co_return false;
        if (bu != _acilis) co_return false;  // a newer open took over meanwhile
        resimsiz = sonuc.hata == 1;
    }

    mpv_handle *h = _cekirdek->tutamac();
    // Without a render context the video output cannot start, and libmpv would end the whole
    // stream for it: such an open plays without its picture; the next one tries again.
    QByteArray vid = resimsiz ? QByteArrayLiteral("no") : QByteArrayLiteral("auto");
    char *vidC = vid.data();
    if (_secenekler.goruntu) mpv_set_property_async(h, 0, "vid", MPV_FORMAT_STRING, &vidC);
    QByteArray ajanMetni = ajan.toUtf8();
    char *ajanC = ajanMetni.data();
    mpv_set_property_async(h, 0, "user-agent", MPV_FORMAT_STRING, &ajanC);
    Dugum alanDugumu;
    alanDugumu.dizi(alanlar);
    mpv_set_property_async(h, 0, "http-header-fields", MPV_FORMAT_NODE, &alanDugumu.kok);
    int hayir = 0;
    mpv_set_property_async(h, 0, "pause", MPV_FORMAT_FLAG, &hayir);
    // The tracks: the title's remembered languages, then the default ones. A track id picked in
    // the stream before means nothing in this one, so the choice starts again from "auto"
    // (or no subtitles, when that is what was picked last).
    // A player told no title (radio, tests of the player itself) keeps to the stream's defaults.
    const bool baslikli = !_baslikAnahtari.isEmpty();
    QStringList altyazilar = baslikli ? DilTercihleri::altyaziDilleri(_baslikAnahtari) : QStringList();
    const bool altyaziKapali = !altyazilar.isEmpty() && altyazilar.first() == DilTercihleri::kAltyaziYok;
    altyazilar.removeAll(DilTercihleri::kAltyaziYok);
    QByteArray alang = (baslikli ? DilTercihleri::sesDilleri(_baslikAnahtari) : QStringList()).join(u',').toUtf8(), slang = altyazilar.join(u',').toUtf8();
    QByteArray aid = QByteArrayLiteral("auto"), sid = altyaziKapali ? QByteArrayLiteral("no") : QByteArrayLiteral("auto");
    char *alangC = alang.data(), *slangC = slang.data(), *aidC = aid.data(), *sidC = sid.data();
    mpv_set_property_async(h, 0, "alang", MPV_FORMAT_STRING, &alangC);
    mpv_set_property_async(h, 0, "slang", MPV_FORMAT_STRING, &slangC);
    mpv_set_property_async(h, 0, "aid", MPV_FORMAT_STRING, &aidC);
    mpv_set_property_async(h, 0, "sid", MPV_FORMAT_STRING, &sidC);

    // loadfile with named arguments: the per-file options travel as a map.
    QByteArray adresMetni = adres.toUtf8();
    QByteArray baslangicMetni = baslangicSn ? QByteArray::number(*baslangicSn, 'f', 3) : QByteArray();
    char adK[] = "name", urlK[] = "url", bayrakK[] = "flags", secK[] = "options", basK[] = "start";
    char loadfile[] = "loadfile", replace[] = "replace";
    mpv_node secDeger{};
    secDeger.format = MPV_FORMAT_STRING;
    secDeger.u.string = baslangicMetni.data();
    char *secAnahtar[] = {basK};
    mpv_node_list secListe{baslangicSn ? 1 : 0, &secDeger, secAnahtar};
    mpv_node degerler[4]{};
    degerler[0].format = MPV_FORMAT_STRING;
    degerler[0].u.string = loadfile;
    degerler[1].format = MPV_FORMAT_STRING;
    degerler[1].u.string = adresMetni.data();
    degerler[2].format = MPV_FORMAT_STRING;
    degerler[2].u.string = replace;
    degerler[3].format = MPV_FORMAT_NODE_MAP;
    degerler[3].u.list = &secListe;
    char *anahtarlar[] = {adK, urlK, bayrakK, secK};
    mpv_node_list liste{4, degerler, anahtarlar};
    mpv_node komut{};
    komut.format = MPV_FORMAT_NODE_MAP;
    komut.u.list = &liste;

    quint64 kimlik = 0;
    auto b = _yeniBekleyen(kimlik);
    _yeniBekleniyor = true;
    if (mpv_command_node_async(h, kimlik, &komut) < 0) {
        _bekleyenler.erase(kimlik);
        _yeniBekleniyor = false;
        co_return false;
    }
    auto bekle = _istek(b);
    const Bekleyen sonuc = co_await bekle;
    co_return sonuc.hata >= 0;
}

void MpvOynatici::_komut(const QList<QString> &argumanlar) {
    if (!_cekirdek) return;
    std::vector<QByteArray> metinler;
    std::vector<const char *> dizi;
    for (const QString &a : argumanlar) metinler.push_back(a.toUtf8());
    for (const QByteArray &m : metinler) dizi.push_back(m.constData());
    dizi.push_back(nullptr);
    mpv_command_async(_cekirdek->tutamac(), 0, dizi.data());
}

void MpvOynatici::oynatDuraklat() {
    _komut({QStringLiteral("cycle"), QStringLiteral("pause")});
}

void MpvOynatici::durdur() {
    _komut({QStringLiteral("stop")});
}

void MpvOynatici::ara(double saniye) {
    _komut({QStringLiteral("seek"), QString::number(saniye, 'f', 3), QStringLiteral("absolute")});
}

void MpvOynatici::sesAyarla(double ses) {
    if (!_cekirdek) return;
    mpv_set_property_async(_cekirdek->tutamac(), 0, "volume", MPV_FORMAT_DOUBLE, &ses);
    // Known at once, so a read right after the change sees it.
    if (_durum.ses != ses) {
        _durum.ses = ses;
        emit sesDegisti(ses);
    }
}

void MpvOynatici::hizAyarla(double hiz) {
    if (!_cekirdek) return;
    mpv_set_property_async(_cekirdek->tutamac(), 0, "speed", MPV_FORMAT_DOUBLE, &hiz);
}

void MpvOynatici::sesIziSec(QString id) {
    if (!_cekirdek) return;
    QByteArray m = id.toUtf8();
    char *c = m.data();
    mpv_set_property_async(_cekirdek->tutamac(), 0, "aid", MPV_FORMAT_STRING, &c);
    _durum.sesIzi = id;
    for (const Iz &iz : _durum.sesIzleri)
        if (iz.id == id && id != u"auto" && id != u"no") DilTercihleri::sesSecildi(_baslikAnahtari, iz.dil);
    emit seciliIzDegisti();
}

void MpvOynatici::altyaziIziSec(QString id) {
    if (!_cekirdek) return;
    QByteArray m = id.toUtf8();
    char *c = m.data();
    mpv_set_property_async(_cekirdek->tutamac(), 0, "sid", MPV_FORMAT_STRING, &c);
    _durum.altyaziIzi = id;
    if (id == DilTercihleri::kAltyaziYok) DilTercihleri::altyaziSecildi(_baslikAnahtari, id);
    for (const Iz &iz : _durum.altyaziIzleri)
        if (iz.id == id && id != u"auto" && id != u"no") DilTercihleri::altyaziSecildi(_baslikAnahtari, iz.dil);
    emit seciliIzDegisti();
}

QCoro::Task<bool> MpvOynatici::ozellikYaz(QString ad, QString deger) {
    if (!_cekirdek) co_return false;
    QByteArray adMetni = ad.toUtf8();
    QByteArray degerMetni = deger.toUtf8();
    char *c = degerMetni.data();
    quint64 kimlik = 0;
    auto b = _yeniBekleyen(kimlik);
    if (mpv_set_property_async(_cekirdek->tutamac(), kimlik, adMetni.constData(), MPV_FORMAT_STRING, &c) < 0) {
        _bekleyenler.erase(kimlik);
        co_return false;
    }
    auto bekle = _istek(b);
    const Bekleyen sonuc = co_await bekle;
    co_return sonuc.hata >= 0;
}

QCoro::Task<std::optional<QString>> MpvOynatici::ozellikOku(QString ad) {
    if (!_cekirdek) co_return std::nullopt;
    QByteArray adMetni = ad.toUtf8();
    quint64 kimlik = 0;
    auto b = _yeniBekleyen(kimlik);
    if (mpv_get_property_async(_cekirdek->tutamac(), kimlik, adMetni.constData(), MPV_FORMAT_STRING) < 0) {
        _bekleyenler.erase(kimlik);
        co_return std::nullopt;
    }
    auto bekle = _istek(b);
    const Bekleyen sonuc = co_await bekle;
    if (sonuc.hata < 0) co_return std::nullopt;
    std::optional<QString> deger = sonuc.deger;
    co_return deger;
}

// -- events ---------------------------------------------------------------------------------

void MpvOynatici::_bosalt() {
    if (!_cekirdek) return;
    QPointer<MpvOynatici> ben(this);
    // Each event updates the state first; then its signals go out one by one. A handler may
    // dispose of the player: then nothing more is touched.
    while (ben) {
        mpv_event *olay = mpv_wait_event(_cekirdek->tutamac(), 0);
        if (olay->event_id == MPV_EVENT_NONE) break;
        _olay(olay);
        auto yayinlar = std::exchange(_yayinlar, {});
        for (auto &yayin : yayinlar) {
            if (!ben) return;
            yayin();
        }
    }
}

void MpvOynatici::_olay(void *o) {
    auto *olay = static_cast<mpv_event *>(o);
    switch (olay->event_id) {
    case MPV_EVENT_SET_PROPERTY_REPLY:
    case MPV_EVENT_COMMAND_REPLY:
        _tamamla(olay->reply_userdata, olay->error, std::nullopt);
        break;
    case MPV_EVENT_GET_PROPERTY_REPLY: {
        std::optional<QString> deger;
        auto *p = static_cast<mpv_event_property *>(olay->data);
        if (olay->error >= 0 && p && p->format == MPV_FORMAT_STRING && p->data)
            deger = metin(*static_cast<char **>(p->data));
        _tamamla(olay->reply_userdata, olay->error, deger);
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE:
        _ozellik(olay->reply_userdata, olay->data);
        break;
    case MPV_EVENT_START_FILE: {
        auto *s = static_cast<mpv_event_start_file *>(olay->data);
        _oge = s ? s->playlist_entry_id : -1;
        _yeniBekleniyor = false;
        _yukleniyor = true;
        _yuklu = false;
        _durum.konumMs = 0;
        _durum.sureMs = 0;
        _okunanBayt = _akisBoyutu = -1;
        if (_durum.bitti) {
            _durum.bitti = false;
            _yayinla([=, this] { emit tamamlandi(false); });
        }
        _tamponGuncelle();
        _oynuyorGuncelle();
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        _yuklu = true;
        _oynuyorGuncelle();
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        _yukleniyor = false;
        _tamponGuncelle();
        break;
    case MPV_EVENT_END_FILE: {
        auto *e = static_cast<mpv_event_end_file *>(olay->data);
        if (!e || e->playlist_entry_id != _oge) break;  // an older stream's end
        _yuklu = false;
        _yukleniyor = false;
        _tamponGuncelle();
        _oynuyorGuncelle();
        // Without a sound device (or a video output) libmpv plays the stream without it to the
        // end, and then reports that end as an error of that output: it is still the end.
        const bool cikisHatasi = e->reason == MPV_END_FILE_REASON_ERROR &&
                                 (e->error == MPV_ERROR_AO_INIT_FAILED || e->error == MPV_ERROR_VO_INIT_FAILED);
        // libmpv ends a stream whose connection was cut as at its end, without an error (the
        // network layer's complaint comes as a log line): the bytes read against the stream's
        // size tell the two apart. A stream without a size ends where it ends.
        if (e->reason == MPV_END_FILE_REASON_EOF || cikisHatasi) {
            const bool kesik = kesikMi(_okunanBayt, _akisBoyutu);
            _durum.bitti = true;
            _yayinla([=, this] { emit tamamlandi(true, kesik); });
        } else if (e->reason == MPV_END_FILE_REASON_ERROR && !_yeniBekleniyor) {
            const QString neden = QStringLiteral("Akış açılamadı: ") + metin(mpv_error_string(e->error));
            _yayinla([=, this] { emit hata(neden); });
        }
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        auto *m = static_cast<mpv_event_log_message *>(olay->data);
        if (m && m->log_level <= MPV_LOG_LEVEL_ERROR) {
            const QString onEk = metin(m->prefix), yazi = metin(m->text).trimmed();
            const QString satir = gunlukSatiri(QLatin1Char('[') + onEk + QStringLiteral("] ") + yazi);
            if (akisHatasi(onEk, yazi) && !_yeniBekleniyor) _yayinla([=, this] { emit hata(satir); });
            else qDebug().noquote() << "oynatıcı:" << satir;
        }
        break;
    }
    case MPV_EVENT_SHUTDOWN:
        _yuklu = false;
        _oynuyorGuncelle();
        break;
    default:
        break;
    }
}
