// The settings screen: its tabs, building the selected tab, the keys, the account and update tabs.
#include "ayarlar_ekran.h"

#include "temel/ayrik.h"
#include "temel/dil.h"
#include "temel/json.h"
#include "panel/kimlik.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "xtream/veri.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>

using ayarlar::Satir;

namespace {

// etiket is a Turkish key that sekmeler() translates when it is called; simge goes to the view as
// it stands.
struct Sekme {
    const char16_t *etiket;
    const char16_t *simge;
};
// The position in this table is the tab number used everywhere else: the switch in _kur, the tests
// for 0 in _kopyala and for 1 in kategoriBirakildi, and the 4 that _dilSec passes on. Moving an
// entry means changing those too.
constexpr Sekme kSekmeler[AyarlarEkran::kSekmeSayisi] = {
    {u"Hesap", u"kart"},          {u"Kategoriler", u"liste"}, {u"Oynatıcı", u"oynat"},
    {u"Ebeveyn kilidi", u"kilit"}, {u"Genel", u"ayar"},       {u"Güncelle", u"guncelle"},
};

}  // namespace

AyarlarEkran::AyarlarEkran(QObject *ebeveyn) : EkranDenetcisi(ebeveyn) {
    // Before the view hears of the change: the model holds the rows it then reads.
    connect(this, &AyarlarEkran::icerikDegisti, this, [this] {
        QVariantList l;
        for (const Satir &s : std::as_const(_satirlar)) l << s.harita();
        // The second argument says whether the rows belong to another tab than those the model
        // holds. _modeldekiSekme starts at -1, so the first build counts as another tab.
        _satirModeli.goster(l, _sekme != _modeldekiSekme);
        _modeldekiSekme = _sekme;
    });
}

AyarlarEkran::~AyarlarEkran() = default;

// Has an effect only before acildi: it builds no rows, so a later switch has to go through
// sekmeSec. Out-of-range values are clamped, 9 to 5 for example.
void AyarlarEkran::sekmeAyarla(int s) {
    if (_acildi || s == _sekme) return;
    _sekme = std::clamp(s, 0, kSekmeSayisi - 1);
    _sekmeOdak = _sekme;
    Q_EMIT sekmeDegisti();
}

QVariantList AyarlarEkran::sekmeler() const {
    QVariantList l;
    for (const Sekme &s : kSekmeler)
        l << QVariantMap{{QStringLiteral("etiket"), dil(QString::fromUtf16(s.etiket))},
                         {QStringLiteral("simge"), QString::fromUtf16(s.simge)}};
    return l;
}

void AyarlarEkran::acildi() {
    if (_acildi) return;
    _acildi = true;
    _sekmeOdak = _sekme;
    _kur();
}

// The order matters: the new rows reach the model through icerikDegisti first, then _odakDuzelt
// checks the focus against them, and only then does the view hear where the focus is.
void AyarlarEkran::_kur() {
    switch (_sekme) {
    case 0: _satirlar = _hesap(); break;
    case 1: _satirlar = _KategoriAyar(); break;
    case 2: _satirlar = _OynaticiAyar(); break;
    case 3: _satirlar = _EbeveynAyar(); break;
    case 4: _satirlar = _GenelAyar(); break;
    default: _satirlar = _guncelle(); break;
    }
    // The update panel lives while its tab is shown (a download it started goes on, but starts
    // no installer once it has gone).
    if (_sekme >= 0 && _sekme <= 4) _panel.reset();
    Q_EMIT icerikDegisti();
    _odakDuzelt();
    Q_EMIT odakDegisti();
}

// -- keys

namespace {
// The actions are lambdas without captures, so one static table serves all instances; the screen
// and whether the keys are in the tab column come in as arguments.
struct TusEylemi {
    int tus;
    bool tekrarda;  // also while the key is held down
    void (*eylem)(AyarlarEkran &, bool sekmede);
    bool ctrl = false;  // only with Ctrl held (other entries take any modifiers)
};
}  // namespace

