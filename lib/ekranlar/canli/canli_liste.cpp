// The live TV screen: opening and closing, the two lists, locating a channel, the search and the
// fading of the lists.
#include "canli_ekran.h"

#include "depolar/ayar.h"
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "depolar/duzen.h"
#include "temel/katla.h"
#include "pencere/pencere.h"
#include "xtream/veri.h"

#include <algorithm>
#include <cmath>

CanliEkran::CanliEkran(QObject *ebeveyn) : EkranDenetcisi(ebeveyn) {
    _tuslar = new CanliTuslar(*this);
    _rehber = new CanliRehber(*this);
    _menuler = new CanliMenuler(*this);
    connect(_menuler, &CanliMenuler::gorunumDegisti, this, &CanliEkran::gorunumDegisti);
    _oynatma = new CanliOynatma(_oynaticiYarat(this), this);
    // A channel starts: the guide forgets the last one's and the rows mark it; once it is being
    // opened the guide panel loads it; once a zapped-to one settles its short guide is asked.
    connect(_oynatma, &CanliOynatma::kanalBasladi, this, [this](const Kanal &kanal) {
        _rehber->kanalBasladi();
        _kanalModeli.isaretlerDegisti(kanal.sid);
    });
    connect(_oynatma, &CanliOynatma::kanalAciliyor, _rehber, &CanliRehber::kanalAciliyor);
    connect(_oynatma, &CanliOynatma::yerlesti, this,
            [this](const Kanal &kanal) { ayrikCalistir(_rehber->kisaYukle(kanal), "short guide"); });
    connect(_oynatma, &CanliOynatma::bildirim, this, &CanliEkran::_bildir);
    _gizleme.tekSeferlikAyarla(true);
    connect(&_gizleme, &Zamanlayici::doldu, this, &CanliEkran::_gizlemeDoldu);
    connect(_oynatma, &CanliOynatma::oynayanDegisti, _rehber, &CanliRehber::bilgiDegisti);
    connect(_rehber, &CanliRehber::gorunumDegisti, this, &CanliEkran::gorunumDegisti);
    // The arrangement changed (favourites, deleting, moving, watching): the kept "__tum__" list
    // may be stale, and the rows' marks are redrawn.
    connect(&DuzenHaberci::ornek(), &DuzenHaberci::degisti, this, [this] {
        _tumOnbellegiBirak();
        _kanalModeli.isaretlerDegisti(_oynatma->oynayanSid());
    });
}

CanliEkran::~CanliEkran() {
    kapandi();
}

QString CanliEkran::oran() const {
    return Ayar::oran;
}

QString CanliEkran::seciliKat() const {
    const Kategori *k = _kat();
    return k ? k->id : QString();
}

const Kategori *CanliEkran::_kat() const {
    if (_d._kategoriler.isEmpty()) return nullptr;
    return &_d._kategoriler[std::clamp(_d._katIndex, 0, int(_d._kategoriler.size()) - 1)];
}

void CanliEkran::acildi() {
    _kategorileriKur();
    // The channel asked for, or the one watched last.
    const bool verildi = !_kanalId.isEmpty();
    const QString hedef = verildi ? _kanalId : Duzen::sonKanal.value_or(QString());
    const std::optional<QString> tercih = verildi && !_katId.isEmpty() ? std::optional<QString>(_katId) : std::nullopt;
    if (!hedef.isEmpty() && _konumla(hedef, tercih)) {
        ayrikCalistir(_oynat(), "live channel");
    } else {
        // The first category that has channels, and its first channel.
        const QList<Kanal> gorunur = Veri::gorunurKanallar();
        for (int i = 0; i < _d._kategoriler.size(); ++i) {
            if (!Duzen::kanallar(_d._kategoriler[i].id, gorunur).isEmpty()) {
                _d._katIndex = i;
                break;
            }
        }
        _d._kanalIndex = 0;
        _kanallariKur();
        if (!_d._kanallar.isEmpty()) ayrikCalistir(_oynat(), "live channel");
    }
    if (verildi) {
        _d._tam = true;
        Q_EMIT gorunumDegisti();
    }
    _oynatma->basla();
    _gorunurYap();
    _listeUyandir();
    _tumHazirla();
    _rehber->basla();
}

