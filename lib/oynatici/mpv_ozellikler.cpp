// The libmpv player: its observed properties (pause, position, length, volume, speed, tracks,
// picture size, buffering and how far the stream was read) turned into its state and signals.
#include "oynatici/mpv_oynatici.h"
#include "oynatici/mpv_gozlenen.h"

#include <mpv/client.h>

#include <cmath>

using namespace mpv_ic;

// Each case copies one observed value into _durum or a private field, and its signal is queued
// through _yayinla() instead of being emitted here, so a listener doesn't run in the middle of an
// event. The four readers below yield 0, false or an empty string when the value is unavailable or
// has another format.
void MpvOynatici::_ozellik(quint64 kimlik, const void *v) {
    auto *p = static_cast<const mpv_event_property *>(v);
    // libmpv reports an unavailable property with MPV_FORMAT_NONE. Cases where the fallback would
    // pass for a real value test this flag themselves.
    const bool var = p->format != MPV_FORMAT_NONE && p->data;
    auto reel = [&] { return var && p->format == MPV_FORMAT_DOUBLE ? *static_cast<double *>(p->data) : 0.0; };
    auto bayrak = [&] { return var && p->format == MPV_FORMAT_FLAG && *static_cast<int *>(p->data) != 0; };
    auto tam = [&] { return var && p->format == MPV_FORMAT_INT64 ? *static_cast<int64_t *>(p->data) : 0; };
    auto yazi = [&] { return var && p->format == MPV_FORMAT_STRING ? metin(*static_cast<char **>(p->data)) : QString(); };
    switch (kimlik) {
    case Duraklat:
        _duraklatildi = bayrak();
        _oynuyorGuncelle();
        break;
    case Konum: {
        const qint64 ms = _milisaniye(reel());
        if (ms == _durum.konumMs) break;
        // Stored before the checks below, so _durum is current even when no signal goes out. With
        // changes 40, 80 and 120 ms after the last signal, only the third is sent, and it restarts
        // the clock.
        _durum.konumMs = ms;
        // Every frame moves the position: tell listeners about ten times a second; not the old
        // stream's, while a new one is on its way.
        if (_yeniBekleniyor) break;
        // A position that became unavailable skips the 100 ms limit, so listeners hear of the fall
        // to 0 at once.
        if (!var || _konumYayini.elapsed() >= 100) {
            _konumYayini.restart();
            _yayinla([=, this] { emit konumDegisti(ms); });
        }
        break;
    }
    case Sure: {
        const qint64 ms = _milisaniye(reel());
        if (ms != _durum.sureMs) {
            _durum.sureMs = ms;
            _yayinla([=, this] { emit sureDegisti(ms); });
        }
        break;
    }
    case Ses:
        // Volume and speed keep their last value while unavailable; otherwise the 0.0 fallback
        // would be announced as a real setting.
        if (var && reel() != _durum.ses) {
            _durum.ses = reel();
            _yayinla([=, this] { emit sesDegisti(_durum.ses); });
        }
        break;
    case Hiz:
        if (var && reel() != _durum.hiz) {
            _durum.hiz = reel();
            _yayinla([=, this] { emit hizDegisti(_durum.hiz); });
        }
        break;
    case IzListesi:
        _izleriOku(var && p->format == MPV_FORMAT_NODE ? static_cast<const mpv_node *>(p->data) : nullptr);
        break;
    case SesIzi:
    case AltyaziIzi: {
        // An unavailable selection counts as "no", the id of the entry that _izleriOku() puts in
        // both lists.
        QString id = var ? yazi() : QStringLiteral("no");
        QString &hedef = kimlik == SesIzi ? _durum.sesIzi : _durum.altyaziIzi;
        if (id != hedef) {
            hedef = id;
            _yayinla([this] { emit seciliIzDegisti(); });
        }
        break;
    }
    case Genislik:
    case Yukseklik: {
        // Width and height arrive as separate properties, and the signal reads both from _durum
        // when it is sent. If 1280x720 becomes 1920x1080 and both changes are handled before the
        // queue is sent, two signals go out, each with 1920x1080.
        const int deger = int(tam());
        int &hedef = kimlik == Genislik ? _durum.genislik : _durum.yukseklik;
        if (deger != hedef) {
            hedef = deger;
            _yayinla([=, this] { emit resimBoyutuDegisti(_durum.genislik, _durum.yukseklik); });
        }
        break;
    }
    case OnbellekBekliyor:
        _onbellekBekliyor = bayrak();
        _tamponGuncelle();
        break;
    case OkunanBayt:
    case AkisBoyutu:
        // Both become unavailable as the stream closes, just before its end: the last known
        // values stand.
        if (var) (kimlik == OkunanBayt ? _okunanBayt : _akisBoyutu) = tam();
        break;
    default:
        break;
    }
}

