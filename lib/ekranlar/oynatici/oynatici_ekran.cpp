#include "oynatici_ekran.h"

#include "depolar/ayar.h"
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "depolar/izleme.h"
#include "oynatici/mpv_oynatici.h"
#include "panel/panel.h"
#include "pencere/pencere.h"

#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <cmath>

MedyaOynatici *OynaticiEkran::_varsayilanOynatici(QObject *ebeveyn) {
    OynaticiSecenekleri s;
    s.tamponBayt = qint64(Ayar::tampon) * 2097152;
    s.hwdec = Ayar::videoAyar().hwdec;
    s.baslik = QStringLiteral("Pelinor TV");
    return new MpvOynatici(s, ebeveyn);
}

OynaticiEkran::OynaticiEkran(QObject *ebeveyn) : EkranDenetcisi(ebeveyn) {
    _p = _oynaticiYarat(this);
    _orgu = new OrguDenetimi(_p, this);
    _gizle.tekSeferlikAyarla(true);
    _hataSayaci.tekSeferlikAyarla(true);
    _kaydet.tekSeferlikAyarla(false);
    _durgun.tekSeferlikAyarla(true);
    connect(&_durgun, &Zamanlayici::doldu, this, &OynaticiEkran::_durgunKontrol);
    connect(&_gizle, &Zamanlayici::doldu, this, &OynaticiEkran::_gizlemeDoldu);
    connect(&_hataSayaci, &Zamanlayici::doldu, this, &OynaticiEkran::_hataKontrol);
    connect(&_kaydet, &Zamanlayici::doldu, this, [this] { _konumKaydet(); });
}

OynaticiEkran::~OynaticiEkran() {
    // Covers a view that never closed the screen. The members are still alive in this body, and a
    // second call returns at once.
    kapandi();
}

QVariantList OynaticiEkran::listeHaritasi() const {
    QVariantList l;
    for (const Parca &p : _liste) l << p.harita();
    return l;
}

void OynaticiEkran::listeAyarla(const QVariantList &liste) {
    _liste.clear();
    // _i stays as it is; _parca answers null when it lies outside the new list.
    for (const QVariant &v : liste) _liste << Parca::haritadan(v.toMap());
    Q_EMIT girdilerDegisti();
    Q_EMIT parcaDegisti();
}

QString OynaticiEkran::oran() const {
    return Ayar::oran;
}

void OynaticiEkran::suruklemeAyarla(bool s) {
    if (s == _surukleniyor) return;
    _surukleniyor = s;
    Q_EMIT gorunumDegisti();
    // _gizlemeDoldu does nothing during a drag and its timer fires once, so without a new start
    // here the bars could stay up after the drag.
    if (!s) _gizleKur();
}

void OynaticiEkran::_bildir(const QString &metin) {
    if (_arayuz) _arayuz->bildir(metin);
}

