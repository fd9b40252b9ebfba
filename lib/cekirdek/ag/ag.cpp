#include "ag/ag.h"

#include "temel/saat.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QFutureInterface>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>

#include <memory>
#include <unordered_map>

namespace {

QNetworkRequest istekKur(const QUrl &adres, const Basliklar &basliklar) {
    QNetworkRequest istek(adres);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto &[ad, deger] : basliklar) istek.setRawHeader(ad, deger);
    return istek;
}

// Most bytes a reply buffers before they are taken from it: the network layer stops reading
// the socket there, so a body is only ever held once, here, and counted as it comes.
constexpr qint64 kOkumaTamponu = 1024 * 1024;

// Takes a reply's body as it arrives and ends the reply as soon as the body (or the length the
// server announces) exceeds `enFazla` bytes. Lives as long as the reply's signals can reach it.
class Govde {
public:
    Govde(QNetworkReply *ham, qint64 enFazla) : _ham(ham), _enFazla(enFazla) {
        ham->setReadBufferSize(kOkumaTamponu);
        // Once more after the event loop turned: a POST starts on the network thread only then,
        // and a bound set before that never reaches it (the network thread would then read the
        // whole answer, however long, before an abort gets there).
        QMetaObject::invokeMethod(
            ham, [ham] { ham->setReadBufferSize(kOkumaTamponu); }, Qt::QueuedConnection);
        _baglantilar[0] = QObject::connect(ham, &QNetworkReply::metaDataChanged, ham, [this] { _basliklar(); });
        _baglantilar[1] = QObject::connect(ham, &QNetworkReply::readyRead, ham, [this] { oku(); });
    }
    ~Govde() {
        for (const auto &b : _baglantilar) QObject::disconnect(b);
    }
    Govde(const Govde &) = delete;
    Govde &operator=(const Govde &) = delete;

    // Takes what the reply holds; also called once more when it has finished.
    void oku() {
        if (_asti) return;
        _basliklar();
        while (!_asti && _ham->bytesAvailable() > 0) {
            _veri += _ham->read(kOkumaTamponu);
            if (_veri.size() > _enFazla) _kes();
        }
    }
    bool asti() const { return _asti; }
    QByteArray al() { return std::move(_veri); }

private:
    void _basliklar() {
        if (_asti) return;
        const QVariant uzunluk = _ham->header(QNetworkRequest::ContentLengthHeader);
        if (uzunluk.isValid() && uzunluk.toLongLong() > _enFazla) _kes();
    }
    void _kes() {
        _asti = true;
        _veri = QByteArray();
        // Queued, so the reply ends outside its own signal.
        QMetaObject::invokeMethod(_ham, &QNetworkReply::abort, Qt::QueuedConnection);
    }

    QNetworkReply *_ham;
    const qint64 _enFazla;
    QByteArray _veri;
    bool _asti = false;
    QMetaObject::Connection _baglantilar[2];
};

// The answer of a finished reply.
HttpYanit yanitOku(QNetworkReply *ham, Govde &govde, bool sureDoldu, int sureMs) {
    govde.oku();
    HttpYanit y;
    y.durum = ham->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto hata = ham->error();
    // Qt reports an HTTP error status (400, 403, 500, ...) as an error of its own, but the
    // server did answer, and the body counts. Only network-layer errors (codes below 100:
    // refused, closed early, cancelled, ...) or no status at all mean no complete answer.
    const bool httpDurumu = hata >= 100;
    if (govde.asti()) {
        y.hata = QStringLiteral("answer too large: %1").arg(ham->url().toString());
        y.durum = 0;
    } else if (sureDoldu) {
        y.zamanAsimi = true;
        y.hata = QStringLiteral("time-out after %1 ms: %2").arg(sureMs).arg(ham->url().toString());
        y.durum = 0;
    } else if (hata != QNetworkReply::NoError && !(httpDurumu && y.durum > 0)) {
        y.hata = ham->errorString();
        y.durum = 0;
    } else {
        y.govde = govde.al();
    }
    return y;
}

