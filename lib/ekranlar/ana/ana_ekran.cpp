/*
 * Drives the home screen: menu keys and clicks run the actions stored in `_menu`, and clicks on
 * cards open the matching channel or detail screen. Screens are opened by coroutines that wait for
 * them to close and then call `yenile`, which reads the rows again from the stores and announces
 * just those that differ. The row lists kept here are also what click indexes refer to, so list
 * and model must change together. After a wait, `_bekci` tells whether this object still exists
 * before members are touched.
 */
#include "ana_ekran.h"

#include "temel/ayrik.h"
#include "depolar/duzen.h"
#include "ekranlar/ayarlar/ayarlar.h"
#include "pencere/pencere.h"
#include "xtream/veri.h"

#include <algorithm>

AnaEkranDurum::AnaEkranDurum(QObject *ebeveyn) : EkranDenetcisi(ebeveyn) {
    _menu = {
        {QStringLiteral("Kanallar"), QStringLiteral("tv"), [this] { ayrikCalistir(_ac(QStringLiteral("CanliEkran"), {}), "screen"); }},
        {QStringLiteral("TV Rehberi"), QStringLiteral("rehber"), [this] { ayrikCalistir(_ac(QStringLiteral("RehberEkran"), {}), "screen"); }},
        {QStringLiteral("Filmler"), QStringLiteral("film"),
         [this] { ayrikCalistir(_ac(QStringLiteral("IcerikEkran"), {{QStringLiteral("dizi"), false}}), "screen"); }},
        {QStringLiteral("Diziler"), QStringLiteral("tiyatro"),
         [this] { ayrikCalistir(_ac(QStringLiteral("IcerikEkran"), {{QStringLiteral("dizi"), true}}), "screen"); }},
        {QStringLiteral("Radyo"), QStringLiteral("radyo"), [this] { ayrikCalistir(_ac(QStringLiteral("RadyoEkran"), {}), "screen"); }},
        {QStringLiteral("Ayarlar"), QStringLiteral("kart"), [this] { ayrikCalistir(_ayarlar(), "settings"); }},
        {QStringLiteral("Çıkış"), QStringLiteral("cikis"), [this] { _cikis(); }},
    };
    // The hook is looked up when the timer fires, not here, so one set after construction still
    // takes effect.
    connect(&_guncelleme, &Zamanlayici::doldu, this, [this] {
        const auto denetim = _guncellemeDenetimi ? _guncellemeDenetimi : ayarlar::otomatikGuncellemeDenetle;
        denetim(_arayuz);
    });
    yenile();
}

QVariantList AnaEkranDurum::menu() const {
    QVariantList l;
    for (const _MenuOge &o : _menu) l << QVariantMap{{QStringLiteral("etiket"), o.etiket}, {QStringLiteral("simge"), o.simge}};
    return l;
}

void AnaEkranDurum::sec(int i) {
    // Out-of-range indexes are ignored, and selecting the current line again sends no signal.
    if (i < 0 || i >= _menu.size() || i == _secili) return;
    _secili = i;
    Q_EMIT seciliDegisti();
}

void AnaEkranDurum::acildi() {
    // Only the first appearance starts the timer; coming back to the screen does not plan another
    // check.
    if (_acildi) return;
    _acildi = true;
    _guncelleme.baslat(kGuncellemeGecikmesi);
}

bool AnaEkranDurum::_tus(int tus, int, const QString &) {
    const int n = int(_menu.size());
    switch (tus) {
    case Qt::Key_Down:
        // Wraps at the end: with 7 lines, 6 + 1 = 7 and 7 % 7 = 0.
        sec((_secili + 1) % n);
        return true;
    case Qt::Key_Up:
        sec((_secili - 1 + n) % n);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        _menu[_secili].eylem();
        return true;
    case Qt::Key_Escape:
        _cikis();
        return true;
    default:
        return false;
    }
}

void AnaEkranDurum::calistir(int i) {
    if (i < 0 || i >= _menu.size()) return;
    sec(i);
    _menu[i].eylem();
}

void AnaEkranDurum::kanalAc(int i) {
    if (i < 0 || i >= _sonKanallar.size()) return;
    // The id comes from the row as last shown, not from a fresh read of the store, so the channel
    // opened is the one clicked.
    const QString sid = _sonKanallar[i].toMap().value(QStringLiteral("sid")).toString();
    ayrikCalistir(_ac(QStringLiteral("CanliEkran"), {{QStringLiteral("kanalId"), sid}, {QStringLiteral("katId"), Duzen::kSon}}),
                  "screen");
}

void AnaEkranDurum::afisAc(bool dizi, int i) {
    const QVariantList &liste = dizi ? _diziler : _filmler;
    if (i < 0 || i >= liste.size()) return;
    const QVariantMap afis = liste[i].toMap().value(QStringLiteral("afis")).toMap();
    // The kind is read from the card's own record; `dizi` only picks the list to look in.
    const bool diziMi = afis.value(QStringLiteral("dizi")).toBool();
    // The adult check gets a record with just the kind and the category filled in.
    Afis kayit;
    kayit.dizi = diziMi;
    kayit.kategoriId = afis.value(QStringLiteral("kategoriId")).toString();
    ayrikCalistir(_ac(diziMi ? QStringLiteral("DiziDetay") : QStringLiteral("FilmDetay"), {{QStringLiteral("afis"), afis}},
                      Veri::yetiskinAfis(kayit)),
                  "screen");
}