void OynaticiEkran::acildi() {
    if (_acildi || _kapandi || _liste.isEmpty()) return;
    _acildi = true;
    connect(_p, &MedyaOynatici::tamamlandi, this, &OynaticiEkran::_sonaGeldi);
    connect(_p, &MedyaOynatici::hata, this, &OynaticiEkran::_hataOlayi);
    connect(_p, &MedyaOynatici::sureDegisti, this, [this](qint64 ms) {
        if (_kapandi) return;
        if (ms > 0) _bilinenSureMs = ms;
        if (ms > 0 && !_hata.isEmpty()) {
            _hata.clear();
            Q_EMIT gorunumDegisti();
        }
        Q_EMIT konumlarDegisti();
    });
    connect(_p, &MedyaOynatici::oynuyorDegisti, this, [this] {
        if (_kapandi) return;
        _durgunKur();
        Q_EMIT gorunumDegisti();
        _gizleKur();
    });
    connect(_p, &MedyaOynatici::tamponDegisti, this, [this] {
        if (_kapandi) return;
        _tamponBildirildi = true;
        Q_EMIT gorunumDegisti();
    });
    connect(_p, &MedyaOynatici::konumDegisti, this, [this](qint64 ms) {
        if (_kapandi) return;
        // Any change of the position is playback moving on, also in a stream whose length the
        // player cannot tell (its duration stays 0).
        if (ms > 0 && ms != _hamKonumMs) {
            _hamKonumMs = ms;
            _durgunKur();
        }
        // At an end of file the library drops the position to 0: the last real one counts.
        // Until the new stream has said anything, a position may still be the previous one's.
        if ((_bilinenSureMs > 0 || _tamponBildirildi) && ms > 0) _bilinenKonumMs = ms;
        // A good stretch of playback since a cut: the next cut is opened again too.
        if (_kesikDenendi && ms - _kesikAcilisMs >= kIyiOynatmaMs) _kesikDenendi = false;
        // A seek has landed: the next seek key counts from where playback is.
        if (_hedefSn && std::abs(double(ms) / 1000.0 - *_hedefSn) < 2.0) _hedefSn.reset();
        if (!_surukleniyor) Q_EMIT konumlarDegisti();
    });
    connect(_p, &MedyaOynatici::sesDegisti, this, [this](double ses) {
        if (_kapandi) return;
        _sonSes = ses;
        Q_EMIT sesDegisti();
    });
    _kaydet.baslat(kKaydetMs);
    _i = std::clamp(_baslangic, 0, int(_liste.size()) - 1);
    Q_EMIT parcaDegisti();
    std::optional<double> konum;
    if (_konumGirdisi.isValid() && !_konumGirdisi.isNull()) konum = _konumGirdisi.toDouble();
    if (_p->mpvMi()) ayrikCalistir(_altyaziBicimi(), "subtitle style");
    ayrikCalistir(_ac(konum), "player open");
}

// White subtitles of 34 units of a 720-line picture (they grow with the window), kept 40 units
// from the sides.
QCoro::Task<> OynaticiEkran::_altyaziBicimi() {
    static const std::pair<const char *, const char *> bicim[] = {
        {"sub-font-size", "34"}, {"sub-color", "#FFFFFFFF"}, {"sub-margin-x", "40"}, {"sub-scale-by-window", "yes"},
        // A translucent black box behind the text (libass draws the back colour as a box when
        // it is set), the shadow offset its padding, no outline.
        {"sub-back-color", "#99000000"}, {"sub-border-size", "0"}, {"sub-shadow-offset", "4"},
        {"sub-justify", "center"}};
    auto ben = _bekci();
    for (const auto &[ad, deger] : bicim) {
        if (!ben) co_return;
        auto yaz = _p->ozellikYaz(QString::fromLatin1(ad), QString::fromLatin1(deger));
        co_await yaz;
    }
}

void OynaticiEkran::_kapat() {
    if (_acildi) _konumKaydet();
    disconnect(_p, nullptr, this, nullptr);
    _gizle.durdur();
    _kaydet.durdur();
    _hataSayaci.durdur();
    _durgun.durdur();
    _orgu->birak();
    _p->durdur();
    // The window never stays full screen after the player.
    if (_acildi) ayrikCalistir(Pencere::tamEkran(false), "full screen");
}

// Line height 1.3: the extra 0.3 of the font's size between lines, in pixels of the picture.
void OynaticiEkran::altyaziSatirAraligi(int piksel) {
    if (_kapandi || !_p->mpvMi() || piksel < 0 || piksel == _satirAraligi) return;
    _satirAraligi = piksel;
    ayrikCalistir(_p->ozellikYaz(QStringLiteral("sub-ass-line-spacing"), QString::number(piksel)), "subtitle style");
}

QCoro::Task<> OynaticiEkran::_ac(std::optional<double> konumSn) {
    const Parca *parca = _parca();
    if (!parca || _kapandi) co_return;
    _hata.clear();
    _bitti = false;
    _sonaErdi = false;
    _hedefSn.reset();
    // Until the stream tells otherwise it is where it was opened: a reopened stream that fails
    // before it reports a position keeps that one.
    _bilinenKonumMs = konumSn ? qint64(*konumSn * 1000.0) : 0;
    _bilinenSureMs = 0;
    _hamKonumMs = -1;
    _tamponBildirildi = false;
    // A failure check under way was the earlier stream's.
    _hataSayaci.durdur();
    ++_acilisNo;
    _durgunKur();
    Q_EMIT gorunumDegisti();
    Q_EMIT konumlarDegisti();
    auto ben = _bekci();
    _p->baslikAyarla(parca->anahtar);
    auto acilis = _p->ac(parca->adres, Panel::akisBasliklari(), konumSn);
    co_await acilis;
    if (!ben) co_return;
    ayrikCalistir(_orgu->basla(), "interlace watchdog");
    if (_hiz != 1.0) _p->hizAyarla(_hiz);
    _cubukGoster();
}