// Waits for the reply or the deadline, whichever comes first; on the deadline the reply is
// aborted. The reply is deleted when done.
QCoro::Task<HttpYanit> bitir(QNetworkReply *ham, int sureMs, qint64 enFazla) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> yanit(ham, [](QNetworkReply *r) { r->deleteLater(); });
    Govde govde(ham, enFazla);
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
    co_return yanitOku(ham, govde, sureDoldu, sureMs);
}

// The download thread: a network manager of its own, so big bodies are received, buffered and
// copied without ever touching the interface thread.
class Indirici : public QObject {
public:
    static Indirici &ornek() {
        static Indirici *i = [] {
            auto *is = new QThread;
            is->setObjectName(QStringLiteral("indirici"));
            is->start();
            auto *yeni = new Indirici;
            yeni->moveToThread(is);
            // Torn down with the application: the manager goes on its own thread, then the thread.
            qAddPostRoutine([] {
                Indirici &d = ornek();
                QThread *t = d.thread();
                QMetaObject::invokeMethod(&d, [&d] { delete d._yonetici; d._yonetici = nullptr; },
                                          Qt::BlockingQueuedConnection);
                t->quit();
                t->wait();
            });
            return yeni;
        }();
        return *i;
    }

    // On the download thread.
    void basla(quint64 no, const QUrl &adres, const Basliklar &basliklar, int sureMs, qint64 enFazla,
               std::shared_ptr<QFutureInterface<HttpYanit>> sonuc) {
        if (!_yonetici) _yonetici = new QNetworkAccessManager;
        QNetworkReply *r = _yonetici->get(istekKur(adres, basliklar));
        _yanitlar.insert(no, r);
        _govdeler.emplace(no, std::make_unique<Govde>(r, enFazla));
        connect(r, &QNetworkReply::finished, this, [this, no, r, sureMs, sonuc] {
            const bool sureDoldu = _sureleri.remove(no);
            _yanitlar.remove(no);
            const auto govde = _govdeler.extract(no);
            sonuc->reportResult(yanitOku(r, *govde.mapped(), sureDoldu, sureMs));
            sonuc->reportFinished();
            r->deleteLater();
        });
    }

    // On the download thread: the deadline passed.
    void durdur(quint64 no) {
        if (QNetworkReply *r = _yanitlar.value(no)) {
            _sureleri.insert(no);
            r->abort();
        }
    }

private:
    QNetworkAccessManager *_yonetici = nullptr;
    QHash<quint64, QNetworkReply *> _yanitlar;
    std::unordered_map<quint64, std::unique_ptr<Govde>> _govdeler;
    QSet<quint64> _sureleri;
};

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

QCoro::Task<HttpYanit> Ag::al(QUrl adres, Basliklar basliklar, int sureMs, qint64 enFazla) {
    if (!adres.isValid() || adres.scheme().isEmpty()) co_return HttpYanit{0, {}, QStringLiteral("invalid address"), false};
    // (Awaited tasks are held in locals: this compiler destroys temporaries inside a co_await
    // expression twice.)
    QNetworkReply *yanit = yonetici().get(istekKur(adres, basliklar));
    auto bekleme = bitir(yanit, sureMs, enFazla);
    HttpYanit y = co_await bekleme;
    co_return y;
}

QCoro::Task<HttpYanit> Ag::gonder(QUrl adres, FormAlanlari alanlar, Basliklar basliklar, int sureMs,
                                  qint64 enFazla) {
    if (!adres.isValid() || adres.scheme().isEmpty()) co_return HttpYanit{0, {}, QStringLiteral("invalid address"), false};
    QNetworkRequest istek = istekKur(adres, basliklar);
    istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *yanit = yonetici().post(istek, formGovdesi(alanlar));
    auto bekleme = bitir(yanit, sureMs, enFazla);
    HttpYanit y = co_await bekleme;
    co_return y;
}

