/*
 * Turns the bytes of a guide into programmes as they come. `ekle` tells the format from the first
 * two bytes, inflates if need be and passes the XML to `_xmlEkle`; `_isle` then reads tokens until
 * the data runs out. A chunk may end anywhere, since the inflate state, the element depth and the
 * half-read programme all stay in members between calls. Finished programmes gather in `_hazir`
 * until `al` takes them. The first error is final, and `bitir` must be called at the end to learn
 * whether the guide was whole.
 */
#include "rehber/xmltv.h"

#include <zlib.h>

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
qint64 gunler(qint64 y, unsigned m, unsigned d) {
    // Counts years from March, so that the leap day falls at the end of a year and the month
    // lengths follow one formula. For 2000-03-01 `cag` is 5 and `dortyuz` 0, giving 5 * 146097 -
    // 719468 = 11017 days.
    y -= m <= 2;
    // Rounds down for negative years too: January of year 0 becomes year -1, which is `cag` -1 and
    // `yil` 399.
    const qint64 cag = (y >= 0 ? y : y - 399) / 400;
    const unsigned yil = static_cast<unsigned>(y - cag * 400);
    const unsigned gun = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned dortyuz = yil * 365 + yil / 4 - yil / 100 + gun;
    return cag * 146097 + static_cast<qint64>(dortyuz) - 719468;
}

// Bytes of XML handed to the reader at once.
constexpr int kCikti = 64 * 1024;

}  // namespace

struct XmltvOkuyucu::Zlib {
    z_stream z{};
    // Set once `inflateInit2` has succeeded, so `inflateEnd` runs only on a stream that was
    // started.
    bool hazir = false;
    ~Zlib() {
        if (hazir) inflateEnd(&z);
    }
};

XmltvOkuyucu::XmltvOkuyucu(qint64 enErken, qint64 enGec, QSet<QString> kanallar, qint64 enFazla)
    : _enErken(enErken), _enGec(enGec), _enFazla(enFazla), _kanallar(std::move(kanallar)) {
    // Nothing outside the file is ever read: no external entities, no DTD fetched.
    _xml.setNamespaceProcessing(false);
}

// Defined here, where `Zlib` is a complete type, as the `unique_ptr` to it requires.
XmltvOkuyucu::~XmltvOkuyucu() = default;

// Used both on the ids in the file and on those `RehberDeposu::programlar` is asked for. If its
// form changes, a guide already stored no longer matches until the next import.
QString XmltvOkuyucu::anahtar(QStringView kimlik) {
    return kimlik.trimmed().toString().toLower();
}

// Reads the digits as local time, then removes the zone's offset. "20270102143000 +0300" is 14:30
// less 10800 seconds, so 11:30 UTC. Exactly 12 or 14 digits are accepted, and what follows them
// must be empty, a name for UTC, or a sign and four digits.
std::optional<qint64> XmltvOkuyucu::zaman(QStringView metin) {
    metin = metin.trimmed();
    qsizetype i = 0;
    int rakam[14] = {};
    while (i < metin.size() && i < 14 && metin[i].isDigit()) {
        rakam[i] = metin[i].digitValue();
        ++i;
    }
    // At least the date and the hour and minute.
    if (i < 12 || (i != 12 && i != 14)) return std::nullopt;
    auto sayi = [&](int bas, int adet) {
        int s = 0;
        for (int k = bas; k < bas + adet; ++k) s = s * 10 + rakam[k];
        return s;
    };
    const int yil = sayi(0, 4), ay = sayi(4, 2), gun = sayi(6, 2), saat = sayi(8, 2), dakika = sayi(10, 2);
    const int saniye = i == 14 ? sayi(12, 2) : 0;
    // Second 60 is let through for leap seconds and counts as the first of the next minute.
    if (ay < 1 || ay > 12 || gun < 1 || gun > 31 || saat > 23 || dakika > 59 || saniye > 60) return std::nullopt;
    qint64 t = gunler(yil, unsigned(ay), unsigned(gun)) * 86400 + saat * 3600 + dakika * 60 + saniye;
    QStringView bolge = metin.mid(i).trimmed();
    if (bolge.isEmpty() || bolge == u"Z" || bolge == u"UTC" || bolge == u"GMT") return t;
    if (bolge.size() != 5 || (bolge[0] != u'+' && bolge[0] != u'-')) return std::nullopt;
    for (int k = 1; k < 5; ++k)
        if (!bolge[k].isDigit()) return std::nullopt;
    const int fark = (bolge[1].digitValue() * 10 + bolge[2].digitValue()) * 3600 +
                     (bolge[3].digitValue() * 10 + bolge[4].digitValue()) * 60;
    // A zone ahead of UTC reaches a given hour earlier, hence the reversed sign: +0530 takes 19800
    // seconds off, -0500 adds 18000.
    return bolge[0] == u'+' ? t - fark : t + fark;
}

