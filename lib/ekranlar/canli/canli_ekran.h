// The live TV screen's controller: the state of `CanliDurum` and the screen's operations, split by
// concern over the files of this folder (canli_liste.cpp: lists, search, locating, list hiding;
// canli_oynatma.cpp: playback and the connection watch; canli_tuslar.cpp: keys, digits, mouse
// and the back request). The QML view only lays out and forwards input.
#pragma once

#include "canli_durum.h"
#include "kanal_modeli.h"
#include "medya_oynatici.h"
#include "orgu.h"
#include "ortak/ekran_arayuzu.h"
#include "saat.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class CanliEkran : public QObject {
    Q_OBJECT
    // The view CanliEkran.qml holds it under this name.
    QML_NAMED_ELEMENT(CanliEkranDurum)
    Q_PROPERTY(EkranArayuzu *arayuz READ arayuz WRITE arayuzAyarla NOTIFY arayuzDegisti)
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
    Q_PROPERTY(bool listeGizli READ listeGizli NOTIFY gorunumDegisti)
    Q_PROPERTY(bool tam READ tam NOTIFY gorunumDegisti)
    Q_PROPERTY(QString oynayanSid READ oynayanSid NOTIFY oynayanDegisti)
    // The player, for the video view (made when the screen opens).
    Q_PROPERTY(MedyaOynatici *oynatici READ oynatici CONSTANT)
    Q_PROPERTY(bool duraklatildi READ duraklatildi NOTIFY oynayanDegisti)
    Q_PROPERTY(QString goruntu READ goruntu NOTIFY oynayanDegisti)
    // A back request closes the screen only in the list view, outside move mode and the guide.
    Q_PROPERTY(bool geriKapatabilir READ geriKapatabilir NOTIFY gorunumDegisti)
    Q_PROPERTY(bool tasima READ tasima NOTIFY gorunumDegisti)
    Q_PROPERTY(bool akisAcik READ akisAcik NOTIFY gorunumDegisti)
    // Picture fit of the settings ("sigdir", "doldur", "uzat").
    Q_PROPERTY(QString oran READ oran NOTIFY gorunumDegisti)
    // The player's volume, 0 .. 100 (the control bar's slider).
    Q_PROPERTY(double ses READ ses WRITE sesAyarla NOTIFY sesDegisti)
    Q_PROPERTY(int kategoriSayisi READ kategoriSayisi NOTIFY secimDegisti)
    Q_PROPERTY(int kanalSayisi READ kanalSayisi NOTIFY secimDegisti)
