// The film or series browser's controller: the categories with their counts, the poster grid
// (a category, everything, the continue-watching entries, or a search over all titles), loading
// with its errors, and the keyboard: which region and which row or card has the focus.
#pragma once

#include "izgara_modeli.h"
#include "temel/kayitlar.h"
#include "ortak/ekran_denetcisi.h"
#include "ortak/fare_konumu.h"
#include "ortak/sirali_model.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QVariant>

#include <vector>

#include <QCoro/QCoroTask>

class IcerikEkran : public EkranDenetcisi {
    Q_OBJECT
    QML_NAMED_ELEMENT(IcerikEkranDurum)
    // Series (true) or films.
    Q_PROPERTY(bool dizi MEMBER _dizi NOTIFY girdilerDegisti)
    Q_PROPERTY(bool yukleniyor READ yukleniyor NOTIFY durumDegisti)
    // The error shown in place of the body, and whether "Tekrar dene" goes with it.
    Q_PROPERTY(QString hata READ hata NOTIFY durumDegisti)
    Q_PROPERTY(bool tekrarVar READ tekrarVar NOTIFY durumDegisti)
    // [{id, ad, sayi, devam}] in the order shown.
    Q_PROPERTY(QVariantList kategoriler READ kategoriler NOTIFY kategorilerDegisti)
    // The same rows as a model for the column (role "kategori"), updated row by row.
    Q_PROPERTY(QAbstractItemModel *kategoriModeli READ kategoriModeli CONSTANT)
    Q_PROPERTY(QString seciliKat READ seciliKat NOTIFY secimDegisti)
    Q_PROPERTY(QString sorgu READ sorgu NOTIFY secimDegisti)
    Q_PROPERTY(QAbstractItemModel *izgara READ izgara CONSTANT)
    Q_PROPERTY(int satirSayisi READ satirSayisi NOTIFY secimDegisti)
    // The empty grid's text.
    Q_PROPERTY(QString bosMetin READ bosMetin NOTIFY secimDegisti)
    // Where the keyboard is: "kategori", "izgara", "arama" or "tekrar"; the focused category row
    // and card.
    Q_PROPERTY(QString bolge READ bolge NOTIFY odakDegisti)
    Q_PROPERTY(int katOdak READ katOdak NOTIFY odakDegisti)
    Q_PROPERTY(int kartOdak READ kartOdak NOTIFY odakDegisti)
public:
    static inline const QString kDevam = QStringLiteral("__devam__");
    static inline const QString kTumu = QStringLiteral("__tumu__");
    enum class Bolge { Kategori, Izgara, Arama, Tekrar };

    explicit IcerikEkran(QObject *ebeveyn = nullptr);
    ~IcerikEkran() override;

    bool yukleniyor() const { return _yukleniyor; }
    QString hata() const { return _hata; }
    bool tekrarVar() const { return _tekrarVar; }
    QVariantList kategoriler() const;
    QString seciliKat() const { return _secili; }
    QString sorgu() const { return _sorgu; }
    QAbstractItemModel *izgara() { return &_izgara; }
    QAbstractItemModel *kategoriModeli() { return &_kategoriModeli; }
    int satirSayisi() const { return _izgara.rowCount(); }
    QString bosMetin() const;
    QString bolge() const;
    int katOdak() const { return _katOdak; }
    int kartOdak() const { return _kartOdak; }
    QString _tur() const { return _dizi ? QStringLiteral("dizi") : QStringLiteral("film"); }
    const IzgaraModeli &izgaraModeli() const { return _izgara; }
    Bolge _bolgesi() const { return _bolge; }

    Q_INVOKABLE void acildi();
    // Loads the list (on opening and by "Tekrar dene").
    QCoro::Task<> _yukle();
    Q_INVOKABLE void yukle();
    // Rebuilds the categories and the grid from what was loaded.
    void _yenile();
    void _liste();
    void _kategoriSec(const QString &id);
    Q_INVOKABLE void kategoriSec(int satir);
    // The search box changed.
    Q_INVOKABLE void sorguDegis(const QString &metin);
    // Opens the item of grid row `satir`; the grid is rebuilt when its screen closes.
    QCoro::Task<> _ac(int satir);
    Q_INVOKABLE void ac(int satir);
    Q_INVOKABLE void _geri();
    // The key handler: true when handled.
    Q_INVOKABLE bool _tus(int tus, int degistiriciler = 0);
    // What the view tells: the grid's column count; the search box has the focus.
    Q_INVOKABLE void sutunBildir(int sutun);
    Q_INVOKABLE void aramaOdagi(bool odakli);
    // A pointer position over a card (scene coordinates): true when the pointer moved.
    Q_INVOKABLE bool fareHareketi(QPointF sahne) { return _fare.hareketMi(sahne); }

Q_SIGNALS:
    void girdilerDegisti();
    void durumDegisti();
    void kategorilerDegisti();
    void secimDegisti();
    void odakDegisti();
    // The view empties the search box; puts the focus in it; scrolls the grid to its top.
    void aramaTemizleIstendi();
    void aramaOdagiIstendi();
    void izgaraBasaIstendi();

private:
    void _bolgeAyarla(Bolge b);
    void _aramayiTemizle();
    int _seciliSatir() const;

    bool _dizi = false;
    bool _yukleniyor = true;
    QString _hata;
    bool _tekrarVar = false;
    QString _secili = kTumu;
    QString _sorgu;
    // What was loaded: every item (server order, shared with the catalogue), the indices of the
    // visible ones, their folded titles (made off the interface thread), the visible categories,
    // the count per category id, and the ids of items in hidden categories (their
    // continue-watching entries are left out).
    QList<Afis> _ogeler;
    std::vector<qsizetype> _gorunur;
    QFuture<QStringList> _katlanmis;
    QList<Kategori> _kategoriler;
    QHash<QString, int> _sayilar;
    QSet<QString> _gizliIdler;
    QList<IzgaraModeli::Satir> _devam;
    QVariantList _gosterilenKategoriler;
    HaritaModeli _kategoriModeli{"kategori", QStringLiteral("id")};
    IzgaraModeli _izgara;
    Bolge _bolge = Bolge::Kategori;
    int _katOdak = 0, _kartOdak = 0;
    int _sutun = 5;
    int _yuklemeNo = 0;
    FareKonumu _fare;
};
