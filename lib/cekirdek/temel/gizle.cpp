#include "temel/gizle.h"

#include "temel/ecma.h"

#include <QRegularExpression>

// The patterns keep script regular expression rules (case-insensitive, no Unicode flag). They are
// written in upper case and matched case-sensitively against `ecmaKatla` of the text, so a
// character only meets its script case partner (the Kelvin sign and the long s stay apart from k
// and s). None of them gets UseUnicodePropertiesOption: without it \b and \d are ASCII-only in
// PCRE2, exactly as in scripts. PCRE2's `$` also matches before a final newline; `\z` is the
// script `$` without the m flag.

namespace {

// [^\s()"'<>]: what an address runs on with, up to white space, parentheses, quotes or brackets.
#define GIZLE_ADRES_DEVAMI "[^" ECMA_BOSLUK_UYELER "()\"'<>]"

// Scheme address | IPv4 with port and path | dotted host name with port and path.
const QRegularExpression &adresDeseni() {
    static const QRegularExpression desen(QStringLiteral(
        "\\b[A-Z][A-Z0-9+.-]*://" GIZLE_ADRES_DEVAMI "+"
        "|\\b\\d{1,3}(?:\\.\\d{1,3}){3}(?::\\d{1,5})?(?:/" GIZLE_ADRES_DEVAMI "*)?"
        "|\\b(?:[A-Z0-9](?:[A-Z0-9-]{0,61}[A-Z0-9])?\\.)+[A-Z]{2,24}(?::\\d{1,5})?"
        "(?:/" GIZLE_ADRES_DEVAMI "*)?"));
    return desen;
}

// File names: the extensions of what the program downloads, plays, writes and is built from.
const QRegularExpression &dosyaDeseni() {
    static const QRegularExpression desen(QStringLiteral(
        "\\.(?:APK|EXE|DMG|MSIX|JSON|SO|DLL|PNG|JPG|MP4|MKV|TS|M3U8|TXT|LOG|XML|CPP)\\z"));
    return desen;
}

// Programming names such as Player.Open: an upper-case letter after the last dot. Case-sensitive,
// on the text as written.
const QRegularExpression &programAdiDeseni() {
    static const QRegularExpression desen(QStringLiteral("\\.[a-z]*[A-Z][A-Za-z]*\\z"));
    return desen;
}

#undef GIZLE_ADRES_DEVAMI

// Script white space (the members of ECMA_BOSLUK), for trimming as scripts trim.
bool boslukMu(QChar c) {
    const char16_t k = c.unicode();
    switch (k) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return k >= 0x2000 && k <= 0x200A;
    }
}

QStringView kirp(QStringView s) {
    qsizetype bas = 0, son = s.size();
    while (bas < son && boslukMu(s[bas])) ++bas;
    while (son > bas && boslukMu(s[son - 1])) --son;
    return s.sliced(bas, son - bas);
}

// Whether a match starting at `bas` is the tail of an address masked before: right after a
// star, or inside the five characters kept after a run of stars ("por***-1.tv" must not become
// "por***-1***" when masked again). Only host characters may stand between the stars and the
// match, so an address set apart by a space or other text is still masked.
bool maskeliKuyruk(const QString &metin, qsizetype bas) {
    if (bas > 0 && metin.at(bas - 1) == u'*') return true;
    qsizetype i = bas;
    while (i > 0 && bas - i < 4) {
        const char16_t c = metin.at(i - 1).unicode();
        const bool hostKarakteri = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                                   c == u'.' || c == u'-';
        if (!hostKarakteri) break;
        --i;
    }
    return i >= 3 && metin.at(i - 1) == u'*' && metin.at(i - 2) == u'*' && metin.at(i - 3) == u'*';
}

}  // namespace

QString Gizle::metin(const QVariant &deger) {
    if (!deger.isValid()) return {};
    return metin(deger.toString());
}

// One pass over the text, left to right, without overlaps.
static QString birGecis(const QString &metin) {
    if (metin.isEmpty()) return metin;
    const QString katli = ecmaKatla(metin);
    const qsizetype n = katli.size();
    QString sonuc;
    qsizetype yazilan = 0;  // the original text is copied into sonuc up to here
    // An address never holds white space, so each piece between white space is searched on its
    // own: the matches are those of the whole text (\b sees the same non-word character before a
    // piece), and a piece PCRE2 gives up on does not end the search in the others.
    for (qsizetype bas = 0, son = 0; bas < n; bas = son) {
        while (bas < n && boslukMu(katli[bas])) ++bas;
        for (son = bas; son < n && !boslukMu(katli[son]); ++son) {}
        if (son == bas) break;
        qsizetype aranan = bas;  // the piece is searched up to here
        auto eslesmeler = adresDeseni().globalMatch(QStringView(katli).sliced(bas, son - bas));
        while (eslesmeler.hasNext()) {
            const QRegularExpressionMatch m = eslesmeler.next();
            const qsizetype mBas = bas + m.capturedStart();
            const qsizetype mBoy = m.capturedLength();
            aranan = mBas + mBoy;
            const QString parca = metin.sliced(mBas, mBoy);
            if (!parca.contains(QLatin1String("://"))) {
                if (dosyaDeseni().match(m.capturedView()).hasMatch()) continue;
                if (programAdiDeseni().match(parca).hasMatch()) continue;
                if (maskeliKuyruk(metin, mBas)) continue;
            }
            sonuc += QStringView(metin).sliced(yazilan, mBas - yazilan);
            sonuc += Gizle::adres(Gizle::_sunucu(parca));
            yazilan = aranan;
        }
        // PCRE2 stops at its match limit on long pieces with a quadratic search (tens of
        // thousands of characters such as "a.a.a..."). What was not searched may hold an address:
        // it is masked whole rather than shown.
        if (!eslesmeler.isValid()) {
            sonuc += QStringView(metin).sliced(yazilan, aranan - yazilan);
            sonuc += Gizle::adres(metin.sliced(aranan, son - aranan));
            yazilan = son;
        }
    }
    if (yazilan == 0) return metin;
    sonuc += QStringView(metin).sliced(yazilan);
    return sonuc;
}

QString Gizle::metin(const QString &metin) {
    // A pass can leave text that a further pass would mask (a replaced scheme address whose host
    // now completes a dotted name before it, say). Passes repeat until nothing changes, so
    // masking a masked text changes nothing; two are almost always enough.
    QString onceki = metin;
    for (int i = 0; i < 8; ++i) {
        QString sonraki = birGecis(onceki);
        if (sonraki == onceki) break;
        onceki = std::move(sonraki);
    }
    return onceki;
}

QString Gizle::adres(const QString &ad) {
    const QStringView s = kirp(ad);
    const qsizetype n = s.size();
    if (n == 0) return {};
    if (n <= 8) return s.first(1).toString() + QString(qMax<qsizetype>(n - 1, 3), u'*');
    return s.first(3).toString() + QString(qMax<qsizetype>(n - 8, 3), u'*') + s.last(5).toString();
}

QString Gizle::_sunucu(const QString &adres) {
    QStringView s = adres;
    const qsizetype sema = s.indexOf(QLatin1String("://"));
    if (sema >= 0) s = s.sliced(sema + 3);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'/' || c == u'?' || c == u'#') {
            s.truncate(i);
            break;
        }
    }
    const qsizetype et = s.lastIndexOf(u'@');
    if (et >= 0) s = s.sliced(et + 1);
    const qsizetype iki = s.lastIndexOf(u':');
    if (iki > 0) s.truncate(iki);
    return s.isEmpty() ? adres : s.toString();
}
