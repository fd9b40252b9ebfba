// libFuzzer target for address masking. The first byte picks how the rest is read: even as
// UTF-16 little-endian units (lone surrogates included), odd as UTF-8. Masking must not crash,
// and masking the result again must give the same text.
//
// The masking rules themselves break the second property in two ways, so two kinds of
// difference are let through (the first of each is printed); any other difference aborts.
//  1. Tail. A masked host keeps its last five characters after the stars, and the "preceded by *"
//     rule only protects an address that starts right after the stars. If those characters hold
//     an address one character later ("portal-1.tv" -> "por***-1.tv" -> "por***-1***"), or with
//     the text after them form an address with a scheme ("abcdefghij.tv:80://x" ->
//     "abc*****ij.tv://x" -> "abc*****x***"), the second pass masks it. The first difference
//     then lies within five characters after a run of stars.
//  2. Head, only for inputs holding "://". An address with a scheme is replaced by its host, so
//     the host's first characters now follow the text before the address and can complete a
//     dotted name there ("1abc.x://ornek.com" -> "1abc.orn***k.com" -> "1**********k.com"). The
//     first difference then lies in a run of host characters that ends in the (at most three
//     character) head before the stars.
#include "temel/gizle.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString oku(const uint8_t *veri, size_t boy) {
    if (boy == 0) return {};
    const uint8_t kip = veri[0];
    ++veri;
    --boy;
    if (kip % 2 == 1) return QString::fromUtf8(reinterpret_cast<const char *>(veri), qsizetype(boy));
    QString s(qsizetype(boy / 2), Qt::Uninitialized);
    for (size_t i = 0; i < boy / 2; ++i) s[qsizetype(i)] = QChar(char16_t(veri[2 * i] | (veri[2 * i + 1] << 8)));
    return s;
}

bool yildizlar(const QString &s, qsizetype i) {
    return i >= 0 && i + 2 < s.size() && s[i] == u'*' && s[i + 1] == u'*' && s[i + 2] == u'*';
}

// 1: position d lies within five characters after a run of at least three stars.
bool kuyrukta(const QString &bir, qsizetype d) {
    for (qsizetype e = d - 1; e >= d - 5; --e)
        if (yildizlar(bir, e - 2)) return true;
    return false;
}

// 2: from position d, host and port characters lead into the head of a masked host: a run of at
// least three stars starts within the head's three characters from where they end.
bool basta(const QString &bir, qsizetype d) {
    qsizetype i = d;
    while (i < bir.size() && bir[i].unicode() < 128 &&
           (bir[i].isLetterOrNumber() || bir[i] == u'.' || bir[i] == u'-' || bir[i] == u':'))
        ++i;
    return yildizlar(bir, i) || yildizlar(bir, i + 1) || yildizlar(bir, i + 2);
}

void yaz(const char *ad, const QString &s) {
    std::fprintf(stderr, "%s (%lld):", ad, static_cast<long long>(s.size()));
    for (QChar c : s) std::fprintf(stderr, " %04x", unsigned(c.unicode()));
    std::fprintf(stderr, "\n  %s\n", s.toUtf8().constData());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *veri, size_t boy) {
    if (boy == 0) {
        if (!Gizle::metin(QVariant()).isEmpty()) std::abort();
        return 0;
    }
    const QString girdi = oku(veri, boy);
    const QString bir = Gizle::metin(girdi);
    if (Gizle::metin(QVariant(girdi)) != bir) std::abort();
    const QString iki = Gizle::metin(bir);
    if (iki == bir) return 0;
    qsizetype d = 0;
    while (d < bir.size() && d < iki.size() && bir[d] == iki[d]) ++d;
    int tur = 0;
    if (kuyrukta(bir, d)) tur = 1;
    else if (girdi.contains(QLatin1String("://")) && basta(bir, d)) tur = 2;
    if (tur == 0) {
        std::fprintf(stderr, "masking twice changed the text\n");
        yaz("input", girdi);
        yaz("once", bir);
        yaz("twice", iki);
        std::abort();
    }
    static bool gosterildi[3] = {};
    if (!gosterildi[tur]) {
        gosterildi[tur] = true;
        std::fprintf(stderr, "note: masked again, kind %d (%s), let through\n", tur, tur == 1 ? "tail" : "head");
        yaz("input", girdi);
        yaz("once", bir);
        yaz("twice", iki);
    }
    return 0;
}
