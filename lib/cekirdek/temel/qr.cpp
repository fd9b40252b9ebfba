/*
 * Turns a byte string into a square grid of dark and light modules. kodla drives the work: it
 * picks the smallest version that fits, packs the bytes into codewords, splits them into blocks,
 * adds each block's error correction and interleaves the result. The fixed patterns are drawn next
 * and marked in _islev; placement and masking skip marked modules, so the drawing has to come
 * first. Last, eight masks are applied, scored and undone in turn, and the cheapest is applied for
 * good.
 */
#include "temel/qr.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Error correction codewords per block and blocks, level M, versions 1 to 10.
constexpr int kHata[] = {0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26};
// Both tables are indexed by the version itself, so entry 0 is a filler and the version must stay
// within 1 to 10.
constexpr int kBlok[] = {0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5};

bool bit(long x, int i) {
    return ((x >> i) & 1) != 0;
}

// The generator polynomial of degree `derece`, highest term implied, coefficients high to low.
std::vector<quint8> bolen(int derece) {
    // Starts as the polynomial 1 and is multiplied by (x + kok) on each pass, kok running through
    // the powers of 2 in the field. For degree 2 the coefficients go 0,1 then 1,1 then 3,2. The
    // degree must be at least 1, since back() needs an element.
    std::vector<quint8> sonuc(size_t(derece), 0);
    sonuc.back() = 1;
    quint8 kok = 1;
    for (int i = 0; i < derece; ++i) {
        for (size_t j = 0; j < sonuc.size(); ++j) {
            sonuc[j] = QrKod::_carp(sonuc[j], kok);
            if (j + 1 < sonuc.size()) sonuc[j] ^= sonuc[j + 1];
        }
        kok = QrKod::_carp(kok, 0x02);
    }
    return sonuc;
}

// Polynomial division done as a shift register: each data byte is XORed with the leading remainder
// byte, the register moves up one place, and b times that factor is XORed in. The result, as long
// as b, is the block's error correction.
std::vector<quint8> kalan(const std::vector<quint8> &veri, const std::vector<quint8> &b) {
    std::vector<quint8> sonuc(b.size(), 0);
    for (quint8 x : veri) {
        const quint8 carpan = x ^ sonuc.front();
        sonuc.erase(sonuc.begin());
        sonuc.push_back(0);
        for (size_t i = 0; i < sonuc.size(); ++i) sonuc[i] ^= QrKod::_carp(b[i], carpan);
    }
    return sonuc;
}

bool maskeBiti(int maske, int x, int y) {
    switch (maske) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (x / 3 + y / 2) % 2 == 0;
    case 5: return x * y % 2 + x * y % 3 == 0;
    case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
    default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

}  // namespace

// Shift and add from the top bit of y. The modulus is XORed in whenever the shift carries out of 8
// bits, so z stays below 256: 0x80 times 2 is 0x100 ^ 0x11D = 0x1D.
quint8 QrKod::_carp(quint8 x, quint8 y) {
    int z = 0;
    for (int i = 7; i >= 0; --i) {
        z = (z << 1) ^ ((z >> 7) * 0x11D);
        z ^= ((y >> i) & 1) * x;
    }
    return quint8(z);
}

// Counts the modules left for data, taking off alignment patterns from version 2 and version
// information from 7. Version 1 has 208 bits, so 26 codewords; version 2 has 359, so 44 with 7
// bits left over.
int QrKod::_hamKelime(int surum) {
    int sonuc = (16 * surum + 128) * surum + 64;
    if (surum >= 2) {
        const int n = surum / 7 + 2;
        sonuc -= (25 * n - 10) * n - 55;
        if (surum >= 7) sonuc -= 36;
    }
    return sonuc / 8;
}

int QrKod::_hataKelimesi(int surum) {
    return kHata[surum];
}

int QrKod::_blokSayisi(int surum) {
    return kBlok[surum];
}

int QrKod::_veriKelimesi(int surum) {
    return _hamKelime(surum) - kHata[surum] * kBlok[surum];
}

