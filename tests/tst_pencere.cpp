// Window control on a real window under Xvfb and openbox: full screen and maximise through the
// queue of `Pencere`, the title bar following the window, its buttons and closing. Every state
// is checked both as Qt sees it and as the window manager has set it (_NET_WM_STATE via xprop).
#include "pencere/baslik_cubugu.h"
#include "temel/dil.h"
#include "pencere/pencere.h"
#include "main.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <QCoro/QCoroTask>

#include <xcb/xcb.h>

#include <array>
#include <atomic>

namespace {

enum class Hal { Normal, Buyuk, Tam };

// The window as another X client sees and drives it: window manager requests go through a
// connection of our own, as they would from a pager or a desktop shell.
class DisIstemci {
public:
    DisIstemci() {
        int ekran = 0;
        _b = xcb_connect(nullptr, &ekran);
        auto it = xcb_setup_roots_iterator(xcb_get_setup(_b));
        for (int i = 0; i < ekran; ++i) xcb_screen_next(&it);
        _kok = it.data->root;
    }
    ~DisIstemci() { xcb_disconnect(_b); }
    bool bagliMi() const { return xcb_connection_has_error(_b) == 0; }

    xcb_atom_t atom(const char *ad) {
        auto *yanit = xcb_intern_atom_reply(_b, xcb_intern_atom(_b, 0, uint16_t(qstrlen(ad)), ad), nullptr);
        const xcb_atom_t a = yanit ? yanit->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(yanit);
        return a;
    }

    // A client message to the root window, the way EWMH asks clients to talk to the manager.
    void yoneticiye(WId pencere, const char *tur, std::array<uint32_t, 5> veri) {
        xcb_client_message_event_t olay{};
        olay.response_type = XCB_CLIENT_MESSAGE;
        olay.format = 32;
        olay.window = xcb_window_t(pencere);
        olay.type = atom(tur);
        for (int i = 0; i < 5; ++i) olay.data.data32[i] = veri[i];
        xcb_send_event(_b, 0, _kok,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&olay));
        xcb_flush(_b);
    }

    void buyut(WId pencere, bool ekle) {
        yoneticiye(pencere, "_NET_WM_STATE",
                   {ekle ? 1u : 0u, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                    atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2u, 0u});
    }
    void kapat(WId pencere) { yoneticiye(pencere, "_NET_CLOSE_WINDOW", {0u, 2u, 0u, 0u, 0u}); }

private:
    xcb_connection_t *_b = nullptr;
    xcb_window_t _kok = 0;
};

QString calistir(const QString &program, const QStringList &argumanlar) {
    QProcess p;
    p.start(program, argumanlar);
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// _NET_WM_STATE of the window as the window manager has set it.
QStringList wmDurumu(WId pencere) {
    const QString cikti = calistir(QStringLiteral("xprop"),
                                   {QStringLiteral("-id"), QString::number(pencere), QStringLiteral("_NET_WM_STATE")});
    const int esit = cikti.indexOf(QLatin1Char('='));
    if (esit < 0) return {};
    QStringList durumlar;
    for (const QString &s : cikti.mid(esit + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty()) durumlar << s.trimmed();
    return durumlar;
}

// Completes the task within `ms` (the queue must never stall).
[[nodiscard]] bool bitir(QCoro::Task<> gorev, int ms = 5000) {
    return QTest::qWaitFor([&] { return gorev.isReady(); }, ms);
}

}  // namespace

class PencereTesti : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tamEkranGidisDonus_data();
    void tamEkranGidisDonus();
    void hizliIstekler_data();
    void hizliIstekler();
    void buyutDegistir_data();
    void buyutDegistir();
    void baslikCubuguIzler_data();
    void baslikCubuguIzler();
    void dugmeOdagiAlmaz_data();
    void dugmeOdagiAlmaz();
    void kapatma_data();
    void kapatma();
    void tutulanTus_data();
    void tutulanTus();

private:
    // `tamIstenen`: whether Pencere::tam() holds; by default, exactly in full screen.
    bool halde(Hal h, bool tamIstenen) const;
    QString aciklama() const;
    [[nodiscard]] bool yerles(Hal h, bool tamIstenen);
    [[nodiscard]] bool yerles(Hal h) { return yerles(h, h == Hal::Tam); }
    [[nodiscard]] bool baslat(Hal h);
    [[nodiscard]] bool dugmelerYerinde() const;
    QQuickItem *dugme(const char *ad) const { return _cubuk->findChild<QQuickItem *>(QLatin1String(ad)); }
    void tikla(QQuickItem *hedef, bool xdotoolIle);
    BaslikCubuguDurum *durum() const { return _cubuk->findChild<BaslikCubuguDurum *>(); }

    QQuickWindow *_pencere = nullptr;
    QQmlEngine *_motor = nullptr;
    QQuickItem *_cubuk = nullptr;
    QQuickItem *_odakli = nullptr;
    QRect _ilkGeometri;
    DisIstemci _x;
};

