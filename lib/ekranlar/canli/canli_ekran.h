// The live TV screen's controller. It owns its parts and wires them together: the key table and
// digit entry (`tuslar`, canli_tuslar.h), the info box, clock and guide panel (`rehber`,
// canli_rehber.h), and the menus, favourites, removing and move mode (`menuler`,
// canli_menuler.h), playback with the connection watch (`oynatma`, canli_oynatma.h), the lists
// and search (`liste`, canli_liste.h), and catch-up from the server's archive (`arsiv`,
// canli_arsiv.h), a source of `oynatma`'s stream. The screen itself keeps the view (full screen,
// the fading of the lists, the search field's focus), zapping and the mouse and back request
// (canli_fare.cpp), over the state of `CanliDurum`. The QML view only lays out and forwards input.
#pragma once

#include "canli_arsiv.h"
#include "canli_durum.h"
#include "canli_liste.h"
#include "canli_menuler.h"
#include "canli_oynatma.h"
#include "canli_rehber.h"
#include "canli_tuslar.h"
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
    Q_PROPERTY(bool listeGizli READ listeGizli NOTIFY gorunumDegisti)
    Q_PROPERTY(bool tam READ tam NOTIFY gorunumDegisti)
    // Full-screen view with the overlay hidden: the pointer is hidden too.
    Q_PROPERTY(bool imlecGizli READ imlecGizli NOTIFY gorunumDegisti)
    // A back request closes the screen only in the list view, outside move mode and the guide.
    Q_PROPERTY(bool geriKapatabilir READ geriKapatabilir NOTIFY gorunumDegisti)
    // Picture fit of the settings ("sigdir", "doldur", "uzat").
    Q_PROPERTY(QString oran READ oran NOTIFY gorunumDegisti)
    // -- parts
    Q_PROPERTY(CanliTuslar *tuslar READ tuslar CONSTANT)
    Q_PROPERTY(CanliRehber *rehber READ rehber CONSTANT)
    Q_PROPERTY(CanliMenuler *menuler READ menuler CONSTANT)
    Q_PROPERTY(CanliOynatma *oynatma READ oynatma CONSTANT)
    Q_PROPERTY(CanliListe *liste READ liste CONSTANT)
    Q_PROPERTY(CanliArsiv *arsiv READ arsiv CONSTANT)
public:
    static constexpr int kGizlemeMs = 3000;       // lists fade after this long without input
    // The player made when no test put one in `_oynaticiYap`: the libmpv player with the buffer
    // and hardware decoding of the settings.
    static MedyaOynatici *_varsayilanOynatici(QObject *ebeveyn);

    explicit CanliEkran(QObject *ebeveyn = nullptr);
    ~CanliEkran() override;

    bool listeGizli() const { return _d._listeGizli; }
    bool tam() const { return _d._tam; }
    bool imlecGizli() const { return _d._tam && !_rehber->bilgiGorunur(); }
    bool geriKapatabilir() const { return !_d._tam && !_menuler->tasima() && !_rehber->akisAcik(); }
    QString oran() const;
    // The desktop's media controls: the playing channel, pausing, zapping, leaving. The playback
    // part is made after the player, so it may not be there yet.
    std::optional<CalanBilgisi> _simdiCalan() const {
        if (!_oynatma || !_oynatma->oynayan()) return std::nullopt;
        return CalanBilgisi{_oynatma->oynayanAd(), _oynatma->oynayanLogo(),
                            _oynatma->duraklatildi() ? CalmaDurumu::Duraklatildi : CalmaDurumu::Oynuyor};
    }
    CalanIslemleri _simdiCalanIslemleri() {
        return {[this] { _oynatma->_duraklat(); }, [this] { if (_arayuz) _arayuz->kapat(); }, [this] { _kanalDegis(1); },
                [this] { _kanalDegis(-1); }};
    }
    const CanliDurum &durum() const { return _d; }
    CanliTuslar *tuslar() const { return _tuslar; }
    CanliRehber *rehber() const { return _rehber; }
    CanliMenuler *menuler() const { return _menuler; }
    CanliOynatma *oynatma() const { return _oynatma; }
    CanliListe *liste() const { return _liste; }
    CanliArsiv *arsiv() const { return _arsiv; }

    // The screen was built (opening); `kapandi` takes it down.
    Q_INVOKABLE void acildi();

    // -- the fading of the lists and the search
    Q_INVOKABLE void _listeUyandir();
    Q_INVOKABLE void _ara();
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
    // The TV guide grid over this screen, at the playing channel; a channel chosen in it plays
    // here (a past programme from the archive).
    QCoro::Task<> _rehberIzgarasi();
    Q_INVOKABLE void tamEkran(bool tam);

Q_SIGNALS:
    void girdilerDegisti();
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

public:
    // -- for the parts: the liveness check after an await, a message for the user, scrolling
    // the lists to the selection, and a dialog or menu opened (+1) or closed (-1) over the screen.
    using EkranDenetcisi::_bekci;
    void _bildir(const QString &metin);
    void _gorunurYap() { Q_EMIT gorunurYapIstendi(); }
    void _pencereAcildi(int adim) { _d._acikPencereler += adim; }

private:
    void _gizlemeDoldu();
    QCoro::Task<> _aramaPenceresi();
    // Plays the channel `sid` (in the category `katId` when it is there) chosen in the grid, and
    // the programme the grid left to play from the archive.
    void _izgaradanKanal(const QString &sid, const QString &katId);
    // After the channel `sid` started: the archive programme the grid asked for, when any.
    void _bekleyenArsiv(const QString &sid);

    CanliDurum _d;
    CanliTuslar *_tuslar = nullptr;
    CanliRehber *_rehber = nullptr;
    CanliMenuler *_menuler = nullptr;
    CanliOynatma *_oynatma = nullptr;
    CanliListe *_liste = nullptr;
    CanliArsiv *_arsiv = nullptr;
    QString _kanalId, _katId;
    Zamanlayici _gizleme;
    // The next `_oynat` comes from zapping (recorded and guided once it has settled).
    bool _zaplaniyor = false;
    // The view before the last click on the picture: a double-click switches from it.
    std::optional<bool> _tikOncesiTam;
    FareKonumu _fare;
};
