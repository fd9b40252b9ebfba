// The settings screen's player, parental lock and general tabs with a scripted interface: the
// chips and switches, the password set, changed and removed, adult content, the language, start at
// login, the image cache and the arrangement reset. The settings are written to a private
// preference file, which the cases read back.
#include "ayarlar_deneme.h"

class TstAyarlarSekmeler : public AyarlarDeneme {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { _baslangic(); }
    void init() { _hazirla(); }
    void cleanup() { _temizle(); }
    // Pending writes end before the folder goes.
    void cleanupTestCase() { Tercihler::kapat(); }

    // -- player

    void oynatici_data() {
        QTest::addColumn<int>("satir");  // which chip row: 0 format, 1 fit, 2 buffer
        QTest::addColumn<int>("cip");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QJsonValue>("deger");
        QTest::newRow("HLS") << 0 << 1 << "bicim" << QJsonValue("m3u8");
        QTest::newRow("MPEG-TS") << 0 << 0 << "bicim" << QJsonValue("ts");
        QTest::newRow("fill") << 1 << 1 << "oran" << QJsonValue("doldur");
        QTest::newRow("stretch") << 1 << 2 << "oran" << QJsonValue("uzat");
        QTest::newRow("low") << 2 << 0 << "tampon" << QJsonValue(16);
        QTest::newRow("very high") << 2 << 3 << "tampon" << QJsonValue(128);
    }
    void oynatici() {
        QFETCH(int, satir);
        QFETCH(int, cip);
        QFETCH(QString, anahtar);
        QFETCH(QJsonValue, deger);
        Ayar::bicim = QStringLiteral("m3u8");
        auto &e = ac(2);
        QList<int> cipler;
        for (int i = 0; i < e.satirListesi().size(); ++i)
            if (e.satirListesi()[i].tur == u"secenekler") cipler << i;
        QCOMPARE(cipler.size(), 3);
        e.calistir(cipler[satir], cip);
        QCOMPARE(e.satirListesi()[cipler[satir]].secili, cip);
        QCOMPARE(kayitliAyar().value(anahtar), deger);
    }

    // The chips show the stored values: "Normal" for a new installation, none for a buffer no
    // chip stands for; the switch saves at once.
    void oynaticiSecili() {
        auto &e = ac(2);
        const int tampon = satirBul(e, "secenekler", "Düşük");
        QCOMPARE(e.satirListesi()[tampon].etiketler[e.satirListesi()[tampon].secili], QStringLiteral("Normal"));
        QCOMPARE(e.satirListesi()[satirBul(e, "secenekler", "MPEG-TS (önerilen)")].secili, 0);
        QCOMPARE(e.satirListesi()[satirBul(e, "secenekler", "Sığdır (oranı koru)")].secili, 0);
        Ayar::_oku(QStringLiteral(R"({"tampon":48})"));
        QCOMPARE(Ayar::tampon, 48);
        e.sekmeSec(2);
        QCOMPARE(e.satirListesi()[tampon].secili, -1);
        const int anahtar = satirBul(e, "anahtar");
        QCOMPARE(e.satirListesi()[anahtar].metin, QStringLiteral("Donanım hızlandırma"));
        QVERIFY(e.satirListesi()[anahtar].deger);
        e.calistir(anahtar, 0);
        QVERIFY(!Ayar::donanim);
        QVERIFY(!e.satirListesi()[anahtar].deger);
        QCOMPARE(kayitliAyar().value(u"donanim"), QJsonValue(false));
        QCOMPARE(kayitliAyar().value(u"tampon"), QJsonValue(48));
    }

