#include "ag.h"

#include "saat.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>

#include <memory>

namespace {

QNetworkRequest istekKur(const QUrl &adres, const Basliklar &basliklar) {
    QNetworkRequest istek(adres);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto &[ad, deger] : basliklar) istek.setRawHeader(ad, deger);
    return istek;
}

// Waits for the reply or the deadline, whichever comes first; on the deadline the reply is
// aborted. The reply is deleted when done.
QCoro::Task<HttpYanit> bitir(QNetworkReply *ham, int sureMs) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> yanit(ham, [](QNetworkReply *r) { r->deleteLater(); });
    bool sureDoldu = false;
    Zamanlayici sinir;
    QObject::connect(&sinir, &Zamanlayici::doldu, ham, [&sureDoldu, ham] {
        sureDoldu = true;
        // Queued, so the reply finishes outside the timer's own signal.
        QMetaObject::invokeMethod(ham, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    sinir.baslat(sureMs);
    if (!ham->isFinished()) co_await qCoro(ham, &QNetworkReply::finished);
    sinir.durdur();

    HttpYanit y;
    y.durum = ham->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto hata = ham->error();
    // Qt reports an HTTP error status (400, 403, 500, ...) as an error of its own, but the
    // server did answer, and the body counts. Only network-layer errors (codes below 100:
    // refused, closed early, cancelled, ...) or no status at all mean no complete answer.
    const bool httpDurumu = hata >= 100;
    if (sureDoldu) {
        y.zamanAsimi = true;
        y.hata = QStringLiteral("time-out after %1 ms: %2").arg(sureMs).arg(ham->url().toString());
        y.durum = 0;
    } else if (hata != QNetworkReply::NoError && !(httpDurumu && y.durum > 0)) {
        y.hata = ham->errorString();
        y.durum = 0;
    } else {
        y.govde = ham->readAll();
    }
    co_return y;
}

}  // namespace

QNetworkAccessManager &Ag::yonetici() {
    static QNetworkAccessManager *y = [] {
        auto *m = new QNetworkAccessManager;
        m->setAutoDeleteReplies(false);
        return m;
    }();
    return *y;
}

QByteArray Ag::formGovdesi(const FormAlanlari &alanlar) {
    QByteArray govde;
    for (const auto &[ad, deger] : alanlar) {
        if (!govde.isEmpty()) govde += '&';
        govde += QUrl::toPercentEncoding(ad) + '=' + QUrl::toPercentEncoding(deger);
    }
    return govde;
}

QCoro::Task<HttpYanit> Ag::al(QUrl adres, Basliklar basliklar, int sureMs) {
    if (!adres.isValid() || adres.scheme().isEmpty()) co_return HttpYanit{0, {}, QStringLiteral("invalid address"), false};
    // (Awaited tasks are held in locals: this compiler destroys temporaries inside a co_await
    // expression twice.)
    QNetworkReply *yanit = yonetici().get(istekKur(adres, basliklar));
    auto bekleme = bitir(yanit, sureMs);
    HttpYanit y = co_await bekleme;
    co_return y;
}

QCoro::Task<HttpYanit> Ag::gonder(QUrl adres, FormAlanlari alanlar, Basliklar basliklar, int sureMs) {
    if (!adres.isValid() || adres.scheme().isEmpty()) co_return HttpYanit{0, {}, QStringLiteral("invalid address"), false};
    QNetworkRequest istek = istekKur(adres, basliklar);
    istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *yanit = yonetici().post(istek, formGovdesi(alanlar));
    auto bekleme = bitir(yanit, sureMs);
    HttpYanit y = co_await bekleme;
    co_return y;
}
