// The dark theme used by every screen.
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

// Holds the theme's fixed colours, font family, sizes and timings once, for both C++ and QML. C++
// reads the static members directly, QML reads the same members as properties of a singleton, and
// uygula copies some of them into the application's font and palette.
class QGuiApplication;

// The properties are CONSTANT and have no change signal, so QML bindings would not notice a value
// altered at run time.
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
    Q_PROPERTY(int menuYaziBoyu MEMBER menuYaziBoyu CONSTANT)
    Q_PROPERTY(int ipucuGecikmesi MEMBER ipucuGecikmesi CONSTANT)
    Q_PROPERTY(int gecisSuresi MEMBER gecisSuresi CONSTANT)
public:
    using QObject::QObject;

    // Must equal the family name inside the font files that uygula registers, since the default
    // font is looked up by it.
    static inline const QString yaziTipi = QStringLiteral("Zefira");
    static inline const QColor ekran{0, 0, 0};
    static inline const QColor birincil{0x22, 0xA0, 0x5A};
    // Text colour on top of birincil; uygula pairs them as HighlightedText and Highlight.
    static inline const QColor birincilUstu{0, 0, 0};
    static inline const QColor hata{0xCF, 0x66, 0x79};
    static inline const QColor hataUstu{0, 0, 0};
    static inline const QColor yuzey{0x12, 0x12, 0x12};
    static inline const QColor yuzeyUstu{0xFF, 0xFF, 0xFF};
    static inline const QColor menu{0x2B, 0x2B, 0x2B};
    static inline const int menuYaziBoyu = 15;
    static inline const int ipucuGecikmesi = 600;  // ms before a tooltip shows
    static inline const int gecisSuresi = 200;      // ms for a theme change

    // Registers the font family and sets the application-wide font, palette and style.
    static void uygula(QGuiApplication &uygulama);
};
