// The stream server half of the demo provider: "/player_api.php" (GET or POST, fields in the
// query or a form body) with every catalogue, detail and guide action, the pictures the
// catalogue points at ("/resim/<kind>/<id>.png") and, in their place, the stream paths.
//
// Accounts: the default account handed out at sign-in and every account of the device file.
// A wrong user name or password gets {"user_info":{"auth":0}} with status 200 for the request
// without an action (as real servers answer a failed log-in) and an empty 401 for any action.
// An unknown action gets the account answer, as real servers give it.
//
// Faults, for tests and benchmarks, apply to every stream server request or, with `eylem`
// set, to the player_api requests of that action only ("giris" for the one without action).
#pragma once

#include <QString>

#include <string_view>

namespace httplib {
class Server;
}
struct Ortak;
class Katalog;

struct Arizalar {
    int gecikmeMs = 0;   // delay before every answer
    int durum = 0;       // answer with this status and an empty body (0: no)
    bool bozuk = false;  // a body that is not JSON (an HTML error page), status 200
    bool yarim = false;  // the first half of the body only, status 200
    QString eylem;       // empty: every request

    static inline const QString kGiris = QStringLiteral("giris");
    // Whether they apply to a player_api request with this action (empty: none).
    bool uygular(const QString &istekEylemi) const;
    // Whether they apply to the requests that are no player_api action (pictures, streams).
    bool herIstegeUygular() const { return eylem.isEmpty(); }
};

// `kendiAdresi` is the server's own address, reported in "server_info".
void yayinSunucusuKur(httplib::Server &sunucu, Ortak &ortak, const Katalog &katalog, const Arizalar &arizalar,
                      const QString &kendiAdresi);

// Whether the path belongs to the stream server (whose error answers are not the panel's JSON).
bool yayinYolu(std::string_view yol);
