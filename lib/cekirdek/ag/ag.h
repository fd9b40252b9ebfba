// The HTTP helper every request of the program goes through: GET and form POST over one
// shared QNetworkAccessManager, headers, a deadline on the whole request and a bound on the
// size of the answer. Failures are values, never exceptions.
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

// The most bytes an answer of each kind may bring: far above what real servers send, so that
// only a broken or hostile server reaches them. The requests read the current values; tests
// lower them to keep their answers small.
struct YanitSiniri {
    static constexpr qint64 kMiB = 1024 * 1024;
    static constexpr qint64 kPanel = 1 * kMiB;      // sign-in, messages, notices, update manifest
    static constexpr qint64 kKatalog = 512 * kMiB;  // the stream server's lists and account data
    static constexpr qint64 kRehber = 64 * kMiB;    // guide answers, from the stream server and the panel
    static constexpr qint64 kAyrinti = 16 * kMiB;   // film and series details
    // The stream server's whole XMLTV guide as it comes (compressed or not): read as it
    // arrives, never held, and real ones run to hundreds of megabytes.
    static constexpr qint64 kXmltv = 2048 * kMiB;

    static inline qint64 panel = kPanel;
    static inline qint64 katalog = kKatalog;
    static inline qint64 rehber = kRehber;
    static inline qint64 ayrinti = kAyrinti;
    static inline qint64 xmltv = kXmltv;
};

class Ag {
public:
    // Shared by every request of the interface thread.
    static QNetworkAccessManager &yonetici();

    // `sureMs` bounds the whole request, connection to last byte (on the clock service).
    // `enFazla` bounds the body: an announced length above it fails the request at the headers,
    // and a body that grows past it fails it there ("answer too large"); the reply is aborted at
    // once, so never much more than `enFazla` bytes are held.
    static QCoro::Task<HttpYanit> al(QUrl adres, Basliklar basliklar, int sureMs, qint64 enFazla);
    // POST with an application/x-www-form-urlencoded body: fields in the given order, UTF-8,
    // percent-encoded.
    static QCoro::Task<HttpYanit> gonder(QUrl adres, FormAlanlari alanlar, Basliklar basliklar, int sureMs,
                                         qint64 enFazla);

    // GET on the download thread: for big bodies (the stream server's catalogue), which are then
    // received and buffered without touching the interface thread. Same answer, deadline and bound.
    static QCoro::Task<HttpYanit> alArkada(QUrl adres, Basliklar basliklar, int sureMs, qint64 enFazla);

    // GET whose body goes to `parca` as it arrives, chunk by chunk, never held whole: for
    // downloads too big to keep in memory. A client of its own (no connection shared with other
    // requests) and no deadline on the whole request: it fails when `sessizlikMs` pass without a
    // byte (on the clock service). `basladi` hears the status and the announced length (-1:
    // none) once, before the first chunk; a false from it or from `parca` ends the request there
    // (the answer's `hata` then says so, `durduruldu` is set), which is how the receiver bounds
    // the size it takes. The answer's body stays empty.
    static QCoro::Task<HttpYanit> akit(QUrl adres, Basliklar basliklar, int sessizlikMs,
                                       std::function<bool(int durum, qint64 uzunluk)> basladi,
                                       std::function<bool(const QByteArray &parca)> parca);

    static QByteArray formGovdesi(const FormAlanlari &alanlar);
};
