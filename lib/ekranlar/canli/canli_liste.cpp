// The live TV screen's lists part (canli_liste.h).
#include "canli_liste.h"

#include "canli_oynatma.h"
#include "depolar/duzen.h"
#include "temel/dil.h"
#include "temel/katla.h"
#include "xtream/veri.h"

#include <algorithm>
#include <cmath>

CanliListe::CanliListe(const CanliOynatma &oynatma, QObject *ebeveyn) : QObject(ebeveyn), _oynatma(oynatma) {
    // The arrangement changed (favourites, deleting, moving, watching): the kept "__tum__" list
    // may be stale, and the rows' marks are redrawn.
    connect(&DuzenHaberci::ornek(), &DuzenHaberci::degisti, this, [this] {
        _tumOnbellegiBirak();
        _kanalModeli.isaretlerDegisti(_oynatma.oynayanSid());
    });
}

QString CanliListe::_kucuk(const QString &metin) {
    return katla(metin);
}

QString CanliListe::seciliKat() const {
    const Kategori *k = _kat();
    return k ? k->id : QString();
}

const Kategori *CanliListe::_kat() const {
    if (_d._kategoriler.isEmpty()) return nullptr;
    return &_d._kategoriler[std::clamp(_d._katIndex, 0, int(_d._kategoriler.size()) - 1)];
}

void CanliListe::_kategorileriKur() {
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

void CanliListe::_kanallariKur() {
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
    _kanalModeli.yenilendi(_oynatma.oynayanSid(), !k ? QString() : k->id == Duzen::kTum ? k->id + u'\n' + _d._sorgu : k->id);
    Q_EMIT secimDegisti();
}

void CanliListe::_tumHazirla() {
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

bool CanliListe::_konumla(const QString &sid, const std::optional<QString> &tercih) {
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

void CanliListe::_sorguDegis(const QString &metin) {
    Q_EMIT dokunuldu();
    // The field keeps what was typed (spaces too); the trimmed text filters.
    _aramaMetni = metin;
    _d._sorgu = metin.trimmed();
    _d._kanalIndex = 0;
    _kanallariKur();
    Q_EMIT kanalListesiBasaIstendi();
}

QVariantList CanliListe::aramaSonuclari(const QString &metin) {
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

void CanliListe::katSec(int i) {
    if (i < 0 || i >= _d._kategoriler.size()) return;
    Q_EMIT dokunuldu();
    if (i != _d._katIndex) {
        _d._katIndex = i;
        _d._kanalIndex = 0;
        _kanallariKur();
    }
    Q_EMIT secimDegisti();
}

void CanliListe::kanalSec(int i) {
    if (i < 0 || i >= _d._kanallar.size()) return;
    Q_EMIT dokunuldu();
    _d._kanalIndex = i;
    _d._kategoride = false;
    Q_EMIT secimDegisti();
}

int CanliListe::birakmaYeri(qreal icerikY, int sayi) {
    if (sayi <= 0) return 0;
    return std::clamp(int(std::lround(icerikY / kSatir)), 0, sayi);
}

qreal CanliListe::kaydirma(int index, qreal ust, qreal gorunen, qreal icerik) {
    if (gorunen <= 0 || index < 0) return -1;
    const qreal bas = qreal(index) * kSatir;
    if (bas < ust) return bas;
    if (bas + kSatir > ust + gorunen) return std::clamp(bas + kSatir - gorunen, qreal(0), std::max(qreal(0), icerik - gorunen));
    return -1;
}

// Up and Down in the focused column, wrapping at both ends; a new category starts on its first
// channel (what plays does not change).
bool CanliListe::_secimiTasi(int adim) {
    if (_d._kategoride) {
        const int n = int(_d._kategoriler.size());
        if (n == 0) return false;
        _d._katIndex = ((_d._katIndex + adim) % n + n) % n;
        _d._kanalIndex = 0;
        _kanallariKur();
        return true;
    }
    const int n = int(_d._kanallar.size());
    if (n == 0) return false;
    _d._kanalIndex = ((_d._kanalIndex + adim) % n + n) % n;
    Q_EMIT secimDegisti();
    return true;
}
