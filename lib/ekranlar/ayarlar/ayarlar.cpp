/*
 * Opens the settings and update dialogs, asks for the password where one is needed, and builds the
 * rows of the settings pages. The password functions form a chain: the dialog's answer is packed
 * by `_sifreYaniti`, unpacked by `_sifreCoz` and compared by `_sifreTutar`, with an empty optional
 * standing for a cancelled dialog throughout. The interface is held as a `QPointer` and tested
 * again after waits, since its screen can disappear meanwhile. Row builders put their callbacks
 * into `Satir::eylem`, which takes the index of the pressed part.
 */
#include "ayarlar.h"

#include "depolar/ayar.h"
#include "temel/dil.h"
#include "panel/guncelleme.h"

#include <QRegularExpression>

namespace ayarlar {

namespace {
// The caller whose opening of the settings is under way (its password dialog or its screen is
// open); a caller that has gone blocks nothing.
QPointer<EkranArayuzu> acan;
// What "Tamam" answers is this mark and the digits, so that an empty entry is not taken for a
// cancelled dialog (whose answer is empty).
const QString kYanitIsareti = QStringLiteral("=");
}  // namespace

QCoro::Task<> guncellemePenceresi(QPointer<EkranArayuzu> arayuz, bool kendiliginden) {
    if (!arayuz) co_return;
    QVariantMap girdiler;
    if (kendiliginden) girdiler.insert(QStringLiteral("kendiliginden"), true);
    auto pencere = arayuz->sor(QStringLiteral("GuncellemePenceresi"), girdiler);
    co_await pencere;
}

QCoro::Task<> otomatikGuncellemeDenetle(QPointer<EkranArayuzu> arayuz) {
    if (_otomatikDenetlendi) co_return;
    // Set before the first wait, so a second call during the check leaves at once. It stays set
    // when the check fails, so an error does not lead to another automatic try.
    _otomatikDenetlendi = true;
    std::optional<YeniSurum> yeni;
    try {
        auto denetim = Guncelleme::denetle();
        yeni = co_await denetim;
    } catch (...) {
        co_return;
    }
    if (!yeni || !arayuz) co_return;
    // The dialog's panel checks once more as it appears. Nobody asked for it: an Enter meant for
    // the screen must not start a download.
    auto pencere = guncellemePenceresi(arayuz, true);
    co_await pencere;
}

QCoro::Task<bool> yetiskinIzni(QPointer<EkranArayuzu> arayuz, bool yetiskin) {
    // No question is asked for an ordinary item, when adult content is switched on, or when no
    // password is set.
    if (!yetiskin || Ayar::yetiskin || Ayar::sifre.isEmpty()) co_return true;
    if (!arayuz) co_return false;
    auto soru = _SifreSor(arayuz, dil(QStringLiteral("Ayarlar şifresi")), false);
    const std::optional<QString> girilen = co_await soru;
    if (!girilen) {
        if (arayuz) arayuz->odakla(QString());
        co_return false;
    }
    auto denetim = _sifreTutar(*girilen);
    const bool dogru = co_await denetim;
    if (!dogru && arayuz) {
        arayuz->bildir(dil(QStringLiteral("Şifre yanlış")));
        arayuz->odakla(QString());
    }
    // Permission also needs a living caller, as there would be nothing left to open the item on.
    co_return dogru && arayuz;
}

QCoro::Task<> ayarlarAc(QPointer<EkranArayuzu> arayuz, int sekme) {
    // A second call while the password dialog or the settings screen is open does nothing, so a
    // repeated key press cannot stack them.
    if (!arayuz || acan) co_return;
    acan = arayuz;
    // Releases `acan` on whichever path the coroutine ends, exceptions included. The raw pointer
    // is only compared, never followed, as the caller may be gone by then; the comparison keeps a
    // late ending from clearing the mark of another caller that has since begun.
    struct Bitir {
        EkranArayuzu *ben;
        ~Bitir() {
            if (acan == ben) acan = nullptr;
        }
    } bitir{arayuz.data()};
    if (!Ayar::sifre.isEmpty()) {
        auto soru = _SifreSor(arayuz, dil(QStringLiteral("Ayarlar şifresi")), false);
        const std::optional<QString> girilen = co_await soru;
        // Refused or cancelled: the keys go back to the calling screen.
        if (!girilen) {
            if (arayuz) arayuz->odakla(QString());
            co_return;
        }
        auto denetim = _sifreTutar(*girilen);
        const bool dogru = co_await denetim;
        if (!dogru) {
            if (arayuz) {
                arayuz->bildir(dil(QStringLiteral("Şifre yanlış")));
                arayuz->odakla(QString());
            }
            co_return;
        }
    }
    if (!arayuz) co_return;
    auto ekran = arayuz->it(QStringLiteral("AyarlarEkran"), {{QStringLiteral("sekme"), sekme}});
    co_await ekran;
}

QCoro::Task<std::optional<QString>> _SifreSor(QPointer<EkranArayuzu> arayuz, QString baslik, bool ikiKez) {
    if (!arayuz) co_return std::nullopt;
    auto soru = arayuz->sor(QStringLiteral("SifrePenceresi"),
                            {{QStringLiteral("baslik"), baslik}, {QStringLiteral("ikiKez"), ikiKez}});
    const QString yanit = co_await soru;
    co_return _sifreCoz(yanit);
}

QCoro::Task<bool> _sifreTutar(QString girilen) {
    // The stored password is copied before the wait. If it was changed while the check ran, it no
    // longer equals the copy and the save is skipped.
    const QString kayit = Ayar::sifre;
    auto denetim = Ayar::sifreDogruMu(girilen);
    const bool dogru = co_await denetim;
    // The store writes a plain-text password back as its digest.
    if (dogru && Ayar::sifre == kayit && !Ayar::_ozetMi(kayit)) Ayar::kaydet();
    co_return dogru;
}

// Returns the untranslated reason why an entry is refused, or an empty text when it may be
// accepted. Length and equality matter only when the password is typed twice; the length is tested
// first, so "123" with "124" reports the length.
QString _sifreEngeli(const QString &birinci, const QString &ikinci, bool ikiKez) {
    if (!ikiKez) return {};
    if (birinci.size() < 4) return QStringLiteral("En az 4 hane");
    if (birinci != ikinci) return QStringLiteral("Şifreler aynı değil");
    return {};
}

// Accepts zero to eight ASCII digits, so an empty field passes. `\z` is used since "$" would also
// let a final line break through.
bool _sifreGecerli(const QString &metin) {
    static const QRegularExpression desen(QStringLiteral("\\A[0-9]{0,8}\\z"));
    return desen.match(metin).hasMatch();
}

QString _sifreYaniti(const QString &metin) {
    return kYanitIsareti + metin;
}

// "=1234" gives "1234" and "=" gives an empty entry, which is still an answer; a text without the
// mark, such as the empty one of a cancelled dialog, gives nothing.
std::optional<QString> _sifreCoz(const QString &yanit) {
    if (!yanit.startsWith(kYanitIsareti)) return std::nullopt;
    return yanit.mid(kYanitIsareti.size());
}

// -- rows

QVariantMap Satir::harita() const {
    QVariantList e;
    for (bool b : etkin) e << b;
    return {{QStringLiteral("tur"), tur},
            {QStringLiteral("metin"), metin},
            {QStringLiteral("aciklama"), aciklama},
            {QStringLiteral("deger"), deger},
            {QStringLiteral("etiketler"), etiketler},
            {QStringLiteral("secili"), secili},
            {QStringLiteral("etkin"), e}};
}

// The indexes of the parts that can take the focus: enabled states true, false, true give 0 and 2.
QList<int> Satir::odaklanir() const {
    QList<int> l;
    for (int i = 0; i < etkin.size(); ++i)
        if (etkin[i]) l << i;
    return l;
}

namespace {
Satir satir(const QString &tur, const QString &metin = {}, const QString &aciklama = {}, bool deger = false) {
    Satir s;
    s.tur = tur;
    s.metin = metin;
    s.aciklama = aciklama;
    s.deger = deger;
    return s;
}
}  // namespace

Satir _ayarBaslik(const QString &metin) {
    return satir(QStringLiteral("baslik"), metin);
}

Satir _aciklama(const QString &metin) {
    return satir(QStringLiteral("aciklama"), metin);
}

Satir _metin(const QString &metin) {
    return satir(QStringLiteral("metin"), metin);
}

// The value travels in `aciklama`, because `deger` of a row is the bool of a switch.
Satir _tablo(const QString &etiket, const QString &deger) {
    return satir(QStringLiteral("tablo"), etiket, deger);
}

Satir _anahtar(const QString &baslik, const QString &aciklama, bool deger, std::function<void(bool)> eylem) {
    Satir s = satir(QStringLiteral("anahtar"), baslik, aciklama, deger);
    s.etkin = {true};
    // The callback receives the opposite of the value the row was built with. That value is a
    // fixed copy, so the row has to be built again after a change; otherwise a second press would
    // send the same value again.
    s.eylem = [deger, eylem = std::move(eylem)](int) { eylem(!deger); };
    return s;
}

Satir _secenekler(const QList<std::pair<QVariant, QString>> &secenekler, const QVariant &deger,
                  std::function<void(QVariant)> eylem) {
    Satir s = satir(QStringLiteral("secenekler"));
    QList<QVariant> degerler;
    for (const auto &[d, etiket] : secenekler) {
        // The size before the append is the index of this option. With equal values the first one
        // wins, and without a match `secili` keeps its initial value.
        if (s.secili < 0 && d == deger) s.secili = int(degerler.size());
        degerler << d;
        s.etiketler << etiket;
        s.etkin << true;
    }
    // The values are captured as a copy, since the row outlives the list passed in. An index
    // outside the list is ignored.
    s.eylem = [degerler, eylem = std::move(eylem)](int i) {
        if (i >= 0 && i < degerler.size()) eylem(degerler[i]);
    };
    return s;
}

Satir _sol(const QList<std::pair<QString, std::function<void()>>> &dugmeler) {
    Satir s = satir(QStringLiteral("dugmeler"));
    QList<std::function<void()>> eylemler;
    for (const auto &[etiket, eylem] : dugmeler) {
        s.etiketler << etiket;
        s.etkin << true;
        eylemler << eylem;
    }
    s.eylem = [eylemler](int i) {
        // A button given an empty function does nothing; calling it untested would throw
        // `std::bad_function_call`.
        if (i >= 0 && i < eylemler.size() && eylemler[i]) eylemler[i]();
    };
    return s;
}

}  // namespace ayarlar
