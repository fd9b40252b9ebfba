// The panel half of the demo provider, under /api/v1/: device sign-in ("aktivasyon"), messages
// and presence ("mesajlar", "mesaj-okundu", "cikis"), the programme guide ("epg": for the
// channels whose stream server guide is empty). The update manifest is guncelleme.h's.
//
// Requests that name a device (form fields "mac" and "key") are answered 400 with
// {"durum":"kayitli_degil"} when either field is missing or empty, and 403 with the status word
// when the device may not sign in; the sign-in itself answers every refusal with 403 and its
// status word.
#pragma once

namespace httplib {
class Server;
}
struct Ortak;
class MesajKuyrugu;
class Katalog;

// `mesajlar` holds the messages queued for devices (the --mesajlar file); `katalog` gives the
// guide of the channels whose stream server has none.
void panelKur(httplib::Server &sunucu, Ortak &ortak, MesajKuyrugu &mesajlar, const Katalog &katalog);