// Steps back from the far edge at an even distance and puts 6 in front, so any uneven gap falls
// after the 6. Version 7 has n = 3 and a step of 16, which gives 6, 22, 38.
QList<int> QrKod::_hizalama(int surum) {
    if (surum == 1) return {};
    const int n = surum / 7 + 2;
    const int adim = (surum * 4 + n * 2 + 1) / (n * 2 - 2) * 2;
    QList<int> sonuc;
    for (int i = 0, konum = surum * 4 + 10; i < n - 1; ++i, konum -= adim) sonuc.prepend(konum);
    sonuc.prepend(6);
    return sonuc;
}

void QrKod::_ayarla(int x, int y, bool koyu, bool islev) {
    _moduller[y * _boyut + x] = koyu;
    // The mark is only ever set, so redrawing format bits later cannot turn them into data
    // modules.
    if (islev) _islev[y * _boyut + x] = true;
}

void QrKod::_islevDesenleri() {
    for (int i = 0; i < _boyut; ++i) {
        _ayarla(6, i, i % 2 == 0, true);
        _ayarla(i, 6, i % 2 == 0, true);
    }
    // The three finder patterns with their separators.
    for (const auto &[cx, cy] : {std::pair{3, 3}, std::pair{_boyut - 4, 3}, std::pair{3, _boyut - 4}})
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                // Square rings around the centre: 0, 1 and 3 are dark, 2 is light, and 4 is the
                // light separator, which partly falls outside the grid and is clipped below.
                const int uzaklik = std::max(std::abs(dx), std::abs(dy));
                const int x = cx + dx, y = cy + dy;
                if (x >= 0 && x < _boyut && y >= 0 && y < _boyut) _ayarla(x, y, uzaklik != 2 && uzaklik != 4, true);
            }
    const QList<int> h = _hizalama(_surum);
    const int n = int(h.size());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // These three corners already hold finder patterns.
            if ((i == 0 && j == 0) || (i == 0 && j == n - 1) || (i == n - 1 && j == 0)) continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) _ayarla(h[i] + dx, h[j] + dy, std::max(std::abs(dx), std::abs(dy)) != 1, true);
        }
    _bicimBitleri(0);  // reserved now, written with the chosen mask
    if (_surum >= 7) {
        long kalan = _surum;
        // Leaves the 12-bit remainder of the version for error detection and correction. Version 7
        // ends with 0xC94, so the 18 bits drawn are 0x07C94.
        for (int i = 0; i < 12; ++i) kalan = (kalan << 1) ^ ((kalan >> 11) * 0x1F25);
        const long bitler = long(_surum) << 12 | kalan;
        for (int i = 0; i < 18; ++i) {
            const int a = _boyut - 11 + i % 3, b = i / 3;
            _ayarla(a, b, bit(bitler, i), true);
            _ayarla(b, a, bit(bitler, i), true);
        }
    }
}

void QrKod::_bicimBitleri(int maske) {
    const int veri = (0 << 3) | maske;  // level M is 00
    int kalan = veri;
    for (int i = 0; i < 10; ++i) kalan = (kalan << 1) ^ ((kalan >> 9) * 0x537);
    // Without the XOR, mask 0 would give fifteen light modules, as its data and remainder are both
    // zero.
    const long bitler = (long(veri) << 10 | kalan) ^ 0x5412;
    for (int i = 0; i <= 5; ++i) _ayarla(8, i, bit(bitler, i), true);
    // Row 6, and column 6 further on, belong to the timing patterns, so the first copy steps over
    // them.
    _ayarla(8, 7, bit(bitler, 6), true);
    _ayarla(8, 8, bit(bitler, 7), true);
    _ayarla(7, 8, bit(bitler, 8), true);
    for (int i = 9; i < 15; ++i) _ayarla(14 - i, 8, bit(bitler, i), true);
    for (int i = 0; i < 8; ++i) _ayarla(_boyut - 1 - i, 8, bit(bitler, i), true);
    for (int i = 8; i < 15; ++i) _ayarla(8, _boyut - 15 + i, bit(bitler, i), true);
    _ayarla(8, _boyut - 8, true, true);  // the dark module
}

