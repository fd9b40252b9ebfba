// Test helper: writes a burst of changes to a preference file until it is killed.
// Each state holds "n" (the change number) and "yuk" (a padding whose length depends on n),
// so a reader can tell a whole state from a mixed or torn one.
#include "depolar/tercihler.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication uyg(argc, argv);
    if (argc < 2) return 2;
    Tercihler depo(QString::fromLocal8Bit(argv[1]));
    std::printf("hazir\n");
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        depo.yaz(QStringLiteral("yuk"), QString(1000 + (n * 37) % 5000, QChar(u'a' + n % 26)));
        depo.yaz(QStringLiteral("n"), QString::number(n));
        if (n % 50 == 0) depo.bosalt();
    }
}
