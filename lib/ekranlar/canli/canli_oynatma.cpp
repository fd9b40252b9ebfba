// The live TV screen's playback part (canli_oynatma.h).
#include "canli_oynatma.h"

#include "depolar/ayar.h"
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "depolar/duzen.h"
#include "panel/panel.h"
#include "xtream/veri.h"

#include <QDebug>
#include <QPointer>

#include <cmath>
#include <utility>

// The player's signals are connected here and in basla(); durdur() cuts them all with one
// disconnect. None of the timers runs yet: basla() starts the connection watch, oynat() the other
// two.
CanliOynatma::CanliOynatma(MedyaOynatici *oynatici, QObject *ebeveyn) : QObject(ebeveyn), _oynatici(oynatici) {
    _orgu = new OrguDenetimi(_oynatici, this);
    connect(_oynatici, &MedyaOynatici::sesDegisti, this, &CanliOynatma::sesDegisti);
    connect(&_baglantiBekcisi, &Zamanlayici::doldu, this, &CanliOynatma::_bekciTik);
    connect(&_goruntuSayaci, &Zamanlayici::doldu, this, &CanliOynatma::_goruntuTik);
    _yerlesme.tekSeferlikAyarla(true);
    connect(&_yerlesme, &Zamanlayici::doldu, this, &CanliOynatma::_yerlesmeDoldu);
    // The picture moves: an open or reopen has come through.
    connect(_oynatici, &MedyaOynatici::konumDegisti, this, [this](qint64 ms) {
        // All conditions are needed: until _acilisTamam is set, positions still come from the old
        // stream, and a position of 0 or a buffering player shows no moving picture yet.
        if (_baglantiBekleniyor && _acilisTamam && ms > 0 && !_oynatici->durum().tamponlaniyor) _baglantiBekle(false);
    });
}

// The stream request: the live address in the container of the settings, with the stream user
// agent as its one header field.
QString CanliOynatma::akisAdresi(const Kanal &kanal) {
    // Without a panel connection the address is an empty string.
    return Veri::xtream ? Veri::xtream->yayinAdresi(kanal, Ayar::bicim) : QString();
}

// A source may be set and still return nothing; both that and an unset source fall through to the
// live address.
QString CanliOynatma::_adres(const Kanal &kanal, bool konumdan) {
    if (_kaynak.adres)
        if (const std::optional<QString> adres = _kaynak.adres(konumdan)) return *adres;
    return akisAdresi(kanal);
}

// Differs from oynat() in leaving the previous channel, the settling timer and the picture text
// alone. It also clears the attempt count, so the next reconnect starts without a delay.
void CanliOynatma::yenidenAc() {
    if (_durdu || !_oynayan) return;
    _duraklatildi = false;
    _deneme = 0;
    // Both clocks restart together: _sonIlerleme gives the new open its full stall allowance,
    // _sonAcilis holds back reconnects for kAcilisKorumaMs.
    _sonIlerleme = _sonAcilis = Saat::gecerli().simdiMs();
    _sonKonum = 0;
    Q_EMIT oynayanDegisti();
    _baglantiBekle(true);
    acmayaGonder(*_oynayan);
}

void CanliOynatma::oynat(const Kanal &kanal, std::optional<QString> kat, bool zap) {
    // Only a change of channel moves the previous one along; choosing the playing channel again
    // keeps it, so switching back still has somewhere to go.
    if (_oynayan && _oynayan->sid != kanal.sid) {
        _oncekiKanal = _oynayan->sid;
        _oncekiKat = _oynayanKat;
    }
    // Set before kanalBasladi is emitted, so that slots asking oynayan() already get the new
    // channel.
    _oynayan = kanal;
    _oynayanKat = std::move(kat);
    _duraklatildi = false;
    Q_EMIT kanalBasladi(kanal);
    // A channel chosen counts as watched at once; one zapped to only once it has stayed current
    // for a second, so that a burst of zapping records (and asks the guide of) the channel it
    // stops on, not every one it passed.
    _yerlesme.durdur();
    // The timer was stopped just above, so each zap starts a full second again and only the last
    // channel of a burst reaches _yerlesmeDoldu().
    if (zap) _yerlesme.baslat(kYerlesmeMs);
    else if (!Veri::yetiskinKanal(kanal)) Duzen::izlendi(kanal.sid);  // never among the recently watched
    _goruntu.clear();
    _goruntuOku();
    _deneme = 0;
    _sonIlerleme = _sonAcilis = Saat::gecerli().simdiMs();
    _sonKonum = 0;
    Q_EMIT oynayanDegisti();
    // Must come before acmayaGonder(): the opening coroutine starts running at the call, and
    // clearing _acilisTamam afterwards could undo what it has set.
    _baglantiBekle(true);
    acmayaGonder(kanal);
    Q_EMIT kanalAciliyor(kanal);
}