    // "Dil tercihleri" shows the remembered default languages and how many titles have their
    // own; its button forgets them all, in memory and in the preference file.
    void dilTercihleri() {
        DilTercihleri::temizle();
        auto &e = ac(2);
        const int baslik = satirBul(e, "baslik", "Dil tercihleri");
        QVERIFY(baslik >= 0);
        QCOMPARE(e.satirListesi()[baslik + 1].metin, QStringLiteral("Hatırlanan dil yok"));
        DilTercihleri::sesSecildi(QStringLiteral("f1"), QStringLiteral("eng"));
        DilTercihleri::altyaziSecildi(QStringLiteral("b7"), DilTercihleri::kAltyaziYok);
        e.sekmeSec(2);
        QCOMPARE(e.satirListesi()[baslik + 1].metin, QStringLiteral("Ses: eng · Altyazı: kapalı · 2 başlık"));
        const int dugme = satirBul(e, "dugmeler", "Dil tercihlerini temizle");
        QCOMPARE(dugme, baslik + 2);
        e.calistir(dugme, 0);
        QCOMPARE(e.satirListesi()[baslik + 1].metin, QStringLiteral("Hatırlanan dil yok"));
        QVERIFY(DilTercihleri::sesDilleri(QStringLiteral("f1")).isEmpty());
        QCOMPARE(_arayuz->turler().last(), QStringLiteral("bildir:Dil tercihleri temizlendi"));
        Tercihler::kapat();
        DilTercihleri::_bosalt();
        QCOMPARE(DilTercihleri::baslikSayisi(), 0);
        QCOMPARE(DilTercihleri::varsayilan(), DilSecimi{});
    }

    // -- parental lock

    // No password: one button, "Şifre belirle"; the new password asked twice is stored as its
    // digest only, and the tab shows "var" with two buttons after it.
    void sifreBelirle() {
        auto &e = ac(3);
        QCOMPARE(metinler(e.satirListesi(), "metin"), QStringList{"Ayarlar şifresi: yok"});
        const int dugmeler = satirBul(e, "dugmeler");
        QCOMPARE(e.satirListesi()[dugmeler].etiketler, QStringList{"Şifre belirle"});
        odakla(e, dugmeler);
        QVERIFY(e._tus(Qt::Key_Return));
        QCOMPARE(_arayuz->turler(), QStringList{"sor:SifrePenceresi"});
        QCOMPARE(_arayuz->istekler.last().girdiler.value("baslik").toString(), QStringLiteral("Yeni şifre (en az 4 hane)"));
        QVERIFY(_arayuz->istekler.last().girdiler.value("ikiKez").toBool());
        QVERIFY(e._mesgul());
        e.calistir(dugmeler, 0);  // nothing while the dialog is open
        QCOMPARE(_arayuz->istekler.size(), 1);
        _arayuz->yanitla(yanit("73519"));
        QTRY_VERIFY_WITH_TIMEOUT(!e._mesgul(), 20000);
        QVERIFY(Ayar::sifre.startsWith(u"pbkdf2-sha256$"));
        QVERIFY(!Ayar::sifre.contains(u"73519"));
        QCOMPARE(_arayuz->turler(), (QStringList{"sor:SifrePenceresi", "bildir:Ayarlar şifresi kaydedildi", "odakla:odak"}));
        const QJsonObject kayit = kayitliAyar();
        QCOMPARE(kayit.value(u"sifre").toString(), Ayar::sifre);
        QCOMPARE(metinler(e.satirListesi(), "metin"), QStringList{"Ayarlar şifresi: var"});
        QCOMPARE(e.satirListesi()[dugmeler].etiketler, (QStringList{"Şifreyi değiştir", "Şifreyi kaldır"}));
        QVERIFY(QCoro::waitFor(Ayar::sifreDogruMu(QStringLiteral("73519"))));
    }

