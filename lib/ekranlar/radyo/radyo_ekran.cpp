// The radio screen: lists, starting a station, the reconnection cycle, play and stop, neighbours,
// the volume and mute.
#include "radyo_ekran.h"

#include "depolar/ayar.h"
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "oynatici/mpv_oynatici.h"
#include "panel/panel.h"
#include "xtream/veri.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace {

QVariantMap istasyonOgesi(const Kanal &k) {
    return {{QStringLiteral("sid"), k.sid}, {QStringLiteral("ad"), k.ad}, {QStringLiteral("logo"), k.logo}};
}

}  // namespace

// The player is a child of `ebeveyn`, so Qt frees it with the screen unless `_kapat` has already
// done so.
MedyaOynatici *RadyoEkran::_varsayilanOynatici(QObject *ebeveyn) {
    OynaticiSecenekleri s;
    s.tamponBayt = kTamponBayt;
    s.baslik = QStringLiteral("Pelinor Radyo");
    s.goruntu = false;  // no video view: an open never waits for a render context
    s.sesCikisi = true;
    auto *o = new MpvOynatici(s, ebeveyn);
    // Turns mpv's video track off, so pictures carried in a station's stream are not decoded. The
    // write runs detached and the player is returned without waiting for it.
    ayrikCalistir(o->ozellikYaz(QStringLiteral("vid"), QStringLiteral("no")), "vid");
    return o;
}

RadyoEkran::RadyoEkran(QObject *ebeveyn) : EkranDenetcisi(ebeveyn) {
    // The models are filled on first use. Until then a list change has nothing to refresh, and the
    // first getter call reads the current lists anyway.
    connect(this, &RadyoEkran::listeDegisti, this, [this] {
        if (_modellerDolu) _modelleriDoldur();
    });
    _oynatici = _oynaticiYarat(this);
    _baslangicMs = Saat::gecerli().simdiMs();
    connect(&_yenidenZamani, &Zamanlayici::doldu, this, &RadyoEkran::_yenidenDoldu);
    // The retry count is cleared only if the station is playing when this timer runs out, so a
    // connection that comes up briefly and drops keeps climbing through the longer waits.
    connect(&_sifirlama, &Zamanlayici::doldu, this, [this] {
        if (acik() && oynuyor()) _deneme = 0;
    });
}

// The teardown runs here because, once the base destructor has started, a virtual call no longer
// reaches this class's `_kapat`.
RadyoEkran::~RadyoEkran() {
    kapandi();
}

// Built on the first call and reused while it is set. "Tümü" is put in front, so the list is never
// empty and index 0 is valid even without radio categories.
const QList<Kategori> &RadyoEkran::_kat() {
    if (!_kategoriler) {
        QList<Kategori> l{{kTumu, dil(QStringLiteral("Tümü"))}};
        l += Veri::radyoKategoriler();
        _kategoriler = std::move(l);
    }
    return *_kategoriler;
}

QList<Kanal> RadyoEkran::_liste() {
    const QList<Kategori> &kat = _kat();
    const QString secili = kat[std::clamp(_katIndex, 0, int(kat.size()) - 1)].id;
    QList<Kanal> l;
    if (secili == kTumu) {
        QSet<QString> radyo, canli;
        for (const Kategori &k : kat) radyo.insert(k.id);
        for (const Kategori &k : std::as_const(Veri::kategoriler)) canli.insert(k.id);
        // "Tümü" leaves out only stations filed under a live TV category that is not also a radio
        // category. A station whose category is in neither list stays in, so it can still be
        // found. `kTumu` is itself in `radyo`, hence the extra test against it.
        for (const Kanal &k : std::as_const(Veri::radyolar))
            if ((radyo.contains(k.kategoriId) && k.kategoriId != kTumu) || !canli.contains(k.kategoriId)) l.append(k);
    } else {
        for (const Kanal &k : std::as_const(Veri::radyolar))
            if (k.kategoriId == secili) l.append(k);
    }
    return l;
}