void MpvOynatici::_izleriOku(const mpv_node *liste) {
    // Both lists start with these two choices, so a null or malformed list still leaves "auto" and
    // "no" to select.
    QList<Iz> ses{{QStringLiteral("auto"), {}, {}}, {QStringLiteral("no"), {}, {}}};
    QList<Iz> altyazi = ses;
    if (liste && liste->format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < liste->u.list->num; ++i) {
            const mpv_node &iz = liste->u.list->values[i];
            if (iz.format != MPV_FORMAT_NODE_MAP) continue;
            QString tur;
            Iz yeni;
            for (int j = 0; j < iz.u.list->num; ++j) {
                const QByteArray anahtar(iz.u.list->keys[j]);
                const mpv_node &d = iz.u.list->values[j];
                // The id is an integer, so it is taken before the format check that skips
                // everything but strings; the branches after that check may then read d.u.string.
                // A map with id 2, type "audio" and lang "tr" becomes an audio entry with id "2"
                // and dil "tr".
                if (anahtar == "id" && d.format == MPV_FORMAT_INT64)
                    yeni.id = QString::number(d.u.int64);
                else if (d.format != MPV_FORMAT_STRING)
                    continue;
                else if (anahtar == "type")
                    tur = metin(d.u.string);
                else if (anahtar == "title")
                    yeni.baslik = metin(d.u.string);
                else if (anahtar == "lang")
                    yeni.dil = metin(d.u.string);
            }
            if (tur == QLatin1String("audio"))
                ses.append(yeni);
            else if (tur == QLatin1String("sub"))
                altyazi.append(yeni);
        }
    }
    // Comparing whole lists keeps a repeated, identical track list silent.
    if (ses != _durum.sesIzleri || altyazi != _durum.altyaziIzleri) {
        _durum.sesIzleri = ses;
        _durum.altyaziIzleri = altyazi;
        _yayinla([this] { emit izlerDegisti(); });
    }
}

// Has to run after each change of _yuklu or _duraklatildi, as it derives the playing state from
// both. Buffering plays no part: a stream waiting for its cache still counts as playing.
void MpvOynatici::_oynuyorGuncelle() {
    const bool oynuyor = _yuklu && !_duraklatildi;
    if (oynuyor != _durum.oynuyor) {
        _durum.oynuyor = oynuyor;
        _yayinla([=, this] { emit oynuyorDegisti(oynuyor); });
    }
    // Without a loaded stream the old picture size no longer holds. Once both are 0 the condition
    // fails, so 0x0 is announced a single time.
    if (!_yuklu && (_durum.genislik || _durum.yukseklik)) {
        _durum.genislik = _durum.yukseklik = 0;
        _yayinla([=, this] { emit resimBoyutuDegisti(0, 0); });
    }
}

void MpvOynatici::_tamponGuncelle() {
    // Two causes share one flag: if loading ends while the cache is still waiting, the result
    // stays true and no signal is sent.
    const bool tampon = _yukleniyor || _onbellekBekliyor;
    if (tampon != _durum.tamponlaniyor) {
        _durum.tamponlaniyor = tampon;
        _yayinla([=, this] { emit tamponDegisti(tampon); });
    }
}
