// The HTTP helper every request of the program goes through: GET and form POST over one
// shared QNetworkAccessManager, headers, and a deadline on the whole request. Failures are
// values, never exceptions.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>

class QNetworkAccessManager;

using Basliklar = QList<QPair<QByteArray, QByteArray>>;
using FormAlanlari = QList<QPair<QString, QString>>;

struct HttpYanit {
    // The HTTP status; 0 when no answer came.
    int durum = 0;
    QByteArray govde;
    // Why no (complete) answer came: empty when the server answered, whatever its status.
    QString hata;
    bool zamanAsimi = false;
    // A streamed GET that its receiver ended (see `Ag::akit`).
    bool durduruldu = false;

    bool cevapGeldi() const { return hata.isEmpty(); }
};

class Ag {
public:
    // Shared by every request of the interface thread.
    static QNetworkAccessManager &yonetici();

    // `sureMs` bounds the whole request, connection to last byte (on the clock service).
    static QCoro::Task<HttpYanit> al(QUrl adres, Basliklar basliklar, int sureMs);
    // POST with an application/x-www-form-urlencoded body: fields in the given order, UTF-8,
    // percent-encoded.
    static QCoro::Task<HttpYanit> gonder(QUrl adres, FormAlanlari alanlar, Basliklar basliklar, int sureMs);

    // GET on the download thread: for big bodies (the stream server's catalogue), which are then
    // received and buffered without touching the interface thread. Same answer and deadline.
    static QCoro::Task<HttpYanit> alArkada(QUrl adres, Basliklar basliklar, int sureMs);

    // GET whose body goes to `parca` as it arrives, chunk by chunk, never held whole: for
    // downloads too big to keep in memory. A client of its own (no connection shared with other
    // requests) and no deadline on the whole request: it fails when `sessizlikMs` pass without a
    // byte (on the clock service). `basladi` hears the status and the announced length (-1:
    // none) once, before the first chunk; a false from it or from `parca` ends the request there
    // (the answer's `hata` then says so, `durduruldu` is set). The answer's body stays empty.
    static QCoro::Task<HttpYanit> akit(QUrl adres, Basliklar basliklar, int sessizlikMs,
                                       std::function<bool(int durum, qint64 uzunluk)> basladi,
                                       std::function<bool(const QByteArray &parca)> parca);

    static QByteArray formGovdesi(const FormAlanlari &alanlar);
};