// Also drops programmes not yet fetched, so `al` returns nothing after a failure.
bool XmltvOkuyucu::_bozuk(QString neden) {
    if (_hata.isEmpty()) _hata = std::move(neden);
    _hazir.clear();
    return false;
}

bool XmltvOkuyucu::ekle(const char *veri, qsizetype uzunluk) {
    if (!_hata.isEmpty()) return false;
    if (uzunluk <= 0) return true;
    if (_tur == Tur::Bilinmiyor) {
        _bas.append(veri, uzunluk);
        if (_bas.size() < 2) return true;
        // Unsigned, because a plain `char` may be signed and 0x8b would then compare as negative.
        const auto b0 = static_cast<unsigned char>(_bas[0]), b1 = static_cast<unsigned char>(_bas[1]);
        const bool gzip = b0 == 0x1f && b1 == 0x8b;
        // A zlib header has 8 (deflate) in its low four bits, at most 7 in the high ones, and
        // forms a multiple of 31: 0x78 0x9c is 30876 = 31 * 996. The "<" that opens plain XML,
        // 0x3c, fails the first test.
        const bool zlib = (b0 & 0x0f) == 8 && (b0 >> 4) <= 7 && (b0 * 256 + b1) % 31 == 0;
        _tur = gzip || zlib ? Tur::Sikistirilmis : Tur::Duz;
        if (_tur == Tur::Sikistirilmis) {
            _z = std::make_unique<Zlib>();
            // 15 + 32: the window of either wrapper, told by its header.
            if (inflateInit2(&_z->z, 15 + 32) != Z_OK) return _bozuk(QStringLiteral("zlib cannot start"));
            _z->hazir = true;
        }
        // `_bas` may hold a byte from an earlier call, so the joined bytes are passed in place of
        // `veri`. With `_tur` now set, the call goes no deeper than this once.
        const QByteArray ilk = std::exchange(_bas, {});
        return ekle(ilk.constData(), ilk.size());
    }
    if (_tur == Tur::Duz) return _xmlEkle(veri, uzunluk);

    char cikti[kCikti];
    z_stream &z = _z->z;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(veri));
    z.avail_in = static_cast<uInt>(uzunluk);
    while (z.avail_in > 0) {
        // The reset waits until more input is there. At the end of the file `_akisBitti` therefore
        // stays true, which is what `bitir` checks.
        if (_akisBitti) {
            // Another gzip member follows (concatenated files are one file to gzip).
            if (inflateReset(&z) != Z_OK) return _bozuk(QStringLiteral("zlib cannot restart"));
            _akisBitti = false;
        }
        z.next_out = reinterpret_cast<Bytef *>(cikti);
        z.avail_out = kCikti;
        const int r = inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
            return _bozuk(QStringLiteral("the compressed data is damaged: %1").arg(QString::fromLatin1(z.msg ? z.msg : "")));
        const qsizetype cikan = kCikti - static_cast<qsizetype>(z.avail_out);
        if (cikan > 0 && !_xmlEkle(cikti, cikan)) return false;
        if (r == Z_STREAM_END) _akisBitti = true;
        else if (r == Z_BUF_ERROR && cikan == 0) break;
    }
    return true;
}

bool XmltvOkuyucu::_xmlEkle(const char *veri, qsizetype uzunluk) {
    _xmlBayt += uzunluk;
    // Checked before parsing and on the inflated size, since a small download can expand to a very
    // large guide.
    if (_xmlBayt > _enFazla) return _bozuk(QStringLiteral("the guide is larger than %1 bytes").arg(_enFazla));
    // The bytes are copied, as the caller's output buffer is overwritten in its next round.
    _xml.addData(QByteArray(veri, uzunluk));
    return _isle();
}

