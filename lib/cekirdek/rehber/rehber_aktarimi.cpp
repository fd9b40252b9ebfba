#include "rehber/rehber_aktarimi.h"

#include "ag/ag.h"
#include "panel/panel.h"
#include "temel/ayrik.h"
#include "temel/bitis.h"
#include "temel/gizle.h"
#include "xtream/veri.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(rehberKaydi)

namespace {

// The download reads this much at a time, and stops reading while the worker has more than
// `kTavan` bytes of it still to take (the reply then holds at most its buffer).
constexpr qint64 kParca = 256 * 1024;
constexpr qint64 kTavan = 4 * 1024 * 1024;
constexpr qint64 kOkumaTamponu = 1024 * 1024;

// What the download and the worker share.
struct Ortak {
    std::atomic<qint64> bekleyen{0};    // bytes handed to the worker, not yet taken
    std::atomic<bool> bozuk{false};     // the worker found the file broken or cannot write
    bool durduruldu = false;            // (interface thread) the worker was ended early
    std::function<void()> yerAcildi;    // (called on the worker) it caught up: read on; set before it starts
    // Set by the worker before it reports the end.
    QString hata;
    QString yol;
};

// On the worker thread: decompresses, parses and writes what it is handed, in order.
class Isci : public QObject {
public:
    Isci(std::shared_ptr<Ortak> ortak, QString depoDosyasi, QList<Kanal> kanallar, qint64 enErken, qint64 enGec)
        : _ortak(std::move(ortak)), _depoDosyasi(std::move(depoDosyasi)), _kanallar(std::move(kanallar)),
          _enErken(enErken), _enGec(enGec) {}

    void parca(const QByteArray &p) {
        const qint64 kalan = _ortak->bekleyen.fetch_sub(p.size()) - p.size();
        if (!_ortak->bozuk) {
            if (!_okuyucu) _kur();
            if (_okuyucu && !_okuyucu->ekle(p)) _bozuldu(_okuyucu->hata());
            _yaz();
        }
        if (kalan + p.size() >= kTavan / 2 && kalan < kTavan / 2 && _ortak->yerAcildi) _ortak->yerAcildi();
    }

    // The file ended (`tamam`: as far as the download can tell, whole). Reports through `sonra`.
    void bitir(bool tamam, const QDateTime &aktarildi, const QString &kaynak, const std::function<void()> &sonra) {
        if (!_ortak->bozuk && tamam) {
            if (!_okuyucu) _kur();
            if (_okuyucu && !_okuyucu->bitir()) _bozuldu(_okuyucu->hata());
            _yaz();
            if (!_ortak->bozuk && _yazici) {
                if (_yazici->bitir(aktarildi, kaynak)) _ortak->yol = _yazici->yol();
                else _bozuldu(_yazici->hata());
            }
        }
        // Closed and, unless finished, removed here, on the thread that wrote it.
        _yazici.reset();
        _okuyucu.reset();
        sonra();
    }

    // Ends early: what it wrote goes, and its thread ends.
    void kapat() {
        _yazici.reset();
        _okuyucu.reset();
        QThread::currentThread()->quit();
    }

private:
    void _kur() {
        QSet<QString> kimlikler;
        for (const Kanal &k : std::as_const(_kanallar))
            if (!k.radyo && !k.epgId.trimmed().isEmpty()) kimlikler.insert(XmltvOkuyucu::anahtar(k.epgId));
        _kanallar.clear();
        _okuyucu = std::make_unique<XmltvOkuyucu>(_enErken, _enGec, std::move(kimlikler));
        _yazici = std::make_unique<RehberYazici>(_depoDosyasi);
        if (!_yazici->ac()) _bozuldu(_yazici->hata());
    }
    void _yaz() {
        if (!_okuyucu) return;
        for (const XmltvProgrami &p : _okuyucu->al()) {
            if (_ortak->bozuk) return;
            if (!_yazici->ekle(p)) _bozuldu(_yazici->hata());
        }
    }
    void _bozuldu(const QString &neden) {
        if (_ortak->bozuk.exchange(true)) return;
        _ortak->hata = neden;
    }

    std::shared_ptr<Ortak> _ortak;
    QString _depoDosyasi;
    QList<Kanal> _kanallar;
    qint64 _enErken, _enGec;
    std::unique_ptr<XmltvOkuyucu> _okuyucu;
    std::unique_ptr<RehberYazici> _yazici;
};

}  // namespace

