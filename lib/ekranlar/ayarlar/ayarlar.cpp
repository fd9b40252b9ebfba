#include "ayarlar.h"

namespace ayarlar {

QCoro::Task<> guncellemePenceresi(QPointer<EkranArayuzu> arayuz) {
    if (!arayuz) co_return;
    auto pencere = arayuz->sor(QStringLiteral("GuncellemePenceresi"), {});
    co_await pencere;
}

QCoro::Task<> otomatikGuncellemeDenetle(QPointer<EkranArayuzu>) {
    co_return;
}

QCoro::Task<> ayarlarAc(QPointer<EkranArayuzu> arayuz, int sekme) {
    if (!arayuz) co_return;
    auto ekran = arayuz->it(QStringLiteral("AyarlarEkran"), {{QStringLiteral("sekme"), sekme}});
    co_await ekran;
}

}  // namespace ayarlar
