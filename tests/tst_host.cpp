// The host hands the library every argument after the program name as UTF-8, and an
// argument that is not valid UTF-8 as an empty text.
#include "argumanlar.h"

#include <QtTest>

class TstHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void argumanlar() {
        const char *argv[] = {"PelinorTV", "--tam", "Çalış ✓", "\xff\xfe bozuk", "", "yarım \xc3"};
        const auto sonuc = utf8Argumanlar(6, argv);
        QCOMPARE(sonuc.size(), size_t(5));
        QCOMPARE(sonuc[0], std::string("--tam"));
        QCOMPARE(sonuc[1], std::string("Çalış ✓"));
        QCOMPARE(sonuc[2], std::string());
        QCOMPARE(sonuc[3], std::string());
        QCOMPARE(sonuc[4], std::string());
        QVERIFY(utf8Argumanlar(1, argv).empty());
    }
};

QTEST_GUILESS_MAIN(TstHost)
#include "tst_host.moc"