RehberAktarimi &RehberAktarimi::ben() {
    static RehberAktarimi *a = new RehberAktarimi(RehberDeposu::ben());
    return *a;
}

RehberAktarimi::RehberAktarimi(RehberDeposu &depo, QObject *ebeveyn) : QObject(ebeveyn), _depo(depo) {
    connect(&_yeniden, &Zamanlayici::doldu, this, [this] { baslat(false); });
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &RehberAktarimi::durdur);
}

RehberAktarimi::~RehberAktarimi() {
    durdur();
}

void RehberAktarimi::durdur() {
    if (_durdur) std::exchange(_durdur, nullptr)();
}

void RehberAktarimi::_ilerlemeYaz(double deger) {
    if (qFuzzyCompare(deger + 1, _ilerleme + 1)) return;
    _ilerleme = deger;
    Q_EMIT ilerlemeDegisti();
}

void RehberAktarimi::baslat(bool zorla) {
    if (_calisiyor) return;
    const auto x = Veri::xtream;
    if (!x) return;
    // The account, not its password, tells one server's guide from another's.
    const QString kaynak = x->taban() + u'|' + x->kullanici();
    const QDateTime simdi = Saat::gecerli().tarih();
    QDateTime son;
    if (_sonKaynak == kaynak) son = _sonDeneme;
    if (_depo.dolu() && _depo.kaynak() == kaynak && (!son.isValid() || _depo.aktarildi() > son)) son = _depo.aktarildi();
    // (A last time ahead of now means the clock was set back: it does not count.)
    if (!zorla && son.isValid() && son <= simdi && son.msecsTo(simdi) < kAralikMs) {
        _yeniden.baslat(int(kAralikMs - son.msecsTo(simdi)));
        return;
    }
    _sonDeneme = simdi;
    _sonKaynak = kaynak;
    ayrikCalistir(_calistir(x->rehberAdresi(), Veri::kanallar, kaynak), "guide import");
}

QCoro::Task<> RehberAktarimi::_calistir(QUrl adres, QList<Kanal> kanallar, QString kaynak) {
    _yeniden.durdur();
    auto aktarma = aktar(std::move(adres), std::move(kanallar), std::move(kaynak));
    const QString hata = co_await aktarma;
    if (!hata.isEmpty()) qCWarning(rehberKaydi).noquote() << "guide import failed:" << Gizle::metin(hata);
    _yeniden.baslat(kAralikMs);
}

