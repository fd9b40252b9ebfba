/*
 * Loads the demo's media into memory and rewrites clip packets for any turn of a loop.
 * Medya::yukle reads the files and passes each transport stream to TsDongusu::kur, which checks it
 * and gathers its clock points, payload packet counts per PID and turn length. HlsDongusu::kur
 * joins a playlist's segments into one such clip and keeps their byte limits. After that the clips
 * are only read: ekle copies a range and patches the copy using what kur gathered, so kur has to
 * succeed first. The helpers at the top read and write the bit fields of a single packet.
 */
#include "medya.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

constexpr int64_t kTasma = int64_t(1) << 33;  // PCR bases and time stamps count modulo 2^33

// The PID has 13 bits: the low five of byte 1 and all of byte 2. The mask drops the flags above
// them, so bytes 0x41 0x00 give 256.
int pidi(const unsigned char *p) {
    return ((p[1] & 0x1f) << 8) | p[2];
}
bool yukluMu(const unsigned char *p) {
    return p[3] & 0x10;
}
bool uyarlamaVar(const unsigned char *p) {
    return p[3] & 0x20;
}
// Where the payload starts, 188 when the adaptation field fills the packet.
size_t yukBasi(const unsigned char *p) {
    // Four header bytes and the length byte come before the field's p[4] bytes, so a length of 7
    // puts the payload at 12. The cap keeps an overlong length from pointing past the packet.
    return uyarlamaVar(p) ? std::min<size_t>(5 + p[4], TsDongusu::kPaket) : 4;
}
// A PCR needs a field of at least 7 bytes: one for the flags and six for the clock. The length is
// tested before p[5], because with a length of 0 that byte is not flags.
bool pcrVar(const unsigned char *p) {
    return uyarlamaVar(p) && p[4] >= 7 && (p[5] & 0x10);
}
int64_t pcrTabani(const unsigned char *p) {
    return (int64_t(p[6]) << 25) | (int64_t(p[7]) << 17) | (int64_t(p[8]) << 9) | (int64_t(p[9]) << 1) | (p[10] >> 7);
}
// Changes only the 33-bit base. The low seven bits of p[10] belong to reserved bits and the PCR
// extension, which stay as they are because a turn is a whole number of 90 kHz ticks.
void pcrTabaniYaz(unsigned char *p, int64_t t) {
    p[6] = static_cast<unsigned char>(t >> 25);
    p[7] = static_cast<unsigned char>(t >> 17);
    p[8] = static_cast<unsigned char>(t >> 9);
    p[9] = static_cast<unsigned char>(t >> 1);
    p[10] = static_cast<unsigned char>((p[10] & 0x7f) | ((t & 1) << 7));
}

// The time stamp fields of a PES header that starts in this packet: offsets of PTS and DTS
// (0 for none).
struct Damgalar {
    size_t pts = 0, dts = 0;
};
Damgalar damgalar(const unsigned char *p) {
    Damgalar d;
    if (!(p[1] & 0x40) || !yukluMu(p)) return d;  // no PES starts here
    const size_t y = yukBasi(p);
    // The start code, the flags and a whole PTS must lie inside this packet, so nothing is read
    // from the next one.
    if (y + 14 > TsDongusu::kPaket || p[y] != 0 || p[y + 1] != 0 || p[y + 2] != 1) return d;
    const unsigned char akis = p[y + 3];
    // Streams without the optional header: program stream map, padding, private 2, ECM, EMM,
    // directory, DSMCC, H.222.1 type E.
    if (akis == 0xbc || akis == 0xbe || akis == 0xbf || akis == 0xf0 || akis == 0xf1 || akis == 0xff ||
        akis == 0xf2 || akis == 0xf8)
        return d;
    // The two top bits say which stamps follow: 2 for PTS alone, 3 for PTS and then DTS, five
    // bytes later.
    const int bayrak = p[y + 7] >> 6;
    if (bayrak & 2) d.pts = y + 9;
    if (bayrak == 3 && y + 19 <= TsDongusu::kPaket) d.dts = y + 14;
    return d;
}
int64_t damgaOku(const unsigned char *b) {
    return (int64_t((b[0] >> 1) & 7) << 30) | (int64_t(b[1]) << 22) | (int64_t(b[2] >> 1) << 15) | (int64_t(b[3]) << 7) |
           (b[4] >> 1);
}
// The 33 bits are split 3, 15 and 15, each group followed by a marker bit that must be 1. The high
// half of b[0] is kept, since it tells PTS from DTS. For 90000 with a prefix of 2 the bytes are 21
// 00 05 bf 21.
void damgaYaz(unsigned char *b, int64_t t) {
    b[0] = static_cast<unsigned char>((b[0] & 0xf0) | ((t >> 29) & 0x0e) | 1);
    b[1] = static_cast<unsigned char>(t >> 22);
    b[2] = static_cast<unsigned char>(((t >> 14) & 0xfe) | 1);
    b[3] = static_cast<unsigned char>(t >> 7);
    b[4] = static_cast<unsigned char>(((t << 1) & 0xfe) | 1);
}

