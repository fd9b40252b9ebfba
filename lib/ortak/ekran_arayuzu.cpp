/*
 * Turns a controller's requests into calls on the root stack and into dialogs, and QML's closing
 * signals back into finished awaits. it() and sor() register a numbered Bekleyis in
 * `_bekleyenler`, open their item and wait; the item's closing or destruction calls _bitir() with
 * that number, which ends the wait. degistir() and yiginiKur() instead leave one Degisim in
 * `_bekleyenDegisim`, and _degistir() carries it out once this screen is the stack's current item
 * and the stack is not busy, trying again when the stack signals a change.
 */
#include "ekran_arayuzu.h"

#include "bildirim.h"
#include "gezgin.h"
#include "temel/bitis.h"

#include <QJSEngine>
#include <QJSValue>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>

namespace ekran_arayuzu_ic {

// One request waiting for the QML half: a pushed screen to close, or a dialog to answer.
// Owned by the coroutine that waits and by the bridge until it is answered.
class Bekleyis : public Bitis {
public:
    QString yanit;
    // The first answer wins. The text is stored before the wait is ended, because bekle() reads it
    // as soon as it goes on.
    void bitir(const QString &y) {
        if (bitti()) return;
        yanit = y;
        Bitis::bitir();
    }
};

// Hears a dialog's closing signal ("closed()" of a Popup, "kapandi()" of a stack dialog): its
// signals are only known by name.
class PencereIzi : public QObject {
    Q_OBJECT
public:
    std::function<void()> eylem;
    using QObject::QObject;
public Q_SLOTS:
    void kapandi() {
        if (eylem) eylem();
    }
};

}  // namespace ekran_arayuzu_ic

using ekran_arayuzu_ic::Bekleyis;

namespace {

const QString kKok = QStringLiteral("qrc:/qt/qml/Pelinor/");

// The root stack's operation value `ad` ("Immediate"), looked up rather than assumed.
std::optional<int> yiginKipi(const QObject *yigin, const char *ad) {
    // An unknown enum or key gives nullopt, so each caller picks its own fallback: _degistir()
    // passes 0, _yiginaPencere() leaves the argument out.
    const QMetaObject *mo = yigin->metaObject();
    const int sira = mo->indexOfEnumerator("Operation");
    if (sira < 0) return std::nullopt;
    bool var = false;
    const int deger = mo->enumerator(sira).keyToValue(ad, &var);
    return var ? std::optional<int>(deger) : std::nullopt;
}

// Calls the stack's script function `islev` (StackView's push, pop and replace are not callable
// from C++ otherwise); the undefined value when it cannot be called.
QJSValue yiginCagir(QQuickItem *yigin, const char *islev, const QJSValueList &argumanlar) {
    QJSEngine *motor = yigin ? qjsEngine(yigin) : nullptr;
    if (!motor) return {};
    QJSValue y = motor->newQObject(yigin);
    // The script function needs the stack as its `this`. An error result is logged and still
    // returned; its toQObject() is null, which is how the callers that push notice the failure.
    const QJSValue sonuc = y.property(QLatin1String(islev)).callWithInstance(y, argumanlar);
    if (sonuc.isError()) qWarning().noquote() << "screen stack:" << islev << "failed:" << sonuc.toString();
    return sonuc;
}

QQuickItem *yigin() {
    return Gezgin::gezgin()->yigin();
}

// Takes the shared pointer by value: _bitir() drops the bridge's copy before answering, so this
// frame's copy keeps the answer alive until it is read.
QCoro::Task<QString> bekle(std::shared_ptr<Bekleyis> b) {
    auto bekleme = bitmesiniBekle(b.get());
    co_await bekleme;
    QString yanit = b->yanit;
    co_return yanit;
}

}  // namespace

