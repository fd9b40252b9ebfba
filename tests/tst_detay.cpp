// The film and series detail screens' controllers with a scripted interface against a loopback
// stream server: the play buttons from the watch history, what is pushed to the player (the
// playlist of the season, its start index and position, the change action), the continue
// entries, episode names, seasons out of order or numbered 0, a series without episodes, a
// failed load and "Tekrar dene", answers that arrive after the screen closed, and ids that hold
// "/", "?" and "#".
#include "temel/dil.h"
#include "depolar/izleme.h"
#include "temel/saat.h"
#include "xtream/veri.h"
#include "deneme_sunucusu.h"
#include "ekranlar/ana/ana_ekran.h"
#include "ekranlar/detay/detay.h"
#include "sahte_arayuz.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;
using std::chrono::seconds;

namespace {

constexpr const char *kFilmBilgisi = "/player_api.php?action=get_vod_info";
constexpr const char *kDiziBilgisi = "/player_api.php?action=get_series_info";
const QString kDiziAdi = QStringLiteral("Kuzey Rüzgârı");

Afis afis(const QString &id, const QString &uzanti = {}, bool dizi = false) {
    Afis a;
    a.id = id;
    a.ad = dizi ? kDiziAdi : QStringLiteral("Sessiz Deniz");
    a.resim = QStringLiteral("http://resim/") + id + QStringLiteral(".png");
    a.puan = QStringLiteral("7.5");
    a.eklenme = 1700000000;
    a.kategoriId = QStringLiteral("3");
    a.uzanti = uzanti;
    a.dizi = dizi;
    return a;
}

QByteArray filmCevabi(const QString &uzanti) {
    const QJsonObject bilgi{{"plot", "Bir adam denize açılır."}, {"director", "Ayşe Kaya"}, {"cast", "Can Demir"},
                            {"genre", "Dram"}, {"releasedate", "2019-05-01"}, {"duration_secs", 5400},
                            {"rating", "8.1"}, {"backdrop_path", QJsonArray{"http://resim/arka.png"}}};
    return QJsonDocument(QJsonObject{{"info", bilgi}, {"movie_data", QJsonObject{{"container_extension", uzanti}}}}).toJson();
}

// An episode of the answer: id, season, number, title, extension.
struct B {
    QString id;
    int sezon, no;
    QString ad;
    QString uzanti = QStringLiteral("mkv");
};

// A "get_series_info" answer; episodes grouped by the server under the given keys, in the given
// order (the client sorts them).
QByteArray diziCevabi(const QList<B> &bolumler) {
    QJsonObject gruplar;
    for (const B &b : bolumler) {
        QJsonArray grup = gruplar.value(QString::number(b.sezon)).toArray();
        grup.append(QJsonObject{{"id", b.id},
                                {"season", b.sezon},
                                {"episode_num", b.no},
                                {"title", b.ad},
                                {"container_extension", b.uzanti},
                                {"info", QJsonObject{{"duration_secs", 2700}, {"plot", "Bölüm özeti"}}}});
        gruplar.insert(QString::number(b.sezon), grup);
    }
    const QJsonObject bilgi{{"plot", "Bir aile dağda yaşar."}, {"genre", "Dram"}, {"rating", "7"}};
    return QJsonDocument(QJsonObject{{"info", bilgi}, {"episodes", gruplar}}).toJson();
}

// Season 2 (ten episodes, given last to first) before season 1 (three episodes).
QList<B> ikiSezon() {
    QList<B> l;
    for (int no = 10; no >= 1; --no) l << B{QStringLiteral("2%1").arg(no, 2, 10, QLatin1Char('0')), 2, no, QStringLiteral("Bölüm %1").arg(no)};
    for (int no = 1; no <= 3; ++no) l << B{QStringLiteral("1%1").arg(no, 2, 10, QLatin1Char('0')), 1, no, QStringLiteral("Yol %1").arg(no)};
    return l;
}

Izleme::Kayit diziKaydi(const QString &diziId, const QString &bolum) {
    return {{"tur", "dizi"}, {"id", diziId}, {"ad", kDiziAdi}, {"bolum", bolum}, {"etiket", "S? B?"}};
}

void konumYaz(const QString &anahtar, qint64 konum, qint64 sure) {
    Izleme::konumYaz(anahtar, seconds(konum), seconds(sure));
}

QStringList metinler(const QVariantList &l, const char *alan) {
    QStringList s;
    for (const QVariant &v : l) s << v.toMap().value(QString::fromLatin1(alan)).toString();
    return s;
}

int eylemSayisi(const DenemeSunucusu &s, const QByteArray &eylem) {
    int n = 0;
    for (const auto &i : s.istekler()) n += i.yol.contains("action=" + eylem);
    return n;
}

}  // namespace

