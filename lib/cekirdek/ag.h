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

    static QByteArray formGovdesi(const FormAlanlari &alanlar);
};
