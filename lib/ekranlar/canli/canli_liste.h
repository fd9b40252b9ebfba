// The live TV screen's lists part: the categories and the channels of the selected one, the
// selection in both, locating a channel, and the search over "__tum__" (its names folded once and
// kept between keystrokes). It reads the playing channel from the playback part to mark its row.
#pragma once

#include "kanal_modeli.h"
#include "temel/kayitlar.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <optional>

class CanliOynatma;

// What the lists hold: the selection is moved by the screen and its parts, which then rebuild the
// channels (`_kanallariKur`) or tell of the change (`secimDegisti`).
struct CanliListeDurumu {
    QList<Kategori> _kategoriler;
    QList<Kanal> _kanallar;
    int _katIndex = 0;
    int _kanalIndex = 0;
    bool _kategoride = false;  // the keyboard is in the categories column
    QString _sorgu;            // search text, trimmed ("__tum__" only)
};

class CanliListe : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QAbstractItemModel *kategoriModeli READ kategoriModeli CONSTANT)
    Q_PROPERTY(QAbstractItemModel *kanalModeli READ kanalModeli CONSTANT)
    Q_PROPERTY(int katIndex READ katIndex NOTIFY secimDegisti)
    Q_PROPERTY(int kanalIndex READ kanalIndex NOTIFY secimDegisti)
    Q_PROPERTY(bool kategoride READ kategoride NOTIFY secimDegisti)
    // Id of the selected category ("__tum__" shows the search field).
    Q_PROPERTY(QString seciliKat READ seciliKat NOTIFY secimDegisti)
    Q_PROPERTY(QString seciliKatAdi READ seciliKatAdi NOTIFY secimDegisti)
    Q_PROPERTY(QString sorgu READ sorgu NOTIFY secimDegisti)
    // The search field's text as typed (`sorgu` is it trimmed).
    Q_PROPERTY(QString aramaMetni READ aramaMetni NOTIFY secimDegisti)
    Q_PROPERTY(int kategoriSayisi READ kategoriSayisi NOTIFY secimDegisti)
    Q_PROPERTY(int kanalSayisi READ kanalSayisi NOTIFY secimDegisti)
public:
    static constexpr int kSatir = 46;        // row height, logical pixels
    static constexpr int kAramaSiniri = 50;  // results of the channel search dialog

    CanliListe(const CanliOynatma &oynatma, QObject *ebeveyn);

    QAbstractItemModel *kategoriModeli() { return &_kategoriModeli; }
    QAbstractItemModel *kanalModeli() { return &_kanalModeli; }
    int katIndex() const { return _d._katIndex; }
    int kanalIndex() const { return _d._kanalIndex; }
    bool kategoride() const { return _d._kategoride; }
    QString seciliKat() const;
    QString seciliKatAdi() const {
        const Kategori *k = _kat();
        return k ? k->ad : QString();
    }
    QString sorgu() const { return _d._sorgu; }
    QString aramaMetni() const { return _aramaMetni; }
    int kategoriSayisi() const { return int(_d._kategoriler.size()); }
    int kanalSayisi() const { return int(_d._kanallar.size()); }
    const CanliListeDurumu &durum() const { return _d; }
    // For the screen and its parts that move the selection.
    CanliListeDurumu &_durum() { return _d; }

    void _kategorileriKur();
    void _kanallariKur();
    // Selects `sid` in category `tercih` if it is there, else in its own category (or in the
    // favourites); false when no list shows it.
    bool _konumla(const QString &sid, const std::optional<QString> &tercih = std::nullopt);
    // The category at `_katIndex`, the index clamped into the list (none when it is empty).
    const Kategori *_kat() const;
    // Up and Down in the focused column, wrapping at both ends.
    bool _secimiTasi(int adim);
    Q_INVOKABLE void _sorguDegis(const QString &metin);
    static QString _kucuk(const QString &metin);
    // Selects a category or a channel row (clicks, keys).
    Q_INVOKABLE void katSec(int i);
    Q_INVOKABLE void kanalSec(int i);
    // The channel search dialog's results for `metin` (plain lower-casing, at most 50):
    // [{sid, ad, logo}].
    Q_INVOKABLE static QVariantList aramaSonuclari(const QString &metin);
    // Where a list scrolls so that row `index` is in sight: the new top, or -1 to leave it.
    Q_INVOKABLE static qreal kaydirma(int index, qreal ust, qreal gorunen, qreal icerik);
    // Where a dragged row dropped at `icerikY` (content coordinates of the channel list) lands:
    // the row it goes before, 0 .. `sayi` (above the first row: 0; below the last: `sayi`).
    Q_INVOKABLE static int birakmaYeri(qreal icerikY, int sayi);
    // The "__tum__" list with its folded names, kept between keystrokes of a search. The names are
    // folded off the interface thread as soon as the screen opens or "__tum__" is shown.
    void _tumHazirla();
    void _tumOnbellegiBirak() { _tumHazir = false; }
    // The playing channel changed: the rows' marks are redrawn.
    void isaretlerDegisti(const QString &oynayanSid) { _kanalModeli.isaretlerDegisti(oynayanSid); }

Q_SIGNALS:
    void secimDegisti();
    // The lists were touched (a selection, a search keystroke): the screen shows them again.
    void dokunuldu();
    // The view scrolls the channel list to its top.
    void kanalListesiBasaIstendi();

private:
    const CanliOynatma &_oynatma;
    CanliListeDurumu _d;
    KategoriModeli _kategoriModeli{&_d._kategoriler};
    KanalModeli _kanalModeli{&_d._kanallar};
    bool _tumHazir = false;
    // The search field's text as typed.
    QString _aramaMetni;
    QList<Kanal> _tumTaban;
    QFuture<QStringList> _tumKatlanmis;
};
