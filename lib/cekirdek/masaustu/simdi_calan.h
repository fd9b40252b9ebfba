// What plays now, as the desktop's media controls see it: the screens that play report their
// title, picture and state here with the operations the controls may call; the MPRIS service
// (Linux) and the media keys (Windows) read and call it. No stream address ever goes in: those
// hold the account's name and password.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

enum class CalmaDurumu { Oynuyor, Duraklatildi };

struct CalanBilgisi {
    QString baslik;  // channel, station, film or episode name
    QString resim;   // logo or poster address; only http(s), else empty
    CalmaDurumu durum = CalmaDurumu::Oynuyor;
    bool sonrakiVar = true;
    bool oncekiVar = true;
    bool operator==(const CalanBilgisi &) const = default;
};

// The screen's own operations; an empty one is not offered.
struct CalanIslemleri {
    std::function<void()> oynatDuraklat, durdur, sonraki, onceki;
};

class SimdiCalan : public QObject {
    Q_OBJECT
public:
    // What a source plays now; empty: nothing (no channel, film or station chosen).
    using Okuyucu = std::function<std::optional<CalanBilgisi>()>;

    static SimdiCalan &ornek();

    // `kaynak` (a screen) plays what `okuyucu` tells; the source that joined last is the current
    // one, and the one before it comes back when it leaves. Gone with `kaynak`.
    void katil(QObject *kaynak, Okuyucu okuyucu, CalanIslemleri islemler);
    void ayril(QObject *kaynak);

public Q_SLOTS:
    // Reads the sources again; `degisti` when what plays changed.
    void yenile();

public:

    // What the current source plays; empty when nothing plays.
    std::optional<CalanBilgisi> bilgi() const { return _bilgi; }
    bool sonrakiVar() const { return _bilgi && _bilgi->sonrakiVar && _islem().sonraki; }
    bool oncekiVar() const { return _bilgi && _bilgi->oncekiVar && _islem().onceki; }

    void oynat();
    void duraklat();
    void oynatDuraklat();
    void durdur();
    void sonraki();
    void onceki();

    // A logo or poster address as it may be shown outside the program: http(s) only, without
    // any user name or password in it; anything else gives "".
    static QString resimAdresi(const QString &adres);

Q_SIGNALS:
    void degisti();

private:
    struct Kaynak {
        QPointer<QObject> nesne;
        Okuyucu okuyucu;
        CalanIslemleri islemler;
    };
    const CalanIslemleri &_islem() const;
    static void _cagir(const std::function<void()> &f) {
        if (f) f();
    }

    QList<Kaynak> _kaynaklar;
    std::optional<CalanBilgisi> _bilgi;
    int _gecerli = -1;  // index of the source `_bilgi` is from
};