void OynaticiEkran::mesajDugmesi() {
    if (_kapandi) return;
    // A press by the user allows one more automatic reopening in _kesildi.
    _kesikDenendi = false;
    if (_bitti) {
        ayrikCalistir(_ac(std::nullopt), "player open");
        return;
    }
    // The place of the last cut comes first, then the last known position, which is the opening
    // position if the stream never reported one. A cut at 754000 ms reopens at 754 seconds.
    const qint64 konum = _sonKonumMs > 0 ? _sonKonumMs : _bilinenKonumMs;
    ayrikCalistir(_ac(konum > 0 ? std::optional<double>(double(konum) / 1000.0) : std::nullopt), "player open");
}

void OynaticiEkran::_git(int i) {
    if (_kapandi || i < 0 || i >= _liste.size()) return;
    // After an end the ended item keeps its finished mark.
    if (!_sonaErdi) _konumKaydet();
    _i = i;
    _kesikDenendi = false;
    // Otherwise the retry button on the new item would jump to the place where an earlier one was
    // cut.
    _sonKonumMs = 0;
    Q_EMIT parcaDegisti();
    if (_degisim) QMetaObject::invokeMethod(_degisim, "cagir", Q_ARG(int, i));
    std::optional<double> konum;
    if (const auto kayitli = Izleme::konum(_liste[i].anahtar)) konum = double(kayitli->count());
    ayrikCalistir(_ac(konum), "player open");
}

// Saves what the player reported for this item; at an end of file the library may already have
// dropped the position and the duration.
void OynaticiEkran::_konumKaydet(bool bitti) {
    const Parca *parca = _parca();
    // Without a duration nothing is written, so an open that failed leaves the stored position
    // alone.
    if (!parca || _bilinenSureMs <= 0) return;
    Izleme::konumYaz(parca->anahtar, std::chrono::milliseconds(bitti ? _bilinenSureMs : _bilinenKonumMs),
                     std::chrono::milliseconds(_bilinenSureMs));
}

// The end of a stream: the next item, or the finished overlay. The player tells an end from a
// cut; the position against the duration does not, as the duration of some containers
// (MPEG-TS) is only an estimate.
void OynaticiEkran::_sonaGeldi(bool son, bool kesik) {
    if (!son || _kapandi) return;
    if (kesik) {
        _kesildi(_bilinenKonumMs);
        return;
    }
    _konumKaydet(true);
    _sonaErdi = true;
    if (sonrakiVar()) {
        _bildir(dil(QStringLiteral("Sonraki bölüm")));
        _git(_i + 1);
        return;
    }
    _bitti = true;
    _cubuklar = true;
    Q_EMIT gorunumDegisti();
}

// A cut stream (or a stalled one) keeps its real position and is opened there once more; when
// it is cut again before a good stretch of playback, the error overlay offers to try again
// from there.
void OynaticiEkran::_kesildi(qint64 konumMs) {
    _konumKaydet();
    _sonKonumMs = konumMs;
    if (!_kesikDenendi) {
        _kesikDenendi = true;
        _kesikAcilisMs = konumMs;
        ayrikCalistir(_ac(konumMs > 0 ? std::optional<double>(double(konumMs) / 1000.0) : std::nullopt), "player reopen");
        return;
    }
    _durgun.durdur();
    _p->durdur();
    _hata = dil(QStringLiteral("Video açılamadı"));
    _cubuklar = true;
    Q_EMIT gorunumDegisti();
}

// Restarted by every movement of the position, by play and pause, and by every open.
void OynaticiEkran::_durgunKur() {
    // The old run is stopped in every case; a new one starts only while no overlay stands.
    _durgun.durdur();
    if (!_kapandi && _hata.isEmpty() && !_bitti) _durgun.baslat(kDurgunMs);
}

