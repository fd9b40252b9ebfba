/*
 * Runs the update check and the download with installation as two coroutines that share the offer,
 * the message and the progress. A check fills the offer, which a download needs before it can
 * start. Both write their state and then emit `degisti`, on which the view reads the getters
 * again. Either coroutine can outlive the panel, so each looks at a guarded pointer after waiting.
 */
#include "guncelle_paneli.h"

#include "temel/ayrik.h"
#include "temel/dil.h"
#include "temel/gizle.h"
#include "temel/hata.h"
#include "panel/panel.h"

#include <QPointer>

#include <cmath>

GuncellePaneli::GuncellePaneli(QObject *ebeveyn) : QObject(ebeveyn) {}

QString GuncellePaneli::kuruluSurum() const {
    return dil(QStringLiteral("Kurulu sürüm: {0}"), {Panel::surum});
}

QString GuncellePaneli::mesaj() const {
    // Masked on reading, so failure texts can be stored as they came.
    return _mesaj.isEmpty() ? QString() : Gizle::metin(_mesaj);
}

QString GuncellePaneli::indirMetni() const {
    if (!_yeni) return {};
    return dil(QStringLiteral("İndir ve kur {0}{1}"), {_yeni->surum, _boyutEki(_yeni->boyut)});
}

double GuncellePaneli::ilerleme() const {
    return _ilerleme ? std::clamp(*_ilerleme, 0.0, 1.0) : 0.0;
}

QString GuncellePaneli::ilerlemeMetni() const {
    if (!_ilerleme) return {};
    // Capped above before rounding and below after it: 0.456 gives 46, 1.3 gives 100, -0.2 gives
    // 0.
    const long yuzde = std::lround(std::min(*_ilerleme, 1.0) * 100.0);
    return dil(QStringLiteral("İndiriliyor… %{0}"), {qlonglong(std::max(0L, yuzde))});
}

QString GuncellePaneli::_boyutEki(qint64 boyut) {
    constexpr qint64 kMiB = 1048576;
    if (boyut < kMiB) return {};
    // Rounded to whole mebibytes: 1572864 bytes are 1.5, shown as 2.
    return QStringLiteral(" (%1 MB)").arg(qlonglong(std::llround(double(boyut) / double(kMiB))));
}

void GuncellePaneli::_denetle() {
    if (_denetleniyor) return;
    ayrikCalistir(_denetleIc(), "update check");
}

void GuncellePaneli::_indirKur() {
    // A held progress value doubles as the mark of a running download.
    if (!_yeni || _ilerleme) return;
    ayrikCalistir(_indirKurIc(), "update download");
}

QCoro::Task<> GuncellePaneli::_denetleIc() {
    QPointer<GuncellePaneli> ben(this);
    _denetleniyor = true;
    _mesaj.clear();
    _hata = false;
    // With the offer dropped, `_indirKur` does nothing until the check finds one again.
    _yeni.reset();
    Q_EMIT degisti();
    try {
        auto denetim = Guncelleme::denetle();
        std::optional<YeniSurum> sonuc = co_await denetim;
        if (!ben) co_return;
        _yeni = sonuc;
        _mesaj = sonuc ? dil(QStringLiteral("Yeni sürüm var: {0}"), {sonuc->surum})
                       : dil(QStringLiteral("Uygulama güncel ({0})."), {Panel::surum});
    } catch (...) {
        if (!ben) co_return;
        _mesaj = dil(QStringLiteral("Denetlenemedi: güncelleme sunucusuna ulaşılamadı."));
        _hata = true;
    }
    _denetleniyor = false;
    Q_EMIT degisti();
}

QCoro::Task<> GuncellePaneli::_indirKurIc() {
    QPointer<GuncellePaneli> ben(this);
    // A copy, since a check started during the download resets `_yeni`.
    const YeniSurum yeni = *_yeni;
    // Set before the first wait, so a second call already finds a download running.
    _ilerleme = 0.0;
    Q_EMIT degisti();
    try {
        auto indirme = Guncelleme::indir(yeni, [ben](double oran) {
            if (!ben) return;
            ben->_ilerleme = oran;
            Q_EMIT ben->degisti();
        });
        const QString dosya = co_await indirme;
        // Gone meanwhile: the installer is not started.
        if (!ben) co_return;
        _mesaj = dil(QStringLiteral("Kuruluyor… Uygulama kapanıp yeniden açılacak."));
        _hata = false;
        Q_EMIT degisti();
        auto kurulum = _kur ? _kur(dosya) : Guncelleme::kur(dosya, yeni);
        co_await kurulum;
    } catch (const Hata &h) {
        if (!ben) co_return;
        _mesaj = h.metin();
        _hata = true;
    } catch (const std::exception &h) {
        if (!ben) co_return;
        _mesaj = QString::fromUtf8(h.what());
        _hata = true;
    }
    // The panel may have gone during the installation's wait too.
    if (!ben) co_return;
    _ilerleme.reset();
    Q_EMIT degisti();
}
