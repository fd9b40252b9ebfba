// The live TV screen's guide part. All times are local; a time is written HH:MM.
#include "canli_rehber.h"

#include "canli_ekran.h"

#include "temel/ayrik.h"
#include "temel/dil.h"
#include "xtream/arsiv.h"
#include "xtream/epg.h"

#include <QDebug>

#include <algorithm>

namespace {

// Read through the application's clock, as the timers' timestamps are, so all of the guide shares
// one idea of now.
QDateTime simdi() {
    return Saat::gecerli().tarih().toLocalTime();
}

QString saatMetni(const QDateTime &an) {
    return an.toLocalTime().toString(QStringLiteral("HH:mm"));
}

// Monday comes first to match QDate::dayOfWeek(), which runs from 1 to 7; callers subtract 1. The
// names are also the keys passed to dil().
const QStringList &gunAdlari() {
    static const QStringList adlar = {QStringLiteral("Pazartesi"), QStringLiteral("Salı"),  QStringLiteral("Çarşamba"),
                                      QStringLiteral("Perşembe"),  QStringLiteral("Cuma"),  QStringLiteral("Cumartesi"),
                                      QStringLiteral("Pazar")};
    return adlar;
}

// January comes first; callers index with month() - 1.
const QStringList &ayAdlari() {
    static const QStringList adlar = {QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
                                      QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
                                      QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                                      QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return adlar;
}

}  // namespace

// Neither timer starts here: basla() starts the repeating clock, _bilgiAc() the single-shot one
// that hides the overlay.
CanliRehber::CanliRehber(CanliEkran &ekran, const CanliOynatma &oynatma) : QObject(&ekran), _e(ekran), _oynatma(oynatma) {
    _bilgiZamani.tekSeferlikAyarla(true);
    connect(&_bilgiZamani, &Zamanlayici::doldu, this, &CanliRehber::_bilgiDoldu);
    _saatSayaci.tekSeferlikAyarla(false);
    connect(&_saatSayaci, &Zamanlayici::doldu, this, &CanliRehber::_saatTik);
}

void CanliRehber::basla() {
    _saatSayaci.baslat(kSaatMs);
}

void CanliRehber::durdur() {
    _bilgiZamani.durdur();
    _saatSayaci.durdur();
}

void CanliRehber::kanalBasladi() {
    // Emptied at once, so that the old channel's programmes are not shown for the new one while
    // its guide is still to come.
    _kisaEpg.clear();
    _bilgiAc();
}

void CanliRehber::kanalAciliyor(const Kanal &kanal) {
    // Stamped although no short guide is asked for here. The list has just been emptied, and
    // without the stamp the next clock tick could request it for a channel that is only being
    // zapped past.
    _epgZamani = Saat::gecerli().simdiMs();
    if (_akisAcik) ayrikCalistir(_akisYukle(kanal), "programme guide");
}

// The channel is taken by value because the coroutine outlives the caller's reference. An empty
// answer replaces the list here, unlike in _epgTazele().
QCoro::Task<> CanliRehber::kisaYukle(Kanal kanal) {
    _epgZamani = Saat::gecerli().simdiMs();
    auto ben = _e._bekci();
    auto rehber = _kisaGetir ? _kisaGetir(kanal) : Epg::kisa(kanal);
    QList<Program> kisa = co_await rehber;
    // The guard comes first, since the screen may be gone after the await. An answer for a channel
    // that has been left is dropped.
    if (!ben || !_oynatma.oynayan() || _oynatma.oynayan()->sid != kanal.sid) co_return;
    _kisaEpg = std::move(kisa);
    Q_EMIT bilgiDegisti();
}

// -- overlay and clock

void CanliRehber::_bilgiAc() {
    // Stopped and started again on each call, so the overlay stays for the full kBilgiMs after the
    // latest one.
    _bilgiZamani.durdur();
    if (_e.kapandiMi()) return;
    if (!_bilgiGorunur) {
        _bilgiGorunur = true;
        Q_EMIT gorunumDegisti();
    }
    _bilgiZamani.baslat(kBilgiMs);
}

void CanliRehber::_bilgiDoldu() {
    // Outside tam() the overlay stays marked as visible, and the timer is not started again.
    if (_e.kapandiMi() || !_e.tam()) return;
    _bilgiGorunur = false;
    Q_EMIT gorunumDegisti();
}

void CanliRehber::fareHareketi() {
    // Movement while the overlay is already visible does not extend its time.
    if (_e.tam() && !_bilgiGorunur) _bilgiAc();
    else if (!_e.tam()) _e._listeUyandir();
}

QString CanliRehber::_saat() {
    return saatMetni(simdi());
}

void CanliRehber::_saatTik() {
    if (_e.kapandiMi()) return;
    // The data has not changed, but the getters work out progress, the current programme and the
    // day from the time of the call, so views must read them again.
    Q_EMIT saatDegisti();
    Q_EMIT bilgiDegisti();
    Q_EMIT akisDegisti();
    ayrikCalistir(_epgTazele(), "short guide refresh");
}

// The short guide is asked again only when less than two programmes are left in it, and at most
// every ten minutes; an empty answer keeps the old list.
QCoro::Task<> CanliRehber::_epgTazele() {
    if (!_oynatma.oynayan() || _e.kapandiMi()) co_return;
    const QDateTime an = simdi();
    // Counts the programmes that have not ended, the current one included; an empty list gives 0
    // and so qualifies for a refresh.
    const auto kalan = std::count_if(_kisaEpg.cbegin(), _kisaEpg.cend(), [&an](const Program &p) { return p.son > an; });
    const qint64 simdiMs = Saat::gecerli().simdiMs();
    // The division drops the seconds, so with a limit of 10 a gap of 10 min 59 s still waits and
    // one of 11 min asks again.
    if (kalan >= 2 || (simdiMs - _epgZamani) / 60000 <= kEpgTazeleDk) co_return;
    // Stamped before the request, so an empty answer also has to wait out the interval instead of
    // being retried on every tick.
    _epgZamani = simdiMs;
    const Kanal kanal = *_oynatma.oynayan();
    auto ben = _e._bekci();
    auto istek = _kisaGetir ? _kisaGetir(kanal) : Epg::kisa(kanal);
    QList<Program> yeni = co_await istek;
    if (!ben || !_oynatma.oynayan() || _oynatma.oynayan()->sid != kanal.sid || yeni.isEmpty()) co_return;
    _kisaEpg = std::move(yeni);
    Q_EMIT bilgiDegisti();
}

// -- info box

CanliRehber::SimdiSonra CanliRehber::_simdiSonra(const QList<Program> &liste, const QDateTime &an) {
    // Expects the list in time order. At 20:30, with programmes from 19:00, 20:00 and 21:00 of an
    // hour each, the first is skipped, 20:00 becomes `simdi` and 21:00 `sonra`. In a gap between
    // programmes, `simdi` is the one about to start.
    SimdiSonra s;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (liste[i].son < an) continue;
        s.simdi = liste[i];
        if (i + 1 < liste.size()) s.sonra = liste[i + 1];
        break;
    }
    return s;
}

