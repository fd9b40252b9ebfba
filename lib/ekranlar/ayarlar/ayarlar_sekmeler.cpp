// The settings screen's categories, player, parental lock and general tabs. Every change is
// applied and saved at once; each tab is built anew whenever it changes or is selected.
#include "ayarlar_ekran.h"

#include "depolar/ayar.h"
#include "depolar/dil_tercihleri.h"
#include "temel/dil.h"
#include "depolar/duzen.h"
#include "ortak/resim_agi.h"
#include "xtream/veri.h"

#include <QSet>

using ayarlar::Satir;

// -- categories

QList<Satir> AyarlarEkran::_KategoriAyar() {
    // _l is the list these rows are made from: category i is content row i + 2. The row actions
    // and the drop handler count by these positions, so the list and the rows have to be renewed
    // together.
    _l = Duzen::kategoriler(Veri::tvKategoriler(), true);
    QList<Satir> satirlar{
        ayarlar::_ayarBaslik(dil(QStringLiteral("Kategoriler"))),
        ayarlar::_aciklama(dil(QStringLiteral(
            "Kategoriye tıklayınca gösterilir / gizlenir. ▲ ▼ ile ya da sürükleyerek sırasını değiştirin."))),
    };
    // Made into a set once, so that the lookup for each row does not search the whole list.
    const QSet<QString> gizli(Duzen::katGizli.begin(), Duzen::katGizli.end());
    const int n = int(_l.size());
    for (int i = 0; i < n; ++i) {
        const bool gizlendi = gizli.contains(_l[i].id);
        Satir s;
        s.tur = QStringLiteral("kategori");
        // A hidden second category named "Spor" reads "✕   2. Spor   — gizli". The number is its
        // place in the order, hidden ones counted.
        s.metin = (gizlendi ? QStringLiteral("✕") : QStringLiteral("✓")) + QStringLiteral("   ") + QString::number(i + 1) +
                  QStringLiteral(". ") + _l[i].ad + (gizlendi ? QStringLiteral("   — gizli") : QString());
        s.deger = gizlendi;
        // The controls are the text, ▲ and ▼. The first category cannot go up and the last cannot
        // go down; a single one has just its text.
        s.etkin = {true, i > 0, i < n - 1};
        s.eylem = [this, i](int sutun) {
            if (sutun == 0) _gizleDegis(i);
            else _tasi(i, sutun == 1 ? -1 : 1);
        };
        satirlar << s;
    }
    // The reset comes before _kur, which reads the order and the hidden categories again.
    satirlar << ayarlar::_sol({{dil(QStringLiteral("Sıfırla")), [this] {
                                    Duzen::katSifirla();
                                    _kur();
                                    _bildir(dil(QStringLiteral("Sıfırlandı")));
                                }}});
    return satirlar;
}

namespace {
// The content row of the first category (after the heading and the explanation).
constexpr int kIlkKategori = 2;
}  // namespace

// Taking the element out first moves every gap behind it down by one. Dragging 1 to gap 4 ends at
// 3, dragging 3 to gap 1 ends at 1. The gaps on either side of an element, a and a + 1, both give
// a: no move.
int AyarlarEkran::_birakmaYeri(int a, int b) {
    return a < b ? b - 1 : b;
}

void AyarlarEkran::_gizleDegis(int i) {
    if (i < 0 || i >= _l.size()) return;
    // The favourites category always stays visible; a click on it only gives a notice.
    if (_l[i].id == Duzen::kFavori) {
        _bildir(dil(QStringLiteral("Favoriler gizlenemez")));
        return;
    }
    Duzen::katGizleDegis(_l[i].id);
    _kur();
}

// Moves category i by one place (adim is -1 or 1) and stores the whole order. At either end the
// target falls outside the list and nothing happens.
void AyarlarEkran::_tasi(int i, int adim) {
    QList<Kategori> l = Duzen::kategoriler(Veri::tvKategoriler(), true);
    const int hedef = i + adim;
    if (i < 0 || i >= l.size() || hedef < 0 || hedef >= l.size()) return;
    l.move(i, hedef);
    Duzen::katSiraYaz(l);
    // The focus goes with the category, so that the arrow can be pressed again.
    if (!_sekmede && _odakSatir == kIlkKategori + i) _odakSatir = kIlkKategori + hedef;
    // After the focus has been moved, because _odakDuzelt starts from _odakSatir. When a category
    // reaches the top its ▲ is disabled, and the focus goes to the nearest usable control of the
    // same row.
    _kur();
}

