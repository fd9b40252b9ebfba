// What the film and series detail screens share: the poster item handed over, the page's
// texts, closing, and pushing the player.
#include "detay.h"

#include "temel/dil.h"

Afis detay::afisOku(const QVariantMap &h) {
    // Keys the caller left out become empty text, 0 or false.
    Afis a;
    a.id = h.value(QStringLiteral("id")).toString();
    a.ad = h.value(QStringLiteral("ad")).toString();
    a.resim = h.value(QStringLiteral("resim")).toString();
    a.puan = h.value(QStringLiteral("puan")).toString();
    a.eklenme = h.value(QStringLiteral("eklenme")).toLongLong();
    a.kategoriId = h.value(QStringLiteral("kategoriId")).toString();
    a.uzanti = h.value(QStringLiteral("uzanti")).toString();
    a.dizi = h.value(QStringLiteral("dizi")).toBool();
    return a;
}

void DetayEkran::afisAyarla(const QVariantMap &harita) {
    // Setting an equal map again emits nothing; the original map is kept for this comparison and
    // for reading the property back.
    if (_afisHaritasi == harita) return;
    _afisHaritasi = harita;
    _afis = detay::afisOku(harita);
    Q_EMIT sayfaDegisti();
}

QString DetayEkran::hata() const {
    // _hata stays untranslated because tekrarVar() compares it with kYuklenemedi.
    return _hata.isEmpty() ? QString() : dil(_hata);
}

QString DetayEkran::resim() const {
    return _afis.resim.startsWith(u"http") ? _afis.resim : QString();
}

QString DetayEkran::arkaPlan() const {
    // The poster stands in only when the details have no backdrop. The "http" test comes after
    // that choice, so a backdrop with another kind of address gives an empty result, not the
    // poster.
    const QString adres = _detay && !_detay->arkaPlan.isEmpty() ? _detay->arkaPlan : _afis.resim;
    return adres.startsWith(u"http") ? adres : QString();
}

QString DetayEkran::puan() const {
    return _detay && !_detay->puan.isEmpty() ? _detay->puan : _afis.puan;
}

QString DetayEkran::olgular() const {
    if (!_detay) return {};
    QStringList parcalar;
    // Empty facts are skipped so that no separator is left dangling: a year and a genre alone give
    // "1999  ·  Drama".
    for (const QString *p : {&_detay->yil, &_detay->sure, &_detay->tur})
        if (!p->isEmpty()) parcalar << *p;
    return parcalar.join(QStringLiteral("  ·  "));
}

bool DetayEkran::_tus(int tus, int, const QString &) {
    if (tus != Qt::Key_Escape && tus != Qt::Key_Backspace) return false;
    if (_arayuz) _arayuz->kapat();
    return true;
}

QCoro::Task<> DetayEkran::_oynaticiyaGit(QList<Parca> liste, int baslangic, std::optional<std::chrono::seconds> konum,
                                         DegisimEylemi *degisim) {
    if (!_arayuz || liste.isEmpty()) co_return;
    QVariantList parcalar;
    for (const Parca &p : std::as_const(liste)) parcalar << p.harita();
    QVariantMap girdiler;
    girdiler.insert(QStringLiteral("liste"), parcalar);
    girdiler.insert(QStringLiteral("baslangic"), baslangic);
    if (konum) girdiler.insert(QStringLiteral("konum"), qint64(konum->count()));
    if (degisim) girdiler.insert(QStringLiteral("degisim"), QVariant::fromValue<QObject *>(degisim));
    auto ben = _bekci();
    _oynaticiAcik = true;
    auto oynatici = _arayuz->it(QStringLiteral("OynaticiEkran"), girdiler);
    co_await oynatici;
    if (ben) _oynaticiAcik = false;
}

void DetayEkran::_dugmeleriKur(const QString &anaMetin, const QString &ikinciMetin) {
    if (anaMetin != _anaMetin || ikinciMetin != _ikinciMetin) {
        _anaMetin = anaMetin;
        _ikinciMetin = ikinciMetin;
        Q_EMIT dugmelerDegisti();
    }
    // A main button that appears or changes takes the focus (it shows once neither loading nor
    // failed), but not from the player on top, nor in a rebuild that leaves the keyboard where
    // it is (back from the player started by an episode row, which keeps it).
    const QString gorunen = !_yukleniyor && _hata.isEmpty() ? _anaMetin : QString();
    if (_oynaticiAcik) return;
    if (_odakYerinde) {
        _gorunenDugme = gorunen;
        return;
    }
    if (gorunen != _gorunenDugme && !gorunen.isEmpty() && _arayuz) _arayuz->odakla(QStringLiteral("anaDugme"));
    _gorunenDugme = gorunen;
}