void CanliEkran::_kapat() {
    _gizleme.durdur();
    _tuslar->durdur();
    _rehber->durdur();
    _oynatma->durdur();
    ayrikCalistir(Pencere::tamEkran(false), "full screen");
}

void CanliEkran::_kategorileriKur() {
    const Kategori *once = _kat();
    const std::optional<QString> oncekiId = once ? std::optional<QString>(once->id) : std::nullopt;
    _d._kategoriler = Duzen::kategoriler(Veri::tvKategoriler());
    if (_d._kategoriler.isEmpty()) _d._kategoriler.append({Duzen::kFavori, dil(QStringLiteral("Favoriler"))});
    int yeni = std::clamp(_d._katIndex, 0, int(_d._kategoriler.size()) - 1);
    if (oncekiId) {
        for (int i = 0; i < _d._kategoriler.size(); ++i)
            if (_d._kategoriler[i].id == *oncekiId) yeni = i;
    }
    _d._katIndex = yeni;
    _kategoriModeli.yenilendi();
    _tumOnbellegiBirak();
    _kanallariKur();
}

void CanliEkran::_kanallariKur() {
    const Kategori *k = _kat();
    if (!k) {
        _d._kanallar.clear();
    } else if (k->id == Duzen::kTum && !_d._sorgu.isEmpty()) {
        // Each keystroke filters the kept list by its names folded once, instead of building
        // and folding 50,000 entries again.
        _tumHazirla();
        const QStringList &katlanmis = _tumKatlanmis.result();  // waits only if typed before it was done
        const QString aranan = _kucuk(_d._sorgu);
        QList<Kanal> bulunan;
        for (qsizetype i = 0; i < _tumTaban.size(); ++i)
            if (katlanmis[i].contains(aranan)) bulunan.append(_tumTaban.at(i));
        _d._kanallar = std::move(bulunan);
    } else {
        if (k->id == Duzen::kTum) _tumHazirla();
        _d._kanallar = Duzen::kanallar(k->id, Veri::gorunurKanallar());
        if (k->id == Duzen::kSon) _d._kanallar.removeIf([](const Kanal &kanal) { return Veri::yetiskinKanal(kanal); });
    }
    if (_d._kanalIndex >= _d._kanallar.size()) _d._kanalIndex = std::max(0, int(_d._kanallar.size()) - 1);
    // The same category (and the same search) is the same list: its rows change in place.
    _kanalModeli.yenilendi(_oynatma->oynayanSid(), !k ? QString() : k->id == Duzen::kTum ? k->id + u'\n' + _d._sorgu : k->id);
    Q_EMIT secimDegisti();
}

void CanliEkran::_tumHazirla() {
    if (_tumHazir) return;
    _tumHazir = true;
    QList<Kanal> taban = Duzen::kanallar(Duzen::kTum, Veri::gorunurKanallar());
    // Most arrangement changes (watching, favourites) leave the list as it was: keep its names.
    const bool ayni = _tumKatlanmis.isValid() &&
                      (taban.constData() == _tumTaban.constData() ||
                       std::equal(taban.cbegin(), taban.cend(), _tumTaban.cbegin(), _tumTaban.cend(),
                                  [](const Kanal &a, const Kanal &b) { return a.sid == b.sid && a.ad == b.ad; }));
    _tumTaban = std::move(taban);
    if (ayni) return;
    // A result no longer wanted is dropped with its future.
    _tumKatlanmis = arkadaKatla(_tumTaban);
}

