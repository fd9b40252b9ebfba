// The series detail screen: the episodes by season, the one main button worked out from the
// last started episode, the episode rows, and a playlist of the season whose change action keeps
// the continue entry on the episode playing.
#include "detay.h"

#include "temel/ayrik.h"
#include "temel/dil.h"
#include "temel/hata.h"
#include "depolar/izleme.h"
#include "xtream/veri.h"

using std::chrono::seconds;

void DiziDetay::acildi() {
    ayrikCalistir(_yukle(), "series details");
}

// A series without episodes gets no retry, since tekrarVar() is true for kYuklenemedi alone.
// During a load both tests refuse: _hata has been cleared and _yukluyor is set.
void DiziDetay::tekrarDene() {
    if (!tekrarVar() || _yukluyor) return;
    ayrikCalistir(_yukle(), "series details");
}

// On failure _detay, _dizi and _sezon keep what they had, so after a failed first load
// bolumAlani() stays false and the page shows the poster item's texts with the error.
QCoro::Task<> DiziDetay::_yukle() {
    auto ben = _bekci();
    _yukluyor = true;
    _yukleniyor = true;
    _hata.clear();
    // Publishes the loading state before the request. _dugmeleriKur then records the main button
    // as not shown, which lets the closing _yenile count it as newly shown and give it the focus.
    _yenile();
    const auto xtream = Veri::xtream;
    try {
        // Thrown inside the try, so a missing client ends like a failed request: kYuklenemedi with
        // the retry.
        if (!xtream) throw Hata(QStringLiteral("no stream server client"));
        auto istek = xtream->diziBilgi(_afis.id);
        DiziBilgi dizi = co_await istek;
        if (!ben) co_return;
        // Copied before the next line moves `dizi` away. _sonBolum reads _dizi, so it has to come
        // after both.
        _detay = dizi.bilgi;
        _dizi = std::move(dizi);
        const std::optional<Bolum> son = _sonBolum();
        if (son) _sezon = son->sezon;
        else if (!_dizi->sezonlar.empty()) _sezon = _dizi->sezonlar.begin()->first;
        else _sezon.reset();
        if (_dizi->sezonlar.empty()) _hata = kBolumYok;
    } catch (...) {
        // The screen may have gone during the await, so the guard is tested before any member is
        // touched, here as on the success path.
        if (!ben) co_return;
        _hata = kYuklenemedi;
    }
    if (!ben) co_return;
    // Both flags fall before _yenile, because _dugmeleriKur treats the main button as hidden while
    // _yukleniyor is set.
    _yukluyor = false;
    _yukleniyor = false;
    _yenile();
}

// The first continue entry of this series decides. If it names an episode the details don't hold,
// the result is empty and the later entries aren't tried.
std::optional<Bolum> DiziDetay::_sonBolum() const {
    if (!_dizi) return std::nullopt;
    for (const Izleme::Kayit &k : std::as_const(Izleme::devam)) {
        if (k.value(QStringLiteral("tur")) != u"dizi" || k.value(QStringLiteral("id")) != _afis.id) continue;
        const QString bolum = k.value(QStringLiteral("bolum"));
        for (const auto &[sezon, bolumler] : _dizi->sezonlar)
            for (const Bolum &b : bolumler)
                if (b.id == bolum) return b;
        return std::nullopt;
    }
    return std::nullopt;
}

QString DiziDetay::_bolumAd(const Bolum &b) const {
    // A name that merely repeats the series title counts as no name: episode 5 then becomes "5.
    // Bölüm", translated.
    if (!b.ad.isEmpty() && b.ad != _afis.ad) return b.ad;
    return dil(QStringLiteral("{0}. Bölüm"), {b.no});
}

// The entry carries the series' id, with the episode in "bolum"; _sonBolum looks it up by these
// same fields. The label for season 2, episode 5 is "S2 B5".
void DiziDetay::_devamYaz(const Bolum &b) {
    Izleme::Kayit kayit{{QStringLiteral("tur"), QStringLiteral("dizi")},
                        {QStringLiteral("id"), _afis.id},
                        {QStringLiteral("ad"), _afis.ad},
                        {QStringLiteral("resim"), _afis.resim},
                        {QStringLiteral("puan"), _afis.puan},
                        {QStringLiteral("bolum"), b.id},
                        {QStringLiteral("etiket"), QStringLiteral("S%1 B%2").arg(b.sezon).arg(b.no)}};
    // Marks the local entry, so it has to come before devamEkle hands it over.
    Izleme::yetiskinIsaretle(kayit, Veri::yetiskinAfis(_afis));
    Izleme::devamEkle(kayit);
}

