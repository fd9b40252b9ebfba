// The settings: the password gate and the password dialog's rules, and the settings screen's
// controller with a scripted interface: tabs and keys, the account tab's values, the categories'
// hiding and order. The arrangement is written to a private preference file, which the cases
// read back.
#include "ayarlar_deneme.h"

class TstAyarlar : public AyarlarDeneme {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { _baslangic(); }
    void init() { _hazirla(); }
    void cleanup() { _temizle(); }
    // Pending writes end before the folder goes.
    void cleanupTestCase() { Tercihler::kapat(); }

    // -- the gate

    // The answers to "Ayarlar şifresi": a cancel does nothing but give the keys back, a wrong or
    // empty entry gives the toast too, the right one opens the screen on the tab asked for.
    void kapi_data() {
        QTest::addColumn<QString>("sifre");  // stored; empty: none
        QTest::addColumn<QStringList>("yanitlar");
        QTest::addColumn<QStringList>("istekler");
        const QString sor = QStringLiteral("sor:SifrePenceresi"), it = QStringLiteral("it:AyarlarEkran"),
                      yanlis = QStringLiteral("bildir:Şifre yanlış"), odak = QStringLiteral("odakla:");
        QTest::newRow("no password") << QString() << QStringList{} << QStringList{it};
        QTest::newRow("cancelled") << ozet("2580") << QStringList{QString()} << QStringList{sor, odak};
        QTest::newRow("wrong") << ozet("2580") << QStringList{yanit("2581")} << QStringList{sor, yanlis, odak};
        QTest::newRow("empty entry") << ozet("2580") << QStringList{yanit({})} << QStringList{sor, yanlis, odak};
        QTest::newRow("right") << ozet("2580") << QStringList{yanit("2580")} << QStringList{sor, it};
        QTest::newRow("plain text stored, right") << QStringLiteral("2580") << QStringList{yanit("2580")} << QStringList{sor, it};
        QTest::newRow("plain text stored, wrong") << QStringLiteral("2580") << QStringList{yanit("0852")}
                                                  << QStringList{sor, yanlis, odak};
    }
    void kapi() {
        QFETCH(QString, sifre);
        QFETCH(QStringList, yanitlar);
        QFETCH(QStringList, istekler);
        Ayar::sifre = sifre;
        ayrikCalistir(ayarlar::ayarlarAc(_arayuz.get(), 3), "settings");
        for (const QString &y : yanitlar) {
            QTRY_COMPARE(_arayuz->bekleyenSoruSayisi(), 1);
            const auto &soru = _arayuz->istekler.last();
            QCOMPARE(soru.girdiler.value(QStringLiteral("baslik")).toString(), QStringLiteral("Ayarlar şifresi"));
            QCOMPARE(soru.girdiler.value(QStringLiteral("ikiKez")).toBool(), false);
            _arayuz->yanitla(y);
        }
        QTRY_COMPARE(_arayuz->turler(), istekler);
        QTest::qWait(30);
        QCOMPARE(_arayuz->turler(), istekler);
        if (istekler.last() == u"it:AyarlarEkran") {
            QCOMPARE(_arayuz->istekler.last().girdiler, (QVariantMap{{"sekme", 3}}));
            QCOMPARE(_arayuz->acikEkranSayisi(), 1);
            _arayuz->ekraniKapat();
            QTest::qWait(10);
        }
        // A plain-text password that matched is kept as its digest from then on.
        if (!sifre.isEmpty() && !Ayar::_ozetMi(sifre) && istekler.last() == u"it:AyarlarEkran") {
            QTRY_VERIFY_WITH_TIMEOUT(Ayar::_ozetMi(Ayar::sifre), 20000);
            QVERIFY(QCoro::waitFor(Ayar::sifreDogruMu(QStringLiteral("2580"))));
            QTRY_VERIFY(kayitliAyar().value(u"sifre").toString().startsWith(u"pbkdf2-sha256$"));
        } else {
            QCOMPARE(Ayar::sifre, sifre);
        }
    }