bool AyarlarEkran::_tus(int tus, int degistiriciler, const QString &, bool tekrar) {
    if (tus == Qt::Key_Tab && (degistiriciler & Qt::ShiftModifier)) tus = Qt::Key_Backtab;
    // A key held on a button must not press it again, nor what takes its place (the confirmation's
    // "Evet"), nor close a second screen.
    static const TusEylemi tablo[] = {
        {Qt::Key_Escape, false, [](AyarlarEkran &e, bool) { e.kapat(); }},
        {Qt::Key_Backspace, false, [](AyarlarEkran &e, bool) { e.kapat(); }},
        {Qt::Key_Up, true, [](AyarlarEkran &e, bool s) { s ? e._sekmeyeGec(e._sekmeOdak - 1) : e._satirAdim(-1); }},
        {Qt::Key_Down, true, [](AyarlarEkran &e, bool s) { s ? e._sekmeyeGec(e._sekmeOdak + 1) : e._satirAdim(1); }},
        {Qt::Key_Backtab, true, [](AyarlarEkran &e, bool s) { if (!s) e._satirAdim(-1); }},
        {Qt::Key_Tab, true, [](AyarlarEkran &e, bool s) { s ? e._icerigeGir() : e._satirAdim(1); }},
        {Qt::Key_Right, true, [](AyarlarEkran &e, bool s) { s ? e._icerigeGir() : e._sutunAdim(1); }},
        {Qt::Key_Left, true, [](AyarlarEkran &e, bool s) { if (!s) e._sutunAdim(-1); }},
        {Qt::Key_Return, false, [](AyarlarEkran &e, bool s) { s ? e.sekmeSec(e._sekmeOdak) : e.calistir(e._odakSatir, e._odakSutun); }},
        {Qt::Key_Enter, false, [](AyarlarEkran &e, bool s) { s ? e.sekmeSec(e._sekmeOdak) : e.calistir(e._odakSatir, e._odakSutun); }},
        {Qt::Key_Space, false, [](AyarlarEkran &e, bool s) { s ? e.sekmeSec(e._sekmeOdak) : e.calistir(e._odakSatir, e._odakSutun); }},
        // The focused value of the account tab to the clipboard.
        {Qt::Key_C, false, [](AyarlarEkran &e, bool s) { if (!s) e._kopyala(e._odakSatir); }, true},
        {Qt::Key_Copy, false, [](AyarlarEkran &e, bool s) { if (!s) e._kopyala(e._odakSatir); }},
    };
    const bool ctrl = degistiriciler & Qt::ControlModifier;
    // The first entry that fits wins. Plain C without Ctrl finds none and is reported as not
    // handled.
    const auto *bulunan = std::find_if(std::begin(tablo), std::end(tablo),
                                       [tus, ctrl](const TusEylemi &t) { return t.tus == tus && (!t.ctrl || ctrl); });
    if (bulunan == std::end(tablo)) return false;
    // A repeat that must not act still counts as handled, so the held key is not offered
    // elsewhere.
    if (tekrar && !bulunan->tekrarda) return true;
    bulunan->eylem(*this, _sekmede);
    return true;
}

void AyarlarEkran::_sekmeyeGec(int i) {
    // Wraps round at both ends. The remainder of a negative number is negative in C++, hence the
    // added count: -1 gives (-1 + 6) % 6 = 5, and 6 gives 0. Only the focus moves here; the tab is
    // built when sekmeSec or _icerigeGir selects it.
    _sekmeOdak = (i % kSekmeSayisi + kSekmeSayisi) % kSekmeSayisi;
    Q_EMIT odakDegisti();
}

// Rebuilds even when the tab is already selected, and puts the keys back in the tab column with no
// content row focused.
void AyarlarEkran::sekmeSec(int i) {
    if (i < 0 || i >= kSekmeSayisi) return;
    _sekme = i;
    _sekmeOdak = i;
    _sekmede = true;
    _odakSatir = -1;
    _odakSutun = 0;
    Q_EMIT sekmeDegisti();
    _kur();
}