bool CanliEkran::_konumla(const QString &sid, const std::optional<QString> &tercih) {
    const std::optional<Kanal> kanal = Veri::kanal(sid);
    if (!kanal) return false;
    auto katBul = [this](const QString &id) {
        for (int i = 0; i < _d._kategoriler.size(); ++i)
            if (_d._kategoriler[i].id == id) return i;
        return -1;
    };
    auto satiriSec = [this, &sid] {
        for (int i = 0; i < _d._kanallar.size(); ++i) {
            if (_d._kanallar[i].sid == sid) {
                _d._kanalIndex = i;
                Q_EMIT secimDegisti();
                return true;
            }
        }
        return false;
    };
    if (tercih) {
        const int i = katBul(*tercih);
        if (i >= 0) {
            _d._katIndex = i;
            _kanallariKur();
            if (satiriSec()) return true;
        }
    }
    int i = katBul(kanal->kategoriId);
    if (i < 0) i = katBul(Duzen::kFavori);
    if (i < 0) return false;
    _d._katIndex = i;
    _kanallariKur();
    return satiriSec();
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

// "İ" -> "i" and "I" -> "ı", lower case, then "ı", "ş", "ğ", "ü", "ö", "ç" to their plain letters:
// in one pass, letter by letter ("I" ends as "i" either way), with a fast path for ASCII, since
// every name of the catalogue goes through it.
void CanliEkran::_sorguDegis(const QString &metin) {
    _listeUyandir();
    // The field keeps what was typed (spaces too); the trimmed text filters.
    _aramaMetni = metin;
    _d._sorgu = metin.trimmed();
    _d._kanalIndex = 0;
    _kanallariKur();
    Q_EMIT kanalListesiBasaIstendi();
}

void CanliEkran::_ara() {
    int tum = -1;
    for (int i = 0; i < _d._kategoriler.size(); ++i)
        if (_d._kategoriler[i].id == Duzen::kTum) tum = i;
    if (tum < 0) {
        ayrikCalistir(_aramaPenceresi(), "channel search");
        return;
    }
    // The field is in the list view: from the full-screen view the lists come back first.
    if (_d._tam) tamEkran(false);
    _listeUyandir();
    if (_d._katIndex != tum) {
        _d._katIndex = tum;
        _d._kanalIndex = 0;
        _kanallariKur();
    }
    _d._kategoride = false;
    Q_EMIT secimDegisti();
    Q_EMIT aramaOdagiIstendi();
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
    if (_konumla(sid)) {
        ayrikCalistir(_oynat(), "live channel");
        _gorunurYap();
    } else {
        // Deleted from its category, or its category is hidden: the lists cannot show it.
        _bildir(dil(QStringLiteral("Bu kanal listede gösterilemiyor (silinmiş ya da kategorisi gizli)")));
    }
}

QVariantList CanliEkran::aramaSonuclari(const QString &metin) {
    QVariantList sonuc;
    if (metin.isEmpty()) return sonuc;
    const QString aranan = metin.toLower();
    for (const Kanal &k : Veri::gorunurKanallar()) {
        if (!k.ad.toLower().contains(aranan)) continue;
        sonuc.append(QVariantMap{{QStringLiteral("sid"), k.sid}, {QStringLiteral("ad"), k.ad}, {QStringLiteral("logo"), k.logo}});
        if (sonuc.size() == kAramaSiniri) break;
    }
    return sonuc;
}

void CanliEkran::katSec(int i) {
    if (i < 0 || i >= _d._kategoriler.size()) return;
    _listeUyandir();
    if (i != _d._katIndex) {
        _d._katIndex = i;
        _d._kanalIndex = 0;
        _kanallariKur();
    }
    Q_EMIT secimDegisti();
}

void CanliEkran::kanalSec(int i) {
    if (i < 0 || i >= _d._kanallar.size()) return;
    _listeUyandir();
    _d._kanalIndex = i;
    _d._kategoride = false;
    Q_EMIT secimDegisti();
}

int CanliEkran::birakmaYeri(qreal icerikY, int sayi) {
    if (sayi <= 0) return 0;
    return std::clamp(int(std::lround(icerikY / kSatir)), 0, sayi);
}

qreal CanliEkran::kaydirma(int index, qreal ust, qreal gorunen, qreal icerik) {
    if (gorunen <= 0 || index < 0) return -1;
    const qreal bas = qreal(index) * kSatir;
    if (bas < ust) return bas;
    if (bas + kSatir > ust + gorunen) return std::clamp(bas + kSatir - gorunen, qreal(0), std::max(qreal(0), icerik - gorunen));
    return -1;
}