    // One opening at a time: Enter held on "Ayarlar" gives one dialog, and one screen.
    void kapiBirKez() {
        Ayar::sifre = ozet("2580");
        for (int i = 0; i < 3; ++i) ayrikCalistir(ayarlar::ayarlarAc(_arayuz.get(), 0), "settings");
        QCOMPARE(_arayuz->turler(), QStringList{"sor:SifrePenceresi"});
        _arayuz->yanitla(yanit("2580"));
        QTRY_COMPARE(_arayuz->acikEkranSayisi(), 1);
        ayrikCalistir(ayarlar::ayarlarAc(_arayuz.get(), 0), "settings");
        QCOMPARE(_arayuz->istekler.size(), 2);
        _arayuz->ekraniKapat();
        QTest::qWait(0);
        // Closed: the next call opens again.
        Ayar::sifre.clear();
        ayrikCalistir(ayarlar::ayarlarAc(_arayuz.get(), 0), "settings");
        QCOMPARE(_arayuz->turler(), (QStringList{"sor:SifrePenceresi", "it:AyarlarEkran", "it:AyarlarEkran"}));
        _arayuz->ekraniKapat();
        QTest::qWait(10);
    }

    // A caller gone while the password is asked gets no toast and no screen.
    void kapiCagiranGidince() {
        // Many rounds: the check is still running when the caller goes.
        Ayar::sifre = Ayar::_ozet(QStringLiteral("2580"), QByteArrayLiteral("0123456789abcdef"), 400000);
        auto arayuz = std::make_unique<SahteArayuz>();
        ayrikCalistir(ayarlar::ayarlarAc(arayuz.get(), 0), "settings");
        QCOMPARE(arayuz->bekleyenSoruSayisi(), 1);
        arayuz->yanitla(yanit("1111"));
        QTest::qWait(5);
        QCOMPARE(arayuz->turler(), QStringList{"sor:SifrePenceresi"});
        arayuz.reset();
        // The opening that ended so does not block the next one.
        Ayar::sifre.clear();
        QTRY_VERIFY_WITH_TIMEOUT((ayrikCalistir(ayarlar::ayarlarAc(_arayuz.get(), 0), "settings"), !_arayuz->istekler.isEmpty()), 20000);
        QCOMPARE(_arayuz->turler(), QStringList{"it:AyarlarEkran"});
        _arayuz->ekraniKapat();
        QTest::qWait(10);
    }

    // -- the dialog's rules

    void sifreKurallari_data() {
        QTest::addColumn<QString>("birinci");
        QTest::addColumn<QString>("ikinci");
        QTest::addColumn<bool>("ikiKez");
        QTest::addColumn<QString>("engel");
        QTest::newRow("once, empty") << "" << "" << false << "";
        QTest::newRow("once, any") << "12" << "" << false << "";
        QTest::newRow("twice, 3 matching") << "123" << "123" << true << "En az 4 hane";
        QTest::newRow("twice, empty") << "" << "" << true << "En az 4 hane";
        QTest::newRow("twice, 3 differing") << "123" << "456" << true << "En az 4 hane";
        QTest::newRow("twice, 4 matching") << "1234" << "1234" << true << "";
        QTest::newRow("twice, 8 matching") << "12345678" << "12345678" << true << "";
        QTest::newRow("twice, differing") << "1234" << "1235" << true << "Şifreler aynı değil";
        QTest::newRow("twice, second shorter") << "12345" << "1234" << true << "Şifreler aynı değil";
    }
    void sifreKurallari() {
        QFETCH(QString, birinci);
        QFETCH(QString, ikinci);
        QFETCH(bool, ikiKez);
        QFETCH(QString, engel);
        QCOMPARE(ayarlar::_sifreEngeli(birinci, ikinci, ikiKez), engel);
        if (!engel.isEmpty()) QVERIFY(Dil::anahtarlar().contains(engel));
    }

