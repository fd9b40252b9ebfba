// Writes JSON the way the stream servers' PHP writes it (json_encode with its defaults): "/"
// as "\/" and every character outside ASCII as \uXXXX (UTF-16, surrogate pairs above U+FFFF).
// Used for every stream server answer, so that clients meet the escapes they meet in the field.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonYazici {
public:
    JsonYazici() = default;
    explicit JsonYazici(size_t tahmin) { _cikti.reserve(tahmin); }

    JsonYazici &nesneBas();
    JsonYazici &nesneSon();
    JsonYazici &diziBas();
    JsonYazici &diziSon();
    // The key of the next value in an object.
    JsonYazici &anahtar(std::string_view ad);

    // Values. Text is UTF-8; malformed bytes become U+FFFD.
    JsonYazici &metin(std::string_view utf8);
    JsonYazici &sayi(long long deger);
    // A real number with at most `basamak` decimals, trailing zeros dropped; a whole number
    // keeps one (8.0), as PHP writes floats.
    JsonYazici &ondalik(double deger, int basamak);
    JsonYazici &bos();
    JsonYazici &dogruluk(bool deger);

    // Key and value together.
    JsonYazici &alan(std::string_view ad, std::string_view deger) { return anahtar(ad).metin(deger); }
    JsonYazici &alan(std::string_view ad, const char *deger) { return anahtar(ad).metin(deger); }
    JsonYazici &alan(std::string_view ad, const std::string &deger) { return anahtar(ad).metin(deger); }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    JsonYazici &alan(std::string_view ad, T deger) {
        return anahtar(ad).sayi(static_cast<long long>(deger));
    }
    JsonYazici &bosAlan(std::string_view ad) { return anahtar(ad).bos(); }

    const std::string &cikti() const { return _cikti; }
    std::string al() { return std::move(_cikti); }

private:
    void _degerOncesi();
    void _metinYaz(std::string_view utf8);

    std::string _cikti;
    std::vector<bool> _ilkMi;  // per open array or object: nothing written in it yet
    bool _anahtarSonrasi = false;
};
