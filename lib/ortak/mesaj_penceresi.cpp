/*
 * Passes title and text to the dialog by name, awaits its text answer and maps it to three
 * outcomes, keeping silence apart from false.
 */
#include "ortak/mesaj_penceresi.h"

QCoro::Task<std::optional<bool>> EkranMesajPenceresi::goster(QString baslik, QString metin) {
    if (!_arayuz) co_return std::nullopt;
    QVariantMap girdiler;
    girdiler.insert(QStringLiteral("baslik"), baslik);
    girdiler.insert(QStringLiteral("metin"), metin);
    auto soru = _arayuz->sor(QStringLiteral("MesajPenceresi"), std::move(girdiler));
    const QString yanit = co_await soru;
    if (yanit.isEmpty()) co_return std::nullopt;
    co_return yanit == u"okudum";
}
