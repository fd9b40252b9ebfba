// What a screen's controller asks of the interface: screens on the root stack, dialogs, toasts
// and the keyboard focus. Controllers never touch QML objects; they hold an EkranArayuzu. The
// QML side implements it (EkranKoprusu inside EkranBaglantisi.qml); tests give a scripted fake.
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

// The implementation QML instantiates: `ekran` is the screen item it serves. Pushing, replacing
// and dialogs are done by the QML half (StackView's operations are script functions), which
// hears the requests below and reports back through the underscore operations.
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

    // -- reports of the QML half
    // The screen of request `no` was pushed (null: it could not be created).
    Q_INVOKABLE void _itildi(int no, QObject *oge);
    // The dialog of request `no` closed with `yanit`.
    Q_INVOKABLE void _yanitlandi(int no, const QString &yanit);

Q_SIGNALS:
    void ekranDegisti();
    void itIstendi(int no, const QUrl &adres, const QVariantMap &girdiler);
    void degistirIstendi(const QUrl &adres, const QVariantMap &girdiler);
    void kapatIstendi();
    // [address, inputs, address, inputs, ...], the last on top.
    void yiginIstendi(const QVariantList &ekranlar);
    void soruIstendi(int no, const QUrl &adres, const QVariantMap &girdiler);

private:
    std::shared_ptr<ekran_arayuzu_ic::Bekleyis> _yeniBekleyis(int *no);
    void _bitir(int no, const QString &yanit);

    QPointer<QQuickItem> _ekran;
    int _sonNo = 0;
    QHash<int, std::shared_ptr<ekran_arayuzu_ic::Bekleyis>> _bekleyenler;
};
