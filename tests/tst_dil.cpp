// Translation: the table covers every interface text and keeps its placeholders; lookup,
// placeholder filling and the choice of language.
#include "temel/dil.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Every text the interface shows, as the code writes it.
const char16_t *const kAnahtarlar[] = {
#include "dil_anahtarlari.inc"
};

// Collects the numbered marks of a text as a sorted set, so a translation may put them in another
// order or repeat one and still match: "{1} / {0} / {1}" and "{0} {1}" both give {0}, {1}. A
// missing or an extra number makes the lists differ.
QStringList yerTutucular(const QString &metin) {
    static const QRegularExpression desen(QStringLiteral("\\{\\d+\\}"));
    QStringList sonuc;
    for (const auto &m : desen.globalMatch(metin)) sonuc << m.captured();
    sonuc.sort();
    sonuc.removeDuplicates();
    return sonuc;
}
}  // namespace

class TstDil : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function and each data row. The chosen language is shared by the whole
    // process, so a row that switched to German would otherwise leak into the next one;
    // kurVeBildirim also counts on Turkish being current when it begins.
    void cleanup() { Dil::kur(QStringLiteral("tr")); }

    void tabloHerMetniKapsar() {
        QStringList beklenen;
        for (const char16_t *a : kAnahtarlar) beklenen << QString::fromUtf16(a);
        // Compares lists, not sets: the table has to hold the same texts in the same order as the
        // included key list.
        QCOMPARE(Dil::anahtarlar(), beklenen);
        // A set drops repeats, so equal sizes prove that no text is listed twice.
        QCOMPARE(QSet<QString>(beklenen.begin(), beklenen.end()).size(), beklenen.size());
        for (const QString &anahtar : beklenen) {
            const QStringList yer = yerTutucular(anahtar);
            // Turkish is left out because the keys are themselves the Turkish texts.
            for (const char *kod : {"en", "fr", "de"}) {
                const QString ceviri = Dil::tablodan(anahtar, QString::fromLatin1(kod));
                QVERIFY2(!ceviri.trimmed().isEmpty(), qPrintable(anahtar + u' ' + QLatin1String(kod)));
                QVERIFY2(yerTutucular(ceviri) == yer, qPrintable(anahtar + QStringLiteral(" -> ") + ceviri));
            }
        }
    }

    void belirleyiciSatirlar_data() {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ceviri");
        QTest::newRow("de Ayarlar") << "Ayarlar" << "de" << "Optionen";
        QTest::newRow("fr Aralık") << "Aralık" << "fr" << "décembre";
        QTest::newRow("fr password") << "Ayarlar şifresi: {0}" << "fr" << "Mot de passe des paramètres : {0}";
        QTest::newRow("en leading spaces") << "   ✓ izlendi" << "en" << "   ✓ watched";
        QTest::newRow("de arrow") << "10 sn geri (←)" << "de" << "10 s zurück (←)";
        QTest::newRow("en quotes") << "\"{0}\" bulunamadı" << "en" << "\"{0}\" not found";
        QTest::newRow("fr quotes") << "\"{0}\" bulunamadı" << "fr" << "« {0} » introuvable";
        QTest::newRow("de quotes") << "\"{0}\" bulunamadı" << "de" << "„{0}“ nicht gefunden";
        QTest::newRow("en ellipsis") << "Bağlantı koptu, yeniden bağlanıyor…" << "en" << "Connection lost, reconnecting…";
    }
    // Looks the text up through dil() after switching the language, whereas tabloHerMetniKapsar
    // asks the table directly by code.
    void belirleyiciSatirlar() {
        QFETCH(QString, anahtar);
        QFETCH(QString, kod);
        QFETCH(QString, ceviri);
        Dil::kur(kod);
        QCOMPARE(dil(anahtar), ceviri);
    }

    void yerTutucuDoldurma() {
        QCOMPARE(dil(QStringLiteral("Kanal: {0}"), {5}), QStringLiteral("Kanal: 5"));
        // Numbers are filled in their short form: 2.5 keeps its fraction, while 7.0 below becomes
        // "7". A mark used twice is filled in both places.
        QCOMPARE(dil(QStringLiteral("{0} sa {1} dk"), {2, 2.5}), QStringLiteral("2 sa 2.5 dk"));
        QCOMPARE(dil(QStringLiteral("{0}/{0}"), {7.0}), QStringLiteral("7/7"));
        // A mark without an argument stays in the text as it is.
        QCOMPARE(dil(QStringLiteral("{0} ve {1}"), {QStringLiteral("a")}), QStringLiteral("a ve {1}"));
        // Substitution goes in order, each into the previous result.
        QCOMPARE(dil(QStringLiteral("{0}!"), {QStringLiteral("x{1}"), QStringLiteral("y")}), QStringLiteral("xy!"));
        Dil::kur(QStringLiteral("en"));
        QCOMPARE(dil(QStringLiteral("TRT 1 HD")), QStringLiteral("TRT 1 HD"));  // no row: unchanged
        // The expected text is built from the table row itself, so rewording the translation does
        // not break this check.
        QCOMPARE(dil(QStringLiteral("Kanal: {0}"), {QStringLiteral("TRT")}),
                 Dil::tablodan(QStringLiteral("Kanal: {0}"), QStringLiteral("en")).replace(QStringLiteral("{0}"), QStringLiteral("TRT")));
    }

    void dilSecimi_data() {
        QTest::addColumn<QString>("yerel");
        QTest::addColumn<QString>("kod");
        QTest::newRow("fr_CA") << "fr_CA" << "fr";
        QTest::newRow("es_ES") << "es_ES" << "en";
        QTest::newRow("de_DE") << "de_DE" << "de";
        QTest::newRow("tr-TR") << "tr-TR" << "tr";
        QTest::newRow("upper") << "EN_us" << "en";
        QTest::newRow("C") << "C" << "en";
        QTest::newRow("empty") << "" << "en";
    }
    // The rows show that the region is dropped, that both "_" and "-" end the language part, that
    // case does not matter, and that a locale outside the four languages gives English.
    void dilSecimi() {
        QFETCH(QString, yerel);
        QFETCH(QString, kod);
        QCOMPARE(Dil::yereldenKod(yerel), kod);
    }

    void kurVeBildirim() {
        QSignalSpy degisti(DilNesnesi::ornek(), &DilNesnesi::degisti);
        Dil::kur(QStringLiteral("tr"));
        QCOMPARE(degisti.count(), 0);  // already current
        Dil::kur(QStringLiteral("de"));
        QCOMPARE(Dil::kod(), QStringLiteral("de"));
        QCOMPARE(degisti.count(), 1);
        Dil::kur(QStringLiteral("es"));
        const QString es = Dil::kod();
        // Going back to German first means the empty code has to make the choice anew instead of
        // just leaving the result of "es" in place. Both an unsupported and an empty code end at
        // the system's language.
        Dil::kur(QStringLiteral("de"));
        Dil::kur(QString());
        QCOMPARE(Dil::kod(), es);
        QCOMPARE(es, Dil::sistem());
    }
};

QTEST_GUILESS_MAIN(TstDil)
#include "tst_dil.moc"