// The window is in `h` for Qt, for `Pencere` and for the window manager, at the matching size.
bool PencereTesti::halde(Hal h, bool tamIstenen) const {
    const Qt::WindowStates beklenen = h == Hal::Tam     ? Qt::WindowFullScreen
                                      : h == Hal::Buyuk ? Qt::WindowMaximized
                                                        : Qt::WindowNoState;
    if (_pencere->windowStates() != beklenen || Pencere::tam() != tamIstenen) return false;
    const QRect ekran = _pencere->screen()->geometry();
    const QRect kullanilir = _pencere->screen()->availableGeometry();
    const QRect g = _pencere->geometry();
    if (h == Hal::Tam && g != ekran) return false;
    if (h == Hal::Buyuk && g != kullanilir) return false;
    if (h == Hal::Normal && g.size() == ekran.size()) return false;
    const QStringList wm = wmDurumu(_pencere->winId());
    const bool wmTam = wm.contains(QLatin1String("_NET_WM_STATE_FULLSCREEN"));
    const bool wmBuyuk = wm.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) &&
                         wm.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
    const bool wmYarimBuyuk = wm.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) !=
                              wm.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
    return wmTam == (h == Hal::Tam) && wmBuyuk == (h == Hal::Buyuk) && !wmYarimBuyuk &&
           !wm.contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
}

QString PencereTesti::aciklama() const {
    QString s;
    QDebug(&s) << "states" << _pencere->windowStates() << "tam" << Pencere::tam() << "geometry"
               << _pencere->geometry() << "wm" << wmDurumu(_pencere->winId());
    return s;
}

// Reaches `h` within `ms` and stays there (no late flip from a stale window manager event).
bool PencereTesti::yerles(Hal h, bool tamIstenen) {
    if (!QTest::qWaitFor([&] { return halde(h, tamIstenen); }, 5000)) return false;
    QTest::qWait(300);
    return halde(h, tamIstenen);
}

bool PencereTesti::baslat(Hal h) {
    if (h == Hal::Buyuk) _pencere->showMaximized();
    return yerles(h);
}

// The button row is laid out for the current width (Row positions its children on a frame).
bool PencereTesti::dugmelerYerinde() const {
    return QTest::qWaitFor([&] {
        QQuickItem *k = dugme("kapatDugmesi");
        return k && qRound(k->mapToScene(QPointF(k->width(), 0)).x()) == _pencere->width();
    }, 3000);
}

void PencereTesti::tikla(QQuickItem *hedef, bool xdotoolIle) {
    QVERIFY(hedef);
    QVERIFY(dugmelerYerinde());
    const QPoint sahne = hedef->mapToScene(QPointF(hedef->width() / 2, hedef->height() / 2)).toPoint();
    if (!xdotoolIle) {
        QTest::mouseClick(_pencere, Qt::LeftButton, {}, sahne);
        return;
    }
    // A real pointer click through the X server (no --sync: it waits forever when the pointer
    // is already there).
    const QPoint ekran = _pencere->mapToGlobal(sahne);
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(ekran.x()),
                                       QString::number(ekran.y()),
                                       QStringLiteral("click"), QStringLiteral("1")});
    QVERIFY(p.waitForFinished(3000));
    QCOMPARE(p.exitCode(), 0);
}

