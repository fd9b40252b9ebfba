/*
 * Decides what account or refusal a device gets and which messages wait for it, from two optional
 * files that may change while the program runs. Under the class's lock, a query lets IzlenenDosya
 * look at the file again and then searches the parsed copy in memory. The parsers give up at the
 * first invalid entry and return nothing, so a half-edited file leaves the earlier answers in
 * force. Read notices are kept apart from the messages and matched with them by id at each
 * request.
 */
#include "cihazlar.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {
const QString kVarsayilan = QStringLiteral("varsayilan");

std::optional<QByteArray> dosyaOku(const QString &dosya, QString *hata) {
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) {
        *hata = QStringLiteral("cannot read %1: %2").arg(dosya, f.errorString());
        return std::nullopt;
    }
    return f.readAll();
}
}  // namespace

// Device and inode numbers are in the stamp so that a file replaced by renaming another over it
// counts as changed even with equal size and time. A failed stat gives the default stamp, so a
// missing file is reported once and then compares equal until it returns.
IzlenenDosya::Damga IzlenenDosya::_damgaAl() const {
    struct stat st {};
    if (::stat(QFile::encodeName(_yol).constData(), &st) != 0) return {};
    Damga d;
    d.var = true;
    d.aygit = st.st_dev;
    d.dugum = st.st_ino;
    d.boyut = static_cast<unsigned long long>(st.st_size);
    d.degisim = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    return d;
}

std::optional<QByteArray> IzlenenDosya::oku(QString *hata) {
    // The stamp comes before the contents: a write landing between the two leaves an older stamp,
    // so the next tazele sees a difference. In the other order that write could go unnoticed.
    _damga = _damgaAl();
    auto icerik = dosyaOku(_yol, hata);
    if (icerik) _icerik = *icerik;
    return icerik;
}

IzlenenDosya::Durum IzlenenDosya::tazele(QByteArray *icerik, QString *hata) {
    const Damga simdi = _damgaAl();
    // Two writes within one step of the file system's clock leave the same stamp; while the
    // last change is that recent, the contents are compared too.
    const long long suanNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    // With an equal stamp, a file changed 0.5 s ago is still read again, while one changed 3 s ago
    // is left alone.
    const bool taze = simdi.var && suanNs - simdi.degisim < 2'000'000'000LL;
    if (simdi == _damga && !taze) return Durum::Ayni;
    _damga = simdi;
    auto yeni = dosyaOku(_yol, hata);
    if (!yeni) {
        // Read again in full once it is back, even with the same contents.
        _icerik.clear();
        return Durum::Okunamadi;
    }
    // Bytes the parser rejects are remembered too, so an invalid file is not parsed and reported
    // again until its contents change.
    if (*yeni == _icerik) return Durum::Ayni;
    _icerik = *yeni;
    *icerik = std::move(*yeni);
    return Durum::Yeni;
}

Cihazlar::Cihazlar(QString dosya) : _dosya(std::move(dosya)) {}

std::optional<Cihazlar::Tablo> Cihazlar::_coz(const QByteArray &icerik, const QString &dosya, QString *hata) {
    QJsonParseError jh{};
    const QJsonDocument belge = QJsonDocument::fromJson(icerik, &jh);
    if (jh.error != QJsonParseError::NoError || !belge.isObject()) {
        *hata = QStringLiteral("%1 is not a JSON object (%2)")
                    .arg(dosya, jh.error != QJsonParseError::NoError ? jh.errorString() : QStringLiteral("root"));
        return std::nullopt;
    }
    Tablo tablo;
    const QJsonObject kok = belge.object();
    for (auto it = kok.begin(); it != kok.end(); ++it) {
        Giris g;
        const QJsonValue deger = it.value();
        if (deger.isString() && !deger.toString().trimmed().isEmpty()) {
            g.durum = deger.toString().trimmed();
        } else if (deger.isObject()) {
            g.durum = QStringLiteral("ok");
            const QJsonObject hesap = deger.toObject();
            using Alan = std::pair<QStringView, std::optional<QString> *>;
            // A field left out keeps its optional unset, and _uygula fills it from the default
            // account; a field given as "" is set and stays empty.
            for (const auto &[ad, hedef] : {Alan{u"domain", &g.domain}, Alan{u"username", &g.username},
                                            Alan{u"password", &g.password}}) {
                const QJsonValue v = hesap.value(ad);
                if (v.isUndefined()) continue;
                if (!v.isString()) {
                    *hata = QStringLiteral("%1: \"%3\" of \"%2\" must be a string").arg(dosya, it.key(), ad);
                    return std::nullopt;
                }
                *hedef = v.toString();
            }
        } else {
            *hata = QStringLiteral("%1: the value of \"%2\" must be a status word or an account object")
                        .arg(dosya, it.key());
            return std::nullopt;
        }
        // Compared as written, before trimming and upper-casing, so "Varsayilan" would be taken as
        // a device key.
        if (it.key() == kVarsayilan) {
            tablo.varsayilan = g;
            continue;
        }
        const QString anahtar = it.key().trimmed().toUpper();
        // "AA" and "AA|K1" pass; "|K1", "AA|" and "AA|K1|X" are refused.
        if (anahtar.isEmpty() || anahtar.startsWith(u'|') || anahtar.endsWith(u'|') || anahtar.count(u'|') > 1) {
            *hata = QStringLiteral("%1: \"%2\" is neither \"MAC|KEY\" nor \"MAC\"").arg(dosya, it.key());
            return std::nullopt;
        }
        tablo.girisler.insert(anahtar, g);
        if (anahtar.contains(u'|')) tablo.anahtarliMaclar.insert(anahtar.section(u'|', 0, 0));
    }
    return tablo;
}