double CanliRehber::_ilerleme(const Program &p, const QDateTime &an) {
    const qint64 uzunluk = p.bas.secsTo(p.son);
    // Guards the division against programmes with no length or with an end before their start.
    if (uzunluk < 1) return 0;
    // A programme from 20:00 to 21:00 gives 900 / 3600 = 0.25 at 20:15; the clamp gives 0 for one
    // that has not begun.
    return std::clamp(double(p.bas.secsTo(an)) / double(uzunluk), 0.0, 1.0);
}

// A key is left out when there is no such programme, and the whole map is empty while nothing
// plays.
QVariantMap CanliRehber::bilgi() const {
    QVariantMap m;
    if (!_oynatma.oynayan()) return m;
    const QDateTime an = simdi();
    const SimdiSonra s = _simdiSonra(_kisaEpg, an);
    auto satir = [](const Program &p) {
        return QVariantMap{{QStringLiteral("saat"), saatMetni(p.bas)}, {QStringLiteral("baslik"), p.baslik}};
    };
    if (s.simdi) {
        m.insert(QStringLiteral("simdi"), satir(*s.simdi));
        m.insert(QStringLiteral("ilerleme"), _ilerleme(*s.simdi, an));
    }
    if (s.sonra) m.insert(QStringLiteral("sonra"), satir(*s.sonra));
    return m;
}

