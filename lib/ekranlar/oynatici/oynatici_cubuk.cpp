// The film player's bottom bar: the seek row, the buttons and their keyboard walk, the volume
// group, and the speed and track menus.
#include "oynatici_ekran.h"
#include "sure_yazisi.h"

#include "temel/ayrik.h"
#include "temel/dil.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {
// Prefixes of the menu ids: the track menu mixes sound and subtitles, and "ses:auto" and
// "alt:auto" must stay apart in the answer.
const QString kSes = QStringLiteral("ses:"), kAltyazi = QStringLiteral("alt:"), kHiz = QStringLiteral("hiz:");

QString isaret(bool secili) {
    return secili ? QStringLiteral("✓ ") : QStringLiteral("    ");
}
}  // namespace

// While dragging, the handle's value wins over the player's reports. An unknown duration gives 0;
// otherwise a position of 61000 in a stream of 60000 shows as 60000.
double OynaticiEkran::gosterilenMs() const {
    if (_surukleniyor) return _suruklenenMs;
    if (_bilinenSureMs <= 0) return 0;
    return double(std::clamp<qint64>(_bilinenKonumMs, 0, _bilinenSureMs));
}

// Before the player has reported a volume, its current state stands in.
double OynaticiEkran::ses() const {
    return std::clamp(_sonSes.value_or(_p->durum().ses), 0.0, 100.0);
}

// The order is also that of the keyboard walk. "sonraki" depends on the list's length alone, so on
// the last item it stays listed and `dugmeEtkin` turns it off.
QStringList OynaticiEkran::dugmeler() const {
    QStringList l{QStringLiteral("geri10"), QStringLiteral("oynat"), QStringLiteral("ileri10")};
    if (_liste.size() >= 2) l << QStringLiteral("sonraki");
    l << QStringLiteral("sessiz") << QStringLiteral("hiz") << QStringLiteral("iz") << QStringLiteral("tam");
    return l;
}

bool OynaticiEkran::dugmeEtkin(const QString &ad) const {
    return ad != u"sonraki" || sonrakiVar();
}

void OynaticiEkran::_odakAyarla(const QString &ad) {
    if (_odakDugme == ad) return;
    _odakDugme = ad;
    Q_EMIT odakDugmeDegisti();
}

// Walks the enabled buttons only and wraps around. Adding `n` keeps the remainder from going
// negative: with 7 buttons, a step of -1 from 0 gives (0 - 1 + 7) % 7 = 6. With no focus, or with
// the focus on a button now disabled, the walk enters at the first or last one.
void OynaticiEkran::_odakGez(int adim) {
    QStringList etkin;
    for (const QString &ad : dugmeler())
        if (dugmeEtkin(ad)) etkin << ad;
    const int n = int(etkin.size());
    const int simdi = int(etkin.indexOf(_odakDugme));
    int yeni;
    if (simdi < 0) yeni = adim > 0 ? 0 : n - 1;
    else yeni = (simdi + adim + n) % n;
    _odakAyarla(etkin.value(yeni));
    _cubukGoster();
}

void OynaticiEkran::dugmeBas(const QString &ad, QPointF capa) {
    if (_kapandi) return;
    if (ad == u"geri10") {
        _sar(-10);
    } else if (ad == u"oynat") {
        _oynatDuraklat();
    } else if (ad == u"ileri10") {
        _sar(10);
    } else if (ad == u"sonraki") {
        if (sonrakiVar()) _git(_i + 1);
    } else if (ad == u"sessiz") {
        _p->sesAyarla(_p->durum().ses > 0 ? 0 : 100);
    } else if (ad == u"hiz" || ad == u"iz") {
        // The menu has the keyboard until it closes; then the focus comes back.
        ayrikCalistir(ad == u"hiz" ? _hizMenu(capa) : _izMenu(capa), "player menu");
        return;
    } else if (ad == u"tam") {
        _tamEkran();
        return;  // full screen gives the focus back once the window changed
    }
    Q_EMIT odakIstendi();
}