// Every oynat() stops the timer first, so the channel playing now is the one that was zapped to.
// An adult channel is not recorded, but yerlesti is still emitted for it.
void CanliOynatma::_yerlesmeDoldu() {
    if (_durdu || !_oynayan) return;
    const Kanal kanal = *_oynayan;
    if (!Veri::yetiskinKanal(kanal)) Duzen::izlendi(kanal.sid);
    Q_EMIT yerlesti(kanal);
}

void CanliOynatma::durdur() {
    // Set first, because coroutines still waiting on an open or a delay check it when they resume.
    // Nothing sets it back, so the object cannot be started again.
    _durdu = true;
    _baglantiBekcisi.durdur();
    _goruntuSayaci.durdur();
    // Leaving right after a zap: the channel it stopped on was watched, however briefly.
    if (_yerlesme.etkinMi() && _oynayan && !Veri::yetiskinKanal(*_oynayan)) Duzen::izlendi(_oynayan->sid);
    // Stopped only after the check above, which needs to know whether the timer was still running.
    _yerlesme.durdur();
    _orgu->birak();
    // Done before the player is stopped, so that nothing it signals while stopping reaches the
    // reconnect handlers.
    disconnect(_oynatici, nullptr, this, nullptr);
    _oynatici->durdur();
}

void CanliOynatma::_baglantiBekle(bool bekle) {
    // Cleared even when the waiting state stays the same: a second open during a wait must not
    // inherit the completed mark of the first, or old positions would end the wait.
    _acilisTamam = false;
    if (_baglantiBekleniyor == bekle) return;
    _baglantiBekleniyor = bekle;
    Q_EMIT baglantiDegisti();
}

// One open in flight at a time: a channel asked for meanwhile waits, and only the newest of those
// is opened next (holding Page Down opens the channel it stops on, not every one it passed).
void CanliOynatma::acmayaGonder(const Kanal &kanal) {
    // Overwrites a channel already waiting. If the loop is running it picks this one up after its
    // current open; otherwise a new loop is started.
    _bekleyenAcilis = kanal;
    if (!_aciliyor) ayrikCalistir(_acilislariYurut(), "live stream");
}

// Opens the waiting channels' streams in turn; once an open is done and nothing newer waits, the
// interlace watchdog starts for it.
QCoro::Task<> CanliOynatma::_acilislariYurut() {
    _aciliyor = true;
    QPointer<CanliOynatma> ben = this;
    while (!_durdu && _bekleyenAcilis) {
        // Taken out before the await, so that anything found in _bekleyenAcilis afterwards is a
        // newer request. If A is opening while B and then C are asked for, the loop goes on with C
        // and B is never opened.
        const Kanal kanal = *std::exchange(_bekleyenAcilis, std::nullopt);
        _oynatici->baslikAyarla(QStringLiteral("k") + kanal.sid);
        auto acilis = _oynatici->ac(_adres(kanal, false), Panel::akisBasliklari());
        co_await acilis;
        // The object may have been destroyed during the await; no member may be touched before
        // this check.
        if (!ben) co_return;
        // An open that has been overtaken must not be marked complete, nor get the watchdog; the
        // loop goes round for the newer channel instead.
        if (!_bekleyenAcilis && !_durdu && _oynayan && _oynayan->sid == kanal.sid) {
            _acilisTamam = true;
            ayrikCalistir(_orgu->basla(), "interlace watchdog");
        }
    }
    _aciliyor = false;
}

void CanliOynatma::basla() {
    // These are mpv properties, so other players skip them. FFmpeg's own reconnecting can bridge
    // short network breaks before yenidenBaglan() has to reopen the stream.
    if (_oynatici->mpvMi()) {
        ayrikCalistir(_oynatici->ozellikYaz(QStringLiteral("network-timeout"), QStringLiteral("10")), "network-timeout");
        ayrikCalistir(_oynatici->ozellikYaz(QStringLiteral("stream-lavf-o"),
                                            QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_on_network_error=1,"
                                                           "reconnect_delay_max=4")),
                      "stream-lavf-o");
        // The demuxer takes its options separately from the stream layer, so the reconnect
        // settings are repeated here; the last two belong to FFmpeg's HLS demuxer.
        ayrikCalistir(_oynatici->ozellikYaz(QStringLiteral("demuxer-lavf-o"),
                                            QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_on_network_error=1,"
                                                           "reconnect_delay_max=4,seg_max_retry=3,m3u8_hold_counters=10")),
                      "demuxer-lavf-o");
    }
    connect(_oynatici, &MedyaOynatici::tamamlandi, this, [this](bool bitti, bool kesik) {
        // The source is asked only about a real end (`bitti`), and a true answer from it
        // suppresses the reconnect.
        if (!bitti || (_kaynak.bitti && _kaynak.bitti(kesik))) return;
        ayrikCalistir(yenidenBaglan(QStringLiteral("bitti")), "reconnect");
    });
    connect(_oynatici, &MedyaOynatici::hata, this, [this](const QString &) {
        if (_kaynak.hata && _kaynak.hata()) return;
        ayrikCalistir(yenidenBaglan(QStringLiteral("hata")), "reconnect");
    });
    _baglantiBekcisi.tekSeferlikAyarla(false);
    _baglantiBekcisi.baslat(kBekciMs);
}

