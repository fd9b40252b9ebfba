// The live TV screen's key table and digit entry.
#include "canli_tuslar.h"

#include "canli_ekran.h"

#include "depolar/ayar.h"
#include "depolar/duzen.h"
#include "temel/ayrik.h"
#include "temel/dil.h"

// The screen is the parent, so it deletes this object. The table is built once here, and its
// actions keep references to the screen and the list state, both of which must outlive it.
CanliTuslar::CanliTuslar(CanliEkran &ekran, CanliListe &liste, CanliOynatma &oynatma)
    : QObject(&ekran), _e(ekran), _liste(liste), _oynatma(oynatma) {
    connect(&_rakam, &Zamanlayici::doldu, this, &CanliTuslar::_rakamDoldu);
    _tabloKur();
}

// Adds one row for each key, each with its own copy of the action. Rows are appended and `tus`
// takes the first match, so the order of the `_ekle` calls decides between rows of one view.
void CanliTuslar::_ekle(Kip kip, std::initializer_list<int> tuslar, std::function<void(const QString &)> eylem,
                        Qt::KeyboardModifiers degistirici) {
    for (int t : tuslar) _tablo.push_back(Satir{kip, t, degistirici, eylem});
}

void CanliTuslar::_tabloKur() {
    CanliEkran &e = _e;
    // Held by reference: the actions read the state at the moment of the key press, not as it was
    // when the table was built.
    const CanliDurum &d = e.durum();
    CanliListeDurumu &l = _liste._durum();
    using K = Kip;
    // Enter from the search field plays the first result.
    const auto aramadanCik = [this, &e, &l](bool oynat) {
        Q_EMIT e.odakIstendi();
        if (oynat && !l._kanallar.isEmpty()) ayrikCalistir(e._oynat(), "live channel");
        l._kategoride = false;
        Q_EMIT _liste.secimDegisti();
    };
    const auto kolon = [this, &l](bool kategoride) {
        l._kategoride = kategoride;
        Q_EMIT _liste.secimDegisti();
    };

    // The search field has the focus: other keys are the field's.
    _ekle(K::Arama, {Qt::Key_Escape}, [this, &e](const QString &) {
        // Esc clears a non-empty search and leaves the field in the same press.
        if (!_liste.aramaMetni().isEmpty()) _liste._sorguDegis(QString());
        Q_EMIT e.odakIstendi();
    });
    _ekle(K::Arama, {Qt::Key_Down}, [aramadanCik](const QString &) { aramadanCik(false); });
    _ekle(K::Arama, {Qt::Key_Return, Qt::Key_Enter}, [aramadanCik](const QString &) { aramadanCik(true); });

    // Move mode: only the arrows, Enter and Esc act; every other key is swallowed.
    _ekle(K::Tasima, {Qt::Key_Up}, [&e](const QString &) { e.menuler()->_tasi(-1); });
    _ekle(K::Tasima, {Qt::Key_Down}, [&e](const QString &) { e.menuler()->_tasi(1); });
    _ekle(K::Tasima, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}, [&e](const QString &) { e.menuler()->_tasiBitir(); });

    // The guide panel.
    _ekle(K::Akis, {Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_G, Qt::Key_F2}, [&e](const QString &) { e.rehber()->_akisAc(); });
    _ekle(K::Akis, {Qt::Key_Left}, [&e](const QString &) { e.rehber()->_akisGunDegis(-1); });
    _ekle(K::Akis, {Qt::Key_Right}, [&e](const QString &) { e.rehber()->_akisGunDegis(1); });
    _ekle(K::Akis, {Qt::Key_Up}, [&e](const QString &) { e.rehber()->_akisSeciliTasi(-1); });
    _ekle(K::Akis, {Qt::Key_Down}, [&e](const QString &) { e.rehber()->_akisSeciliTasi(1); });
    _ekle(K::Akis, {Qt::Key_Return, Qt::Key_Enter}, [&e](const QString &) { e.rehber()->_akisOynat(); });

    // Full-screen view of a programme playing from the archive.
    _ekle(K::Arsiv, {Qt::Key_Left}, [&e](const QString &) { e.arsiv()->atla(-CanliArsiv::kAdimSn); });
    _ekle(K::Arsiv, {Qt::Key_Right}, [&e](const QString &) { e.arsiv()->atla(CanliArsiv::kAdimSn); });

    // Every view.
    _ekle(K::Her, {Qt::Key_G, Qt::Key_F2}, [&e](const QString &) { e.rehber()->_akisAc(); });
    // One step back at a time: out of full screen first, and only from the list view on to
    // `kapat`.
    _ekle(K::Her, {Qt::Key_Escape, Qt::Key_Backspace}, [&e, &d](const QString &) {
        if (d._tam) e.tamEkran(false);
        else if (e.arayuz()) e.arayuz()->kapat();
    });
    // Must stand before the plain F row. Extra modifiers are ignored, so that row would match
    // Ctrl+F too and toggle full screen.
    _ekle(K::Her, {Qt::Key_F}, [&e](const QString &) { e._ara(); }, Qt::ControlModifier);
    _ekle(K::Her, {Qt::Key_F, Qt::Key_F11}, [&e, &d](const QString &) { e.tamEkran(!d._tam); });
    _ekle(K::Her, {Qt::Key_Space}, [this, &e](const QString &) {
        // The pause call comes first because the message is chosen from the state it leaves.
        _oynatma._duraklat();
        e._bildir(dil(_oynatma.duraklatildi() ? QStringLiteral("Duraklatıldı") : QStringLiteral("Devam")));
    });
    _ekle(K::Her, {Qt::Key_ChannelUp, Qt::Key_PageDown}, [&e](const QString &) { e._kanalDegis(1); });
    _ekle(K::Her, {Qt::Key_ChannelDown, Qt::Key_PageUp}, [&e](const QString &) { e._kanalDegis(-1); });
    _ekle(K::Her, {Qt::Key_M}, [&e](const QString &) { e.oynatma()->_sessiz(); });
    _ekle(K::Her, {Qt::Key_B}, [&e](const QString &) { e.arsiv()->basaSar(); });
    _ekle(K::Her, {Qt::Key_L}, [&e](const QString &) { e.arsiv()->canliyaDon(); });
    _ekle(K::Her, {Qt::Key_R}, [&e](const QString &) { e._geriCagir(); });
    _ekle(K::Her, {Qt::Key_E}, [&e](const QString &) { ayrikCalistir(e._rehberIzgarasi(), "guide grid"); });
    // Selects the favourites category by id, wherever it stands, and resets both indexes before
    // the channel list is rebuilt. Without such a category nothing changes, yet the key counts as
    // handled.
    _ekle(K::Her, {Qt::Key_F1}, [this, &e, &l](const QString &) {
        for (int i = 0; i < l._kategoriler.size(); ++i) {
            if (l._kategoriler[i].id != Duzen::kFavori) continue;
            l._katIndex = i;
            l._kanalIndex = 0;
            _liste._kanallariKur();
        }
    });
    _ekle(K::Her, {Qt::Key_F3}, [&e](const QString &) { e.menuler()->_favori(); });
    _ekle(K::Her, {Qt::Key_F4}, [this](const QString &) { _oynatma._sesDili(); });
    _ekle(K::Her, {kRakam}, [this](const QString &metin) { _rakamEkle(metin); });

    // Full-screen view.
    _ekle(K::Tam, {Qt::Key_Return, Qt::Key_Enter}, [&e](const QString &) { e.tamEkran(false); });
    // Up means the next channel here, like Channel Up, while in the list view it moves the
    // selection back by one.
    _ekle(K::Tam, {Qt::Key_Up}, [&e](const QString &) { e._kanalDegis(1); });
    _ekle(K::Tam, {Qt::Key_Down}, [&e](const QString &) { e._kanalDegis(-1); });
    _ekle(K::Tam, {Qt::Key_Right}, [&e](const QString &) { e._geriCagir(); });

    // List view.
    _ekle(K::Liste, {Qt::Key_Left}, [kolon](const QString &) { kolon(true); });
    _ekle(K::Liste, {Qt::Key_Right}, [kolon](const QString &) { kolon(false); });
    _ekle(K::Liste, {Qt::Key_Up}, [this, &e](const QString &) {
        _liste._secimiTasi(-1);
        e._gorunurYap();
    });
    _ekle(K::Liste, {Qt::Key_Down}, [this, &e](const QString &) {
        _liste._secimiTasi(1);
        e._gorunurYap();
    });
    // Enter works in steps: from the categories to the channels, then play, then full screen when
    // the selected channel is already the one playing. `value` gives a default channel for an
    // index out of range, where `at` would assert.
    _ekle(K::Liste, {Qt::Key_Return, Qt::Key_Enter}, [this, &e, &l, kolon](const QString &) {
        if (l._kategoride) kolon(false);
        else if (!l._kanallar.isEmpty()) {
            if (_oynatma.oynayan() && l._kanallar.value(l._kanalIndex).sid == _oynatma.oynayan()->sid) e.tamEkran(true);
            else ayrikCalistir(e._oynat(), "live channel");
        }
    });
    _ekle(K::Liste, {Qt::Key_O}, [&e](const QString &) {
        e._bildir(Ayar::sonrakiOranBildirimi());
        Q_EMIT e.gorunumDegisti();
    });
    _ekle(K::Liste, {Qt::Key_Menu}, [&e, &l](const QString &) {
        if (l._kategoride) ayrikCalistir(e.menuler()->_katMenu(e.menuler()->_menuTusuNoktasi()), "category menu");
        else ayrikCalistir(e.menuler()->_kanalMenu(e.menuler()->_menuTusuNoktasi()), "channel menu");
    });
    _ekle(K::Liste, {Qt::Key_T}, [&e](const QString &) { e.menuler()->_tasimayaBasla(); });
    _ekle(K::Liste, {Qt::Key_Delete}, [&e](const QString &) { e.menuler()->_sil(); });
}

