// Folding names for searches that ignore case and Turkish letters: "İ" and "I" become "i" and
// "ı", the text is lower-cased, then "ı", "ş", "ğ", "ü", "ö", "ç" become "i", "s", "g", "u", "o",
// "c". A list's names are folded once, off the interface thread, and kept between keystrokes.
#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

QString katla(const QString &metin);

// The folded `ad` of every entry of `liste`, in order, made on a worker thread (which holds its
// own shared copy of the list).
template <typename T>
QFuture<QStringList> arkadaKatla(QList<T> liste) {
    return QtConcurrent::run([liste = std::move(liste)] {
        QStringList katlanmis;
        katlanmis.reserve(liste.size());
        for (const T &oge : liste) katlanmis.append(katla(oge.ad));
        return katlanmis;
    });
}