bool dosyaOku(const QString &yol, std::string *veri, QString *hata) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        *hata = QStringLiteral("cannot read %1: %2").arg(yol, f.errorString());
        return false;
    }
    const QByteArray icerik = f.readAll();
    veri->assign(icerik.constData(), static_cast<size_t>(icerik.size()));
    return true;
}

}  // namespace

// The veri member is replaced only on success, while the points and counts are rebuilt during the
// check, so an object whose kur returned false must not be used.
bool TsDongusu::kur(std::string veri, QString *hata) {
    if (veri.empty() || veri.size() % kPaket != 0) {
        *hata = QStringLiteral("not a whole number of MPEG-TS packets");
        return false;
    }
    struct Aralik {
        std::vector<int64_t> damgalar;
    };
    std::map<int, Aralik> akislar;
    _noktalar.clear();
    _yukluPaketler.clear();
    int64_t ilkPcr = -1;
    for (size_t k = 0; k < veri.size(); k += kPaket) {
        const auto *p = reinterpret_cast<const unsigned char *>(veri.data() + k);
        if (p[0] != 0x47) {
            *hata = QStringLiteral("lost packet sync at byte %1").arg(k);
            return false;
        }
        if (yukluMu(p)) ++_yukluPaketler[pidi(p)];
        if (pcrVar(p)) {
            const int64_t t = pcrTabani(p);
            if (ilkPcr < 0) ilkPcr = t;
            // Adding 2^33 before the remainder keeps the time positive when the clock wraps: a
            // first PCR of 2^33 - 1000 and a later one of 500 give 1500.
            const int64_t zaman = (t - ilkPcr + kTasma) % kTasma;
            if (_noktalar.empty()) _noktalar.push_back({0, 0});
            // Only rising times are kept, so the points are in order both by byte and by time. The
            // first PCR itself has time 0 and is covered by the point at byte 0.
            if (zaman > _noktalar.back().zaman) _noktalar.push_back({k, zaman});
        }
        if (const Damgalar d = damgalar(p); d.pts) akislar[pidi(p)].damgalar.push_back(damgaOku(p + d.pts));
    }
    if (_noktalar.empty() || akislar.empty()) {
        *hata = QStringLiteral("no clock references or time stamps");
        return false;
    }
    _donem = 0;
    for (auto &[pid, aralik] : akislar) {
        std::vector<int64_t> &d = aralik.damgalar;
        // Packets come in decoding order, so PTS values need not rise through the clip.
        std::sort(d.begin(), d.end());
        // The smallest gap between different stamps is taken as one frame; equal stamps are passed
        // over. The maximum stays when a stream has fewer than two different stamps, and that
        // stream is then left out.
        int64_t adim = std::numeric_limits<int64_t>::max();
        for (size_t i = 1; i < d.size(); ++i)
            if (d[i] > d[i - 1]) adim = std::min(adim, d[i] - d[i - 1]);
        if (adim == std::numeric_limits<int64_t>::max()) continue;
        // Stamps 0, 3600 and 7200 give 7200 + 3600 = 10800, so the next turn's first frame falls
        // one frame after the last.
        _donem = std::max(_donem, d.back() - d.front() + adim);
    }
    if (_donem <= 0) {
        *hata = QStringLiteral("too few time stamps");
        return false;
    }
    _veri = std::move(veri);
    return true;
}