class TstDetay : public QObject {
    Q_OBJECT
    SanalSaat _saat;
    std::unique_ptr<DenemeSunucusu> _sunucu;
    std::unique_ptr<SahteArayuz> _arayuz;
    std::unique_ptr<FilmDetay> _film;
    std::unique_ptr<DiziDetay> _dizi;

    FilmDetay &filmAc(const Afis &a) {
        _film = std::make_unique<FilmDetay>();
        _film->arayuzAyarla(_arayuz.get());
        _film->afisAyarla(AnaEkranDurum::afisHaritasi(a));
        _film->acildi();
        return *_film;
    }
    DiziDetay &diziAc(const QString &id = QStringLiteral("7")) {
        _dizi = std::make_unique<DiziDetay>();
        _dizi->arayuzAyarla(_arayuz.get());
        _dizi->afisAyarla(AnaEkranDurum::afisHaritasi(afis(id, {}, true)));
        _dizi->acildi();
        return *_dizi;
    }
    DiziDetay &diziYuklu(const QList<B> &bolumler, const QString &id = QStringLiteral("7")) {
        _sunucu->cevapla(kDiziBilgisi, {200, diziCevabi(bolumler)});
        DiziDetay &d = diziAc(id);
        [&] { QTRY_VERIFY(!d.yukleniyor()); }();
        return d;
    }
    // The player pushed last: its inputs.
    QVariantMap oynatici() const {
        for (qsizetype i = _arayuz->istekler.size() - 1; i >= 0; --i)
            if (_arayuz->istekler[i].tur == u"it") return _arayuz->istekler[i].girdiler;
        return {};
    }
    static QList<Parca> liste(const QVariantMap &girdiler) {
        QList<Parca> l;
        for (const QVariant &v : girdiler.value(QStringLiteral("liste")).toList()) l << Parca::haritadan(v.toMap());
        return l;
    }
    QString adres(const QString &tur, const QString &id, const QString &uzanti) const {
        return _sunucu->taban() + u'/' + tur + QStringLiteral("/ali%20veli/p%40ss/") + id + u'.' + uzanti;
    }

private Q_SLOTS:
    void initTestCase() {
        Dil::kur(QStringLiteral("tr"));
        Saat::ayarla(&_saat);
    }
    void cleanupTestCase() { Saat::ayarla(nullptr); }
    void init() {
        _sunucu = std::make_unique<DenemeSunucusu>();
        Veri::_bosalt();
        Veri::xtream = std::make_shared<const Xtream>(_sunucu->taban(), QStringLiteral("ali veli"), QStringLiteral("p@ss"));
        Izleme::_bosalt();
        _arayuz = std::make_unique<SahteArayuz>();
    }
    void cleanup() {
        _film.reset();
        _dizi.reset();
        QCoreApplication::processEvents();
        _arayuz.reset();
        _sunucu.reset();
    }

    void sureYaz_data() {
        QTest::addColumn<qint64>("saniye");
        QTest::addColumn<QString>("metin");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("75 s") << qint64(75) << "01:15";
        QTest::newRow("59:59") << qint64(3599) << "59:59";
        QTest::newRow("one hour") << qint64(3600) << "1:00:00";
        QTest::newRow("3:05:07") << qint64(3 * 3600 + 5 * 60 + 7) << "3:05:07";
        QTest::newRow("hours unpadded") << qint64(12 * 3600 + 1) << "12:00:01";
    }
    void sureYaz() {
        QFETCH(qint64, saniye);
        QFETCH(QString, metin);
        QCOMPARE(::sureYaz(seconds(saniye)), metin);
    }

    // What the browser and the home screen hand over comes back as the same poster item; the
    // two names open the detail screens, the player is still the stand-in.
    void girdiler() {
        const Afis a = afis(QStringLiteral("5/6"), QStringLiteral("mkv"), true);
        QCOMPARE(detay::afisOku(AnaEkranDurum::afisHaritasi(a)), a);
        for (const char *ad : {"FilmDetay", "DiziDetay"}) {
            QVariantMap g{{"afis", QVariantMap()}};
            const QUrl url = EkranKoprusu::adres(QString::fromLatin1(ad), &g);
            QVERIFY2(url.path().endsWith(QStringLiteral("/ekranlar/detay/") + QString::fromLatin1(ad) + ".qml"), qPrintable(url.toString()));
            QVERIFY(g.contains("afis"));
        }
        QVERIFY(EkranKoprusu::adres(QStringLiteral("OynaticiEkran")).path().endsWith(u"/ekranlar/oynatici/OynaticiEkran.qml"));
    }

