#include "pencere/pencere.h"

#include "temel/ayrik.h"
#include "temel/bitis.h"
#include "temel/saat.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

// ---- window controller

PencereDenetci &PencereDenetci::ornek() {
    static PencereDenetci *d = new PencereDenetci;
    return *d;
}

void PencereDenetci::kur(QQuickWindow *pencere) {
    if (_pencere) {
        _pencere->removeEventFilter(this);
        disconnect(_pencere, nullptr, this, nullptr);
    }
    _pencere = pencere;
    if (!pencere) return;
    _buyuktuMu = pencere->windowStates().testFlag(Qt::WindowMaximized);
    pencere->installEventFilter(this);
    connect(pencere, &QWindow::windowStateChanged, this, [this](Qt::WindowState) {
        const bool buyuk = buyukMu();
        if (buyuk != _buyuktuMu) {
            _buyuktuMu = buyuk;
            buyuk ? Q_EMIT buyudu() : Q_EMIT eskiBoyutaDondu();
        }
        Q_EMIT durumDegisti();
    });
}

bool PencereDenetci::tekrarYutulurMu(const QEvent *olay) {
    if (olay->type() != QEvent::KeyPress && olay->type() != QEvent::KeyRelease) return false;
    const auto *tus = static_cast<const QKeyEvent *>(olay);
    if (!tus->isAutoRepeat()) return false;
    switch (tus->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return true;
    default:
        return false;
    }
}

bool PencereDenetci::_tekrarMi(const QEvent *olay) {
    if (tekrarYutulurMu(olay)) return true;
    if (olay->type() != QEvent::KeyPress && olay->type() != QEvent::KeyRelease) return false;
    const auto *tus = static_cast<const QKeyEvent *>(olay);
    switch (tus->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
    case Qt::Key_Back:
        break;
    default:
        return false;
    }
    // Only keys from the keyboard itself (made-up events, as tests send, have no scan code and
    // may come within one millisecond).
    if (tus->nativeScanCode() == 0) return false;
    if (olay->type() == QEvent::KeyRelease) {
        _birakilanTus = tus->key();
        _birakmaZamani = tus->timestamp();
        _birakilanBasma = _basmaZamani;
        return false;
    }
    // The key was down for a while before that release (a click sent in one instant, as tests
    // do, is not a held key).
    const bool tekrar = tus->key() == _birakilanTus && tus->timestamp() == _birakmaZamani &&
                        _birakilanBasma != _birakmaZamani;
    _basmaZamani = tus->timestamp();
    return tekrar;
}

bool PencereDenetci::eventFilter(QObject *nesne, QEvent *olay) {
    if (nesne == _pencere && _tekrarMi(olay)) return true;
    if (nesne == _pencere && olay->type() == QEvent::Close && _engelle) {
        olay->ignore();
        Q_EMIT kapatmaIstendi();
        return true;
    }
    return QObject::eventFilter(nesne, olay);
}

bool PencereDenetci::tamMi() const {
    return _pencere && _pencere->windowStates().testFlag(Qt::WindowFullScreen);
}

void PencereDenetci::tamAyarla(bool tam) {
    if (!_pencere) return;
    if (tam) {
        _pencere->showFullScreen();
    } else {
        _pencere->setWindowStates(_pencere->windowStates() & ~Qt::WindowFullScreen);
        if (!_pencere->isVisible()) _pencere->show();
    }
}

bool PencereDenetci::buyukMu() const {
    return _pencere && _pencere->windowStates().testFlag(Qt::WindowMaximized);
}

void PencereDenetci::buyut() {
    if (_pencere) _pencere->showMaximized();
}

void PencereDenetci::eskiBoyut() {
    if (_pencere) _pencere->showNormal();
}

void PencereDenetci::kucult() {
    if (_pencere) _pencere->showMinimized();
}

void PencereDenetci::kapat() {
    if (!_pencere) return;
    // While prevented, only ask: the close handler's `yokEt` would otherwise run inside this
    // close(), and Qt ignores a close() nested in another.
    if (_engelle) {
        Q_EMIT kapatmaIstendi();
        return;
    }
    _pencere->close();
}

void PencereDenetci::suruklemeyeBasla() {
    if (_pencere) _pencere->startSystemMove();
}

void PencereDenetci::secenekleriUygula(const PencereSecenekleri &s) {
    if (!_pencere) return;
    Qt::WindowFlags bayraklar = Qt::Window;
    if (s.baslikCubuguGizli) bayraklar |= Qt::FramelessWindowHint;
    _pencere->setFlags(bayraklar);
    _pencere->setTitle(s.baslik);
    _pencere->setColor(s.arkaPlan);
    _pencere->setMinimumSize(s.enKucuk);
    _pencere->resize(s.boyut.expandedTo(s.enKucuk));
    if (s.ortala && _pencere->screen()) {
        const QRect alan = _pencere->screen()->availableGeometry();
        _pencere->setPosition(alan.center() - QPoint(_pencere->width() / 2, _pencere->height() / 2) + QPoint(1, 1));
    }
}

