// Interlace watchdog: after each open of a stream it asks the player a few times whether the
// picture is interlaced and turns de-interlacing on when it is.
#pragma once

#include "oynatici/medya_oynatici.h"

#include <QObject>
#include <QPointer>

class OrguDenetimi : public QObject {
    Q_OBJECT
public:
    explicit OrguDenetimi(MedyaOynatici *oynatici, QObject *ebeveyn = nullptr);

    // Called after every completed open. Ends the loop of the previous stream.
    QCoro::Task<> basla();
    // Called when the owning screen closes: a running loop ends at its next check.
    void birak() { ++_nesil; }

    int nesil() const { return _nesil; }

    static constexpr int kBekleme = 1200;     // ms between two reads
    static constexpr int kEnCokOkuma = 8;
    static constexpr int kHayirSiniri = 3;    // "no" answers that settle it

private:
    QPointer<MedyaOynatici> _oynatici;
    int _nesil = 0;
};
