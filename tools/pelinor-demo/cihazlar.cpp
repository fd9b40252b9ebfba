#include "cihazlar.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>

namespace {
const QString kVarsayilan = QStringLiteral("varsayilan");
}

Cihazlar::Cihazlar(QString dosya) : _dosya(std::move(dosya)) {}

Cihazlar::Damga Cihazlar::_damgaAl() const {
    struct stat st {};
    if (::stat(QFile::encodeName(_dosya).constData(), &st) != 0) return {};
    Damga d;
    d.var = true;
    d.aygit = st.st_dev;
    d.dugum = st.st_ino;
    d.boyut = static_cast<unsigned long long>(st.st_size);
    d.degisim = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    return d;
}

std::optional<QByteArray> Cihazlar::_oku(const QString &dosya, QString *hata) {
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) {
        *hata = QStringLiteral("cannot read %1: %2").arg(dosya, f.errorString());
        return std::nullopt;
    }
    return f.readAll();
}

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
        if (it.key() == kVarsayilan) {
            tablo.varsayilan = g;
            continue;
        }
        const QString anahtar = it.key().trimmed().toUpper();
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
    if (_dosya.isEmpty()) return true;
    _damga = _damgaAl();
    auto icerik = _oku(_dosya, hata);
    if (!icerik) return false;
    auto tablo = _coz(*icerik, _dosya, hata);
    if (!tablo) return false;
    _icerik = *icerik;
    _tablo = std::move(*tablo);
    return true;
}

void Cihazlar::_tazele() {
    const Damga simdi = _damgaAl();
    // Two writes within one step of the file system's clock leave the same stamp; while the
    // last change is that recent, the contents are compared too.
    const long long suanNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    const bool taze = simdi.var && suanNs - simdi.degisim < 2'000'000'000LL;
    if (simdi == _damga && !taze) return;
    _damga = simdi;
    QString hata;
    auto icerik = _oku(_dosya, &hata);
    if (icerik && *icerik == _icerik) return;
    std::optional<Tablo> tablo;
    if (icerik) {
        _icerik = *icerik;
        tablo = _coz(*icerik, _dosya, &hata);
    } else {
        _icerik.clear();
    }
    if (tablo)
        _tablo = std::move(*tablo);
    else
        std::fprintf(stderr, "pelinor-demo: %s; keeping the previous device list\n", qPrintable(hata));
}

Karar Cihazlar::_uygula(const Giris &giris, const YayinHesabi &varsayilanHesap) {
    if (giris.durum != u"ok") return {giris.durum, {}};
    return {giris.durum,
            {giris.domain.value_or(varsayilanHesap.domain), giris.username.value_or(varsayilanHesap.username),
             giris.password.value_or(varsayilanHesap.password)}};
}

Karar Cihazlar::karar(const QString &mac, const QString &key, const YayinHesabi &varsayilanHesap) {
    std::lock_guard kilit(_kilit);
    if (!_dosya.isEmpty()) _tazele();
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
    if (_dosya.isEmpty()) return false;
    _tazele();
    for (const Giris &g : std::as_const(_tablo.girisler))
        if (g.durum == u"ok" && uyar(_uygula(g, varsayilanHesap).hesap)) return true;
    return _tablo.varsayilan && _tablo.varsayilan->durum == u"ok" &&
           uyar(_uygula(*_tablo.varsayilan, varsayilanHesap).hesap);
}