// Finds streams that stall without an error or an end: every tick compares the position with that
// of the last tick.
void CanliOynatma::_bekciTik() {
    const qint64 simdi = Saat::gecerli().simdiMs();
    if (_durdu || !_oynayan || _duraklatildi) {
        // Keeps the progress time current during a pause; otherwise a long pause would look like a
        // stall at the first tick after resuming.
        _sonIlerleme = simdi;
        return;
    }
    const qint64 konum = _oynatici->durum().konumMs;
    if (konum == _sonKonum) {
        const qint64 durgun = (simdi - _sonIlerleme) / 1000;
        // A last position of 0 means nothing has moved since the open, which gets the longer
        // limit. For a stream that moved and then stood still, 6 s of standstill does nothing and
        // 8 s reconnects.
        if (durgun >= (_sonKonum == 0 ? kDuranIlkSn : kDuranSn))
            ayrikCalistir(yenidenBaglan(QStringLiteral("takıldı")), "reconnect");
        return;
    }
    _sonKonum = konum;
    _sonIlerleme = simdi;
    // Counted from the last open and only on a tick where the position moved. Without it, rare
    // drops over a long evening would add up to the longest delay.
    if (_deneme > 0 && (simdi - _sonAcilis) / 1000 > kDenemeSifirSn) _deneme = 0;
}

QCoro::Task<> CanliOynatma::yenidenBaglan(QString neden) {
    // An error, an end and a stall can report the same failure; _baglaniyor lets only the first of
    // them reconnect.
    if (!_oynayan || _duraklatildi || _baglaniyor || _durdu) co_return;
    // A report this early is dropped, not postponed. If the stream then never moves, _bekciTik()
    // reconnects after kDuranIlkSn.
    if (Saat::gecerli().simdiMs() - _sonAcilis < kAcilisKorumaMs) co_return;
    const Kanal kanal = *_oynayan;
    _baglaniyor = true;
    _baglantiBekle(true);
    // Seconds to wait: 0 for the first attempt, then 2, 4, 8 and 16, staying at 16 because the
    // shift is capped at 4.
    const int gecikme = _deneme == 0 ? 0 : 1 << std::min(_deneme, 4);
    ++_deneme;
    qDebug().noquote() << QStringLiteral("canlı: yeniden bağlanılıyor (%1, %2. deneme, %3 sn)").arg(neden).arg(_deneme).arg(gecikme);
    if (_deneme >= 2) Q_EMIT bildirim(dil(QStringLiteral("Bağlantı yenileniyor…")));
    QPointer<CanliOynatma> ben = this;
    auto bekleme = Saat::bekle(gecikme * 1000);
    co_await bekleme;
    if (!ben) co_return;
    // The wait can last 16 seconds, in which the user may have stopped, paused or changed the
    // channel; then nothing is reopened.
    if (!_durdu && _oynayan && _oynayan->sid == kanal.sid && !_duraklatildi) {
        _sonIlerleme = _sonAcilis = Saat::gecerli().simdiMs();
        _sonKonum = 0;
        auto acilis = _oynatici->ac(_adres(kanal, true), Panel::akisBasliklari());
        co_await acilis;
        if (!ben) co_return;
        // If acmayaGonder() has an open waiting or running, the completed mark is left to that
        // one.
        if (!_durdu && _oynayan && _oynayan->sid == kanal.sid && !_bekleyenAcilis && !_aciliyor)
            _acilisTamam = true;
        if (!_durdu) ayrikCalistir(_orgu->basla(), "interlace watchdog");
    }
    _baglaniyor = false;
}

