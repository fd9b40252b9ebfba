/*
 * Looks up Turkish texts in a table read from an embedded JSON resource on first use, and holds
 * the current language code. Dil::cevir() bypasses the table for Turkish, keeps the given text
 * when there is no translation, and then fills the placeholders. Dil::kur() changes the code and
 * emits degisti() on the shared DilNesnesi, which makes QML bindings read the texts again.
 */
#include "temel/dil.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QQmlEngine>

#include <array>

namespace {

struct Tablo {
    QHash<QString, std::array<QString, 3>> satirlar;
    // QHash has no fixed order, so the file's row order is kept separately.
    QStringList sira;
};

const Tablo &tablo() {
    static const Tablo t = [] {
        Tablo t;
        QFile f(QStringLiteral(":/pelinor/dil/ceviri.json"));
        if (!f.open(QIODevice::ReadOnly)) {
            qWarning("dil: translation table missing");
            return t;
        }
        const QJsonArray satirlar = QJsonDocument::fromJson(f.readAll()).array();
        for (const QJsonValue &s : satirlar) {
            const QJsonArray a = s.toArray();
            // Only rows of exactly four cells count: the Turkish key, then the three translations
            // in the order tablodan() indexes them.
            if (a.size() != 4) continue;
            const QString anahtar = a[0].toString();
            t.satirlar.insert(anahtar, {a[1].toString(), a[2].toString(), a[3].toString()});
            t.sira << anahtar;
        }
        return t;
    }();
    return t;
}

QString &gecerliKod() {
    static QString k = QStringLiteral("tr");
    return k;
}

bool bilinen(const QString &k) {
    return k == u"tr" || k == u"en" || k == u"fr" || k == u"de";
}

QString metneCevir(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // A whole number prints without a fraction, as a script number would.
        if (d == double(qint64(d)) && qAbs(d) < 1e15) return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return v.toString();
    }
}

}  // namespace

QString Dil::kod() {
    return gecerliKod();
}

void Dil::kur(const QString &kod) {
    const QString yeni = bilinen(kod) ? kod : sistem();
    if (yeni == gecerliKod()) return;
    gecerliKod() = yeni;
    // Emitted after the code is stored, because bindings that re-run on the signal read the new
    // language straight away.
    Q_EMIT DilNesnesi::ornek()->degisti();
}

QString Dil::yereldenKod(const QString &yerelAdi) {
    const QString ad = yerelAdi.toLower();
    // Only the start of the name counts: "de_AT" gives "de", while "es_ES" matches nothing and
    // ends as "en".
    for (const char *k : {"tr", "en", "fr", "de"})
        if (ad.startsWith(QLatin1String(k))) return QString::fromLatin1(k);
    return QStringLiteral("en");
}

QString Dil::sistem() {
    return yereldenKod(QLocale::system().name());
}

QString Dil::tablodan(const QString &metin, const QString &kod) {
    const int i = kod == u"en" ? 0 : kod == u"fr" ? 1 : kod == u"de" ? 2 : -1;
    if (i < 0) return {};
    auto it = tablo().satirlar.constFind(metin);
    return it == tablo().satirlar.constEnd() ? QString() : (*it)[std::size_t(i)];
}

QStringList Dil::anahtarlar() {
    return tablo().sira;
}

QString Dil::cevir(const QString &metin, const QVariantList &argumanlar) {
    QString sonuc = metin;
    if (gecerliKod() != u"tr") {
        const QString ceviri = tablodan(metin, gecerliKod());
        // Null means no row, or a cell that was not a string; the Turkish text then stays.
        if (!ceviri.isNull()) sonuc = ceviri;
    }
    for (qsizetype i = 0; i < argumanlar.size(); ++i)
        sonuc.replace(u'{' + QString::number(i) + u'}', metneCevir(argumanlar[i]));
    return sonuc;
}

DilNesnesi *DilNesnesi::ornek() {
    static DilNesnesi *n = new DilNesnesi;
    return n;
}

DilNesnesi *DilNesnesi::create(QQmlEngine *, QJSEngine *) {
    auto *n = ornek();
    // The instance is a process-wide static, so the QML engine must not take ownership and delete
    // it.
    QQmlEngine::setObjectOwnership(n, QQmlEngine::CppOwnership);
    return n;
}