void TsDongusu::ekle(std::string &hedef, size_t bas, size_t son, int64_t tur) const {
    // The target may already hold earlier packets; patching starts behind them, so they are not
    // shifted twice.
    const size_t once = hedef.size();
    hedef.append(_veri, bas, son - bas);
    if (tur == 0) return;
    // With a turn of 10800 ticks, turn 3 moves every clock and stamp by 32400.
    const int64_t kayma = (tur % kTasma) * _donem % kTasma;
    for (size_t k = once; k < hedef.size(); k += kPaket) {
        auto *p = reinterpret_cast<unsigned char *>(hedef.data() + k);
        if (pcrVar(p)) pcrTabaniYaz(p, (pcrTabani(p) + kayma) % kTasma);
        const Damgalar d = damgalar(p);
        if (d.pts) damgaYaz(p + d.pts, (damgaOku(p + d.pts) + kayma) % kTasma);
        if (d.dts) damgaYaz(p + d.dts, (damgaOku(p + d.dts) + kayma) % kTasma);
        // The continuity counter goes up by one with each packet that has a payload.
        if (yukluMu(p)) {
            // The count covers the whole clip even when only a part is copied, so parts of one
            // turn fit together. With 10 payload packets per turn, turn 3 adds 30, and a counter
            // of 5 becomes 35 modulo 16, which is 3.
            const auto it = _yukluPaketler.find(pidi(p));
            const int64_t ileri = it == _yukluPaketler.end() ? 0 : (tur % 16) * it->second;
            p[3] = static_cast<unsigned char>((p[3] & 0xf0) | ((p[3] + ileri) & 0x0f));
        }
    }
}

bool HlsDongusu::kur(const QString &oynatmaListesi, QString *hata) {
    std::string liste;
    if (!dosyaOku(oynatmaListesi, &liste, hata)) return false;
    const QDir dizin = QFileInfo(oynatmaListesi).dir();
    std::string hepsi;
    // Starts with 0 and gets one end per segment, so it holds one entry more than sure. Segments
    // of 1880 and 3760 bytes give 0, 1880, 5640.
    sinir = {0};
    sure.clear();
    // Negative means no length is waiting. It is set back after each segment, so every file name
    // needs its own #EXTINF line before it.
    double sonSure = -1;
    for (const QString &satir : QString::fromStdString(liste).split(u'\n')) {
        const QString s = satir.trimmed();
        if (s.startsWith(u"#EXTINF:")) {
            bool sayi = false;
            sonSure = s.mid(8).section(u',', 0, 0).toDouble(&sayi);
            if (!sayi || sonSure <= 0) {
                *hata = QStringLiteral("%1: bad segment length: %2").arg(oynatmaListesi, s);
                return false;
            }
        } else if (!s.isEmpty() && !s.startsWith(u'#')) {
            // Only plain file names of the same folder.
            if (sonSure < 0 || s.contains(u'/') || s.startsWith(u'.')) {
                *hata = QStringLiteral("%1: unexpected line: %2").arg(oynatmaListesi, s);
                return false;
            }
            std::string parca;
            if (!dosyaOku(dizin.filePath(s), &parca, hata)) return false;
            hepsi += parca;
            sinir.push_back(hepsi.size());
            sure.push_back(sonSure);
            sonSure = -1;
        }
    }
    if (sure.empty()) {
        *hata = QStringLiteral("%1: no segments").arg(oynatmaListesi);
        return false;
    }
    turSuresi = 0;
    for (double d : sure) turSuresi += d;
    // The joined segments are measured as one clip, so all of them share the same turn length and
    // packet counts.
    if (!akis.kur(std::move(hepsi), hata)) {
        *hata = oynatmaListesi + QStringLiteral(": ") + *hata;
        return false;
    }
    return true;
}