void PencereTesti::initTestCase() {
    QVERIFY2(_x.bagliMi(), "no X display");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty(), "xprop missing");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool missing");
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Dil::kur(QStringLiteral("tr"));

    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    _pencere = new QQuickWindow;
    auto &d = PencereDenetci::ornek();
    d.kur(_pencere);
    d.secenekleriUygula(PencereSecenekleri{});
    // Shown the way the program shows it: mapped fully transparent, opaque only once the first
    // frame has been drawn, so no empty window is ever seen.
    std::atomic<int> kareler = 0;  // counted on the render thread
    int opakOlurkenKareler = -1;
    connect(_pencere, &QQuickWindow::frameSwapped, this, [&kareler] { ++kareler; }, Qt::DirectConnection);
    connect(_pencere, &QWindow::opacityChanged, this, [&](qreal o) {
        if (o == 1.0 && opakOlurkenKareler < 0) opakOlurkenKareler = kareler;
    });
    d.goster();
    QVERIFY(_pencere->isVisible());
    QCOMPARE(_pencere->opacity(), 0.0);
    QVERIFY(QTest::qWaitForWindowExposed(_pencere));
    QTRY_COMPARE(_pencere->opacity(), 1.0);
    QVERIFY2(opakOlurkenKareler >= 1, "made opaque before any frame was drawn");
    disconnect(_pencere, nullptr, this, nullptr);
    QVERIFY2(yerles(Hal::Normal), qPrintable(aciklama()));
    _ilkGeometri = _pencere->geometry();
    QCOMPARE(_ilkGeometri.size(), QSize(1280, 760));

    // The program's title bar, from the application's QML module.
    _motor = new QQmlEngine(this);
    _motor->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent bilesen(_motor, QUrl(QStringLiteral("qrc:/qt/qml/Pelinor/cekirdek/pencere/BaslikCubugu.qml")));
    _cubuk = qobject_cast<QQuickItem *>(bilesen.create());
    QVERIFY2(_cubuk, qPrintable(bilesen.errorString()));
    _cubuk->setParentItem(_pencere->contentItem());
    _cubuk->setParent(_pencere->contentItem());
    _cubuk->setWidth(_pencere->width());
    connect(_pencere, &QWindow::widthChanged, _cubuk, [this] { _cubuk->setWidth(_pencere->width()); });
    QVERIFY(durum());
    for (const char *ad : {"kucultDugmesi", "buyutDugmesi", "kapatDugmesi"}) QVERIFY2(dugme(ad), ad);
    QVERIFY(_cubuk->findChild<QQuickItem *>(QStringLiteral("suruklemeAlani")));

    // A focusable item beneath, standing for the screen below the title bar.
    _odakli = new QQuickItem(_pencere->contentItem());
    _odakli->setPosition(QPointF(0, 40));
    _odakli->setSize(QSizeF(200, 200));
}

void PencereTesti::init() {
    auto &d = PencereDenetci::ornek();
    d.kapanmayiEngelle(false);
    QVERIFY(bitir(Pencere::tamEkran(false)));
    if (!_pencere->isVisible()) {
        _pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(_pencere));
    }
    if (_pencere->windowStates() != Qt::WindowNoState) _pencere->showNormal();
    QVERIFY2(yerles(Hal::Normal), qPrintable(aciklama()));
    _pencere->setGeometry(_ilkGeometri);
    QTRY_COMPARE_WITH_TIMEOUT(_pencere->geometry(), _ilkGeometri, 5000);
    _pencere->requestActivate();
    QTRY_VERIFY_WITH_TIMEOUT(_pencere->isActive(), 5000);
}

void PencereTesti::cleanupTestCase() {
    PencereDenetci::ornek().kur(nullptr);
    delete _cubuk;
    delete _pencere;
}

// ---- full screen there and back

void PencereTesti::tamEkranGidisDonus_data() {
    QTest::addColumn<Hal>("baslangic");
    QTest::newRow("from normal") << Hal::Normal;
    QTest::newRow("from maximised") << Hal::Buyuk;
}

void PencereTesti::tamEkranGidisDonus() {
    QFETCH(Hal, baslangic);
    QVERIFY2(baslat(baslangic), qPrintable(aciklama()));
    QSignalSpy tamSinyali(PencereNesnesi::ornek(), &PencereNesnesi::tamDegisti);

    auto gorev = Pencere::tamEkran(true);
    QVERIFY(Pencere::tam());  // wanted at once, before the window has switched
    QCOMPARE(tamSinyali.count(), 1);
    QVERIFY(bitir(std::move(gorev)));
    QVERIFY2(yerles(Hal::Tam), qPrintable(aciklama()));
    QVERIFY(Pencere::tamMi());

    QVERIFY(bitir(Pencere::tamEkran(false)));
    QVERIFY2(yerles(baslangic), qPrintable(aciklama()));
    QCOMPARE(tamSinyali.count(), 2);
    if (baslangic == Hal::Normal) {
        const QRect g = _pencere->geometry();
        QVERIFY2(qAbs(g.x() - _ilkGeometri.x()) <= 2 && qAbs(g.y() - _ilkGeometri.y()) <= 2 &&
                     g.size() == _ilkGeometri.size(),
                 qPrintable(aciklama()));
    }
}