    // With a password each button asks "Mevcut şifre" first. A cancel changes nothing and says
    // nothing; a wrong one says "Şifre yanlış".
    void mevcutSifre_data() {
        QTest::addColumn<int>("dugme");  // 0: change, 1: remove
        QTest::addColumn<QStringList>("yanitlar");
        QTest::addColumn<QStringList>("istekler");
        QTest::addColumn<QString>("sonra");  // the password that matches afterwards; empty: none
        QTest::newRow("change, cancelled") << 0 << QStringList{QString()} << QStringList{"sor:SifrePenceresi", "odakla:odak"} << "2580";
        QTest::newRow("change, wrong") << 0 << QStringList{yanit("1111")}
                                       << QStringList{"sor:SifrePenceresi", "bildir:Şifre yanlış", "odakla:odak"} << "2580";
        QTest::newRow("change, new one cancelled") << 0 << QStringList{yanit("2580"), QString()}
                                                   << QStringList{"sor:SifrePenceresi", "sor:SifrePenceresi", "odakla:odak"} << "2580";
        QTest::newRow("change") << 0 << QStringList{yanit("2580"), yanit("9999")}
                                << QStringList{"sor:SifrePenceresi", "sor:SifrePenceresi", "bildir:Ayarlar şifresi kaydedildi", "odakla:odak"}
                                << "9999";
        QTest::newRow("remove, wrong") << 1 << QStringList{yanit({})}
                                       << QStringList{"sor:SifrePenceresi", "bildir:Şifre yanlış", "odakla:odak"} << "2580";
        QTest::newRow("remove") << 1 << QStringList{yanit("2580")}
                                << QStringList{"sor:SifrePenceresi", "bildir:Ayarlar şifresi kaldırıldı", "odakla:odak"} << "";
    }
    void mevcutSifre() {
        QFETCH(int, dugme);
        QFETCH(QStringList, yanitlar);
        QFETCH(QStringList, istekler);
        QFETCH(QString, sonra);
        Ayar::sifre = ozet("2580");
        auto &e = ac(3);
        e.calistir(satirBul(e, "dugmeler"), dugme);
        for (int i = 0; i < yanitlar.size(); ++i) {
            QTRY_COMPARE_WITH_TIMEOUT(_arayuz->bekleyenSoruSayisi(), 1, 20000);
            QCOMPARE(_arayuz->istekler.last().girdiler.value("baslik").toString(),
                     i == 0 ? QStringLiteral("Mevcut şifre") : QStringLiteral("Yeni şifre (en az 4 hane)"));
            QCOMPARE(_arayuz->istekler.last().girdiler.value("ikiKez").toBool(), i == 1);
            _arayuz->yanitla(yanitlar[i]);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!e._mesgul(), 20000);
        QCOMPARE(_arayuz->turler(), istekler);
        if (sonra.isEmpty()) {
            QVERIFY(Ayar::sifre.isEmpty());
            QCOMPARE(kayitliAyar().value(u"sifre").toString(), QString());
            QCOMPARE(metinler(e.satirListesi(), "metin"), QStringList{"Ayarlar şifresi: yok"});
        } else {
            QVERIFY(QCoro::waitFor(Ayar::sifreDogruMu(sonra)));
        }
    }

    // Switching adult content on asks for the password (when there is one); off asks nothing.
    void yetiskin_data() {
        QTest::addColumn<bool>("sifreVar");
        QTest::addColumn<bool>("acik");  // the state before the switch is flipped
        QTest::addColumn<QString>("yanit");  // answer to the dialog, when one is asked
        QTest::addColumn<bool>("sonra");
        QTest::addColumn<QStringList>("istekler");
        QTest::newRow("no password, on") << false << false << "" << true << QStringList{"odakla:odak"};
        QTest::newRow("password, off") << true << true << "" << false << QStringList{"odakla:odak"};
        QTest::newRow("password, on, right") << true << false << yanit("2580") << true
                                             << QStringList{"sor:SifrePenceresi", "odakla:odak"};
        QTest::newRow("password, on, wrong") << true << false << yanit("0000") << false
                                             << QStringList{"sor:SifrePenceresi", "bildir:Şifre yanlış", "odakla:odak"};
        QTest::newRow("password, on, cancelled") << true << false << QString() << false
                                                 << QStringList{"sor:SifrePenceresi", "odakla:odak"};
    }
    void yetiskin() {
        QFETCH(bool, sifreVar);
        QFETCH(bool, acik);
        QFETCH(QString, yanit);
        QFETCH(bool, sonra);
        QFETCH(QStringList, istekler);
        if (sifreVar) Ayar::sifre = ozet("2580");
        Ayar::yetiskin = acik;
        auto &e = ac(3);
        const int anahtar = satirBul(e, "anahtar");
        QCOMPARE(e.satirListesi()[anahtar].deger, acik);
        e.calistir(anahtar, 0);
        if (istekler.first() == u"sor:SifrePenceresi") {
            QCOMPARE(_arayuz->bekleyenSoruSayisi(), 1);
            _arayuz->yanitla(yanit);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!e._mesgul(), 20000);
        QCOMPARE(_arayuz->turler(), istekler);
        QCOMPARE(Ayar::yetiskin, sonra);
        QCOMPARE(e.satirListesi()[anahtar].deger, sonra);
        if (sonra != acik) QCOMPARE(kayitliAyar().value(u"yetiskin"), QJsonValue(sonra));
    }