void AyarlarEkran::kategoriBirakildi(int satir, int hedef, bool altYari) {
    // A drop can arrive after the tab has changed or while a dialog is open; the row numbers would
    // then mean something else.
    if (_sekme != 1 || _mesgul()) return;
    const int n = int(_l.size());
    const int a = satir - kIlkKategori;
    if (a < 0 || a >= n) return;
    int b;
    // b is the gap dropped into, 0 to n. Below the last category, the reset button's row included,
    // means the end; over the heading or the explanation means the start. With 5 categories,
    // dragging row 2 onto the lower half of row 4 gives a = 0, b = 4 - 2 + 1 = 3 and the new index
    // 2.
    if (hedef < 0 || hedef >= kIlkKategori + n) b = n;
    else if (hedef < kIlkKategori) b = 0;
    else b = hedef - kIlkKategori + (altYari ? 1 : 0);
    const int yeni = _birakmaYeri(a, b);
    // Dropped where it was: nothing is stored or rebuilt.
    if (yeni == a) return;
    QList<Kategori> l = Duzen::kategoriler(Veri::tvKategoriler(), true);
    // The list is read afresh here. If its length differs from that of the shown rows, their
    // positions no longer fit it and the drop is ignored.
    if (l.size() != n) return;
    // takeAt runs before insert does, so yeni has to be an index in the shortened list, which is
    // what _birakmaYeri returns.
    l.insert(yeni, l.takeAt(a));
    Duzen::katSiraYaz(l);
    _kur();
}

// -- player

QList<Satir> AyarlarEkran::_OynaticiAyar() {
    // Called by each action after it has set its field, so that the rebuilt rows show the new
    // value before the save is started. It is copied into the actions, since they outlive this
    // function.
    auto kaydet = [this] {
        _kur();
        Ayar::kaydet();
    };
    // The selected chip is found by comparing values. A stored value that matches no pair, a
    // buffer of 48 for instance, leaves all chips of that group unselected.
    return {
        ayarlar::_ayarBaslik(dil(QStringLiteral("Oynatıcı"))),
        ayarlar::_aciklama(dil(QStringLiteral("Değişiklikler bir sonraki açılan kanal / filmde geçerli olur."))),
        ayarlar::_ayarBaslik(dil(QStringLiteral("Canlı yayın biçimi"))),
        ayarlar::_secenekler({{QStringLiteral("ts"), dil(QStringLiteral("MPEG-TS (önerilen)"))},
                              {QStringLiteral("m3u8"), QStringLiteral("HLS (m3u8)")}},
                             Ayar::bicim, [kaydet](QVariant v) { Ayar::bicim = v.toString(); kaydet(); }),
        ayarlar::_aciklama(dil(QStringLiteral("Kanallar donuyor ya da açılmıyorsa diğer biçimi deneyin."))),
        ayarlar::_ayarBaslik(dil(QStringLiteral("Görüntü oranı"))),
        ayarlar::_secenekler({{QStringLiteral("sigdir"), dil(QStringLiteral("Sığdır (oranı koru)"))},
                              {QStringLiteral("doldur"), dil(QStringLiteral("Doldur (kırp)"))},
                              {QStringLiteral("uzat"), dil(QStringLiteral("Ekrana yay"))}},
                             Ayar::oran, [kaydet](QVariant v) { Ayar::oran = v.toString(); kaydet(); }),
        ayarlar::_aciklama(dil(QStringLiteral("İzlerken O tuşuyla da değiştirilir."))),
        ayarlar::_ayarBaslik(dil(QStringLiteral("Tampon"))),
        ayarlar::_secenekler({{16, dil(QStringLiteral("Düşük"))},
                              {32, dil(QStringLiteral("Normal"))},
                              {64, dil(QStringLiteral("Yüksek"))},
                              {128, dil(QStringLiteral("Çok yüksek"))}},
                             Ayar::tampon, [kaydet](QVariant v) { Ayar::tampon = v.toInt(); kaydet(); }),
        ayarlar::_aciklama(
            dil(QStringLiteral("Bağlantı yavaşsa ve görüntü takılıyorsa yükseltin (daha çok bellek kullanır)."))),
        ayarlar::_anahtar(
            dil(QStringLiteral("Donanım hızlandırma")),
            dil(QStringLiteral("Ekran kartıyla çözme. Siyah ekran, yeşil görüntü ya da takılma olursa kapatın.")),
            Ayar::donanim, [kaydet](bool v) { Ayar::donanim = v; kaydet(); }),
        ayarlar::_ayarBaslik(dil(QStringLiteral("Dil tercihleri"))),
        ayarlar::_metin(_dilTercihleriMetni()),
        ayarlar::_sol({{dil(QStringLiteral("Dil tercihlerini temizle")), [this] {
                            // Cleared before the rebuild, so that the summary line above the
                            // button is made from the emptied preferences.
                            DilTercihleri::temizle();
                            _kur();
                            _bildir(dil(QStringLiteral("Dil tercihleri temizlendi")));
                        }}}),
    };
}