public:
    static constexpr int kSatir = 46;             // row height, logical pixels
    static constexpr int kGizlemeMs = 3000;       // lists fade after this long without input
    static constexpr int kAramaSiniri = 50;       // results of the channel search dialog
    static constexpr int kBekciMs = 2000;         // connection watch period
    static constexpr int kDuranIlkSn = 20;        // a stream that never moved is reopened after this
    static constexpr int kDuranSn = 8;            // a stream that stopped moving, after this
    static constexpr int kAcilisKorumaMs = 1500;  // no reconnect this soon after an open
    static constexpr int kDenemeSifirSn = 30;     // moving playback this long resets the attempts
    static constexpr int kGoruntuMs = 1500;       // picture information reading period
    static constexpr int kGoruntuTur = 8;
    static constexpr int kRakamMs = 900;          // digit entry
    // Makes the screen's player; tests put a scripted one here. Empty: the libmpv player with the
    // buffer and hardware decoding of the settings.
    static inline std::function<MedyaOynatici *(QObject *)> _oynaticiYap;
    static MedyaOynatici *_varsayilanOynatici(QObject *ebeveyn);

    explicit CanliEkran(QObject *ebeveyn = nullptr);
    ~CanliEkran() override;

    EkranArayuzu *arayuz() const { return _arayuz; }
    void arayuzAyarla(EkranArayuzu *a);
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
    bool listeGizli() const { return _d._listeGizli; }
    bool tam() const { return _d._tam; }
    QString oynayanSid() const { return _d._oynayan ? _d._oynayan->sid : QString(); }
    MedyaOynatici *oynatici() const { return _oynatici; }
    bool duraklatildi() const { return _d._duraklatildi; }
    QString goruntu() const { return _d._goruntu; }
    bool geriKapatabilir() const { return !_d._tam && !_d._tasima && !_d._akisAcik; }
    bool tasima() const { return _d._tasima; }
    bool akisAcik() const { return _d._akisAcik; }
    QString oran() const;
    double ses() const { return std::clamp(_oynatici->durum().ses, 0.0, 100.0); }
    void sesAyarla(double ses) { _oynatici->sesAyarla(std::clamp(ses, 0.0, 100.0)); }
    int kategoriSayisi() const { return int(_d._kategoriler.size()); }
    int kanalSayisi() const { return int(_d._kanallar.size()); }
    const CanliDurum &durum() const { return _d; }

    // The screen was built (opening) and is being taken down (closing).
    Q_INVOKABLE void acildi();
    Q_INVOKABLE void kapandi();

    // -- lists and search
    void _kategorileriKur();
    void _kanallariKur();
    bool _konumla(const QString &sid, const std::optional<QString> &tercih = std::nullopt);
    // The category at `_katIndex`, the index clamped into the list (none when it is empty).
    const Kategori *_kat() const;
    Q_INVOKABLE void _listeUyandir();
    Q_INVOKABLE void _ara();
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
    // What the view tells: the search field has the focus; the screen is the top one.
    Q_INVOKABLE void aramaOdagi(bool odakli);
    Q_INVOKABLE void ustteMi(bool ustte);

    // -- keys and mouse
    // The key handler (key-down and key-repeat events): true when handled.
    Q_INVOKABLE bool _tus(int tus, int degistiriciler = 0, const QString &metin = {});
    // The legend's "Favori liste": the same path as a real F1 key-down.
    Q_INVOKABLE bool _sahteTus() { return _tus(Qt::Key_F1); }
    // A back request the screen refused (see `geriKapatabilir`).
    Q_INVOKABLE void geriIstegi();
    Q_INVOKABLE void resimTiklandi();
    Q_INVOKABLE void resimCiftTiklandi();
    Q_INVOKABLE void kanalTiklandi(int i);
    Q_INVOKABLE void kanalCiftTiklandi(int i);
    Q_INVOKABLE void kategoriTiklandi(int i);
    // A row of the channel list dragged from `eski` and dropped at `yeni`.
    Q_INVOKABLE void kanalBirakildi(int eski, int yeni);
    Q_INVOKABLE void fareIcinde(bool icinde);

    // -- guide, favourites, moving: the state they change (the guide panel, the menus and the
    // deleting question build on these; until then the menu keys and Delete do nothing)
    Q_INVOKABLE void _akisAc();
    void _akisGunDegis(int adim);
    Q_INVOKABLE void _favori();
    void _sil() {}
    void _tasi(int adim);
    void _tasiBitir();
    void _kanalMenu() {}
    void _katMenu() {}

    // -- playback
    QCoro::Task<> _oynat();
    void _kopmaKorumasiKur();
    QCoro::Task<> _yenidenBaglan(QString neden);
    void _goruntuOku();
    Q_INVOKABLE void _sesDili();
    Q_INVOKABLE void _sessiz();
    Q_INVOKABLE void _duraklat();
    Q_INVOKABLE void _kanalDegis(int adim);
    Q_INVOKABLE void _geriCagir();
    QCoro::Task<> _tamEkran(bool tam);
    Q_INVOKABLE void tamEkran(bool tam);
    // Seams of the info box and the guide panel.
    void _bilgiAc() {}
    void _akisYukle() {}

Q_SIGNALS:
    void arayuzDegisti();
    void girdilerDegisti();
    void secimDegisti();
    void gorunumDegisti();
    void oynayanDegisti();
    void sesDegisti();
    // The view scrolls both lists to the selected rows after its next frame.
    void gorunurYapIstendi();
    // The view scrolls the channel list to its top.
    void kanalListesiBasaIstendi();
    // The view gives the search field the focus and selects its text; or the screen's focus.
    void aramaOdagiIstendi();
    void odakIstendi();

private:
    void _gizlemeDoldu();
    void _rakamDoldu();
    bool _secimiTasi(int adim);
    void _bekciTik();
    void _goruntuTik();
    QCoro::Task<> _goruntuYaz(int genislik, int yukseklik);
    void _acmayaGonder(const Kanal &kanal);
    QCoro::Task<> _acilislariYurut();
    void _bildir(const QString &metin);
    QCoro::Task<> _aramaPenceresi();
    void _gorunurYap() { Q_EMIT gorunurYapIstendi(); }
    // The "__tum__" list with its folded names, kept between keystrokes of a search. The names are
    // folded off the interface thread as soon as the screen opens or "__tum__" is shown.
    void _tumHazirla();
    void _tumOnbellegiBirak() { _tumHazir = false; }

    CanliDurum _d;
    QPointer<EkranArayuzu> _arayuz;
    QString _kanalId, _katId;
    KategoriModeli _kategoriModeli{&_d._kategoriler};
    KanalModeli _kanalModeli{&_d._kanallar};
    Zamanlayici _gizleme, _rakam;
    MedyaOynatici *_oynatici = nullptr;
    OrguDenetimi *_orgu = nullptr;
    Zamanlayici _bekci, _goruntuSayaci;
    int _goruntuTuru = 0;
    qint64 _sonKonum = 0, _sonIlerleme = 0, _sonAcilis = 0;
    int _deneme = 0;
    bool _baglaniyor = false;
    std::optional<Kanal> _bekleyenAcilis;
    bool _aciliyor = false;
    bool _tumHazir = false;
    QList<Kanal> _tumTaban;
    QFuture<QStringList> _tumKatlanmis;
};
