// State of the custom title bar: whether the window is maximised (switches the maximise
// button's icon and label), and the actions of its drag area and buttons and of the frameless
// window's sizing frame.
#pragma once

#include <QObject>
#include <QQmlEngine>

class BaslikCubuguDurum : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool buyuk READ buyuk NOTIFY buyukDegisti)
public:
    explicit BaslikCubuguDurum(QObject *ebeveyn = nullptr);

    bool buyuk() const { return _buyuk; }

    Q_INVOKABLE void kucult();
    Q_INVOKABLE void buyutDegistir();
    Q_INVOKABLE void kapat();
    Q_INVOKABLE void surukle();
    // `kenarlar`: Qt::Edges of the edge or corner pressed.
    Q_INVOKABLE void boyutlandir(int kenarlar);

Q_SIGNALS:
    void buyukDegisti();

private:
    void _oku();
    bool _buyuk = false;
};