// With nothing started yet it offers the first episode of the lowest season, from the beginning.
// Otherwise the last started episode decides between going on to the next one and resuming.
std::optional<DiziDetay::AnaDugme> DiziDetay::_anaDugme() const {
    if (!bolumAlani()) return std::nullopt;
    const std::optional<Bolum> son = _sonBolum();
    if (!son) {
        const Bolum &ilk = _dizi->sezonlar.begin()->second.first();
        return AnaDugme{dil(QStringLiteral("▶  İzle: S{0} B{1}"), {ilk.sezon, ilk.no}), ilk, std::nullopt};
    }
    const QList<Bolum> &sezon = _dizi->sezonlar.at(son->sezon);
    const qsizetype sira = sezon.indexOf(*son);
    // The step to the next episode stays within the season: with S1 B3 of 8 finished it offers S1
    // B4, while a finished S1 B8 falls through to the code below.
    if (Izleme::bitti(_anahtar(*son)) && sira + 1 < sezon.size()) {
        const Bolum &sonraki = sezon[sira + 1];
        return AnaDugme{dil(QStringLiteral("▶  Sıradaki: S{0} B{1}"), {sonraki.sezon, sonraki.no}), sonraki,
                        Izleme::konum(_anahtar(sonraki))};
    }
    // A finished last episode of its season is offered again, from its beginning.
    const std::optional<seconds> konum = Izleme::konum(_anahtar(*son));
    const QString zaman = konum ? QStringLiteral("  ") + sureYaz(*konum) : QString();
    return AnaDugme{dil(QStringLiteral("▶  Devam et: S{0} B{1}{2}"), {son->sezon, son->no, zaman}), *son, konum};
}

// The button is worked out again at the press, so the episode and position come from the history
// as it is now, not from the text last shown.
void DiziDetay::anaCalistir() {
    const std::optional<AnaDugme> dugme = _anaDugme();
    if (!dugme || _yukleniyor || !_hata.isEmpty()) return;
    ayrikCalistir(_izle(dugme->bolum, dugme->konum), "episode");
}

QList<Bolum> DiziDetay::_sezonBolumleri(int no) const {
    if (!_dizi) return {};
    const auto sezon = _dizi->sezonlar.find(no);
    return sezon == _dizi->sezonlar.end() ? QList<Bolum>() : sezon->second;
}

QList<Bolum> DiziDetay::_bolumler() const {
    return _sezon ? _sezonBolumleri(*_sezon) : QList<Bolum>();
}

void DiziDetay::sezonSec(int no) {
    if (!_dizi || !_dizi->sezonlar.count(no) || _sezon == no) return;
    _sezon = no;
    _yenile();
}

// `sira` counts in the order of _bolumler(), from which the rows were made too. _izle takes the
// episode by value, so it outlives this local list.
void DiziDetay::bolumCalistir(int sira) {
    const QList<Bolum> bolumler = _bolumler();
    if (sira < 0 || sira >= bolumler.size()) return;
    const Bolum &b = bolumler[sira];
    ayrikCalistir(_izle(b, Izleme::konum(_anahtar(b)), false), "episode");
}

QVariantList DiziDetay::_sezonListesiYap() const {
    QVariantList l;
    if (!bolumAlani()) return l;
    for (const auto &[no, bolumler] : _dizi->sezonlar)
        l << QVariantMap{{QStringLiteral("no"), no}, {QStringLiteral("metin"), dil(QStringLiteral("{0}. Sezon"), {no})}};
    return l;
}

QVariantList DiziDetay::_bolumListesiYap() const {
    QVariantList l;
    for (const Bolum &b : _bolumler()) {
        const QString anahtar = _anahtar(b);
        // A finished episode gets a full bar (1.0) whatever progress is stored for it.
        const bool bitti = Izleme::bitti(anahtar);
        const QString ad = _bolumAd(b);
        // A name of its own follows the number; a made-up "{0}. Bölüm" stands alone.
        const QString satir = ad == dil(QStringLiteral("{0}. Bölüm"), {b.no}) ? ad : QString::number(b.no) + QStringLiteral(". ") + ad;
        l << QVariantMap{{QStringLiteral("id"), b.id},
                         {QStringLiteral("no"), b.no},
                         {QStringLiteral("ad"), ad},
                         {QStringLiteral("satir"), satir},
                         {QStringLiteral("sure"), b.sure},
                         {QStringLiteral("ozet"), b.ozet},
                         {QStringLiteral("resim"), b.resim.startsWith(u"http") ? b.resim : QString()},
                         {QStringLiteral("oran"), bitti ? 1.0 : Izleme::ilerleme(anahtar)},
                         {QStringLiteral("izlendi"), bitti}};
    }
    return l;
}

