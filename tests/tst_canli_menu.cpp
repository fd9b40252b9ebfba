// The live TV screen's arrangement: the channel and category menus (entries, anchor, choices,
// a choice after closing), favourites, removing and restoring channels, hiding categories,
// move mode and dragging rows; every change saved in the stored "duzen".
#include "canli_deneme.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct Menu {
    QString baslik;
    QStringList degerler, etiketler, ipuclari;
    QPointF nokta;
};

Menu menuOku(const SahteArayuz::Istek &istek) {
    Menu m;
    m.baslik = istek.girdiler.value(QStringLiteral("baslik")).toString();
    for (const QVariant &o : istek.girdiler.value(QStringLiteral("ogeler")).toList()) {
        const QVariantMap oge = o.toMap();
        m.degerler << oge.value(QStringLiteral("deger")).toString();
        m.etiketler << oge.value(QStringLiteral("etiket")).toString();
        m.ipuclari << oge.value(QStringLiteral("ipucu")).toString();
    }
    m.nokta = {istek.girdiler.value(QStringLiteral("x")).toDouble(), istek.girdiler.value(QStringLiteral("y")).toDouble()};
    return m;
}

// The stored arrangement, as written to the preference file.
QJsonObject kayitli() {
    return QJsonDocument::fromJson(Tercihler::ortak().oku(QStringLiteral("duzen")).toUtf8()).object();
}

}  // namespace

class TstCanliMenu : public CanliDeneme {
    Q_OBJECT

    // Selects the category `id` (and its row `satir`) as the keys would.
    void sec(CanliEkran &e, const QString &id, int satir = 0) {
        for (int i = 0; i < e.liste()->durum()._kategoriler.size(); ++i)
            if (e.liste()->durum()._kategoriler[i].id == id) e.liste()->katSec(i);
        QCOMPARE(e.liste()->seciliKat(), id);
        e.liste()->kanalSec(satir);
    }
    // Opens the menu of the focused column with the context-menu key; the request it made.
    std::optional<Menu> menuTusu(CanliEkran &e) {
        const qsizetype ilk = _arayuz->istekler.size();
        e.tuslar()->tus(Qt::Key_Menu);
        islet();
        if (_arayuz->istekler.size() == ilk) return std::nullopt;
        return menuOku(_arayuz->istekler.last());
    }
    void yanitla(const QString &deger) {
        _arayuz->yanitla(deger);
        islet();
    }
    QString sonBildirim() const { return _arayuz->sonBildirim(); }

private Q_SLOTS:
    void initTestCase() { kur(); }
    void cleanupTestCase() { birak(); }
    void init() { hazirla(); }
    void cleanup() { temizle(); }

    // The channel menu's entries depend on the list and on the channel.
    void kanalMenusu_data() {
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<QStringList>("degerler");
        QTest::addColumn<QString>("fav");
        QTest::addColumn<QString>("sil");
        const QStringList dort{QStringLiteral("oynat"), QStringLiteral("tasi"), QStringLiteral("fav"), QStringLiteral("sil")};
        QTest::newRow("provider category") << QString() << QStringLiteral("1") << dort << QStringLiteral("☆  Favorilere ekle")
                                           << QStringLiteral("✕  Kanalı sil");
        QTest::newRow("favourites") << QStringLiteral(R"({"fav":["10"]})") << QStringLiteral("__fav__") << dort
                                    << QStringLiteral("★  Favorilerden çıkar") << QStringLiteral("✕  Favorilerden çıkar");
        QTest::newRow("recently watched") << QStringLiteral(R"({"son":["10"]})") << QStringLiteral("__son__") << dort
                                          << QStringLiteral("☆  Favorilere ekle") << QStringLiteral("✕  Son izlenenlerden çıkar");
        QTest::newRow("order changed: reset offered")
            << QStringLiteral(R"({"sira":{"1":["12","10","11"]}})") << QStringLiteral("1") << dort + QStringList{QStringLiteral("sifirla")}
            << QStringLiteral("☆  Favorilere ekle") << QStringLiteral("✕  Kanalı sil");
    }
    void kanalMenusu() {
        QFETCH(QString, kayitli);
        QFETCH(QString, kategori);
        QFETCH(QStringList, degerler);
        QFETCH(QString, fav);
        QFETCH(QString, sil);
        if (!kayitli.isEmpty()) {
            Tercihler::ortak().yaz(QStringLiteral("duzen"), kayitli);
            QCoro::waitFor(Duzen::yukle());
        }
        CanliEkran &e = ac();
        islet();
        sec(e, kategori);
        const auto m = menuTusu(e);
        QVERIFY(m);
        QCOMPARE(m->baslik, e.liste()->durum()._kanallar.first().ad);
        QCOMPARE(m->degerler, degerler);
        QCOMPARE(m->etiketler.value(2), fav);
        QCOMPARE(m->etiketler.value(3), sil);
        QCOMPARE(m->ipuclari.mid(0, 4), (QStringList{QStringLiteral("Enter"), QStringLiteral("T"), QStringLiteral("F3"), QStringLiteral("Del")}));
        yanitla(QString());  // dismissed: nothing changes
        QCOMPARE(kat(), kategori);
        QVERIFY(!e.menuler()->tasima());
    }