bool Cihazlar::yukle(QString *hata) {
    std::lock_guard kilit(_kilit);
    return _dosya.yukle(_tablo, &Cihazlar::_coz, hata);
}

// The caller must hold _kilit. std::mutex is not recursive, so this must not lock it again.
void Cihazlar::_tazele() {
    _dosya.tazele(_tablo, &Cihazlar::_coz, "device list");
}

// Any status but exactly "ok" comes with an empty account. The bare word "ok" sets no fields and
// so gives the default account whole.
Karar Cihazlar::_uygula(const Giris &giris, const YayinHesabi &varsayilanHesap) {
    if (giris.durum != u"ok") return {giris.durum, {}};
    return {giris.durum,
            {giris.domain.value_or(varsayilanHesap.domain), giris.username.value_or(varsayilanHesap.username),
             giris.password.value_or(varsayilanHesap.password)}};
}

// The most specific entry wins. With only "AA|K1" in the file, AA with K2 is refused; if "AA" is
// listed as well, that entry answers instead. The refusal has to come before the file's default
// entry, which would otherwise let a wrong KEY in.
Karar Cihazlar::karar(const QString &mac, const QString &key, const YayinHesabi &varsayilanHesap) {
    std::lock_guard kilit(_kilit);
    if (!_dosya.yol().isEmpty()) _tazele();
    const QString m = mac.trimmed().toUpper(), k = key.trimmed().toUpper();
    if (auto it = _tablo.girisler.constFind(m + u'|' + k); it != _tablo.girisler.cend())
        return _uygula(*it, varsayilanHesap);
    if (auto it = _tablo.girisler.constFind(m); it != _tablo.girisler.cend()) return _uygula(*it, varsayilanHesap);
    if (_tablo.anahtarliMaclar.contains(m)) return {QStringLiteral("kayitli_degil"), {}};
    if (_tablo.varsayilan) return _uygula(*_tablo.varsayilan, varsayilanHesap);
    return {QStringLiteral("ok"), varsayilanHesap};
}

bool Cihazlar::hesapVar(const QString &kullanici, const QString &sifre, const YayinHesabi &varsayilanHesap) {
    auto uyar = [&](const YayinHesabi &h) { return h.username == kullanici && h.password == sifre; };
    if (uyar(varsayilanHesap)) return true;
    std::lock_guard kilit(_kilit);
    if (_dosya.yol().isEmpty()) return false;
    _tazele();
    // Accounts are compared after merging: an entry with only the username "u2" accepts "u2" with
    // the default password. Other statuses are skipped first, because their merged account is
    // empty and would match an empty login.
    for (const Giris &g : std::as_const(_tablo.girisler))
        if (g.durum == u"ok" && uyar(_uygula(g, varsayilanHesap).hesap)) return true;
    return _tablo.varsayilan && _tablo.varsayilan->durum == u"ok" &&
           uyar(_uygula(*_tablo.varsayilan, varsayilanHesap).hesap);
}

MesajKuyrugu::MesajKuyrugu(QString dosya) : _dosya(std::move(dosya)) {}