// The remembered track languages: the default audio and subtitle language and how many titles
// have their own.
QString AyarlarEkran::_dilTercihleriMetni() {
    const DilSecimi v = DilTercihleri::varsayilan();
    const qsizetype n = DilTercihleri::baslikSayisi();
    // Only when neither a default nor any title is remembered; one title alone is enough for the
    // full line.
    if (v == DilSecimi{} && n == 0) return dil(QStringLiteral("Hatırlanan dil yok"));
    const auto ad = [](const QString &d) {
        // An unset language becomes "—" and the marker for no subtitles becomes "kapalı"; other
        // values are shown as stored. Audio "tr", subtitles off and 3 titles give "Ses: tr ·
        // Altyazı: kapalı · 3 başlık".
        return d.isEmpty() ? QStringLiteral("—") : d == DilTercihleri::kAltyaziYok ? dil(QStringLiteral("kapalı")) : d;
    };
    return dil(QStringLiteral("Ses: {0} · Altyazı: {1} · {2} başlık"), {ad(v.ses), ad(v.altyazi), QString::number(n)});
}

// -- parental lock

QList<Satir> AyarlarEkran::_EbeveynAyar() {
    const bool var = !Ayar::sifre.isEmpty();
    QList<std::pair<QString, std::function<void()>>> dugmeler;
    using Dugme = std::pair<QString, std::function<void()>>;
    // The same flow sets and changes the password; _eskiDogrula inside it asks for the old one
    // only if there is one.
    dugmeler << Dugme{var ? dil(QStringLiteral("Şifreyi değiştir")) : dil(QStringLiteral("Şifre belirle")),
                      [this] { _is(_sifreBelirle(), "password"); }};
    if (var) dugmeler << Dugme{dil(QStringLiteral("Şifreyi kaldır")), [this] { _is(_sifreKaldir(), "password removal"); }};
    return {
        ayarlar::_ayarBaslik(dil(QStringLiteral("Ebeveyn kilidi"))),
        ayarlar::_metin(dil(QStringLiteral("Ayarlar şifresi: {0}"), {var ? dil(QStringLiteral("var")) : dil(QStringLiteral("yok"))})),
        ayarlar::_aciklama(dil(QStringLiteral("Şifre varsa Ayarlar açılırken ve yetişkin içerik açılırken sorulur."))),
        ayarlar::_sol(dugmeler),
        ayarlar::_anahtar(dil(QStringLiteral("Yetişkin içeriği göster")),
                          dil(QStringLiteral("Kapalıyken adında XXX / 18+ / Adult / Yetişkin geçen kategoriler Kanallar, "
                                             "Film, Dizi ve Radyo'da gizlenir.")),
                          Ayar::yetiskin, [this](bool v) { _is(_yetiskin(v), "adult content"); }),
    };
}

// Asks for the current password before a protected change. Without a password it is true at once.
// A cancel gives false silently, a wrong entry gives false with a notice, and so does a screen
// that has gone, without one.
QCoro::Task<bool> AyarlarEkran::_eskiDogrula() {
    if (Ayar::sifre.isEmpty()) co_return true;
    auto ben = _bekci();
    auto soru = ayarlar::_SifreSor(_arayuz, dil(QStringLiteral("Mevcut şifre")), false);
    const std::optional<QString> girilen = co_await soru;
    // An empty optional means cancelled. Confirming with no digits gives an empty text instead,
    // which goes on to the comparison.
    if (!girilen || !ben) co_return false;
    auto denetim = ayarlar::_sifreTutar(*girilen);
    const bool dogru = co_await denetim;
    if (!ben) co_return false;
    if (!dogru) _bildir(dil(QStringLiteral("Şifre yanlış")));
    co_return dogru;
}