    // A store that cannot be written (its file could not be read at start, so this run keeps
    // its changes in memory only): setting, changing or removing the password and switching adult
    // content say "Ayar yazılamadı", and the tab shows what is stored.
    void yazilamayanDepo_data() {
        QTest::addColumn<QString>("islem");  // "belirle", "degistir", "kaldir", "yetiskin"
        QTest::newRow("set") << "belirle";
        QTest::newRow("change") << "degistir";
        QTest::newRow("remove") << "kaldir";
        QTest::newRow("adult on") << "yetiskin";
    }
    void yazilamayanDepo() {
        QFETCH(QString, islem);
        const QString saklanan = islem == u"belirle" || islem == u"yetiskin" ? QString() : ozet("2580");
        Ayar::sifre = saklanan;
        // A folder in the file's place: the store opens read-only.
        Tercihler::kapat();
        const QString yol = Tercihler::dosyaYolu();
        QFile::remove(yol);
        QVERIFY(QDir().mkpath(yol));
        struct Geri {
            QString yol;
            ~Geri() {
                Tercihler::kapat();
                QDir(yol).removeRecursively();
                Tercihler::ortak();  // open again for the cases after this one
            }
        } geri{yol};
        QVERIFY(Tercihler::ortak().saltOkunurMu());

        auto &e = ac(3);
        if (islem == u"yetiskin") {
            e.calistir(satirBul(e, "anahtar"), 0);
        } else {
            e.calistir(satirBul(e, "dugmeler"), islem == u"kaldir" ? 1 : 0);
            if (!saklanan.isEmpty()) {
                QTRY_COMPARE_WITH_TIMEOUT(_arayuz->bekleyenSoruSayisi(), 1, 20000);
                _arayuz->yanitla(yanit("2580"));
            }
            if (islem != u"kaldir") {
                QTRY_COMPARE_WITH_TIMEOUT(_arayuz->bekleyenSoruSayisi(), 1, 20000);
                _arayuz->yanitla(yanit("9999"));
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(!e._mesgul(), 20000);
        QTRY_COMPARE(_arayuz->sonBildirim(), QStringLiteral("Ayar yazılamadı"));
        QVERIFY(!_arayuz->turler().contains(QStringLiteral("bildir:Ayarlar şifresi kaydedildi")));
        QVERIFY(!_arayuz->turler().contains(QStringLiteral("bildir:Ayarlar şifresi kaldırıldı")));
        QCOMPARE(Ayar::sifre, saklanan);
        QVERIFY(!Ayar::yetiskin);
        QCOMPARE(metinler(e.satirListesi(), "metin"),
                 QStringList{saklanan.isEmpty() ? QStringLiteral("Ayarlar şifresi: yok") : QStringLiteral("Ayarlar şifresi: var")});
        QVERIFY(!e.satirListesi()[satirBul(e, "anahtar")].deger);
    }

    // -- general

    // A language choice saves the setting; another language rebuilds the whole stack (home, then
    // the settings on the general tab), the same language only the tab.
    void dilSecimi_data() {
        QTest::addColumn<QString>("once");  // the language shown before
        QTest::addColumn<int>("cip");       // 0: device, 1 tr, 2 en, 3 fr, 4 de
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("yigin");
        QTest::newRow("tr to en") << "tr" << 2 << "en" << "en" << true;
        QTest::newRow("tr to de") << "tr" << 4 << "de" << "de" << true;
        QTest::newRow("en to en") << "en" << 2 << "en" << "en" << false;
        QTest::newRow("device language shown, device chosen") << Dil::sistem() << 0 << "" << Dil::sistem() << false;
        QTest::newRow("fr to device") << (Dil::sistem() == u"fr" ? "de" : "fr") << 0 << "" << Dil::sistem() << true;
    }
    void dilSecimi() {
        QFETCH(QString, once);
        QFETCH(int, cip);
        QFETCH(QString, kayit);
        QFETCH(QString, kod);
        QFETCH(bool, yigin);
        Dil::kur(once);
        auto &e = ac(4);
        const int dil = satirBul(e, "secenekler");
        QCOMPARE(e.satirListesi()[dil].etiketler.mid(1), (QStringList{"Türkçe", "English", "Français", "Deutsch"}));
        e.calistir(dil, cip);
        QCOMPARE(Ayar::arayuzDili, kayit);
        QCOMPARE(kayitliAyar().value(u"arayuzDili").toString(), kayit);
        QCOMPARE(Dil::kod(), kod);
        if (yigin) {
            QCOMPARE(_arayuz->turler(), QStringList{"yigin:AnaEkran,AyarlarEkran"});
            QCOMPARE(_arayuz->istekler.last().girdiler.value("girdiler").toList(),
                     (QVariantList{QVariantMap{}, QVariantMap{{"sekme", 4}}}));
        } else {
            QVERIFY(_arayuz->istekler.isEmpty());
            QCOMPARE(e.satirListesi()[dil].secili, cip);
        }
    }

    // The heading and the device-language chip follow the language shown and are never translated.
    void dilEtiketleri_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("cihaz");
        QTest::newRow("tr") << "tr" << "Dil / Language" << "Cihaz dili";
        QTest::newRow("en") << "en" << "Language" << "Device language";
        QTest::newRow("fr") << "fr" << "Langue / Language" << "Langue de l'appareil";
        QTest::newRow("de") << "de" << "Sprache / Language" << "Gerätesprache";
    }
    void dilEtiketleri() {
        QFETCH(QString, kod);
        QFETCH(QString, baslik);
        QFETCH(QString, cihaz);
        Dil::kur(kod);
        auto &e = ac(4);
        QCOMPARE(metinler(e.satirListesi(), "baslik").value(1), baslik);
        QCOMPARE(e.satirListesi()[satirBul(e, "secenekler")].etiketler.first(), cihaz);
        QCOMPARE(metinler(e.satirListesi(), "baslik").first(), Dil::cevir(QStringLiteral("Genel")));
    }

    // Start at login: the switch shows what is registered; a failed write says so.
    void acilis() {
        const QString autostart = _dizin.filePath(QStringLiteral("config/autostart"));
        QDir(autostart).removeRecursively();
        auto &e = ac(4);
        const int anahtar = satirBul(e, "anahtar");
        QVERIFY(!e.satirListesi()[anahtar].deger);
        e.calistir(anahtar, 0);
        QVERIFY(e.satirListesi()[anahtar].deger);
        QVERIFY(QFile::exists(autostart + QStringLiteral("/pelinor-tv.desktop")));
        e.calistir(anahtar, 0);
        QVERIFY(!e.satirListesi()[anahtar].deger);
        QVERIFY(_arayuz->istekler.isEmpty());
        // A file where the folder should be: the write fails.
        QDir(autostart).removeRecursively();
        QFile engel(autostart);
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        e.calistir(anahtar, 0);
        QVERIFY(!e.satirListesi()[anahtar].deger);
        QCOMPARE(_arayuz->turler(), QStringList{"bildir:Ayar yazılamadı"});
        QFile::remove(autostart);
    }

    // Clearing the image cache empties the disk cache and starts a new generation of addresses.
    void onbellek() {
        ResimAgi fabrika;
        std::unique_ptr<QNetworkAccessManager> ag(fabrika.create(nullptr));
        auto *onbellek = qobject_cast<QNetworkDiskCache *>(ag->cache());
        QVERIFY(onbellek);
        QNetworkCacheMetaData m;
        m.setUrl(QUrl(QStringLiteral("http://resim.example/a.png")));
        m.setSaveToDisk(true);
        QIODevice *yaz = onbellek->prepare(m);
        QVERIFY(yaz);
        yaz->write(QByteArray(4096, 'x'));
        onbellek->insert(yaz);
        QVERIFY(onbellek->cacheSize() > 0);
        auto dosyaSayisi = [] {
            int n = 0;
            QDirIterator it(ResimAgi::dizin(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                ++n;
            }
            return n;
        };
        QVERIFY(dosyaSayisi() > 0);
        QSignalSpy nesil(ResimNesli::ornek(), &ResimNesli::degisti);
        const int once = ResimAgi::nesil();
        auto &e = ac(4);
        e.calistir(satirBul(e, "dugmeler", "Önbelleği temizle"), 0);
        QCOMPARE(_arayuz->turler(), QStringList{"bildir:Önbellek temizlendi"});
        QCOMPARE(dosyaSayisi(), 0);
        QCOMPARE(onbellek->cacheSize(), 0);
        QVERIFY(!onbellek->data(m.url()));
        QCOMPARE(ResimAgi::nesil(), once + 1);
        QCOMPARE(nesil.count(), 1);
        QCOMPARE(ResimNesli::ornek()->ek(), QStringLiteral("#") + QString::number(once + 1));
    }

    // "Düzeni sıfırla" asks first ("Evet" focused is the dialog's); only "evet" resets, and the
    // recently watched channels stay.
    void duzenSifirla_data() {
        QTest::addColumn<QString>("yanit");
        QTest::addColumn<bool>("sifirlandi");
        QTest::newRow("dismissed") << "" << false;
        QTest::newRow("yes") << "evet" << true;
    }
    void duzenSifirla() {
        QFETCH(QString, yanit);
        QFETCH(bool, sifirlandi);
        Duzen::fav = {QStringLiteral("10")};
        Duzen::son = {QStringLiteral("11")};
        Duzen::katGizli = {QStringLiteral("2")};
        auto &e = ac(4);
        e.calistir(satirBul(e, "dugmeler", "Düzeni sıfırla"), 0);
        QCOMPARE(_arayuz->turler(), QStringList{"sor:OnayPenceresi"});
        QCOMPARE(_arayuz->istekler.last().girdiler.value("soru").toString(),
                 QStringLiteral("Kanal sırası, silinen kanallar ve favoriler sıfırlansın mı?"));
        _arayuz->yanitla(yanit);
        QTRY_VERIFY(!e._mesgul());
        QCOMPARE(Duzen::fav.isEmpty(), sifirlandi);
        QCOMPARE(Duzen::katGizli.isEmpty(), sifirlandi);
        QCOMPARE(Duzen::son, QStringList{"11"});
        QStringList beklenen{"sor:OnayPenceresi"};
        if (sifirlandi) beklenen << "bildir:Düzen sıfırlandı";
        beklenen << "odakla:odak";
        QCOMPARE(_arayuz->turler(), beklenen);
    }

    // A "yes" that arrives after the screen has gone still resets, without a toast or a focus
    // request.
    void ekranGidince() {
        Duzen::fav = {QStringLiteral("10")};
        auto &e = ac(4);
        e.calistir(satirBul(e, "dugmeler", "Düzeni sıfırla"), 0);
        _ekran.reset();
        _arayuz->yanitla(QStringLiteral("evet"));
        QTest::qWait(20);
        QVERIFY(Duzen::fav.isEmpty());
        QCOMPARE(_arayuz->turler(), QStringList{"sor:OnayPenceresi"});
    }
};

QTEST_MAIN(TstAyarlarSekmeler)
#include "tst_ayarlar_sekmeler.moc"