// Not a coroutine itself: everything is copied into the map before it returns, so the reference
// arguments need not outlive the call.
QCoro::Task<QString> menuSor(EkranArayuzu &arayuz, const QString &baslik, const QVariantList &ogeler, QPointF nokta,
                             const QString &secim) {
    QVariantMap girdiler{{QStringLiteral("baslik"), baslik},
                         {QStringLiteral("ogeler"), ogeler},
                         {QStringLiteral("x"), nokta.x()},
                         {QStringLiteral("y"), nokta.y()}};
    if (!secim.isEmpty()) girdiler.insert(QStringLiteral("secim"), secim);
    return arayuz.sor(QStringLiteral("MenuPenceresi"), std::move(girdiler));
}

QVariantMap menuSecenegi(const QString &deger, const QString &etiket, const QString &ipucu) {
    QVariantMap m{{QStringLiteral("deger"), deger}, {QStringLiteral("etiket"), etiket}};
    if (!ipucu.isEmpty()) m.insert(QStringLiteral("ipucu"), ipucu);
    return m;
}

QVariantMap menuSatiri(const QString &tur, const QString &etiket) {
    return {{QStringLiteral("tur"), tur}, {QStringLiteral("etiket"), etiket}};
}

EkranKoprusu::EkranKoprusu(QObject *ebeveyn) : EkranArayuzu(ebeveyn) {}

// Each queued call holds its own shared pointer, so the waiting object outlives the hash. That
// object is also the call's context; with `this` as context the call would be dropped along with
// the bridge.
EkranKoprusu::~EkranKoprusu() {
    _yiginIziniBirak();
    // Whoever still waits hears "closed" from the event loop, not from inside this teardown.
    for (const auto &b : std::as_const(_bekleyenler))
        QMetaObject::invokeMethod(b.get(), [b] { b->bitir(QString()); }, Qt::QueuedConnection);
}

void EkranKoprusu::ekranAyarla(QQuickItem *ekran) {
    if (_ekran == ekran) return;
    _ekran = ekran;
    Q_EMIT ekranDegisti();
}

QUrl EkranKoprusu::adres(const QString &ad, QVariantMap *girdiler) {
    static const QHash<QString, QString> yollar = {
        {QStringLiteral("Acilis"), QStringLiteral("ekranlar/acilis/Acilis.qml")},
        {QStringLiteral("AnaEkran"), QStringLiteral("ekranlar/ana/AnaEkran.qml")},
        {QStringLiteral("CikisPenceresi"), QStringLiteral("ekranlar/ana/CikisPenceresi.qml")},
        {QStringLiteral("CanliEkran"), QStringLiteral("ekranlar/canli/CanliEkran.qml")},
        {QStringLiteral("KanalAramaPenceresi"), QStringLiteral("ekranlar/canli/KanalAramaPenceresi.qml")},
        {QStringLiteral("MenuPenceresi"), QStringLiteral("ortak/MenuPenceresi.qml")},
        {QStringLiteral("MesajPenceresi"), QStringLiteral("ortak/MesajPenceresi.qml")},
        {QStringLiteral("IcerikEkran"), QStringLiteral("ekranlar/icerik/IcerikEkran.qml")},
        {QStringLiteral("FilmDetay"), QStringLiteral("ekranlar/detay/FilmDetay.qml")},
        {QStringLiteral("DiziDetay"), QStringLiteral("ekranlar/detay/DiziDetay.qml")},
        {QStringLiteral("GuncellemePenceresi"), QStringLiteral("ekranlar/ayarlar/GuncellemePenceresi.qml")},
        {QStringLiteral("AyarlarEkran"), QStringLiteral("ekranlar/ayarlar/AyarlarEkran.qml")},
        {QStringLiteral("SifrePenceresi"), QStringLiteral("ekranlar/ayarlar/SifrePenceresi.qml")},
        {QStringLiteral("OnayPenceresi"), QStringLiteral("ortak/OnayPenceresi.qml")},
        {QStringLiteral("RadyoEkran"), QStringLiteral("ekranlar/radyo/RadyoEkran.qml")},
        {QStringLiteral("RehberEkran"), QStringLiteral("ekranlar/rehber/RehberEkran.qml")},
        {QStringLiteral("OynaticiEkran"), QStringLiteral("ekranlar/oynatici/OynaticiEkran.qml")},
    };
    const auto yol = yollar.constFind(ad);
    if (yol != yollar.constEnd()) return QUrl(kKok + *yol);
    // The caller's inputs were meant for another screen, so they are replaced whole, not added to:
    // asking for "X" with {a: 1} leaves {ekranAdi: "X"}.
    if (girdiler) *girdiler = QVariantMap{{QStringLiteral("ekranAdi"), ad}};
    return QUrl(kKok + QStringLiteral("ortak/YakindaEkran.qml"));
}