QVariantList RadyoEkran::kategoriler() {
    QVariantList l;
    for (const Kategori &k : _kat()) l.append(QVariantMap{{QStringLiteral("id"), k.id}, {QStringLiteral("ad"), k.ad}});
    return l;
}

QVariantList RadyoEkran::istasyonlar() {
    QVariantList l;
    for (const Kanal &k : _liste()) l.append(istasyonOgesi(k));
    return l;
}

void RadyoEkran::_modelleriDoldur() {
    _modellerDolu = true;
    // The categories keep their rows (moving the cursor changes only marks in them); a new
    // category's stations are a new list, shown afresh from its top.
    _kategoriModeli.goster(kategoriler(), false);
    _istasyonModeli.goster(istasyonlar(), true);
}

QAbstractItemModel *RadyoEkran::kategoriModeli() {
    if (!_modellerDolu) _modelleriDoldur();
    return &_kategoriModeli;
}

QAbstractItemModel *RadyoEkran::istasyonModeli() {
    if (!_modellerDolu) _modelleriDoldur();
    return &_istasyonModeli;
}

int RadyoEkran::toplam() const {
    return int(Veri::radyolar.size());
}

// The order decides: a reconnection message hides every other state, and buffering gives an empty
// line. "Bağlanıyor…" remains for a chosen station that neither plays nor was stopped by the user.
QString RadyoEkran::durumSatiri() const {
    if (_durumMetni) return *_durumMetni;
    if (_calan && tamponlaniyor()) return QString();
    if (!_calan) return dil(QStringLiteral("Enter ya da tıklayarak çalın"));
    if (oynuyor()) return dil(QStringLiteral("Çalıyor"));
    if (_durduruldu) return dil(QStringLiteral("Duraklatıldı"));
    return dil(QStringLiteral("Bağlanıyor…"));
}

double RadyoEkran::ses() const {
    return std::clamp(Ayar::radyoSes, 0.0, 100.0);
}

void RadyoEkran::acildi() {
    if (_acildi) return;
    _acildi = true;
    _oynatici->sesAyarla(ses());
    // FFmpeg's plain `reconnect` does not cover streams that cannot seek, which live radio usually
    // is, so `reconnect_streamed` is set as well. The delay limit is in seconds.
    ayrikCalistir(_oynatici->ozellikYaz(QStringLiteral("stream-lavf-o"),
                                        QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_on_network_error=1,"
                                                       "reconnect_delay_max=5")),
                  "stream-lavf-o");
    ayrikCalistir(_oynatici->ozellikYaz(QStringLiteral("network-timeout"), QStringLiteral("15")), "network-timeout");
    // An error while the station plays is left to libmpv's own reconnection; the cycle starts when
    // playing turns false or the stream ends.
    connect(_oynatici, &MedyaOynatici::hata, this, [this](const QString &) {
        if (!oynuyor()) _koptu();
    });
    // A live station has no natural end, so reaching one counts as a lost connection.
    connect(_oynatici, &MedyaOynatici::tamamlandi, this, [this](bool bitti) {
        if (bitti) _koptu();
    });
    connect(_oynatici, &MedyaOynatici::oynuyorDegisti, this, &RadyoEkran::_oynuyorDegisti);
    connect(_oynatici, &MedyaOynatici::tamponDegisti, this, [this] {
        if (acik()) Q_EMIT calanDegisti();
    });
    _imlec = 0;
    // The view made its rows from "Tümü" already: only the cursor moves.
    if (std::exchange(_katIndex, 0) != 0) Q_EMIT listeDegisti();
    const QList<Kanal> liste = _liste();
    // The empty check keeps a station without an id from matching when none was saved. With no
    // match the cursor stays on row 0.
    for (int i = 0; i < liste.size(); ++i)
        if (!Ayar::sonRadyo.isEmpty() && liste[i].sid == Ayar::sonRadyo) _imlec = i;
    Q_EMIT secimDegisti();
    _kaydir();
}

