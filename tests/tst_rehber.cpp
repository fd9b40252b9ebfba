// The guide grid's controller with a scripted interface, a source of fixed programmes and virtual
// time in a zone a quarter hour off UTC: the key table, Enter, where it opens, the cells of the
// time window; the stream server's per-channel guide as a source over a loopback server, and the
// imported guide's store as the source once it holds a guide.
#include "deneme_sunucusu.h"
#include "panel/kimlik.h"
#include "rehber/rehber_deposu.h"
#include "rehber/xmltv.h"
#include "rehber_deneme.h"
#include "sahte_arayuz.h"
#include "xtream/epg.h"
#include "xtream/xtream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <memory>

Q_DECLARE_METATYPE(QList<int>)

class TstRehber : public QObject {
    Q_OBJECT
    QTemporaryDir _dizin;
    std::unique_ptr<SanalSaat> _saat;
    std::unique_ptr<SahteArayuz> _arayuz;
    std::unique_ptr<RehberEkran> _ekran;
    SabitKaynak *_kaynak = nullptr;
    QDateTime _taban;  // 12:00 local on the test's day; the clock starts at 12:10

    RehberEkran &ac(const QString &kanalId = {}, const QString &katId = {}, bool canlidan = false) {
        _ekran = std::make_unique<RehberEkran>();
        _ekran->arayuzAyarla(_arayuz.get());
        _ekran->setProperty("kanalId", kanalId);
        _ekran->setProperty("katId", katId);
        _ekran->setProperty("canlidan", canlidan);
        _ekran->acildi();
        return *_ekran;
    }
    QString katId() const { return _ekran->kategoriListesi().value(_ekran->katIndex()).id; }
    QString baslik() const { return _ekran->secili().value(QStringLiteral("baslik")).toString(); }
    QString pencere() const { return _ekran->pencereBas().toString(QStringLiteral("HH:mm")); }

