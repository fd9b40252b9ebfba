/*
 * Keeps the messages waiting for each device under one lock; the MAC is trimmed and upper-cased on
 * each access, so " aa:01" and "AA:01" share a queue, and readers get a copy.
 */
#include "ortak.h"

void MesajKutusu::ekle(const QString &mac, const PanelMesaji &mesaj) {
    std::lock_guard kilit(_kilit);
    _kutular[mac.trimmed().toUpper()].append(mesaj);
}

QList<PanelMesaji> MesajKutusu::bekleyenler(const QString &mac) const {
    std::lock_guard kilit(_kilit);
    return _kutular.value(mac.trimmed().toUpper());
}

bool MesajKutusu::okundu(const QString &mac, qint64 id) {
    std::lock_guard kilit(_kilit);
    auto it = _kutular.find(mac.trimmed().toUpper());
    if (it == _kutular.end()) return false;
    return it->removeIf([id](const PanelMesaji &m) { return m.id == id; }) > 0;
}
