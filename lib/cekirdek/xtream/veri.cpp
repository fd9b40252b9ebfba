#include "xtream/veri.h"

#include "depolar/ayar.h"
#include "temel/ayrik.h"
#include "temel/bitis.h"
#include "temel/dil.h"
#include "temel/hata.h"
#include "temel/json.h"
#include "temel/saat.h"

namespace {

// A request whose result several callers await: the first starts it, later ones join it.
class OrtakIstek : public Bitis {
public:
    std::optional<Veri::Katalog> sonuc;
    QString hata;
};

std::shared_ptr<OrtakIstek> filmIstegi, diziIstegi;

QCoro::Task<> calistir(std::shared_ptr<OrtakIstek> istek, std::shared_ptr<OrtakIstek> *yuva, bool dizi) {
    try {
        auto x = Veri::xtream;
        if (!x) throw Hata(QStringLiteral("not signed in"));
        auto kategoriler = dizi ? x->diziKategoriler() : x->filmKategoriler();
        auto afisler = dizi ? x->diziler() : x->filmler();
        QList<Kategori> k = co_await kategoriler;
        QList<Afis> a = co_await afisler;
        istek->sonuc = Veri::Katalog{std::move(k), std::move(a)};
    } catch (const Hata &h) {
        istek->hata = h.metin();
    } catch (const std::exception &e) {
        istek->hata = QString::fromUtf8(e.what());
    }
    if (!istek->sonuc && *yuva == istek) yuva->reset();  // the next call starts afresh
    istek->bitir();
}

QCoro::Task<Veri::Katalog> katalog(std::shared_ptr<OrtakIstek> *yuva, bool dizi) {
    std::shared_ptr<OrtakIstek> istek = *yuva;
    if (!istek) {
        // Cached before it starts: it may also end (and drop itself) before returning here.
        istek = std::make_shared<OrtakIstek>();
        *yuva = istek;
        ayrikCalistir(calistir(istek, yuva, dizi), "catalogue request");
    }
    auto bekleme = bitmesiniBekle(istek.get());
    co_await bekleme;
    if (!istek->sonuc) throw Hata(istek->hata);
    // A copy: this QCoro moves from any non-const lvalue handed to co_return, which would
    // empty the cached catalogue for every later caller.
    Veri::Katalog kopya = *istek->sonuc;
    co_return kopya;
}

}  // namespace

QCoro::Task<> Veri::yukle(QJsonObject cevap) {
    auto x = std::make_shared<const Xtream>(degerMetni(cevap.value(u"domain")), degerMetni(cevap.value(u"username")),
                                            degerMetni(cevap.value(u"password")));
    // The five requests run together; the first two decide.
    auto kategoriGorevi = x->canliKategoriler();
    auto kanalGorevi = x->canliKanallar();
    using HesapVeSaat = std::pair<QJsonObject, SunucuSaati>;
    auto hesapGorevi = [](std::shared_ptr<const Xtream> x) -> QCoro::Task<HesapVeSaat> {
        try {
            auto istek = x->hesapVeSaat();
            HesapVeSaat h = co_await istek;
            co_return h;
        } catch (...) {
            co_return HesapVeSaat();
        }
    }(x);
    auto filmGorevi = x->sonFilmler();
    auto diziGorevi = x->sonDiziler();
    // The newest entries are shown only with their categories known: without them the parental
    // rule cannot be applied, and the rows stay empty.
    auto kategorileri = [](std::shared_ptr<const Xtream> x, bool dizi) -> QCoro::Task<std::optional<QList<Kategori>>> {
        try {
            auto istek = dizi ? x->diziKategoriler() : x->filmKategoriler();
            QList<Kategori> liste = co_await istek;
            co_return liste;
        } catch (...) {
            co_return std::nullopt;
        }
    };
    auto filmKatGorevi = kategorileri(x, false);
    auto diziKatGorevi = kategorileri(x, true);

    // Wait for all of them before deciding, keeping the first failure of the live lists.
    std::optional<Hata> hata;
    QList<Kategori> k;
    QList<Kanal> hepsi;
    try {
        k = co_await kategoriGorevi;
    } catch (const Hata &h) {
        hata = h;
    }
    try {
        hepsi = co_await kanalGorevi;
    } catch (const Hata &h) {
        if (!hata) hata = h;
    }
    HesapVeSaat h = co_await hesapGorevi;
    QList<Afis> f = co_await filmGorevi;
    QList<Afis> d = co_await diziGorevi;
    std::optional<QList<Kategori>> fk = co_await filmKatGorevi;
    std::optional<QList<Kategori>> dk = co_await diziKatGorevi;
    if (hata) throw *hata;
    if (!fk) f.clear();
    if (!dk) d.clear();

    // Split in place: the radio stations are copied out (their texts are shared, not copied) and
    // removed, and what is left is the TV list, so no second 50,000-entry list is built.
    QList<Kanal> radyo;
    for (const Kanal &kanal : std::as_const(hepsi))
        if (kanal.radyo) radyo.append(kanal);
    hepsi.removeIf([](const Kanal &kanal) { return kanal.radyo; });
    QList<Kanal> tv = std::move(hepsi);
    xtream = std::move(x);
    kategoriler = std::move(k);
    kanallar = std::move(tv);
    radyolar = std::move(radyo);
    hesap = std::move(h.first);
    sunucuSaati = std::move(h.second);
    filmler = std::move(f);
    diziler = std::move(d);
    filmKategorileri = fk.value_or(QList<Kategori>());
    diziKategorileri = dk.value_or(QList<Kategori>());
}

