// The live TV screen's controller. It owns its parts and wires them together: the key table and
// digit entry (`tuslar`, canli_tuslar.h), the info box, clock and guide panel (`rehber`,
// canli_rehber.h), and the menus, favourites, removing and move mode (`menuler`,
// canli_menuler.h), and playback with the connection watch (`oynatma`, canli_oynatma.h). The
// lists and search (canli_liste.cpp) and the mouse, zapping and back request (canli_fare.cpp) are
// still the screen's own, over the state of `CanliDurum`. The QML view only lays out and forwards
// input.
#pragma once

#include "canli_durum.h"
#include "canli_menuler.h"
#include "canli_oynatma.h"
#include "canli_rehber.h"
#include "canli_tuslar.h"
#include "kanal_modeli.h"
#include "temel/katla.h"
#include "oynatici/medya_oynatici.h"
#include "ortak/ekran_denetcisi.h"
#include "ortak/fare_konumu.h"
#include "temel/saat.h"

#include <QFuture>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class CanliEkran : public EkranDenetcisi, public OynaticiYapan<CanliEkran> {
    Q_OBJECT
    // The view CanliEkran.qml holds it under this name.
    QML_NAMED_ELEMENT(CanliEkranDurum)
    // Opening parameters: the channel to start with, and the category to look for it in first.
    Q_PROPERTY(QString kanalId MEMBER _kanalId NOTIFY girdilerDegisti)
    Q_PROPERTY(QString katId MEMBER _katId NOTIFY girdilerDegisti)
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
    Q_PROPERTY(bool listeGizli READ listeGizli NOTIFY gorunumDegisti)
    Q_PROPERTY(bool tam READ tam NOTIFY gorunumDegisti)
    // Full-screen view with the overlay hidden: the pointer is hidden too.
    Q_PROPERTY(bool imlecGizli READ imlecGizli NOTIFY gorunumDegisti)
    // A back request closes the screen only in the list view, outside move mode and the guide.
    Q_PROPERTY(bool geriKapatabilir READ geriKapatabilir NOTIFY gorunumDegisti)
    // Picture fit of the settings ("sigdir", "doldur", "uzat").
    Q_PROPERTY(QString oran READ oran NOTIFY gorunumDegisti)
    Q_PROPERTY(int kategoriSayisi READ kategoriSayisi NOTIFY secimDegisti)
    Q_PROPERTY(int kanalSayisi READ kanalSayisi NOTIFY secimDegisti)
    // -- parts
    Q_PROPERTY(CanliTuslar *tuslar READ tuslar CONSTANT)
    Q_PROPERTY(CanliRehber *rehber READ rehber CONSTANT)
    Q_PROPERTY(CanliMenuler *menuler READ menuler CONSTANT)
    Q_PROPERTY(CanliOynatma *oynatma READ oynatma CONSTANT)