    // The context-menu key anchors the menu at the focused row; a right click at the pointer.
    void menuYeri() {
        CanliEkran &e = ac();
        islet();
        e.liste()->kanalSec(3);
        auto m = menuTusu(e);  // before the first layout: a 1280 x 720 screen
        QCOMPARE(m->nokta, QPointF(384, 3 * 46 + 151));
        yanitla(QString());
        e.menuler()->boyutBildir(1920, 1080);
        e.menuler()->kaydirmaBildir(46, 92);
        m = menuTusu(e);
        QCOMPARE(m->nokta, QPointF(576, 3 * 46 - 92 + 151));
        yanitla(QString());
        e.tuslar()->tus(Qt::Key_Left);  // the categories column
        m = menuTusu(e);
        QCOMPARE(m->nokta, QPointF(0.12 * 1920, e.liste()->katIndex() * 46 - 46 + 151));
        QCOMPARE(m->baslik, QStringLiteral("Tümü"));
        yanitla(QString());

        e.menuler()->kanalSagTiklandi(2, 300, 400);
        islet();
        QCOMPARE(e.liste()->kanalIndex(), 2);
        QVERIFY(!e.liste()->kategoride());
        QCOMPARE(menuOku(_arayuz->istekler.last()).nokta, QPointF(300, 400));
        yanitla(QString());
        int haber = -1;
        for (int i = 0; i < e.liste()->kategoriSayisi(); ++i)
            if (e.liste()->durum()._kategoriler[i].id == u"1") haber = i;
        e.menuler()->kategoriSagTiklandi(haber, 50, 60);
        islet();
        QVERIFY(e.liste()->kategoride());
        QCOMPARE(e.liste()->seciliKat(), QStringLiteral("1"));
        QCOMPARE(e.liste()->kanalIndex(), 0);
        QCOMPARE(menuOku(_arayuz->istekler.last()).baslik, QStringLiteral("Haber"));
        yanitla(QString());

        // An empty list has no channel menu.
        Veri::kanallar.clear();
        CanliEkran &bos = ac();
        islet();
        QVERIFY(!menuTusu(bos));
    }

