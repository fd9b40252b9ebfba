// Mapping of the stream server's catalogue answers onto records, by two readers that give
// identical records: Qt's JSON (small answers, tests) and simdjson (the big lists, run off
// the interface thread, straight from the body into records).
#pragma once

#include "temel/kayitlar.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QStringList>

// How a poster list is read: films or series, full list or the newest-entries list.
struct AfisTuru {
    bool dizi = false;
    bool yeniler = false;
};

// What the reader skipped, for diagnostics.
struct EslemeRaporu {
    qsizetype okunan = 0;
    qsizetype atlanan = 0;
    QStringList nedenler;  // e.g. "3 elements that are not objects (number, array)"
    void atla(const char *tur);
    void bitir();

private:
    QMap<QString, qsizetype> _turler;
};

// Qt's JSON: an array of objects; other elements are skipped, other answers give nothing.
QList<Kategori> kategorilerQt(const QJsonValue &cevap, EslemeRaporu *rapor = nullptr);
QList<Kanal> kanallarQt(const QJsonValue &cevap, EslemeRaporu *rapor = nullptr);
QList<Afis> afislerQt(const QJsonValue &cevap, AfisTuru tur, EslemeRaporu *rapor = nullptr);

// An answer read by Qt's JSON: arrays and objects, and a bare scalar at the top (valid JSON
// too, which Qt refuses there) as that value. Throws Hata when it is not JSON.
QJsonValue jsonOku(const QByteArray &govde);

// simdjson, from the raw body (valid UTF-8). A body simdjson refuses is read by Qt's reader
// (jsonOku and the mapping above): these take every body jsonOku takes and give the same records
// and report. They take no body that is not JSON, but take the few JSON bodies jsonOku refuses (a
// number too small for a double, "1e-400"). Throw Hata when the body is not JSON.
QList<Kanal> kanallarHizli(const QByteArray &govde, EslemeRaporu *rapor = nullptr);
QList<Afis> afislerHizli(const QByteArray &govde, AfisTuru tur, EslemeRaporu *rapor = nullptr);

// Shared rules.
qint64 tamSayi(const QString &metin);        // decimal integer, 0 when it does not parse
QString puanMetni(const QString &metin);     // rating text
int arsivSuresi(qint64 deger);               // an archive's reach: within 0 and INT_MAX
// A body with malformed UTF-8 sequences replaced (unchanged when it is valid).
QByteArray utf8Onar(const QByteArray &govde);