public:
    static constexpr int kSatir = 46;             // row height, logical pixels
    static constexpr int kGizlemeMs = 3000;       // lists fade after this long without input
    static constexpr int kAramaSiniri = 50;       // results of the channel search dialog
    // The player made when no test put one in `_oynaticiYap`: the libmpv player with the buffer
    // and hardware decoding of the settings.
    static MedyaOynatici *_varsayilanOynatici(QObject *ebeveyn);

    explicit CanliEkran(QObject *ebeveyn = nullptr);
    ~CanliEkran() override;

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
    bool listeGizli() const { return _d._listeGizli; }
    bool tam() const { return _d._tam; }
    bool imlecGizli() const { return _d._tam && !_rehber->bilgiGorunur(); }
    bool geriKapatabilir() const { return !_d._tam && !_menuler->tasima() && !_rehber->akisAcik(); }
    QString oran() const;
    int kategoriSayisi() const { return int(_d._kategoriler.size()); }
    int kanalSayisi() const { return int(_d._kanallar.size()); }
    const CanliDurum &durum() const { return _d; }
    CanliTuslar *tuslar() const { return _tuslar; }
    CanliRehber *rehber() const { return _rehber; }
    CanliMenuler *menuler() const { return _menuler; }
    CanliOynatma *oynatma() const { return _oynatma; }

    // The screen was built (opening); `kapandi` takes it down.
    Q_INVOKABLE void acildi();

    // -- lists and search
    void _kategorileriKur();
    void _kanallariKur();
    bool _konumla(const QString &sid, const std::optional<QString> &tercih = std::nullopt);
    // The category at `_katIndex`, the index clamped into the list (none when it is empty).
    const Kategori *_kat() const;
    Q_INVOKABLE void _listeUyandir();
    Q_INVOKABLE void _ara();
    Q_INVOKABLE void _sorguDegis(const QString &metin);
    static QString _kucuk(const QString &metin) { return katla(metin); }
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
    // What the view tells: the search field has the focus; the screen is the top one.
    Q_INVOKABLE void aramaOdagi(bool odakli);
    Q_INVOKABLE void ustteMi(bool ustte);

    // -- mouse and the back request (canli_fare.cpp)
    // A back request the screen refused (see `geriKapatabilir`).
    Q_INVOKABLE void geriIstegi();
    Q_INVOKABLE void resimTiklandi();
    Q_INVOKABLE void resimCiftTiklandi();
    Q_INVOKABLE void kanalTiklandi(int i);
    Q_INVOKABLE void kanalCiftTiklandi(int i);
    Q_INVOKABLE void kategoriTiklandi(int i);
    Q_INVOKABLE void fareIcinde(bool icinde);

    // Pointer movement over the screen: in full-screen view it brings the hidden overlay back.
    Q_INVOKABLE void fareHareketi() { _rehber->fareHareketi(); }
    // A pointer hover or move event at `sahne` (window coordinates): only a changed position is
    // movement (a playing picture makes hover events at a resting pointer on every frame).
    Q_INVOKABLE void fareKonumu(QPointF sahne);

    // -- playing what the lists select, zapping, recalling and the full-screen view (canli_fare.cpp)
    // Plays the selected channel.
    QCoro::Task<> _oynat();
    Q_INVOKABLE void _kanalDegis(int adim);
    Q_INVOKABLE void _geriCagir();
    QCoro::Task<> _tamEkran(bool tam);
    Q_INVOKABLE void tamEkran(bool tam);

Q_SIGNALS:
    void girdilerDegisti();
    void secimDegisti();
    void gorunumDegisti();
    // The view scrolls both lists to the selected rows after its next frame.
    void gorunurYapIstendi();
    // The view scrolls the channel list to its top.
    void kanalListesiBasaIstendi();
    // The view gives the search field the focus and selects its text; or the screen's focus.
    void aramaOdagiIstendi();
    void odakIstendi();

protected:
    void _kapat() override;

private:
    // The parts reach the lists, the playback and the interface through the screen.
    friend class CanliTuslar;
    friend class CanliRehber;
    friend class CanliMenuler;

    void _gizlemeDoldu();
    bool _secimiTasi(int adim);
    void _bildir(const QString &metin);
    QCoro::Task<> _aramaPenceresi();
    void _gorunurYap() { Q_EMIT gorunurYapIstendi(); }
    // The "__tum__" list with its folded names, kept between keystrokes of a search. The names are
    // folded off the interface thread as soon as the screen opens or "__tum__" is shown.
    void _tumHazirla();
    void _tumOnbellegiBirak() { _tumHazir = false; }

    CanliDurum _d;
    CanliTuslar *_tuslar = nullptr;
    CanliRehber *_rehber = nullptr;
    CanliMenuler *_menuler = nullptr;
    CanliOynatma *_oynatma = nullptr;
    QString _kanalId, _katId;
    KategoriModeli _kategoriModeli{&_d._kategoriler};
    KanalModeli _kanalModeli{&_d._kanallar};
    Zamanlayici _gizleme;
    bool _tumHazir = false;
    // The search field's text as typed.
    QString _aramaMetni;
    // The next `_oynat` comes from zapping (recorded and guided once it has settled).
    bool _zaplaniyor = false;
    // The view before the last click on the picture: a double-click switches from it.
    std::optional<bool> _tikOncesiTam;
    FareKonumu _fare;
    QList<Kanal> _tumTaban;
    QFuture<QStringList> _tumKatlanmis;
};
