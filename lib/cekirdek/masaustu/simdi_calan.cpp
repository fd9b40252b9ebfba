/*
 * Keeps a list of the screens that can play, in the order they joined, and hands the desktop's
 * play, pause, stop and skip requests to the newest one that reports something playing. Each
 * request first calls `yenile`, which reads the screens again, so the stored information and the
 * index of its source are fresh before an operation is chosen.
 */
#include "masaustu/simdi_calan.h"

#include <QUrl>

SimdiCalan &SimdiCalan::ornek() {
    static SimdiCalan tek;
    return tek;
}

void SimdiCalan::katil(QObject *kaynak, Okuyucu okuyucu, CalanIslemleri islemler) {
    if (!kaynak) return;
    // Joining again drops the old entry, so the source moves to the end and counts as the newest.
    ayril(kaynak);
    _kaynaklar.append(Kaynak{kaynak, std::move(okuyucu), std::move(islemler)});
    // Qt clears each QPointer before it emits `destroyed`, so `yenile` already finds the entry
    // null and drops it.
    connect(kaynak, &QObject::destroyed, this, &SimdiCalan::yenile, Qt::UniqueConnection);
    yenile();
}

void SimdiCalan::ayril(QObject *kaynak) {
    const qsizetype once = _kaynaklar.size();
    _kaynaklar.removeIf([kaynak](const Kaynak &k) { return k.nesne == kaynak; });
    if (_kaynaklar.size() != once) yenile();
}

void SimdiCalan::yenile() {
    _kaynaklar.removeIf([](const Kaynak &k) { return k.nesne.isNull(); });
    std::optional<CalanBilgisi> yeni;
    int gecerli = -1;
    // The newest source that plays something.
    for (int i = int(_kaynaklar.size()) - 1; i >= 0 && !yeni; --i) {
        if (!_kaynaklar[i].okuyucu) continue;
        yeni = _kaynaklar[i].okuyucu();
        if (yeni) gecerli = i;
    }
    if (yeni) yeni->resim = resimAdresi(yeni->resim);
    // Stored before the comparison: two sources may report equal information, and the operations
    // must still go to the right one.
    _gecerli = gecerli;
    if (yeni == _bilgi) return;
    _bilgi = std::move(yeni);
    Q_EMIT degisti();
}

const CalanIslemleri &SimdiCalan::_islem() const {
    static const CalanIslemleri bos;
    return _gecerli >= 0 && _gecerli < _kaynaklar.size() && _kaynaklar[_gecerli].nesne ? _kaynaklar[_gecerli].islemler
                                                                                        : bos;
}

void SimdiCalan::oynat() {
    yenile();
    // The screens offer only a toggle, so the state is checked to keep a play request from
    // pausing.
    if (_bilgi && _bilgi->durum == CalmaDurumu::Duraklatildi) _cagir(_islem().oynatDuraklat);
}

void SimdiCalan::duraklat() {
    yenile();
    if (_bilgi && _bilgi->durum == CalmaDurumu::Oynuyor) _cagir(_islem().oynatDuraklat);
}

void SimdiCalan::oynatDuraklat() {
    yenile();
    if (_bilgi) _cagir(_islem().oynatDuraklat);
}

void SimdiCalan::durdur() {
    yenile();
    if (_bilgi) _cagir(_islem().durdur);
}

void SimdiCalan::sonraki() {
    yenile();
    if (sonrakiVar()) _cagir(_islem().sonraki);
}

void SimdiCalan::onceki() {
    yenile();
    if (oncekiVar()) _cagir(_islem().onceki);
}

QString SimdiCalan::resimAdresi(const QString &adres) {
    const QUrl url(adres.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    const QString sema = url.scheme().toLower();
    if (sema != u"http" && sema != u"https") return {};
    return url.adjusted(QUrl::RemoveUserInfo).toString(QUrl::FullyEncoded);
}
