// The keyboard and pointer selection of the shared context menu (MenuPenceresi.qml): which entry
// is selected among those that can be chosen, the keys that move it, and the choosing.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

class MenuSecimi : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The menu's lines: entries {deger, etiket, ipucu}, and lines with a `tur` that cannot be
    // chosen (a heading, a note, a divider).
    Q_PROPERTY(QVariantList ogeler READ ogeler WRITE ogelerAyarla NOTIFY ogelerDegisti)
    // The value of the entry selected when the menu opens; else the first entry is.
    Q_PROPERTY(QString secim READ secim WRITE secimAyarla NOTIFY secimDegisti)
    // The selected line's index; -1 when nothing can be chosen.
    Q_PROPERTY(int secili READ secili NOTIFY seciliDegisti)
public:
    using QObject::QObject;

    QVariantList ogeler() const { return _ogeler; }
    void ogelerAyarla(const QVariantList &ogeler);
    QString secim() const { return _secim; }
    void secimAyarla(const QString &secim);
    int secili() const { return _secili; }

    Q_INVOKABLE bool secilebilir(int sira) const;
    // Up / Down move to the previous / next entry that can be chosen, round the ends; Home / End
    // to the first / last; Enter chooses. True when the key was taken.
    Q_INVOKABLE bool tus(int tus);
    // The pointer came over line `sira`.
    Q_INVOKABLE void uzerinde(int sira);
    // Chooses line `sira` when it can be chosen (`secildi` with its value).
    Q_INVOKABLE void sec(int sira);

Q_SIGNALS:
    void ogelerDegisti();
    void secimDegisti();
    void seciliDegisti();
    void secildi(const QString &deger);

private:
    void _seciliAyarla(int sira);
    void _bastanSec();
    void _kaydir(int adim);

    QVariantList _ogeler;
    QString _secim;
    int _secili = -1;
};
