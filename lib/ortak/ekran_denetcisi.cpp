#include "ekran_denetcisi.h"

void EkranDenetcisi::arayuzAyarla(EkranArayuzu *a) {
    if (_arayuz == a) return;
    _arayuz = a;
    Q_EMIT arayuzDegisti();
}

void EkranDenetcisi::kapandi() {
    if (_kapandi) return;
    _kapandi = true;
    _kapat();
}
