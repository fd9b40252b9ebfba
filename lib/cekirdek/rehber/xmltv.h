// Reading an XMLTV guide as it arrives: bytes in, programmes out, never the whole file held.
// The bytes may be gzip, zlib or plain XML (told by their first bytes), whatever the server's
// headers say.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct XmltvProgrami {
    QString kanal;            // the channel id in the form of `XmltvOkuyucu::anahtar`
    qint64 bas = 0, son = 0;  // seconds since 1970
    QString baslik, aciklama;
    bool operator==(const XmltvProgrami &) const = default;
};

class XmltvOkuyucu {
public:
    // Keeps the programmes that overlap [enErken, enGec) (seconds since 1970) of the channels
    // in `kanallar` (in the form of `anahtar`; empty: every channel). `enFazla` bounds the XML
    // it takes, after decompression.
    XmltvOkuyucu(qint64 enErken, qint64 enGec, QSet<QString> kanallar = {}, qint64 enFazla = qint64(8) << 30);
    ~XmltvOkuyucu();
    XmltvOkuyucu(const XmltvOkuyucu &) = delete;
    XmltvOkuyucu &operator=(const XmltvOkuyucu &) = delete;

    // The next bytes of the file. False once it is found broken (`hata` says why); later calls
    // then do nothing.
    bool ekle(const char *veri, qsizetype uzunluk);
    bool ekle(const QByteArray &parca) { return ekle(parca.constData(), parca.size()); }
    // The file ended: true when it was whole (its compressed stream and its root element closed).
    bool bitir();
    const QString &hata() const { return _hata; }
    // The programmes read since the last call. A programme without a stop time ends where the
    // next one of its channel starts, so it comes out then; one that nothing follows is dropped.
    std::vector<XmltvProgrami> al() { return std::exchange(_hazir, {}); }
    // Bytes of XML taken so far (after decompression).
    qint64 xmlBaytlari() const { return _xmlBayt; }

    // The form channel ids are matched in: trimmed, in lower case.
    static QString anahtar(QStringView kimlik);
    // An XMLTV time ("20270102143000 +0300"; seconds, minutes and the zone may be missing: no
    // zone is UTC) as seconds since 1970; nothing when it is not one.
    static std::optional<qint64> zaman(QStringView metin);

private:
    bool _xmlEkle(const char *veri, qsizetype uzunluk);
    bool _isle();
    bool _bozuk(QString neden);
    void _birak(XmltvProgrami p);

    enum class Tur { Bilinmiyor, Duz, Sikistirilmis };
    Tur _tur = Tur::Bilinmiyor;
    QByteArray _bas;  // the first byte, until the second tells the kind
    struct Zlib;
    std::unique_ptr<Zlib> _z;
    bool _akisBitti = false;  // the compressed stream reached its end
    QXmlStreamReader _xml;
    qint64 _enErken, _enGec, _enFazla, _xmlBayt = 0;
    QSet<QString> _kanallar;
    QString _hata;
    bool _kokKapandi = false;
    int _derinlik = 0;
    // The programme being read, and the text element within it that is being read.
    bool _programda = false;
    XmltvProgrami _program;
    bool _sonVar = false, _baslikVar = false, _aciklamaVar = false;
    QString *_alan = nullptr;
    // Programmes without a stop time, by channel, waiting for the next one.
    QHash<QString, XmltvProgrami> _acik;
    std::vector<XmltvProgrami> _hazir;
};