// ---- requests in quick succession, none awaited before the last

void PencereTesti::hizliIstekler_data() {
    // '+' full screen on, '-' off, '~' toggle (Pencere::degistir), 'b' maximise toggle.
    QTest::addColumn<Hal>("baslangic");
    QTest::addColumn<QString>("istekler");
    QTest::addColumn<Hal>("son");          // once the queue has drained
    QTest::addColumn<Hal>("cikinca");      // after leaving full screen again
    QTest::newRow("normal +-+") << Hal::Normal << "+-+" << Hal::Tam << Hal::Normal;
    QTest::newRow("normal +-") << Hal::Normal << "+-" << Hal::Normal << Hal::Normal;
    QTest::newRow("normal ~~~~~") << Hal::Normal << "~~~~~" << Hal::Tam << Hal::Normal;
    QTest::newRow("maximised +-+") << Hal::Buyuk << "+-+" << Hal::Tam << Hal::Buyuk;
    QTest::newRow("maximised +-+-") << Hal::Buyuk << "+-+-" << Hal::Buyuk << Hal::Buyuk;
    QTest::newRow("maximised ++") << Hal::Buyuk << "++" << Hal::Tam << Hal::Buyuk;
    QTest::newRow("maximised ~~~~~~") << Hal::Buyuk << "~~~~~~" << Hal::Buyuk << Hal::Buyuk;
    QTest::newRow("normal b+-") << Hal::Normal << "b+-" << Hal::Buyuk << Hal::Buyuk;
    QTest::newRow("normal +b") << Hal::Normal << "+b" << Hal::Tam << Hal::Normal;
    QTest::newRow("maximised +b-b") << Hal::Buyuk << "+b-b" << Hal::Normal << Hal::Normal;
}

void PencereTesti::hizliIstekler() {
    QFETCH(Hal, baslangic);
    QFETCH(QString, istekler);
    QFETCH(Hal, son);
    QFETCH(Hal, cikinca);
    QVERIFY2(baslat(baslangic), qPrintable(aciklama()));

    QCoro::Task<> sonGorev;
    for (QChar c : istekler) {
        switch (c.toLatin1()) {
        case '+': sonGorev = Pencere::tamEkran(true); break;
        case '-': sonGorev = Pencere::tamEkran(false); break;
        case '~': sonGorev = Pencere::degistir(); break;
        case 'b': sonGorev = Pencere::buyutDegistir(); break;
        }
    }
    QCOMPARE(Pencere::tam(), son == Hal::Tam);  // the wanted state is the last request's
    QVERIFY(bitir(std::move(sonGorev)));       // the queue runs in order: the last ends last
    QVERIFY2(yerles(son), qPrintable(aciklama()));

    QVERIFY(bitir(Pencere::tamEkran(false)));
    QVERIFY2(yerles(cikinca), qPrintable(aciklama()));
}

// ---- the maximise toggle

enum class TamEkran { Yok, Etkin, Istenmis, DisaridanBirakilmis };

void PencereTesti::buyutDegistir_data() {
    QTest::addColumn<Hal>("baslangic");
    QTest::addColumn<TamEkran>("tam");       // full screen asked for before the toggle, and how far
    QTest::addColumn<Hal>("ilk");            // after the toggle
    QTest::addColumn<Hal>("ikinci");         // after a second toggle, or leaving full screen
    QTest::newRow("normal") << Hal::Normal << TamEkran::Yok << Hal::Buyuk << Hal::Normal;
    QTest::newRow("maximised") << Hal::Buyuk << TamEkran::Yok << Hal::Normal << Hal::Buyuk;
    QTest::newRow("full screen active") << Hal::Normal << TamEkran::Etkin << Hal::Tam << Hal::Normal;
    QTest::newRow("full screen on its way") << Hal::Buyuk << TamEkran::Istenmis << Hal::Tam << Hal::Buyuk;
    // Wanted, but the window manager has taken the window out of full screen.
    QTest::newRow("full screen wanted, not active") << Hal::Normal << TamEkran::DisaridanBirakilmis
                                                    << Hal::Normal << Hal::Normal;
}

