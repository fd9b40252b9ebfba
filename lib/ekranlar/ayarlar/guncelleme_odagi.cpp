/*
 * Works out which button gets the focus and returns its name, empty for no change. Both methods go
 * by the buttons shown at that moment.
 */
#include "guncelleme_odagi.h"

namespace {
const QString kIndir = QStringLiteral("indir"), kDenetle = QStringLiteral("denetle"), kKapat = QStringLiteral("kapat");
}  // namespace

QStringList GuncellemeOdagi::dugmeler() const {
    QStringList l;
    if (_indirVar) l << kIndir;
    if (_denetleVar) l << kDenetle;
    l << kKapat;
    return l;
}

QString GuncellemeOdagi::tus(int tus, int degistiriciler, const QString &odakli) const {
    const bool shift = degistiriciler & Qt::ShiftModifier;
    const bool ileri = tus == Qt::Key_Right || tus == Qt::Key_Down || (tus == Qt::Key_Tab && !shift);
    // Qt reports Shift+Tab as Backtab on many platforms, so both forms count.
    const bool geri = tus == Qt::Key_Left || tus == Qt::Key_Up || tus == Qt::Key_Backtab || (tus == Qt::Key_Tab && shift);
    if (!ileri && !geri) return {};
    const int yon = ileri ? 1 : -1;
    const QStringList l = dugmeler();
    const int n = int(l.size());
    int i = int(l.indexOf(odakli));
    // From none: forward to the first, back to the last.
    if (i < 0) i = ileri ? -1 : 0;
    // Adding `n` keeps the remainder from going negative: with three buttons, back from the first
    // is (0 - 1 + 3) % 3 = 2, the last.
    return l[(i + yon + n) % n];
}

QString GuncellemeOdagi::yerlestir(const QString &odakli) {
    if (_indirVar && !_indirOdaklandi && !_kendiliginden) {
        _indirOdaklandi = true;
        return kIndir;
    }
    // Once the offer goes, a later one may take the focus again.
    if (!_indirVar) _indirOdaklandi = false;
    if (dugmeler().contains(odakli)) return {};
    return kKapat;
}
