// What a screen's controller asks of the interface: screens on the root stack, dialogs, toasts
// and the keyboard focus. Controllers never touch QML objects; they hold an EkranArayuzu. The
// bridge below implements it (EkranBaglantisi.qml puts one in each screen); tests give a scripted fake.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class EkranArayuzu : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using QObject::QObject;

    // Pushes the screen `ad` on the root stack with the standard page transition, its inputs
    // set from `girdiler`; completes once it has been closed (at once when it could not open).
    virtual QCoro::Task<> it(QString ad, QVariantMap girdiler) = 0;
    // Replaces this screen (and anything above it) by the screen `ad`.
    virtual void degistir(QString ad, QVariantMap girdiler) = 0;
    // Closes this screen when it is the top one.
    virtual void kapat() = 0;
    // Replaces the whole root stack by the screens `adlar` (the last on top) with the inputs
    // `girdiler` (a map per screen), without transitions; the screens it held are destroyed.
    virtual void yiginiKur(QStringList adlar, QVariantList girdiler) = 0;
    // Opens the dialog `ad` over this screen; completes with its answer once it has closed, the
    // empty text when it was dismissed (Esc, a click outside, the screen going away).
    virtual QCoro::Task<QString> sor(QString ad, QVariantMap girdiler) = 0;
    // A toast in this screen's window (see `bildir`).
    virtual void bildir(QString metin) = 0;
    // Gives the keyboard focus to the screen's element called `nesneAdi`, or to the screen.
    virtual void odakla(QString nesneAdi) = 0;
};

// The shared context menu (MenuPenceresi) asked through `arayuz`, its top left corner at `nokta`
// in the window: completes with the chosen entry's "deger", the empty text when none was chosen.
// `secim` is the entry selected when it opens (else the first).
QCoro::Task<QString> menuSor(EkranArayuzu &arayuz, const QString &baslik, const QVariantList &ogeler, QPointF nokta,
                             const QString &secim = {});
// An entry of that menu: its value, its text, and the key hint drawn at its right.
QVariantMap menuSecenegi(const QString &deger, const QString &etiket, const QString &ipucu = {});
// A line of that menu that cannot be chosen: a heading ("baslik"), a note ("not") or a divider ("ayrac").
QVariantMap menuSatiri(const QString &tur, const QString &etiket = {});

namespace ekran_arayuzu_ic {
class Bekleyis;
}

// The implementation QML instantiates (EkranBaglantisi.qml): `ekran` is the screen item it
// serves. Screens go on the root screen stack (Gezgin's); a dialog that is a Popup opens over
// this screen, while a dialog that is an item goes on top of the root stack, over whatever screen
// shows, without a transition. A dialog answers with its `yanit` text: a Popup once it has
// closed, a stack dialog when it sends `kapandi()` (taken off the stack without it, it answers
// the empty text).
class EkranKoprusu : public EkranArayuzu {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *ekran READ ekran WRITE ekranAyarla NOTIFY ekranDegisti)
public:
    explicit EkranKoprusu(QObject *ebeveyn = nullptr);
    ~EkranKoprusu() override;

    QQuickItem *ekran() const { return _ekran; }
    void ekranAyarla(QQuickItem *ekran);

    QCoro::Task<> it(QString ad, QVariantMap girdiler) override;
    QCoro::Task<QString> sor(QString ad, QVariantMap girdiler) override;
    // Also callable from the screen's QML.
    Q_INVOKABLE void degistir(QString ad, QVariantMap girdiler) override;
    Q_INVOKABLE void kapat() override;
    void yiginiKur(QStringList adlar, QVariantList girdiler) override;
    Q_INVOKABLE void bildir(QString metin) override;
    Q_INVOKABLE void odakla(QString nesneAdi) override;

    // Where the QML of a screen or dialog name lives. A screen that does not exist yet opens
    // the shared "coming soon" screen, told which screen was asked for in `ekranAdi`.
    static QUrl adres(const QString &ad, QVariantMap *girdiler = nullptr);

    // A replacement of this screen (or of the whole stack) waits while another item is on top of
    // the stack (a panel message) or the stack is moving; true while one waits.
    bool _degisimBekliyor() const { return _bekleyenDegisim.has_value(); }

Q_SIGNALS:
    void ekranDegisti();

private Q_SLOTS:
    void _yiginDegisti();

private:
    // What a replacement puts in place: one screen, or the whole stack ([address, inputs, ...]).
    struct Degisim {
        QUrl adres;
        QVariantMap girdiler;
        std::optional<QVariantList> ekranlar;
    };

    std::shared_ptr<ekran_arayuzu_ic::Bekleyis> _yeniBekleyis(int *no);
    void _bitir(int no, const QString &yanit);
    // Does the waiting replacement when this screen is on top and the stack still; else keeps
    // listening to the stack until then.
    void _degistir();
    void _yigiIzle(QQuickItem *yigin);
    void _yiginIziniBirak();
    // A Popup dialog over the screen, or an item dialog on the stack; false when none opened.
    bool _pencereAc(int no, const QUrl &adres, const QVariantMap &girdiler);
    bool _yiginaPencere(int no, QQuickItem *yigin, const QUrl &adres, const QVariantMap &girdiler);

    QPointer<QQuickItem> _ekran;
    int _sonNo = 0;
    QHash<int, std::shared_ptr<ekran_arayuzu_ic::Bekleyis>> _bekleyenler;
    std::optional<Degisim> _bekleyenDegisim;
    QPointer<QQuickItem> _izlenenYigin;
    QList<QMetaObject::Connection> _yiginBaglari;
};