QCoro::Task<HttpYanit> Ag::alArkada(QUrl adres, Basliklar basliklar, int sureMs, qint64 enFazla) {
    if (!adres.isValid() || adres.scheme().isEmpty()) co_return HttpYanit{0, {}, QStringLiteral("invalid address"), false};
    static std::atomic<quint64> sayac{0};
    const quint64 no = ++sayac;
    auto sonuc = std::make_shared<QFutureInterface<HttpYanit>>();
    sonuc->reportStarted();
    QFuture<HttpYanit> gelecek = sonuc->future();
    Indirici *indirici = &Indirici::ornek();
    QMetaObject::invokeMethod(
        indirici,
        [indirici, no, adres, basliklar, sureMs, enFazla, sonuc] {
            indirici->basla(no, adres, basliklar, sureMs, enFazla, sonuc);
        },
        Qt::QueuedConnection);
    // The deadline runs on the clock service here; the download thread only aborts.
    Zamanlayici sinir;
    QObject::connect(&sinir, &Zamanlayici::doldu, &sinir, [indirici, no] {
        QMetaObject::invokeMethod(indirici, [indirici, no] { indirici->durdur(no); }, Qt::QueuedConnection);
    });
    sinir.baslat(sureMs);
    HttpYanit y = co_await gelecek;
    sinir.durdur();
    co_return y;
}

namespace {
// Most bytes the streamed GET buffers before it is read, and reads at once.
constexpr qint64 kAkisTamponu = 1024 * 1024;
constexpr qint64 kAkisParcasi = 256 * 1024;
}  // namespace

QCoro::Task<HttpYanit> Ag::akit(QUrl adres, Basliklar basliklar, int sessizlikMs,
                                std::function<bool(int, qint64)> basladi,
                                std::function<bool(const QByteArray &)> parca) {
    if (!adres.isValid() || adres.scheme().isEmpty()) co_return HttpYanit{0, {}, QStringLiteral("invalid address"), false};
    // The client and its reply go with deleteLater: this frame ends inside the reply's signal.
    auto *yonetici = new QNetworkAccessManager;
    QNetworkReply *ham = yonetici->get(istekKur(adres, basliklar));
    ham->setReadBufferSize(kAkisTamponu);
    bool sureDoldu = false, durduruldu = false, basladiMi = false;
    auto kes = [ham] { QMetaObject::invokeMethod(ham, &QNetworkReply::abort, Qt::QueuedConnection); };
    Zamanlayici sessizlik;
    QObject::connect(&sessizlik, &Zamanlayici::doldu, ham, [&sureDoldu, &durduruldu, kes] {
        if (durduruldu) return;
        sureDoldu = true;
        kes();
    });
    auto oku = [&] {
        if (durduruldu || sureDoldu) return;
        sessizlik.baslat(sessizlikMs);
        if (!basladiMi) {
            basladiMi = true;
            const QVariant uzunluk = ham->header(QNetworkRequest::ContentLengthHeader);
            if (!basladi(ham->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                         uzunluk.isValid() ? uzunluk.toLongLong() : -1)) {
                durduruldu = true;
                kes();
                return;
            }
        }
        while (ham->bytesAvailable() > 0) {
            if (!parca(ham->read(kAkisParcasi))) {
                durduruldu = true;
                kes();
                return;
            }
        }
    };
    const auto baglanti = QObject::connect(ham, &QNetworkReply::readyRead, ham, oku);
    sessizlik.baslat(sessizlikMs);
    if (!ham->isFinished()) co_await qCoro(ham, &QNetworkReply::finished);
    QObject::disconnect(baglanti);
    sessizlik.durdur();

    HttpYanit y;
    y.durum = ham->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto hata = ham->error();
    if (sureDoldu) {
        y.zamanAsimi = true;
        y.hata = QStringLiteral("no data for %1 ms: %2").arg(sessizlikMs).arg(ham->url().toString());
    } else if (durduruldu) {
        y.durduruldu = true;
        y.hata = QStringLiteral("stopped by the receiver");
    } else if (hata != QNetworkReply::NoError && !(hata >= 100 && y.durum > 0)) {
        y.hata = ham->errorString();
    } else if (y.durum > 0) {
        oku();  // what came with the end (and the status of a body-less answer)
        if (durduruldu) {
            y.durduruldu = true;
            y.hata = QStringLiteral("stopped by the receiver");
        }
    } else {
        y.hata = QStringLiteral("no answer");
    }
    if (!y.hata.isEmpty() && !y.durduruldu) y.durum = 0;
    yonetici->deleteLater();
    co_return y;
}
