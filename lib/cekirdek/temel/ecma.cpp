/*
 * Upper-cases a text one UTF-16 unit at a time, in place, so its length and positions never
 * change.
 */
#include "temel/ecma.h"

QString ecmaKatla(const QString &metin) {
    QString sonuc = metin;
    const qsizetype n = sonuc.size();
    // data() detaches the copy, so writing through v leaves the buffer shared with metin
    // untouched.
    QChar *v = sonuc.data();
    for (qsizetype i = 0; i < n; ++i) {
        QChar &c = v[i];
        if (c.isHighSurrogate() && i + 1 < n && v[i + 1].isLowSurrogate()) {
            ++i;  // a whole pair: characters outside the BMP are not folded
            continue;
        }
        if (c.isSurrogate()) {
            c = QChar(QChar::ReplacementCharacter);
            continue;
        }
        const QChar buyuk = c.toUpper();
        if (c.unicode() >= 128 && buyuk.unicode() < 128) continue;
        c = buyuk;
    }
    return sonuc;
}
