/*
 * Keeps which entry of a menu is selected, for keyboard and pointer alike. A new list or a new
 * wanted value (`_secim`) selects afresh; keys and hovering then move `_secili`, and sec() sends
 * the entry's "deger". Rows with a "tur" are skipped throughout.
 */
#include "ortak/menu_secimi.h"

#include <QVariantMap>

namespace {
QVariantMap satir(const QVariantList &ogeler, int sira) {
    return ogeler.value(sira).toMap();
}
}  // namespace

void MenuSecimi::ogelerAyarla(const QVariantList &ogeler) {
    _ogeler = ogeler;
    Q_EMIT ogelerDegisti();
    _bastanSec();
}

void MenuSecimi::secimAyarla(const QString &secim) {
    if (_secim == secim) return;
    _secim = secim;
    Q_EMIT secimDegisti();
    _bastanSec();
}

bool MenuSecimi::secilebilir(int sira) const {
    // The bounds matter: satir() gives an empty map outside the list, and its missing "tur" would
    // pass as selectable.
    return sira >= 0 && sira < _ogeler.size() && satir(_ogeler, sira).value(QStringLiteral("tur")).toString().isEmpty();
}

void MenuSecimi::_seciliAyarla(int sira) {
    if (_secili == sira) return;
    _secili = sira;
    Q_EMIT seciliDegisti();
}

// Prefers the first entry whose value is `_secim`, then the first selectable one, else -1.
void MenuSecimi::_bastanSec() {
    const int n = int(_ogeler.size());
    for (int i = 0; i < n; ++i)
        if (secilebilir(i) && satir(_ogeler, i).value(QStringLiteral("deger")).toString() == _secim) {
            _seciliAyarla(i);
            return;
        }
    for (int i = 0; i < n; ++i)
        if (secilebilir(i)) {
            _seciliAyarla(i);
            return;
        }
    _seciliAyarla(-1);
}

void MenuSecimi::_kaydir(int adim) {
    const int n = int(_ogeler.size());
    for (int i = 1; i <= n; ++i) {
        // Wraps at both ends; the added n lifts C++'s negative remainder. From 0 of 4 rows going
        // up: -1 % 4 = -1, + 4 = 3, the last row.
        const int j = ((_secili + adim * i) % n + n) % n;
        if (secilebilir(j)) {
            _seciliAyarla(j);
            return;
        }
    }
}

bool MenuSecimi::tus(int tus) {
    switch (tus) {
    case Qt::Key_Up:
        _kaydir(-1);
        return true;
    case Qt::Key_Down:
        _kaydir(1);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End: {
        // From just outside the list: Home finds the first entry, End the last.
        const bool ilk = tus == Qt::Key_Home;
        const int onceki = _secili;
        _secili = ilk ? -1 : 0;
        _kaydir(ilk ? 1 : -1);
        if (_secili != onceki) Q_EMIT seciliDegisti();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        sec(_secili);
        return true;
    default:
        return false;
    }
}

void MenuSecimi::uzerinde(int sira) {
    if (secilebilir(sira)) _seciliAyarla(sira);
}

void MenuSecimi::sec(int sira) {
    // Also stops Enter when nothing is selected (-1).
    if (!secilebilir(sira)) return;
    Q_EMIT secildi(satir(_ogeler, sira).value(QStringLiteral("deger")).toString());
}
