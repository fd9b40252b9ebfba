// The demo provider's media, made by medya_uret.sh at build time and read once at start-up:
// live TV (progressive and interlaced), radio, each also as HLS, and two films in MKV and MP4:
// a short one for episodes and a long one for films.
//
// Live media are MPEG-TS clips sent in a loop. So that a looped clip looks like one endless
// stream, every turn after the first has its clock references (PCR), time stamps (PTS, DTS) and
// packet counters moved on by whole turns; a player sees neither a jump back nor a gap.
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// An MPEG-TS clip prepared for sending in a loop.
class TsDongusu {
public:
    static constexpr int64_t kSaat = 90000;  // ticks of the 90 kHz clock in a second
    static constexpr size_t kPaket = 188;

    // Reads the clip; false, with the reason, when it is no MPEG-TS with clock references.
    bool kur(std::string veri, QString *hata);

    const std::string &veri() const { return _veri; }
    // The length of one turn, in 90 kHz ticks: the longest span of any stream's time stamps,
    // with one frame of that stream added.
    int64_t donem() const { return _donem; }

    // Where the clock references fall: the byte a reference's packet starts at and its time,
    // in ticks after the first reference. The first point is at byte 0 and time 0.
    struct Nokta {
        size_t konum;
        int64_t zaman;
    };
    const std::vector<Nokta> &noktalar() const { return _noktalar; }

    // Appends the packets of bytes [bas, son) (whole packets) as they are in turn `tur`
    // (0 for the clip as it is).
    void ekle(std::string &hedef, size_t bas, size_t son, int64_t tur) const;

private:
    std::string _veri;
    int64_t _donem = 0;
    std::vector<Nokta> _noktalar;
    std::map<int, int> _yukluPaketler;  // packets with a payload in one turn, by PID
};

// A live clip as HLS: the segments of ffmpeg's playlist, end to end, sent in a loop like the
// clip itself. Segment n (from 0, without end) is segment n % count in turn n / count.
struct HlsDongusu {
    TsDongusu akis;             // the segments, end to end
    std::vector<size_t> sinir;  // segment k is akis bytes [sinir[k], sinir[k+1])
    std::vector<double> sure;   // seconds, from the playlist
    double turSuresi = 0;       // the sum of `sure`

    bool kur(const QString &oynatmaListesi, QString *hata);
    size_t adet() const { return sure.size(); }
    // Segment n's bytes.
    std::string parca(int64_t n) const;
};

struct Medya {
    TsDongusu canli, gecmeli, radyo;
    HlsDongusu canliHls, gecmeliHls, radyoHls;
    // A film in both containers, in MPEG-TS (sound and picture only), and its length in seconds.
    struct Film {
        std::string mkv, mp4;
        TsDongusu ts;
        double sure = 0;
    };
    Film film;      // episodes: 20 s
    Film uzunFilm;  // films: 150 s, long enough for a resume position to be kept

    // Reads the folder medya_uret.sh filled; false, with the reason, when anything is missing.
    bool yukle(const QString &dizin, QString *hata);
};