// Nothing moved for a while: unless paused, the stream is stuck, as good as cut.
void OynaticiEkran::_durgunKontrol() {
    // A pause lets the timer run out without effect; the playing change on resume starts it again
    // through _durgunKur.
    if (_kapandi || !_hata.isEmpty() || _bitti || !_p->durum().oynuyor) return;
    _kesildi(_bilinenKonumMs);
}

void OynaticiEkran::_hataOlayi() {
    if (_kapandi) return;
    // The error is not shown at once: the stream has kHataMs to recover before _hataKontrol judges
    // it.
    _hataSayaci.baslat(kHataMs);
}

void OynaticiEkran::_hataKontrol() {
    const OynaticiDurumu &d = _p->durum();
    if (_kapandi || _bitti || d.sureMs > 0 || d.oynuyor) return;
    _hata = dil(QStringLiteral("Video açılamadı"));
    Q_EMIT gorunumDegisti();
}

void OynaticiEkran::_oynatDuraklat() {
    if (_kapandi) return;
    _p->oynatDuraklat();
    _cubukGoster();
}

void OynaticiEkran::_tamEkran() {
    ayrikCalistir(_tamEkranDegistir(), "full screen");
}

QCoro::Task<> OynaticiEkran::_tamEkranDegistir() {
    auto ben = _bekci();
    auto pencere = Pencere::degistir();
    co_await pencere;
    if (ben) Q_EMIT odakIstendi();
}

void OynaticiEkran::_geri() {
    ayrikCalistir(_geriDon(), "player back");
}

// The first Back only leaves full screen.
QCoro::Task<> OynaticiEkran::_geriDon() {
    if (_kapandi) co_return;
    if (Pencere::tamMi()) {
        auto ben = _bekci();
        auto pencere = Pencere::tamEkran(false);
        co_await pencere;
        if (ben) Q_EMIT odakIstendi();
        co_return;
    }
    // The screen closes now: the sound stops before the screen has slid away.
    QPointer<EkranArayuzu> arayuz = _arayuz;
    kapandi();
    if (arayuz) arayuz->kapat();
}

void OynaticiEkran::_cubukGoster() {
    if (_kapandi) return;
    if (!_cubuklar) {
        _cubuklar = true;
        Q_EMIT gorunumDegisti();
    }
    // Also restarted when the bars are already up, so each use keeps them for another full
    // kGizleMs.
    _gizleKur();
}

void OynaticiEkran::fareHareketi(QPointF sahneKonumu) {
    if (_kapandi || !_fare.hareketMi(sahneKonumu)) return;
    _cubukGoster();
}

void OynaticiEkran::_gizleKur() {
    if (_kapandi) return;
    _gizle.durdur();
    _gizle.baslat(kGizleMs);
}

void OynaticiEkran::_gizlemeDoldu() {
    // A refusal does not start the timer again. The playing change, the end of a drag and
    // _cubukGoster do that.
    if (_kapandi || !_p->durum().oynuyor || _surukleniyor || _bitti || !_cubuklar || _acikMenuler > 0) return;
    _cubuklar = false;
    // A hidden button must not keep the focus, or Enter would press something that cannot be seen.
    _odakAyarla(QString());
    Q_EMIT gorunumDegisti();
}

void OynaticiEkran::_sar(double saniye) {
    if (_kapandi) return;
    // Two presses of +10 from 100 seconds aim at 110 and then 120, even if the first seek has not
    // landed yet.
    double hedef = (_hedefSn ? *_hedefSn : double(_bilinenKonumMs) / 1000.0) + saniye;
    hedef = std::max(0.0, hedef);
    // A target past the end stops one second short of it: from 3595 of 3600 seconds, +10 gives
    // 3605 and becomes 3599.
    if (_bilinenSureMs > 0 && hedef > double(_bilinenSureMs) / 1000.0) hedef = double(_bilinenSureMs) / 1000.0 - 1.0;
    // Needed a second time for streams shorter than one second: 500 ms would give -0.5 above.
    hedef = std::max(0.0, hedef);
    _p->ara(hedef);
    _hedefSn = hedef;
    _cubukGoster();
}

