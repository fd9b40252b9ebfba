/*
 * Turns the machine's identifier into the three identity texts the panel sees, by hashing it with
 * a fixed prefix and cutting separate ranges out of the digest. `hazirla` must finish before the
 * fields are read; until then they are empty.
 */
#include "panel/kimlik.h"

#include "platform/platform.h"
#include "depolar/tercihler.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const QString kYedek = QStringLiteral("yedek_kimlik");
}

std::function<std::string()> Kimlik::_makineKaynagi = &platform::makineKimligi;

QString Kimlik::_hex(int bayt) {
    return QStringLiteral("%1").arg(bayt & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

void Kimlik::_turet(const QString &kaynak) {
    const QByteArray ozet = QCryptographicHash::hash((_onEk + kaynak).toUtf8(), QCryptographicHash::Sha256);
    auto bayt = [&ozet](int i) { return int(static_cast<unsigned char>(ozet[i])); };

    QStringList parcalar;
    for (int i = 0; i < 6; ++i) {
        int b = bayt(i);
        // Locally administered (bit 1 set), unicast (bit 0 clear).
        if (i == 0) b = (b | 0x02) & ~0x01;
        parcalar << _hex(b);
    }
    mac = parcalar.join(u':');

    key.clear();
    // Bytes 8 to 11 give the key, 16 to 31 the token and 0 to 5 the address, so no text repeats
    // another's bytes.
    for (int i = 8; i < 12; ++i) key += _hex(bayt(i));
    belirtec.clear();
    for (int i = 16; i < 32; ++i) belirtec += _hex(bayt(i));
}

QCoro::Task<QString> Kimlik::_makineKimligi() {
    const QString makine = QString::fromStdString(_makineKaynagi ? _makineKaynagi() : std::string());
    if (!makine.isEmpty()) co_return makine;

    auto &depo = Tercihler::ortak();
    // A stored fallback is reused, so a machine without an identifier keeps the same identity
    // between runs.
    const QString kayitli = depo.oku(kYedek);
    if (!kayitli.isEmpty()) co_return kayitli;

    QString yeni;
    for (int i = 0; i < 16; ++i) yeni += _hex(int(QRandomGenerator::system()->bounded(256)));
    depo.yaz(kYedek, yeni);
    auto yazma = depo.yazildi();
    // A failed write only warns: the new value still serves this run.
    if (!co_await yazma)
        qWarning("kimlik: the fallback identity could not be stored; it will differ on the next run");
    co_return yeni;
}

QCoro::Task<> Kimlik::hazirla() {
    auto kaynak = _makineKimligi();
    const QString metin = co_await kaynak;
    _turet(metin);
}
