/*
 * Keeps the user's settings in static fields and carries them to and from one JSON text in the
 * preference store. At start-up `yukle` sets the defaults, lets `_oku` lay the stored text over
 * them and then applies the language. Until that has run, `kaydet` writes nothing, so an early
 * save cannot replace stored settings with defaults. Code that changes a field calls `kaydet`
 * afterwards, as `sonrakiOran` does. Deriving and checking the password digest takes 120000
 * rounds, so both run on worker threads and their results are awaited.
 */
#include "depolar/ayar.h"

#include "temel/dil.h"
#include "temel/ecma.h"
#include "temel/json.h"
#include "platform/platform.h"
#include "temel/ayrik.h"
#include "depolar/tercihler.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace {

const QString kAnahtar = QStringLiteral("ayar");
const QString kOzetOnEki = QStringLiteral("pbkdf2-sha256$");

// The adult-name pattern in folded (upper-case) form, matched against `ecmaKatla` of the text.
const QRegularExpression &yetiskinDesen() {
    // Either side of the number may carry the plus: "18+", "18 +" and "+ 18" all match, while a
    // bare "18" does not. The words match anywhere in the text, also inside a longer word. The
    // pattern has upper-case letters only, so text that was not folded first would slip past it.
    static const QRegularExpression desen(
        QStringLiteral("XXX|18" ECMA_BOSLUK "*\\+|\\+" ECMA_BOSLUK "*18|ADULT|YETI[SŞ]KIN|EROTIK|PORN"));
    return desen;
}

// Compares without stopping at the first difference, so timing tells nothing about the secret.
bool sabitZamanliEsit(const QByteArray &a, const QByteArray &b) {
    // A difference in length already counts as unequal; the loop then covers only the shorter
    // length, so neither array is read past its end.
    unsigned char fark = a.size() == b.size() ? 0 : 1;
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) fark |= static_cast<unsigned char>(a[i] ^ b[i]);
    return fark == 0;
}

}  // namespace

void Ayar::_varsayilanlar() {
    bicim = QStringLiteral("ts");
    donanim = true;
    oran = QStringLiteral("sigdir");
    tampon = 32;
    yetiskin = false;
    sifre.clear();
    sonRadyo.clear();
    radyoSes = 80.0;
    arayuzDili.clear();
}

// Lays a stored text over the current fields. Text that is not a JSON object changes nothing, and
// an early return leaves the later fields as they were, which is why `yukle` sets the defaults
// first. For example, a number under "sifre" ends the reading there, and `sonRadyo`, `radyoSes`
// and `arayuzDili` keep their values.
void Ayar::_oku(const QString &metin) {
    const QByteArray ham = metin.toUtf8();
    QJsonParseError hata{};
    const QJsonDocument belge = QJsonDocument::fromJson(ham, &hata);
    if (hata.error != QJsonParseError::NoError || !belge.isObject()) return;
    const QJsonObject m = belge.object();

    // Each key in turn; a wrong type for a text or number stops the reading there, keeping
    // what was read before it.
    bicim = m.value(u"bicim") == QJsonValue(QStringLiteral("m3u8")) ? QStringLiteral("m3u8") : QStringLiteral("ts");
    // Only a literal false turns this off; a missing key or another type leaves it on. `yetiskin`
    // below is the reverse: only a literal true turns it on.
    donanim = m.value(u"donanim") != QJsonValue(false);
    {
        const QString o = m.value(u"oran").toString();
        oran = (o == u"sigdir" || o == u"doldur" || o == u"uzat") ? o : QStringLiteral("sigdir");
    }
    {
        // Only a whole number written as such counts ("64.0" is a real number).
        const auto t = tamSayiMetni(ustDuzeySayilar(ham).value(QStringLiteral("tampon")));
        // Out-of-range numbers are pulled to the nearest bound, so 8 becomes 16 and 300 becomes
        // 256; what is not a whole number gives 32.
        tampon = t ? int(std::clamp<qint64>(*t, 16, 256)) : 32;
    }
    yetiskin = m.value(u"yetiskin") == QJsonValue(true);

    // Missing and null both mean the empty text and count as success; the comma expression empties
    // `hedef` and returns true. False is for a value of another type, and `hedef` is then left
    // alone.
    auto metinAl = [&m](const char16_t *anahtar, QString &hedef) {
        const QJsonValue v = m.value(anahtar);
        if (v.isUndefined() || v.isNull()) return hedef = QString(), true;
        if (!v.isString()) return false;
        hedef = v.toString();
        return true;
    };
    if (!metinAl(u"sifre", sifre)) return;
    if (!metinAl(u"sonRadyo", sonRadyo)) return;
    {
        const QJsonValue v = m.value(u"radyoSes");
        if (v.isUndefined() || v.isNull()) radyoSes = 80.0;
        else if (!v.isDouble()) return;
        else radyoSes = std::clamp(v.toDouble(), 0.0, 100.0);
    }
    {
        const QString d = m.value(u"arayuzDili").toString();
        arayuzDili = (d == u"tr" || d == u"en" || d == u"fr" || d == u"de") ? d : QString();
    }
}