// Selects the focused tab first if another one is showing, so that the loop runs over the right
// rows. When no row has a usable control, the keys stay in the tab column.
void AyarlarEkran::_icerigeGir() {
    if (_sekmeOdak != _sekme) sekmeSec(_sekmeOdak);
    for (int i = 0; i < _satirlar.size(); ++i) {
        const QList<int> k = _satirlar[i].odaklanir();
        if (k.isEmpty()) continue;
        _sekmede = false;
        _odakSatir = i;
        _odakSutun = k.first();
        Q_EMIT odakDegisti();
        return;
    }
}

void AyarlarEkran::_satirAdim(int adim) {
    // Rows without usable controls, such as headings, are stepped over. When none is left in that
    // direction the focus stays where it was.
    for (int i = _odakSatir + adim; i >= 0 && i < _satirlar.size(); i += adim) {
        const QList<int> k = _satirlar[i].odaklanir();
        if (k.isEmpty()) continue;
        _odakSatir = i;
        // The same place in the new row, as near as it has one.
        _odakSutun = *std::min_element(k.begin(), k.end(), [this](int a, int b) {
            return std::abs(a - _odakSutun) < std::abs(b - _odakSutun);
        });
        Q_EMIT odakDegisti();
        return;
    }
}

void AyarlarEkran::_sutunAdim(int adim) {
    if (_odakSatir < 0 || _odakSatir >= _satirlar.size()) return;
    // k holds only the usable controls, so a disabled one is jumped over: in the first of several
    // categories ▲ is off, and Right goes from the text straight to ▼.
    const QList<int> k = _satirlar[_odakSatir].odaklanir();
    const qsizetype yer = k.indexOf(_odakSutun);
    const qsizetype yeni = yer + adim;
    if (yeni < 0) {
        // Left at the row's start: back to the tabs.
        _sekmede = true;
        _sekmeOdak = _sekme;
        Q_EMIT odakDegisti();
        return;
    }
    // Right on the last usable control does nothing; there is no wrap.
    if (yeni >= k.size()) return;
    _odakSutun = k[yeni];
    Q_EMIT odakDegisti();
}

// To be called after each replacement of _satirlar, because the old row or control may be gone or
// disabled. It changes the fields without a signal; the callers emit odakDegisti.
void AyarlarEkran::_odakDuzelt() {
    if (_sekmede) return;
    // The nearest row that takes the focus, the row itself first, then below, then above.
    auto uygun = [this](int i) { return i >= 0 && i < _satirlar.size() && !_satirlar[i].odaklanir().isEmpty(); };
    int satir = -1;
    // At each distance the row below is tried before the one above: from row 6 the order is 6, 7,
    // 5, 8, 4 and so on.
    for (int d = 0; d < _satirlar.size() && satir < 0; ++d) {
        if (uygun(_odakSatir + d)) satir = _odakSatir + d;
        else if (uygun(_odakSatir - d)) satir = _odakSatir - d;
    }
    if (satir < 0) {
        _sekmede = true;
        _sekmeOdak = _sekme;
        return;
    }
    _odakSatir = satir;
    const QList<int> k = _satirlar[satir].odaklanir();
    if (!k.contains(_odakSutun))
        _odakSutun = *std::min_element(k.begin(), k.end(), [this](int a, int b) {
            return std::abs(a - _odakSutun) < std::abs(b - _odakSutun);
        });
}

// The common way in for clicks and for Enter or Space. It does nothing while a dialog flow started
// by _is is running.
void AyarlarEkran::calistir(int satir, int sutun) {
    if (satir < 0 || satir >= _satirlar.size() || _mesgul()) return;
    // Without the copy, an action that calls _kur would destroy its own std::function while it is
    // still running.
    const Satir s = _satirlar[satir];  // the action may rebuild the rows
    if (!s.eylem || sutun < 0 || sutun >= s.etkin.size() || !s.etkin[sutun]) return;
    s.eylem(sutun);
}

