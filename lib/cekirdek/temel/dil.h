// Translation of interface texts. Texts are written in Turkish in the code and looked up in
// a fixed table (Turkish key -> English, French, German) when they are shown.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QQmlEngine>

class Dil {
public:
    // The current interface language: "tr", "en", "fr" or "de".
    static QString kod();
    // Sets the language; anything but the four codes (the empty text included) follows the system.
    static void kur(const QString &kod);
    // The system locale's language, "en" when it is none of the four.
    static QString sistem();
    // The language a locale name such as "de_DE" or "tr-TR" stands for.
    static QString yereldenKod(const QString &yerelAdi);

    // Translates `metin` into the current language, then fills in {0}, {1}, ... in order.
    static QString cevir(const QString &metin, const QVariantList &argumanlar = {});
    // The row of `metin` in the table for `kod` (no placeholders filled); null when none.
    static QString tablodan(const QString &metin, const QString &kod);
    // Every Turkish key of the table, in the table's order.
    static QStringList anahtarlar();
};

// Shorthand used throughout the code.
inline QString dil(const QString &metin, const QVariantList &argumanlar = {}) {
    return Dil::cevir(metin, argumanlar);
}

// QML face of the translation: `Dil.dil("Kapat") + Dil.bos` re-evaluates when the language changes.
class DilNesnesi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Dil)
    QML_SINGLETON
    Q_PROPERTY(QString kod READ kod NOTIFY degisti)
    Q_PROPERTY(QString bos READ bos NOTIFY degisti)
public:
    static DilNesnesi *ornek();
    static DilNesnesi *create(QQmlEngine *, QJSEngine *);

    QString kod() const { return Dil::kod(); }
    QString bos() const { return {}; }
    Q_INVOKABLE QString dil(const QString &metin, const QVariantList &argumanlar = {}) const {
        return Dil::cevir(metin, argumanlar);
    }

Q_SIGNALS:
    void degisti();

private:
    // Private, so the engine takes the one process-wide instance from create().
    DilNesnesi() = default;
};
