/*
 * Drives the TV guide grid: it picks the category and row to open at, asks the source for
 * programmes, turns them into cells measured as fractions of the time window, and moves the
 * highlight. The row model holds no data of its own and reads the screen's channel list, so a
 * change of that list is followed by a model reset and a change of time or programmes by a redraw
 * of the cell role. Programmes pass from the source through a per-channel cache of sorted
 * millisecond times, which the cells, the highlighted programme and the left and right moves
 * share. The highlighted cell is not stored but found from the row and the moment, so the window
 * has to be moved before the moment is clamped into it.
 */
#include "rehber_ekran.h"

#include "depolar/duzen.h"
#include "rehber/rehber_deposu.h"
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "xtream/arsiv.h"
#include "xtream/veri.h"

#include <algorithm>

RehberHaberci &RehberHaberci::ornek() {
    static RehberHaberci haberci;
    return haberci;
}

// The slot is emptied before the channel is compared, so a request for another channel cannot
// start later by surprise.
std::optional<RehberHaberci::ArsivIstegi> RehberHaberci::arsivAl(const QString &sid) {
    std::optional<ArsivIstegi> istek = std::exchange(bekleyenArsiv, std::nullopt);
    if (istek && istek->sid != sid) istek.reset();
    return istek;
}

// ---------------------------------------------------------------- rows

int RehberModeli::rowCount(const QModelIndex &ust) const {
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return ust.isValid() ? 0 : int(_ekran->_kanallar.size());
}

QVariant RehberModeli::data(const QModelIndex &i, int rol) const {
    if (!i.isValid() || i.row() >= _ekran->_kanallar.size()) return {};
    const Kanal &k = _ekran->_kanallar.at(i.row());
    switch (rol) {
    case NoRolu: return i.row() + 1;
    case AdRolu: return k.ad;
    case LogoRolu: return k.logo;
    case SidRolu: return k.sid;
    case SeciliRolu: return i.row() == _ekran->_kanalIndex;
    // Cells are built afresh at each request, so redrawing this role is enough to show a new
    // window, moment or set of programmes.
    case HucrelerRolu: return _ekran->_hucreler(i.row());
    default: return {};
    }
}

QHash<int, QByteArray> RehberModeli::roleNames() const {
    return {{NoRolu, "no"},         {AdRolu, "ad"},           {LogoRolu, "logo"},
            {SidRolu, "sid"},       {SeciliRolu, "secili"},   {HucrelerRolu, "hucreler"}};
}

// The range is cut to the existing rows, so callers may pass the highlighted row without checking
// for an empty list: with no channels, row 0 becomes 0 .. -1 and nothing is sent.
void RehberModeli::degisti(int ilk, int son, const QList<int> &roller) {
    const int n = rowCount();
    ilk = std::max(ilk, 0);
    son = std::min(son, n - 1);
    if (ilk > son) return;
    Q_EMIT dataChanged(index(ilk), index(son), roller);
}

void RehberModeli::hucrelerDegisti() {
    degisti(0, rowCount() - 1, {HucrelerRolu});
}

// ---------------------------------------------------------------- opening and lists

RehberEkran::RehberEkran(QObject *ebeveyn) : EkranDenetcisi(ebeveyn) {
    _kaynak = _kaynakYap ? _kaynakYap(this) : new DepoRehberKaynagi(RehberDeposu::ben(), this);
    connect(_kaynak, &RehberKaynagi::degisti, this, &RehberEkran::_kaynakDegisti);
    _rakam.tekSeferlikAyarla(true);
    connect(&_rakam, &Zamanlayici::doldu, this, &RehberEkran::_rakamDoldu);
    _simdiSayaci.tekSeferlikAyarla(false);
    // Only what depends on the clock is refreshed: the line at now and the past and on-air marks.
    // The window and the highlighted moment stay where the user left them.
    connect(&_simdiSayaci, &Zamanlayici::doldu, this, [this] {
        Q_EMIT zamanDegisti();
        _model.hucrelerDegisti();
    });
    _odak = _simdi();
    _pencereBas = _yarimSaat(_odak);
}

RehberEkran::~RehberEkran() {
    kapandi();
}

void RehberEkran::_kapat() {
    _rakam.durdur();
    _simdiSayaci.durdur();
}

namespace {
constexpr qint64 kSaatMs = 60 * RehberEkran::kDakika;
constexpr qint64 kCeyrek = 15 * RehberEkran::kDakika;
}  // namespace

