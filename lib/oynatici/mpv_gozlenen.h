// What the libmpv player's files share: the ids of the properties it observes, and text from
// libmpv's C strings.
#pragma once

#include <QString>

namespace mpv_ic {

// Ids of the observed properties; replies to requests use ids from 1000 on.
enum Gozlenen : quint64 {
    Duraklat = 1,
    Konum,
    Sure,
    Ses,
    Hiz,
    IzListesi,
    SesIzi,
    AltyaziIzi,
    Genislik,
    Yukseklik,
    OnbellekBekliyor,
    OkunanBayt,
    AkisBoyutu,
};

inline QString metin(const char *c) {
    return c ? QString::fromUtf8(c) : QString();
}

}  // namespace mpv_ic