void QrKod::_yerlestir(const QByteArray &kelimeler) {
    qsizetype i = 0;
    const qsizetype bitSayisi = kelimeler.size() * 8;
    for (int sag = _boyut - 1; sag >= 1; sag -= 2) {
        // Column 6 is all timing pattern; moving one to the left keeps the remaining columns in
        // whole pairs.
        if (sag == 6) sag = 5;
        for (int dikey = 0; dikey < _boyut; ++dikey)
            for (int j = 0; j < 2; ++j) {
                const int x = sag - j;
                // Flips with each pair, and the rightmost pair runs upwards.
                const bool yukari = ((sag + 1) & 2) == 0;
                const int y = yukari ? _boyut - 1 - dikey : dikey;
                // A marked module uses up no bit. Once the bits run out, the modules left over
                // stay light until the mask reaches them.
                if (_islev[y * _boyut + x] || i >= bitSayisi) continue;
                _moduller[y * _boyut + x] = bit(quint8(kelimeler[i >> 3]), 7 - int(i & 7));
                ++i;
            }
    }
}

// Flipping is its own inverse, so a second call with the same mask restores the grid; kodla relies
// on this to try masks in place.
void QrKod::_maskele(int maske) {
    for (int y = 0; y < _boyut; ++y)
        for (int x = 0; x < _boyut; ++x)
            if (!_islev[y * _boyut + x] && maskeBiti(maske, x, y)) _moduller[y * _boyut + x] = !_moduller[y * _boyut + x];
}

// The standard's penalty: runs of five or more, 2×2 blocks, finder-like patterns in rows and
// columns, and the balance of dark and light.
long QrKod::_ceza() const {
    long ceza = 0;
    const auto oku = [this](int a, int b, bool satir) { return satir ? koyu(b, a) : koyu(a, b); };
    for (const bool satir : {true, false})
        for (int a = 0; a < _boyut; ++a) {
            int uzunluk = 0;
            bool onceki = false;
            for (int b = 0; b < _boyut; ++b) {
                const bool k = oku(a, b, satir);
                if (b > 0 && k == onceki) {
                    ++uzunluk;
                    // A run costs 3 at its fifth module and 1 for each further one, so seven alike
                    // cost 5.
                    if (uzunluk == 5) ceza += 3;
                    else if (uzunluk > 5) ++ceza;
                } else {
                    uzunluk = 1;
                }
                onceki = k;
                // 1:1:3:1:1 with four light modules on one side, either side.
                if (b >= 10) {
                    static const bool once[11] = {true, false, true, true, true, false, true, false, false, false, false};
                    static const bool sonra[11] = {false, false, false, false, true, false, true, true, true, false, true};
                    bool e1 = true, e2 = true;
                    for (int i = 0; i < 11; ++i) {
                        const bool v = oku(a, b - 10 + i, satir);
                        e1 = e1 && v == once[i];
                        e2 = e2 && v == sonra[i];
                    }
                    ceza += 40 * (int(e1) + int(e2));
                }
            }
        }
    int koyuSayisi = 0;
    for (int y = 0; y < _boyut; ++y)
        for (int x = 0; x < _boyut; ++x) {
            koyuSayisi += koyu(x, y);
            if (x + 1 < _boyut && y + 1 < _boyut) {
                const bool k = koyu(x, y);
                // Blocks may overlap: a plain 3×3 area counts as four and costs 12.
                if (koyu(x + 1, y) == k && koyu(x, y + 1) == k && koyu(x + 1, y + 1) == k) ceza += 3;
            }
        }
    const int toplam = _boyut * _boyut;
    // Ten points for each full 5% away from an even balance, with exact multiples rounded down.
    // With 250 dark of 441, the difference is 590, k is 1030 / 441 - 1 = 1, and the cost is 10.
    const int k = (std::abs(koyuSayisi * 20 - toplam * 10) + toplam - 1) / toplam - 1;
    return ceza + std::max(0, k) * 10;
}