    // Keys by name, separated by spaces: "Right*3" repeats; a digit is typed as text; "bekle"
    // lets the digit entry run out.
    void tuslar(const QString &dizi) {
        static const QHash<QString, int> adlar{
            {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},         {"Left", Qt::Key_Left},
            {"Right", Qt::Key_Right},   {"PageUp", Qt::Key_PageUp},     {"PageDown", Qt::Key_PageDown},
            {"Home", Qt::Key_Home},     {"Return", Qt::Key_Return},     {"Enter", Qt::Key_Enter},
            {"Escape", Qt::Key_Escape}};
        for (const QString &parca : dizi.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList p = parca.split(u'*');
            const int kez = p.size() > 1 ? p[1].toInt() : 1;
            for (int i = 0; i < kez; ++i) {
                if (p[0] == u"bekle") {
                    _saat->ilerlet(RehberEkran::kRakamMs);
                } else if (p[0].size() == 1 && p[0][0].isDigit()) {
                    QVERIFY(_ekran->_tus(Qt::Key_0 + p[0].toInt(), 0, p[0]));
                } else {
                    QVERIFY2(adlar.contains(p[0]), qPrintable(p[0]));
                    QVERIFY(_ekran->_tus(adlar.value(p[0])));
                }
            }
        }
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_dizin.isValid());
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        qputenv("TZ", "Asia/Kathmandu");
        tzset();
        Dil::kur(QStringLiteral("tr"));
        Kimlik::_turet(QStringLiteral("makine-rehber"));
        RehberEkran::_kaynakYap = [this](QObject *ebeveyn) { return _kaynak = new SabitKaynak(ebeveyn); };
    }
    void cleanupTestCase() {
        RehberEkran::_kaynakYap = nullptr;
        Tercihler::kapat();
    }
    void init() {
        _taban = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);
        QCOMPARE(_taban.offsetFromUtc(), 5 * 3600 + 45 * 60);
        _saat = std::make_unique<SanalSaat>(_taban.addSecs(600).toUTC());
        Saat::ayarla(_saat.get());
        Veri::_bosalt();
        Veri::kategoriler = {{QStringLiteral("1"), QStringLiteral("Haber")}, {QStringLiteral("2"), QStringLiteral("Spor")}};
        Veri::kanallar = {rehberKanali("1", "1"), rehberKanali("2", "1"), rehberKanali("3", "1"), rehberKanali("4", "2")};
        Ayar::yetiskin = false;
        rehberDuzeniKur();
        _arayuz = std::make_unique<SahteArayuz>();
    }
    void cleanup() {
        _ekran.reset();
        QCoreApplication::processEvents();
        Saat::ayarla(nullptr);
        Veri::xtream.reset();
        Epg::_tum.clear();
    }

    // Channel 1: a past programme, one on air, two to come; 2: two, the first on air; 3: no
    // guide. The clock is at 12:10.
    void tuslar_data() {
        QTest::addColumn<QString>("dizi");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<bool>("kategoride");
        QTest::addColumn<QString>("kat");
        QTest::newRow("opens at now") << "" << 0 << "A1" << "12:00" << false << "1";
        QTest::newRow("Right: the next programme") << "Right" << 0 << "A2" << "12:00" << false << "1";
        QTest::newRow("Right twice") << "Right*2" << 0 << "A3" << "12:00" << false << "1";
        QTest::newRow("Right past the window scrolls time") << "Right*3" << 0 << "A4" << "13:30" << false << "1";
        QTest::newRow("Right after the last programme") << "Right*4" << 0 << "A4" << "14:00" << false << "1";
        QTest::newRow("Down keeps the time") << "Down" << 1 << "B1" << "12:00" << false << "1";
        QTest::newRow("Right then Down: the later time") << "Right Down" << 1 << "B2" << "12:00" << false << "1";
        QTest::newRow("a channel without guide") << "Down*2" << 2 << "" << "12:00" << false << "1";
        QTest::newRow("Right without guide: a step") << "Down*2 Right" << 2 << "" << "12:30" << false << "1";
        QTest::newRow("Down stops at the last row") << "Down*3 Up" << 1 << "B1" << "12:00" << false << "1";
        QTest::newRow("Left to a past programme") << "Left" << 0 << "A0" << "10:00" << false << "1";
        QTest::newRow("Right then Left") << "Right Left" << 0 << "A1" << "11:00" << false << "1";
        QTest::newRow("Home: back to now") << "Right*3 Down Home" << 1 << "B1" << "12:00" << false << "1";
        QTest::newRow("Page Down") << "PageDown" << 2 << "" << "12:00" << false << "1";
        QTest::newRow("Page Down, Page Up") << "PageDown PageUp" << 0 << "A1" << "12:00" << false << "1";
        QTest::newRow("Left at the first column") << "Left*30" << 0 << "" << "00:00" << true << "1";
        QTest::newRow("a category chosen") << "Left*30 Down Return" << 0 << "" << "00:00" << false << "2";
        QTest::newRow("the selector left with Esc") << "Left*30 Down Escape" << 0 << "" << "00:00" << false << "1";
        QTest::newRow("the selector left with Right") << "Left*30 Down Right" << 0 << "" << "00:00" << false << "2";
        QTest::newRow("a digit") << "2 bekle" << 1 << "B1" << "12:00" << false << "1";
        QTest::newRow("two digits") << "Down*2 1 bekle" << 0 << "A1" << "12:00" << false << "1";
        QTest::newRow("a number past the list") << "Down 1 2 bekle" << 1 << "B1" << "12:00" << false << "1";
        QTest::newRow("digits not yet run out") << "3" << 0 << "A1" << "12:00" << false << "1";
    }
    void tuslar() {
        QFETCH(QString, dizi);
        QFETCH(int, satir);
        QFETCH(QString, baslik);
        QFETCH(QString, pencere);
        QFETCH(bool, kategoride);
        QFETCH(QString, kat);
        const QString beklenenBaslik = baslik, beklenenPencere = pencere;
        RehberEkran &e = ac(QStringLiteral("1"), QStringLiteral("1"));
        _kaynak->liste = {{"1", {program(_taban, -120, -60, "A0"), program(_taban, -60, 30, "A1"), program(_taban, 30, 60, "A2"),
                                  program(_taban, 60, 180, "A3"), program(_taban, 180, 240, "A4")}},
                          {"2", {program(_taban, -30, 15, "B1"), program(_taban, 15, 120, "B2")}},
                          {"4", {program(_taban, 0, 60, "D1")}}};
        e.sayfaBildir(8);
        tuslar(dizi);
        QCOMPARE(e.kanalIndex(), satir);
        QCOMPARE(this->baslik(), beklenenBaslik);
        QCOMPARE(this->pencere(), beklenenPencere);
        QCOMPARE(e.kategoride(), kategoride);
        QCOMPARE(katId(), kat);
        // The moment always lies in the window.
        QVERIFY(e.odak() >= e.pencereBas() && e.odak() < e.pencereBas().addSecs(RehberEkran::kPencereDk * 60));
    }

    // Enter: on air or without guide the channel plays in live TV (or, opened from live TV, is
    // handed back to it); a programme to come, or a past one not in the archive, shows its
    // description; Esc closes that first, then the screen.
    void enter_data() {
        QTest::addColumn<QString>("dizi");
        QTest::addColumn<bool>("canlidan");
        QTest::addColumn<QStringList>("istekler");
        QTest::addColumn<QString>("kanalId");
        QTest::addColumn<bool>("aciklama");
        QTest::newRow("on air") << "Return" << false << QStringList{"it:CanliEkran"} << "1" << false;
        QTest::newRow("keypad Enter") << "Enter" << false << QStringList{"it:CanliEkran"} << "1" << false;
        QTest::newRow("without guide") << "Down*2 Return" << false << QStringList{"it:CanliEkran"} << "3" << false;
        QTest::newRow("to come") << "Right Return" << false << QStringList{} << "" << true;
        QTest::newRow("to come, Enter again") << "Right Return Return" << false << QStringList{} << "" << false;
        QTest::newRow("past, not archived") << "Left Return" << false << QStringList{} << "" << true;
        QTest::newRow("description, Esc") << "Right Return Escape" << false << QStringList{} << "" << false;
        QTest::newRow("Esc") << "Escape" << false << QStringList{"kapat:"} << "" << false;
        QTest::newRow("from live TV") << "Down Return" << true << QStringList{"kapat:"} << "2" << false;
    }
    void enter() {
        QFETCH(QString, dizi);
        QFETCH(bool, canlidan);
        QFETCH(QStringList, istekler);
        QFETCH(QString, kanalId);
        QFETCH(bool, aciklama);
        RehberEkran &e = ac(QStringLiteral("1"), QStringLiteral("1"), canlidan);
        _kaynak->liste = {{"1", {program(_taban, -120, -60, "A0"), program(_taban, -60, 30, "A1"), program(_taban, 30, 60, "A2")}},
                          {"2", {program(_taban, -30, 15, "B1")}}};
        QSignalSpy canliya(&RehberHaberci::ornek(), &RehberHaberci::kanalIstendi);
        QSignalSpy arsiv(&e, &RehberEkran::arsivdenOynat);
        tuslar(dizi);
        QCoreApplication::processEvents();
        QCOMPARE(_arayuz->turler(), istekler);
        QCOMPARE(e.aciklamaAcik(), aciklama);
        QCOMPARE(arsiv.count(), 0);
        if (!canlidan && istekler == QStringList{"it:CanliEkran"}) {
            QCOMPARE(_arayuz->istekler[0].girdiler,
                     (QVariantMap{{QStringLiteral("kanalId"), kanalId}, {QStringLiteral("katId"), QStringLiteral("1")}}));
        }
        QCOMPARE(canliya.count(), canlidan ? 1 : 0);
        if (canlidan) QCOMPARE(canliya[0], (QVariantList{kanalId, QStringLiteral("1")}));
    }

    // A past programme the archive has (channel 1 archived for a day): its cell is marked, and
    // Enter hands it to live TV to play from the archive, opened here or over live TV; a past
    // one beyond the archive's reach shows its description.
    void arsiv_data() {
        QTest::addColumn<bool>("canlidan");
        QTest::addColumn<int>("gun");  // how far back the channel's archive reaches
        QTest::newRow("live TV opened on it") << false << 1;
        QTest::newRow("handed back to live TV") << true << 1;
        QTest::newRow("beyond the archive") << false << 0;
    }
    void arsiv() {
        QFETCH(bool, canlidan);
        QFETCH(int, gun);
        Veri::kanallar[0].arsiv = true;
        Veri::kanallar[0].arsivSuresi = gun;
        RehberEkran &e = ac(QStringLiteral("1"), QStringLiteral("1"), canlidan);
        _kaynak->liste = {{"1", {program(_taban, -120, -60, "A0"), program(_taban, -60, 30, "A1"), program(_taban, 30, 60, "A2")}}};
        QSignalSpy canliya(&RehberHaberci::ornek(), &RehberHaberci::kanalIstendi);
        RehberHaberci::ornek().bekleyenArsiv.reset();
        tuslar(QStringLiteral("Left"));
        QCOMPARE(baslik(), QStringLiteral("A0"));
        auto *model = e.kanalModeli();
        const QVariantList hucreler = model->data(model->index(0, 0), RehberModeli::HucrelerRolu).toList();
        QVERIFY(!hucreler.isEmpty());
        QCOMPARE(hucreler.first().toMap().value(QStringLiteral("arsivli")).toBool(), gun > 0);
        tuslar(QStringLiteral("Return"));
        QCoreApplication::processEvents();
        const auto &istek = RehberHaberci::ornek().bekleyenArsiv;
        QCOMPARE(bool(istek), gun > 0);
        QCOMPARE(e.aciklamaAcik(), gun == 0);
        if (gun == 0) return;
        QCOMPARE(istek->sid, QStringLiteral("1"));
        QCOMPARE(istek->program.baslik, QStringLiteral("A0"));
        QCOMPARE(istek->liste.size(), 3);
        QCOMPARE(_arayuz->turler(), canlidan ? QStringList{"kapat:"} : QStringList{"it:CanliEkran"});
        QCOMPARE(canliya.count(), canlidan ? 1 : 0);
        RehberHaberci::ornek().bekleyenArsiv.reset();
    }

    // Back from live TV: the lists are read again (a channel removed meanwhile), the highlight
    // stays on its channel.
    void donus() {
        RehberEkran &e = ac(QStringLiteral("2"), QStringLiteral("1"));
        tuslar(QStringLiteral("Return"));
        QCOMPARE(_arayuz->acikEkranSayisi(), 1);
        Duzen::kanalSil(QStringLiteral("1"), QStringLiteral("1"));
        _arayuz->ekraniKapat();
        QTRY_COMPARE(e.kanalSayisi(), 2);
        QCOMPARE(e.kanallar()[e.kanalIndex()].sid, QStringLiteral("2"));
    }

    // Where it opens: the channel and category asked for; else the category of the channel live
    // TV played last; else "Tümü".
    void acilis_data() {
        QTest::addColumn<QString>("sonKanal");
        QTest::addColumn<QString>("kanalId");
        QTest::addColumn<QString>("katId");
        QTest::addColumn<QString>("kat");
        QTest::addColumn<QString>("sid");
        QTest::newRow("nothing watched") << "" << "" << "" << Duzen::kTum << "1";
        QTest::newRow("last channel") << "4" << "" << "" << "2" << "4";
        QTest::newRow("last channel, second row") << "2" << "" << "" << "1" << "2";
        QTest::newRow("last channel gone") << "99" << "" << "" << Duzen::kTum << "1";
        QTest::newRow("asked for, in Tümü") << "4" << "2" << Duzen::kTum << Duzen::kTum << "2";
        QTest::newRow("asked for, not in that category") << "" << "4" << "1" << "2" << "4";
        QTest::newRow("asked for, gone") << "2" << "99" << "1" << Duzen::kTum << "1";
    }
    void acilis() {
        QFETCH(QString, sonKanal);
        QFETCH(QString, kanalId);
        QFETCH(QString, katId);
        QFETCH(QString, kat);
        QFETCH(QString, sid);
        if (!sonKanal.isEmpty()) Duzen::sonKanal = sonKanal;
        RehberEkran &e = ac(kanalId, katId);
        QCOMPARE(this->katId(), kat);
        QCOMPARE(e.kanallar().value(e.kanalIndex()).sid, sid);
        QCOMPARE(pencere(), QStringLiteral("12:00"));
        QCOMPARE(e.simdiX(), 10.0 / RehberEkran::kPencereDk);
    }

    // The cells of a row: the programmes overlapping the window, cut at its edges, past ones and
    // the one on air marked; a row without guide one empty cell across. Only the rows asked for
    // are asked of the source, and a row it did not know yet is drawn again once it tells.
    void hucreler() {
        QList<Kanal> cok;
        for (int i = 0; i < 50000; ++i) cok << rehberKanali(QString::number(1000 + i), QStringLiteral("1"));
        Veri::kanallar = cok;
        RehberEkran &e = ac(QStringLiteral("1000"), QStringLiteral("1"));
        _kaynak->liste = {{"1000", {program(_taban, -60, 30, "A1"), program(_taban, 30, 60, "A2"), program(_taban, 60, 180, "A3")}},
                          {"1001", {program(_taban, -90, 15, "B1")}}};
        _kaynak->bilinmeyen = {QStringLiteral("1001")};
        QCOMPARE(e.kanalSayisi(), 50000);
        auto *model = e.kanalModeli();
        auto hucre = [&](int satir) {
            QStringList l;
            for (const QVariant &v : model->data(model->index(satir, 0), RehberModeli::HucrelerRolu).toList()) {
                const QVariantMap m = v.toMap();
                l << QStringLiteral("%1 %2+%3%4%5%6%7")
                         .arg(m[QStringLiteral("baslik")].toString())
                         .arg(m[QStringLiteral("x")].toDouble() * 120)
                         .arg(m[QStringLiteral("g")].toDouble() * 120)
                         .arg(m[QStringLiteral("gecti")].toBool() ? QStringLiteral(" gecti") : QString())
                         .arg(m[QStringLiteral("yayinda")].toBool() ? QStringLiteral(" yayinda") : QString())
                         .arg(m[QStringLiteral("secili")].toBool() ? QStringLiteral(" secili") : QString())
                         .arg(m[QStringLiteral("bos")].toBool() ? QStringLiteral(" bos") : QString());
            }
            return l;
        };
        QCOMPARE(hucre(0), (QStringList{"A1 0+30 yayinda secili", "A2 30+30", "A3 60+60"}));
        QCOMPARE(hucre(1), QStringList{" 0+120 bos"});
        QCOMPARE(hucre(2), QStringList{" 0+120 bos"});
        QCOMPARE(_kaynak->sorulan, (QSet<QString>{"1000", "1001", "1002"}));

        QSignalSpy degisim(model, &QAbstractItemModel::dataChanged);
        _kaynak->bilinmeyen.clear();
        _kaynak->bildir();
        QCOMPARE(degisim.count(), 1);
        QVERIFY(degisim[0][2].value<QList<int>>().contains(RehberModeli::HucrelerRolu));
        QCOMPARE(hucre(1), QStringList{"B1 0+15 yayinda"});

        // 12:40: the first programme is past; the line at now has moved on its next tick.
        _saat->ilerlet(30 * 60 * 1000);
        QCOMPARE(hucre(0), (QStringList{"A1 0+30 gecti secili", "A2 30+30 yayinda", "A3 60+60"}));
        QCOMPARE(hucre(1), QStringList{"B1 0+15 gecti"});
        QCOMPARE(e.simdiX(), 40.0 / RehberEkran::kPencereDk);
        // Right: the axis' labels follow the window.
        tuslar(QStringLiteral("Right*3"));
        QCOMPARE(pencere(), QStringLiteral("12:30"));
        QCOMPARE(e.saatler().first().toMap().value(QStringLiteral("etiket")).toString(), QStringLiteral("12:30"));
        QCOMPARE(e.saatler().last().toMap().value(QStringLiteral("x")).toDouble(), 0.75);
        QCOMPARE(e.saatler().size(), 4);
    }

    // The mouse: a click selects the programme under the pointer (a programme begun before the
    // window from the window's edge), a double-click plays it; a sideways wheel moves the time a
    // step a notch, both ways.
    void fare() {
        RehberEkran &e = ac(QStringLiteral("1"), QStringLiteral("1"));
        _kaynak->liste = {{"2", {program(_taban, -30, 15, "B1"), program(_taban, 15, 120, "B2")}}};
        e.tiklandi(1, 0.5);
        QCOMPARE(e.kanalIndex(), 1);
        QCOMPARE(baslik(), QStringLiteral("B2"));
        QCOMPARE(e.odak(), _taban.addSecs(15 * 60));
        e.tiklandi(1, 0.05);
        QCOMPARE(baslik(), QStringLiteral("B1"));
        QCOMPARE(e.odak(), _taban);
        e.yatayTekerlek(-240);
        QCOMPARE(pencere(), QStringLiteral("13:00"));
        QCOMPARE(baslik(), QStringLiteral("B2"));
        e.yatayTekerlek(120);
        QCOMPARE(pencere(), QStringLiteral("12:30"));
        QVERIFY(_arayuz->istekler.isEmpty());
        e.ciftTiklandi(0, 0.3);
        QCOMPARE(e.kanalIndex(), 0);
        QCOMPARE(_arayuz->turler(), QStringList{"it:CanliEkran"});
        e.kategoriTiklandi(int(e.kategoriListesi().size()) - 1);
        QCOMPARE(katId(), QStringLiteral("2"));
        QCOMPARE(e.kanallar().size(), 1);
    }

    // The stream server's guide as a source: rows asked for are fetched in the background, at
    // most four at a time and the newest first; nothing is fetched twice while it is fresh; a
    // channel without guide is asked again only after the guide cache's lifetime.
    void epgKaynagi() {
        DenemeSunucusu sunucu;
        Veri::xtream = std::make_shared<const Xtream>(sunucu.taban(), QStringLiteral("u"), QStringLiteral("p"));
        qputenv("ZEFIRA_PANEL", sunucu.taban().toUtf8());
        const qint64 t = _taban.toSecsSinceEpoch();
        const QJsonArray dizi{QJsonObject{{"title", QString::fromLatin1(QByteArray("Haberler").toBase64())},
                                          {"description", QString()},
                                          {"start_timestamp", QString::number(t - 600)},
                                          {"stop_timestamp", QString::number(t + 3600)}}};
        HazirCevap cevap{200, QJsonDocument(QJsonObject{{"epg_listings", dizi}}).toJson(QJsonDocument::Compact)};
        cevap.gecikmeMs = 300;
        sunucu.cevapla("/player_api.php?action=get_simple_data_table", cevap);

        EpgRehberKaynagi kaynak;
        QSignalSpy degisim(&kaynak, &RehberKaynagi::degisti);
        QList<Kanal> kanallar;
        for (int i = 1; i <= 6; ++i) kanallar << rehberKanali(QString::number(i), QStringLiteral("1"));
        const QDateTime bas = _taban.addSecs(-3600), son = _taban.addSecs(7200);
        QVERIFY(kaynak.programlar(kanallar, bas, son).isEmpty());
        QVERIFY(sunucu.istekBekle(4));
        QTest::qWait(100);
        QCOMPARE(sunucu.istekler().size(), 4);
        // The rows asked for last come first.
        QSet<QByteArray> ilkler;
        for (const KayitliIstek &i : sunucu.istekler()) ilkler.insert(i.yol.mid(i.yol.lastIndexOf('=') + 1));
        QCOMPARE(ilkler, (QSet<QByteArray>{"3", "4", "5", "6"}));
        QTRY_COMPARE(degisim.count(), 6);
        QCOMPARE(sunucu.istekler().size(), 6);
        const QHash<QString, QList<Program>> cevaplar = kaynak.programlar(kanallar, bas, son);
        QCOMPARE(cevaplar.size(), 6);
        QCOMPARE(cevaplar.value(QStringLiteral("3")).value(0).baslik, QStringLiteral("Haberler"));
        QCOMPARE(kaynak.programlar(kanallar, son, son.addSecs(3600)).value(QStringLiteral("3")).size(), 0);
        QTest::qWait(50);
        QCOMPARE(sunucu.istekler().size(), 6);

        // No guide at all (the panel has none either).
        sunucu.cevapla("/player_api.php?action=get_simple_data_table", {200, R"({"epg_listings":[]})"});
        sunucu.temizle();
        const QList<Kanal> bos{rehberKanali(QStringLiteral("9"), QStringLiteral("1"))};
        QVERIFY(kaynak.programlar(bos, bas, son).isEmpty());
        QTRY_COMPARE(degisim.count(), 7);
        QCOMPARE(kaynak.programlar(bos, bas, son), (QHash<QString, QList<Program>>{{"9", {}}}));
        const qsizetype istekler = sunucu.istekler().size();
        QTest::qWait(50);
        QCOMPARE(sunucu.istekler().size(), istekler);
        _saat->ilerlet(qint64(Epg::_omurDakika) * 60 * 1000 + 1000);
        QCOMPARE(kaynak.programlar(bos, bas, son), (QHash<QString, QList<Program>>{{"9", {}}}));
        QTRY_COMPARE(degisim.count(), 8);
        int tablo = 0;
        for (const KayitliIstek &i : sunucu.istekler()) tablo += i.yol.contains("get_simple_data_table");
        QCOMPARE(tablo, 2);
    }

    // The imported guide: while the store is empty the stream server is asked; once a guide is
    // stored the grid is told, and reads the store by the channels' XMLTV ids (a channel it does
    // not name, or naming none, has no guide), without asking the server.
    void depoKaynagi() {
        DenemeSunucusu sunucu;
        Veri::xtream = std::make_shared<const Xtream>(sunucu.taban(), QStringLiteral("u"), QStringLiteral("p"));
        qputenv("ZEFIRA_PANEL", sunucu.taban().toUtf8());
        sunucu.cevapla("/player_api.php?action=get_simple_data_table", {200, R"({"epg_listings":[]})"});
        RehberDeposu depo(_dizin.filePath(QStringLiteral("rehber.sqlite")));
        QVERIFY(!depo.dolu());
        RehberEkran::_kaynakYap = [&depo](QObject *ebeveyn) { return new DepoRehberKaynagi(depo, ebeveyn); };
        Veri::kanallar[0].epgId = QStringLiteral("Bir.tr");
        Veri::kanallar[1].epgId = QString();
        Veri::kanallar[2].epgId = QStringLiteral("yok.tr");
        RehberEkran &e = ac(QStringLiteral("1"), QStringLiteral("1"));
        RehberKaynagi *kaynak = e.kaynak();
        RehberEkran::_kaynakYap = [this](QObject *ebeveyn) { return _kaynak = new SabitKaynak(ebeveyn); };
        QCOMPARE(baslik(), QString());
        QVERIFY(sunucu.istekBekle(1));

        QSignalSpy degisim(kaynak, &RehberKaynagi::degisti);
        RehberYazici yazici(depo.dosya());
        QVERIFY2(yazici.ac(), qPrintable(yazici.hata()));
        const qint64 t = _taban.toSecsSinceEpoch();
        QVERIFY(yazici.ekle({XmltvOkuyucu::anahtar(u"Bir.tr"), t - 1800, t + 1800, QStringLiteral("Depodan"), QStringLiteral("Ö")}));
        QVERIFY(yazici.ekle({XmltvOkuyucu::anahtar(u"Bir.tr"), t + 1800, t + 3600, QStringLiteral("Sonra"), QString()}));
        QVERIFY(yazici.ekle({XmltvOkuyucu::anahtar(u"Baska.tr"), t - 1800, t + 1800, QStringLiteral("Başka"), QString()}));
        QVERIFY2(yazici.bitir(_taban.toUTC(), QStringLiteral("deneme")), qPrintable(yazici.hata()));
        QVERIFY(depo.yerlestir(yazici.yol()));
        QVERIFY(depo.dolu());
        QTRY_VERIFY(degisim.count() >= 1);
        QCOMPARE(baslik(), QStringLiteral("Depodan"));
        tuslar(QStringLiteral("Right"));
        QCOMPARE(baslik(), QStringLiteral("Sonra"));
        sunucu.temizle();
        const QHash<QString, QList<Program>> cevap =
            kaynak->programlar(Veri::kanallar, _taban.addSecs(-3600), _taban.addSecs(7200));
        QCOMPARE(cevap.value(QStringLiteral("1")).size(), 2);
        QCOMPARE(cevap.value(QStringLiteral("1")).first().bas, _taban.addSecs(-1800));
        for (const char *sid : {"2", "3", "4"}) QVERIFY2(cevap.contains(QLatin1String(sid)) && cevap.value(QLatin1String(sid)).isEmpty(), sid);
        QTest::qWait(50);
        for (const KayitliIstek &i : sunucu.istekler()) QVERIFY2(!i.yol.contains("get_simple_data_table"), i.yol.constData());
    }
};

QTEST_GUILESS_MAIN(TstRehber)
#include "tst_rehber.moc"
