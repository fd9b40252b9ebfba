// The radio screen's controller with a scripted interface and player, in virtual time: the lists,
// the key table, the reconnection cycle and its timings, play and stop, neighbours, the volume,
// the last station and leaving.
#include "depolar/ayar.h"
#include "temel/dil.h"
#include "temel/saat.h"
#include "depolar/tercihler.h"
#include "xtream/veri.h"
#include "xtream/xtream.h"
#include "ekranlar/radyo/radyo_ekran.h"
#include "radyo_deneme.h"
#include "sahte_arayuz.h"
#include "sahte_oynatici.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TstRadyo : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    SanalSaat _saat;
    std::unique_ptr<SahteArayuz> _arayuz;
    std::unique_ptr<RadyoEkran> _ekran;

    RadyoEkran &ac() {
        _ekran = std::make_unique<RadyoEkran>();
        _ekran->arayuzAyarla(_arayuz.get());
        _ekran->acildi();
        islet();
        return *_ekran;
    }
    SahteOynatici &oynatici() const { return *static_cast<SahteOynatici *>(_ekran->oynatici()); }
    QStringList acilislar() const { return oynatici().cagrilarBaslayan(QStringLiteral("ac ")); }
    // The stream id of the open number `i` (from the address's last part).
    QString acilanSid(qsizetype i) const {
        const QString adres = acilislar().value(i).section(u' ', 1, 1);
        return adres.section(u'/', -1).section(u'.', 0, 0);
    }
    void islet() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            _saat.ilerlet(0);
        }
    }
    // Moves virtual time on in steps of 100 ms.
    void ilerlet(qint64 ms) {
        for (qint64 t = 0; t < ms; t += 100) {
            _saat.ilerlet(std::min<qint64>(100, ms - t));
            islet();
        }
    }
    // Moves time on until the next open; false when none comes within a minute.
    bool sonrakiAcilis() {
        const qsizetype once = acilislar().size();
        for (int i = 0; i < 600 && acilislar().size() == once; ++i) ilerlet(100);
        return acilislar().size() > once;
    }
    QJsonObject kayitli() const {
        return QJsonDocument::fromJson(Tercihler::ortak().oku(QStringLiteral("ayar")).toUtf8()).object();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        Saat::ayarla(&_saat);
        QCoro::waitFor(Ayar::yukle());
        Dil::kur(QStringLiteral("tr"));
        RadyoEkran::_oynaticiYap = [](QObject *ebeveyn) { return new SahteOynatici(ebeveyn); };
    }
    void cleanupTestCase() {
        Saat::ayarla(nullptr);
        Tercihler::kapat();
    }
    void init() {
        Veri::_bosalt();
        Veri::kategoriler = {{QStringLiteral("1"), QStringLiteral("Pop")},
                             {QStringLiteral("2"), QStringLiteral("Haber")},
                             {QStringLiteral("3"), QStringLiteral("Yetişkin +18")},
                             {QStringLiteral("4"), QStringLiteral("Spor")}};
        // "4" is of no live category; "5" of a hidden adult one; "6" has no name.
        Veri::radyolar = {istasyon("1", "1", QStringLiteral("Pop FM")), istasyon("2", "1", QStringLiteral("Rock FM")),
                          istasyon("3", "2", QStringLiteral("Haber Radyo")), istasyon("4", "9", QStringLiteral("Uzak")),
                          istasyon("5", "3", QStringLiteral("Gece")), istasyon("6", "2", QString())};
        Ayar::yetiskin = false;
        Ayar::bicim = QStringLiteral("m3u8");
        Ayar::sonRadyo.clear();
        Ayar::radyoSes = 80.0;
        Veri::xtream = std::make_shared<const Xtream>(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("ali"),
                                                      QStringLiteral("gizli"));
        _arayuz = std::make_unique<SahteArayuz>();
    }
    void cleanup() {
        _ekran.reset();
        QCoreApplication::processEvents();
    }

    // The desktop's media controls: nothing before a station is chosen; then its name and its
    // logo when that is an http(s) address, Play-Pause stopping and playing it again (stopped reads
    // as paused, so Play resumes it), Next and Previous the neighbouring stations.
    void masaustuDenetimleri() {
        auto &calan = SimdiCalan::ornek();
        Veri::radyolar[0].logo = QStringLiteral("https://logo.example/pop.png");
        Veri::radyolar[1].logo = QStringLiteral("/yerel/rock.png");
        RadyoEkran &e = ac();
        QVERIFY(!calan.bilgi());
        QVERIFY(e._tus(Qt::Key_Return));
        islet();
        oynatici().oynuyorYap(true);
        QVERIFY(calan.bilgi());
        QCOMPARE(calan.bilgi()->baslik, QStringLiteral("Pop FM"));
        QCOMPARE(calan.bilgi()->resim, QStringLiteral("https://logo.example/pop.png"));
        QCOMPARE(calan.bilgi()->durum, CalmaDurumu::Oynuyor);
        calan.oynatDuraklat();
        islet();
        QVERIFY(e.durduruldu());
        oynatici().oynuyorYap(false);  // the stop reaches the player
        QCOMPARE(calan.bilgi()->durum, CalmaDurumu::Duraklatildi);
        calan.oynat();
        islet();
        QVERIFY(!e.durduruldu());
        QCOMPARE(acilanSid(acilislar().size() - 1), QStringLiteral("1"));
        calan.sonraki();
        islet();
        QCOMPARE(e.calanSid(), QStringLiteral("2"));
        QCOMPARE(calan.bilgi()->baslik, QStringLiteral("Rock FM"));
        QVERIFY(calan.bilgi()->resim.isEmpty());  // not an http(s) address
        calan.onceki();
        islet();
        QCOMPARE(e.calanSid(), QStringLiteral("1"));
        e.kapandi();
        QVERIFY(!calan.bilgi());
    }

    // The category list, and the stations of each category.
    void listeler_data() {
        QTest::addColumn<int>("kat");
        QTest::addColumn<QStringList>("sidler");
        QTest::newRow("Tümü: no adult, unknown category kept") << 0 << QStringList{"1", "2", "3", "4", "6"};
        QTest::newRow("Pop") << 1 << QStringList{"1", "2"};
        QTest::newRow("Haber") << 2 << QStringList{"3", "6"};
    }
    void listeler() {
        QFETCH(int, kat);
        QFETCH(QStringList, sidler);
        RadyoEkran &e = ac();
        QStringList katlar;
        for (const Kategori &k : e._kat()) katlar << k.id + u':' + k.ad;
        QCOMPARE(katlar, (QStringList{"__tumu__:Tümü", "1:Pop", "2:Haber"}));
        QCOMPARE(e.toplam(), 6);
        e.katTiklandi(kat);
        QStringList bulunan;
        for (const QVariant &v : e.istasyonlar()) bulunan << v.toMap().value(QStringLiteral("sid")).toString();
        QCOMPARE(bulunan, sidler);
        QCOMPARE(e.kategoride(), false);
    }

    // The views' list models hold the two lists: afresh with each category, untouched by a
    // move of the cursor.
    void listeModelleri() {
        RadyoEkran &e = ac();
        QAbstractItemModel *kat = e.kategoriModeli();
        QAbstractItemModel *ist = e.istasyonModeli();
        auto satirlar = [](QAbstractItemModel *m, const QByteArray &rol) {
            QVariantList l;
            const int r = m->roleNames().key(rol, -1);
            for (int i = 0; i < m->rowCount(); ++i) l << m->data(m->index(i, 0), r);
            return l;
        };
        QCOMPARE(satirlar(kat, "kategori"), e.kategoriler());
        QCOMPARE(satirlar(ist, "istasyon"), e.istasyonlar());
        QCOMPARE(ist->rowCount(), 5);
        QSignalSpy sifirlama(ist, &QAbstractItemModel::modelReset);
        QSignalSpy degisim(ist, &QAbstractItemModel::dataChanged);
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Down));
        QCOMPARE(sifirlama.size() + degisim.size(), 0);
        for (int k : {2, 1, 0}) {
            e.katTiklandi(k);
            QCOMPARE(satirlar(ist, "istasyon"), e.istasyonlar());
        }
        QCOMPARE(sifirlama.size(), 3);
        QCOMPARE(ist->rowCount(), 5);
    }

    // Opening: the volume, the two libmpv properties, the cursor on the last station; nothing plays.
    void acilis_data() {
        QTest::addColumn<QString>("son");
        QTest::addColumn<int>("imlec");
        QTest::newRow("none") << QString() << 0;
        QTest::newRow("in Tümü") << QStringLiteral("6") << 4;
        QTest::newRow("hidden adult") << QStringLiteral("5") << 0;
        QTest::newRow("gone") << QStringLiteral("99") << 0;
    }
    void acilis() {
        QFETCH(QString, son);
        QFETCH(int, imlec);
        Ayar::sonRadyo = son;
        Ayar::radyoSes = 35.0;
        RadyoEkran &e = ac();
        QCOMPARE(e.katIndex(), 0);
        QCOMPARE(e.imlec(), imlec);
        QCOMPARE(acilislar(), QStringList());
        QCOMPARE(oynatici().durum().ses, 35.0);
        QCOMPARE(oynatici().yazilanlar.value(QStringLiteral("stream-lavf-o")),
                 QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_on_network_error=1,reconnect_delay_max=5"));
        QCOMPARE(oynatici().yazilanlar.value(QStringLiteral("network-timeout")), QStringLiteral("15"));
        QCOMPARE(e.durumSatiri(), QStringLiteral("Enter ya da tıklayarak çalın"));
    }

    // (column, key) -> effect, from Tümü with the cursor on the first station and volume 80.
    void tuslar_data() {
        QTest::addColumn<bool>("kategoride");
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("degistirici");
        QTest::addColumn<int>("kac");          // presses
        QTest::addColumn<bool>("islendi");
        QTest::addColumn<int>("katIndex");
        QTest::addColumn<int>("imlec");
        QTest::addColumn<bool>("kategorideSonra");
        QTest::addColumn<QString>("acilan");   // the stream opened last, "" when none
        QTest::addColumn<double>("ses");
        QTest::addColumn<bool>("sessiz");
        QTest::addColumn<QStringList>("istekler");
        const int kp = Qt::KeypadModifier;
        auto satir = [](const char *ad, bool kat, int tus, int deg, int kac, bool islendi, int katIndex, int imlec,
                        bool katSonra, const char *acilan, double ses = 80, bool sessiz = false,
                        QStringList istekler = {}) {
            QTest::newRow(ad) << kat << tus << deg << kac << islendi << katIndex << imlec << katSonra
                              << QString::fromUtf8(acilan) << ses << sessiz << istekler;
        };
        satir("station Down", false, Qt::Key_Down, 0, 1, true, 0, 1, false, "");
        satir("station Up wraps", false, Qt::Key_Up, 0, 1, true, 0, 4, false, "");
        satir("station Down wraps", false, Qt::Key_Down, 0, 5, true, 0, 0, false, "");
        satir("category Down", true, Qt::Key_Down, 0, 1, true, 1, 0, true, "");
        satir("category Up wraps", true, Qt::Key_Up, 0, 1, true, 2, 0, true, "");
        satir("category Down on the last: Tümü", true, Qt::Key_Down, 0, 3, true, 0, 0, true, "");
        satir("Left", false, Qt::Key_Left, 0, 1, true, 0, 0, true, "");
        satir("Right", true, Qt::Key_Right, 0, 1, true, 0, 0, false, "");
        satir("category Enter", true, Qt::Key_Return, 0, 1, true, 0, 0, false, "");
        satir("station Enter", false, Qt::Key_Return, 0, 1, true, 0, 0, false, "1");
        satir("station keypad Enter", false, Qt::Key_Enter, kp, 1, true, 0, 0, false, "1");
        satir("Space", false, Qt::Key_Space, 0, 1, true, 0, 0, false, "1");
        satir("Play/Pause", true, Qt::Key_MediaTogglePlayPause, 0, 1, true, 0, 0, true, "1");
        satir("Play", false, Qt::Key_MediaPlay, 0, 1, true, 0, 0, false, "1");
        satir("Pause: nothing to stop", false, Qt::Key_MediaPause, 0, 1, true, 0, 0, false, "");
        satir("Page Down", false, Qt::Key_PageDown, 0, 1, true, 0, 1, false, "2");
        satir("Next Track", false, Qt::Key_MediaNext, 0, 1, true, 0, 1, false, "2");
        satir("Page Up on the first: the last", false, Qt::Key_PageUp, 0, 1, true, 0, 4, false, "6");
        satir("Previous Track", false, Qt::Key_MediaPrevious, 0, 1, true, 0, 4, false, "6");
        satir("Page Down on the last: the first", false, Qt::Key_PageDown, 0, 5, true, 0, 0, false, "1");
        satir("plus", false, Qt::Key_Plus, 0, 1, true, 0, 0, false, "", 85);
        satir("keypad plus", false, Qt::Key_Plus, kp, 1, true, 0, 0, false, "", 85);
        satir("equals", false, Qt::Key_Equal, 0, 1, true, 0, 0, false, "", 85);
        satir("plus clamps at 100", false, Qt::Key_Plus, 0, 6, true, 0, 0, false, "", 100);
        satir("minus", false, Qt::Key_Minus, 0, 1, true, 0, 0, false, "", 75);
        satir("keypad minus", false, Qt::Key_Minus, kp, 1, true, 0, 0, false, "", 75);
        satir("minus clamps at 0", false, Qt::Key_Minus, 0, 17, true, 0, 0, false, "", 0);
        satir("M", false, Qt::Key_M, 0, 1, true, 0, 0, false, "", 80, true);
        satir("M twice", false, Qt::Key_M, 0, 2, true, 0, 0, false, "", 80, false);
        satir("Esc", false, Qt::Key_Escape, 0, 1, true, 0, 0, false, "", 80, false, {"kapat:"});
        satir("Backspace", true, Qt::Key_Backspace, 0, 1, true, 0, 0, true, "", 80, false, {"kapat:"});
        satir("other key", false, Qt::Key_A, 0, 1, false, 0, 0, false, "");
    }
    void tuslar() {
        QFETCH(bool, kategoride);
        QFETCH(int, tus);
        QFETCH(int, degistirici);
        QFETCH(int, kac);
        QFETCH(bool, islendi);
        QFETCH(int, katIndex);
        QFETCH(int, imlec);
        QFETCH(bool, kategorideSonra);
        QFETCH(QString, acilan);
        QFETCH(double, ses);
        QFETCH(bool, sessiz);
        QFETCH(QStringList, istekler);
        RadyoEkran &e = ac();
        if (kategoride) QVERIFY(e._tus(Qt::Key_Left));
        for (int i = 0; i < kac; ++i) QCOMPARE(e._tus(tus, degistirici), islendi);
        islet();
        QCOMPARE(e.katIndex(), katIndex);
        QCOMPARE(e.imlec(), imlec);
        QCOMPARE(e.kategoride(), kategorideSonra);
        QCOMPARE(acilislar().isEmpty() ? QString() : acilanSid(acilislar().size() - 1), acilan);
        QCOMPARE(Ayar::radyoSes, ses);
        QCOMPARE(e.sessiz(), sessiz);
        QCOMPARE(oynatici().durum().ses, sessiz ? 0.0 : ses);
        QCOMPARE(_arayuz->turler(), istekler);
    }

    // Starting: the address ends in ".ts" whatever the format setting, one header, the last station
    // stored at every start, reconnections too.
    void baslatma() {
        RadyoEkran &e = ac();
        e.istasyonTiklandi(2);
        islet();
        QCOMPARE(acilislar().size(), 1);
        const QString satir = acilislar().first();
        QVERIFY2(satir.section(u' ', 1, 1).endsWith(QStringLiteral("/3.ts")), qPrintable(satir));
        QCOMPARE(satir.section(u' ', 2), QStringLiteral("User-Agent=Pelinor.Win." PELINOR_SURUM));
        QCOMPARE(Ayar::sonRadyo, QStringLiteral("3"));
        QCOMPARE(kayitli().value(QStringLiteral("sonRadyo")).toString(), QStringLiteral("3"));
        QCOMPARE(e.calanSid(), QStringLiteral("3"));
        QCOMPARE(e.durumSatiri(), QStringLiteral("Bağlanıyor…"));
        oynatici().oynuyorYap(true);
        QCOMPARE(e.durumSatiri(), QStringLiteral("Çalıyor"));

        // A reconnection stores it again.
        Ayar::sonRadyo = QStringLiteral("x");
        ilerlet(5000);
        oynatici().oynuyorYap(false);
        ilerlet(1000);
        QCOMPARE(acilislar().size(), 2);
        QCOMPARE(Ayar::sonRadyo, QStringLiteral("3"));
    }

    // A station that fails at once: the grace check, then pauses of 1, 2, 4, 8, 15, 15 s; the
    // message from the fourth reconnection on. Repeated errors keep one retry timer.
    void yenidenBaglanma() {
        RadyoEkran &e = ac();
        QVERIFY(e._tus(Qt::Key_Return));
        islet();
        QList<qint64> anlar{0};
        QStringList durumlar{e.durumMetni()};
        const qint64 bas = _saat.simdiMs();
        auto coz = [&] {
            oynatici().hataVer(QStringLiteral("connection refused"));
            oynatici().hataVer(QStringLiteral("again"));
            oynatici().oynuyorYap(false);
        };
        coz();
        // The text each open found standing (a start clears it).
        for (int adim = 0; adim < 700 && anlar.size() < 7; ++adim) {
            const qsizetype once = acilislar().size();
            const QString onceki = e.durumMetni();
            ilerlet(100);
            if (acilislar().size() > once) {
                anlar << (_saat.simdiMs() - bas) / 100;
                durumlar << onceki;
                coz();
            }
        }
        QCOMPARE(anlar, (QList<qint64>{0, 40, 90, 160, 270, 450, 630}));
        const QString mesaj = QStringLiteral("Bağlantı koptu, yeniden bağlanıyor…");
        QCOMPARE(durumlar, (QStringList{"", "", "", "", mesaj, mesaj, mesaj}));
        for (qsizetype i = 0; i < acilislar().size(); ++i) QCOMPARE(acilanSid(i), QStringLiteral("1"));

        // Past the grace check the message stands; playing clears it; an error while it plays
        // changes nothing.
        ilerlet(3000);
        QCOMPARE(e.durumSatiri(), mesaj);
        oynatici().oynuyorYap(true);
        QCOMPARE(e.durumSatiri(), QStringLiteral("Çalıyor"));
        const qsizetype acilan = acilislar().size();
        oynatici().hataVer(QStringLiteral("a hiccup libmpv reconnects by itself"));
        ilerlet(30000);
        QCOMPARE(acilislar().size(), acilan);
        QCOMPARE(e.durumSatiri(), QStringLiteral("Çalıyor"));
        QCOMPARE(e.durumMetni(), QString());
        QCOMPARE(e.deneme(), 0);
    }

    // After more than 20 seconds of playing the count is back to 0; after less it is kept.
    // Completion skips the grace check.
    void sayacSifirlama_data() {
        QTest::addColumn<int>("oynamaMs");
        QTest::addColumn<bool>("bitti");
        QTest::addColumn<int>("beklemeMs");
        QTest::newRow("21 s playing, then stops") << 21000 << false << 1000;
        QTest::newRow("19 s playing, then stops") << 19000 << false << 8000;
        QTest::newRow("ends at once: no grace") << 0 << true << 8000;
    }
    void sayacSifirlama() {
        QFETCH(int, oynamaMs);
        QFETCH(bool, bitti);
        QFETCH(int, beklemeMs);
        RadyoEkran &e = ac();
        e.istasyonTiklandi(0);
        islet();
        // Three failures: opens at 0, 4 and 9 s; the count stands at 3.
        for (int i = 0; i < 3; ++i) {
            oynatici().oynuyorYap(false);
            QVERIFY(sonrakiAcilis());
        }
        QCOMPARE(e.deneme(), 3);
        if (oynamaMs > 0) {
            oynatici().oynuyorYap(true);
            ilerlet(oynamaMs);
        }
        const qint64 kopma = _saat.simdiMs();
        if (bitti) oynatici().bitir();
        else oynatici().oynuyorYap(false);
        QVERIFY(sonrakiAcilis());
        QCOMPARE(_saat.simdiMs() - kopma, qint64(beklemeMs));
    }

    // Space while playing stops: no reconnection follows; Space again starts anew.
    void duraklatma() {
        RadyoEkran &e = ac();
        QVERIFY(e._tus(Qt::Key_Space));
        islet();
        oynatici().oynuyorYap(true);
        ilerlet(5000);
        QVERIFY(e._tus(Qt::Key_Space));
        QVERIFY(oynatici().cagrilar.contains(QStringLiteral("durdur")));
        oynatici().oynuyorYap(false);
        QCOMPARE(e.durumSatiri(), QStringLiteral("Duraklatıldı"));
        ilerlet(60000);
        QCOMPARE(acilislar().size(), 1);
        QVERIFY(e._tus(Qt::Key_MediaTogglePlayPause));
        islet();
        QCOMPARE(acilislar().size(), 2);
        QCOMPARE(e.deneme(), 0);
        QCOMPARE(e.durumSatiri(), QStringLiteral("Bağlanıyor…"));
    }

    // Page Down while the playing station belongs to another category starts from the cursor.
    void komsuBaskaKategori() {
        RadyoEkran &e = ac();
        e.katTiklandi(2);           // Haber
        e.istasyonTiklandi(0);      // "3"
        e.katTiklandi(1);           // Pop, cursor on "1"
        QVERIFY(e._tus(Qt::Key_PageDown));
        islet();
        QCOMPARE(e.imlec(), 1);
        QCOMPARE(acilanSid(acilislar().size() - 1), QStringLiteral("2"));
        QCOMPARE(e.calanSid(), QStringLiteral("2"));
        // Now it is in this list: the next is from it, wrapping.
        QVERIFY(e._tus(Qt::Key_PageDown));
        QCOMPARE(e.calanSid(), QStringLiteral("1"));
    }

    // Holding Page Down: the last station wins, and a late event of an older stream never reopens
    // the new one once it plays.
    void pageDownBasili() {
        RadyoEkran &e = ac();
        for (int i = 0; i < 4; ++i) QVERIFY(e._tus(Qt::Key_PageDown));
        islet();
        QCOMPARE(e.calanSid(), QStringLiteral("6"));
        QCOMPARE(Ayar::sonRadyo, QStringLiteral("6"));
        QCOMPARE(acilislar().size(), 4);
        // The old stream's end arrives late, then the new one plays.
        oynatici().hataVer(QStringLiteral("old stream closed"));
        oynatici().oynuyorYap(false);
        ilerlet(1000);
        oynatici().oynuyorYap(true);
        ilerlet(60000);
        QCOMPARE(acilislar().size(), 4);
        QCOMPARE(e.durumSatiri(), QStringLiteral("Çalıyor"));
    }

    // A station without a name is listed and plays; the box shows no name.
    void bosAd() {
        RadyoEkran &e = ac();
        e.katTiklandi(2);
        const QVariantList l = e.istasyonlar();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[1].toMap().value(QStringLiteral("ad")).toString(), QString());
        e.istasyonTiklandi(1);
        islet();
        QCOMPARE(e.calanSid(), QStringLiteral("6"));
        QCOMPARE(e.calanAd(), QString());
        QCOMPARE(acilanSid(0), QStringLiteral("6"));
    }

    // An account without radio: every key that would start something does nothing.
    void bosListe() {
        Veri::radyolar.clear();
        RadyoEkran &e = ac();
        QCOMPARE(e.toplam(), 0);
        QCOMPARE(e._kat().size(), 1);
        QVERIFY(e.istasyonlar().isEmpty());
        for (int tus : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Space, Qt::Key_PageDown, Qt::Key_PageUp})
            QVERIFY(e._tus(tus));
        islet();
        QCOMPARE(acilislar(), QStringList());
        QCOMPARE(e.imlec(), 0);
        QCOMPARE(e.calanSid(), QString());
    }

    // An account whose every station is in a hidden adult category: "Tümü" is empty (the view
    // shows "Bu kategoride istasyon yok"), and nothing starts.
    void bosKategori() {
        Veri::radyolar = {istasyon("5", "3", QStringLiteral("Gece")), istasyon("7", "3", QStringLiteral("Gece 2"))};
        Ayar::sonRadyo = QStringLiteral("7");
        RadyoEkran &e = ac();
        QCOMPARE(e.toplam(), 2);
        QCOMPARE(e._kat().size(), 1);
        QVERIFY(e.istasyonlar().isEmpty());
        QCOMPARE(e.imlec(), 0);
        for (int tus : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Space, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Left,
                        Qt::Key_Down, Qt::Key_Return, Qt::Key_Return})
            QVERIFY(e._tus(tus));
        e.istasyonTiklandi(0);
        islet();
        QCOMPARE(acilislar(), QStringList());
        QCOMPARE(e.calanSid(), QString());
        QCOMPARE(e.durumSatiri(), QStringLiteral("Enter ya da tıklayarak çalın"));
    }

    // The lists the view shows change with the category only: a move of the cursor in the station
    // column, a neighbour and a start leave the rows as they are.
    void listeSinyali() {
        RadyoEkran &e = ac();
        QSignalSpy liste(&e, &RadyoEkran::listeDegisti);
        QSignalSpy secim(&e, &RadyoEkran::secimDegisti);
        for (int tus : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Return, Qt::Key_Left,
                        Qt::Key_Right})
            QVERIFY(e._tus(tus));
        e.istasyonTiklandi(2);
        e.katTiklandi(0);  // the same category
        QCOMPARE(liste.size(), 0);
        QVERIFY(secim.size() >= 8);
        QVERIFY(e._tus(Qt::Key_Left));
        QVERIFY(e._tus(Qt::Key_Down));
        QCOMPARE(liste.size(), 1);
        e.katTiklandi(2);
        QCOMPARE(liste.size(), 2);
        QCOMPARE(e.istasyonlar().size(), 2);
    }

    // Volume keys while muted change the stored volume but the sound stays off; the slider
    // unmutes and saves on release. The volume is stored as a real number.
    void ses() {
        RadyoEkran &e = ac();
        QVERIFY(e._tus(Qt::Key_M));
        QVERIFY(e._tus(Qt::Key_Plus));
        QCOMPARE(Ayar::radyoSes, 85.0);
        QCOMPARE(oynatici().durum().ses, 0.0);
        QVERIFY(e.sessiz());
        QCOMPARE(kayitli().value(QStringLiteral("radyoSes")).toDouble(), 85.0);
        QVERIFY(Tercihler::ortak().oku(QStringLiteral("ayar")).contains(QStringLiteral("\"radyoSes\":85.0")));
        e.sesKaydirildi(42.0);
        QVERIFY(!e.sessiz());
        QCOMPARE(oynatici().durum().ses, 42.0);
        QCOMPARE(kayitli().value(QStringLiteral("radyoSes")).toDouble(), 85.0);  // not before the release
        e.sesBirakildi();
        QCOMPARE(kayitli().value(QStringLiteral("radyoSes")).toDouble(), 42.0);
        e.sesKaydirildi(140.0);
        QCOMPARE(e.ses(), 100.0);
    }

    // Leaving: timers cancelled, the player stopped and disposed; nothing starts afterwards.
    void kapanis() {
        RadyoEkran &e = ac();
        e.istasyonTiklandi(0);
        islet();
        QPointer<SahteOynatici> o(&oynatici());
        o->oynuyorYap(false);  // a grace timer is pending
        e.kapandi();
        QVERIFY(o->cagrilar.contains(QStringLiteral("durdur")));
        QCOMPARE(o->cagrilarBaslayan(QStringLiteral("ac ")).size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(o.isNull());
        QCOMPARE(_saat.etkinSayisi(), 0);
        ilerlet(30000);
        QVERIFY(!e._tus(Qt::Key_Space));
        QCOMPARE(e.calanSid(), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TstRadyo)
#include "tst_radyo.moc"
