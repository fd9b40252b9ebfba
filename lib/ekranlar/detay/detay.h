// The film and series detail screens' controllers (FilmDetay.qml, DiziDetay.qml): the details
// fetched when a screen opens, the play buttons worked out from the watch history, the series'
// seasons and episodes, and the playlist handed to the player. detay.cpp holds what both share,
// film_detay.cpp and dizi_detay.cpp the rest. The views only lay out and forward input.
#pragma once

#include "depolar/izleme.h"
#include "ekranlar/oynatici/parca.h"
#include "ekranlar/oynatici/sure_yazisi.h"
#include "temel/kayitlar.h"
#include "ortak/ekran_denetcisi.h"
#include "ortak/fare_konumu.h"
#include "ortak/sirali_model.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace detay {
// The poster item a caller hands over ({id, ad, resim, puan, eklenme, kategoriId, uzanti, dizi}).
Afis afisOku(const QVariantMap &harita);
}  // namespace detay

// The change action handed to the player with a playlist: the player calls `cagir` with the new
// index whenever it moves to another item of the list.
class DegisimEylemi : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    DegisimEylemi(std::function<void(int)> eylem, QObject *ebeveyn) : QObject(ebeveyn), _eylem(std::move(eylem)) {}
    Q_INVOKABLE void cagir(int sira) {
        if (_eylem) _eylem(sira);
    }

private:
    std::function<void(int)> _eylem;
};

// What both screens share: the poster item, the details, the loading flag, the error text, the
// page's texts, closing, and pushing the player.
class DetayEkran : public EkranDenetcisi {
    Q_OBJECT
    QML_ANONYMOUS
    // The chosen poster item, as the browser and the home screen hand it over.
    Q_PROPERTY(QVariantMap afis READ afisHaritasi WRITE afisAyarla NOTIFY sayfaDegisti)
    Q_PROPERTY(bool yukleniyor READ yukleniyor NOTIFY sayfaDegisti)
    // The error text, translated; empty when none.
    Q_PROPERTY(QString hata READ hata NOTIFY sayfaDegisti)
    // Whether "Tekrar dene" follows the error text.
    Q_PROPERTY(bool tekrarVar READ tekrarVar NOTIFY sayfaDegisti)
    // The page: title, poster ("http" address or empty), backdrop ("http" address or empty),
    // rating, facts line (year, duration, genre), plot, director, cast.
    Q_PROPERTY(QString baslik READ baslik NOTIFY sayfaDegisti)
    Q_PROPERTY(QString resim READ resim NOTIFY sayfaDegisti)
    Q_PROPERTY(QString arkaPlan READ arkaPlan NOTIFY sayfaDegisti)
    Q_PROPERTY(QString puan READ puan NOTIFY sayfaDegisti)
    Q_PROPERTY(QString olgular READ olgular NOTIFY sayfaDegisti)
    Q_PROPERTY(QString ozet READ ozet NOTIFY sayfaDegisti)
    Q_PROPERTY(QString yonetmen READ yonetmen NOTIFY sayfaDegisti)
    Q_PROPERTY(QString oyuncular READ oyuncular NOTIFY sayfaDegisti)
    // The main button's text; empty: no main button.
    Q_PROPERTY(QString anaMetin READ anaMetin NOTIFY dugmelerDegisti)
public:
    explicit DetayEkran(QObject *ebeveyn = nullptr) : EkranDenetcisi(ebeveyn) {}

    QVariantMap afisHaritasi() const { return _afisHaritasi; }
    void afisAyarla(const QVariantMap &harita);
    const Afis &afisKaydi() const { return _afis; }

    bool yukleniyor() const { return _yukleniyor; }
    QString hata() const;
    bool tekrarVar() const { return _hata == kYuklenemedi; }
    QString baslik() const { return _afis.ad; }
    QString resim() const;
    QString arkaPlan() const;
    QString puan() const;
    QString olgular() const;
    QString ozet() const { return _detay ? _detay->ozet : QString(); }
    QString yonetmen() const { return _detay ? _detay->yonetmen : QString(); }
    QString oyuncular() const { return _detay ? _detay->oyuncular : QString(); }
    QString anaMetin() const { return _anaMetin; }