QrKod QrKod::kodla(const QByteArray &veri) {
    QrKod q;
    // The version is tested against the limit before the tables are read. Version 1 holds 16 data
    // codewords, 128 bits, so 14 bytes fit and 15 move on to version 2.
    int surum = 1;
    // Mode (4 bits), count (8 bits to version 9, 16 from 10), the bytes.
    const auto bitGerekir = [&](int s) { return 4 + (s < 10 ? 8 : 16) + int(veri.size()) * 8; };
    while (surum <= kEnBuyukSurum && bitGerekir(surum) > _veriKelimesi(surum) * 8) ++surum;
    if (surum > kEnBuyukSurum) return q;

    std::vector<bool> bitler;
    const auto ekle = [&bitler](long deger, int uzunluk) {
        for (int i = uzunluk - 1; i >= 0; --i) bitler.push_back(bit(deger, i));
    };
    ekle(0x4, 4);
    ekle(veri.size(), surum < 10 ? 8 : 16);
    for (const char c : veri) ekle(quint8(c), 8);
    const size_t kapasite = size_t(_veriKelimesi(surum)) * 8;
    // The header leaves the stream 4 bits into a byte, so the four closing zeros fit and end it on
    // a byte boundary.
    ekle(0, int(std::min<size_t>(4, kapasite - bitler.size())));
    ekle(0, int((8 - bitler.size() % 8) % 8));
    // The XOR switches between 0xEC and 0x11. One byte in version 1 fills 3 codewords, and 13 of
    // padding follow.
    for (quint8 dolgu = 0xEC; bitler.size() < kapasite; dolgu ^= 0xEC ^ 0x11) ekle(dolgu, 8);
    std::vector<quint8> kelimeler(bitler.size() / 8, 0);
    for (size_t i = 0; i < bitler.size(); ++i) kelimeler[i >> 3] |= quint8(bitler[i] << (7 - (i & 7)));

    // Blocks with their error correction, interleaved.
    const int blokSayisi = kBlok[surum], hata = kHata[surum], ham = _hamKelime(surum);
    // Blocks that are one data codeword shorter come first. Version 8 has 242 codewords in 4
    // blocks, so the data lengths are 38, 38, 39, 39.
    const int kisaBlok = blokSayisi - ham % blokSayisi;
    const int kisaUzunluk = ham / blokSayisi;
    const std::vector<quint8> b = bolen(hata);
    std::vector<std::vector<quint8>> bloklar;
    size_t k = 0;
    for (int i = 0; i < blokSayisi; ++i) {
        const size_t n = size_t(kisaUzunluk - hata + (i < kisaBlok ? 0 : 1));
        std::vector<quint8> blok(kelimeler.begin() + long(k), kelimeler.begin() + long(k + n));
        k += n;
        const std::vector<quint8> ek = kalan(blok, b);
        // A filler that lines up the error correction of short and long blocks. It is added after
        // the remainder is computed and skipped when interleaving.
        if (i < kisaBlok) blok.push_back(0);
        blok.insert(blok.end(), ek.begin(), ek.end());
        bloklar.push_back(std::move(blok));
    }
    QByteArray sirali;
    for (size_t i = 0; i < bloklar.front().size(); ++i)
        for (size_t j = 0; j < bloklar.size(); ++j)
            if (i != size_t(kisaUzunluk - hata) || int(j) >= kisaBlok) sirali.append(char(bloklar[j][i]));

    q._surum = surum;
    q._boyut = surum * 4 + 17;
    q._moduller = QList<bool>(q._boyut * q._boyut, false);
    q._islev = QList<bool>(q._boyut * q._boyut, false);
    q._islevDesenleri();
    q._yerlestir(sirali);
    long enAz = -1;
    for (int m = 0; m < 8; ++m) {
        q._maskele(m);
        // The format bits differ by mask and count towards the penalty, so they are written before
        // scoring.
        q._bicimBitleri(m);
        const long c = q._ceza();
        // The strict comparison lets the lowest-numbered mask win a tie.
        if (enAz < 0 || c < enAz) {
            enAz = c;
            q._maske = m;
        }
        q._maskele(m);  // undone
    }
    q._maskele(q._maske);
    q._bicimBitleri(q._maske);
    return q;
}
