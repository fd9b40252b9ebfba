// The update half of the demo provider: the panel's manifest ("/api/v1/surum-platform") and the
// installer it points at ("/indir/NAME"), with the faults downloads meet.
//
// Without a version nothing is offered ({"durum":"guncel"}). With one, the manifest for
// "windows" and for "linux" offers it: "surum", "url" "/indir/NAME" (relative to the panel),
// "boyut" and "sha256" of the served file. The Windows name is PelinorTV-Kurulum-VERSION.exe;
// the Linux one is the given file's own name when it ends ".deb", else
// pelinor-tv_VERSION_amd64.deb. Both names serve the same bytes. Given a private key, each offer
// carries "imza": the Ed25519 signature (Base64) of "surum\nurl\nboyut\nsha256" as written there
// (the size in decimal digits, 0 when not given; the digest in lower case).
#pragma once

#include <QString>

#include <memory>
#include <string>

namespace httplib {
class Server;
}

struct GuncellemeAyari {
    QString surum;  // the version offered; empty: none
    QString dosya;  // the file served; empty: a generated one of a few MB
    // "" (none), "yanlis-sha" (a digest of other bytes), "takil:BYTES" (the download stalls
    // after BYTES bytes, the connection left open), "uzunluksuz" (no length announced, no
    // "boyut"), "dev" (1 PiB announced in both), "404" (the download answers 404).
    QString ariza;
    QString anahtar;  // an Ed25519 private key (PEM file) the offers are signed with; empty: unsigned
};

// Sets the routes up; false with the reason when the options cannot be served (a file that
// cannot be read, an unknown fault).
bool guncellemeKur(httplib::Server &sunucu, const GuncellemeAyari &ayar, QString *hata);
