/*
 * Runs timers on a replaceable clock. Starting a timer registers it with the clock current at that
 * moment, and it stays with that clock until it stops; the clock calls _doldu when the time is up,
 * which emits the signal. The real clock hands the waiting to a QTimer, while the virtual one
 * keeps a list and fires from it only inside ilerlet.
 */
#include "temel/saat.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <QCoro/QCoroSignal>

#include <algorithm>

namespace {
GercekSaat &gercekSaat() {
    static GercekSaat saat;
    return saat;
}
Saat *gecerliSaat = nullptr;
}  // namespace

Zamanlayici::Zamanlayici(QObject *ebeveyn) : QObject(ebeveyn) {}

Zamanlayici::~Zamanlayici() {
    durdur();
}

void Zamanlayici::baslat(int ms) {
    // Leaves the old clock first, so a restart never queues the timer twice.
    durdur();
    _aralik = std::max(0, ms);
    _saat = &Saat::gecerli();
    _etkin = true;
    _saat->_kur(this);
}

void Zamanlayici::durdur() {
    if (!_etkin) return;
    _etkin = false;
    if (_saat) _saat->_birak(this);
    _saat = nullptr;
}

void Zamanlayici::_doldu() {
    if (!_etkin) return;
    // A single-shot timer is released before the signal, so a slot may start it again without that
    // start being undone here.
    if (_tek) {
        _etkin = false;
        if (_saat) _saat->_birak(this);
        _saat = nullptr;
    }
    Q_EMIT doldu();
}

Saat::~Saat() = default;

Saat &Saat::gecerli() {
    return gecerliSaat ? *gecerliSaat : gercekSaat();
}

void Saat::ayarla(Saat *saat) {
    gecerliSaat = saat;
}

QCoro::Task<> Saat::bekle(int ms) {
    Zamanlayici z;
    z.baslat(ms);
    co_await qCoro(&z, &Zamanlayici::doldu);
}

qint64 GercekSaat::simdiMs() const {
    static QElapsedTimer baslangic = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Counts from the first call, so only differences between readings mean anything.
    return baslangic.elapsed();
}

QDateTime GercekSaat::tarih() const {
    return QDateTime::currentDateTime();
}

void GercekSaat::_kur(Zamanlayici *z) {
    if (!z->_qt) {
        z->_qt = new QTimer(z);
        z->_qt->setTimerType(Qt::PreciseTimer);
        QObject::connect(z->_qt, &QTimer::timeout, z, &Zamanlayici::_doldu);
    }
    z->_qt->setSingleShot(z->_tek);
    z->_qt->start(z->_aralik);
}

void GercekSaat::_birak(Zamanlayici *z) {
    if (z->_qt) z->_qt->stop();
}

SanalSaat::SanalSaat(QDateTime baslangic) : _baslangic(std::move(baslangic)) {}

SanalSaat::~SanalSaat() {
    // Timers may outlive the clock; cutting the link keeps their durdur from calling into it.
    for (auto &z : _bekleyenler)
        if (z) z->_saat = nullptr, z->_etkin = false;
}

void SanalSaat::_kur(Zamanlayici *z) {
    z->_vakit = _simdi + z->_aralik;
    z->_sira = ++_sayac;
    _bekleyenler.emplace_back(z);
}

void SanalSaat::_birak(Zamanlayici *z) {
    std::erase_if(_bekleyenler, [z](const QPointer<Zamanlayici> &p) { return p.isNull() || p == z; });
}

void SanalSaat::ilerlet(qint64 ms) {
    const qint64 hedef = _simdi + std::max<qint64>(0, ms);
    for (;;) {
        QCoreApplication::sendPostedEvents();
        // Deleted timers must go before the search below dereferences the entries.
        std::erase_if(_bekleyenler, [](const QPointer<Zamanlayici> &p) { return p.isNull(); });
        auto siradaki = std::min_element(_bekleyenler.begin(), _bekleyenler.end(), [](const auto &a, const auto &b) {
            return a->_vakit != b->_vakit ? a->_vakit < b->_vakit : a->_sira < b->_sira;
        });
        if (siradaki == _bekleyenler.end() || (*siradaki)->_vakit > hedef) break;
        // Copied because _doldu can change the list and invalidate the iterator.
        QPointer<Zamanlayici> z = *siradaki;
        // Slots see the due time as the current time. With a repeating 10 ms timer, ilerlet(25)
        // fires at 10 and 20 and ends at 25, the next being due at 30.
        _simdi = std::max(_simdi, z->_vakit);
        if (!z->_tek) {
            // A repeating timer is due again one interval later (at least 1 ms, so a zero
            // interval cannot spin forever within one step).
            z->_vakit = _simdi + std::max(1, z->_aralik);
            z->_sira = ++_sayac;
        }
        z->_doldu();
    }
    _simdi = hedef;
    QCoreApplication::sendPostedEvents();
}
