// The radio screen's controller: the category and station columns, sound-only playback with its
// own reconnection cycle, the volume and the last station (radyo_ekran.cpp), and the key table
// (radyo_tuslar.cpp). The QML view RadyoEkran.qml only lays out and forwards input.
#pragma once

#include "temel/kayitlar.h"
#include "oynatici/medya_oynatici.h"
#include "ortak/ekran_denetcisi.h"
#include "ortak/sirali_model.h"
#include "temel/saat.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

class RadyoEkran : public EkranDenetcisi, public OynaticiYapan<RadyoEkran> {
    Q_OBJECT
    // The view RadyoEkran.qml holds it under this name.
    QML_NAMED_ELEMENT(RadyoEkranDurum)
    // The categories {id, ad} (role "kategori") and the selected category's stations
    // {sid, ad, logo} (role "istasyon"). They change with the category only: a move of the cursor
    // leaves the lists (and the view's rows) as they are.
    Q_PROPERTY(QAbstractItemModel *kategoriModeli READ kategoriModeli CONSTANT)
    Q_PROPERTY(QAbstractItemModel *istasyonModeli READ istasyonModeli CONSTANT)
    Q_PROPERTY(int istasyonSayisi READ istasyonSayisi NOTIFY listeDegisti)
    Q_PROPERTY(int katIndex READ katIndex NOTIFY secimDegisti)
    Q_PROPERTY(int imlec READ imlec NOTIFY secimDegisti)
    Q_PROPERTY(bool kategoride READ kategoride NOTIFY secimDegisti)
    // Every radio station of the account, whatever the category.
    Q_PROPERTY(int toplam READ toplam CONSTANT)
    Q_PROPERTY(QString calanSid READ calanSid NOTIFY calanDegisti)
    Q_PROPERTY(QString calanAd READ calanAd NOTIFY calanDegisti)
    Q_PROPERTY(QString calanLogo READ calanLogo NOTIFY calanDegisti)
    Q_PROPERTY(bool oynuyor READ oynuyor NOTIFY calanDegisti)
    Q_PROPERTY(bool tamponlaniyor READ tamponlaniyor NOTIFY calanDegisti)
    Q_PROPERTY(bool durduruldu READ durduruldu NOTIFY calanDegisti)
    Q_PROPERTY(QString durumMetni READ durumMetni NOTIFY calanDegisti)
    // The state line of the box, "" while the spinner stands in its place.
    Q_PROPERTY(QString durumSatiri READ durumSatiri NOTIFY calanDegisti)
    Q_PROPERTY(double ses READ ses NOTIFY sesDegisti)
    Q_PROPERTY(bool sessiz READ sessiz NOTIFY sesDegisti)
public:
    static constexpr int kSatir = 50;              // row height of both columns, not scaled
    static constexpr int kKorumaMs = 3000;         // grace period after a start
    static constexpr int kSifirlamaMs = 20000;     // playing this long resets the retry count
    static constexpr int kBeklemelerMs[] = {1000, 2000, 4000, 8000, 15000};
    static constexpr int kDurumDenemesi = 3;       // the status text shows above this count
    static constexpr qint64 kTamponBayt = 33554432;
    static inline const QString kTumu = QStringLiteral("__tumu__");

    // The player made when no test put one in `_oynaticiYap`: a sound-only libmpv player.
    static MedyaOynatici *_varsayilanOynatici(QObject *ebeveyn);

    explicit RadyoEkran(QObject *ebeveyn = nullptr);
    ~RadyoEkran() override;