QCoro::Task<> AyarlarEkran::_sifreBelirle() {
    auto ben = _bekci();
    auto eski = _eskiDogrula();
    // A false answer needs no message here, as _eskiDogrula has already given one where it was
    // due.
    if (!co_await eski || !ben) co_return;
    auto soru = ayarlar::_SifreSor(_arayuz, dil(QStringLiteral("Yeni şifre (en az 4 hane)")), true);
    const std::optional<QString> yeni = co_await soru;
    // The dialog lets only 4 to 8 digits through; an empty text would remove the password.
    if (!yeni || !ben || yeni->size() < 4 || !ayarlar::_sifreGecerli(*yeni)) co_return;
    // Kept for going back if the save fails. It is read after _eskiDogrula, because a matching
    // password in plain text is replaced by its digest there, and the older form must not come
    // back.
    const QString onceki = Ayar::sifre;
    auto belirleme = Ayar::sifreBelirle(*yeni);
    co_await belirleme;
    // Saved also when the screen has gone meanwhile.
    auto kayit = _kaydedildiMi(onceki);
    const bool tamam = co_await kayit;
    // From here on only the display is concerned, which needs the screen.
    if (!ben) co_return;
    _kur();
    _bildir(tamam ? dil(QStringLiteral("Ayarlar şifresi kaydedildi")) : dil(QStringLiteral("Ayar yazılamadı")));
}

// Static, with its arguments by value, so that it can finish and put the values back after the
// screen has gone.
QCoro::Task<bool> AyarlarEkran::_kaydedildiMi(QString oncekiSifre, std::optional<bool> oncekiYetiskin) {
    auto yazma = Ayar::kaydetVeBekle();
    const bool tamam = co_await yazma;
    if (!tamam) {
        // Not on disk: what this run goes on with is what is stored, so a password that was not
        // saved does not lock anything (nor one that was not removed stay open) until a restart.
        Ayar::sifre = oncekiSifre;
        if (oncekiYetiskin) Ayar::yetiskin = *oncekiYetiskin;
    }
    co_return tamam;
}

// The same course as _sifreBelirle, with an empty text as the new password, which removes it.
QCoro::Task<> AyarlarEkran::_sifreKaldir() {
    auto ben = _bekci();
    auto eski = _eskiDogrula();
    if (!co_await eski || !ben) co_return;
    const QString onceki = Ayar::sifre;
    auto belirleme = Ayar::sifreBelirle(QString());
    co_await belirleme;
    auto kayit = _kaydedildiMi(onceki);
    const bool tamam = co_await kayit;
    if (!ben) co_return;
    // After the save has been settled: if it failed, the old password is back and the rows show it
    // as set, with the button to remove it.
    _kur();
    _bildir(tamam ? dil(QStringLiteral("Ayarlar şifresi kaldırıldı")) : dil(QStringLiteral("Ayar yazılamadı")));
}

// Turning adult content on asks for the password, turning it off does not.
QCoro::Task<> AyarlarEkran::_yetiskin(bool v) {
    auto ben = _bekci();
    if (v) {
        auto eski = _eskiDogrula();
        const bool dogru = co_await eski;
        if (!ben) co_return;
        // Refused or cancelled: the switch shows the stored setting again.
        if (!dogru) {
            // The row is rebuilt from Ayar::yetiskin, which has not been touched yet.
            _kur();
            co_return;
        }
    }
    const bool onceki = Ayar::yetiskin;
    Ayar::yetiskin = v;
    // The switch moves at once, before the file is written. Only a failed save leads to a second
    // rebuild, with the old value and a notice.
    _kur();
    // The password is passed as it stands, so a failed save puts back the adult setting and leaves
    // the password as it was.
    auto kayit = _kaydedildiMi(Ayar::sifre, onceki);
    const bool tamam = co_await kayit;
    if (tamam || !ben) co_return;
    _kur();
    _bildir(dil(QStringLiteral("Ayar yazılamadı")));
}

// -- general

namespace {
// The label is chosen by the code of the language in use, with English for any code not listed.
QString cihazDili(const QString &kod) {
    if (kod == u"tr") return QStringLiteral("Cihaz dili");
    if (kod == u"fr") return QStringLiteral("Langue de l'appareil");
    if (kod == u"de") return QStringLiteral("Gerätesprache");
    return QStringLiteral("Device language");
}
// The word "Language" is part of each variant, so the setting can be found from a language the
// user cannot read.
QString dilBasligi(const QString &kod) {
    if (kod == u"tr") return QStringLiteral("Dil / Language");
    if (kod == u"fr") return QStringLiteral("Langue / Language");
    if (kod == u"de") return QStringLiteral("Sprache / Language");
    return QStringLiteral("Language");
}

// The start-at-login switch names what starts the program where it runs.
#ifdef Q_OS_WIN
const QString kAcilisBasligi = QStringLiteral("Windows açılışında başlat");
#else
// A Turkish key, not the text shown: _GenelAyar passes it through dil() on each build, so it
// follows the chosen language.
const QString kAcilisBasligi = QStringLiteral("Oturum açılınca başlat");
#endif
}  // namespace

