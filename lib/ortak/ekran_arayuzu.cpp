#include "ekran_arayuzu.h"

#include "bildirim.h"
#include "temel/bitis.h"

#include <QMetaMethod>

namespace ekran_arayuzu_ic {

// One request waiting for the QML half: a pushed screen to close, or a dialog to answer.
// Owned by the coroutine that waits and by the bridge until it is answered.
class Bekleyis : public Bitis {
public:
    QString yanit;
    void bitir(const QString &y) {
        if (bitti()) return;
        yanit = y;
        Bitis::bitir();
    }
};

}  // namespace ekran_arayuzu_ic

using ekran_arayuzu_ic::Bekleyis;

namespace {

const QString kKok = QStringLiteral("qrc:/qt/qml/Pelinor/");

QCoro::Task<QString> bekle(std::shared_ptr<Bekleyis> b) {
    auto bekleme = bitmesiniBekle(b.get());
    co_await bekleme;
    QString yanit = b->yanit;
    co_return yanit;
}

}  // namespace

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

EkranKoprusu::~EkranKoprusu() {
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
    if (girdiler) *girdiler = QVariantMap{{QStringLiteral("ekranAdi"), ad}};
    return QUrl(kKok + QStringLiteral("ortak/YakindaEkran.qml"));
}

std::shared_ptr<Bekleyis> EkranKoprusu::_yeniBekleyis(int *no) {
    auto b = std::make_shared<Bekleyis>();
    *no = ++_sonNo;
    _bekleyenler.insert(*no, b);
    return b;
}

void EkranKoprusu::_bitir(int no, const QString &yanit) {
    const auto b = _bekleyenler.take(no);
    if (b) b->bitir(yanit);
}

QCoro::Task<> EkranKoprusu::it(QString ad, QVariantMap girdiler) {
    int no = 0;
    auto b = _yeniBekleyis(&no);
    const QUrl url = adres(ad, &girdiler);
    if (isSignalConnected(QMetaMethod::fromSignal(&EkranKoprusu::itIstendi)))
        Q_EMIT itIstendi(no, url, girdiler);
    else
        _bitir(no, QString());  // no QML half: nothing can be pushed
    auto bekleme = bekle(b);
    co_await bekleme;
}

void EkranKoprusu::_itildi(int no, QObject *oge) {
    if (!oge) {
        _bitir(no, QString());
        return;
    }
    // The stack destroys the screens it created once they have been closed.
    connect(oge, &QObject::destroyed, this, [this, no] { _bitir(no, QString()); });
}

void EkranKoprusu::degistir(QString ad, QVariantMap girdiler) {
    const QUrl url = adres(ad, &girdiler);
    Q_EMIT degistirIstendi(url, girdiler);
}

void EkranKoprusu::kapat() {
    Q_EMIT kapatIstendi();
}

void EkranKoprusu::yiginiKur(QStringList adlar, QVariantList girdiler) {
    QVariantList ekranlar;
    for (qsizetype i = 0; i < adlar.size(); ++i) {
        QVariantMap g = girdiler.value(i).toMap();
        ekranlar << adres(adlar[i], &g) << g;
    }
    Q_EMIT yiginIstendi(ekranlar);
}

QCoro::Task<QString> EkranKoprusu::sor(QString ad, QVariantMap girdiler) {
    int no = 0;
    auto b = _yeniBekleyis(&no);
    if (isSignalConnected(QMetaMethod::fromSignal(&EkranKoprusu::soruIstendi)))
        Q_EMIT soruIstendi(no, adres(ad), girdiler);
    else
        _bitir(no, QString());
    auto bekleme = bekle(b);
    QString yanit = co_await bekleme;
    co_return yanit;
}

void EkranKoprusu::_yanitlandi(int no, const QString &yanit) {
    _bitir(no, yanit);
}

void EkranKoprusu::bildir(QString metin) {
    ::bildir(_ekran, metin);
}

void EkranKoprusu::odakla(QString nesneAdi) {
    if (!_ekran) return;
    QQuickItem *hedef = nesneAdi.isEmpty() ? _ekran.data() : _ekran->findChild<QQuickItem *>(nesneAdi);
    if (hedef) hedef->forceActiveFocus(Qt::OtherFocusReason);
}