void PencereDenetci::boyutlandirmayaBasla(Qt::Edges kenarlar) {
    if (!_pencere || tamMi() || buyukMu() || !kenarlar) return;
    _pencere->startSystemResize(kenarlar);
}

void PencereDenetci::goster() {
    if (!_pencere) return;
    if (_pencere->isVisible()) {
        _pencere->show();
        return;
    }
    // Mapped fully transparent; the first frame the scene graph swaps makes it opaque. Should
    // no frame come (nothing to draw on), it is made opaque anyway after a while.
    QQuickWindow *pencere = _pencere;
    auto *baglam = new QObject(pencere);  // both ways end with it
    auto ac = [pencere, baglam] {
        pencere->setOpacity(1.0);
        baglam->deleteLater();
    };
    connect(pencere, &QQuickWindow::frameSwapped, baglam, ac, Qt::QueuedConnection);
    QTimer::singleShot(2000, baglam, ac);
    pencere->setOpacity(0.0);
    pencere->show();
}

void PencereDenetci::odakla() {
    if (_pencere) _pencere->requestActivate();
}

void PencereDenetci::oneGetir() {
    if (!_pencere || !_pencere->isVisible()) return;
    const Qt::WindowStates durum = _pencere->windowStates();
    if (durum.testFlag(Qt::WindowMinimized)) _pencere->setWindowStates(durum & ~Qt::WindowMinimized);
    _pencere->raise();
    _pencere->requestActivate();
}

void PencereDenetci::yokEt() {
    if (!_pencere) return;
    _engelle = false;
    _pencere->close();
}

// ---- the queue

namespace {

// Completion of one queued operation, awaited by the caller and by the next operation.
using Adim = Bitis;

std::shared_ptr<Adim> &sira() {
    static std::shared_ptr<Adim> s = [] {
        auto a = std::make_shared<Adim>();
        a->bitir();
        return a;
    }();
    return s;
}

QCoro::Task<> calistir(std::shared_ptr<Adim> onceki, std::shared_ptr<Adim> bu,
                       std::function<QCoro::Task<>()> islem) {
    auto once = bitmesiniBekle(onceki);
    co_await once;
    try {
        auto gorev = islem();
        co_await gorev;
    } catch (...) {
        // A failed window operation ends only itself; the queue goes on.
    }
    bu->bitir();
}

}  // namespace

bool Pencere::tam() {
    return PencereNesnesi::ornek()->_tam;
}

QCoro::Task<> Pencere::_kuyruga(std::function<QCoro::Task<>()> islem) {
    auto onceki = sira();
    auto bu = std::make_shared<Adim>();
    sira() = bu;
    ayrikCalistir(calistir(onceki, bu, std::move(islem)), "window operation");  // the queue keeps it going
    return bitmesiniBekle(bu);
}

QCoro::Task<> Pencere::tamEkran(bool v) {
    auto *n = PencereNesnesi::ornek();
    if (n->_tam != v) {
        n->_tam = v;
        Q_EMIT n->tamDegisti();
    }
    return _kuyruga(&Pencere::_uygula);
}

QCoro::Task<> Pencere::_uygula() {
    auto &d = PencereDenetci::ornek();
    const bool v = tam();
    if (d.tamMi() == v) co_return;
    if (v) {
        _buyuktu = d.buyukMu();
        if (_buyuktu) {
            d.eskiBoyut();
            auto bekleme = _bekle(false);
            co_await bekleme;
        }
        d.tamAyarla(true);
    } else {
        d.tamAyarla(false);
        if (_buyuktu) {
            _buyuktu = false;
            d.buyut();
            auto bekleme = _bekle(true);
            co_await bekleme;
        }
    }
}

QCoro::Task<> Pencere::buyutDegistir() {
    return _kuyruga([]() -> QCoro::Task<> {
        auto &d = PencereDenetci::ornek();
        if (tam() || d.tamMi()) co_return;
        const bool hedef = !d.buyukMu();
        hedef ? d.buyut() : d.eskiBoyut();
        auto bekleme = _bekle(hedef);
        co_await bekleme;
    });
}

QCoro::Task<> Pencere::_bekle(bool buyuk) {
    auto &d = PencereDenetci::ornek();
    for (int i = 0; i < 75; ++i) {
        if (d.buyukMu() == buyuk) break;
        auto ara = Saat::bekle(20);
        co_await ara;
    }
    auto son = Saat::bekle(40);
    co_await son;
}

// ---- QML face

PencereNesnesi *PencereNesnesi::ornek() {
    static PencereNesnesi *n = new PencereNesnesi;
    return n;
}

PencereNesnesi *PencereNesnesi::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(ornek(), QQmlEngine::CppOwnership);
    return ornek();
}

void PencereNesnesi::tamEkran(bool v) {
    ayrikCalistir(Pencere::tamEkran(v), "full screen");
}

void PencereNesnesi::degistir() {
    ayrikCalistir(Pencere::degistir(), "full screen");
}

void PencereNesnesi::buyutDegistir() {
    ayrikCalistir(Pencere::buyutDegistir(), "maximise");
}
