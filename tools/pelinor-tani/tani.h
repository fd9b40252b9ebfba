// The diagnostic load: the start-up requests of the content store and, on demand, the film and
// series catalogues, each downloaded and read by the program's own client code and readers,
// with its size and timings and what the readers skipped.
#pragma once

#include "xtream/esleme.h"
#include "xtream/xtream.h"

#include <QJsonObject>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

struct IstekOlcumu {
    QString eylem;   // the "action" parameter; empty for the account request, which has none
    QString liste;   // the count of the report it feeds
    qint64 bayt = 0;
    double indirmeMs = 0;    // request sent to last byte, while the other requests run too
    double ayristirmaMs = 0;  // the reader on its worker thread, UTF-8 repair included
    QStringList sorunlar;     // skipped elements, or why a request the program shrugs off failed
};

class Tani {
public:
    explicit Tani(std::shared_ptr<const Xtream> xtream);

    // The five start-up requests together, as the content store makes them, and with `katalog`
    // then both catalogues (categories and full lists). Throws Hata (with the server address in
    // its text) when a request fails that fails the program's load too: the live lists at
    // start-up, any catalogue request.
    QCoro::Task<> yukle(bool katalog);

    // The report: one compact JSON object.
    QByteArray json() const;

    // -- internals
    template <typename T>
    using Okuyucu = std::function<T(const QByteArray &govde, EslemeRaporu *rapor)>;
    // One request: downloads with Xtream::_govde, reads on a worker thread, records its figures.
    template <typename T>
    QCoro::Task<T> _iste(QString eylem, QString liste, int sn, Okuyucu<T> oku);
    // The same for a request whose failure the program ignores: an empty value, the failure
    // noted among the anomalies.
    template <typename T>
    QCoro::Task<T> _yumusak(QString eylem, QString liste, int sn, Okuyucu<T> oku);
    QString _hataMetni(const QString &eylem, const QString &hata) const;

private:
    std::shared_ptr<const Xtream> _xtream;
    QList<IstekOlcumu> _istekler;
    qsizetype _kategoriler = 0, _kanallar = 0, _radyolar = 0, _sonFilmler = 0, _sonDiziler = 0;
    bool _hesap = false;
    std::optional<qsizetype> _filmKategorileri, _filmler, _diziKategorileri, _diziler;
    double _toplamMs = 0;
};