QCoro::Task<QString> RehberAktarimi::aktar(QUrl adres, QList<Kanal> kanallar, QString kaynak) {
    if (_calisiyor) co_return QStringLiteral("an import is under way");
    bool kimlikVar = false;
    for (const Kanal &k : std::as_const(kanallar))
        if (!k.radyo && !k.epgId.trimmed().isEmpty()) {
            kimlikVar = true;
            break;
        }
    if (!kimlikVar) co_return QStringLiteral("no channel names a guide channel");
    if (!adres.isValid() || adres.scheme().isEmpty()) co_return QStringLiteral("invalid address");

    _calisiyor = true;
    Q_EMIT calisiyorDegisti();
    _ilerlemeYaz(0);
    const QDateTime simdi = Saat::gecerli().tarih();
    const qint64 simdiSn = simdi.toSecsSinceEpoch();

    auto ortak = std::make_shared<Ortak>();
    auto *is = new QThread;
    is->setObjectName(QStringLiteral("rehber"));
    auto *isci = new Isci(ortak, _depo.dosya(), std::move(kanallar), simdiSn - kGeriSn, simdiSn + kIleriSn);
    isci->moveToThread(is);
    is->start(QThread::LowPriority);

    // The download: a client of its own, as for other long downloads (see Ag::akit).
    auto *yonetici = new QNetworkAccessManager;
    QNetworkRequest istek(adres);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto &[ad, deger] : Panel::uaBaslik()) istek.setRawHeader(ad, deger);
    QNetworkReply *ham = yonetici->get(istek);
    ham->setReadBufferSize(kOkumaTamponu);

    Bitis baglam;  // where the worker's calls to this thread arrive
    int durum = 0;
    qint64 duyurulan = -1, alinan = 0;
    bool basladi = false, sureDoldu = false, asti = false, kesildi = false;
    const qint64 enFazla = YanitSiniri::xmltv;
    auto kes = [ham, &kesildi] {
        kesildi = true;
        QMetaObject::invokeMethod(ham, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    Zamanlayici sessizlik;
    QObject::connect(&sessizlik, &Zamanlayici::doldu, ham, [&] {
        if (kesildi) return;
        sureDoldu = true;
        kes();
    });
    // Hands what the reply holds to the worker, as long as the worker keeps up (`hepsi`: all of
    // it, at the end).
    auto oku = [&](bool hepsi) {
        if (kesildi) return;
        if (ortak->bozuk) {
            kes();
            return;
        }
        if (!basladi) {
            basladi = true;
            durum = ham->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QVariant uzunluk = ham->header(QNetworkRequest::ContentLengthHeader);
            if (uzunluk.isValid()) duyurulan = uzunluk.toLongLong();
            if (durum != 200 || duyurulan > enFazla) {
                asti = duyurulan > enFazla;
                kes();
                return;
            }
        }
        while (ham->bytesAvailable() > 0 && (hepsi || ortak->bekleyen < kTavan)) {
            // (Quiet while the worker catches up is not the server's silence.)
            sessizlik.baslat(kSessizlikMs);
            const QByteArray p = ham->read(kParca);
            alinan += p.size();
            if (alinan > enFazla) {
                asti = true;
                kes();
                return;
            }
            ortak->bekleyen += p.size();
            QMetaObject::invokeMethod(isci, [isci, p] { isci->parca(p); }, Qt::QueuedConnection);
        }
        if (duyurulan > 0) _ilerlemeYaz(0.99 * double(std::min(alinan, duyurulan)) / double(duyurulan));
    };
    ortak->yerAcildi = [&baglam, &oku] {
        QMetaObject::invokeMethod(&baglam, [&oku] { oku(false); }, Qt::QueuedConnection);
    };
    _durdur = [ortak, is, isci, kes] {
        ortak->durduruldu = true;
        if (!ortak->bozuk.exchange(true)) ortak->hata = QStringLiteral("stopped");
        // After what it was handed (skipped now), so nothing is left half done.
        QMetaObject::invokeMethod(isci, [isci] { isci->kapat(); }, Qt::QueuedConnection);
        is->wait();
        kes();
    };
    const auto baglanti = QObject::connect(ham, &QNetworkReply::readyRead, ham, [&] {
        sessizlik.baslat(kSessizlikMs);
        oku(false);
    });
    sessizlik.baslat(kSessizlikMs);
    if (!ham->isFinished()) co_await qCoro(ham, &QNetworkReply::finished);
    QObject::disconnect(baglanti);
    oku(true);
    sessizlik.durdur();

    QString hata;
    const auto agHatasi = ham->error();
    if (sureDoldu) hata = QStringLiteral("no data for %1 ms").arg(kSessizlikMs);
    else if (asti) hata = QStringLiteral("answer too large");
    else if (durum != 200 && durum > 0) hata = QStringLiteral("HTTP %1").arg(durum);
    else if (ortak->bozuk) hata = QString();  // the worker's reason, below
    else if (agHatasi != QNetworkReply::NoError) hata = ham->errorString();
    else if (durum == 0) hata = QStringLiteral("no answer");
    else if (duyurulan >= 0 && alinan != duyurulan) hata = QStringLiteral("the guide was cut");

    // The worker takes what it was given, then the end.
    Bitis isciBitti;
    if (ortak->durduruldu) isciBitti.bitir();
    const bool tamam = hata.isEmpty() && !ortak->bozuk;
    if (!ortak->durduruldu)
        QMetaObject::invokeMethod(
        isci,
        [isci, tamam, simdi, kaynak, bitti = &isciBitti] {
            isci->bitir(tamam, simdi, kaynak, [bitti] { QMetaObject::invokeMethod(bitti, &Bitis::bitir, Qt::QueuedConnection); });
        },
        Qt::QueuedConnection);
    auto bekleme = bitmesiniBekle(&isciBitti);
    co_await bekleme;
    _durdur = nullptr;
    is->quit();
    is->wait();
    delete isci;
    delete is;
    ham->deleteLater();
    yonetici->deleteLater();

    if (hata.isEmpty() && ortak->bozuk) hata = ortak->hata;
    if (!hata.isEmpty() && !ortak->yol.isEmpty()) QFile::remove(ortak->yol);  // finished, but not to be used
    if (hata.isEmpty() && (ortak->yol.isEmpty() || !_depo.yerlestir(ortak->yol))) hata = QStringLiteral("the guide could not be stored");
    _sonHata = hata;
    if (hata.isEmpty()) _ilerlemeYaz(1);
    _calisiyor = false;
    Q_EMIT calisiyorDegisti();
    Q_EMIT bitti(hata);
    co_return hata;
}
