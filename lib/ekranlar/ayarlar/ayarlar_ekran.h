// The settings screen's controller (AyarlarEkran.qml): six tabs on the left, the selected tab's
// rows on the right, the keys over both, and what each tab's controls do. ayarlar_ekran.cpp holds
// the frame, the keys, the account and update tabs; ayarlar_sekmeler.cpp the categories, player,
// parental lock and general tabs. The view only lays out the rows and forwards input.
#pragma once

#include "ayarlar.h"
#include "guncelle_paneli.h"
#include "temel/kayitlar.h"
#include "ortak/ekran_denetcisi.h"
#include "ortak/sirali_model.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class AyarlarEkran : public EkranDenetcisi {
    Q_OBJECT
    // The view AyarlarEkran.qml holds it under this name.
    QML_NAMED_ELEMENT(AyarlarEkranDurum)
    // The tab to show first (0 .. 5; anything above 4 is the update tab); read once.
    Q_PROPERTY(int sekme READ sekme WRITE sekmeAyarla NOTIFY sekmeDegisti)
    // The tabs: [{etiket (translated), simge}].
    Q_PROPERTY(QVariantList sekmeler READ sekmeler CONSTANT)
    // The selected tab's rows, one role "satirVerisi" (`ayarlar::Satir::harita` each). A rebuild
    // of the same tab changes the rows in place; another tab comes afresh.
    Q_PROPERTY(QAbstractItemModel *satirModeli READ satirModeli CONSTANT)
    // Where the keys are: in the tab column (true) or in the content; the focused tab row; the
    // focused content row and its control.
    Q_PROPERTY(bool sekmede READ sekmede NOTIFY odakDegisti)
    Q_PROPERTY(int sekmeOdak READ sekmeOdak NOTIFY odakDegisti)
    Q_PROPERTY(int odakSatir READ odakSatir NOTIFY odakDegisti)
    Q_PROPERTY(int odakSutun READ odakSutun NOTIFY odakDegisti)
public:
    explicit AyarlarEkran(QObject *ebeveyn = nullptr);
    ~AyarlarEkran() override;

    int sekme() const { return _sekme; }
    void sekmeAyarla(int s);
    QVariantList sekmeler() const;
    QAbstractItemModel *satirModeli() { return &_satirModeli; }
    bool sekmede() const { return _sekmede; }
    int sekmeOdak() const { return _sekmeOdak; }
    int odakSatir() const { return _sekmede ? -1 : _odakSatir; }
    int odakSutun() const { return _odakSutun; }
    const QList<ayarlar::Satir> &satirListesi() const { return _satirlar; }

    // The screen appeared: the first tab is built.
    Q_INVOKABLE void acildi();
    // Keys: true when handled. `tekrar`: the key is held down (repeats act only for moving).
    Q_INVOKABLE bool _tus(int tus, int degistiriciler = 0, const QString &metin = {}, bool tekrar = false);
    // A click on a tab row.
    Q_INVOKABLE void sekmeSec(int i);
    // A click on control `sutun` of row `satir`.
    Q_INVOKABLE void calistir(int satir, int sutun);
    // A category row (content row `satir`) dragged by its handle and dropped over content row
    // `hedef` (-1: below the rows), in its lower half when `altYari`.
    Q_INVOKABLE void kategoriBirakildi(int satir, int hedef, bool altYari);
    // "Geri (Esc)".
    Q_INVOKABLE void kapat();
    // A click on control `sutun` of row `satir` that only takes the keys there (a table value).
    Q_INVOKABLE void odakAl(int satir, int sutun);
    // A right click on the value of table row `satir`: the menu with "Kopyala", at `nokta` of
    // the screen.
    Q_INVOKABLE void kopyaMenusu(int satir, QPointF nokta);

    static constexpr int kSekmeSayisi = 6;

    // -- internals, visible for tests
    // Dragging element `a` and dropping it at gap `b` (0 .. n): the index it ends at.
    static int _birakmaYeri(int a, int b);
    // The first line of `Veri::bitis` without its translated prefix; "—" when nothing is left.
    static QString _bitisTarihi();
    bool _mesgul() const { return _isler > 0; }

Q_SIGNALS:
    void sekmeDegisti();
    void icerikDegisti();
    void odakDegisti();

private:
    // Builds the selected tab anew and keeps the focus on a control that can take it.
    void _kur();
    void _sekmeyeGec(int i);
    void _icerigeGir();
    void _satirAdim(int adim);
    void _sutunAdim(int adim);
    void _odakDuzelt();
    void _bildir(const QString &metin);
    void _odakGeriVer();

    // The tabs' builders.
    QList<ayarlar::Satir> _hesap();
    // Account tab: the value of table row `satir` goes to the clipboard ("Kopyalandı").
    void _kopyala(int satir);
    QCoro::Task<> _kopyaMenu(int satir, QPointF nokta);
    QList<ayarlar::Satir> _KategoriAyar();
    QList<ayarlar::Satir> _OynaticiAyar();
    static QString _dilTercihleriMetni();
    QList<ayarlar::Satir> _EbeveynAyar();
    QList<ayarlar::Satir> _GenelAyar();
    QList<ayarlar::Satir> _guncelle();

    // Categories tab.
    QList<Kategori> _l;
    void _tasi(int i, int adim);
    void _gizleDegis(int i);
    // Parental lock tab.
    QCoro::Task<bool> _eskiDogrula();
    QCoro::Task<> _sifreBelirle();
    QCoro::Task<> _sifreKaldir();
    QCoro::Task<> _yetiskin(bool v);
    // Saves the settings and waits for the file; when that failed, the password (and the adult
    // setting, when given) go back to what was stored. True when the file holds the settings.
    static QCoro::Task<bool> _kaydedildiMi(QString oncekiSifre, std::optional<bool> oncekiYetiskin = std::nullopt);
    // General tab.
    void _dilSec(const QString &kod);
    void _acilisDegis(bool v);
    void _onbellegiTemizle();
    QCoro::Task<> _onay();
    // Runs a dialog flow; while one runs, no other starts.
    void _is(QCoro::Task<> gorev, const char *ad);

    int _sekme = 0;
    bool _acildi = false;
    QList<ayarlar::Satir> _satirlar;
    HaritaModeli _satirModeli{"satirVerisi", QStringLiteral("tur")};
    int _modeldekiSekme = -1;  // the tab whose rows the model holds
    bool _sekmede = true;
    int _sekmeOdak = 0;
    int _odakSatir = -1;
    int _odakSutun = 0;
    int _isler = 0;
    std::optional<bool> _acilis;  // start at login, as last read back
    // Update tab: its panel, made when the tab is shown and dropped when another one is.
    std::unique_ptr<GuncellePaneli> _panel;
public:
    GuncellePaneli *_guncellePaneli() const { return _panel.get(); }
};
