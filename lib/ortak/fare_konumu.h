// Whether a pointer event is the user moving the pointer. Qt sends hover events that carry no
// movement (one for every frame a playing video draws, for instance), so screens that hide their
// bars and the pointer after a rest feed every hover and move event here and act only on a real
// change of position. Positions are in scene (window) coordinates, so an item that slides under a
// resting pointer does not count as movement either.
#pragma once

#include <QPointF>

#include <optional>

class FareKonumu {
public:
    // True when the position differs from the last one seen; the first position seen counts.
    bool hareketMi(QPointF konum) {
        if (_son && *_son == konum) return false;
        _son = konum;
        return true;
    }
    // The pointer left the window: the next position seen counts as movement again.
    void unut() { _son.reset(); }

private:
    std::optional<QPointF> _son;
};