qint64 RehberEkran::_simdi() {
    return Saat::gecerli().tarih().toMSecsSinceEpoch();
}

qint64 RehberEkran::_yarimSaat(qint64 ms) {
    const qint64 adim = qint64(kAdimDk) * kDakika;
    // Half hours of local time: zones a quarter hour off UTC have them off UTC's half hours.
    const qint64 fark = qint64(QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).offsetFromUtc()) * 1000;
    const qint64 yerel = ms + fark;
    // The instant is shifted to local time, floored and shifted back. At an offset of +05:45,
    // 10:20 UTC reads 16:05, floors to 16:00 and returns as 10:15 UTC. Taking the remainder twice
    // keeps the rounding downward for negative values too, where a single % would round towards
    // zero.
    return yerel - ((yerel % adim) + adim) % adim - fark;
}

// The earliest window start, worked out from the clock at each call, so the limit advances while
// the screen is open. At 20:47 it is 08:30.
qint64 RehberEkran::_enErken() const {
    return _yarimSaat(_simdi()) - qint64(kGeriSaat) * kSaatMs;
}

// The latest start of the window, not its end: the window's width is taken off so that its right
// edge stops 72 hours after the current half hour. Code that needs the end of the reachable range
// adds the width back.
qint64 RehberEkran::_enGec() const {
    return _yarimSaat(_simdi()) + qint64(kIleriSaat) * kSaatMs - qint64(kPencereDk) * kDakika;
}