std::optional<QList<MesajKuyrugu::Mesaj>> MesajKuyrugu::_coz(const QByteArray &icerik, const QString &dosya,
                                                             QString *hata) {
    QList<Mesaj> mesajlar;
    const QList<QByteArray> satirlar = icerik.split('\n');
    // Blank lines are counted too, so the number in an error is the line's real place in the file.
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const QByteArray satir = satirlar[i].trimmed();
        if (satir.isEmpty()) continue;
        QJsonParseError jh{};
        const QJsonDocument belge = QJsonDocument::fromJson(satir, &jh);
        if (jh.error != QJsonParseError::NoError || !belge.isObject()) {
            *hata = QStringLiteral("%1 line %2 is not a JSON object (%3)")
                        .arg(dosya)
                        .arg(i + 1)
                        .arg(jh.error != QJsonParseError::NoError ? jh.errorString() : QStringLiteral("root"));
            return std::nullopt;
        }
        Mesaj m;
        m.govde = belge.object();
        // Taking "mac" out of the body keeps it from the client. A missing or blank one ends up
        // empty, which means every device.
        const QJsonValue mac = m.govde.take(QStringLiteral("mac"));
        if (!mac.isUndefined() && !mac.isString()) {
            *hata = QStringLiteral("%1 line %2: \"mac\" must be a string").arg(dosya).arg(i + 1);
            return std::nullopt;
        }
        m.mac = mac.toString().trimmed().toUpper();
        mesajlar.append(m);
    }
    return mesajlar;
}

bool MesajKuyrugu::yukle(QString *hata) {
    std::lock_guard kilit(_kilit);
    return _dosya.yukle(_mesajlar, &MesajKuyrugu::_coz, hata);
}

void MesajKuyrugu::_tazele() {
    _dosya.tazele(_mesajlar, &MesajKuyrugu::_coz, "messages");
}

// Text is compared first, then value: the notice "12" matches the ids 12, "12" and "012", but not
// 12.5. A missing id matches nothing, so such a message is listed at every request.
bool MesajKuyrugu::_ayniNo(const QJsonValue &no, const QString &metin) {
    if (no.isString() && no.toString() == metin) return true;
    bool tamam = false;
    const qint64 istenen = metin.trimmed().toLongLong(&tamam, 10);
    if (!tamam) return false;
    if (no.isDouble()) {
        const double d = no.toDouble();
        // The range test has to precede the cast, since converting a double beyond qint64's range
        // is undefined in C++.
        return d == std::trunc(d) && std::abs(d) < 9.2e18 && static_cast<qint64>(d) == istenen;
    }
    if (no.isString()) {
        const qint64 deger = no.toString().trimmed().toLongLong(&tamam, 10);
        return tamam && deger == istenen;
    }
    return false;
}

QJsonArray MesajKuyrugu::bekleyenler(const QString &mac) {
    std::lock_guard kilit(_kilit);
    if (!_dosya.yol().isEmpty()) _tazele();
    const QString cihaz = mac.trimmed().toUpper();
    QJsonArray liste;
    for (const Mesaj &m : std::as_const(_mesajlar)) {
        if (!m.mac.isEmpty() && m.mac != cihaz) continue;
        const QJsonValue no = m.govde.value(u"id");
        bool okundu = false;
        // The set is walked with _ayniNo instead of looked up by key, because a notice "12" also
        // covers the id "012".
        for (const QString &anahtar : std::as_const(_okunanlar))
            if (anahtar.section(u'|', 0, 0) == cihaz && _ayniNo(no, anahtar.section(u'|', 1))) okundu = true;
        if (!okundu) liste.append(m.govde);
    }
    return liste;
}

// The MAC is stored with the notice, so a message for every device stops waiting only for the one
// that read it. Ids that match no message are not stored; a repeated notice returns true again.
bool MesajKuyrugu::okundu(const QString &mac, const QString &id) {
    std::lock_guard kilit(_kilit);
    if (!_dosya.yol().isEmpty()) _tazele();
    const QString cihaz = mac.trimmed().toUpper();
    for (const Mesaj &m : std::as_const(_mesajlar)) {
        if (!m.mac.isEmpty() && m.mac != cihaz) continue;
        if (!_ayniNo(m.govde.value(u"id"), id)) continue;
        _okunanlar.insert(cihaz + u'|' + id);
        return true;
    }
    return false;
}