    void sifreAlani_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("8 digits") << "01234567" << true;
        QTest::newRow("9 digits") << "012345678" << false;
        QTest::newRow("letter") << "12a4" << false;
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("12\u0663") << false;
        QTest::newRow("space") << "12 4" << false;
        QTest::newRow("newline after") << "1234\n" << false;
    }
    void sifreAlani() {
        QFETCH(QString, metin);
        QFETCH(bool, gecerli);
        QCOMPARE(ayarlar::_sifreGecerli(metin), gecerli);
    }

    // A cancelled dialog (empty answer) reads as nothing; "Tamam" on an empty field as the empty text.
    void sifreYaniti() {
        QVERIFY(!ayarlar::_sifreCoz(QString()));
        QVERIFY(ayarlar::_sifreCoz(yanit({})));
        QCOMPARE(ayarlar::_sifreCoz(yanit({}))->size(), 0);
        QCOMPARE(ayarlar::_sifreCoz(yanit("0042")).value_or("x"), QStringLiteral("0042"));
        QVERIFY(!ayarlar::_sifreCoz(QStringLiteral("0042")));
    }

    // -- the frame and the keys

    void ilkSekme_data() {
        QTest::addColumn<int>("girdi");
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("0") << 0 << 0 << "Üyelik Bilgisi";
        QTest::newRow("1") << 1 << 1 << "Kategoriler";
        QTest::newRow("2") << 2 << 2 << "Oynatıcı";
        QTest::newRow("3") << 3 << 3 << "Ebeveyn kilidi";
        QTest::newRow("4") << 4 << 4 << "Genel";
        QTest::newRow("5") << 5 << 5 << "Güncelleme";
        QTest::newRow("above") << 9 << 5 << "Güncelleme";
    }
    void ilkSekme() {
        QFETCH(int, girdi);
        QFETCH(int, sekme);
        QFETCH(QString, baslik);
        auto &e = ac(girdi);
        QCOMPARE(e.sekme(), sekme);
        QCOMPARE(e.sekmeOdak(), sekme);
        QVERIFY(e.sekmede());
        QCOMPARE(e.satirListesi().value(0).metin, baslik);
        QCOMPARE(e.sekmeler().size(), 6);
        QCOMPARE(e.sekmeler().value(3).toMap().value("etiket").toString(), QStringLiteral("Ebeveyn kilidi"));
    }

    // Up/Down move over the tabs, Enter selects; Right goes into the first control, Left at a
    // row's start comes back; Esc closes; held keys move but never press.
    void tuslar() {
        auto &e = ac(0);
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Down, 0, {}, true));
        QCOMPARE(e.sekmeOdak(), 2);
        QCOMPARE(e.sekme(), 0);
        QVERIFY(e._tus(Qt::Key_Return, 0, {}, true));  // a repeat selects nothing
        QCOMPARE(e.sekme(), 0);
        QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(e.sekme(), 2);
        QCOMPARE(e.satirListesi().first().metin, QStringLiteral("Oynatıcı"));
        QVERIFY(e._tus(Qt::Key_Up));
        QVERIFY(e._tus(Qt::Key_Up));
        QVERIFY(e._tus(Qt::Key_Up));
        QCOMPARE(e.sekmeOdak(), 5);  // wraps
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Down));

        // Into the content: the format chips' first chip.
        QVERIFY(e._tus(Qt::Key_Right));
        QVERIFY(!e.sekmede());
        const int bicim = e.odakSatir();
        QCOMPARE(e.satirListesi()[bicim].etiketler, (QStringList{"MPEG-TS (önerilen)", "HLS (m3u8)"}));
        QCOMPARE(e.odakSutun(), 0);
        QVERIFY(e._tus(Qt::Key_Right));
        QCOMPARE(e.odakSutun(), 1);
        QVERIFY(e._tus(Qt::Key_Right));  // the row's end: stays
        QCOMPARE(e.odakSutun(), 1);
        QVERIFY(e._tus(Qt::Key_Return, 0, {}, true));
        QCOMPARE(Ayar::bicim, QStringLiteral("ts"));
        QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(Ayar::bicim, QStringLiteral("m3u8"));
        QCOMPARE(e.odakSatir(), bicim);  // the rebuild keeps the focus
        // Down to the fit chips (3 of them, the nearest place kept), Tab to the buffer chips.
        QVERIFY(e._tus(Qt::Key_Down));
        QCOMPARE(e.satirListesi()[e.odakSatir()].etiketler.size(), 3);
        QCOMPARE(e.odakSutun(), 1);
        QVERIFY(e._tus(Qt::Key_Tab));
        QCOMPARE(e.satirListesi()[e.odakSatir()].etiketler.size(), 4);
        QVERIFY(e._tus(Qt::Key_Space));
        QCOMPARE(Ayar::tampon, 32);
        QVERIFY(e._tus(Qt::Key_Tab));
        QCOMPARE(e.satirListesi()[e.odakSatir()].tur, QStringLiteral("anahtar"));
        QVERIFY(e._tus(Qt::Key_Tab));
        QCOMPARE(e.satirListesi()[e.odakSatir()].etiketler, QStringList{"Dil tercihlerini temizle"});
        QVERIFY(e._tus(Qt::Key_Down));  // the last row: stays
        QCOMPARE(e.satirListesi()[e.odakSatir()].etiketler, QStringList{"Dil tercihlerini temizle"});
        QVERIFY(e._tus(Qt::Key_Tab, Qt::ShiftModifier));
        QCOMPARE(e.satirListesi()[e.odakSatir()].tur, QStringLiteral("anahtar"));
        QVERIFY(e._tus(Qt::Key_Tab, Qt::ShiftModifier));
        QCOMPARE(e.satirListesi()[e.odakSatir()].etiketler.size(), 4);
        QCOMPARE(e.odakSutun(), 0);  // the switch's place
        QVERIFY(e._tus(Qt::Key_Right));
        QVERIFY(e._tus(Qt::Key_Left));
        QVERIFY(!e.sekmede());
        QCOMPARE(e.odakSutun(), 0);
        QVERIFY(e._tus(Qt::Key_Left));
        QVERIFY(e.sekmede());
        QCOMPARE(e.sekmeOdak(), 2);
        QVERIFY(!e._tus(Qt::Key_A));
        QVERIFY(_arayuz->istekler.isEmpty());

        // Esc closes, once.
        QVERIFY(e._tus(Qt::Key_Escape, 0, {}, true));
        QVERIFY(_arayuz->istekler.isEmpty());
        QVERIFY(e._tus(Qt::Key_Escape));
        QCOMPARE(_arayuz->turler(), QStringList{"kapat:"});
    }

    // Right enters the account values (they can be copied); Left at a row's start goes back to
    // the tabs; Right from a tab row that is not the selected one selects it first.
    void sagTus() {
        auto &e = ac(0);
        QVERIFY(e._tus(Qt::Key_Right));
        QVERIFY(!e.sekmede());
        QCOMPARE(e.satirListesi()[e.odakSatir()].metin, QStringLiteral("Hesap İsmi:"));
        QVERIFY(e._tus(Qt::Key_Left));
        QVERIFY(e.sekmede());
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Right));
        QCOMPARE(e.sekme(), 1);
        QVERIFY(!e.sekmede());
        QCOMPARE(e.satirListesi()[e.odakSatir()].tur, QStringLiteral("kategori"));
    }

    // -- account

    void hesap_data() {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<QString>("deneme");
        const qint64 son = QDateTime(QDate(2031, 5, 7), QTime(12, 0)).toSecsSinceEpoch();
        const QByteArray ss = QByteArray::number(son);
        QTest::newRow("full") << QByteArray(R"({"username":"ali","exp_date":")" + ss + R"(","is_trial":"1"})") << "ali"
                              << "07/05/2031" << "Evet";
        QTest::newRow("trial number 1") << QByteArray(R"({"exp_date":)" + ss + R"(,"is_trial":1})") << "—" << "07/05/2031" << "Evet";
        QTest::newRow("trial true") << QByteArray(R"({"is_trial":true})") << "—" << "—" << "Hayır";
        QTest::newRow("trial null") << QByteArray(R"({"is_trial":null})") << "—" << "—" << "Hayır";
        QTest::newRow("trial 0") << QByteArray(R"({"is_trial":"0"})") << "—" << "—" << "Hayır";
        QTest::newRow("trial 1.0") << QByteArray(R"({"is_trial":"1.0"})") << "—" << "—" << "Hayır";
        QTest::newRow("expiry none") << QByteArray(R"({"username":"a b","exp_date":null})") << "a b" << "—" << "Hayır";
        QTest::newRow("expiry not a number") << QByteArray(R"({"exp_date":"yarın"})") << "—" << "—" << "Hayır";
        QTest::newRow("expiry empty") << QByteArray(R"({"exp_date":""})") << "—" << "—" << "Hayır";
        QTest::newRow("no account") << QByteArray("{}") << "—" << "—" << "Hayır";
    }
    void hesap() {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, ad);
        QFETCH(QString, bitis);
        QFETCH(QString, deneme);
        Veri::hesap = QJsonDocument::fromJson(kayit).object();
        Kimlik::mac = QStringLiteral("AA:BB:CC:DD:EE:FF");
        Kimlik::key = QStringLiteral("0A1B2C3D");
        auto &e = ac(0);
        QCOMPARE(tablo(e, "Hesap İsmi:"), ad);
        QCOMPARE(tablo(e, "Bitiş Tarihi:"), bitis);
        QCOMPARE(tablo(e, "Deneme:"), deneme);
        QCOMPARE(tablo(e, "MAC Adresi:"), QStringLiteral("AA:BB:CC:DD:EE:FF"));
        QCOMPARE(tablo(e, "KEY:"), QStringLiteral("0A1B2C3D"));