// Needs a successful kur, as the count must not be 0, and n must not be negative. With 5 segments,
// n = 12 gives segment 2 in turn 2.
std::string HlsDongusu::parca(int64_t n) const {
    const auto a = static_cast<int64_t>(adet());
    const auto k = static_cast<size_t>(n % a);
    std::string s;
    akis.ekle(s, sinir[k], sinir[k + 1], n / a);
    return s;
}

// Stops at the first failure and leaves what was already loaded in place, so the object is
// complete only after true.
bool Medya::yukle(const QString &dizinYolu, QString *hata) {
    const QDir dizin(dizinYolu);
    if (!dizin.exists()) {
        *hata = QStringLiteral("no media folder %1 (the build makes it: target pelinor-demo-medya)").arg(dizinYolu);
        return false;
    }
    for (auto [ad, hedef] : {std::pair{"canli.ts", &canli}, {"gecmeli.ts", &gecmeli}, {"radyo.ts", &radyo}}) {
        const QString yol = dizin.filePath(QLatin1String(ad));
        std::string veri;
        if (!dosyaOku(yol, &veri, hata)) return false;
        if (!hedef->kur(std::move(veri), hata)) {
            *hata = yol + QStringLiteral(": ") + *hata;
            return false;
        }
    }
    for (auto [ad, hedef] : {std::pair{"hls/canli.m3u8", &canliHls}, {"hls/gecmeli.m3u8", &gecmeliHls},
                             {"hls/radyo.m3u8", &radyoHls}})
        if (!hedef->kur(dizin.filePath(QLatin1String(ad)), hata)) return false;
    const QString bilgiYolu = dizin.filePath(QStringLiteral("bilgi.json"));
    std::string bilgiMetni;
    if (!dosyaOku(bilgiYolu, &bilgiMetni, hata)) return false;
    // Text that is not valid JSON gives an empty object here and is reported below as a missing
    // length.
    const QJsonObject bilgi = QJsonDocument::fromJson(QByteArray::fromStdString(bilgiMetni)).object();
    // Each film: its files by name and its length by key in bilgi.json.
    for (auto [ad, anahtar, hedef] : {std::tuple{"film", "film_suresi", &film}, {"uzun", "uzun_film_suresi", &uzunFilm}}) {
        // The MKV and MP4 bytes are kept as read; only the film's MPEG-TS form is checked and
        // measured.
        if (!dosyaOku(dizin.filePath(QLatin1String(ad) + QStringLiteral(".mkv")), &hedef->mkv, hata) ||
            !dosyaOku(dizin.filePath(QLatin1String(ad) + QStringLiteral(".mp4")), &hedef->mp4, hata))
            return false;
        const QString tsYolu = dizin.filePath(QLatin1String(ad) + QStringLiteral(".ts"));
        std::string ts;
        if (!dosyaOku(tsYolu, &ts, hata)) return false;
        if (!hedef->ts.kur(std::move(ts), hata)) {
            *hata = tsYolu + QStringLiteral(": ") + *hata;
            return false;
        }
        // A key that is missing or not a number reads as 0, which the next test refuses.
        hedef->sure = bilgi.value(QLatin1String(anahtar)).toDouble();
        if (hedef->sure <= 0) {
            *hata = QStringLiteral("%1: no %2").arg(bilgiYolu, QLatin1String(anahtar));
            return false;
        }
    }
    return true;
}