void PencereTesti::buyutDegistir() {
    QFETCH(Hal, baslangic);
    QFETCH(TamEkran, tam);
    QFETCH(Hal, ilk);
    QFETCH(Hal, ikinci);
    QVERIFY2(baslat(baslangic), qPrintable(aciklama()));

    if (tam != TamEkran::Yok) {
        auto gorev = Pencere::tamEkran(true);
        if (tam == TamEkran::Istenmis) {
            QVERIFY(!Pencere::tamMi());  // still leaving the maximised state
        } else {
            QVERIFY(bitir(std::move(gorev)));
            QVERIFY2(yerles(Hal::Tam), qPrintable(aciklama()));
        }
        if (tam == TamEkran::DisaridanBirakilmis) {
            _x.yoneticiye(_pencere->winId(), "_NET_WM_STATE",
                          {0u, _x.atom("_NET_WM_STATE_FULLSCREEN"), 0u, 2u, 0u});
            QVERIFY2(yerles(Hal::Normal, true), qPrintable(aciklama()));
        }
    }
    const bool tamIstenen = tam != TamEkran::Yok;
    QVERIFY(bitir(Pencere::buyutDegistir()));
    QVERIFY2(yerles(ilk, tamIstenen), qPrintable(aciklama()));

    QVERIFY(bitir(tamIstenen ? Pencere::tamEkran(false) : Pencere::buyutDegistir()));
    QVERIFY2(yerles(ikinci), qPrintable(aciklama()));
    if (ikinci == Hal::Normal) QCOMPARE(_pencere->geometry(), _ilkGeometri);
}

// ---- the title bar follows the window

enum class Yol { Qt, YoneticiIle, Kuyruk };

void PencereTesti::baslikCubuguIzler_data() {
    QTest::addColumn<Yol>("yol");
    QTest::newRow("showMaximized/showNormal") << Yol::Qt;
    QTest::newRow("window manager request") << Yol::YoneticiIle;
    QTest::newRow("Pencere::buyutDegistir") << Yol::Kuyruk;
}

void PencereTesti::baslikCubuguIzler() {
    QFETCH(Yol, yol);
    QQuickItem *b = dugme("buyutDugmesi");
    QVERIFY(b);
    const auto erisimAdi = [b] { return QQmlProperty(b, QStringLiteral("Accessible.name"), qmlContext(b)).read().toString(); };
    const auto degistir = [&](bool buyuk) {
        switch (yol) {
        case Yol::Qt: buyuk ? _pencere->showMaximized() : _pencere->showNormal(); break;
        case Yol::YoneticiIle: _x.buyut(_pencere->winId(), buyuk); break;
        case Yol::Kuyruk: QVERIFY(bitir(Pencere::buyutDegistir())); break;
        }
    };
    QSignalSpy sinyal(durum(), &BaslikCubuguDurum::buyukDegisti);

    for (bool buyuk : {true, false}) {
        const QString etiket = buyuk ? QStringLiteral("Önceki boyut") : QStringLiteral("Ekranı kapla");
        const int onceki = sinyal.count();
        degistir(buyuk);
        QTRY_COMPARE_WITH_TIMEOUT(durum()->buyuk(), buyuk, 5000);
        QVERIFY2(yerles(buyuk ? Hal::Buyuk : Hal::Normal), qPrintable(aciklama()));
        QCOMPARE(durum()->buyuk(), buyuk);
        QCOMPARE(sinyal.count(), onceki + 1);
        QCOMPARE(b->property("etiket").toString(), etiket);
        QCOMPARE(erisimAdi(), etiket);
    }
}

// ---- title bar buttons leave the keyboard focus where it is

void PencereTesti::dugmeOdagiAlmaz_data() {
    QTest::addColumn<bool>("xdotoolIle");
    QTest::newRow("QTest click") << false;
    QTest::newRow("X pointer click") << true;
}

void PencereTesti::dugmeOdagiAlmaz() {
    QFETCH(bool, xdotoolIle);
    _odakli->forceActiveFocus();
    QVERIFY(_odakli->hasActiveFocus());

    for (Hal h : {Hal::Buyuk, Hal::Normal}) {
        tikla(dugme("buyutDugmesi"), xdotoolIle);
        QVERIFY2(yerles(h), qPrintable(aciklama()));
        QCOMPARE(_pencere->activeFocusItem(), _odakli);
        QVERIFY(_odakli->hasActiveFocus());
    }
}

// ---- closing: prevented it only asks; allowed it closes

