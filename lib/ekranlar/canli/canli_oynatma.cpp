// The live TV screen: starting a channel.
#include "canli_ekran.h"

#include "duzen.h"
#include "veri.h"

#include <algorithm>

QCoro::Task<> CanliEkran::_oynat() {
    if (_d._kanallar.isEmpty()) co_return;
    const Kanal kanal = _d._kanallar[std::clamp(_d._kanalIndex, 0, int(_d._kanallar.size()) - 1)];
    if (_d._oynayan && _d._oynayan->sid != kanal.sid) {
        _d._oncekiKanal = _d._oynayan->sid;
        _d._oncekiKat = _d._oynayanKat;
    }
    _d._oynayan = kanal;
    const Kategori *k = _kat();
    _d._oynayanKat = k ? std::optional<QString>(k->id) : std::nullopt;
    _d._duraklatildi = false;
    _kanalModeli.isaretlerDegisti(kanal.sid);
    Q_EMIT oynayanDegisti();
    // Adult channels are never listed among the recently watched.
    if (!Veri::yetiskinKanal(kanal)) Duzen::izlendi(kanal.sid);
}