void AyarlarEkran::odakAl(int satir, int sutun) {
    if (satir < 0 || satir >= _satirlar.size() || !_satirlar[satir].odaklanir().contains(sutun)) return;
    _sekmede = false;
    _sekmeOdak = _sekme;
    _odakSatir = satir;
    _odakSutun = sutun;
    Q_EMIT odakDegisti();
}

void AyarlarEkran::kapat() {
    if (_arayuz) _arayuz->kapat();
}

void AyarlarEkran::_bildir(const QString &metin) {
    if (_arayuz) _arayuz->bildir(metin);
}

void AyarlarEkran::_odakGeriVer() {
    if (_arayuz) _arayuz->odakla(QStringLiteral("odak"));
}

// _isler stays raised until the task ends, which makes _mesgul true meanwhile. A QCoro task starts
// at once, so gorev has already run to its first suspension when it arrives here.
void AyarlarEkran::_is(QCoro::Task<> gorev, const char *ad) {
    ++_isler;
    QPointer<AyarlarEkran> ben(this);
    // The task and the pointer are passed as parameters, not captured: parameters are kept in the
    // coroutine's frame, while the lambda object is gone after this statement.
    ayrikCalistir([](QCoro::Task<> g, QPointer<AyarlarEkran> e) -> QCoro::Task<> {
        co_await g;
        // The screen may have been closed during the wait; its counter went with it.
        if (!e) co_return;
        --e->_isler;
        e->_odakGeriVer();
    }(std::move(gorev), ben), ad);
}

// -- account tab

QString AyarlarEkran::_bitisTarihi() {
    QString satir = Veri::bitis().section(u'\n', 0, 0);
    const QString onEk = dil(QStringLiteral("Bitiş: "));
    if (satir.startsWith(onEk)) satir.remove(0, onEk.size());
    satir = satir.trimmed();
    return satir.isEmpty() ? QStringLiteral("—") : satir;
}

QList<Satir> AyarlarEkran::_hesap() {
    const QString ad = degerMetni(Veri::hesap.value(u"username"));
    // Anything but the text "1", a missing value included, is shown as "Hayır".
    const bool deneme = degerMetni(Veri::hesap.value(u"is_trial")) == u"1";
    QList<Satir> l{
        ayarlar::_ayarBaslik(dil(QStringLiteral("Üyelik Bilgisi"))),
        ayarlar::_tablo(dil(QStringLiteral("Hesap İsmi:")), ad.isEmpty() ? QStringLiteral("—") : ad),
        ayarlar::_tablo(dil(QStringLiteral("Bitiş Tarihi:")), _bitisTarihi()),
        ayarlar::_tablo(dil(QStringLiteral("Deneme:")), deneme ? dil(QStringLiteral("Evet")) : dil(QStringLiteral("Hayır"))),
        ayarlar::_ayarBaslik(dil(QStringLiteral("Uygulama Bilgisi"))),
        ayarlar::_tablo(dil(QStringLiteral("MAC Adresi:")), Kimlik::mac),
        ayarlar::_tablo(QStringLiteral("KEY:"), Kimlik::key),
        ayarlar::_tablo(dil(QStringLiteral("Versiyon:")), QString::fromLatin1(platform::kAd) + u' ' + Panel::surum),
    };
    // Support asks for these values: each can take the keys, and Enter or Ctrl+C copies it.
    for (int i = 0; i < l.size(); ++i) {
        // Headings keep no control and are passed over by the keys. The captured i is the row
        // number, which holds because the order of this list is fixed.
        if (l[i].tur != u"tablo") continue;
        l[i].etkin = {true};
        l[i].eylem = [this, i](int) { _kopyala(i); };
    }
    return l;
}

