// The dark theme used by every screen.
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

// Holds the theme's fixed colours, font family, sizes and timings once, for both C++ and QML. C++
// reads the static members directly, QML reads the same members as properties of a singleton, and
// uygula copies some of them into the application's font and palette.
class QGuiApplication;

class Tema : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString yaziTipi MEMBER yaziTipi CONSTANT)
    Q_PROPERTY(QColor ekran MEMBER ekran CONSTANT)
    Q_PROPERTY(QColor birincil MEMBER birincil CONSTANT)
    Q_PROPERTY(QColor birincilUstu MEMBER birincilUstu CONSTANT)
    Q_PROPERTY(QColor hata MEMBER hata CONSTANT)
    Q_PROPERTY(QColor hataUstu MEMBER hataUstu CONSTANT)
    Q_PROPERTY(QColor yuzey MEMBER yuzey CONSTANT)
    Q_PROPERTY(QColor yuzeyUstu MEMBER yuzeyUstu CONSTANT)
    Q_PROPERTY(QColor menu MEMBER menu CONSTANT)
    Q_PROPERTY(QColor soluk MEMBER soluk CONSTANT)
    Q_PROPERTY(QColor ikincil MEMBER ikincil CONSTANT)
    Q_PROPERTY(QColor govde MEMBER govde CONSTANT)
    Q_PROPERTY(QColor hataAcik MEMBER hataAcik CONSTANT)
    Q_PROPERTY(QColor kehribar MEMBER kehribar CONSTANT)
    Q_PROPERTY(QColor izlenme MEMBER izlenme CONSTANT)
    Q_PROPERTY(int menuYaziBoyu MEMBER menuYaziBoyu CONSTANT)
    Q_PROPERTY(int ipucuGecikmesi MEMBER ipucuGecikmesi CONSTANT)
    Q_PROPERTY(int gecisSuresi MEMBER gecisSuresi CONSTANT)
    Q_PROPERTY(qreal tasarimGenisligi MEMBER tasarimGenisligi CONSTANT)
public:
    using QObject::QObject;

    static inline const QString yaziTipi = QStringLiteral("Zefira");
    static inline const QColor ekran{0, 0, 0};
    static inline const QColor birincil{0x22, 0xA0, 0x5A};
    static inline const QColor birincilUstu{0, 0, 0};
    static inline const QColor hata{0xCF, 0x66, 0x79};
    static inline const QColor hataUstu{0, 0, 0};
    static inline const QColor yuzey{0x12, 0x12, 0x12};
    static inline const QColor yuzeyUstu{0xFF, 0xFF, 0xFF};
    static inline const QColor menu{0x2B, 0x2B, 0x2B};
    static inline const QColor soluk{0x9E, 0x9E, 0x9E};  // secondary text, hints, placeholders
    static inline const QColor ikincil{0xBD, 0xBD, 0xBD};     // lighter secondary text: versions, times, handles
    static inline const QColor govde{0xE0, 0xE0, 0xE0};       // running text on a dark picture: facts, credits
    static inline const QColor hataAcik{0xFF, 0x8A, 0x80};    // a failure told in running text
    static inline const QColor kehribar{0xFF, 0xC1, 0x07};    // the rating star, the continue mark
    static inline const QColor izlenme{0xE5, 0x39, 0x35};     // the watched part of a progress line
    static inline const int menuYaziBoyu = 15;
    static inline const int ipucuGecikmesi = 600;  // ms before a tooltip shows
    static inline const int gecisSuresi = 200;      // ms for a theme change
    static inline const qreal tasarimGenisligi = 1280;  // the width at which sizes are given as written

    // The scale of a screen or dialog that is `genislik` wide: 1 at the design width, kept
    // within [enAz, enCok].
    static qreal olcekHesapla(qreal genislik, qreal enAz, qreal enCok);
    Q_INVOKABLE qreal olcek(qreal genislik, qreal enAz, qreal enCok) const { return olcekHesapla(genislik, enAz, enCok); }
    // `renk` with its opacity set to `alfa` (0 .. 1).
    Q_INVOKABLE QColor saydam(const QColor &renk, qreal alfa) const;

    // Registers the font family and sets the application-wide font, palette and style.
    static void uygula(QGuiApplication &uygulama);
};