void OynaticiEkran::suruklemeBasladi(double ms) {
    if (_kapandi) return;
    // Set before the flag, whose change signal may make the view read `gosterilenMs` at once.
    _suruklenenMs = ms;
    suruklemeAyarla(true);
    Q_EMIT konumlarDegisti();
}

void OynaticiEkran::suruklemeDegisti(double ms) {
    if (_kapandi || !_surukleniyor) return;
    _suruklenenMs = ms;
    Q_EMIT konumlarDegisti();
}

void OynaticiEkran::suruklemeBitti(double ms) {
    if (_kapandi) return;
    // Whole milliseconds first, then seconds: 83456.7 becomes 83457, then 83.457. Kept as
    // `_hedefSn`, the target is where the next seek key counts from until playback gets there.
    const double hedef = std::round(ms) / 1000.0;
    _p->ara(hedef);
    _hedefSn = hedef;
    suruklemeAyarla(false);  // also schedules the hiding
    Q_EMIT konumlarDegisti();
    Q_EMIT odakIstendi();
}

void OynaticiEkran::sesKaydiriciDegisti(double ses) {
    if (_kapandi) return;
    _p->sesAyarla(std::clamp(ses, 0.0, 100.0));
}

// Asks through a menu and gives the chosen id, or an empty string when the screen has closed or
// gone. The arguments are taken by value because they must outlive the suspension.
QCoro::Task<QString> OynaticiEkran::_menuSor(QString baslik, QVariantList ogeler, QPointF nokta, QString secim) {
    if (!_arayuz || _kapandi) co_return QString();
    auto ben = _bekci();
    // An open menu keeps the bar from hiding; `_gizlemeDoldu` checks this count.
    ++_acikMenuler;
    _cubukGoster();
    auto soru = menuSor(*_arayuz, baslik, ogeler, nokta, secim);
    const QString yanit = co_await soru;
    // The screen may have been destroyed while the menu was open, so no member is touched before
    // this check.
    if (!ben) co_return QString();
    --_acikMenuler;
    // The single-shot timer may have run out unused under the menu, so it is started again.
    _gizleKur();
    Q_EMIT odakIstendi();
    co_return yanit;
}

QCoro::Task<> OynaticiEkran::_hizMenu(QPointF capa) {
    QVariantList ogeler;
    QString simdiki;
    for (size_t i = 0; i < kHizlar.size(); ++i) {
        if (kHizlar[i] == _hiz) simdiki = kHiz + QString::number(i);
        const double h = kHizlar[i];
        // The id carries the index, not the speed, so the answer needs no parsing of fractions:
        // "hiz:2" leads back to `kHizlar[2]`.
        ogeler << menuSecenegi(kHiz + QString::number(i),
                               isaret(h == _hiz) + _hizAdi(h) + (h == 1.0 ? QStringLiteral("  (normal)") : QString()));
    }
    auto ben = _bekci();
    auto soru = _menuSor(dil(QStringLiteral("HIZ")), ogeler, capa - QPointF(0, 330), simdiki);
    const QString secim = co_await soru;
    // An empty answer lacks the prefix too, and leaves the speed as it is.
    if (!ben || !secim.startsWith(kHiz)) co_return;
    bool tamam = false;
    const int i = secim.mid(kHiz.size()).toInt(&tamam);
    if (tamam && i >= 0 && i < int(kHizlar.size())) _hizAyarla(kHizlar[size_t(i)]);
}