void AyarlarEkran::_kopyala(int satir) {
    // Checked here because Ctrl+C arrives from any tab, and the menu's answer comes after a wait.
    if (_sekme != 0 || satir < 0 || satir >= _satirlar.size() || _satirlar[satir].tur != u"tablo") return;
    if (QClipboard *pano = QGuiApplication::clipboard()) pano->setText(_satirlar[satir].aciklama);
    _bildir(dil(QStringLiteral("Kopyalandı")));
}

void AyarlarEkran::kopyaMenusu(int satir, QPointF nokta) {
    if (_sekme != 0 || _mesgul() || satir < 0 || satir >= _satirlar.size() || _satirlar[satir].tur != u"tablo") return;
    odakAl(satir, 0);
    _is(_kopyaMenu(satir, nokta), "copy menu");
}

QCoro::Task<> AyarlarEkran::_kopyaMenu(int satir, QPointF nokta) {
    if (!_arayuz) co_return;
    auto ben = _bekci();
    const QString baslik = _satirlar[satir].metin;
    auto soru = menuSor(*_arayuz, baslik, {menuSecenegi(QStringLiteral("kopyala"), dil(QStringLiteral("Kopyala")), QStringLiteral("Ctrl+C"))},
                        nokta);
    // The screen can go away while the menu is open, so ben is tested before any member is used
    // again.
    const QString secim = co_await soru;
    if (ben && secim == u"kopyala") _kopyala(satir);
}

// -- update tab: the update panel's state as rows

QList<Satir> AyarlarEkran::_guncelle() {
    if (!_panel) {
        _panel = std::make_unique<GuncellePaneli>();
        // The check starts before the connection is made, so a change signalled at once does not
        // enter this builder a second time; the code below reads the resulting state anyway.
        _panel->_denetle();
        // Repeats the steps of _kur for later changes of the panel. The connection ends with the
        // panel, which _kur drops when another tab is shown.
        connect(_panel.get(), &GuncellePaneli::degisti, this, [this] {
            _satirlar = _guncelle();
            Q_EMIT icerikDegisti();
            _odakDuzelt();
            Q_EMIT odakDegisti();
        });
    }
    const GuncellePaneli &p = *_panel;
    QList<Satir> l{ayarlar::_ayarBaslik(dil(QStringLiteral("Güncelleme"))), ayarlar::_metin(p.kuruluSurum())};
    Satir durum;
    durum.tur = QStringLiteral("durum");
    if (p.denetleniyor()) {
        durum.metin = dil(QStringLiteral("Denetleniyor…"));
        durum.deger = true;
        l << durum;
    } else if (!p.mesaj().isEmpty()) {
        durum.metin = p.mesaj();
        // A failure takes precedence over green when both are reported.
        durum.aciklama = p.hata() ? QStringLiteral("hata") : p.yesil() ? QStringLiteral("yesil") : QString();
        l << durum;
    }
    if (p.indiriliyor()) {
        Satir ilerleme;
        ilerleme.tur = QStringLiteral("ilerleme");
        ilerleme.metin = p.ilerlemeMetni();
        // A fraction turned into per mille and cut off: 0.4256 becomes 425.
        ilerleme.secili = int(p.ilerleme() * 1000);
        l << ilerleme;
    } else {
        QList<std::pair<QString, std::function<void()>>> dugmeler;
        // The actions hold a bare pointer. _kur replaces the rows before it drops the panel, so
        // the rows in _satirlar do not outlive what they point to.
        GuncellePaneli *panel = _panel.get();
        // The download button comes first and appears only when the panel has a text for it.
        // During a download neither button is there, so no second one can be started from this
        // tab.
        if (!p.indirMetni().isEmpty()) dugmeler.append({p.indirMetni(), [panel] { panel->_indirKur(); }});
        dugmeler.append({dil(QStringLiteral("Güncellemeleri denetle")), [panel] { panel->_denetle(); }});
        l << ayarlar::_sol(dugmeler);
    }
    return l;
}
