// The live TV screen: making and wiring its parts, opening and closing, the fading of the lists,
// the search field and the channel search dialog.
#include "canli_ekran.h"

#include "depolar/ayar.h"
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "depolar/duzen.h"
#include "pencere/pencere.h"
#include "rehber_ekran.h"
#include "xtream/veri.h"

CanliEkran::CanliEkran(QObject *ebeveyn) : EkranDenetcisi(ebeveyn) {
    _oynatma = new CanliOynatma(_oynaticiYarat(this), this);
    _liste = new CanliListe(*_oynatma, this);
    _tuslar = new CanliTuslar(*this, *_liste, *_oynatma);
    _rehber = new CanliRehber(*this, *_oynatma);
    _menuler = new CanliMenuler(*this, *_liste);
    connect(_menuler, &CanliMenuler::gorunumDegisti, this, &CanliEkran::gorunumDegisti);
    // Catch-up: a source of playback's stream; any channel starting (zapping, a choice, recall)
    // goes live.
    _arsiv = new CanliArsiv(*this);
    _oynatma->kaynakAyarla({[this](bool konumdan) { return _arsiv->adres(konumdan); },
                            [this] { return _arsiv->hataGeldi(); },
                            [this](bool kesik) { return !kesik && _arsiv->bittiGeldi(); }});
    connect(_oynatma, &CanliOynatma::kanalBasladi, _arsiv, &CanliArsiv::birak);
    connect(_arsiv, &CanliArsiv::degisti, _rehber, &CanliRehber::akisDegisti);
    connect(_arsiv, &CanliArsiv::degisti, _rehber, &CanliRehber::bilgiDegisti);
    connect(_liste, &CanliListe::dokunuldu, this, &CanliEkran::_listeUyandir);
    connect(_liste, &CanliListe::kanalListesiBasaIstendi, this, &CanliEkran::kanalListesiBasaIstendi);
    // A channel starts: the guide forgets the last one's and the rows mark it; once it is being
    // opened the guide panel loads it; once a zapped-to one settles its short guide is asked.
    connect(_oynatma, &CanliOynatma::kanalBasladi, this, [this](const Kanal &kanal) {
        _rehber->kanalBasladi();
        _liste->isaretlerDegisti(kanal.sid);
    });
    connect(_oynatma, &CanliOynatma::kanalAciliyor, _rehber, &CanliRehber::kanalAciliyor);
    connect(_oynatma, &CanliOynatma::yerlesti, this,
            [this](const Kanal &kanal) { ayrikCalistir(_rehber->kisaYukle(kanal), "short guide"); });
    connect(_oynatma, &CanliOynatma::bildirim, this, &CanliEkran::_bildir);
    _gizleme.tekSeferlikAyarla(true);
    connect(&_gizleme, &Zamanlayici::doldu, this, &CanliEkran::_gizlemeDoldu);
    connect(_oynatma, &CanliOynatma::oynayanDegisti, _rehber, &CanliRehber::bilgiDegisti);
    connect(_rehber, &CanliRehber::gorunumDegisti, this, &CanliEkran::gorunumDegisti);
}

CanliEkran::~CanliEkran() {
    kapandi();
}

QString CanliEkran::oran() const {
    return Ayar::oran;
}

void CanliEkran::acildi() {
    _liste->_kategorileriKur();
    // The channel asked for, or the one watched last.
    const bool verildi = !_kanalId.isEmpty();
    const QString hedef = verildi ? _kanalId : Duzen::sonKanal.value_or(QString());
    const std::optional<QString> tercih = verildi && !_katId.isEmpty() ? std::optional<QString>(_katId) : std::nullopt;
    if (!hedef.isEmpty() && _liste->_konumla(hedef, tercih)) {
        ayrikCalistir(_oynat(), "live channel");
    } else {
        // The first category that has channels, and its first channel.
        const QList<Kanal> gorunur = Veri::gorunurKanallar();
        for (int i = 0; i < _liste->_durum()._kategoriler.size(); ++i) {
            if (!Duzen::kanallar(_liste->_durum()._kategoriler[i].id, gorunur).isEmpty()) {
                _liste->_durum()._katIndex = i;
                break;
            }
        }
        _liste->_durum()._kanalIndex = 0;
        _liste->_kanallariKur();
        if (!_liste->_durum()._kanallar.isEmpty()) ayrikCalistir(_oynat(), "live channel");
    }
    if (verildi) {
        _d._tam = true;
        Q_EMIT gorunumDegisti();
    }
    _oynatma->basla();
    // Opened from the guide grid on a past programme: that programme from the archive.
    if (verildi) _bekleyenArsiv(_kanalId);
    _gorunurYap();
    _listeUyandir();
    _liste->_tumHazirla();
    _rehber->basla();
}

