/*
 * Encodes the text once per change and keeps the module grid; painting and the centre lookup both
 * derive scale and origin from the item's current size through the same two helpers, so they
 * agree.
 */
#include "ortak/qr_gorunum.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QrGorunum::QrGorunum(QQuickItem *ebeveyn) : QQuickPaintedItem(ebeveyn) {
    setAntialiasing(false);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void QrGorunum::metinAyarla(const QString &metin) {
    if (metin == _metin) return;
    _metin = metin;
    _kod = QrKod::kodla(metin.toUtf8());
    Q_EMIT metinDegisti();
    update();
}

int QrGorunum::_modulPikseli() const {
    const int n = _kod.boyut() + 2 * kSessizBolge;
    if (_kod.boyut() == 0) return 0;
    // A 21-module code spans 29 with its margins, so a 100 by 120 item gives floor(100 / 29) = 3
    // pixels; under 29 pixels the minimum of 1 makes the code larger than the item.
    return std::max(1, int(std::floor(std::min(width(), height()) / n)));
}

QPointF QrGorunum::_koke() const {
    const double kenar = double(_modulPikseli()) * (_kod.boyut() + 2 * kSessizBolge);
    // Rounding down keeps module edges on whole pixels: 87 pixels in 100 leave 6.5, which becomes
    // 6.
    return {std::floor((width() - kenar) / 2), std::floor((height() - kenar) / 2)};
}

QPointF QrGorunum::modulMerkezi(int x, int y) const {
    const int p = _modulPikseli();
    return _koke() + QPointF((x + kSessizBolge) * p + p / 2.0, (y + kSessizBolge) * p + p / 2.0);
}

void QrGorunum::paint(QPainter *boyaci) {
    const int p = _modulPikseli();
    if (p == 0) return;
    const QPointF kok = _koke();
    const int n = _kod.boyut() + 2 * kSessizBolge;
    boyaci->fillRect(QRectF(kok, QSizeF(n * p, n * p)), Qt::white);
    for (int y = 0; y < _kod.boyut(); ++y)
        for (int x = 0; x < _kod.boyut(); ++x)
            if (_kod.koyu(x, y))
                boyaci->fillRect(QRectF(kok.x() + (x + kSessizBolge) * p, kok.y() + (y + kSessizBolge) * p, p, p), Qt::black);
}