// -- guide panel

void CanliRehber::_akisAc() {
    if (_e.kapandiMi()) return;
    if (!_oynatma.oynayan()) {
        _e._bildir(dil(QStringLiteral("Önce bir kanal açın")));
        return;
    }
    // Works as a toggle: a second call closes the panel and asks for the focus back.
    if (_akisAcik) {
        _akisAcik = false;
        Q_EMIT gorunumDegisti();
        Q_EMIT _e.odakIstendi();
        return;
    }
    _akisAcik = true;
    _akisGun = 0;
    Q_EMIT gorunumDegisti();
    ayrikCalistir(_akisYukle(*_oynatma.oynayan()), "programme guide");
}

QCoro::Task<> CanliRehber::_akisYukle(Kanal kanal) {
    // The panel is emptied and announced as loading before the request, so the previous channel's
    // rows do not stay up during the wait.
    _akisYukleniyor = true;
    _akis.clear();
    _akisGun = 0;
    _akisSecili = -1;
    Q_EMIT akisDegisti();
    auto ben = _e._bekci();
    auto istek = _tumGetir ? _tumGetir(kanal) : Epg::tum(kanal);
    QList<Program> liste = co_await istek;
    // An answer for a channel no longer playing is dropped; the newer load fills the panel.
    if (!ben || !_oynatma.oynayan() || _oynatma.oynayan()->sid != kanal.sid) co_return;
    // The searches for the first programme not yet ended, here and in akisKaydirma(), depend on
    // this order.
    std::stable_sort(liste.begin(), liste.end(), [](const Program &a, const Program &b) { return a.bas < b.bas; });
    _akis = std::move(liste);
    // Must precede _akisSeciliKur(): _seciliGun() returns nothing while loading, and the selection
    // would stay on row 0.
    _akisYukleniyor = false;
    _akisSeciliKur();
    Q_EMIT akisDegisti();
    qDebug().noquote() << QStringLiteral("canlı: yayın akışı (%1, %2 program, %3 gün)")
                              .arg(kanal.sid).arg(_akis.size()).arg(_akisGunleri().size());
    // Comes after akisDegisti, so that the view has been told of the new rows before it is asked
    // to scroll among them.
    _akisSimdiyeKaydir();
}

QDateTime CanliRehber::_gunBasi(const QDateTime &an) {
    return QDateTime(an.toLocalTime().date(), QTime(0, 0), Qt::LocalTime);
}

QList<QDate> CanliRehber::_akisGunleri() const {
    const QDateTime bugun = _gunBasi(simdi());
    QList<QDate> gunler;
    for (const Program &p : _akis) {
        if (p.son <= bugun) continue;
        // A programme belongs to the day it starts on, except that one begun before today counts
        // as today: 23:30 yesterday to 00:30 gives today. Index 0 is therefore the earliest
        // remaining day that has programmes.
        const QDate gun = std::max(p.bas, bugun).toLocalTime().date();
        if (!gunler.contains(gun)) gunler.append(gun);
    }
    std::sort(gunler.begin(), gunler.end());
    if (gunler.size() > kAkisGunSiniri) gunler.resize(kAkisGunSiniri);
    return gunler;
}

QString CanliRehber::_gunAdi(const QDate &gun) {
    // Compares calendar days, not hours, so at 23:00 a programme at 01:00 is already tomorrow's.
    // Later days read like "3 Mart Salı".
    const qint64 fark = _gunBasi(simdi()).date().daysTo(gun);
    if (fark == 0) return dil(QStringLiteral("Bugün"));
    if (fark == 1) return dil(QStringLiteral("Yarın"));
    return QStringLiteral("%1 %2 %3")
        .arg(gun.day())
        .arg(dil(ayAdlari().at(gun.month() - 1)), dil(gunAdlari().at(gun.dayOfWeek() - 1)));
}

