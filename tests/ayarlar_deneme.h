// What the settings tests share: a private preference file, three live categories with a channel
// each, the scripted interface, the settings screen's controller and the small readers of its rows.
#pragma once

#include "depolar/dil_tercihleri.h"
#include "depolar/ayar.h"
#include "temel/ayrik.h"
#include "temel/dil.h"
#include "depolar/duzen.h"
#include "panel/kimlik.h"
#include "depolar/tercihler.h"
#include "xtream/veri.h"
#include "ekranlar/ayarlar/ayarlar.h"
#include "ekranlar/ayarlar/ayarlar_ekran.h"
#include "ortak/resim_agi.h"
#include "sahte_arayuz.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QDirIterator>
#include <QJsonDocument>
#include <QNetworkDiskCache>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A stored digest of `sifre` made with few rounds, so that checking it is quick.
inline QString ozet(const QString &sifre) {
    return Ayar::_ozet(sifre, QByteArrayLiteral("0123456789abcdef"), 1000);
}

inline QString yanit(const QString &girilen) {
    return ayarlar::_sifreYaniti(girilen);
}

inline QStringList metinler(const QList<ayarlar::Satir> &satirlar, const QString &tur) {
    QStringList l;
    for (const auto &s : satirlar)
        if (s.tur == tur) l << s.metin;
    return l;
}

// The row of `tur` whose text (or first label) is `metin`; -1 when none.
inline int satirBul(const AyarlarEkran &e, const QString &tur, const QString &metin = {}) {
    const auto &l = e.satirListesi();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].tur == tur && (metin.isEmpty() || l[i].metin == metin || l[i].etiketler.value(0) == metin)) return i;
    return -1;
}

inline QString tablo(const AyarlarEkran &e, const QString &etiket) {
    for (const auto &s : e.satirListesi())
        if (s.tur == u"tablo" && s.metin == etiket) return s.aciklama;
    return QStringLiteral("<none>");
}

inline QStringList katSirasi() {
    QStringList l;
    for (const Kategori &k : Duzen::kategoriler(Veri::tvKategoriler(), true)) l << k.id;
    return l;
}

// The stored settings as a JSON object.
inline QJsonObject kayitliAyar() {
    Tercihler::kapat();
    return QJsonDocument::fromJson(Tercihler::ortak().oku(QStringLiteral("ayar")).toUtf8()).object();
}

}  // namespace

class AyarlarDeneme : public QObject {
    Q_OBJECT
protected:
    QTemporaryDir _dizin;
    std::unique_ptr<SahteArayuz> _arayuz;
    std::unique_ptr<AyarlarEkran> _ekran;

    AyarlarEkran &ac(int sekme) {
        _ekran = std::make_unique<AyarlarEkran>();
        _ekran->arayuzAyarla(_arayuz.get());
        _ekran->sekmeAyarla(sekme);
        _ekran->acildi();
        return *_ekran;
    }
    // Focus on control `sutun` of row `satir` by keys: into the content, then down and right.
    void odakla(AyarlarEkran &e, int satir, int sutun = 0) {
        QVERIFY(e._tus(Qt::Key_Right));
        for (int i = 0; i < 60 && e.odakSatir() < satir; ++i) e._tus(Qt::Key_Down);
        QCOMPARE(e.odakSatir(), satir);
        while (e.odakSutun() < sutun) QVERIFY(e._tus(Qt::Key_Right));
        QCOMPARE(e.odakSutun(), sutun);
    }
    void _baslangic() {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(_dizin.filePath(QStringLiteral("config"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(_dizin.filePath(QStringLiteral("cache"))));
        QCoro::waitFor(Ayar::yukle());
        QCoro::waitFor(Duzen::yukle());
    }
    void _hazirla() {
        Ayar::_varsayilanlar();
        Dil::kur(QStringLiteral("tr"));
        Duzen::_bosalt();
        Veri::_bosalt();
        Veri::kategoriler = {{QStringLiteral("1"), QStringLiteral("Ulusal")},
                             {QStringLiteral("2"), QStringLiteral("Spor")},
                             {QStringLiteral("3"), QStringLiteral("Haber")}};
        // The live categories are those with channels.
        for (const char *kat : {"1", "2", "3"}) {
            Kanal k;
            k.sid = QStringLiteral("10") + QLatin1String(kat);
            k.ad = k.sid;
            k.kategoriId = QLatin1String(kat);
            Veri::kanallar << k;
        }
        _arayuz = std::make_unique<SahteArayuz>();
    }
    void _temizle() {
        _ekran.reset();
        _arayuz.reset();
        QTest::qWait(0);
    }
};