QCoro::Task<> Ayar::yukle() {
    _varsayilanlar();
    _yuklendi = true;
    // A null text means nothing is stored under the key; it is read as an empty object, so each
    // field goes through the same rules as for a stored text with missing keys.
    const QString metin = Tercihler::ortak().oku(kAnahtar);
    _oku(metin.isNull() ? QStringLiteral("{}") : metin);
    Dil::kur(arayuzDili);
    co_return;
}

QString Ayar::_metin() {
    return SiraliJson()
        .ekle(QStringLiteral("bicim"), bicim)
        .ekle(QStringLiteral("donanim"), donanim)
        .ekle(QStringLiteral("oran"), oran)
        .ekle(QStringLiteral("tampon"), tampon)
        .ekle(QStringLiteral("yetiskin"), yetiskin)
        .ekle(QStringLiteral("sifre"), sifre)
        .ekle(QStringLiteral("sonRadyo"), sonRadyo)
        .ekleReel(QStringLiteral("radyoSes"), radyoSes)
        .ekle(QStringLiteral("arayuzDili"), arayuzDili)
        .metin();
}

QCoro::Task<bool> Ayar::kaydetVeBekle() {
    if (!_yuklendi) co_return false;
    kaydet();
    Tercihler *depo = Tercihler::acik();
    if (!depo || depo->saltOkunurMu()) co_return false;
    // Asked for after `kaydet` has handed its text over, so that the wait follows that write. A
    // digest that `kaydet` may still be deriving is not waited for; it is saved by a later
    // `kaydet` of its own.
    auto bekleme = depo->yazildi();
    const bool tamam = co_await bekleme;
    co_return tamam;
}

void Ayar::kaydet() {
    if (!_yuklendi) return;
    Tercihler::acikOlanaYaz(kAnahtar, _metin());
    if (sifre.isEmpty() || _ozetMi(sifre)) return;
    // A password kept in plain text by an older version: store its digest instead, once the
    // derivation (off the interface thread) is done and nobody changed the password meanwhile.
    ayrikCalistir([](QString eski) -> QCoro::Task<> {
        const QByteArray tuz = [] {
            QByteArray t(16, Qt::Uninitialized);
            QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(t.data()), t.size() / 4);
            return t;
        }();
        QFuture<QString> turetme = QtConcurrent::run(&Ayar::_ozet, eski, tuz, _ozetTuru);
        const QString ozet = co_await turetme;
        if (sifre != eski) co_return;
        sifre = ozet;
        // This inner call ends the chain: `sifre` now has the digest form, so `_ozetMi` accepts it
        // and `kaydet` returns right after writing.
        kaydet();
    }(sifre), "password digest");
}

// Builds the record as prefix, rounds, salt and digest, parted by "$", a character Base64 does not
// use, so splitting is unambiguous. A 16-byte salt gives 24 characters and the 32-byte digest 44.
// It reads only its arguments and a constant, so it can run on any thread.
QString Ayar::_ozet(const QString &sifreMetni, const QByteArray &tuz, int tur) {
    const QByteArray ozet = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, sifreMetni.toUtf8(), tuz,
                                                              tur, 32);
    return kOzetOnEki + QString::number(tur) + u'$' + QString::fromLatin1(tuz.toBase64()) + u'$' +
           QString::fromLatin1(ozet.toBase64());
}

