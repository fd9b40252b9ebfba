// Window control: the window controller over the top-level window, and `Pencere`, which
// switches full screen and maximise through one queue of operations, each waiting until the
// window has really reached the state it asked for.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QQmlEngine>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

#include <QQuickWindow>

struct PencereSecenekleri {
    QSize boyut{1280, 760};
    bool ortala = true;
    QSize enKucuk{960, 580};
    QColor arkaPlan = Qt::black;
    QString baslik = QStringLiteral("Pelinor TV");
    bool baslikCubuguGizli = true;
};

// The window controller: every operation the program performs on its top-level window.
// Without a window (tests of logic) every query answers false and every change does nothing.
class PencereDenetci : public QObject {
    Q_OBJECT
public:
    static PencereDenetci &ornek();

    void kur(QQuickWindow *pencere);
    QQuickWindow *pencere() const { return _pencere; }

    bool tamMi() const;
    void tamAyarla(bool tam);
    bool buyukMu() const;
    void buyut();
    void eskiBoyut();
    void kucult();
    // Asks to close; while closing is prevented this only raises `kapatmaIstendi`.
    void kapat();
    void suruklemeyeBasla();
    // Starts the system's own resize from `kenarlar` (the frameless window's sizing frame); not
    // while full screen or maximised.
    void boyutlandirmayaBasla(Qt::Edges kenarlar);
    void kapanmayiEngelle(bool engelle) { _engelle = engelle; }
    bool kapanmaEngelliMi() const { return _engelle; }
    void secenekleriUygula(const PencereSecenekleri &s);
    // Shows the window once its first frame has been drawn: until then it is shown fully
    // transparent, so the user never sees it empty.
    void goster();
    void odakla();
    // Brings the shown window to the front with the keyboard focus, out of the task bar when
    // minimised, keeping maximised or full screen as they were. A window not shown yet is left
    // to the start-up, which shows and focuses it.
    void oneGetir();
    // Closes the window for good (closing must no longer be prevented); the event loop ends.
    void yokEt();

    // A held key acts once: the repeats of the keys that confirm, press or close (Enter, Space,
    // Esc, Back) never reach the window, so holding Enter on a menu entry cannot also confirm
    // the dialog it opens. Arrows and paging keys repeat as usual.
    static bool tekrarYutulurMu(const QEvent *olay);
    // The same for a repeat not marked as one: X reports a held key as release and press pairs
    // of one time stamp, and the marking misses some of them when the press has not arrived yet.
    // A press of one of those keys from the keyboard at the time of its own release just before
    // is such a repeat.
    bool _tekrarMi(const QEvent *olay);

Q_SIGNALS:
    void buyudu();
    void eskiBoyutaDondu();
    void durumDegisti();
    void kapatmaIstendi();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QPointer<QQuickWindow> _pencere;
    bool _engelle = false;
    bool _buyuktuMu = false;
    int _birakilanTus = 0;         // the last release of a key that acts once, and its time
    quint64 _birakmaZamani = 0;
    quint64 _birakilanBasma = 0;   // the time of the press that release ended
    quint64 _basmaZamani = 0;      // the time of the last press of such a key
};

class Pencere {
public:
    // Full screen is wanted. Listeners (the root frame) hear of a change at once.
    static bool tam();

    static QCoro::Task<> tamEkran(bool v);
    static QCoro::Task<> degistir() { return tamEkran(!tam()); }
    static bool tamMi() { return PencereDenetci::ornek().tamMi(); }
    static QCoro::Task<> buyutDegistir();

    // -- internals
    static QCoro::Task<> _uygula();
    static QCoro::Task<> _bekle(bool buyuk);
    // Appends an operation to the queue; completes when that operation has run.
    static QCoro::Task<> _kuyruga(std::function<QCoro::Task<>()> islem);
    static inline bool _buyuktu = false;
};

// QML face of `Pencere`.
class PencereNesnesi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Pencere)
    QML_SINGLETON
    Q_PROPERTY(bool tam READ tam NOTIFY tamDegisti)
public:
    static PencereNesnesi *ornek();
    static PencereNesnesi *create(QQmlEngine *, QJSEngine *);
    bool tam() const { return Pencere::tam(); }
    Q_INVOKABLE void tamEkran(bool v);
    Q_INVOKABLE void degistir();
    Q_INVOKABLE void buyutDegistir();

Q_SIGNALS:
    void tamDegisti();

private:
    friend class Pencere;
    // Private, so the engine takes the one process-wide instance from create().
    PencereNesnesi() = default;
    bool _tam = false;
};