void PencereTesti::kapatma_data() {
    QTest::addColumn<bool>("yoneticiIle");   // through the window manager instead of the button
    QTest::addColumn<bool>("engelli");       // closing prevented
    QTest::addColumn<bool>("isleyici");      // the program's close handler answers the request
    QTest::addColumn<bool>("kapanir");
    QTest::newRow("button, prevented") << false << true << false << false;
    QTest::newRow("button, prevented, handler") << false << true << true << true;
    QTest::newRow("button, allowed") << false << false << false << true;
    QTest::newRow("window manager, prevented") << true << true << false << false;
    QTest::newRow("window manager, prevented, handler") << true << true << true << true;
    QTest::newRow("window manager, allowed") << true << false << false << true;
}

void PencereTesti::kapatma() {
    QFETCH(bool, yoneticiIle);
    QFETCH(bool, engelli);
    QFETCH(bool, isleyici);
    QFETCH(bool, kapanir);
    auto &d = PencereDenetci::ornek();
    d.kapanmayiEngelle(engelli);
    QSignalSpy istek(&d, &PencereDenetci::kapatmaIstendi);
    Kapanis kapanis;
    if (isleyici)
        connect(&d, &PencereDenetci::kapatmaIstendi, &kapanis, [&kapanis] { kapanis.onWindowClose(); });
    const WId kimlik = _pencere->winId();

    if (yoneticiIle)
        _x.kapat(kimlik);
    else
        tikla(dugme("kapatDugmesi"), true);

    QTRY_COMPARE_WITH_TIMEOUT(istek.count(), engelli ? 1 : 0, 5000);
    if (kapanir) {
        QTRY_VERIFY_WITH_TIMEOUT(!_pencere->isVisible(), 5000);
    } else {
        QTest::qWait(300);
        QVERIFY(_pencere->isVisible());
        QVERIFY(_pencere->isExposed());
        QCOMPARE(_pencere->winId(), kimlik);
        QVERIFY(calistir(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(kimlik)})
                    .contains(QLatin1String("IsViewable")));
    }
    QCOMPARE(istek.count(), engelli ? 1 : 0);
}

QTEST_MAIN(PencereTesti)
#include "tst_pencere.moc"

// A held key acts once: presses marked as repeats, and keyboard presses at the time stamp of the
// release just before (an unmarked repeat), are kept from the window for the keys that confirm or
// close.
void PencereTesti::tutulanTus_data() {
    QTest::addColumn<int>("tus");
    QTest::addColumn<QString>("olaylar");  // p/r: press/release at the time given; R: marked repeat
    QTest::addColumn<QString>("yutulan");  // one mark per event: y swallowed, - passed
    QTest::newRow("Enter pressed twice") << int(Qt::Key_Return) << "p10 r20 p90 r100" << "----";
    QTest::newRow("clicks in one instant") << int(Qt::Key_Return) << "p5 r5 p5 r5" << "----";
    QTest::newRow("Enter held, marked") << int(Qt::Key_Return) << "p10 R700 R740 r760" << "-yy-";
    QTest::newRow("Enter held, unmarked") << int(Qt::Key_Return) << "p10 r700 p700 r740 p740 r760" << "--y-y-";
    QTest::newRow("Space held, unmarked") << int(Qt::Key_Space) << "p10 r700 p700" << "--y";
    QTest::newRow("Esc held, unmarked") << int(Qt::Key_Escape) << "p10 r700 p700" << "--y";
    QTest::newRow("Down held, unmarked") << int(Qt::Key_Down) << "p10 r700 p700 R740" << "----";
    QTest::newRow("Enter held, made up (no scan code)") << int(Qt::Key_Return) << "p10 r700 p700 r760" << "----";
}

void PencereTesti::tutulanTus() {
    QFETCH(int, tus);
    QFETCH(QString, olaylar);
    QFETCH(QString, yutulan);
    auto &d = PencereDenetci::ornek();
    QString sonuc;
    for (const QString &o : olaylar.split(u' ')) {
        const bool birakma = o.startsWith(u'r');
        const quint32 taramaKodu = QString::fromLatin1(QTest::currentDataTag()).contains(u"made up") ? 0 : 36;
        QKeyEvent olay(birakma ? QEvent::KeyRelease : QEvent::KeyPress, tus, Qt::NoModifier, taramaKodu, 0, 0, QString(),
                       o.startsWith(u'R'));
        olay.setTimestamp(o.mid(1).toULongLong());
        sonuc += d._tekrarMi(&olay) ? u'y' : u'-';
    }
    QCOMPARE(sonuc, QString(yutulan).remove(u' '));
}