    // The film's buttons from its stored position; each starts where it says, with the playlist
    // of the one film and a continue entry written before the push.
    void filmDugmeleri_data() {
        QTest::addColumn<qint64>("konum");  // -2: none stored
        QTest::addColumn<qint64>("sure");
        QTest::addColumn<QString>("ana");
        QTest::addColumn<QString>("ikinci");
        QTest::addColumn<qint64>("anaBaslangic");  // -1: no position
        QTest::newRow("never watched") << qint64(-2) << qint64(0) << "▶  İzle" << "" << qint64(-1);
        QTest::newRow("29 s") << qint64(29) << qint64(6000) << "▶  İzle" << "" << qint64(-1);
        QTest::newRow("754 s") << qint64(754) << qint64(6000) << "▶  Devam et  12:34" << "↺  Baştan izle" << qint64(754);
        QTest::newRow("over an hour") << qint64(3725) << qint64(6000) << "▶  Devam et  1:02:05" << "↺  Baştan izle" << qint64(3725);
        QTest::newRow("watched to the end") << qint64(5700) << qint64(6000) << "▶  İzle" << "" << qint64(-1);
    }
    void filmDugmeleri() {
        QFETCH(qint64, konum);
        QFETCH(qint64, sure);
        QFETCH(QString, ana);
        QFETCH(QString, ikinci);
        QFETCH(qint64, anaBaslangic);
        if (konum != -2) konumYaz(QStringLiteral("f42"), konum, sure);
        _sunucu->cevapla(kFilmBilgisi, {200, filmCevabi(QStringLiteral("mkv"))});
        FilmDetay &f = filmAc(afis(QStringLiteral("42"), QStringLiteral("mp4")));
        QVERIFY(f.yukleniyor());
        QTRY_VERIFY(!f.yukleniyor());
        QCOMPARE(f.anaMetin(), ana);
        QCOMPARE(f.ikinciMetin(), ikinci);
        // The main button takes the focus once it shows, and only then.
        QCOMPARE(_arayuz->turler(), QStringList{"odakla:anaDugme"});

        f.anaCalistir();
        QVariantMap g = oynatici();
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("it:OynaticiEkran"));
        QCOMPARE(liste(g), (QList<Parca>{{adres("movie", "42", "mkv"), QStringLiteral("Sessiz Deniz"), QString(), QStringLiteral("f42")}}));
        QCOMPARE(g.value("baslangic").toInt(), 0);
        QCOMPARE(g.contains("konum"), anaBaslangic >= 0);
        if (anaBaslangic >= 0) QCOMPARE(g.value("konum").toLongLong(), anaBaslangic);
        QVERIFY(!g.contains("degisim"));
        QCOMPARE(Izleme::devam.size(), 1);
        QCOMPARE(Izleme::devam.first(), (Izleme::Kayit{{"tur", "film"}, {"id", "42"}, {"ad", "Sessiz Deniz"},
                                                       {"resim", "http://resim/42.png"}, {"puan", "7.5"}, {"uzanti", "mkv"}}));
        _arayuz->ekraniKapat();
        QCoreApplication::processEvents();