QCoro::Task<> OynaticiEkran::_izMenu(QPointF capa) {
    const OynaticiDurumu &d = _p->durum();
    // Drops the "auto" and "no" entries, as the menu adds its own rows for them.
    const auto gercek = [](const QList<Iz> &izler) {
        QList<Iz> l;
        for (const Iz &iz : izler)
            if (iz.id != u"auto" && iz.id != u"no") l << iz;
        return l;
    };
    const QList<Iz> sesler = gercek(d.sesIzleri), altyazilar = gercek(d.altyaziIzleri);
    // Copies, since the player's state may change while the menu waits for an answer.
    const QString sesId = d.sesIzi, altId = d.altyaziIzi;

    QVariantList ogeler;
    if (sesler.isEmpty()) ogeler << menuSatiri(QStringLiteral("not"), dil(QStringLiteral("Tek ses")));
    // With a single sound track there is nothing to choose automatically; for subtitles one track
    // is enough, as off is also a choice.
    if (sesler.size() >= 2)
        ogeler << menuSecenegi(kSes + QStringLiteral("auto"), dil(QStringLiteral("{0}Otomatik"), {isaret(sesId == u"auto")}));
    for (const Iz &iz : sesler) ogeler << menuSecenegi(kSes + iz.id, isaret(sesId == iz.id) + _iz(iz.dil, iz.baslik, iz.id));
    ogeler << menuSatiri(QStringLiteral("ayrac"));
    ogeler << menuSatiri(QStringLiteral("baslik"), dil(QStringLiteral("ALTYAZI")));
    if (!altyazilar.isEmpty())
        ogeler << menuSecenegi(kAltyazi + QStringLiteral("auto"), dil(QStringLiteral("{0}Otomatik"), {isaret(altId == u"auto")}));
    ogeler << menuSecenegi(kAltyazi + QStringLiteral("no"), dil(QStringLiteral("{0}Kapalı"), {isaret(altId == u"no")}));
    for (const Iz &iz : altyazilar)
        ogeler << menuSecenegi(kAltyazi + iz.id, isaret(altId == iz.id) + _iz(iz.dil, iz.baslik, iz.id));

    auto ben = _bekci();
    // Every `_ac` that opens an item raises this number, which shows after the wait whether the
    // stream is still the same.
    const int acilis = _acilisNo;
    auto soru = _menuSor(dil(QStringLiteral("SES")), ogeler, capa - QPointF(120, 40), kSes + sesId);
    const QString secim = co_await soru;
    // The tracks were those of the stream playing when the menu opened.
    if (!ben || acilis != _acilisNo) co_return;
    if (secim.startsWith(kSes)) _p->sesIziSec(secim.mid(kSes.size()));
    else if (secim.startsWith(kAltyazi)) _p->altyaziIziSec(secim.mid(kAltyazi.size()));
}

// Builds a track's label from its language and title: "tur" with the title "Forced" gives "Türkçe
// · Forced", while a title that only repeats the code, such as "TUR", is dropped. An unknown code
// is shown in capitals, and a track with neither language nor title gets its id.
QString OynaticiEkran::_iz(const QString &dilKodu, const QString &baslik, const QString &id) {
    static const QHash<QString, QString> diller = [] {
        struct Dil {
            const char *kodlar;  // separated by spaces
            const char *ad;
        };
        static constexpr Dil tablo[] = {
            {"tur tr", "Türkçe"},     {"eng en", "İngilizce"}, {"ger deu de", "Almanca"},
            {"fre fra fr", "Fransızca"}, {"ara ar", "Arapça"}, {"rus ru", "Rusça"},
            {"spa es", "İspanyolca"}, {"ita it", "İtalyanca"}, {"bul bg", "Bulgarca"},
        };
        QHash<QString, QString> h;
        // Each code of a row becomes a key of its own. The names hold Turkish letters and so are
        // read as UTF-8; `dil` is applied at lookup, not here.
        for (const Dil &d : tablo)
            for (const QString &kod : QString::fromLatin1(d.kodlar).split(u' ')) h.insert(kod, QString::fromUtf8(d.ad));
        return h;
    }();
    const QString kod = dilKodu.toLower();
    const auto bulunan = diller.constFind(kod);
    const QString ad = bulunan != diller.constEnd() ? dil(*bulunan) : kod.toUpper();
    const QString t = baslik.trimmed();
    if (ad.isEmpty() && t.isEmpty()) return dil(QStringLiteral("İz {0}"), {id});
    if (ad.isEmpty()) return t;
    if (!t.isEmpty() && t.toLower() != kod) return ad + QStringLiteral(" · ") + t;
    return ad;
}

// Rounds to a millisecond, then cuts to whole seconds: 59999.6 gives 60 seconds, 59999.4 gives 59.
// Negative values count as 0.
QString OynaticiEkran::_sure(double ms) {
    return sureYaz(std::chrono::seconds(qint64(std::max(0.0, std::round(ms)) / 1000)));
}
