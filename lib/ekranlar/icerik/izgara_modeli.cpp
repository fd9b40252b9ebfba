/*
 * Serves the grid from one of two stores, with `_kendi` telling which: indices into the shared
 * list, set by `sec`, or rows held here, set by `satirlariGoster`; reading by role and searching
 * by id both go through `afis`.
 */
#include "izgara_modeli.h"

const Afis *IzgaraModeli::afis(int i) const {
    if (i < 0 || i >= rowCount()) return nullptr;
    if (_kendi) return &_satirlar[i].afis;
    return &_kaynak->at(_sira[size_t(i)]);
}

QVariant IzgaraModeli::data(const QModelIndex &i, int rol) const {
    const Afis *a = i.isValid() ? afis(i.row()) : nullptr;
    if (!a) return {};
    switch (rol) {
    case AfisRolu:
        return QVariantMap{{QStringLiteral("ad"), a->ad}, {QStringLiteral("resim"), a->resim}, {QStringLiteral("puan"), a->puan}};
    case AdRolu: return a->ad;
    case ResimRolu: return a->resim;
    case PuanRolu: return a->puan;
    // Picked items have neither progress nor label: these two roles give 0 and an empty string for
    // them.
    case IlerlemeRolu: return ilerleme(i.row());
    case EtiketRolu: return etiket(i.row());
    default: return {};
    }
}

QHash<int, QByteArray> IzgaraModeli::roleNames() const {
    return {{AfisRolu, "afis"},         {AdRolu, "ad"},         {ResimRolu, "resim"},
            {PuanRolu, "puan"},         {IlerlemeRolu, "ilerleme"}, {EtiketRolu, "etiket"}};
}

int IzgaraModeli::bul(const QString &id) const {
    for (int i = 0; i < rowCount(); ++i)
        if (afis(i)->id == id) return i;
    return -1;
}

// Another list of items starts afresh; the same list is left as it is shown.
void IzgaraModeli::sec(std::vector<qsizetype> sira) {
    if (!_kendi && sira == _sira) return;
    beginResetModel();
    _kendi = false;
    _sira = std::move(sira);
    _satirlar.clear();
    endResetModel();
}

void IzgaraModeli::satirlariGoster(QList<Satir> satirlar) {
    if (_kendi) {
        // The item's id tells which shown row a new one continues.
        _uygula(_satirlar, satirlar, [](const Satir &s) { return s.afis.id; });
        return;
    }
    // `rowCount` reads the flag and both stores, so they change together inside the reset.
    beginResetModel();
    _kendi = true;
    _sira.clear();
    _satirlar = std::move(satirlar);
    endResetModel();
}