// Numbers count up from 1. Handlers carry the number instead of the object, so a late one simply
// finds nothing in the hash.
std::shared_ptr<Bekleyis> EkranKoprusu::_yeniBekleyis(int *no) {
    auto b = std::make_shared<Bekleyis>();
    *no = ++_sonNo;
    _bekleyenler.insert(*no, b);
    return b;
}

void EkranKoprusu::_bitir(int no, const QString &yanit) {
    // Taken out before it is answered: a second closing signal for the same number gets a null
    // pointer and does nothing, and the hash is already settled should the waiting coroutine go on
    // from inside bitir().
    const auto b = _bekleyenler.take(no);
    if (b) b->bitir(yanit);
}

QCoro::Task<> EkranKoprusu::it(QString ad, QVariantMap girdiler) {
    int no = 0;
    auto b = _yeniBekleyis(&no);
    // Must come before the push, since it may swap the inputs for those of the placeholder screen.
    const QUrl url = adres(ad, &girdiler);
    QQuickItem *y = yigin();
    QJSEngine *motor = y ? qjsEngine(y) : nullptr;
    QObject *oge = motor ? yiginCagir(y, "push", {QJSValue(url.toString()), motor->toScriptValue(girdiler)}).toQObject()
                         : nullptr;
    if (oge)
        // The stack destroys the screens it created once they have been closed.
        connect(oge, &QObject::destroyed, this, [this, no] { _bitir(no, QString()); });
    else
        _bitir(no, QString());  // nothing could be pushed
    // When nothing was pushed, `b` is already finished and this wait ends at once.
    auto bekleme = bekle(b);
    co_await bekleme;
}

void EkranKoprusu::degistir(QString ad, QVariantMap girdiler) {
    const QUrl url = adres(ad, &girdiler);
    // There is one slot: a newer request overwrites one that still waits. The nullopt marks a
    // single screen rather than a whole stack.
    _bekleyenDegisim = Degisim{url, girdiler, std::nullopt};
    _degistir();
}

void EkranKoprusu::yiginiKur(QStringList adlar, QVariantList girdiler) {
    QVariantList ekranlar;
    for (qsizetype i = 0; i < adlar.size(); ++i) {
        // A screen without a map of its own gets an empty one, as value() tolerates an index past
        // the end.
        QVariantMap g = girdiler.value(i).toMap();
        // The address goes first because adres() may rewrite `g`; C++17 evaluates the operands of
        // << from left to right. Two screens give [address 0, inputs 0, address 1, inputs 1].
        ekranlar << adres(adlar[i], &g) << g;
    }
    _bekleyenDegisim = Degisim{QUrl(), QVariantMap(), ekranlar};
    _degistir();
}

void EkranKoprusu::_degistir() {
    QQuickItem *y = yigin();
    if (!_bekleyenDegisim) {
        _yiginIziniBirak();
        return;
    }
    // Listening starts before the checks, because each early return below that finds a stack
    // counts on its next change to bring us back here.
    _yigiIzle(y);
    // `_ekran` is tested on its own since an empty stack's null current item would equal a null
    // screen.
    if (!y || y->property("busy").toBool() || y->property("currentItem").value<QQuickItem *>() != _ekran ||
        !_ekran)
        return;
    QJSEngine *motor = qjsEngine(y);
    if (!motor) return;
    // The request is taken out and the connections dropped before the stack is touched: the
    // replacement changes the very properties listened to, and must not be started twice.
    const Degisim d = *std::exchange(_bekleyenDegisim, std::nullopt);
    _yiginIziniBirak();
    // The new screen takes this one's place at once (it fades itself in).
    QJSValue hemen = QJSValue(yiginKipi(y, "Immediate").value_or(0));
    if (d.ekranlar) {
        QJSValue dizi = motor->newArray(uint(d.ekranlar->size()));
        for (qsizetype i = 0; i < d.ekranlar->size(); ++i) {
            const QVariant &v = d.ekranlar->at(i);
            // Even places hold addresses, odd ones input maps, as yiginiKur() laid them out.
            dizi.setProperty(quint32(i), i % 2 == 0 ? QJSValue(v.toUrl().toString()) : motor->toScriptValue(v.toMap()));
        }
        // The null target makes the stack replace all its items, not just the top one.
        yiginCagir(y, "replace", {QJSValue(QJSValue::NullValue), dizi, hemen});
    } else {
        // Without a target only the top item is replaced, which the check above made sure is this
        // screen.
        yiginCagir(y, "replace", {QJSValue(d.adres.toString()), motor->toScriptValue(d.girdiler), hemen});
    }
}

