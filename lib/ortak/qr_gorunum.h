// A QR code drawn crisp (whole pixels a module), dark on white with its quiet zone of four
// modules, centred in the item: `metin` as UTF-8.
#pragma once

#include "temel/qr.h"

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QrGorunum : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString metin READ metin WRITE metinAyarla NOTIFY metinDegisti)
    // Modules on a side (0: nothing to draw, the text did not fit).
    Q_PROPERTY(int modulSayisi READ modulSayisi NOTIFY metinDegisti)
public:
    static constexpr int kSessizBolge = 4;

    explicit QrGorunum(QQuickItem *ebeveyn = nullptr);

    QString metin() const { return _metin; }
    void metinAyarla(const QString &metin);
    int modulSayisi() const { return _kod.boyut(); }
    // The centre of module (x, y) in item coordinates, as drawn at the present size.
    Q_INVOKABLE QPointF modulMerkezi(int x, int y) const;

    void paint(QPainter *boyaci) override;

Q_SIGNALS:
    void metinDegisti();

private:
    // Pixels a module and the top-left of the code's quiet zone.
    int _modulPikseli() const;
    QPointF _koke() const;

    QString _metin;
    QrKod _kod;
};