qint64 RehberEkran::_an(const QDateTime &t) const {
    // Other time specs do not need the cached local offsets, so they are converted directly.
    if (t.timeSpec() != Qt::LocalTime) return t.toMSecsSinceEpoch();
    // The wall-clock reading is the date-time's own; only its offset needs the zone rules, and
    // offsets change on quarter hours at most.
    const qint64 yerel = (t.date().toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400000 + t.time().msecsSinceStartOfDay();
    // The key is the wall-clock quarter hour, as if it were UTC: 14:52 and 14:46 on one day both
    // use the entry of 14:45, and the zone rules are asked once for both.
    const qint64 ceyrek = yerel - ((yerel % kCeyrek) + kCeyrek) % kCeyrek;
    auto ofset = _ofsetler.constFind(ceyrek);
    if (ofset == _ofsetler.cend()) {
        // Taking local midnight off the key leaves the quarter's time of day. A day is a whole
        // number of quarters, so this stays within the date of `t`.
        const QDateTime bas(t.date(), QTime::fromMSecsSinceStartOfDay(int(ceyrek - (yerel - t.time().msecsSinceStartOfDay()))),
                            Qt::LocalTime);
        // Emptied before the insertion, so the iterator taken from it stays valid. Dropped offsets
        // are simply worked out again.
        if (_ofsetler.size() > 4096) _ofsetler.clear();
        // When the quarter's start is not a valid local time, the offset of `t` itself is used.
        ofset = _ofsetler.insert(ceyrek, bas.isValid() ? qint64(bas.offsetFromUtc()) * 1000 : qint64(t.offsetFromUtc()) * 1000);
    }
    return yerel - *ofset;
}

void RehberEkran::acildi() {
    _kategorileriKur();
    // The category: the one asked for when it lists the channel; else the category live TV opens
    // on (that of the channel played last); else "Tümü".
    const QString hedef = !_kanalId.isEmpty() ? _kanalId : Duzen::sonKanal.value_or(QString());
    auto katBul = [this](const QString &id) {
        for (int i = 0; i < _kategoriler.size(); ++i)
            if (_kategoriler[i].id == id) return i;
        return -1;
    };
    auto satirBul = [this](const QString &sid) {
        for (int i = 0; i < _kanallar.size(); ++i)
            if (_kanallar[i].sid == sid) return i;
        return -1;
    };
    const std::optional<Kanal> kanal = hedef.isEmpty() ? std::nullopt : Veri::kanal(hedef);
    QList<int> adaylar;
    if (kanal) {
        // The category parameter counts only together with a channel parameter; when the target is
        // the channel played last, it is ignored.
        if (!_kanalId.isEmpty() && !_katId.isEmpty()) adaylar << katBul(_katId);
        adaylar << katBul(kanal->kategoriId) << katBul(Duzen::kTum);
    }
    int satir = -1;
    for (const int kat : std::as_const(adaylar)) {
        // A category missing from the list was added as -1.
        if (kat < 0) continue;
        _katIndex = kat;
        // Each try replaces the shown channel list, so on success the list already fits
        // `_katIndex`; after a failed search both are set again below.
        _kanallariKur();
        satir = satirBul(kanal->sid);
        if (satir >= 0) break;
    }
    if (satir < 0) {
        int kat = katBul(Duzen::kTum);
        if (kat < 0) {
            const QList<Kanal> gorunur = Veri::gorunurKanallar();
            // Without "Tümü" in the list, the first category that has visible channels is taken,
            // so the grid does not open empty while another category could fill it. If none has
            // any, the first category stays.
            for (int i = 0; i < _kategoriler.size() && kat < 0; ++i)
                if (!Duzen::kanallar(_kategoriler[i].id, gorunur).isEmpty()) kat = i;
        }
        _katIndex = std::max(kat, 0);
        _kanallariKur();
        satir = 0;
    }
    _katImlec = _katIndex;
    // The inner maximum keeps the upper bound at 0 for an empty list, since std::clamp needs a
    // lower bound no greater than the upper one. Row 0 can therefore be selected with no channel
    // behind it, which is why other methods check the index against the size.
    _kanalIndex = std::clamp(satir, 0, std::max(0, int(_kanallar.size()) - 1));
    _simdiyeDon();
    _model.sifirla();
    Q_EMIT kategoriDegisti();
    Q_EMIT secimDegisti();
    Q_EMIT gorunurYapIstendi();
    _simdiSayaci.baslat(kSimdiMs);
}

void RehberEkran::dondu() {
    if (_kapandi) return;
    // The highlight is remembered by ids, because positions may differ once the lists are read
    // again. An id that is gone falls back to index 0; the window and the moment are left alone.
    const QString sid = _kanalIndex < _kanallar.size() ? _kanallar[_kanalIndex].sid : QString();
    const QString katId = _katIndex < _kategoriler.size() ? _kategoriler[_katIndex].id : QString();
    _kategorileriKur();
    int kat = 0;
    for (int i = 0; i < _kategoriler.size(); ++i)
        if (_kategoriler[i].id == katId) kat = i;
    _katIndex = _katImlec = kat;
    _kanallariKur();
    int satir = 0;
    for (int i = 0; i < _kanallar.size(); ++i)
        if (_kanallar[i].sid == sid) satir = i;
    _kanalIndex = std::clamp(satir, 0, std::max(0, int(_kanallar.size()) - 1));
    // Kept programmes were asked for the range reachable at that time, which has moved on since.
    _onbellek.clear();
    _model.sifirla();
    Q_EMIT kategoriDegisti();
    Q_EMIT zamanDegisti();
    Q_EMIT secimDegisti();
    Q_EMIT gorunurYapIstendi();
}

void RehberEkran::_kategorileriKur() {
    _kategoriler = Duzen::kategoriler(Veri::tvKategoriler());
    // The category list is never left empty: the clamps here and in `_katUygula` need a size of at
    // least one.
    if (_kategoriler.isEmpty()) _kategoriler.append({Duzen::kFavori, dil(QStringLiteral("Favoriler"))});
    _katIndex = std::clamp(_katIndex, 0, int(_kategoriler.size()) - 1);
}

void RehberEkran::_kanallariKur() {
    const QString id = _kategoriler.value(_katIndex).id;
    _kanallar = Duzen::kanallar(id, Veri::gorunurKanallar());
    // As in live TV: the recent list never shows channels of adult categories.
    if (id == Duzen::kSon) _kanallar.removeIf([](const Kanal &k) { return Veri::yetiskinKanal(k); });
}

QStringList RehberEkran::kategoriAdlari() const {
    QStringList l;
    l.reserve(_kategoriler.size());
    for (const Kategori &k : _kategoriler) l << k.ad;
    return l;
}

void RehberEkran::_katUygula(int i) {
    i = std::clamp(i, 0, int(_kategoriler.size()) - 1);
    _kategoride = false;
    // Choosing the category already shown only leaves the selector and keeps the row. Another one
    // starts at its first row, with the window and the moment unchanged.
    if (i != _katIndex) {
        _katIndex = i;
        _kanallariKur();
        _kanalIndex = 0;
        _model.sifirla();
        Q_EMIT kategoriDegisti();
    }
    _katImlec = _katIndex;
    Q_EMIT secimDegisti();
    Q_EMIT gorunurYapIstendi();
}

// ---------------------------------------------------------------- programmes and cells

const RehberEkran::_Liste &RehberEkran::_programlari(const Kanal &kanal) const {
    // The returned reference points into the cache, or to a shared empty list, so it must not be
    // used after anything that may clear or fill the cache.
    if (const auto bulunan = _onbellek.constFind(kanal.sid); bulunan != _onbellek.cend()) return *bulunan;
    // The whole reachable range is asked for, not just the window, so scrolling through time is
    // served from the cache.
    const QHash<QString, QList<Program>> cevap =
        _kaynak->programlar({kanal}, QDateTime::fromMSecsSinceEpoch(_enErken(), Qt::UTC),
                            QDateTime::fromMSecsSinceEpoch(_enGec() + qint64(kPencereDk) * kDakika, Qt::UTC));
    static const _Liste bos;
    const auto bulunan = cevap.constFind(kanal.sid);
    // Not known yet: asked again once the source tells it has come.
    if (bulunan == cevap.cend()) return bos;
    struct Oge {
        qint64 bas, son;
        qsizetype sira;
    };
    QList<Oge> ogeler;
    ogeler.reserve(bulunan->size());
    for (qsizetype i = 0; i < bulunan->size(); ++i) {
        const Program &p = bulunan->at(i);
        if (!p.bas.isValid() || !p.son.isValid()) continue;
        const qint64 bas = _an(p.bas), son = _an(p.son);
        // Programmes of zero or negative length are dropped: no moment could fall in them and
        // their cells would have no width.
        if (son > bas) ogeler.append({bas, son, i});
    }
    // Callers rely on ascending starts to stop early. Only times and positions are sorted, and
    // programmes with equal starts keep the source's order.
    std::stable_sort(ogeler.begin(), ogeler.end(), [](const Oge &a, const Oge &b) { return a.bas < b.bas; });
    _Liste liste;
    liste.programlar.reserve(ogeler.size());
    liste.bas.reserve(ogeler.size());
    liste.son.reserve(ogeler.size());
    for (const Oge &o : std::as_const(ogeler)) {
        liste.programlar.append(bulunan->at(o.sira));
        liste.bas.append(o.bas);
        liste.son.append(o.son);
    }
    // Bounded by emptying: the rows in view are asked again, from a source that answers at once.
    if (_onbellek.size() >= kOnbellekSiniri) _onbellek.clear();
    return *_onbellek.insert(kanal.sid, std::move(liste));
}

void RehberEkran::_kaynakDegisti() {
    _onbellek.clear();
    _model.hucrelerDegisti();
    // The highlighted programme's details may have changed although the highlight itself did not
    // move.
    Q_EMIT secimDegisti();
}

int RehberEkran::_seciliSira() const {
    if (_kanalIndex < 0 || _kanalIndex >= _kanallar.size()) return -1;
    const _Liste &liste = _programlari(_kanallar[_kanalIndex]);
    // The start is included and the end is not, so at 20:45 a programme ending then gives way to
    // the one starting then. Where programmes overlap, the earliest start wins.
    for (int i = 0; i < liste.bas.size(); ++i)
        if (liste.bas[i] <= _odak && _odak < liste.son[i]) return i;
    return -1;
}

bool RehberEkran::_arsivde(const Kanal &kanal, const Program &program) {
    return Arsiv::oynatilabilir(kanal, program, Saat::gecerli().tarih());
}

QVariantList RehberEkran::_hucreler(int satir) const {
    QVariantList hucreler;
    if (satir < 0 || satir >= _kanallar.size()) return hucreler;
    const Kanal &kanal = _kanallar[satir];
    const _Liste &liste = _programlari(kanal);
    const qint64 bas = _pencereBas;
    const qint64 genislik = qint64(kPencereDk) * kDakika;
    const qint64 son = bas + genislik;
    const qint64 an = Saat::gecerli().tarih().toMSecsSinceEpoch();
    // Neither -2 (another row) nor -1 (no programme at the moment) equals a cell's index, so no
    // cell is marked in either case.
    const int secili = satir == _kanalIndex ? _seciliSira() : -2;
    for (int i = 0; i < liste.bas.size(); ++i) {
        const qint64 pBas = liste.bas[i], pSon = liste.son[i];
        // Ends are not sorted, so an ended programme is only skipped; starts are, so the first one
        // beyond the window ends the loop.
        if (pSon <= bas) continue;
        if (pBas >= son) break;
        const Program &p = liste.programlar[i];
        // Both edges are cut to the window. With a window from 20:00 to 22:00, a programme from
        // 19:30 to 21:00 gets x 0 and width 0.5.
        const double x = std::max(0.0, double(pBas - bas) / double(genislik));
        const double bitis = std::min(1.0, double(pSon - bas) / double(genislik));
        hucreler << QVariantMap{{QStringLiteral("baslik"), p.baslik},
                                {QStringLiteral("x"), x},
                                {QStringLiteral("g"), bitis - x},
                                {QStringLiteral("gecti"), pSon <= an},
                                {QStringLiteral("yayinda"), pBas <= an && an < pSon},
                                {QStringLiteral("arsivli"), pSon <= an && _arsivde(kanal, p)},
                                {QStringLiteral("secili"), i == secili},
                                {QStringLiteral("bos"), false}};
    }
    // A channel without any programmes gets one empty cell across the window, so its row can still
    // show the highlight. A gap in an existing guide gets no cell.
    if (liste.bas.isEmpty())
        hucreler << QVariantMap{{QStringLiteral("baslik"), QString()}, {QStringLiteral("x"), 0.0},
                                {QStringLiteral("g"), 1.0},            {QStringLiteral("gecti"), false},
                                {QStringLiteral("yayinda"), false},     {QStringLiteral("arsivli"), false},
                                {QStringLiteral("secili"), satir == _kanalIndex}, {QStringLiteral("bos"), true}};
    return hucreler;
}

QVariantList RehberEkran::saatler() const {
    QVariantList l;
    // Gives four labels, at 0, 0.25, 0.5 and 0.75; the right edge has none.
    for (int dk = 0; dk < kPencereDk; dk += kAdimDk)
        l << QVariantMap{{QStringLiteral("etiket"),
                          QDateTime::fromMSecsSinceEpoch(_pencereBas + dk * kDakika, Qt::LocalTime).toString(QStringLiteral("HH:mm"))},
                         {QStringLiteral("x"), double(dk) / kPencereDk}};
    return l;
}

double RehberEkran::simdiX() const {
    // With a window starting at 20:00, 20:45 gives 45 / 120 = 0.375.
    const double x = double(_simdi() - _pencereBas) / double(qint64(kPencereDk) * kDakika);
    return x >= 0 && x <= 1 ? x : -1;
}

QVariantMap RehberEkran::secili() const {
    QVariantMap m{{QStringLiteral("baslik"), QString()}, {QStringLiteral("saatler"), QString()},
                  {QStringLiteral("aciklama"), QString()}, {QStringLiteral("kanal"), QString()}};
    if (_kanalIndex < 0 || _kanalIndex >= _kanallar.size()) return m;
    m[QStringLiteral("kanal")] = _kanallar[_kanalIndex].ad;
    const int i = _seciliSira();
    // With no programme at the moment, the channel name is still given and the other values stay
    // empty.
    if (i < 0) return m;
    const Program &p = _programlari(_kanallar[_kanalIndex]).programlar[i];
    m[QStringLiteral("baslik")] = p.baslik;
    m[QStringLiteral("saatler")] = p.bas.toLocalTime().toString(QStringLiteral("HH:mm")) + QStringLiteral(" – ") +
                                   p.son.toLocalTime().toString(QStringLiteral("HH:mm"));
    m[QStringLiteral("aciklama")] = p.aciklama;
    return m;
}

// ---------------------------------------------------------------- moving

void RehberEkran::_satirSec(int i) {
    if (_kanallar.isEmpty()) return;
    i = std::clamp(i, 0, int(_kanallar.size()) - 1);
    _aciklamaAcik = false;
    if (i != _kanalIndex) {
        const int eski = _kanalIndex;
        _kanalIndex = i;
        // Both rows need their cells redrawn as well, because the highlighted cell's mark is part
        // of the cell data.
        _model.degisti(eski, eski, {RehberModeli::SeciliRolu, RehberModeli::HucrelerRolu});
        _model.degisti(i, i, {RehberModeli::SeciliRolu, RehberModeli::HucrelerRolu});
    }
    // Sent even when the row is unchanged, so a row scrolled out of sight is brought back.
    Q_EMIT secimDegisti();
    Q_EMIT gorunurYapIstendi();
}

void RehberEkran::_sayfala(int adim) {
    const int eski = _kanalIndex;
    // The rows scroll first, so that the highlighted row is drawn where it will stay.
    const int yeni = std::clamp(_kanalIndex + adim, 0, std::max(0, int(_kanallar.size()) - 1));
    // The distance sent is the one really moved: a page of 8 up from row 3 scrolls by -3.
    if (yeni != eski) Q_EMIT sayfaKaydirIstendi(yeni - eski);
    _satirSec(yeni);
}

void RehberEkran::_pencereyeGit(qint64 bas) {
    // `_odak` is not touched here, so callers follow with `_odakla` to bring the moment back
    // inside the window.
    const qint64 yeni = std::clamp(_yarimSaat(bas), _enErken(), _enGec());
    if (yeni == _pencereBas) return;
    _pencereBas = yeni;
    Q_EMIT zamanDegisti();
    _model.hucrelerDegisti();
}

// The moment becomes `an`, held inside the window.
void RehberEkran::_odakla(qint64 an) {
    // The window's end belongs to the next window, so the last moment allowed is one millisecond
    // before it.
    _odak = std::clamp(an, _pencereBas, _pencereBas + qint64(kPencereDk) * kDakika - 1);
    _aciklamaAcik = false;
    _model.degisti(_kanalIndex, _kanalIndex, {RehberModeli::HucrelerRolu});
    Q_EMIT secimDegisti();
}

void RehberEkran::_simdiyeDon() {
    // The window goes first: `_odakla` would otherwise clamp now into the old window.
    _pencereyeGit(_simdi());
    _odakla(_simdi());
}

void RehberEkran::_sag() {
    if (_kanalIndex >= _kanallar.size()) return;
    const _Liste &liste = _programlari(_kanallar[_kanalIndex]);
    const qint64 pencere = qint64(kPencereDk) * kDakika, adim = qint64(kAdimDk) * kDakika;
    // The next programme: the first that starts after the moment.
    qint64 bas = -1;
    for (const qint64 b : liste.bas) {
        if (b > _odak) {
            bas = b;
            break;
        }
    }
    if (bas < 0 || bas >= _enGec() + pencere) {
        // No guide further on: time moves a step.
        _pencereyeGit(_pencereBas + adim);
        // At the end of the range the window no longer moves, and the moment goes on by steps
        // until it is held at the window's edge.
        _odakla(_odak + adim);
        return;
    }
    if (bas >= _pencereBas + pencere) {
        // Time scrolls by steps until the programme starts in the window.
        qint64 yeni = _pencereBas;
        while (bas >= yeni + pencere) yeni += adim;
        // The window moves no further than needed: from 20:00, a programme starting at 22:10
        // brings it to 20:30, ending at 22:30.
        _pencereyeGit(yeni);
    }
    _odakla(bas);
}

void RehberEkran::_sol() {
    if (_kanalIndex >= _kanallar.size()) return;
    const _Liste &liste = _programlari(_kanallar[_kanalIndex]);
    const qint64 enErken = _enErken(), adim = qint64(kAdimDk) * kDakika;
    // The previous programme: the last that starts before the highlighted one (or the moment).
    const int i = _seciliSira();
    // Measured from the highlighted programme's start, so one press reaches the programme before
    // it even when the moment is in the middle of the current one.
    const qint64 sinir = i >= 0 ? liste.bas[i] : _odak;
    // The loop below keeps the last match, which is the nearest one as starts ascend. Programmes
    // that ended before the reachable range are left out.
    qint64 bas = -1;
    for (int k = 0; k < liste.bas.size(); ++k)
        if (liste.bas[k] < sinir && liste.son[k] > enErken) bas = liste.bas[k];
    if (bas < 0) {
        if (_pencereBas <= enErken) {
            // The first column of the grid: the category selector.
            kategoriDugmesi();
            return;
        }
        // Nothing earlier is known but the range goes on, so window and moment both step back half
        // an hour.
        _pencereyeGit(_pencereBas - adim);
        _odakla(_odak - adim);
        return;
    }
    // A programme that began before the reachable range is entered at the range's start.
    bas = std::max(bas, enErken);
    // The window scrolls only for a start to the left of it: from 20:00, a programme starting at
    // 19:10 brings the window to 19:00 and the moment to 19:10.
    if (bas < _pencereBas) _pencereyeGit(bas);
    _odakla(bas);
}