        // The second button starts from the beginning.
        if (!ikinci.isEmpty()) {
            f.ikinciCalistir();
            QVERIFY(!oynatici().contains("konum"));
            _arayuz->ekraniKapat();
        } else {
            const int once = int(_arayuz->istekler.size());
            f.ikinciCalistir();
            QCOMPARE(_arayuz->istekler.size(), once);
        }
    }

    // A continue entry remembers whether its item was of an adult category when it was written.
    void yetiskinKaydi_data() {
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<QString>("isaret");
        QTest::newRow("adult") << "XXX Filmler" << "1";
        QTest::newRow("ordinary") << "Aksiyon" << "";
    }
    void yetiskinKaydi() {
        QFETCH(QString, kategori);
        QFETCH(QString, isaret);
        Veri::filmKategorileri = {{QStringLiteral("3"), kategori}};
        _sunucu->cevapla(kFilmBilgisi, {200, filmCevabi(QStringLiteral("mkv"))});
        FilmDetay &f = filmAc(afis(QStringLiteral("42"), QStringLiteral("mp4")));
        QTRY_VERIFY(!f.yukleniyor());
        f.anaCalistir();
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("it:OynaticiEkran"));
        QCOMPARE(Izleme::devam.first().value(QStringLiteral("yetiskin")), isaret);
        _arayuz->ekraniKapat();
        QCoreApplication::processEvents();
    }

    // Back from the player, the buttons show the position saved meanwhile and take the focus.
    void filmOynaticidanDonus() {
        _sunucu->cevapla(kFilmBilgisi, {200, filmCevabi(QString())});
        FilmDetay &f = filmAc(afis(QStringLiteral("42"), QStringLiteral("mp4")));
        QTRY_VERIFY(!f.yukleniyor());
        f.anaCalistir();
        konumYaz(QStringLiteral("f42"), 754, 6000);
        QCOMPARE(f.anaMetin(), QStringLiteral("▶  İzle"));
        _arayuz->ekraniKapat();
        QTRY_COMPARE(f.anaMetin(), QStringLiteral("▶  Devam et  12:34"));
        QCOMPARE(f.ikinciMetin(), QStringLiteral("↺  Baştan izle"));
        QCOMPARE(_arayuz->turler(), (QStringList{"odakla:anaDugme", "it:OynaticiEkran", "odakla:anaDugme"}));
    }

    // The extension: the details', else the poster item's, else "mp4"; a failed load only
    // leaves the details out.
    void filmUzantisi_data() {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("bilgiUzantisi");
        QTest::addColumn<QString>("afisUzantisi");
        QTest::addColumn<QString>("adresUzantisi");
        QTest::addColumn<QString>("kayitUzantisi");
        QTest::newRow("details win") << 200 << "mkv" << "mp4" << "mkv" << "mkv";
        QTest::newRow("details empty") << 200 << "" << "avi" << "avi" << "avi";
        QTest::newRow("both empty") << 200 << "" << "" << "mp4" << "";
        QTest::newRow("load failed") << 500 << "mkv" << "ts" << "ts" << "ts";
    }
    void filmUzantisi() {
        QFETCH(int, durum);
        QFETCH(QString, bilgiUzantisi);
        QFETCH(QString, afisUzantisi);
        QFETCH(QString, adresUzantisi);
        QFETCH(QString, kayitUzantisi);
        _sunucu->cevapla(kFilmBilgisi, {durum, durum == 200 ? filmCevabi(bilgiUzantisi) : QByteArray()});
        FilmDetay &f = filmAc(afis(QStringLiteral("42"), afisUzantisi));
        QTRY_VERIFY(!f.yukleniyor());
        QCOMPARE(f.hata(), QString());
        QCOMPARE(f.bilgi().has_value(), durum == 200);
        f.anaCalistir();
        QCOMPARE(liste(oynatici()).first().adres, adres("movie", "42", adresUzantisi));
        QCOMPARE(Izleme::devam.first().value("uzanti"), kayitUzantisi);
    }

    // The page: rating, facts and backdrop from the details when they came, else from the item.
    void filmSayfasi() {
        _sunucu->cevapla(kFilmBilgisi, {200, filmCevabi(QStringLiteral("mkv"))});
        Afis a = afis(QStringLiteral("42"));
        FilmDetay &f = filmAc(a);
        QCOMPARE(f.puan(), QStringLiteral("7.5"));
        QCOMPARE(f.arkaPlan(), QStringLiteral("http://resim/42.png"));
        QCOMPARE(f.olgular(), QString());
        QTRY_VERIFY(!f.yukleniyor());
        QCOMPARE(f.baslik(), QStringLiteral("Sessiz Deniz"));
        QCOMPARE(f.puan(), QStringLiteral("8.1"));
        QCOMPARE(f.olgular(), QStringLiteral("2019  ·  1 sa 30 dk  ·  Dram"));
        QCOMPARE(f.arkaPlan(), QStringLiteral("http://resim/arka.png"));
        QCOMPARE(f.yonetmen(), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(f.oyuncular(), QStringLiteral("Can Demir"));

        // Neither backdrop nor poster as an address that does not begin with "http".
        _sunucu->cevapla(kFilmBilgisi, {500, {}});
        a.resim = QStringLiteral("/resim/42.png");
        FilmDetay &g = filmAc(a);
        QTRY_VERIFY(!g.yukleniyor());
        QCOMPARE(g.arkaPlan(), QString());
        QCOMPARE(g.resim(), QString());
        QCOMPARE(g.puan(), QStringLiteral("7.5"));
        QCOMPARE(g.anaMetin(), QStringLiteral("▶  İzle"));
    }

    // The series' main button from its continue entry and the positions of its episodes.
    void diziAnaDugme_data() {
        QTest::addColumn<QString>("sonBolum");  // the continue entry's episode; empty: none
        QTest::addColumn<QString>("anahtar");   // a position written before opening
        QTest::addColumn<qint64>("konum");
        QTest::addColumn<qint64>("sure");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("baslayan");
        QTest::addColumn<qint64>("baslangicKonumu");  // -1: none
        QTest::addColumn<int>("sezon");
        QTest::newRow("never started") << "" << "" << qint64(0) << qint64(0) << "▶  İzle: S1 B1" << "101" << qint64(-1) << 1;
        QTest::newRow("5 of 10 finished") << "205" << "b205" << qint64(2900) << qint64(3000) << "▶  Sıradaki: S2 B6" << "206"
                                          << qint64(-1) << 2;
        QTest::newRow("10 of 10 finished: again from the start")
            << "210" << "b210" << qint64(2900) << qint64(3000) << "▶  Devam et: S2 B10" << "210" << qint64(-1) << 2;
        QTest::newRow("5 of 10 under way") << "205" << "b205" << qint64(754) << qint64(3000) << "▶  Devam et: S2 B5  12:34"
                                           << "205" << qint64(754) << 2;
        QTest::newRow("5 of 10, 10 s in") << "205" << "b205" << qint64(10) << qint64(3000) << "▶  Devam et: S2 B5" << "205"
                                          << qint64(-1) << 2;
        QTest::newRow("episode gone") << "999" << "" << qint64(0) << qint64(0) << "▶  İzle: S1 B1" << "101" << qint64(-1) << 1;
        QTest::newRow("last of season 1 finished") << "103" << "b103" << qint64(2900) << qint64(3000) << "▶  Devam et: S1 B3"
                                                   << "103" << qint64(-1) << 1;
    }
    void diziAnaDugme() {
        QFETCH(QString, sonBolum);
        QFETCH(QString, anahtar);
        QFETCH(qint64, konum);
        QFETCH(qint64, sure);
        QFETCH(QString, metin);
        QFETCH(QString, baslayan);
        QFETCH(qint64, baslangicKonumu);
        QFETCH(int, sezon);
        // Entries of another series, and a film with this id, do not count.
        Izleme::devamEkle(diziKaydi(QStringLiteral("8"), QStringLiteral("204")));
        Izleme::devamEkle({{"tur", "film"}, {"id", "7"}, {"bolum", "204"}});
        if (!sonBolum.isEmpty()) Izleme::devamEkle(diziKaydi(QStringLiteral("7"), sonBolum));
        if (!anahtar.isEmpty()) konumYaz(anahtar, konum, sure);
        konumYaz(QStringLiteral("b206"), 5, 3000);  // under 30 s: no position
        DiziDetay &d = diziYuklu(ikiSezon());
        QCOMPARE(d.anaMetin(), metin);
        QCOMPARE(d.seciliSezon(), std::optional<int>(sezon));
        QCOMPARE(d.hata(), QString());
        QVERIFY(!d.tekrarVar());
        QCOMPARE(_arayuz->turler(), QStringList{"odakla:anaDugme"});
        d.anaCalistir();
        const QVariantMap g = oynatici();
        const QList<Parca> l = liste(g);
        QCOMPARE(l.at(g.value("baslangic").toInt()).anahtar, Izleme::bolumAnahtari(baslayan));
        QCOMPARE(g.contains("konum"), baslangicKonumu >= 0);
        if (baslangicKonumu >= 0) QCOMPARE(g.value("konum").toLongLong(), baslangicKonumu);
        QCOMPARE(Izleme::devam.first().value("bolum"), baslayan);
    }

    // Starting episode 3 of a ten-episode season: the whole season, start index 2; the change
    // action keeps the continue entry on the episode playing; back from the player the season
    // and the main button follow it.
    void diziOynatmaListesi() {
        DiziDetay &d = diziYuklu(ikiSezon());
        d.sezonSec(2);
        QCOMPARE(d.seciliSezon(), std::optional<int>(2));
        QCOMPARE(metinler(d.bolumler(), "satir").first(), QStringLiteral("1. Bölüm 1"));
        d.bolumCalistir(2);
        const QVariantMap g = oynatici();
        const QList<Parca> l = liste(g);
        QCOMPARE(l.size(), 10);
        QCOMPARE(g.value("baslangic").toInt(), 2);
        QVERIFY(!g.contains("konum"));
        for (int i = 0; i < 10; ++i) {
            const QString id = QStringLiteral("2%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            QCOMPARE(l[i], (Parca{adres("series", id, "mkv"), kDiziAdi,
                                  QStringLiteral("2. Sezon · %1. Bölüm · Bölüm %1").arg(i + 1), Izleme::bolumAnahtari(id)}));
        }
        QCOMPARE(Izleme::devam.first(), (Izleme::Kayit{{"tur", "dizi"}, {"id", "7"}, {"ad", kDiziAdi}, {"resim", "http://resim/7.png"},
                                                       {"puan", "7.5"}, {"bolum", "203"}, {"etiket", "S2 B3"}}));

        auto *degisim = qobject_cast<DegisimEylemi *>(g.value("degisim").value<QObject *>());
        QVERIFY(degisim);
        QVERIFY(QMetaObject::invokeMethod(degisim, "cagir", Q_ARG(int, 3)));  // as the player's QML calls it
        QCOMPARE(Izleme::devam.first().value("bolum"), QStringLiteral("204"));
        QCOMPARE(Izleme::devam.first().value("etiket"), QStringLiteral("S2 B4"));
        degisim->cagir(10);
        degisim->cagir(-1);
        QCOMPARE(Izleme::devam.first().value("bolum"), QStringLiteral("204"));
        QCOMPARE(Izleme::devam.size(), 1);

        // The player saved a position in episode 4. Back from it, the season of the episode
        // played last is selected (season 1 was before), and the main button names it.
        konumYaz(QStringLiteral("b204"), 754, 3000);
        QCOMPARE(d.anaMetin(), QStringLiteral("▶  İzle: S1 B1"));
        _dizi->sezonSec(1);
        const int once = int(_arayuz->istekler.size());
        _arayuz->ekraniKapat();
        QTRY_COMPARE(d.seciliSezon(), std::optional<int>(2));
        QCOMPARE(d.anaMetin(), QStringLiteral("▶  Devam et: S2 B4  12:34"));
        QCOMPARE(_arayuz->turler().mid(once), QStringList{"odakla:anaDugme"});
        const QVariantMap dorduncu = d.bolumler().at(3).toMap();
        QCOMPARE(dorduncu.value("oran").toDouble(), 754.0 / 3000);
        QCOMPARE(dorduncu.value("izlendi").toBool(), false);
    }

    // Back from the player started by an episode row, the keyboard stays on that row: no focus
    // request although the main button changed, and the rows are updated in place (only the
    // watched one changes), never reset.
    void satirdanOynatinca() {
        DiziDetay &d = diziYuklu(ikiSezon());
        QCOMPARE(d.seciliSezon(), std::optional<int>(1));
        QCOMPARE(d.bolumModeli()->rowCount(), 3);
        QSignalSpy sifirlama(d.bolumModeli(), &QAbstractItemModel::modelReset);
        QSignalSpy degisim(d.bolumModeli(), &QAbstractItemModel::dataChanged);
        d.bolumCalistir(1);
        konumYaz(QStringLiteral("b102"), 754, 3000);
        const int once = int(_arayuz->istekler.size());
        _arayuz->ekraniKapat();
        QTRY_COMPARE(d.anaMetin(), QStringLiteral("▶  Devam et: S1 B2  12:34"));
        QCOMPARE(_arayuz->turler().mid(once), QStringList{});
        QCOMPARE(sifirlama.size(), 0);
        QCOMPARE(degisim.size(), 1);
        QCOMPARE(degisim.first().first().toModelIndex().row(), 1);
        QCOMPARE(d.bolumModeli()->data(d.bolumModeli()->index(1, 0), Qt::UserRole + 1).toMap().value("oran").toDouble(),
                 754.0 / 3000);

        // Started by the main button, the changed main button takes the focus back.
        d.anaCalistir();
        konumYaz(QStringLiteral("b102"), 1000, 3000);
        _arayuz->ekraniKapat();
        QTRY_COMPARE(d.anaMetin(), QStringLiteral("▶  Devam et: S1 B2  16:40"));
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("odakla:anaDugme"));
        // Another season starts the list afresh.
        d.sezonSec(2);
        QCOMPARE(sifirlama.size(), 1);
        QCOMPARE(d.bolumModeli()->rowCount(), 10);
    }

    // Episode names: an empty title or the series' own makes "{0}. Bölüm"; a title of its own
    // follows the number. Finished rows count as watched; an empty extension plays as "mp4".
    void bolumAdlari() {
        const QList<B> bolumler{{"31", 1, 1, "Başlangıç", ""}, {"32", 1, 2, kDiziAdi}, {"33", 1, 3, ""},
                                {"34", 1, 4, "  "}};
        konumYaz(QStringLiteral("b31"), 2900, 3000);
        konumYaz(QStringLiteral("b32"), 600, 3000);
        DiziDetay &d = diziYuklu(bolumler);
        const QVariantList satirlar = d.bolumler();
        QCOMPARE(metinler(satirlar, "ad"), (QStringList{"Başlangıç", "2. Bölüm", "3. Bölüm", "4. Bölüm"}));
        QCOMPARE(metinler(satirlar, "satir"), (QStringList{"1. Başlangıç", "2. Bölüm", "3. Bölüm", "4. Bölüm"}));
        QCOMPARE(satirlar[0].toMap().value("oran").toDouble(), 1.0);
        QVERIFY(satirlar[0].toMap().value("izlendi").toBool());
        QCOMPARE(satirlar[1].toMap().value("oran").toDouble(), 0.2);
        QCOMPARE(satirlar[2].toMap().value("oran").toDouble(), 0.0);
        QCOMPARE(satirlar[0].toMap().value("sure").toString(), QStringLiteral("45 dk"));
        d.bolumCalistir(0);
        const QList<Parca> l = liste(oynatici());
        QCOMPARE(l[0].adres, adres("series", "31", "mp4"));
        QCOMPARE(l[0].altBaslik, QStringLiteral("1. Sezon · 1. Bölüm · Başlangıç"));
        QCOMPARE(l[1].altBaslik, QStringLiteral("1. Sezon · 2. Bölüm"));
        QCOMPARE(l[2].altBaslik, QStringLiteral("1. Sezon · 3. Bölüm"));
        QCOMPARE(l[1].adres, adres("series", "32", "mkv"));

        // In English the made-up names are translated, and still stand alone.
        Dil::kur(QStringLiteral("en"));
        const QStringList ingilizce = metinler(diziYuklu(bolumler).bolumler(), "satir");
        Dil::kur(QStringLiteral("tr"));
        QCOMPARE(ingilizce, (QStringList{"1. Başlangıç", "Episode 2", "Episode 3", "Episode 4"}));
    }

    // Seasons in numeric order, season 0 first; a missing season number goes to season 1.
    void sezonlar() {
        QList<B> bolumler{{"a", 10, 1, "x"}, {"b", 2, 1, "y"}, {"c", 0, 2, "z"}, {"d", 0, 1, "w"}};
        DiziDetay &d = diziYuklu(bolumler);
        QCOMPARE(metinler(d.sezonlar(), "metin"), (QStringList{"0. Sezon", "2. Sezon", "10. Sezon"}));
        QCOMPARE(d.secili(), QVariant(0));
        // The tabs' list model holds the same rows; the selected tab's place follows the choice.
        QAbstractItemModel *sekmeler = d.sezonModeli();
        QCOMPARE(sekmeler->rowCount(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(sekmeler->data(sekmeler->index(i, 0), Qt::UserRole + 1), d.sezonlar().at(i));
        QCOMPARE(d.seciliSezonSirasi(), 0);
        QCOMPARE(d.anaMetin(), QStringLiteral("▶  İzle: S0 B1"));
        QCOMPARE(metinler(d.bolumler(), "ad"), (QStringList{"w", "z"}));
        d.sezonSec(10);
        QCOMPARE(metinler(d.bolumler(), "ad"), QStringList{"x"});
        QCOMPARE(d.seciliSezonSirasi(), 2);
        QSignalSpy bolumDegisimi(&d, &DiziDetay::bolumlerDegisti);
        d.sezonSec(5);  // not a season of this series
        d.sezonSec(10);
        QCOMPARE(d.secili(), QVariant(10));
        QCOMPARE(bolumDegisimi.count(), 0);
        // The continue entry's episode selects its season.
        Izleme::devamEkle(diziKaydi(QStringLiteral("7"), QStringLiteral("b")));
        DiziDetay &e = diziYuklu(bolumler);
        QCOMPARE(e.secili(), QVariant(2));
        QCOMPARE(e.anaMetin(), QStringLiteral("▶  Devam et: S2 B1"));
    }

    // An answer without episodes, and a load that fails and is tried again.
    void bolumsuzVeHatali() {
        _sunucu->cevapla(kDiziBilgisi, {200, R"({"info": {"plot": "Yakında."}, "episodes": []})"});
        DiziDetay &d = diziAc();
        QVERIFY(d.yukleniyor());
        QTRY_VERIFY(!d.yukleniyor());
        QCOMPARE(d.hata(), QStringLiteral("Bu dizide bölüm yok"));
        QVERIFY(!d.tekrarVar());
        QVERIFY(!d.bolumAlani());
        QCOMPARE(d.anaMetin(), QString());
        QCOMPARE(d.ozet(), QStringLiteral("Yakında."));
        d.tekrarDene();
        d.anaCalistir();
        QCoreApplication::processEvents();
        QCOMPARE(eylemSayisi(*_sunucu, "get_series_info"), 1);
        QVERIFY(_arayuz->istekler.isEmpty());

        for (const HazirCevap &bozuk : {HazirCevap{500, {}}, HazirCevap{200, "<html>"}, HazirCevap{200, {}, {}, 0, HazirCevap::Dusur}}) {
            _sunucu->cevapla(kDiziBilgisi, bozuk);
            DiziDetay &e = diziAc();
            QTRY_VERIFY(!e.yukleniyor());
            QCOMPARE(e.hata(), QStringLiteral("Bölümler yüklenemedi"));
            QVERIFY(e.tekrarVar());
            QVERIFY(!e.bolumAlani());
            QCOMPARE(e.anaMetin(), QString());

            // "Tekrar dene" asks again; now the server answers.
            _sunucu->cevapla(kDiziBilgisi, {200, diziCevabi(ikiSezon())});
            const int istekler = eylemSayisi(*_sunucu, "get_series_info");
            e.tekrarDene();
            QVERIFY(e.yukleniyor());
            QCOMPARE(e.hata(), QString());
            e.tekrarDene();  // no second request while one is under way
            QTRY_VERIFY(!e.yukleniyor());
            QCOMPARE(eylemSayisi(*_sunucu, "get_series_info"), istekler + 1);
            QCOMPARE(e.hata(), QString());
            QCOMPARE(e.anaMetin(), QStringLiteral("▶  İzle: S1 B1"));
            QCOMPARE(_arayuz->turler().last(), QStringLiteral("odakla:anaDugme"));
        }

        // Without a client the load fails the same way.
        Veri::xtream.reset();
        DiziDetay &f = diziAc();
        QTRY_VERIFY(!f.yukleniyor());
        QVERIFY(f.tekrarVar());
    }

    // Answers that arrive after the screen closed change nothing, and a player closed after
    // its detail screen went is harmless.
    void gecCevaplar() {
        _sunucu->cevapla(kDiziBilgisi, {200, diziCevabi(ikiSezon()), "application/json", 300});
        _sunucu->cevapla(kFilmBilgisi, {200, filmCevabi(QStringLiteral("mkv")), "application/json", 300});
        diziAc();
        filmAc(afis(QStringLiteral("42")));
        QVERIFY(_sunucu->istekBekle(2));
        _dizi.reset();
        _film.reset();
        QTest::qWait(600);
        QVERIFY(_arayuz->istekler.isEmpty());

        DiziDetay &d = diziYuklu(ikiSezon());
        d.anaCalistir();
        const QVariantMap g = oynatici();
        QPointer<QObject> degisim = g.value("degisim").value<QObject *>();
        _dizi.reset();
        QVERIFY(!degisim);  // went with its screen
        const int once = int(_arayuz->istekler.size());
        _arayuz->ekraniKapat();
        QCoreApplication::processEvents();
        QCOMPARE(_arayuz->istekler.size(), once);
    }

    // Ids holding "/", "?" and "#" stay one value in the request and one segment in the addresses.
    void tuhafKimlikler() {
        _sunucu->cevapla(kFilmBilgisi, {200, filmCevabi(QString())});
        FilmDetay &f = filmAc(afis(QStringLiteral("a/b?c#d"), QStringLiteral("mp4")));
        QTRY_VERIFY(!f.yukleniyor());
        QVERIFY(_sunucu->istekler().first().yol.endsWith("&action=get_vod_info&vod_id=a%2Fb%3Fc%23d"));
        f.anaCalistir();
        QCOMPARE(liste(oynatici()).first().adres, adres("movie", "a%2Fb%3Fc%23d", "mp4"));
        QCOMPARE(liste(oynatici()).first().anahtar, QStringLiteral("fa/b?c#d"));

        _sunucu->temizle();
        DiziDetay &d = diziYuklu({{"1/2?3#4", 1, 1, "x"}}, QStringLiteral("9#1"));
        QVERIFY(_sunucu->istekler().first().yol.endsWith("&action=get_series_info&series_id=9%231"));
        d.anaCalistir();
        QCOMPARE(liste(oynatici()).first().adres, adres("series", "1%2F2%3F3%234", "mkv"));
        QCOMPARE(Izleme::devam.first().value("bolum"), QStringLiteral("1/2?3#4"));
    }

    // Esc and Backspace close the screen; other keys are left to the view.
    void tuslar() {
        _sunucu->cevapla(kFilmBilgisi, {500, {}});
        FilmDetay &f = filmAc(afis(QStringLiteral("1")));
        QVERIFY(f._tus(Qt::Key_Escape));
        QVERIFY(f._tus(Qt::Key_Backspace));
        for (int tus : {int(Qt::Key_Return), int(Qt::Key_Left), int(Qt::Key_Tab), int(Qt::Key_A)}) QVERIFY(!f._tus(tus));
        QCOMPARE(_arayuz->turler(), (QStringList{"kapat:", "kapat:"}));
    }
};

QTEST_GUILESS_MAIN(TstDetay)
#include "tst_detay.moc"