// Several views can hold at once, such as the guide panel, every view and the list view. `Tam` and
// `Liste` exclude each other, so exactly one of them ends the search.
bool CanliTuslar::_kipte(Kip kip) const {
    const CanliDurum &d = _e.durum();
    switch (kip) {
    case Kip::Arama: return d._aramaOdakli;
    case Kip::Tasima: return _e.menuler()->tasima();
    case Kip::Akis: return _e.rehber()->akisAcik();
    case Kip::Arsiv: return d._tam && _e.arsiv()->etkin();
    case Kip::Her: return true;
    case Kip::Tam: return d._tam;
    case Kip::Liste: return !d._tam;
    }
    return false;
}

// Refusing makes `tus` return false, which leaves typed letters to the search field. Swallowing
// returns true, so move mode hides the key from everything else.
CanliTuslar::Kalan CanliTuslar::_kalan(Kip kip) {
    switch (kip) {
    case Kip::Arama:
    case Kip::Tam:
    case Kip::Liste: return Kalan::Reddet;
    case Kip::Tasima: return Kalan::Yut;
    case Kip::Akis:
    case Kip::Arsiv:
    case Kip::Her: return Kalan::Gec;
    }
    return Kalan::Gec;
}

// A digit row goes by the text, which must be a single character from 0 to 9; empty or longer text
// fails. With no modifier required the last test always passes: Shift+F still matches the F row.
bool CanliTuslar::_uyar(const Satir &s, int tus, int degistiriciler, const QString &metin) {
    if (s.tus == kRakam) {
        if (metin.size() != 1 || metin[0] < u'0' || metin[0] > u'9') return false;
    } else if (s.tus != tus) {
        return false;
    }
    return (Qt::KeyboardModifiers(degistiriciler) & s.degistirici) == s.degistirici;
}

