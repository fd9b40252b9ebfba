// What the live TV screen's tests share: a small catalogue (three categories, six channels), a
// scripted interface and player, virtual time, and an empty arrangement before every test.
#pragma once

#include "depolar/ayar.h"
#include "temel/dil.h"
#include "depolar/duzen.h"
#include "temel/saat.h"
#include "depolar/tercihler.h"
#include "xtream/veri.h"
#include "ekranlar/canli/canli_ekran.h"
#include "sahte_arayuz.h"
#include "sahte_oynatici.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

inline Kanal kanal(const char *sid, const char *kat, const QString &ad = {}) {
    Kanal k;
    k.sid = QString::fromUtf8(sid);
    // Without a name the channel is called after its id: kanal("20", "2") becomes "Kanal 20".
    k.ad = ad.isEmpty() ? QStringLiteral("Kanal ") + k.sid : ad;
    k.kategoriId = QString::fromUtf8(kat);
    return k;
}

inline QStringList sidler(const QList<Kanal> &l) {
    QStringList s;
    for (const Kanal &k : l) s << k.sid;
    return s;
}

class CanliDeneme : public QObject {
protected:
    QTemporaryDir _dizin;
    SanalSaat _saat;
    std::unique_ptr<SahteArayuz> _arayuz;
    std::unique_ptr<CanliEkran> _ekran;

    // Needs hazirla() first, which makes the _arayuz handed over here. A second call in one test
    // replaces the screen, so references to the earlier one end.
    CanliEkran &ac(const QString &kanalId = {}, const QString &katId = {}) {
        _ekran = std::make_unique<CanliEkran>();
        _ekran->arayuzAyarla(_arayuz.get());
        // Both ids are set by property name before acildi(), so the screen has them when it opens.
        // A misspelt name would not fail to compile.
        _ekran->setProperty("kanalId", kanalId);
        _ekran->setProperty("katId", katId);
        _ekran->acildi();
        QCoreApplication::processEvents();
        return *_ekran;
    }
    QString kat() const { return _ekran->liste()->seciliKat(); }
    // The cast holds because kur() makes _oynaticiYap build a SahteOynatici.
    SahteOynatici &oynatici() const { return *static_cast<SahteOynatici *>(_ekran->oynatma()->oynatici()); }
    QStringList acilislar() const { return oynatici().cagrilarBaslayan(QStringLiteral("ac ")); }
    // Runs posted events and the zero-delay timers they start.
    void islet() {
        // A posted event may start a timer whose callback posts another event, so one round is not
        // enough for such a chain.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            _saat.ilerlet(0);
        }
    }
    // The interface's requests since request number `ilk`, as "kind:name".
    QStringList isteklerSonra(qsizetype ilk) const { return _arayuz->turler().mid(ilk); }

    void kur() {
        QVERIFY(_dizin.isValid());
        // Set before anything here touches Tercihler, so that preferences go to the temporary
        // directory and not to the user's own.
        qputenv("XDG_CONFIG_HOME", _dizin.path().toUtf8());
        qputenv("ZEFIRA_PANEL", "http://127.0.0.1:9");  // guide requests fail at once, on loopback
        Saat::ayarla(&_saat);
        Dil::kur(QStringLiteral("tr"));
        CanliEkran::_oynaticiYap = [](QObject *ebeveyn) { return new SahteOynatici(ebeveyn); };
    }
    void birak() {
        // Saat was given the address of _saat, a member of this object, so it has to be taken back
        // before the object is destroyed.
        Saat::ayarla(nullptr);
        Tercihler::kapat();
    }
    void hazirla() {
        Veri::_bosalt();
        Veri::kategoriler = {{QStringLiteral("1"), QStringLiteral("Haber")},
                             {QStringLiteral("2"), QStringLiteral("Spor")},
                             {QStringLiteral("3"), QStringLiteral("Yetişkin +18")}};
        Veri::kanallar = {kanal("10", "1", QStringLiteral("İstanbul Haber")), kanal("11", "1", QStringLiteral("istanbul")),
                          kanal("12", "1", QStringLiteral("Ankara Şehir")), kanal("20", "2"), kanal("21", "2"),
                          kanal("30", "3")};
        // These settings are global, so a value changed by one test would carry over into the next
        // if it were not set again.
        Ayar::yetiskin = false;
        Ayar::bicim = QStringLiteral("ts");
        // The space in the user name cannot stand raw in a URL, so addresses built from these
        // credentials have to be escaped.
        Veri::xtream = std::make_shared<const Xtream>(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("ali veli"),
                                                      QStringLiteral("p@ss"));
        // The stored arrangement is removed before the load, otherwise yukle() could bring back
        // what the previous test saved.
        Tercihler::ortak().sil(QStringLiteral("duzen"));
        QCoro::waitFor(Duzen::yukle());
        _arayuz = std::make_unique<SahteArayuz>();
    }
    void temizle() {
        // The screen goes while _arayuz, whose raw pointer it was given, still exists; hazirla()
        // replaces the interface only later.
        _ekran.reset();
        QCoreApplication::processEvents();
    }
};