QList<Satir> AyarlarEkran::_GenelAyar() {
    // Read on the first build and then kept, so that rebuilding the tab does not ask again;
    // _acilisDegis renews it.
    if (!_acilis) _acilis = Ayar::acilistaMi();
    // The language in use, which picks the headings. The chips are compared with Ayar::arayuzDili,
    // the user's choice, where following the device is a value of its own.
    const QString kod = Dil::kod();
    return {
        ayarlar::_ayarBaslik(dil(QStringLiteral("Genel"))),
        ayarlar::_ayarBaslik(dilBasligi(kod)),
        ayarlar::_secenekler({{QString(), cihazDili(kod)},
                              {QStringLiteral("tr"), QStringLiteral("Türkçe")},
                              {QStringLiteral("en"), QStringLiteral("English")},
                              {QStringLiteral("fr"), QStringLiteral("Français")},
                              {QStringLiteral("de"), QStringLiteral("Deutsch")}},
                             Ayar::arayuzDili, [this](QVariant v) { _dilSec(v.toString()); }),
        ayarlar::_anahtar(dil(kAcilisBasligi),
                          dil(QStringLiteral("Bilgisayar açılınca Pelinor TV kendiliğinden açılır.")), *_acilis,
                          [this](bool v) { _acilisDegis(v); }),
        ayarlar::_ayarBaslik(dil(QStringLiteral("Resim önbelleği"))),
        ayarlar::_aciklama(dil(QStringLiteral("Afiş ve logolar yanlış / eski görünüyorsa temizleyin."))),
        ayarlar::_sol({{dil(QStringLiteral("Önbelleği temizle")), [this] { _onbellegiTemizle(); }}}),
        ayarlar::_ayarBaslik(dil(QStringLiteral("Liste düzeni"))),
        ayarlar::_aciklama(
            dil(QStringLiteral("Kategori ve kanal sırası, gizlenen / silinen kanallar ve favoriler ilk haline döner."))),
        ayarlar::_sol({{dil(QStringLiteral("Düzeni sıfırla")), [this] { _is(_onay(), "arrangement reset"); }}}),
    };
}

void AyarlarEkran::_dilSec(const QString &kod) {
    Ayar::arayuzDili = kod;
    Ayar::kaydet();
    const QString eski = Dil::kod();
    Dil::kur(kod);
    // The choice can change without the language changing, for example from the device's language
    // to the same one by name. Then a rebuild that moves the selected chip is enough. Otherwise
    // the whole stack of screens is set up again; 4 is the general tab's number in kSekmeler.
    if (Dil::kod() == eski) {
        _kur();
        return;
    }
    // Everything shown again in the new language: the home screen, and this screen over it on the
    // general tab, without the password (it was given to come here).
    if (_arayuz)
        _arayuz->yiginiKur({QStringLiteral("AnaEkran"), QStringLiteral("AyarlarEkran")},
                           {QVariantMap{}, QVariantMap{{QStringLiteral("sekme"), 4}}});
}

void AyarlarEkran::_acilisDegis(bool v) {
    const bool yazildi = Ayar::acilistaYaz(v);
    // The state is read back instead of taking v for granted, so after a failed write the switch
    // shows what is really in force.
    _acilis = Ayar::acilistaMi();
    _kur();
    if (!yazildi) _bildir(dil(QStringLiteral("Ayar yazılamadı")));
}

// No rebuild, since none of this tab's rows depends on the cache.
void AyarlarEkran::_onbellegiTemizle() {
    ResimAgi::temizle();
    _bildir(dil(QStringLiteral("Önbellek temizlendi")));
}

QCoro::Task<> AyarlarEkran::_onay() {
    if (!_arayuz) co_return;
    auto ben = _bekci();
    auto soru = _arayuz->sor(QStringLiteral("OnayPenceresi"),
                             {{QStringLiteral("soru"),
                               dil(QStringLiteral("Kanal sırası, silinen kanallar ve favoriler sıfırlansın mı?"))}});
    const QString yanit = co_await soru;
    // Any other answer, an empty one included, leaves the arrangement as it is.
    if (yanit != u"evet") co_return;
    // Carried out even if the screen has gone since the answer; only the notice needs it. No
    // rebuild is needed here, as the categories tab reads its list again when it is selected.
    Duzen::hepsiniSifirla();
    if (ben) _bildir(dil(QStringLiteral("Düzen sıfırlandı")));
}