    // The screen was built: the details are fetched.
    Q_INVOKABLE virtual void acildi() = 0;
    // The main button.
    Q_INVOKABLE virtual void anaCalistir() = 0;
    // "Tekrar dene" after the error text.
    Q_INVOKABLE virtual void tekrarDene() {}
    // Esc and Backspace close the screen: true when handled.
    Q_INVOKABLE bool _tus(int tus, int degistiriciler = 0, const QString &metin = {});

    static inline const QString kYuklenemedi = QStringLiteral("Bölümler yüklenemedi");
    static inline const QString kBolumYok = QStringLiteral("Bu dizide bölüm yok");

Q_SIGNALS:
    void sayfaDegisti();
    void dugmelerDegisti();

protected:
    // Pushes the player and waits until it has been closed. Its inputs: "liste", the playlist
    // (`Parca::harita` of each item); "baslangic", the index to start at; "konum", where to
    // start in whole seconds (absent: from the beginning); "degisim", the change action
    // (absent: none), which the player calls with the new index as `degisim.cagir(i)`.
    QCoro::Task<> _oynaticiyaGit(QList<Parca> liste, int baslangic, std::optional<std::chrono::seconds> konum,
                                 DegisimEylemi *degisim);
    // Sets the main button's text; when the buttons changed, the main button takes the focus.
    void _dugmeleriKur(const QString &anaMetin, const QString &ikinciMetin = {});

    QVariantMap _afisHaritasi;
    Afis _afis;
    std::optional<Bilgi> _detay;
    bool _yukleniyor = true;
    QString _hata;  // the Turkish text, translated when shown
    QString _anaMetin, _ikinciMetin;
    QString _gorunenDugme;  // the main button's text as last shown; empty: none shown
    bool _oynaticiAcik = false;  // the player pushed from here is open
    bool _odakYerinde = false;   // a rebuild leaves the keyboard where it is
};

class FilmDetay : public DetayEkran {
    Q_OBJECT
    // The view FilmDetay.qml holds it under this name.
    QML_NAMED_ELEMENT(FilmDetayDurum)
    // The second button ("↺  Baştan izle"); empty: none.
    Q_PROPERTY(QString ikinciMetin READ ikinciMetin NOTIFY dugmelerDegisti)
public:
    explicit FilmDetay(QObject *ebeveyn = nullptr) : DetayEkran(ebeveyn) {}

    QString ikinciMetin() const { return _ikinciMetin; }
    const std::optional<Bilgi> &bilgi() const { return _detay; }

    void acildi() override;
    void anaCalistir() override;
    Q_INVOKABLE void ikinciCalistir();

    // The film's position key.
    QString _anahtar() const { return Izleme::filmAnahtari(_afis.id); }
    QCoro::Task<> _yukle();
    // Writes the continue entry; the playlist of the film (empty without a client).
    QList<Parca> _baslat();
    // Starts the film at `konum`, or from the beginning.
    QCoro::Task<> _izle(std::optional<std::chrono::seconds> konum);
    // The buttons, from the stored position.
    void _yenile();
};