// Walks the views that hold and runs the first matching row. With the guide panel open in the list
// view, M finds no row in the panel, is passed on and mutes; Up is taken by the panel and never
// moves the list selection.
bool CanliTuslar::tus(int tus, int degistiriciler, const QString &metin) {
    if (_e.kapandiMi()) return false;
    // Outside the search field every key wakes the faded lists of the list view.
    if (!_e.durum()._aramaOdakli && !_e.tam()) _e._listeUyandir();
    for (Kip kip : {Kip::Arama, Kip::Tasima, Kip::Akis, Kip::Arsiv, Kip::Her, Kip::Tam, Kip::Liste}) {
        if (!_kipte(kip)) continue;
        for (const Satir &s : _tablo) {
            if (s.kip != kip || !_uyar(s, tus, degistiriciler, metin)) continue;
            s.eylem(metin);
            return true;
        }
        const Kalan kalan = _kalan(kip);
        if (kalan != Kalan::Gec) return kalan == Kalan::Yut;
    }
    return false;
}

// Each digit starts the wait again, so 1 and then 2 within 900 ms make channel 12, while a longer
// pause after 1 picks channel 1.
void CanliTuslar::_rakamEkle(const QString &rakam) {
    _rakamlar += rakam;
    _e._bildir(dil(QStringLiteral("Kanal: {0}"), {_rakamlar}));
    _rakam.tekSeferlikAyarla(true);
    _rakam.baslat(kRakamMs);
}

void CanliTuslar::_rakamDoldu() {
    bool sayi = false;
    const int n = _rakamlar.toInt(&sayi);
    // Cleared before the checks, so a rejected number can't become the start of the next one.
    _rakamlar.clear();
    CanliListeDurumu &l = _liste._durum();
    // Numbers count from 1 in the list now shown: 12 gives index 11, while 0 or 25 in a list of 20
    // does nothing. `toInt` reports failure for a number too large for an int.
    if (!sayi || n < 1 || n > l._kanallar.size() || _e.kapandiMi()) return;
    // The selection moves first, since `_oynat` is given no channel.
    l._kanalIndex = n - 1;
    Q_EMIT _liste.secimDegisti();
    ayrikCalistir(_e._oynat(), "live channel");
    _e._gorunurYap();
}

void CanliTuslar::durdur() {
    _rakam.durdur();
}
