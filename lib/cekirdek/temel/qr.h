// A QR code encoder (ISO/IEC 18004): bytes in byte mode at error correction level M, versions 1
// to 10 (up to 213 bytes), the mask chosen by the standard's penalty rules. What the splash screen
// needs to put the device's MAC and KEY on a phone's camera; nothing more.
#pragma once

#include <QByteArray>
#include <QList>

class QrKod {
public:
    static constexpr int kEnBuyukSurum = 10;

    // The code of `veri`; an empty one (boyut 0) when it does not fit version 10.
    static QrKod kodla(const QByteArray &veri);

    int boyut() const { return _boyut; }  // modules on a side, without the quiet zone
    int surum() const { return _surum; }
    int maske() const { return _maske; }
    bool koyu(int x, int y) const {
        return x >= 0 && y >= 0 && x < _boyut && y < _boyut && _moduller[y * _boyut + x];
    }

    // -- internals, visible for tests
    // Data codewords of a version at level M, and the error correction codewords of each block
    // and the number of blocks.
    static int _veriKelimesi(int surum);
    static int _hataKelimesi(int surum);
    static int _blokSayisi(int surum);
    static int _hamKelime(int surum);
    static QList<int> _hizalama(int surum);
    // GF(2^8) product (modulus 0x11D).
    static quint8 _carp(quint8 x, quint8 y);

private:
    void _ayarla(int x, int y, bool koyu, bool islev);
    void _islevDesenleri();
    void _bicimBitleri(int maske);
    void _yerlestir(const QByteArray &kelimeler);
    void _maskele(int maske);
    long _ceza() const;

    int _boyut = 0;
    int _surum = 0;
    int _maske = -1;
    QList<bool> _moduller;
    QList<bool> _islev;  // finder, timing, alignment, format and version modules
};
