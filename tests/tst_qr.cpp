// The QR code encoder: codes whose modules were read back by an independent QR decoder when they
// were recorded (here as the SHA-1 of their rows of 0 and 1), the version boundaries of level M,
// and what every code must carry whatever its content: the finder patterns, the timing lines,
// the dark module and both copies of the format information naming level M and the mask.
#include "temel/qr.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {

QByteArray ozet(const QrKod &q) {
    QByteArray satirlar;
    for (int y = 0; y < q.boyut(); ++y) {
        for (int x = 0; x < q.boyut(); ++x) satirlar += q.koyu(x, y) ? '1' : '0';
        satirlar += '\n';
    }
    return QCryptographicHash::hash(satirlar, QCryptographicHash::Sha1).toHex();
}

QByteArray yinele(const char *parca, int uzunluk) {
    QByteArray b;
    for (int i = 0; i < uzunluk; ++i) b += parca[i % qstrlen(parca)];
    return b;
}

// The 15 format bits read from around the top-left finder, and from the other two.
int bicim(const QrKod &q, bool ikinci) {
    int b = 0;
    const int n = q.boyut();
    const auto koy = [&](int i, bool k) { b |= int(k) << i; };
    if (!ikinci) {
        for (int i = 0; i <= 5; ++i) koy(i, q.koyu(8, i));
        koy(6, q.koyu(8, 7));
        koy(7, q.koyu(8, 8));
        koy(8, q.koyu(7, 8));
        for (int i = 9; i < 15; ++i) koy(i, q.koyu(14 - i, 8));
    } else {
        for (int i = 0; i < 8; ++i) koy(i, q.koyu(n - 1 - i, 8));
        for (int i = 8; i < 15; ++i) koy(i, q.koyu(8, n - 15 + i));
    }
    return b ^ 0x5412;
}

}  // namespace

class TstQr : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kodlar_data() {
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<int>("surum");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("MAC and KEY") << QByteArray("MAC: 00:1A:79:AB:CD:EF\nKEY: 7F3A9C21") << 3
                                     << QByteArray("6e2caba707d5e3beafde955f915183e4883df05c");
        QTest::newRow("version 1 full") << yinele("a", 14) << 1 << QByteArray("5e4830a09adece1669b676f62fc7eb56fa1e52e0");
        QTest::newRow("version 2 first") << yinele("b", 15) << 2 << QByteArray("0114085999495aa842560ed99891cbdf78f367c7");
        QTest::newRow("version 7 (version information)")
            << yinele("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 122) << 7 << QByteArray("9c65b9d4b4040284289897364df5b0bdcc8ff623");
        QTest::newRow("version 10 full, two block sizes")
            << yinele("0123456789", 213) << 10 << QByteArray("0dbbb3aa69a29c89f5ccd8b2fb7a36fd1f6d029e");
        QTest::newRow("UTF-8") << QStringLiteral("Çağrı Şükrü ğüşiöç").toUtf8() << 3
                               << QByteArray("864d6db89fbdae56ff80b73d330c4c4c4cfae6b9");
    }
    void kodlar() {
        QFETCH(QByteArray, veri);
        QFETCH(int, surum);
        QFETCH(QByteArray, beklenen);
        const QrKod q = QrKod::kodla(veri);
        QCOMPARE(q.surum(), surum);
        QCOMPARE(q.boyut(), surum * 4 + 17);
        QCOMPARE(ozet(q), beklenen);
        const int n = q.boyut();
        // Finder patterns: a dark ring, a light ring, a dark 3×3 core, a light separator.
        for (const auto &[cx, cy] : {std::pair{3, 3}, std::pair{n - 4, 3}, std::pair{3, n - 4}})
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx) {
                    const int d = std::max(std::abs(dx), std::abs(dy));
                    const int x = cx + dx, y = cy + dy;
                    if (x < 0 || y < 0 || x >= n || y >= n) continue;
                    QVERIFY2(q.koyu(x, y) == (d != 2 && d != 4), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
        for (int i = 8; i < n - 8; ++i) {
            QCOMPARE(q.koyu(i, 6), i % 2 == 0);
            QCOMPARE(q.koyu(6, i), i % 2 == 0);
        }
        QVERIFY(q.koyu(8, n - 8));
        // Level M (00) and the mask, the same in both copies, with a valid BCH remainder.
        for (const bool ikinci : {false, true}) {
            const int b = bicim(q, ikinci);
            QCOMPARE(b >> 13, 0);
            QCOMPARE((b >> 10) & 7, q.maske());
            int kalan = b >> 10;
            for (int i = 0; i < 10; ++i) kalan = (kalan << 1) ^ ((kalan >> 9) * 0x537);
            QCOMPARE(b & 0x3FF, kalan & 0x3FF);
        }
    }

    // Level M byte capacities: the last length of each version, and past version 10 nothing.
    void surumSinirlari() {
        const int sonlar[] = {14, 26, 42, 62, 84, 106, 122, 152, 180, 213};
        for (int s = 1; s <= QrKod::kEnBuyukSurum; ++s) {
            const int son = sonlar[s - 1];
            QCOMPARE(QrKod::kodla(QByteArray(son, 'x')).surum(), s);
            if (s < QrKod::kEnBuyukSurum) QCOMPARE(QrKod::kodla(QByteArray(son + 1, 'x')).surum(), s + 1);
        }
        const QrKod fazla = QrKod::kodla(QByteArray(214, 'x'));
        QCOMPARE(fazla.boyut(), 0);
        QVERIFY(!fazla.koyu(0, 0));
    }
};

QTEST_APPLESS_MAIN(TstQr)
#include "tst_qr.moc"