// Signals are disconnected before the stop, so the change it causes cannot start a reconnection.
// The deletion is deferred because this may run inside one of the player's own signals.
void RadyoEkran::_kapat() {
    _yenidenZamani.durdur();
    _bekleyis = Bekleyis::Yok;
    _sifirlama.durdur();
    if (_oynatici) {
        disconnect(_oynatici, nullptr, this, nullptr);
        _oynatici->durdur();
        _oynatici->deleteLater();
        _oynatici = nullptr;
    }
}

void RadyoEkran::_oynuyorDegisti(bool oynuyor) {
    if (!acik()) return;
    if (oynuyor) {
        _durumMetni.reset();
        _sifirlama.baslat(kSifirlamaMs);
    } else {
        _koptu();
    }
    Q_EMIT calanDegisti();
}

// `yeniden` marks a retry by the reconnection cycle, which keeps the count; a start by the user
// begins again from the shortest wait. Any pending wait is cancelled first, so an old timer cannot
// reopen over the new station.
void RadyoEkran::_cal(const Kanal &istasyon, bool yeniden) {
    if (!acik()) return;
    _yenidenZamani.durdur();
    _bekleyis = Bekleyis::Yok;
    _durduruldu = false;
    if (!yeniden) _deneme = 0;
    _calan = istasyon;
    _durumMetni.reset();
    Q_EMIT calanDegisti();
    Ayar::sonRadyo = istasyon.sid;
    Ayar::kaydet();
    // Taken just before the open: `_koptu` measures its guard period from here.
    _baslangicMs = Saat::gecerli().simdiMs();
    // The radio never uses the live-stream format setting.
    const QString adres = Veri::xtream ? Veri::xtream->yayinAdresi(istasyon) : QString();
    ayrikCalistir(_oynatici->ac(adres, Panel::akisBasliklari()), "radio station");
}

// Starts one wait per drop: further events during it return at the timer check. A drop soon after
// the open may be only the old stream stopping, so it first waits `kKorumaMs`, and `_yenidenDoldu`
// calls back here if nothing plays by then. A stream that has ended skips that guard.
void RadyoEkran::_koptu() {
    if (!acik() || !_calan || _durduruldu || _yenidenZamani.etkinMi()) return;
    _bekleyenSid = _calan->sid;
    if (Saat::gecerli().simdiMs() - _baslangicMs < kKorumaMs && !_oynatici->durum().bitti) {
        _bekleyis = Bekleyis::Koruma;
        _yenidenZamani.baslat(kKorumaMs);
        return;
    }
    // The count picks the wait: 0 takes the first entry, 4 and above the fifth, so retries go on
    // without limit at that last interval.
    const int bekleme = kBeklemelerMs[std::clamp(_deneme, 0, 4)];
    ++_deneme;
    if (_deneme > kDurumDenemesi) {
        _durumMetni = dil(QStringLiteral("Bağlantı koptu, yeniden bağlanıyor…"));
        Q_EMIT calanDegisti();
    }
    _bekleyis = Bekleyis::Yeniden;
    _yenidenZamani.baslat(bekleme);
}

void RadyoEkran::_yenidenDoldu() {
    // Cleared before acting, since `_koptu` and `_cal` set it themselves. The saved id drops a
    // timer that belonged to another station.
    const Bekleyis ne = std::exchange(_bekleyis, Bekleyis::Yok);
    if (!acik() || _durduruldu || !_calan || _calan->sid != _bekleyenSid || oynuyor()) return;
    if (ne == Bekleyis::Koruma) _koptu();
    else if (ne == Bekleyis::Yeniden) _cal(*_calan, true);
}

// Pausing drops the stream, so resuming opens the station anew. During a reconnection wait this
// opens it at once.
void RadyoEkran::_duraklat() {
    if (!acik()) return;
    if (!_calan) {
        const QList<Kanal> liste = _liste();
        if (!liste.isEmpty()) _cal(liste[std::clamp(_imlec, 0, int(liste.size()) - 1)]);
        return;
    }
    if (oynuyor()) {
        _durdur();
        return;
    }
    _cal(*_calan);
}