void EkranKoprusu::_yigiIzle(QQuickItem *y) {
    // Called on every attempt, so a stack already listened to must not be connected a second time.
    if (_izlenenYigin == y && !_yiginBaglari.isEmpty()) return;
    _yiginIziniBirak();
    _izlenenYigin = y;
    if (!y) return;
    const QMetaObject *mo = y->metaObject();
    // The stack is only known as a QQuickItem, so signals and slot are matched through the
    // meta-object. The slot's name here is text: renaming the slot means changing it too.
    const QMetaMethod yuva = metaObject()->method(metaObject()->indexOfSlot("_yiginDegisti()"));
    for (const char *ad : {"currentItem", "busy"}) {
        const QMetaProperty ozellik = mo->property(mo->indexOfProperty(ad));
        if (ozellik.hasNotifySignal()) _yiginBaglari << connect(y, ozellik.notifySignal(), this, yuva);
    }
}

// One change of the stack may fire both signals and queue two runs; once the first has done the
// replacement, the second finds nothing waiting and returns.
void EkranKoprusu::_yiginDegisti() {
    // Not from inside the stack's own change: it refuses to be changed then.
    QMetaObject::invokeMethod(this, &EkranKoprusu::_degistir, Qt::QueuedConnection);
}

void EkranKoprusu::_yiginIziniBirak() {
    for (const auto &b : std::as_const(_yiginBaglari)) disconnect(b);
    _yiginBaglari.clear();
    _izlenenYigin = nullptr;
}

void EkranKoprusu::kapat() {
    QQuickItem *y = yigin();
    // The bottom screen is never popped, and a screen covered by another item stays. Unlike a
    // replacement, a refused closing is not kept for later.
    if (y && _ekran && y->property("depth").toInt() > 1 && y->property("currentItem").value<QQuickItem *>() == _ekran)
        yiginCagir(y, "pop", {});
}

QCoro::Task<QString> EkranKoprusu::sor(QString ad, QVariantMap girdiler) {
    // The dialogs that go on the stack rather than over the screen.
    static const QStringList yigindakiler{QStringLiteral("MesajPenceresi")};
    int no = 0;
    auto b = _yeniBekleyis(&no);
    const bool acildi = yigindakiler.contains(ad) ? _yiginaPencere(no, yigin(), adres(ad), girdiler)
                                                  : _pencereAc(no, adres(ad), girdiler);
    // Without this the caller would wait forever, as no item exists whose closing could answer.
    if (!acildi) _bitir(no, QString());
    auto bekleme = bekle(b);
    QString yanit = co_await bekleme;
    co_return yanit;
}

