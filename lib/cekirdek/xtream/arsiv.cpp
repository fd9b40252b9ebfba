/*
 * Decides which past programmes can be replayed and builds the addresses of their archive streams.
 * The server's clock data is reduced to a time zone once, when an Arsiv is constructed, and each
 * start time is then written in that zone. ArsivBicimSecici separately remembers, per server base,
 * which address form worked and which forms failed in the current attempt.
 */
#include "xtream/arsiv.h"

#include "temel/json.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr qint64 kGun = 86400;
constexpr qint64 kCeyrek = 15 * 60;
constexpr qint64 kEnBuyukFark = 14 * 3600;  // the widest offset of any zone

// Whole minutes of `saniye` rounded up, at least 1.
qint64 dakika(qint64 saniye) {
    // 61 seconds become 2 minutes; zero or a negative span becomes 1.
    return saniye > 0 ? (saniye + 59) / 60 : 1;
}

}  // namespace

// ---------------------------------------------------------------- the server's clock

SunucuSaati SunucuSaati::oku(const QJsonObject &sunucuBilgisi) {
    SunucuSaati s;
    s.dilim = degerMetni(sunucuBilgisi.value(u"timezone")).trimmed();
    s.yerelZaman = degerMetni(sunucuBilgisi.value(u"time_now")).trimmed();
    bool sayi = false;
    const double damga = degerMetni(sunucuBilgisi.value(u"timestamp_now")).trimmed().toDouble(&sayi);
    // The range check keeps the conversion to qint64 defined; a value that fails it leaves damga
    // empty.
    if (sayi && std::isfinite(damga) && std::abs(damga) < 1e12) s.damga = qint64(std::floor(damga));
    return s;
}

QTimeZone SunucuSaati::bolge() const {
    if (!dilim.isEmpty()) {
        const QTimeZone bilinen(dilim.toUtf8());
        // An unknown zone name is no dead end: the offset is then worked out from the two clock
        // readings.
        if (bilinen.isValid()) return bilinen;
    }
    if (damga) {
        // The wall-clock time read as if it were UTC: its distance from the true instant is the
        // zone's offset (off by the seconds between the two readings at most).
        QString metin = yerelZaman;
        metin.replace(u' ', u'T');
        const QDateTime yerel = QDateTime::fromString(metin, Qt::ISODate);
        if (yerel.isValid()) {
            const qint64 ham = QDateTime(yerel.date(), yerel.time(), Qt::UTC).toSecsSinceEpoch() - *damga;
            // Rounding absorbs the seconds between the readings: a difference of 10802 is 12.002
            // quarters, so 12 × 900 = 10800, three hours ahead of UTC.
            const qint64 fark = qint64(std::llround(double(ham) / double(kCeyrek))) * kCeyrek;
            if (std::abs(fark) <= kEnBuyukFark) return fark == 0 ? QTimeZone::utc() : QTimeZone(int(fark));
        }
    }
    return QTimeZone::utc();
}

// ---------------------------------------------------------------- addresses

Arsiv::Arsiv(const Xtream &xtream, const SunucuSaati &saat)
    : _taban(xtream.taban()), _kullanici(xtream.kullanici()), _sifre(xtream.sifre()), _bolge(saat.bolge()) {}

std::optional<Arsiv> Arsiv::hesaptan() {
    if (!Veri::xtream) return std::nullopt;
    return Arsiv(*Veri::xtream, Veri::sunucuSaati);
}

bool Arsiv::oynatilabilir(const Kanal &kanal, const Program &program, const QDateTime &simdi) {
    if (!program.bas.isValid() || !simdi.isValid() || program.bas > simdi) return false;
    // The programme's own flag settles it either way, even against the channel's flag and day
    // limit.
    if (program.arsivde) return *program.arsivde;
    // The limit is inclusive: with 7 days, a start exactly 604800 seconds ago still counts.
    return kanal.arsiv && program.bas.secsTo(simdi) <= qint64(kanal.arsivSuresi) * kGun;
}

bool Arsiv::basaSarilabilir(const Kanal &kanal, const Program &program, const QDateTime &simdi) {
    // The end is exclusive, so a programme is no longer on air at the second it finishes.
    return kanal.arsiv && program.bas.isValid() && program.son.isValid() && program.bas <= simdi && simdi < program.son;
}

QString Arsiv::adres(ArsivBicimi bicim, const Kanal &kanal, const Program &program) const {
    return _adres(bicim, kanal, program.bas, dakika(program.bas.secsTo(program.son)));
}

QString Arsiv::adres(ArsivBicimi bicim, const Kanal &kanal, const Program &program, const QDateTime &bas) const {
    // A start at or after the programme's end still asks for one minute.
    return _adres(bicim, kanal, bas, dakika(bas.secsTo(program.son)));
}

QString Arsiv::_baslangic(const QDateTime &an) const {
    // Seconds are dropped, not rounded: 12:00:40 UTC in a zone three hours ahead is written 15-00.
    // The C locale keeps the digits independent of the user's settings.
    return QLocale::c().toString(an.toTimeZone(_bolge), QStringLiteral("yyyy-MM-dd:HH-mm"));
}

QString Arsiv::_adres(ArsivBicimi bicim, const Kanal &kanal, const QDateTime &bas, qint64 dk) const {
    const QString kullanici = Xtream::yolParcasi(_kullanici), sifre = Xtream::yolParcasi(_sifre);
    const QString akis = Xtream::yolParcasi(kanal.sid), baslangic = _baslangic(bas), sure = QString::number(dk);
    // Both forms are appended directly to _taban, which therefore has to end with a slash.
    if (bicim == ArsivBicimi::Yol)
        return _taban + QStringLiteral("timeshift/") + kullanici + u'/' + sifre + u'/' + sure + u'/' + baslangic + u'/' +
               akis + QStringLiteral(".ts");
    return _taban + QStringLiteral("streaming/timeshift.php?username=") + kullanici + QStringLiteral("&password=") + sifre +
           QStringLiteral("&stream=") + akis + QStringLiteral("&start=") + baslangic + QStringLiteral("&duration=") + sure;
}

// ---------------------------------------------------------------- the form a server takes

ArsivBicimi ArsivBicimSecici::ilk(const QString &taban) {
    // Failures of an earlier attempt are cleared, so both forms are open to trial again.
    _basarisizlar.remove(taban);
    return _calisan.value(taban, ArsivBicimi::Yol);
}

std::optional<ArsivBicimi> ArsivBicimSecici::basarisiz(const QString &taban, ArsivBicimi bicim) {
    QSet<int> &denenen = _basarisizlar[taban];
    denenen.insert(int(bicim));
    // Only the remembered form is forgotten; a failure of the other one leaves the memory alone.
    if (const auto it = _calisan.constFind(taban); it != _calisan.cend() && *it == bicim) _calisan.remove(taban);
    // If the query form fails first, the path form is returned; if that fails too, both are in the
    // set and the caller gets nothing.
    for (const ArsivBicimi b : {ArsivBicimi::Yol, ArsivBicimi::Sorgu})
        if (!denenen.contains(int(b))) return b;
    return std::nullopt;
}

void ArsivBicimSecici::calisti(const QString &taban, ArsivBicimi bicim) {
    _calisan.insert(taban, bicim);
    _basarisizlar.remove(taban);
}

ArsivBicimSecici &ArsivBicimSecici::ortak() {
    static ArsivBicimSecici secici;
    return secici;
}