QList<Program> CanliRehber::_akisGunProgramlari(const QDateTime &gunBasi) const {
    const QDateTime gunSonu = gunBasi.addSecs(24 * 3600);
    QList<Program> liste;
    for (const Program &p : _akis)
        if (p.son > gunBasi && p.bas < gunSonu) liste.append(p);
    return liste;
}

int CanliRehber::akisGun() const {
    const qsizetype n = _akisGunleri().size();
    // Clamped on each read because the list of days shrinks as time passes, leaving the stored
    // index possibly too large.
    return n == 0 ? 0 : std::clamp(_akisGun, 0, int(n) - 1);
}

void CanliRehber::_akisGunDegis(int adim) {
    const int n = int(_akisGunleri().size());
    if (n == 0) return;
    // Stops at the first and last day instead of wrapping round.
    _akisGun = std::clamp(_akisGun + adim, 0, n - 1);
    _akisSeciliKur();
    Q_EMIT akisDegisti();
    _akisSimdiyeKaydir();
}

void CanliRehber::akisGunSec(int i) {
    const int n = int(_akisGunleri().size());
    // An index out of range is ignored here, not clamped as in _akisGunDegis().
    if (i < 0 || i >= n) return;
    _akisGun = i;
    _akisSeciliKur();
    Q_EMIT akisDegisti();
    _akisSimdiyeKaydir();
    Q_EMIT _e.odakIstendi();
}

qreal CanliRehber::akisKaydirma(qreal enFazla) const {
    const QList<QDate> gunler = _akisGunleri();
    if (gunler.isEmpty() || akisGun() != 0) return 0;
    const QList<Program> gun = _akisGunProgramlari(QDateTime(gunler.first(), QTime(0, 0), Qt::LocalTime));
    const QDateTime an = simdi();
    const auto bulunan = std::find_if(gun.cbegin(), gun.cend(), [&an](const Program &p) { return p.son > an; });
    // Leaves one earlier row visible above the current programme: index 5 scrolls to row 4, so to
    // 4 × kAkisSatir. Index 0, or nothing left to air, gives the top.
    const qsizetype satir = bulunan == gun.cend() ? 0 : std::max<qsizetype>(0, (bulunan - gun.cbegin()) - 1);
    // std::clamp needs an upper bound no smaller than the lower one, hence the max() for a view
    // that reports a negative limit.
    return std::clamp(qreal(satir * kAkisSatir), 0.0, std::max<qreal>(0, enFazla));
}

QStringList CanliRehber::akisGunEtiketleri() const {
    QStringList etiketler;
    for (const QDate &gun : _akisGunleri()) etiketler.append(_gunAdi(gun));
    return etiketler;
}

QVariantList CanliRehber::akisProgramlari() const {
    QVariantList satirlar;
    const QList<QDate> gunler = _akisGunleri();
    if (_akisYukleniyor || gunler.isEmpty()) return satirlar;
    const QDateTime an = simdi();
    const std::optional<Program> &oynayan = _e.arsiv()->program();
    for (const Program &p : _seciliGun()) {
        // The start is included and the end is not, so of two programmes that meet at 21:00 only
        // the later one is on air at 21:00.
        const bool yayinda = p.bas <= an && p.son > an;
        const bool arsiv = _e.oynatma()->oynayan() && (Arsiv::oynatilabilir(*_e.oynatma()->oynayan(), p, an) ||
                                               Arsiv::basaSarilabilir(*_e.oynatma()->oynayan(), p, an));
        // An `ilerleme` of -1 tells the view that the row has no progress, as distinct from 0 for
        // a programme just starting.
        satirlar.append(QVariantMap{
            {QStringLiteral("saatler"), saatMetni(p.bas) + QStringLiteral(" – ") + saatMetni(p.son)},
            {QStringLiteral("baslik"), p.baslik},
            {QStringLiteral("aciklama"), p.aciklama},
            {QStringLiteral("yayinda"), yayinda},
            {QStringLiteral("gecti"), p.son <= an},
            {QStringLiteral("ilerleme"), yayinda && p.bas.secsTo(p.son) >= 1 ? _ilerleme(p, an) : -1.0},
            {QStringLiteral("arsiv"), arsiv},
            {QStringLiteral("oynuyor"), oynayan && *oynayan == p},
        });
    }
    return satirlar;
}