    // What each channel menu choice does.
    void kanalMenusuSecimi() {
        Tercihler::ortak().yaz(QStringLiteral("duzen"), QStringLiteral(R"({"sira":{"1":["12","10","11"]}})"));
        QCoro::waitFor(Duzen::yukle());
        CanliEkran &e = ac();
        islet();
        sec(e, QStringLiteral("1"), 1);  // "10", second in the stored order
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{"12", "10", "11"}));

        menuTusu(e);
        yanitla(QStringLiteral("fav"));
        QCOMPARE(Duzen::fav, QStringList{QStringLiteral("10")});
        QCOMPARE(sonBildirim(), QStringLiteral("Favorilere eklendi"));

        menuTusu(e);
        yanitla(QStringLiteral("oynat"));
        e.liste()->kanalSec(2);
        menuTusu(e);
        yanitla(QStringLiteral("oynat"));
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("11"));

        menuTusu(e);
        yanitla(QStringLiteral("sifirla"));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{"10", "11", "12"}));
        QVERIFY(!kayitli().value(QStringLiteral("sira")).toObject().contains(QStringLiteral("1")));
        QCOMPARE(sonBildirim(), QStringLiteral("Sıra sıfırlandı"));

        menuTusu(e);
        yanitla(QStringLiteral("tasi"));
        QVERIFY(e.menuler()->tasima());
        e.tuslar()->tus(Qt::Key_Return);

        e.liste()->kanalSec(1);
        menuTusu(e);
        yanitla(QStringLiteral("sil"));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{"10", "12"}));
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("11"));  // playback goes on

        // A choice arriving after the screen closed does nothing.
        e.liste()->kanalSec(0);
        menuTusu(e);
        e.kapandi();
        yanitla(QStringLiteral("fav"));
        QCOMPARE(Duzen::fav, QStringList{QStringLiteral("10")});
    }

    // Favourites: F3 toggles; in "__fav__" the row goes at once and the selection stays in range.
    void favoriler() {
        Tercihler::ortak().yaz(QStringLiteral("duzen"), QStringLiteral(R"({"fav":["20","10"]})"));
        QCoro::waitFor(Duzen::yukle());
        CanliEkran &e = ac();
        islet();
        sec(e, QStringLiteral("__fav__"), 1);
        e.tuslar()->tus(Qt::Key_F3);
        QCOMPARE(sidler(e.liste()->durum()._kanallar), QStringList{QStringLiteral("20")});
        QCOMPARE(e.liste()->kanalIndex(), 0);
        QCOMPARE(sonBildirim(), QStringLiteral("Favorilerden çıkarıldı"));
        QCOMPARE(kayitli().value(QStringLiteral("fav")).toVariant().toStringList(), QStringList{QStringLiteral("20")});
        e.tuslar()->tus(Qt::Key_F3);
        QVERIFY(e.liste()->durum()._kanallar.isEmpty());
        e.tuslar()->tus(Qt::Key_F3);  // nothing to toggle
        e.tuslar()->tus(Qt::Key_Delete);
        QVERIFY(Duzen::fav.isEmpty());
    }

    // Removing a channel from a provider category hides it there and from the all-channels list,
    // not from the favourites; the category menu offers to restore it, with the count.
    void silmeVeGeriGetirme() {
        Tercihler::ortak().yaz(QStringLiteral("duzen"), QStringLiteral(R"({"fav":["10"]})"));
        QCoro::waitFor(Duzen::yukle());
        CanliEkran &e = ac();
        islet();
        sec(e, QStringLiteral("1"));
        e.tuslar()->tus(Qt::Key_Delete);
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{"11", "12"}));
        QCOMPARE(sonBildirim(), QStringLiteral("İstanbul Haber silindi (kategori menüsünden geri getirilebilir)"));
        QCOMPARE(kayitli().value(QStringLiteral("gizli")).toObject().value(QStringLiteral("1")).toVariant().toStringList(),
                 QStringList{QStringLiteral("10")});
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("10"));
        sec(e, QStringLiteral("__tum__"));
        QVERIFY(!sidler(e.liste()->durum()._kanallar).contains(QStringLiteral("10")));
        sec(e, QStringLiteral("__fav__"));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), QStringList{QStringLiteral("10")});

        sec(e, QStringLiteral("1"));
        e.tuslar()->tus(Qt::Key_Left);
        auto m = menuTusu(e);
        QCOMPARE(m->degerler, (QStringList{"gizle", "geri", "duzenle"}));
        QCOMPARE(m->etiketler.value(1), QStringLiteral("Silinen kanalları geri getir (1)"));
        yanitla(QStringLiteral("geri"));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{"10", "11", "12"}));
        QCOMPARE(sonBildirim(), QStringLiteral("Geri getirildi"));
        QVERIFY(!kayitli().value(QStringLiteral("gizli")).toObject().contains(QStringLiteral("1")));

        // Deleting in "__tum__" hides it from the all-channels list only.
        sec(e, QStringLiteral("__tum__"));
        QVERIFY(sidler(e.liste()->durum()._kanallar).contains(QStringLiteral("10")));
        e.tuslar()->tus(Qt::Key_Delete);
        QVERIFY(!sidler(e.liste()->durum()._kanallar).contains(QStringLiteral("10")));
        sec(e, QStringLiteral("1"));
        QVERIFY(sidler(e.liste()->durum()._kanallar).contains(QStringLiteral("10")));
    }

    // The category menu: no hiding of favourites; hiding every other category leaves a working
    // screen and a stored arrangement that loads again; "edit all" opens the settings on their
    // categories tab and rebuilds the categories when they close.
    void kategoriMenusu() {
        CanliEkran &e = ac();
        islet();
        e.tuslar()->tus(Qt::Key_Left);
        sec(e, QStringLiteral("__fav__"));
        e.tuslar()->tus(Qt::Key_Left);
        auto m = menuTusu(e);
        QCOMPARE(m->degerler, QStringList{QStringLiteral("duzenle")});
        yanitla(QString());

        for (int tur = 0; tur < 10 && e.liste()->kategoriSayisi() > 1; ++tur) {
            e.liste()->katSec(e.liste()->kategoriSayisi() - 1);
            e.tuslar()->tus(Qt::Key_Left);
            m = menuTusu(e);
            QCOMPARE(m->degerler.first(), QStringLiteral("gizle"));
            yanitla(QStringLiteral("gizle"));
            QCOMPARE(e.liste()->katIndex(), 0);
            QCOMPARE(sonBildirim(), QStringLiteral("Gizlendi (Ayarlar → Kategoriler)"));
        }
        QCOMPARE(e.liste()->kategoriSayisi(), 1);
        QCOMPARE(e.liste()->seciliKat(), QStringLiteral("__fav__"));
        const QStringList gizli = Duzen::katGizli;
        QCoro::waitFor(Duzen::yukle());
        QCOMPARE(Duzen::katGizli, gizli);
        e.tuslar()->tus(Qt::Key_Down);
        e.tuslar()->tus(Qt::Key_PageDown);  // nothing listed: nothing to zap to

        m = menuTusu(e);
        yanitla(QStringLiteral("duzenle"));
        QCOMPARE(_arayuz->istekler.last().tur, QStringLiteral("it"));
        QCOMPARE(_arayuz->istekler.last().girdiler.value(QStringLiteral("sekme")).toInt(), 1);
        Duzen::katGizleDegis(QStringLiteral("2"));  // shown again in the settings
        _arayuz->ekraniKapat();
        islet();
        QCOMPARE(e.liste()->kategoriSayisi(), 2);
    }

    // Move mode: T, Up on the first row moves nothing, Down twice then Enter leaves the channel
    // two rows lower, stored; "__son__" reorders the recently watched list; "__tum__" has no order.
    void tasima() {
        Tercihler::ortak().yaz(QStringLiteral("duzen"), QStringLiteral(R"({"son":["12","11","10"]})"));
        QCoro::waitFor(Duzen::yukle());
        CanliEkran &e = ac();
        islet();
        sec(e, QStringLiteral("1"));
        e.tuslar()->tus(Qt::Key_T);
        QVERIFY(e.menuler()->tasima());
        QCOMPARE(e.menuler()->tasimaMetni(), QStringLiteral("↕ İstanbul Haber   1 / 3      ↑ ↓ taşı · Enter bitir"));
        e.tuslar()->tus(Qt::Key_Up);
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{"10", "11", "12"}));
        e.tuslar()->tus(Qt::Key_Down);
        e.tuslar()->tus(Qt::Key_Down);
        e.tuslar()->tus(Qt::Key_Down);  // past the end: nothing
        e.tuslar()->tus(Qt::Key_X);     // swallowed
        e.kanalTiklandi(0);    // ignored in move mode
        e.tuslar()->tus(Qt::Key_Return);
        QVERIFY(!e.menuler()->tasima());
        QCOMPARE(sonBildirim(), QStringLiteral("Yeni sıra kaydedildi"));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{"11", "12", "10"}));
        QCOMPARE(e.liste()->kanalIndex(), 2);
        QCOMPARE(e.oynatma()->oynayanSid(), QStringLiteral("12"));
        QCOMPARE(kayitli().value(QStringLiteral("sira")).toObject().value(QStringLiteral("1")).toVariant().toStringList(),
                 (QStringList{"11", "12", "10"}));

        sec(e, QStringLiteral("__son__"));
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{"12", "11", "10"}));
        e.tuslar()->tus(Qt::Key_T);
        e.tuslar()->tus(Qt::Key_Down);
        e.geriIstegi();  // a back request ends move mode
        QVERIFY(!e.menuler()->tasima());
        QCOMPARE(Duzen::son.mid(0, 3), (QStringList{"11", "12", "10"}));

        sec(e, QStringLiteral("__tum__"));
        e.tuslar()->tus(Qt::Key_T);
        QVERIFY(e.menuler()->tasima());
        e.tuslar()->tus(Qt::Key_Down);
        QCOMPARE(e.liste()->kanalIndex(), 0);
        e.tuslar()->tus(Qt::Key_Escape);
        QVERIFY(!e.menuler()->tasima());
    }

    // Dragging a row: dropped on another row of a category, stored; in "__tum__" nothing.
    void surukleme() {
        CanliEkran &e = ac();
        islet();
        sec(e, QStringLiteral("1"));
        e.menuler()->kanalBirakildi(0, 3);  // dropped past the last row
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{"11", "12", "10"}));
        QCOMPARE(sonBildirim(), QStringLiteral("Yeni sıra kaydedildi"));
        e.menuler()->kanalBirakildi(2, 0);
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{"10", "11", "12"}));
        e.menuler()->kanalBirakildi(1, 9);  // out of range
        e.menuler()->kanalBirakildi(-1, 0);
        QCOMPARE(sidler(e.liste()->durum()._kanallar), (QStringList{"10", "11", "12"}));
        sec(e, QStringLiteral("__tum__"));
        const QStringList tum = sidler(e.liste()->durum()._kanallar);
        e.menuler()->kanalBirakildi(0, 2);
        QCOMPARE(sidler(e.liste()->durum()._kanallar), tum);
    }
};

QTEST_GUILESS_MAIN(TstCanliMenu)
#include "tst_canli_menu.moc"