void XmltvOkuyucu::_birak(XmltvProgrami p) {
    // Programmes that only touch the window are left out, as are those whose stop is not after
    // their start.
    if (p.son > p.bas && p.son > _enErken && p.bas < _enGec) _hazir.push_back(std::move(p));
}

bool XmltvOkuyucu::_isle() {
    for (;;) {
        const QXmlStreamReader::TokenType tur = _xml.readNext();
        switch (tur) {
        case QXmlStreamReader::Invalid:
            // The reader has merely used up its data; it resumes from here after the next
            // `addData`.
            if (_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) return true;
            return _bozuk(QStringLiteral("not well-formed XML at line %1: %2").arg(_xml.lineNumber()).arg(_xml.errorString()));
        case QXmlStreamReader::StartElement: {
            ++_derinlik;
            if (_derinlik == 1) {
                if (_xml.name() != u"tv") return _bozuk(QStringLiteral("not an XMLTV guide"));
            } else if (_derinlik == 2 && _xml.name() == u"programme") {
                const QXmlStreamAttributes a = _xml.attributes();
                const QString kanal = anahtar(a.value(QLatin1String("channel")));
                const auto bas = zaman(a.value(QLatin1String("start")));
                // Leaves `_programda` false, so the children and the end tag of this programme are
                // passed over. A start time is required, whereas a missing or unreadable stop is
                // settled by the channel's next programme.
                if (kanal.isEmpty() || !bas || (!_kanallar.isEmpty() && !_kanallar.contains(kanal))) break;
                const auto son = zaman(a.value(QLatin1String("stop")));
                _programda = true;
                _program = XmltvProgrami{kanal, *bas, son.value_or(0), {}, {}};
                _sonVar = son.has_value();
                _baslikVar = _aciklamaVar = false;
            } else if (_derinlik == 3 && _programda) {
                // Only the first title and description count, as a guide may repeat them in
                // several languages.
                if (_xml.name() == u"title" && !_baslikVar) {
                    _baslikVar = true;
                    _alan = &_program.baslik;
                } else if (_xml.name() == u"desc" && !_aciklamaVar) {
                    _aciklamaVar = true;
                    _alan = &_program.aciklama;
                }
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // Appended, because one text can arrive as several tokens, above all across chunks.
            if (_alan) _alan->append(_xml.text());
            break;
        case QXmlStreamReader::EndElement:
            // The depth is lowered after these tests, so here it is still that of the element
            // being closed.
            if (_derinlik == 3) {
                _alan = nullptr;
            } else if (_derinlik == 2 && _programda) {
                _programda = false;
                _program.baslik = _program.baslik.trimmed();
                _program.aciklama = _program.aciklama.trimmed();
                // The one before it on its channel, if it waited for a stop time, ends here.
                if (auto it = _acik.find(_program.kanal); it != _acik.end()) {
                    XmltvProgrami onceki = std::move(*it);
                    _acik.erase(it);
                    onceki.son = _program.bas;
                    _birak(std::move(onceki));
                }
                if (_sonVar) _birak(std::move(_program));
                else _acik.insert(_program.kanal, std::move(_program));
                _program = {};
            } else if (_derinlik == 1) {
                _kokKapandi = true;
            }
            --_derinlik;
            break;
        case QXmlStreamReader::EndDocument:
            return true;
        default:
            break;
        }
    }
}

// A cut download can still look well-formed up to its last byte, so both the compressed stream and
// the root element must have closed. Programmes from the last chunk remain in `_hazir` for a final
// `al`.
bool XmltvOkuyucu::bitir() {
    if (!_hata.isEmpty()) return false;
    if (_tur == Tur::Bilinmiyor) return _bozuk(QStringLiteral("the guide is empty"));
    if (_tur == Tur::Sikistirilmis && !_akisBitti) return _bozuk(QStringLiteral("the compressed guide ends early"));
    if (!_kokKapandi) return _bozuk(QStringLiteral("the guide ends early (line %1)").arg(_xml.lineNumber()));
    _acik.clear();
    return true;
}