bool Ayar::_ozetMi(const QString &kayit) {
    if (!kayit.startsWith(kOzetOnEki)) return false;
    const QStringList p = kayit.mid(kOzetOnEki.size()).split(u'$');
    bool sayi = false;
    const int tur = p.value(0).toInt(&sayi);
    // The size test comes before `p[1]` and `p[2]` are touched, so a text with too few parts is
    // turned down without reading past the list.
    return p.size() == 3 && sayi && tur > 0 && !QByteArray::fromBase64(p[1].toLatin1()).isEmpty() &&
           QByteArray::fromBase64(p[2].toLatin1()).size() == 32;
}

bool Ayar::_eslesir(const QString &kayit, const QString &girilen) {
    if (kayit.isEmpty()) return false;
    if (!_ozetMi(kayit)) return sabitZamanliEsit(kayit.toUtf8(), girilen.toUtf8());  // older plain text
    const QStringList p = kayit.mid(kOzetOnEki.size()).split(u'$');
    // Salt and rounds come from the record, not from `_ozetTuru`, so records made with another
    // number of rounds still match after that constant is changed.
    const QString hesap = _ozet(girilen, QByteArray::fromBase64(p[1].toLatin1()), p[0].toInt());
    return sabitZamanliEsit(hesap.toLatin1(), kayit.toLatin1());
}

QCoro::Task<> Ayar::sifreBelirle(const QString &yeni) {
    if (yeni.isEmpty()) {
        sifre.clear();
        co_return;
    }
    // 16 bytes are filled as four 32-bit words; a new length must stay a multiple of 4, or the
    // last bytes would be left uninitialised.
    QByteArray tuz(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(tuz.data()), tuz.size() / 4);
    // `yeni` is a reference and may be gone once the coroutine is suspended. `QtConcurrent::run`
    // copies its arguments, and nothing after the `co_await` reads it. Until then `sifre` still
    // holds the former value.
    QFuture<QString> turetme = QtConcurrent::run(&Ayar::_ozet, yeni, tuz, _ozetTuru);
    sifre = co_await turetme;
}

QCoro::Task<bool> Ayar::sifreDogruMu(const QString &girilen) {
    // The worker gets its own copy of the record, so a password change during the check does not
    // affect the running comparison.
    const QString kayit = sifre;
    QFuture<bool> denetim = QtConcurrent::run(&Ayar::_eslesir, kayit, girilen);
    const bool dogru = co_await denetim;
    co_return dogru;
}

bool Ayar::yetiskinMi(const QString &metin) {
    return yetiskinDesen().match(ecmaKatla(metin)).hasMatch();
}

QString Ayar::oranAdi(const QString &o) {
    if (o == u"doldur") return dil(QStringLiteral("Doldur (kırp)"));
    if (o == u"uzat") return dil(QStringLiteral("Ekrana yay"));
    return dil(QStringLiteral("Sığdır (oranı koru)"));
}

QString Ayar::sonrakiOran() {
    // The cycle is sigdir, doldur, uzat and back to sigdir; any other value also leads to sigdir.
    oran = oran == u"sigdir" ? QStringLiteral("doldur") : oran == u"doldur" ? QStringLiteral("uzat") : QStringLiteral("sigdir");
    kaydet();
    return oran;
}

QString Ayar::sonrakiOranBildirimi() {
    return dil(QStringLiteral("Görüntü: {0}"), {oranAdi(sonrakiOran())});
}

VideoAyar Ayar::videoAyar() {
    return {donanim ? QStringLiteral("auto-safe") : QStringLiteral("no")};
}

bool Ayar::acilistaYaz(bool ac) {
    return platform::acilistaYaz(ac, QCoreApplication::applicationFilePath().toStdString());
}

bool Ayar::acilistaMi() {
    return platform::acilistaMi();
}
