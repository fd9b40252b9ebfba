// The live TV screen: starting a channel, the connection protection and watch, reconnecting,
// the picture information, audio language, muting, pausing, zapping, recalling the previous
// channel and the full-screen view.
#include "canli_ekran.h"

#include "depolar/ayar.h"
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "depolar/duzen.h"
#include "xtream/epg.h"
#include "oynatici/mpv_oynatici.h"
#include "panel/panel.h"
#include "pencere/pencere.h"
#include "xtream/veri.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The stream request: the live address in the container of the settings, with the stream user
// agent as its one header field.
QString akisAdresi(const Kanal &kanal) {
    return Veri::xtream ? Veri::xtream->yayinAdresi(kanal, Ayar::bicim) : QString();
}

}  // namespace

MedyaOynatici *CanliEkran::_varsayilanOynatici(QObject *ebeveyn) {
    OynaticiSecenekleri s;
    s.tamponBayt = qint64(Ayar::tampon) * 1048576;
    s.hwdec = Ayar::videoAyar().hwdec;
    s.baslik = QStringLiteral("Pelinor TV");
    return new MpvOynatici(s, ebeveyn);
}

void CanliEkran::_bildir(const QString &metin) {
    if (_arayuz) _arayuz->bildir(metin);
}

QCoro::Task<> CanliEkran::_oynat() {
    const bool zap = std::exchange(_zaplaniyor, false);
    if (_d._kanallar.isEmpty() || _kapandi) co_return;
    const Kanal kanal = _d._kanallar[std::clamp(_d._kanalIndex, 0, int(_d._kanallar.size()) - 1)];
    if (_d._oynayan && _d._oynayan->sid != kanal.sid) {
        _d._oncekiKanal = _d._oynayan->sid;
        _d._oncekiKat = _d._oynayanKat;
    }
    _d._oynayan = kanal;
    const Kategori *k = _kat();
    _d._oynayanKat = k ? std::optional<QString>(k->id) : std::nullopt;
    _d._duraklatildi = false;
    _rehber->kanalBasladi();
    // A channel chosen counts as watched at once; one zapped to only once it has stayed current
    // for a second, so that a burst of zapping records (and asks the guide of) the channel it
    // stops on, not every one it passed.
    _yerlesme.durdur();
    if (zap) _yerlesme.baslat(kYerlesmeMs);
    else if (!Veri::yetiskinKanal(kanal)) Duzen::izlendi(kanal.sid);  // never among the recently watched
    _d._goruntu.clear();
    _goruntuOku();
    _deneme = 0;
    _sonIlerleme = _sonAcilis = Saat::gecerli().simdiMs();
    _sonKonum = 0;
    _kanalModeli.isaretlerDegisti(kanal.sid);
    Q_EMIT oynayanDegisti();
    _baglantiBekle(true);
    _acmayaGonder(kanal);
    _rehber->kanalAciliyor(kanal);
    if (zap) co_return;
    auto kisa = _rehber->kisaYukle(kanal);
    co_await kisa;
}

void CanliEkran::_yerlesmeDoldu() {
    if (_kapandi || !_d._oynayan) return;
    const Kanal kanal = *_d._oynayan;
    if (!Veri::yetiskinKanal(kanal)) Duzen::izlendi(kanal.sid);
    ayrikCalistir(_rehber->kisaYukle(kanal), "short guide");
}

void CanliEkran::_baglantiBekle(bool bekle) {
    _acilisTamam = false;
    if (_baglantiBekleniyor == bekle) return;
    _baglantiBekleniyor = bekle;
    Q_EMIT baglantiDegisti();
}

// One open in flight at a time: a channel asked for meanwhile waits, and only the newest of those
// is opened next (holding Page Down opens the channel it stops on, not every one it passed).
void CanliEkran::_acmayaGonder(const Kanal &kanal) {
    _bekleyenAcilis = kanal;
    if (!_aciliyor) ayrikCalistir(_acilislariYurut(), "live stream");
}

// Opens the waiting channels' streams in turn; once an open is done and nothing newer waits, the
// interlace watchdog starts for it.
QCoro::Task<> CanliEkran::_acilislariYurut() {
    _aciliyor = true;
    auto ben = _bekci();
    while (!_kapandi && _bekleyenAcilis) {
        const Kanal kanal = *std::exchange(_bekleyenAcilis, std::nullopt);
        auto acilis = _oynatici->ac(akisAdresi(kanal), Panel::akisBasliklari());
        co_await acilis;
        if (!ben.yasiyor()) co_return;
        if (!_bekleyenAcilis && !_kapandi && _d._oynayan && _d._oynayan->sid == kanal.sid) {
            _acilisTamam = true;
            ayrikCalistir(_orgu->basla(), "interlace watchdog");
        }
    }
    _aciliyor = false;
}

