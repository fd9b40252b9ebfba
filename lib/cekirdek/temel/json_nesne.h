// Reading JSON with simdjson: its texts as QStrings, and the stored texts whose object members
// keep their order (simdjson's DOM keeps it; Qt's JSON reader sorts the keys).
#pragma once

#include <QByteArray>
#include <QString>

#include <simdjson.h>

#include <string_view>

namespace jsonNesne {

// A text simdjson has read (valid UTF-8) as a QString (QString::fromUtf8 drops one byte order
// mark at its start).
inline QString metinOf(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Parses `ham` as one JSON object; false when it is not JSON or not an object. `ham` and
// `cozucu` must outlive `nesne`.
inline bool coz(simdjson::dom::parser &cozucu, const QByteArray &ham, simdjson::dom::object &nesne) {
    simdjson::dom::element kok;
    if (cozucu.parse(ham.constData(), size_t(ham.size())).get(kok)) return false;
    return !kok.get(nesne);
}

// The member `anahtar` of `nesne`; the last of repeated keys counts (as elsewhere in the
// program). `var` is false for a missing member and for null, so callers treat them alike.
inline simdjson::dom::element uye(simdjson::dom::object nesne, std::string_view anahtar, bool &var) {
    simdjson::dom::element bulunan;
    var = false;
    for (auto [a, d] : nesne)
        if (a == anahtar) {
            bulunan = d;
            var = d.type() != simdjson::dom::element_type::NULL_VALUE;
        }
    return bulunan;
}

}  // namespace jsonNesne
