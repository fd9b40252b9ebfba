// The keyboard focus of the update dialog (GuncellemePenceresi.qml) among its buttons: the
// arrows and Tab walk the buttons shown, round the ends; after a change of the panel the offered
// update takes the focus once (unless the dialog opened by itself), and a button that went hands
// it to "Kapat". Buttons are named "indir", "denetle" and "kapat"; the view tells which one has
// the focus and gives it to the one named back.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

class GuncellemeOdagi : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Which of the optional buttons are shown ("Kapat" always is).
    Q_PROPERTY(bool indirVar MEMBER _indirVar NOTIFY degisti)
    Q_PROPERTY(bool denetleVar MEMBER _denetleVar NOTIFY degisti)
    // The dialog opened by the automatic check: the offered update does not take the focus.
    Q_PROPERTY(bool kendiliginden MEMBER _kendiliginden NOTIFY degisti)
public:
    using QObject::QObject;

    // The buttons shown, in the order the keys walk them.
    QStringList dugmeler() const;
    // A key with the button that has the focus (empty: none): the button to focus, or the empty
    // text when the key is not a walking key.
    Q_INVOKABLE QString tus(int tus, int degistiriciler, const QString &odakli) const;
    // After a change: the button to focus, or the empty text when the focus stays.
    Q_INVOKABLE QString yerlestir(const QString &odakli);

Q_SIGNALS:
    void degisti();

private:
    bool _indirVar = false;
    bool _denetleVar = false;
    bool _kendiliginden = false;
    bool _indirOdaklandi = false;  // the offered update has had the focus once
};