// The parameters are taken by value: the coroutine goes on after its callers' temporaries are
// destroyed, so references would dangle.
QCoro::Task<> AnaEkranDurum::_ac(QString ekran, QVariantMap girdiler, bool yetiskin) {
    if (!_arayuz) co_return;
    auto ben = _bekci();
    // A row drawn before adult content was switched off still opens only with the password.
    auto izin = ayarlar::yetiskinIzni(_arayuz, yetiskin);
    const bool verildi = co_await izin;
    // Both may have changed while the password dialog was open. `ben` comes first, since `_arayuz`
    // is a member and may be read only while this object lives.
    if (!ben || !verildi || !_arayuz) co_return;
    auto acilan = _arayuz->it(ekran, girdiler);
    co_await acilan;
    if (!ben) co_return;
    // What was done on the closed screen may have changed the recent channels or the lists, so the
    // rows are read again.
    yenile();
}

QCoro::Task<> AnaEkranDurum::_ayarlar() {
    auto ben = _bekci();
    auto ayar = ayarlar::ayarlarAc(_arayuz);
    co_await ayar;
    if (!ben) co_return;
    yenile();
}

void AnaEkranDurum::_cikis() {
    ayrikCalistir(_cikisSor(), "exit dialog");
}

QCoro::Task<> AnaEkranDurum::_cikisSor() {
    if (!_arayuz) co_return;
    auto ben = _bekci();
    auto soru = _arayuz->sor(QStringLiteral("CikisPenceresi"), {});
    const QString yanit = co_await soru;
    if (!ben) co_return;
    if (yanit == u"evet") {
        // The close handler sends the exit notice and destroys the window.
        PencereDenetci::ornek().kapat();
        co_return;
    }
    // Any answer but "evet", a dismissed dialog included, keeps the program open and hands the
    // keys back to this screen.
    if (_arayuz) _arayuz->odakla(QString());
}

QList<Kanal> AnaEkranDurum::_sonKanalListesi() {
    QList<Kanal> sonuc;
    for (const QString &sid : std::as_const(Duzen::son)) {
        const std::optional<Kanal> kanal = Veri::kanal(sid);
        // Radio stations and channels no longer offered have no TV channel.
        if (!kanal) continue;
        // Channels of adult categories never show here, whatever the adult-content setting.
        if (Veri::yetiskinKanal(*kanal)) continue;
        sonuc << *kanal;
    }
    return sonuc;
}

// The full record of a card. It travels inside the row entry as "afis"; `afisAc` reads the kind
// and category back from it and passes the whole map to the detail screen, so the key names must
// match there.
QVariantMap AnaEkranDurum::afisHaritasi(const Afis &a) {
    return {{QStringLiteral("id"), a.id},           {QStringLiteral("ad"), a.ad},
            {QStringLiteral("resim"), a.resim},     {QStringLiteral("puan"), a.puan},
            {QStringLiteral("eklenme"), a.eklenme}, {QStringLiteral("kategoriId"), a.kategoriId},
            {QStringLiteral("uzanti"), a.uzanti},   {QStringLiteral("dizi"), a.dizi}};
}

namespace {
QVariantList afisSatiri(const QList<Afis> &liste) {
    QVariantList l;
    for (const Afis &a : liste) {
        // An empty rating or exactly "0" gives no badge; "7.4" is shown as it is.
        const bool rozet = !a.puan.isEmpty() && a.puan != u"0";
        // The outer "resim" is emptied unless it starts with "http", while the nested "afis" keeps
        // the stored text unchanged.
        l << QVariantMap{{QStringLiteral("id"), a.id},
                         {QStringLiteral("ad"), a.ad},
                         {QStringLiteral("resim"), a.resim.startsWith(u"http") ? a.resim : QString()},
                         {QStringLiteral("rozet"), rozet ? a.puan : QString()},
                         {QStringLiteral("dizi"), a.dizi},
                         {QStringLiteral("afis"), AnaEkranDurum::afisHaritasi(a)}};
    }
    return l;
}
}  // namespace

void AnaEkranDurum::yenile() {
    QVariantList kanallar;
    for (const Kanal &k : _sonKanalListesi())
        kanallar << QVariantMap{{QStringLiteral("sid"), k.sid}, {QStringLiteral("ad"), k.ad}, {QStringLiteral("logo"), k.logo}};
    QVariantList filmler = afisSatiri(Veri::gorunurAfisler(Veri::filmler));
    QVariantList diziler = afisSatiri(Veri::gorunurAfisler(Veri::diziler));
    QString bitis = Veri::bitis();
    // Unchanged rows are left alone, so their views keep their place.
    if (kanallar != _sonKanallar) {
        // After the move the local list must not be used, so the model is filled from the member.
        // The signal comes last: whoever reads the count on it finds list and model already in
        // step.
        _sonKanallar = std::move(kanallar);
        _sonKanalModeli.goster(_sonKanallar, true);
        Q_EMIT sonKanallarDegisti();
    }
    if (filmler != _filmler) {
        _filmler = std::move(filmler);
        _filmModeli.goster(_filmler, true);
        Q_EMIT filmlerDegisti();
    }
    if (diziler != _diziler) {
        _diziler = std::move(diziler);
        _diziModeli.goster(_diziler, true);
        Q_EMIT dizilerDegisti();
    }
    if (bitis != _bitis) {
        _bitis = std::move(bitis);
        Q_EMIT bitisDegisti();
    }
}

QVariant AnaEkranDurum::_tekerlek(qreal konum, qreal bas, qreal son, QPointF aci, QPointF piksel) {
    if (aci.x() != 0 || piksel.x() != 0) return {};
    // A touchpad reports pixels; a wheel only its angle (120 per notch), taken as pixels.
    const qreal dy = piksel.y() != 0 ? piksel.y() : aci.y();
    // Example: at 300 a notch of -120 gives 420, which a row ending at 400 limits to 400. The
    // inner max is needed because `std::clamp` is undefined when its upper bound lies below the
    // lower one, as when `son` is less than `bas`.
    return std::clamp(konum - dy, bas, std::max(bas, son));
}
