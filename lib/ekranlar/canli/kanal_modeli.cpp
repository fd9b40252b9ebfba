/*
 * Serves the category and channel columns from a copy of the screen's lists, so row count and data
 * match what the view was last told. Changes to a source list appear only after `yenilendi`, which
 * updates the copy through `_guncelle`. Favourite marks are read live from `Duzen::fav`, so they
 * need only a redraw signal.
 */
#include "kanal_modeli.h"

#include "depolar/duzen.h"

QVariant KategoriModeli::data(const QModelIndex &i, int rol) const {
    if (!i.isValid() || i.row() >= _gosterilen.size()) return {};
    const Kategori &k = _gosterilen.at(i.row());
    switch (rol) {
    case AdRolu: return k.ad;
    case KimlikRolu: return k.id;
    default: return {};
    }
}

QHash<int, QByteArray> KategoriModeli::roleNames() const {
    return {{AdRolu, "ad"}, {KimlikRolu, "kimlik"}};
}

void KategoriModeli::yenilendi() {
    _guncelle(_gosterilen, *_liste, [](const Kategori &k) { return k.id; }, true);
}

QVariant KanalModeli::data(const QModelIndex &i, int rol) const {
    if (!i.isValid() || i.row() >= _gosterilen.size()) return {};
    const Kanal &k = _gosterilen.at(i.row());
    switch (rol) {
    case AdRolu: return k.ad;
    case SidRolu: return k.sid;
    case LogoRolu: return k.logo;
    // Counts from 1, matching the number typed in digit entry.
    case NoRolu: return i.row() + 1;
    case FavoriRolu: return Duzen::fav.contains(k.sid);
    case OynayanRolu: return !_oynayan.isEmpty() && k.sid == _oynayan;
    default: return {};
    }
}

QHash<int, QByteArray> KanalModeli::roleNames() const {
    return {{AdRolu, "ad"}, {SidRolu, "sid"}, {LogoRolu, "logo"}, {NoRolu, "no"}, {FavoriRolu, "favori"},
            {OynayanRolu, "oynayan"}};
}

void KanalModeli::yenilendi(const QString &oynayanSid, const QString &liste) {
    _oynayan = oynayanSid;
    // Compared before the name is overwritten; the first call has no name yet and therefore
    // resets.
    const bool ayni = _listeAdi == liste;
    _listeAdi = liste;
    _guncelle(_gosterilen, *_liste, [](const Kanal &k) { return k.sid; }, ayni);
}

void KanalModeli::isaretlerDegisti(const QString &oynayanSid) {
    _oynayan = oynayanSid;
    // An empty list has no valid first or last index to report.
    if (!_gosterilen.isEmpty()) Q_EMIT dataChanged(index(0), index(int(_gosterilen.size()) - 1), {FavoriRolu, OynayanRolu});
}
