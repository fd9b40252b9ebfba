/*
 * Folds a name one UTF-16 unit at a time into an uninitialized buffer of the same length, so each
 * branch must write exactly one unit.
 */
#include "temel/katla.h"

QString katla(const QString &metin) {
    QString s(metin.size(), Qt::Uninitialized);
    QChar *hedef = s.data();
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *hedef++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
            continue;
        }
        if (u == u'İ') {
            *hedef++ = u'i';
            continue;
        }
        // Lower-casing first lets "Ş" and "ş" share one case: "ŞİŞ" becomes "sis".
        switch (const char16_t k = c.toLower().unicode()) {
        case u'ı': *hedef++ = u'i'; break;
        case u'ş': *hedef++ = u's'; break;
        case u'ğ': *hedef++ = u'g'; break;
        case u'ü': *hedef++ = u'u'; break;
        case u'ö': *hedef++ = u'o'; break;
        case u'ç': *hedef++ = u'c'; break;
        default: *hedef++ = QChar(k);
        }
    }
    return s;
}
