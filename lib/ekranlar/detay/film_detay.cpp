// The film detail screen: the details (a failure only leaves them out), "▶  İzle" or
// "▶  Devam et  {0}" with "↺  Baştan izle", and a playlist of the one film.
#include "detay.h"

#include "temel/ayrik.h"
#include "temel/dil.h"
#include "depolar/izleme.h"
#include "xtream/veri.h"

using std::chrono::seconds;

void FilmDetay::acildi() {
    _yenile();
    ayrikCalistir(_yukle(), "film details");
}

QCoro::Task<> FilmDetay::_yukle() {
    auto ben = _bekci();
    const auto xtream = Veri::xtream;
    try {
        if (xtream) {
            auto istek = xtream->filmBilgi(_afis.id);
            Bilgi bilgi = co_await istek;
            if (ben) {
                _detay = std::move(bilgi);
                Q_EMIT sayfaDegisti();
            }
        }
    } catch (...) {
        // The page goes on with what the poster item tells.
    }
    if (!ben) co_return;
    _yukleniyor = false;
    Q_EMIT sayfaDegisti();
    _yenile();
}

void FilmDetay::_yenile() {
    const std::optional<seconds> konum = Izleme::konum(_anahtar());
    if (konum)
        _dugmeleriKur(dil(QStringLiteral("▶  Devam et  {0}"), {sureYaz(*konum)}), dil(QStringLiteral("↺  Baştan izle")));
    else
        _dugmeleriKur(dil(QStringLiteral("▶  İzle")));
}

void FilmDetay::anaCalistir() {
    if (_anaMetin.isEmpty()) return;
    ayrikCalistir(_izle(Izleme::konum(_anahtar())), "film");
}

void FilmDetay::ikinciCalistir() {
    if (_ikinciMetin.isEmpty()) return;
    ayrikCalistir(_izle(std::nullopt), "film");
}

QList<Parca> FilmDetay::_baslat() {
    const QString uzanti = _detay && !_detay->uzanti.isEmpty() ? _detay->uzanti : _afis.uzanti;
    Izleme::Kayit kayit{{QStringLiteral("tur"), QStringLiteral("film")},
                        {QStringLiteral("id"), _afis.id},
                        {QStringLiteral("ad"), _afis.ad},
                        {QStringLiteral("resim"), _afis.resim},
                        {QStringLiteral("puan"), _afis.puan},
                        {QStringLiteral("uzanti"), uzanti}};
    Izleme::yetiskinIsaretle(kayit, Veri::yetiskinAfis(_afis));
    Izleme::devamEkle(kayit);
    if (!Veri::xtream) return {};
    return {Parca{Veri::xtream->filmAdresi(_afis.id, uzanti), _afis.ad, QString(), _anahtar()}};
}

QCoro::Task<> FilmDetay::_izle(std::optional<seconds> konum) {
    // (The entry and the playlist are made outside this body: this compiler mishandles braced
    // lists in coroutines.)
    QList<Parca> liste = _baslat();
    auto ben = _bekci();
    auto oynatici = _oynaticiyaGit(std::move(liste), 0, konum, nullptr);
    co_await oynatici;
    if (!ben) co_return;
    _yenile();
}
