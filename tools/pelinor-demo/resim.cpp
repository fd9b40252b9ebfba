/*
 * Draws a small picture from a kind and an id and packs it as a PNG. The kind picks the size, and
 * a hash of kind and id picks the colours and the slope of the band, so nothing has to be stored.
 * The raw rows are deflated by zlib and wrapped in the three chunks IHDR, IDAT and IEND, in that
 * order.
 */
#include "resim.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

uint64_t karistir(uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// PNG integers have the highest byte first: 64 becomes 00 00 00 40.
void buyukSonlu(std::string &s, uint32_t d) {
    for (int kayma = 24; kayma >= 0; kayma -= 8) s += static_cast<char>((d >> kayma) & 0xFF);
}

// The length counts the data alone, while the CRC covers the four type letters and the data.
void parca(std::string &png, const char tur[4], const std::string &veri) {
    buyukSonlu(png, static_cast<uint32_t>(veri.size()));
    std::string govde(tur, 4);
    govde += veri;
    png += govde;
    buyukSonlu(png, static_cast<uint32_t>(
                        crc32(0, reinterpret_cast<const Bytef *>(govde.data()), static_cast<uInt>(govde.size()))));
}

struct Renk {
    uint8_t r, g, b;
};

// The mask leaves 0 to 31 or 128 to 159, so a channel lies in 40 to 71 or 168 to 199 and never
// overflows its byte.
Renk renk(uint64_t h) {
    // Muted colours, never too dark to tell apart.
    return {static_cast<uint8_t>(40 + (h & 0x9F)), static_cast<uint8_t>(40 + ((h >> 8) & 0x9F)),
            static_cast<uint8_t>(40 + ((h >> 16) & 0x9F))};
}

}  // namespace

std::optional<std::string> resimUret(std::string_view tur, unsigned long long id) {
    int genislik = 0, yukseklik = 0;
    if (tur == "logo") genislik = 64, yukseklik = 64;
    else if (tur == "afis" || tur == "kapak") genislik = 80, yukseklik = 120;
    else if (tur == "arka" || tur == "bolum") genislik = 160, yukseklik = 90;
    else return std::nullopt;

    const uint64_t h = karistir(id * 131 + static_cast<uint64_t>(tur[0]) * 7 + tur.size());
    const Renk zemin = renk(h), bant = renk(karistir(h)), cerceve{20, 20, 24};
    // A frame, the background and a diagonal band: enough for a person to see which picture
    // belongs to which entry.
    std::vector<uint8_t> ham;
    // Each row is one filter byte and three bytes a pixel: a logo takes (64 * 3 + 1) * 64 = 12352
    // bytes.
    ham.reserve(static_cast<size_t>((genislik * 3 + 1) * yukseklik));
    const int egim = static_cast<int>(h >> 40) % 3 + 1;
    for (int y = 0; y < yukseklik; ++y) {
        ham.push_back(0);  // filter: none
        for (int x = 0; x < genislik; ++x) {
            const bool kenar = x < 2 || y < 2 || x >= genislik - 2 || y >= yukseklik - 2;
            // The pattern repeats every half width and moves egim pixels a row; in a logo the band
            // is 8 of 32 pixels.
            const int d = (x + y * egim) % (genislik / 2);
            const Renk &c = kenar ? cerceve : d < genislik / 8 ? bant : zemin;
            ham.push_back(c.r);
            ham.push_back(c.g);
            ham.push_back(c.b);
        }
    }
    uLongf boyut = compressBound(static_cast<uLong>(ham.size()));
    std::string sikisik(boyut, '\0');
    // boyut goes in as the buffer's capacity and comes back as the compressed length, hence the
    // resize.
    if (compress2(reinterpret_cast<Bytef *>(sikisik.data()), &boyut, ham.data(), static_cast<uLong>(ham.size()), 6) != Z_OK)
        return std::nullopt;
    sikisik.resize(boyut);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    buyukSonlu(ihdr, static_cast<uint32_t>(genislik));
    buyukSonlu(ihdr, static_cast<uint32_t>(yukseklik));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter choice, no interlace
    parca(png, "IHDR", ihdr);
    parca(png, "IDAT", sikisik);
    parca(png, "IEND", {});
    return png;
}