QCoro::Task<> DiziDetay::_izle(Bolum bolum, std::optional<seconds> konum, bool anaDugmeden) {
    // (Lists are built outside this body: this compiler mishandles braced lists in coroutines.)
    const QList<Bolum> sezon = _sezonBolumleri(bolum.sezon);
    // The index is -1 when the details no longer hold the episode; then no continue entry is
    // written and no player opens.
    const int baslangic = int(sezon.indexOf(bolum));
    if (baslangic < 0) co_return;
    _devamYaz(bolum);
    QList<Parca> liste = _oynatmaListesi(sezon);
    // The action can be called while the player is open, so it checks that the screen still
    // exists. It keeps its own copy of the season, whose indices match the playlist even if _dizi
    // is replaced.
    QPointer<DiziDetay> ben(this);
    // The player tells every move to another item; the continue entry follows it.
    auto *degisim = new DegisimEylemi(
        [ben, sezon](int sira) {
            if (ben && sira >= 0 && sira < sezon.size()) ben->_devamYaz(sezon[sira]);
        },
        this);
    // Remembers which season the list showed before the player opened, to tell afterwards whether
    // the starting row is still there.
    const std::optional<int> gosterilen = _modeldekiSezon;
    auto oynatici = _oynaticiyaGit(std::move(liste), baslangic, konum, degisim);
    co_await oynatici;
    if (!ben) co_return;
    // It is a child of the screen and would otherwise stay until the screen goes, one more for
    // each playback.
    degisim->deleteLater();
    // The selection follows the episode last played: started by the main button from season 3
    // while tab 1 was open, the screen returns on season 3.
    if (const std::optional<Bolum> son = _sonBolum()) _sezon = son->sezon;
    // Back from the player: progress bars and the main button follow what was watched; the
    // keyboard stays on the row that started it while the list shows the season it was in.
    _odakYerinde = !anaDugmeden && _sezon == gosterilen && _modeldekiSezon == gosterilen;
    _yenile();
    // _dugmeleriKur reads the flag during _yenile. Left set, it would keep later rebuilds from
    // focusing a changed main button.
    _odakYerinde = false;
}

// One item per episode in the season's order, so an index in the playlist is also an index in the
// season. Without a client the list is empty and _oynaticiyaGit returns at once.
QList<Parca> DiziDetay::_oynatmaListesi(const QList<Bolum> &sezon) const {
    QList<Parca> liste;
    const auto xtream = Veri::xtream;
    if (!xtream) return liste;
    for (const Bolum &e : sezon) {
        const QString ad = _bolumAd(e);
        // A name of its own is appended, a made-up one would repeat the number: "2. Sezon · 5.
        // Bölüm · Kaçış" against plain "2. Sezon · 5. Bölüm".
        const QString ek = ad == dil(QStringLiteral("{0}. Bölüm"), {e.no}) ? QString() : QStringLiteral(" · ") + ad;
        liste << Parca{xtream->bolumAdresi(e.id, e.uzanti), _afis.ad,
                       dil(QStringLiteral("{0}. Sezon · {1}. Bölüm{2}"), {e.sezon, e.no, ek}), _anahtar(e)};
    }
    return liste;
}

// Gives the place, not the season number: with seasons 1, 2 and 4, selecting 4 gives 2.
int DiziDetay::seciliSezonSirasi() const {
    const QVariant no = secili();
    for (qsizetype i = 0; i < _sezonlarListesi.size(); ++i)
        if (no.isValid() && _sezonlarListesi[i].toMap().value(QStringLiteral("no")) == no) return int(i);
    return -1;
}

// Each part is compared with what was last shown and announced when it differs. The tabs go before
// the selection, so that seciliSezonSirasi already searches the new list when seciliDegisti
// arrives.
void DiziDetay::_yenile() {
    Q_EMIT sayfaDegisti();
    if (QVariantList l = _sezonListesiYap(); l != _sezonlarListesi) {
        _sezonlarListesi = std::move(l);
        _sezonModeli.goster(_sezonlarListesi, true);
        Q_EMIT sezonlarDegisti();
    }
    if (_sezon != _gosterilenSezon) {
        _gosterilenSezon = _sezon;
        Q_EMIT seciliDegisti();
    }
    if (QVariantList l = _bolumListesiYap(); l != _bolumlerListesi) {
        _bolumlerListesi = std::move(l);
        // The second argument is true when the rows belong to another season than the model's, so
        // _modeldekiSezon may change only after this call.
        _bolumModeli.goster(_bolumlerListesi, _sezon != _modeldekiSezon);
        _modeldekiSezon = _sezon;
        Q_EMIT bolumlerDegisti();
    }
    const std::optional<AnaDugme> dugme = _anaDugme();
    _dugmeleriKur(dugme ? dugme->metin : QString());
}
