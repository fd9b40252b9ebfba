/*
 * Builds JSON text piece by piece in one string, with the calls returning the writer so that they
 * chain. Keys and values first pass _degerOncesi, which decides about the comma from a stack
 * holding one flag per open array or object. The caller has to keep the structure right, with a
 * key before each value in an object and one closing call for each opening call, since nothing
 * here checks it.
 */
#include "json_yazici.h"

#include <charconv>
#include <cstdio>

void JsonYazici::_degerOncesi() {
    // A value right after its key needs no comma: the key has already dealt with it.
    if (_anahtarSonrasi) {
        _anahtarSonrasi = false;
        return;
    }
    // At the top level no container is open, so there is no flag to read.
    if (_ilkMi.empty()) return;
    if (!_ilkMi.back()) _cikti += ',';
    _ilkMi.back() = false;
}

JsonYazici &JsonYazici::nesneBas() {
    _degerOncesi();
    _cikti += '{';
    // Pushed after _degerOncesi, which must still see the flag of the enclosing container.
    _ilkMi.push_back(true);
    return *this;
}

JsonYazici &JsonYazici::nesneSon() {
    _cikti += '}';
    _ilkMi.pop_back();
    return *this;
}

JsonYazici &JsonYazici::diziBas() {
    _degerOncesi();
    _cikti += '[';
    _ilkMi.push_back(true);
    return *this;
}

JsonYazici &JsonYazici::diziSon() {
    _cikti += ']';
    _ilkMi.pop_back();
    return *this;
}

JsonYazici &JsonYazici::anahtar(std::string_view ad) {
    _degerOncesi();
    _metinYaz(ad);
    _cikti += ':';
    _anahtarSonrasi = true;
    return *this;
}

JsonYazici &JsonYazici::metin(std::string_view utf8) {
    _degerOncesi();
    _metinYaz(utf8);
    return *this;
}

JsonYazici &JsonYazici::sayi(long long deger) {
    _degerOncesi();
    char tampon[24];
    const auto son = std::to_chars(tampon, tampon + sizeof tampon, deger).ptr;
    _cikti.append(tampon, son);
    return *this;
}

JsonYazici &JsonYazici::ondalik(double deger, int basamak) {
    _degerOncesi();
    char tampon[64];
    int n = std::snprintf(tampon, sizeof tampon, "%.*f", basamak, deger);
    // With 2 decimals 7.50 becomes 7.5, and 8.00 is stripped to "8." and gets one zero back.
    if (basamak > 0) {
        while (n > 0 && tampon[n - 1] == '0') --n;
        if (tampon[n - 1] == '.') tampon[n++] = '0';
    } else {
        tampon[n++] = '.';
        tampon[n++] = '0';
    }
    _cikti.append(tampon, static_cast<size_t>(n));
    return *this;
}

JsonYazici &JsonYazici::bos() {
    _degerOncesi();
    _cikti += "null";
    return *this;
}

JsonYazici &JsonYazici::dogruluk(bool deger) {
    _degerOncesi();
    _cikti += deger ? "true" : "false";
    return *this;
}

void JsonYazici::_metinYaz(std::string_view s) {
    static const char kOnaltilik[] = "0123456789abcdef";
    auto kacis = [this](unsigned birim) {
        _cikti += "\\u";
        for (int kayma = 12; kayma >= 0; kayma -= 4) _cikti += kOnaltilik[(birim >> kayma) & 0xF];
    };
    _cikti += '"';
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            switch (b) {
            case '"': _cikti += "\\\""; break;
            case '\\': _cikti += "\\\\"; break;
            case '/': _cikti += "\\/"; break;
            case '\b': _cikti += "\\b"; break;
            case '\f': _cikti += "\\f"; break;
            case '\n': _cikti += "\\n"; break;
            case '\r': _cikti += "\\r"; break;
            case '\t': _cikti += "\\t"; break;
            default:
                if (b < 0x20)
                    kacis(b);
                else
                    _cikti += static_cast<char>(b);
            }
            ++i;
            continue;
        }
        // A UTF-8 sequence: its length from the lead byte, then the continuation bytes.
        int uzunluk = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        unsigned kod = uzunluk == 4 ? b & 0x07 : uzunluk == 3 ? b & 0x0F : b & 0x1F;
        bool gecerli = uzunluk > 0 && i + static_cast<size_t>(uzunluk) <= s.size();
        for (int k = 1; gecerli && k < uzunluk; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) gecerli = false;
            kod = (kod << 6) | (d & 0x3F);
        }
        // Refuses overlong forms, such as E0 80 AF for "/", surrogate code points and values above
        // U+10FFFF.
        if (gecerli && ((uzunluk == 3 && (kod < 0x800 || (kod >= 0xD800 && kod < 0xE000))) ||
                        (uzunluk == 4 && (kod < 0x10000 || kod > 0x10FFFF))))
            gecerli = false;
        if (!gecerli) {
            kacis(0xFFFD);
            // Skips a single byte, so that reading resumes at the next one and valid text after a
            // broken sequence is kept.
            ++i;
            continue;
        }
        if (kod >= 0x10000) {
            kod -= 0x10000;
            kacis(0xD800 + (kod >> 10));
            kacis(0xDC00 + (kod & 0x3FF));
        } else {
            kacis(kod);
        }
        i += static_cast<size_t>(uzunluk);
    }
    _cikti += '"';
}