std::optional<Kanal> Veri::kanal(const QString &sid) {
    for (const Kanal &k : std::as_const(kanallar))
        if (k.sid == sid) return k;
    return std::nullopt;
}

bool Veri::yetiskinKanal(const Kanal &k) {
    for (const Kategori &kat : std::as_const(kategoriler))
        if (kat.id == k.kategoriId) return Ayar::yetiskinMi(kat.ad);
    return false;
}

bool Veri::yetiskinAfis(const Afis &a) {
    for (const Kategori &kat : std::as_const(a.dizi ? diziKategorileri : filmKategorileri))
        if (kat.id == a.kategoriId) return Ayar::yetiskinMi(kat.ad);
    return false;
}

QList<Afis> Veri::gorunurAfisler(const QList<Afis> &liste) {
    if (Ayar::yetiskin) return liste;
    QList<Afis> sonuc;
    for (const Afis &a : liste)
        if (!yetiskinAfis(a)) sonuc.append(a);
    return sonuc;
}

QSet<QString> Veri::_yetiskinKat() {
    QSet<QString> s;
    if (Ayar::yetiskin) return s;
    for (const Kategori &kat : std::as_const(kategoriler))
        if (Ayar::yetiskinMi(kat.ad)) s.insert(kat.id);
    return s;
}

QList<Kanal> Veri::gorunurKanallar() {
    const QSet<QString> gizli = _yetiskinKat();
    if (gizli.isEmpty()) return kanallar;
    QList<Kanal> sonuc;
    for (const Kanal &k : std::as_const(kanallar))
        if (!gizli.contains(k.kategoriId)) sonuc.append(k);
    return sonuc;
}

QList<Kategori> Veri::suz(const QList<Kategori> &liste) {
    if (Ayar::yetiskin) return liste;
    QList<Kategori> sonuc;
    for (const Kategori &k : liste)
        if (!Ayar::yetiskinMi(k.ad)) sonuc.append(k);
    return sonuc;
}

namespace {
QList<Kategori> kullanilanlar(const QList<Kanal> &akislar) {
    QSet<QString> idler;
    idler.reserve(Veri::kategoriler.size());
    const QString *onceki = nullptr;
    for (const Kanal &k : akislar) {
        // Providers list a category's entries together: no hashing while the id repeats.
        if (onceki && *onceki == k.kategoriId) continue;
        idler.insert(k.kategoriId);
        onceki = &k.kategoriId;
    }
    QList<Kategori> sonuc;
    for (const Kategori &k : std::as_const(Veri::kategoriler))
        if (idler.contains(k.id)) sonuc.append(k);
    return Veri::suz(sonuc);
}
}  // namespace

QList<Kategori> Veri::tvKategoriler() {
    return kullanilanlar(kanallar);
}

QList<Kategori> Veri::radyoKategoriler() {
    return kullanilanlar(radyolar);
}

QCoro::Task<Veri::Katalog> Veri::filmListesi() {
    return katalog(&filmIstegi, false);
}

QCoro::Task<Veri::Katalog> Veri::diziListesi() {
    return katalog(&diziIstegi, true);
}

QString Veri::bitis() {
    const QString metin = degerMetni(hesap.value(u"exp_date")).trimmed();
    bool tamam = false;
    const qint64 saniye = metin.toLongLong(&tamam);
    if (!tamam) return QString();
    const QDateTime son = QDateTime::fromSecsSinceEpoch(saniye).toLocalTime();
    // Whole days left, truncated toward zero: six hours past the expiry is still "0 days left".
    const qint64 gun = Saat::gecerli().tarih().msecsTo(son) / (24LL * 3600 * 1000);
    const QString kalan = gun < 0 ? dil(QStringLiteral("süresi doldu")) : dil(QStringLiteral("{0} gün kaldı"), {gun});
    const QDate t = son.date();
    return dil(QStringLiteral("Bitiş: {0}/{1}/{2}\n{3}"),
               {QStringLiteral("%1").arg(t.day(), 2, 10, QLatin1Char('0')),
                QStringLiteral("%1").arg(t.month(), 2, 10, QLatin1Char('0')), QString::number(t.year()), kalan});
}

void Veri::_bosalt() {
    xtream.reset();
    kategoriler.clear();
    kanallar.clear();
    radyolar.clear();
    hesap = QJsonObject();
    sunucuSaati = SunucuSaati();
    filmler.clear();
    diziler.clear();
    filmKategorileri.clear();
    diziKategorileri.clear();
    filmIstegi.reset();
    diziIstegi.reset();
}