void CanliEkran::_kapat() {
    _gizleme.durdur();
    _tuslar->durdur();
    _rehber->durdur();
    _oynatma->durdur();
    ayrikCalistir(Pencere::tamEkran(false), "full screen");
}

void CanliEkran::_listeUyandir() {
    _gizleme.durdur();
    if (_d._listeGizli && !_kapandi) {
        _d._listeGizli = false;
        Q_EMIT gorunumDegisti();
    }
    if (!_kapandi) _gizleme.baslat(kGizlemeMs);
}

void CanliEkran::_gizlemeDoldu() {
    if (_kapandi || _d._tam) return;
    if (!_menuler->tasima() && !_rehber->akisAcik() && !_d._aramaOdakli && _d._ustte && _d._acikPencereler == 0) {
        _d._listeGizli = true;
        Q_EMIT gorunumDegisti();
    } else {
        _gizleme.baslat(kGizlemeMs);
    }
}

void CanliEkran::aramaOdagi(bool odakli) {
    _d._aramaOdakli = odakli;
    if (odakli) _listeUyandir();
}

void CanliEkran::ustteMi(bool ustte) {
    _d._ustte = ustte;
}

void CanliEkran::_ara() {
    int tum = -1;
    for (int i = 0; i < _liste->_durum()._kategoriler.size(); ++i)
        if (_liste->_durum()._kategoriler[i].id == Duzen::kTum) tum = i;
    if (tum < 0) {
        ayrikCalistir(_aramaPenceresi(), "channel search");
        return;
    }
    // The field is in the list view: from the full-screen view the lists come back first.
    if (_d._tam) tamEkran(false);
    _listeUyandir();
    if (_liste->_durum()._katIndex != tum) {
        _liste->_durum()._katIndex = tum;
        _liste->_durum()._kanalIndex = 0;
        _liste->_kanallariKur();
    }
    _liste->_durum()._kategoride = false;
    Q_EMIT _liste->secimDegisti();
    Q_EMIT aramaOdagiIstendi();
}

QCoro::Task<> CanliEkran::_rehberIzgarasi() {
    if (!_arayuz || _kapandi) co_return;
    auto ben = _bekci();
    const Kategori *k = _liste->_kat();
    QVariantMap girdiler;
    girdiler.insert(QStringLiteral("kanalId"), _oynatma->oynayan() ? _oynatma->oynayan()->sid : QString());
    girdiler.insert(QStringLiteral("katId"), _oynatma->oynayanKat().value_or(k ? k->id : QString()));
    girdiler.insert(QStringLiteral("canlidan"), true);
    // The grid hands its choice back here (and closes) rather than stacking another live TV.
    auto baglanti = connect(&RehberHaberci::ornek(), &RehberHaberci::kanalIstendi, this, &CanliEkran::_izgaradanKanal);
    auto acilan = _arayuz->it(QStringLiteral("RehberEkran"), girdiler);
    co_await acilan;
    if (!ben) co_return;
    disconnect(baglanti);
    Q_EMIT odakIstendi();
}

void CanliEkran::_izgaradanKanal(const QString &sid, const QString &katId) {
    if (_kapandi) return;
    if (!_liste->_konumla(sid, katId.isEmpty() ? std::nullopt : std::optional<QString>(katId))) {
        RehberHaberci::ornek().arsivAl(sid);
        _bildir(dil(QStringLiteral("Bu kanal listede gösterilemiyor (silinmiş ya da kategorisi gizli)")));
        return;
    }
    if (!_oynatma->oynayan() || _oynatma->oynayan()->sid != sid) ayrikCalistir(_oynat(), "live channel");
    else if (_arsiv->etkin()) _arsiv->canliyaDon();
    _bekleyenArsiv(sid);
    _gorunurYap();
}

void CanliEkran::_bekleyenArsiv(const QString &sid) {
    const std::optional<RehberHaberci::ArsivIstegi> istek = RehberHaberci::ornek().arsivAl(sid);
    if (istek && _oynatma->oynayan() && _oynatma->oynayan()->sid == sid) _arsiv->oynat(istek->program, istek->liste);
}

QCoro::Task<> CanliEkran::_aramaPenceresi() {
    if (!_arayuz) co_return;
    auto ben = _bekci();
    ++_d._acikPencereler;
    auto soru = _arayuz->sor(QStringLiteral("KanalAramaPenceresi"), {{QStringLiteral("durum"), QVariant::fromValue(this)}});
    const QString sid = co_await soru;
    if (!ben) co_return;
    --_d._acikPencereler;
    Q_EMIT odakIstendi();
    if (sid.isEmpty()) co_return;
    if (_liste->_konumla(sid)) {
        ayrikCalistir(_oynat(), "live channel");
        _gorunurYap();
    } else {
        // Deleted from its category, or its category is hidden: the lists cannot show it.
        _bildir(dil(QStringLiteral("Bu kanal listede gösterilemiyor (silinmiş ya da kategorisi gizli)")));
    }
}