bool EkranKoprusu::_pencereAc(int no, const QUrl &url, const QVariantMap &girdiler) {
    QQmlEngine *motor = _ekran ? qmlEngine(_ekran) : nullptr;
    if (!motor) return false;
    QQmlComponent bilesen(motor, url);
    QVariantMap ozellikler = girdiler;
    // Shows the dialog over the screen, and overrides a "parent" among the caller's inputs.
    // Ownership is separate and is set by setParent() below.
    ozellikler.insert(QStringLiteral("parent"), QVariant::fromValue(_ekran.data()));
    QObject *pencere = bilesen.isReady() ? bilesen.createWithInitialProperties(ozellikler, qmlContext(this)) : nullptr;
    if (!pencere) {
        qWarning().noquote() << "dialog could not be created:" << bilesen.errorString();
        return false;
    }
    // The text-based connect below would only fail at run time, leaving the request without an
    // answer, so the signal is checked for first.
    if (pencere->metaObject()->indexOfSignal("closed()") < 0) {
        qWarning().noquote() << "dialog" << url.toString() << "is not a Popup";
        delete pencere;
        return false;
    }
    pencere->setParent(_ekran);
    QPointer<QObject> izlenen = pencere;
    auto *iz = new ekran_arayuzu_ic::PencereIzi(pencere);
    iz->eylem = [this, no, izlenen] {
        if (!izlenen) return;
        Gezgin::gezgin()->pencereKapandi(izlenen);
        _bitir(no, izlenen->property("yanit").toString());
        // Deleted later, because the dialog is still inside its own closed() signal here.
        izlenen->deleteLater();
    };
    connect(pencere, SIGNAL(closed()), iz, SLOT(kapandi()));
    // The mouse back button closes the newest dialog first.
    Gezgin::gezgin()->pencereAcildi(pencere);
    // Opened last, so that the closing handler and the back button's list are in place before the
    // dialog can close.
    QMetaObject::invokeMethod(pencere, "open");
    return true;
}

bool EkranKoprusu::_yiginaPencere(int no, QQuickItem *y, const QUrl &url, const QVariantMap &girdiler) {
    QJSEngine *motor = y ? qjsEngine(y) : nullptr;
    if (!motor) return false;
    // Where the keyboard focus was, to give it back when the dialog has gone.
    QPointer<QQuickItem> oncekiOdak = y->window() ? y->window()->activeFocusItem() : nullptr;
    QJSValueList argumanlar{QJSValue(url.toString()), motor->toScriptValue(girdiler)};
    if (const auto hemen = yiginKipi(y, "Immediate")) argumanlar << QJSValue(*hemen);
    QPointer<QObject> pencere = yiginCagir(y, "push", argumanlar).toQObject();
    if (!pencere) return false;
    // Queued: whoever asked goes on only once the dialog's own handlers have run and it is off
    // the stack.
    auto bitir = [this, no, oncekiOdak](const QString &yanit) {
        QMetaObject::invokeMethod(
            this,
            [this, no, oncekiOdak, yanit] {
                // Both the closing signal and the destruction may queue an answer. The one queued
                // first is used; the other stops here, before it could move the focus again.
                if (!_bekleyenler.contains(no)) return;
                if (oncekiOdak && oncekiOdak->isVisible()) oncekiOdak->forceActiveFocus();
                _bitir(no, yanit);
            },
            Qt::QueuedConnection);
    };
    auto *iz = new ekran_arayuzu_ic::PencereIzi(this);
    iz->eylem = [pencere, bitir, iz] {
        // `yanit` is read now, while the dialog exists; the queued part carries only the text.
        if (pencere) bitir(pencere->property("yanit").toString());
        iz->deleteLater();
    };
    connect(pencere, SIGNAL(kapandi()), iz, SLOT(kapandi()));
    // Covers a dialog taken off the stack without an answer: its properties can no longer be read,
    // so the answer is empty. After a kapandi() this comes second and changes nothing.
    connect(pencere, &QObject::destroyed, iz, [bitir, iz] {
        bitir(QString());
        iz->deleteLater();
    });
    return true;
}

void EkranKoprusu::bildir(QString metin) {
    ::bildir(_ekran, metin);
}

void EkranKoprusu::odakla(QString nesneAdi) {
    if (!_ekran) return;
    // An empty name means the screen itself; a name that is not found leaves the focus where it
    // was.
    QQuickItem *hedef = nesneAdi.isEmpty() ? _ekran.data() : _ekran->findChild<QQuickItem *>(nesneAdi);
    if (hedef) hedef->forceActiveFocus(Qt::OtherFocusReason);
}

#include "ekran_arayuzu.moc"