// Starts the reading over for a new channel: up to kGoruntuTur rounds, 8 × 1.5 s = 12 s, ending
// sooner once a frame rate is known.
void CanliOynatma::_goruntuOku() {
    _goruntuSayaci.durdur();
    _goruntuTuru = 0;
    _goruntuSayaci.tekSeferlikAyarla(false);
    _goruntuSayaci.baslat(kGoruntuMs);
}

void CanliOynatma::_goruntuTik() {
    if (_durdu || ++_goruntuTuru > kGoruntuTur) {
        _goruntuSayaci.durdur();
        return;
    }
    const OynaticiDurumu &o = _oynatici->durum();
    // No picture size yet; the round still counts towards the limit.
    if (o.genislik == 0 || o.yukseklik == 0) return;
    ayrikCalistir(_goruntuYaz(o.genislik, o.yukseklik), "picture information");
}

namespace {
// A frame rate property as a number; 0 when it is not one or cannot be read.
QCoro::Task<double> kareHizi(MedyaOynatici *oynatici, QString ad) {
    auto okuma = oynatici->ozellikOku(ad);
    const std::optional<QString> deger = co_await okuma;
    bool sayi = false;
    const double d = deger ? deger->toDouble(&sayi) : 0;
    co_return sayi && std::isfinite(d) ? d : 0;
}
}  // namespace

QCoro::Task<> CanliOynatma::_goruntuYaz(int genislik, int yukseklik) {
    QPointer<CanliOynatma> ben = this;
    // The player is guarded separately, since it can go away during an await independently of this
    // object.
    QPointer<MedyaOynatici> oynatici = _oynatici;
    auto ilk = kareHizi(oynatici, QStringLiteral("estimated-vf-fps"));
    double fps = co_await ilk;
    if (!ben || !oynatici) co_return;
    // The measured rate comes first; the one the container declares is only a fallback for when
    // none has been measured.
    if (!(fps > 0)) {
        auto ikinci = kareHizi(oynatici, QStringLiteral("container-fps"));
        fps = co_await ikinci;
        if (!ben) co_return;
    }
    if (_durdu) co_return;
    // Gives for example "1920×1080 · 50 fps" from a rate of 49.97, or just the size while the rate
    // is unknown.
    QString metin = QString::number(genislik) + u'×' + QString::number(yukseklik);
    if (fps > 0) metin += QStringLiteral(" · ") + QString::number(qRound(fps)) + QStringLiteral(" fps");
    if (metin != _goruntu) {
        _goruntu = metin;
        Q_EMIT oynayanDegisti();
    }
    // With only the size known the timer keeps running, so a later round can add the rate.
    if (fps > 0) _goruntuSayaci.durdur();
}

void CanliOynatma::_sesDili() {
    QList<Iz> izler;
    // "auto" and "no" are choices, not tracks; counting them would make a channel with one
    // language look like it had several.
    for (const Iz &iz : _oynatici->durum().sesIzleri)
        if (iz.id != u"auto" && iz.id != u"no") izler.append(iz);
    if (izler.size() <= 1) {
        Q_EMIT bildirim(dil(QStringLiteral("Bu kanalda tek ses dili var")));
        return;
    }
    int simdiki = -1;
    for (int i = 0; i < izler.size(); ++i)
        if (izler[i].id == _oynatici->durum().sesIzi) simdiki = i;
    // Wraps round: with three tracks, index 2 leads to 0. When the current track is not in the
    // list, -1 leads to 0, the first one.
    const Iz &sonraki = izler[(simdiki + 1) % izler.size()];
    _oynatici->sesIziSec(sonraki.id);
    const QString ad = !sonraki.dil.isEmpty() ? sonraki.dil : !sonraki.baslik.isEmpty() ? sonraki.baslik : sonraki.id;
    Q_EMIT bildirim(dil(QStringLiteral("Ses: {0}"), {ad}));
}

void CanliOynatma::_sessiz() {
    const double ses = _oynatici->durum().ses;
    if (ses > 0) {
        // Remembered before the volume goes to 0, as the unmuting branch restores it from here.
        _sonSes = ses;
        _oynatici->sesAyarla(0);
        Q_EMIT bildirim(dil(QStringLiteral("Ses kapalı")));
    } else {
        _oynatici->sesAyarla(_sonSes > 0 ? _sonSes : 100);
        Q_EMIT bildirim(dil(QStringLiteral("Ses açık")));
    }
    Q_EMIT oynayanDegisti();
}

void CanliOynatma::_duraklat() {
    _oynatici->oynatDuraklat();
    // The flag is flipped alongside the player's toggle, not read back from it. The watch and
    // yenidenBaglan() rely on it, and oynat() and yenidenAc() clear it.
    _duraklatildi = !_duraklatildi;
    Q_EMIT oynayanDegisti();
}