void CanliEkran::_kopmaKorumasiKur() {
    if (_oynatici->mpvMi()) {
        ayrikCalistir(_oynatici->ozellikYaz(QStringLiteral("network-timeout"), QStringLiteral("10")), "network-timeout");
        ayrikCalistir(_oynatici->ozellikYaz(QStringLiteral("stream-lavf-o"),
                                            QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_on_network_error=1,"
                                                           "reconnect_delay_max=4")),
                      "stream-lavf-o");
        ayrikCalistir(_oynatici->ozellikYaz(QStringLiteral("demuxer-lavf-o"),
                                            QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_on_network_error=1,"
                                                           "reconnect_delay_max=4,seg_max_retry=3,m3u8_hold_counters=10")),
                      "demuxer-lavf-o");
    }
    connect(_oynatici, &MedyaOynatici::tamamlandi, this, [this](bool bitti) {
        if (bitti) ayrikCalistir(_yenidenBaglan(QStringLiteral("bitti")), "reconnect");
    });
    connect(_oynatici, &MedyaOynatici::hata, this,
            [this](const QString &) { ayrikCalistir(_yenidenBaglan(QStringLiteral("hata")), "reconnect"); });
    _baglantiBekcisi.tekSeferlikAyarla(false);
    _baglantiBekcisi.baslat(kBekciMs);
}

void CanliEkran::_bekciTik() {
    const qint64 simdi = Saat::gecerli().simdiMs();
    if (_kapandi || !_d._oynayan || _d._duraklatildi) {
        _sonIlerleme = simdi;
        return;
    }
    const qint64 konum = _oynatici->durum().konumMs;
    if (konum == _sonKonum) {
        const qint64 durgun = (simdi - _sonIlerleme) / 1000;
        if (durgun >= (_sonKonum == 0 ? kDuranIlkSn : kDuranSn))
            ayrikCalistir(_yenidenBaglan(QStringLiteral("takıldı")), "reconnect");
        return;
    }
    _sonKonum = konum;
    _sonIlerleme = simdi;
    if (_deneme > 0 && (simdi - _sonAcilis) / 1000 > kDenemeSifirSn) _deneme = 0;
}

QCoro::Task<> CanliEkran::_yenidenBaglan(QString neden) {
    if (!_d._oynayan || _d._duraklatildi || _baglaniyor || _kapandi) co_return;
    if (Saat::gecerli().simdiMs() - _sonAcilis < kAcilisKorumaMs) co_return;
    const Kanal kanal = *_d._oynayan;
    _baglaniyor = true;
    _baglantiBekle(true);
    const int gecikme = _deneme == 0 ? 0 : 1 << std::min(_deneme, 4);
    ++_deneme;
    qDebug().noquote() << QStringLiteral("canlı: yeniden bağlanılıyor (%1, %2. deneme, %3 sn)").arg(neden).arg(_deneme).arg(gecikme);
    if (_deneme >= 2) _bildir(dil(QStringLiteral("Bağlantı yenileniyor…")));
    auto ben = _bekci();
    auto bekleme = Saat::bekle(gecikme * 1000);
    co_await bekleme;
    if (!ben.yasiyor()) co_return;
    if (!_kapandi && _d._oynayan && _d._oynayan->sid == kanal.sid && !_d._duraklatildi) {
        _sonIlerleme = _sonAcilis = Saat::gecerli().simdiMs();
        _sonKonum = 0;
        auto acilis = _oynatici->ac(akisAdresi(kanal), Panel::akisBasliklari());
        co_await acilis;
        if (!ben.yasiyor()) co_return;
        if (!_kapandi && _d._oynayan && _d._oynayan->sid == kanal.sid && !_bekleyenAcilis && !_aciliyor)
            _acilisTamam = true;
        if (!_kapandi) ayrikCalistir(_orgu->basla(), "interlace watchdog");
    }
    _baglaniyor = false;
}

void CanliEkran::_goruntuOku() {
    _goruntuSayaci.durdur();
    _goruntuTuru = 0;
    _goruntuSayaci.tekSeferlikAyarla(false);
    _goruntuSayaci.baslat(kGoruntuMs);
}