void OynaticiEkran::_ses(double adim) {
    if (_kapandi) return;
    // Steps stop at the limits, so 98 plus 5 gives 100, and the message shows that limited value.
    const double yeni = std::clamp(_p->durum().ses + adim, 0.0, 100.0);
    _p->sesAyarla(yeni);
    _bildir(dil(QStringLiteral("Ses: {0}"), {qRound(yeni)}));
}

void OynaticiEkran::_hizAyarla(double hiz) {
    if (_kapandi) return;
    // Stored before the signal, because the view reads hiz and hizAdi back from _hiz.
    _hiz = hiz;
    Q_EMIT hizDegisti();
    _p->hizAyarla(hiz);
    _bildir(dil(QStringLiteral("Hız: {0}"), {_hizAdi(hiz)}));
    _cubukGoster();
}

void OynaticiEkran::_hizAdim(int adim) {
    const auto bul = [](double h) { return std::find(kHizlar.begin(), kHizlar.end(), h); };
    auto yer = bul(_hiz);
    // A speed that is not in the table steps from 1.0, so 1.1 plus one step gives 1.25. At either
    // end of the table the clamp repeats the last speed.
    if (yer == kHizlar.end()) yer = bul(1.0);
    const int i = std::clamp(int(yer - kHizlar.begin()) + adim, 0, int(kHizlar.size()) - 1);
    _hizAyarla(kHizlar[size_t(i)]);
}

QString OynaticiEkran::_hizAdi(double hiz) {
    // Whole speeds lose their fraction: 2.0 becomes "2x", while 1.25 becomes "1.25x".
    if (hiz == std::floor(hiz)) return QString::number(qint64(hiz)) + u'x';
    return QString::number(hiz, 'g', 15) + u'x';
}

bool OynaticiEkran::_tus(int tus, int degistiriciler, const QString &metin, QPointF capa) {
    if (_kapandi) return false;
    const bool shift = degistiriciler & Qt::ShiftModifier;
    if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
        // An overlay's button comes first, then the bar's focused one.
        if (_bitti || !_hata.isEmpty()) {
            mesajDugmesi();
            return true;
        }
        // With no focused button Enter is reported as not handled.
        if (_odakDugme.isEmpty()) return false;
        dugmeBas(_odakDugme, capa);
        return true;
    }
    switch (tus) {
    case Qt::Key_Tab: _odakGez(shift ? -1 : 1); return true;
    // Qt usually delivers Shift+Tab as this key, so the step back does not depend on the modifier.
    case Qt::Key_Backtab: _odakGez(-1); return true;
    case Qt::Key_Space:
    case Qt::Key_K:
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause:
        _oynatDuraklat();
        return true;
    case Qt::Key_Left: _sar(shift ? -60 : -10); return true;
    case Qt::Key_Right: _sar(shift ? 60 : 10); return true;
    case Qt::Key_Up: _ses(5); return true;
    case Qt::Key_Down: _ses(-5); return true;
    case Qt::Key_F:
    case Qt::Key_F11:
        _tamEkran();
        return true;
    case Qt::Key_O:
        _bildir(Ayar::sonrakiOranBildirimi());
        // oran has no signal of its own; the view reads it again on this one.
        Q_EMIT gorunumDegisti();
        return true;
    case Qt::Key_Period:
    case Qt::Key_Greater:
    case Qt::Key_BracketRight:
        _hizAdim(1);
        return true;
    case Qt::Key_Comma:
    case Qt::Key_Less:
    case Qt::Key_BracketLeft:
        _hizAdim(-1);
        return true;
    case Qt::Key_0:
        _hizAyarla(1.0);
        return true;
    case Qt::Key_M:
        dugmeBas(QStringLiteral("sessiz"));
        return true;
    case Qt::Key_N:
        // On the last item the key is reported as not handled.
        if (!sonrakiVar()) return false;
        _git(_i + 1);
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
        _geri();
        return true;
    default:
        break;
    }
    // Keyboards that give these characters under another key code.
    if (metin == u"." || metin == u">" || metin == u"]") {
        _hizAdim(1);
        return true;
    }
    if (metin == u"," || metin == u"<" || metin == u"[") {
        _hizAdim(-1);
        return true;
    }
    return false;
}
