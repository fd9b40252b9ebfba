#include "pencere/baslik_cubugu.h"

#include "temel/ayrik.h"
#include "pencere/pencere.h"

BaslikCubuguDurum::BaslikCubuguDurum(QObject *ebeveyn) : QObject(ebeveyn) {
    // Listens to the window for as long as the title bar exists (the connection goes with it).
    auto &d = PencereDenetci::ornek();
    connect(&d, &PencereDenetci::buyudu, this, &BaslikCubuguDurum::_oku);
    connect(&d, &PencereDenetci::eskiBoyutaDondu, this, &BaslikCubuguDurum::_oku);
    connect(&d, &PencereDenetci::durumDegisti, this, &BaslikCubuguDurum::_oku);
    _oku();
}

void BaslikCubuguDurum::_oku() {
    const bool b = PencereDenetci::ornek().buyukMu();
    if (b == _buyuk) return;
    _buyuk = b;
    Q_EMIT buyukDegisti();
}

void BaslikCubuguDurum::kucult() {
    PencereDenetci::ornek().kucult();
}

void BaslikCubuguDurum::buyutDegistir() {
    ayrikCalistir(Pencere::buyutDegistir(), "maximise");
}

void BaslikCubuguDurum::kapat() {
    PencereDenetci::ornek().kapat();
}

void BaslikCubuguDurum::surukle() {
    PencereDenetci::ornek().suruklemeyeBasla();
}

void BaslikCubuguDurum::boyutlandir(int kenarlar) {
    PencereDenetci::ornek().boyutlandirmayaBasla(Qt::Edges(kenarlar));
}