#ifdef Q_OS_WIN
        QCOMPARE(tablo(e, "Versiyon:"), QStringLiteral("windows " PELINOR_SURUM));
#else
        QCOMPARE(tablo(e, "Versiyon:"), QStringLiteral("linux " PELINOR_SURUM));
#endif
        QCOMPARE(metinler(e.satirListesi(), "baslik"), (QStringList{"Üyelik Bilgisi", "Uygulama Bilgisi"}));
    }

    // The translated prefix comes off in the other languages too; "KEY:" is never translated.
    void hesapIngilizce() {
        Dil::kur(QStringLiteral("en"));
        Veri::hesap = QJsonDocument::fromJson(R"({"exp_date":"1936000000"})").object();
        auto &e = ac(0);
        const QString tarih = tablo(e, Dil::tablodan("Bitiş Tarihi:", "en"));
        QVERIFY2(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$").match(tarih).hasMatch(), qPrintable(tarih));
        QCOMPARE(tablo(e, "KEY:"), Kimlik::key);
    }

    // The rows' list model: it holds the rows of the tab shown, in one role; a rebuild of the
    // same tab (a category hidden) changes the rows in place, another tab comes afresh.
    void satirModeli() {
        auto &e = ac(1);
        QAbstractItemModel *m = e.satirModeli();
        const int rol = m->roleNames().key("satirVerisi", -1);
        QVERIFY(rol >= 0);
        auto ayniMi = [&] {
            if (m->rowCount() != e.satirListesi().size()) return false;
            for (int i = 0; i < m->rowCount(); ++i)
                if (m->data(m->index(i, 0), rol).toMap() != e.satirListesi()[i].harita()) return false;
            return true;
        };
        QVERIFY(ayniMi());
        QSignalSpy sifirlama(m, &QAbstractItemModel::modelReset);
        QSignalSpy degisim(m, &QAbstractItemModel::dataChanged);
        QSignalSpy eklenen(m, &QAbstractItemModel::rowsInserted);
        QSignalSpy silinen(m, &QAbstractItemModel::rowsRemoved);
        const int ilk = satirBul(e, "kategori");
        e.calistir(ilk + 3, 0);
        QVERIFY(ayniMi());
        QCOMPARE(m->data(m->index(ilk + 3, 0), rol).toMap().value(QStringLiteral("deger")).toBool(), true);
        QCOMPARE(sifirlama.size(), 0);
        QCOMPARE(eklenen.size() + silinen.size(), 0);
        QVERIFY(!degisim.isEmpty());
        QVERIFY(std::all_of(degisim.cbegin(), degisim.cend(), [&](const QList<QVariant> &a) {
            return a.at(0).toModelIndex().row() >= ilk;  // the rows above stay as they were
        }));

        e.sekmeSec(2);
        QCOMPARE(sifirlama.size(), 1);
        QVERIFY(ayniMi());
    }

    // -- categories

    void kategoriler() {
        auto &e = ac(1);
        QStringList satirlar = metinler(e.satirListesi(), "kategori");
        QCOMPARE(satirlar, (QStringList{"✓   1. Favoriler", "✓   2. Tümü", "✓   3. Ulusal", "✓   4. Spor", "✓   5. Haber"}));
        const int ilk = satirBul(e, "kategori");
        // The arrows: ▲ from the second row, ▼ up to the last but one.
        QCOMPARE(e.satirListesi()[ilk].etkin, (QList<bool>{true, false, true}));
        QCOMPARE(e.satirListesi()[ilk + 2].etkin, (QList<bool>{true, true, true}));
        QCOMPARE(e.satirListesi()[ilk + 4].etkin, (QList<bool>{true, true, false}));

        // Hiding "Favoriler" is refused; "Tümü" and "Spor" hide (greyed, marked), and "Spor" shows again.
        odakla(e, ilk);
        QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(_arayuz->turler(), QStringList{"bildir:Favoriler gizlenemez"});
        QVERIFY(Duzen::katGizli.isEmpty());
        e.calistir(ilk + 1, 0);
        e.calistir(ilk + 3, 0);
        QCOMPARE(Duzen::katGizli, (QStringList{"__tum__", "2"}));
        satirlar = metinler(e.satirListesi(), "kategori");
        QCOMPARE(satirlar[1], QStringLiteral("✕   2. Tümü   — gizli"));
        QCOMPARE(satirlar[3], QStringLiteral("✕   4. Spor   — gizli"));
        QVERIFY(e.satirListesi()[ilk + 3].deger);
        e.calistir(ilk + 3, 0);
        QCOMPARE(Duzen::katGizli, QStringList{"__tum__"});

        // ▼ on "Ulusal", with the focus going along; ▲ twice brings it first; a disabled arrow does nothing.
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Down));
        QVERIFY(e._tus(Qt::Key_Right));
        QVERIFY(e._tus(Qt::Key_Right));
        QCOMPARE(e.odakSatir(), ilk + 2);
        QCOMPARE(e.odakSutun(), 2);
        QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(katSirasi(), (QStringList{"__fav__", "__tum__", "2", "1", "3"}));
        QCOMPARE(e.odakSatir(), ilk + 3);
        QVERIFY(e._tus(Qt::Key_Left));
        QCOMPARE(e.odakSutun(), 1);
        for (int i = 0; i < 3; ++i) QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(katSirasi(), (QStringList{"1", "__fav__", "__tum__", "2", "3"}));
        QCOMPARE(e.odakSatir(), ilk);
        QCOMPARE(e.odakSutun(), 0);  // ▲ went off: the nearest control that is on
        e.calistir(ilk, 1);
        QCOMPARE(katSirasi(), (QStringList{"1", "__fav__", "__tum__", "2", "3"}));
        QCOMPARE(Duzen::katSira, katSirasi());

        // "Sıfırla": the default order, nothing hidden, the toast.
        const int sifirla = satirBul(e, "dugmeler", "Sıfırla");
        QVERIFY(sifirla > ilk);
        e.calistir(sifirla, 0);
        QCOMPARE(katSirasi(), (QStringList{"__fav__", "__tum__", "1", "2", "3"}));
        QVERIFY(Duzen::katGizli.isEmpty());
        QCOMPARE(_arayuz->istekler.last().ad, QStringLiteral("Sıfırlandı"));
        // The change reached the preference file.
        Duzen::katGizleDegis(QStringLiteral("3"));
        Tercihler::kapat();
        const QJsonObject duzen = QJsonDocument::fromJson(Tercihler::ortak().oku(QStringLiteral("duzen")).toUtf8()).object();
        QCOMPARE(duzen.value(u"katGizli").toArray(), QJsonArray{"3"});
    }

    // Dragging: a → gap b lands at b − 1 when a < b, else at b.
    void surukleme_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("hedef");  // category index dropped over; -1: below the list
        QTest::addColumn<bool>("altYari");
        QTest::addColumn<QStringList>("sira");
        QTest::newRow("first below the third") << 0 << 3 << false << QStringList{"__tum__", "1", "__fav__", "2", "3"};
        QTest::newRow("first on the third's lower half") << 0 << 2 << true << QStringList{"__tum__", "1", "__fav__", "2", "3"};
        QTest::newRow("third above the first") << 2 << 0 << false << QStringList{"1", "__fav__", "__tum__", "2", "3"};
        QTest::newRow("onto itself") << 2 << 2 << false << QStringList{"__fav__", "__tum__", "1", "2", "3"};
        QTest::newRow("just below itself") << 2 << 3 << false << QStringList{"__fav__", "__tum__", "1", "2", "3"};
        QTest::newRow("below the list") << 1 << -1 << false << QStringList{"__fav__", "1", "2", "3", "__tum__"};
        QTest::newRow("last to the heading") << 4 << -2 << false << QStringList{"3", "__fav__", "__tum__", "1", "2"};
    }
    void surukleme() {
        QFETCH(int, a);
        QFETCH(int, hedef);
        QFETCH(bool, altYari);
        QFETCH(QStringList, sira);
        auto &e = ac(1);
        const int ilk = satirBul(e, "kategori");
        const int satir = hedef == -1 ? -1 : hedef == -2 ? 0 : ilk + hedef;
        e.kategoriBirakildi(ilk + a, satir, altYari);
        QCOMPARE(katSirasi(), sira);
        QCOMPARE(metinler(e.satirListesi(), "kategori").size(), 5);
    }

    void birakmaYeri() {
        QCOMPARE(AyarlarEkran::_birakmaYeri(0, 3), 2);
        QCOMPARE(AyarlarEkran::_birakmaYeri(2, 0), 0);
        QCOMPARE(AyarlarEkran::_birakmaYeri(1, 1), 1);
        QCOMPARE(AyarlarEkran::_birakmaYeri(1, 2), 1);
    }
};

QTEST_MAIN(TstAyarlar)
#include "tst_ayarlar.moc"