void CanliEkran::_goruntuTik() {
    if (_kapandi || ++_goruntuTuru > kGoruntuTur) {
        _goruntuSayaci.durdur();
        return;
    }
    const OynaticiDurumu &o = _oynatici->durum();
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

QCoro::Task<> CanliEkran::_goruntuYaz(int genislik, int yukseklik) {
    auto ben = _bekci();
    QPointer<MedyaOynatici> oynatici = _oynatici;
    auto ilk = kareHizi(oynatici, QStringLiteral("estimated-vf-fps"));
    double fps = co_await ilk;
    if (!ben.yasiyor() || !oynatici) co_return;
    if (!(fps > 0)) {
        auto ikinci = kareHizi(oynatici, QStringLiteral("container-fps"));
        fps = co_await ikinci;
        if (!ben.yasiyor()) co_return;
    }
    if (_kapandi) co_return;
    QString metin = QString::number(genislik) + u'×' + QString::number(yukseklik);
    if (fps > 0) metin += QStringLiteral(" · ") + QString::number(qRound(fps)) + QStringLiteral(" fps");
    if (metin != _d._goruntu) {
        _d._goruntu = metin;
        Q_EMIT oynayanDegisti();
    }
    if (fps > 0) _goruntuSayaci.durdur();
}

void CanliEkran::_sesDili() {
    QList<Iz> izler;
    for (const Iz &iz : _oynatici->durum().sesIzleri)
        if (iz.id != u"auto" && iz.id != u"no") izler.append(iz);
    if (izler.size() <= 1) {
        _bildir(dil(QStringLiteral("Bu kanalda tek ses dili var")));
        return;
    }
    int simdiki = -1;
    for (int i = 0; i < izler.size(); ++i)
        if (izler[i].id == _oynatici->durum().sesIzi) simdiki = i;
    const Iz &sonraki = izler[(simdiki + 1) % izler.size()];
    _oynatici->sesIziSec(sonraki.id);
    const QString ad = !sonraki.dil.isEmpty() ? sonraki.dil : !sonraki.baslik.isEmpty() ? sonraki.baslik : sonraki.id;
    _bildir(dil(QStringLiteral("Ses: {0}"), {ad}));
}

void CanliEkran::_sessiz() {
    const double ses = _oynatici->durum().ses;
    if (ses > 0) {
        _d._sonSes = ses;
        _oynatici->sesAyarla(0);
        _bildir(dil(QStringLiteral("Ses kapalı")));
    } else {
        _oynatici->sesAyarla(_d._sonSes > 0 ? _d._sonSes : 100);
        _bildir(dil(QStringLiteral("Ses açık")));
    }
    Q_EMIT oynayanDegisti();
}

void CanliEkran::_duraklat() {
    _oynatici->oynatDuraklat();
    _d._duraklatildi = !_d._duraklatildi;
    Q_EMIT oynayanDegisti();
}

void CanliEkran::_kanalDegis(int adim) {
    if (_d._kanallar.isEmpty()) return;
    const Kategori *k = _kat();
    if (_d._oynayanKat && k && *_d._oynayanKat != k->id) {
        // Back to the playing channel's category after browsing another one.
        for (int i = 0; i < _d._kategoriler.size(); ++i) {
            if (_d._kategoriler[i].id != *_d._oynayanKat) continue;
            _d._katIndex = i;
            _kanallariKur();
            _d._kanalIndex = 0;
            for (int j = 0; j < _d._kanallar.size(); ++j)
                if (_d._oynayan && _d._kanallar[j].sid == _d._oynayan->sid) _d._kanalIndex = j;
            break;
        }
    }
    const int n = int(_d._kanallar.size());
    if (n == 0) return;
    _d._kanalIndex = ((_d._kanalIndex + adim) % n + n) % n;
    Q_EMIT secimDegisti();
    _zaplaniyor = true;
    ayrikCalistir(_oynat(), "live channel");
    _gorunurYap();
}

void CanliEkran::_geriCagir() {
    if (!_d._oncekiKanal) {
        _bildir(dil(QStringLiteral("Önceki kanal yok")));
        return;
    }
    if (_konumla(*_d._oncekiKanal, _d._oncekiKat)) {
        ayrikCalistir(_oynat(), "live channel");
        _gorunurYap();
    } else {
        _bildir(dil(QStringLiteral("Önceki kanal listede yok")));
    }
}

QCoro::Task<> CanliEkran::_tamEkran(bool tam) {
    _d._tam = tam;
    Q_EMIT gorunumDegisti();
    // The search field is in the list view: it never keeps the keys while out of sight.
    if (tam && _d._aramaOdakli) Q_EMIT odakIstendi();
    if (tam) _rehber->_bilgiAc();
    else _listeUyandir();
    auto ben = _bekci();
    auto pencere = Pencere::tamEkran(tam);
    co_await pencere;
    // Ctrl+F from the full-screen view has given the search field the focus meanwhile.
    if (ben && !(_d._aramaOdakli && !_d._tam)) Q_EMIT odakIstendi();
}

void CanliEkran::tamEkran(bool tam) {
    ayrikCalistir(_tamEkran(tam), "full screen");
}