    // The rows of the two lists.
    QVariantList kategoriler();
    QVariantList istasyonlar();
    QAbstractItemModel *kategoriModeli();
    QAbstractItemModel *istasyonModeli();
    int istasyonSayisi() { return int(_liste().size()); }
    int katIndex() const { return _katIndex; }
    int imlec() const { return _imlec; }
    bool kategoride() const { return _kategoride; }
    int toplam() const;
    QString calanSid() const { return _calan ? _calan->sid : QString(); }
    QString calanAd() const { return _calan ? _calan->ad : QString(); }
    QString calanLogo() const { return _calan ? _calan->logo : QString(); }
    bool oynuyor() const { return _oynatici && _oynatici->durum().oynuyor; }
    bool tamponlaniyor() const { return _oynatici && _oynatici->durum().tamponlaniyor; }
    bool durduruldu() const { return _durduruldu; }
    QString durumMetni() const { return _durumMetni.value_or(QString()); }
    QString durumSatiri() const;
    double ses() const;
    bool sessiz() const { return _sessiz; }
    int deneme() const { return _deneme; }
    MedyaOynatici *oynatici() const { return _oynatici; }
    bool acik() const { return _acildi && !_kapandi; }
    // The desktop's media controls: the chosen station (stopped by the user: paused), playing or
    // stopping it, the neighbouring stations.
    std::optional<CalanBilgisi> _simdiCalan() const {
        if (!_calan) return std::nullopt;
        return CalanBilgisi{_calan->ad, _calan->logo, _durduruldu ? CalmaDurumu::Duraklatildi : CalmaDurumu::Oynuyor};
    }
    CalanIslemleri _simdiCalanIslemleri() {
        return {[this] { _duraklat(); }, [this] { _durdur(); }, [this] { _komsu(1); }, [this] { _komsu(-1); }};
    }

    // The screen was built (opening); `kapandi` takes it down.
    Q_INVOKABLE void acildi();

    // The category list: "Tümü" first, then the live categories holding radio stations.
    const QList<Kategori> &_kat();
    // The stations of the selected category, recomputed at every use.
    QList<Kanal> _liste();

    void _cal(const Kanal &istasyon, bool yeniden = false);
    void _koptu();
    Q_INVOKABLE void _komsu(int adim);
    Q_INVOKABLE void _duraklat();
    // The media Play key: starts or resumes; nothing while the station plays or connects.
    void _oynat();
    // The media Pause key: stops the current station (playing, connecting or waiting to
    // reconnect), as a stop by the user.
    void _durdur();
    Q_INVOKABLE void _sessizDegis();
    Q_INVOKABLE void _ses(int adim);
    void _kaydir() { Q_EMIT kaydirIstendi(); }
    // The key handler (key-down and key-repeat events): true when handled.
    Q_INVOKABLE bool _tus(int tus, int degistiriciler = 0);

    // Row clicks.
    Q_INVOKABLE void katTiklandi(int i);
    Q_INVOKABLE void istasyonTiklandi(int i);
    // The slider: every change, and its release (a drag's end or a click).
    Q_INVOKABLE void sesKaydirildi(double deger);
    Q_INVOKABLE void sesBirakildi();
    // Where a column scrolls so that row `index` is in sight: the new top, or -1 to leave it.
    Q_INVOKABLE static qreal kaydirma(int index, qreal ust, qreal gorunen, qreal icerik);

Q_SIGNALS:
    void secimDegisti();
    void listeDegisti();
    void calanDegisti();
    void sesDegisti();
    // The view scrolls both columns to the cursors after its next frame.
    void kaydirIstendi();

protected:
    void _kapat() override;

private:
    enum class Bekleyis { Yok, Koruma, Yeniden };
    void _sesUygula();
    void _yenidenDoldu();
    void _oynuyorDegisti(bool oynuyor);
    void _gir();
    void _dikey(int adim);

    MedyaOynatici *_oynatici = nullptr;
    std::optional<QList<Kategori>> _kategoriler;
    // Filled when first read and afresh at every change of the lists.
    HaritaModeli _kategoriModeli{"kategori", QStringLiteral("id")};
    HaritaModeli _istasyonModeli{"istasyon", QStringLiteral("sid")};
    bool _modellerDolu = false;
    void _modelleriDoldur();
    int _katIndex = 0;
    int _imlec = 0;
    bool _kategoride = false;
    std::optional<Kanal> _calan;
    std::optional<QString> _durumMetni;
    bool _sessiz = false;
    bool _durduruldu = false;
    bool _acildi = false;
    // One timer for the grace period and the reconnection pause; what it waits for, and for which
    // station.
    Zamanlayici _yenidenZamani;
    Bekleyis _bekleyis = Bekleyis::Yok;
    QString _bekleyenSid;
    Zamanlayici _sifirlama;
    int _deneme = 0;
    qint64 _baslangicMs = 0;
};