// The one source of rows for the selection, the key movement and akisProgramlari(), so that an
// index means the same programme in each of them.
QList<Program> CanliRehber::_seciliGun() const {
    const QList<QDate> gunler = _akisGunleri();
    if (_akisYukleniyor || gunler.isEmpty()) return {};
    return _akisGunProgramlari(QDateTime(gunler.at(akisGun()), QTime(0, 0), Qt::LocalTime));
}

int CanliRehber::akisSecili() const {
    const qsizetype n = _seciliGun().size();
    // The stored index can be -1 after a load began or too large for a shorter day; both are
    // brought into range, and -1 is returned only for an empty day.
    return n == 0 ? -1 : std::clamp(_akisSecili, 0, int(n) - 1);
}

void CanliRehber::_akisSeciliKur() {
    const QList<Program> gun = _seciliGun();
    const QDateTime an = simdi();
    _akisSecili = 0;
    // On other days the selection stays on the first row; only day 0 looks for a current
    // programme.
    if (akisGun() != 0) return;
    // The programme playing from the archive, else the one on air.
    const std::optional<Program> &oynayan = _e.arsiv()->program();
    const auto arsivde = oynayan ? std::find(gun.cbegin(), gun.cend(), *oynayan) : gun.cend();
    const auto bulunan = arsivde != gun.cend()
                             ? arsivde
                             : std::find_if(gun.cbegin(), gun.cend(), [&an](const Program &p) { return p.son > an; });
    // When every programme has ended, row 0 set above remains.
    if (bulunan != gun.cend()) _akisSecili = int(bulunan - gun.cbegin());
}

void CanliRehber::_akisSeciliTasi(int adim) {
    const int n = int(_seciliGun().size());
    if (n == 0) return;
    // Steps from the clamped selection, not the stored one, so an out-of-range value does not
    // swallow key presses.
    _akisSecili = std::clamp(akisSecili() + adim, 0, n - 1);
    Q_EMIT akisDegisti();
    Q_EMIT akisSatiraKaydirIstendi(_akisSecili);
}

void CanliRehber::akisSatirSec(int i) {
    // The size is compared against the rows of the selected day, so while loading every index is
    // refused.
    if (i < 0 || i >= _seciliGun().size()) return;
    _akisSecili = i;
    Q_EMIT akisDegisti();
    Q_EMIT _e.odakIstendi();
}

void CanliRehber::_akisOynat() {
    const QList<Program> gun = _seciliGun();
    const int i = akisSecili();
    if (i < 0 || !_e.oynatma()->oynayan()) return;
    // Programme and channel are copied, because the calls below can change what the archive and
    // playback parts hold.
    const Program p = gun.at(i);
    const Kanal kanal = *_e.oynatma()->oynayan();
    const QDateTime an = simdi();
    const std::optional<Program> &oynayan = _e.arsiv()->program();
    // Checked first: choosing the programme already playing from the archive goes back to live,
    // where the next branches might start it over. A programme still to come matches none of them
    // and nothing happens.
    if (oynayan && *oynayan == p) _e.arsiv()->canliyaDon();
    else if (Arsiv::basaSarilabilir(kanal, p, an)) _e.arsiv()->oynat(p, _akis);
    else if (p.son <= an && Arsiv::oynatilabilir(kanal, p, an)) _e.arsiv()->oynat(p, _akis);
    else return;
    Q_EMIT akisDegisti();
}