void RadyoEkran::_oynat() {
    if (!acik() || oynuyor()) return;
    // A connection under way (no reconnection pause pending) is left to finish.
    if (_calan && !_durduruldu && !_yenidenZamani.etkinMi()) return;
    _duraklat();
}

void RadyoEkran::_durdur() {
    if (!acik() || !_calan || _durduruldu) return;
    // Set before the player stops: the resulting "not playing" signal reaches `_koptu`, which
    // would otherwise reconnect.
    _durduruldu = true;
    _yenidenZamani.durdur();
    _bekleyis = Bekleyis::Yok;
    _oynatici->durdur();
    Q_EMIT calanDegisti();
}

void RadyoEkran::_komsu(int adim) {
    if (!acik()) return;
    const QList<Kanal> liste = _liste();
    const int n = int(liste.size());
    if (n == 0) return;
    // Steps from the playing station if this list has it, otherwise from the cursor.
    int taban = _imlec;
    if (_calan)
        for (int i = 0; i < n; ++i)
            if (liste[i].sid == _calan->sid) taban = i;
    // The second `+ n` handles C++'s negative remainders: with 5 stations, -1 from row 0 gives (-1
    // + 5) % 5 = 4, the last row.
    _imlec = ((taban + adim) % n + n) % n;
    Q_EMIT secimDegisti();
    _kaydir();
    _cal(liste[_imlec]);
}

void RadyoEkran::_sesUygula() {
    if (_oynatici) _oynatici->sesAyarla(_sessiz ? 0.0 : ses());
    Q_EMIT sesDegisti();
}

// Does not lift the mute: while muted, the new level is stored but the player stays at 0.
void RadyoEkran::_ses(int adim) {
    Ayar::radyoSes = std::clamp(Ayar::radyoSes + adim, 0.0, 100.0);
    Ayar::kaydet();
    _sesUygula();
}

void RadyoEkran::_sessizDegis() {
    _sessiz = !_sessiz;
    _sesUygula();
}

// Moving the slider unmutes. Saving is left to `sesBirakildi`, so a drag does not write the
// settings at each step.
void RadyoEkran::sesKaydirildi(double deger) {
    Ayar::radyoSes = std::clamp(deger, 0.0, 100.0);
    _sessiz = false;
    _sesUygula();
}

void RadyoEkran::sesBirakildi() {
    Ayar::kaydet();
}

void RadyoEkran::katTiklandi(int i) {
    const int n = int(_kat().size());
    if (i < 0 || i >= n) return;
    const bool baska = i != _katIndex;
    _katIndex = i;
    _imlec = 0;
    _kategoride = false;
    // Sent before the selection signal, so the new rows exist when the cursor moves to row 0.
    // Clicking the current category keeps its rows.
    if (baska) Q_EMIT listeDegisti();
    Q_EMIT secimDegisti();
    _kaydir();
}

void RadyoEkran::istasyonTiklandi(int i) {
    const QList<Kanal> liste = _liste();
    if (i < 0 || i >= liste.size()) return;
    _imlec = i;
    _kategoride = false;
    Q_EMIT secimDegisti();
    _cal(liste[i]);
}

// Returns the offset that brings row `index` into view, or -1 when no scrolling is needed. If rows
// were 50 high, row 10 would span 500 to 550; with `ust` 100 and `gorunen` 300 the view ends at
// 400, so the result is 250, limited to the end of the content.
qreal RadyoEkran::kaydirma(int index, qreal ust, qreal gorunen, qreal icerik) {
    if (gorunen <= 0 || index < 0) return -1;
    const qreal bas = qreal(index) * kSatir;
    if (bas < ust) return bas;
    if (bas + kSatir > ust + gorunen)
        return std::clamp(bas + kSatir - gorunen, qreal(0), std::max(qreal(0), icerik - gorunen));
    return -1;
}