class DiziDetay : public DetayEkran {
    Q_OBJECT
    // The view DiziDetay.qml holds it under this name.
    QML_NAMED_ELEMENT(DiziDetayDurum)
    // Whether the episode area shows (details loaded, with at least one season).
    Q_PROPERTY(bool bolumAlani READ bolumAlani NOTIFY sezonlarDegisti)
    // The season tabs in ascending order, {no, metin} each (one role, "sezon"); the selected
    // season's number (null: none).
    Q_PROPERTY(QAbstractItemModel *sezonModeli READ sezonModeli CONSTANT)
    Q_PROPERTY(QVariant secili READ secili NOTIFY seciliDegisti)
    // The episodes of the selected season: [{no, ad (display name), satir (the row's first line),
    // sure, ozet, resim ("http" address or empty), oran (watched, 0 .. 1), izlendi}]. Each list is
    // given anew only when it changed, so that the rows keep the keyboard focus.
    Q_PROPERTY(QVariantList bolumler READ bolumler NOTIFY bolumlerDegisti)
    // The same rows as a model for the list view (role "bolum"): another season starts it
    // afresh, within a season its rows are updated in place.
    Q_PROPERTY(QAbstractItemModel *bolumModeli READ bolumModeli CONSTANT)
public:
    explicit DiziDetay(QObject *ebeveyn = nullptr) : DetayEkran(ebeveyn) {}

    bool bolumAlani() const { return _dizi && !_dizi->sezonlar.empty(); }
    QVariantList sezonlar() const { return _sezonlarListesi; }
    QAbstractItemModel *sezonModeli() { return &_sezonModeli; }
    // The selected season's place among the tabs; -1 when none is selected.
    Q_INVOKABLE int seciliSezonSirasi() const;
    QVariant secili() const { return _sezon ? QVariant(*_sezon) : QVariant(); }
    QVariantList bolumler() const { return _bolumlerListesi; }
    QAbstractItemModel *bolumModeli() { return &_bolumModeli; }
    const std::optional<DiziBilgi> &diziBilgi() const { return _dizi; }
    std::optional<int> seciliSezon() const { return _sezon; }

    void acildi() override;
    void anaCalistir() override;
    void tekrarDene() override;
    // A click on a season tab, or its activation.
    Q_INVOKABLE void sezonSec(int no);
    // A click on an episode row of the selected season, or its activation.
    Q_INVOKABLE void bolumCalistir(int sira);
    // A pointer position over an episode row (scene coordinates): true when the pointer moved.
    Q_INVOKABLE bool fareHareketi(QPointF sahne) { return _fare.hareketMi(sahne); }

    static QString _anahtar(const Bolum &b) { return Izleme::bolumAnahtari(b.id); }
    QCoro::Task<> _yukle();
    // The episode named by this series' continue entry, when the details hold it.
    std::optional<Bolum> _sonBolum() const;
    QString _bolumAd(const Bolum &b) const;
    // `anaDugmeden`: started by the main button, which takes the focus again afterwards when it
    // changed; started from a row, the keyboard stays on that row.
    QCoro::Task<> _izle(Bolum bolum, std::optional<std::chrono::seconds> konum, bool anaDugmeden = true);
    void _devamYaz(const Bolum &b);
    // The main button: its text, the episode it starts and where.
    struct AnaDugme {
        QString metin;
        Bolum bolum;
        std::optional<std::chrono::seconds> konum;
    };
    std::optional<AnaDugme> _anaDugme() const;
    // The episodes of the selected season, of season `no` (empty when none).
    QList<Bolum> _bolumler() const;
    QList<Bolum> _sezonBolumleri(int no) const;
    // The playlist of a season's episodes.
    QList<Parca> _oynatmaListesi(const QList<Bolum> &sezon) const;
    void _yenile();

Q_SIGNALS:
    void sezonlarDegisti();
    void seciliDegisti();
    void bolumlerDegisti();

private:
    QVariantList _sezonListesiYap() const;
    QVariantList _bolumListesiYap() const;

    QVariantList _sezonlarListesi, _bolumlerListesi;
    HaritaModeli _bolumModeli{"bolum", QStringLiteral("id")};
    HaritaModeli _sezonModeli{"sezon", QStringLiteral("no")};
    std::optional<int> _modeldekiSezon;
    std::optional<DiziBilgi> _dizi;
    std::optional<int> _sezon;
    std::optional<int> _gosterilenSezon;
    bool _yukluyor = false;  // a load is under way
    FareKonumu _fare;
};
