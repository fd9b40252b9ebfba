// The poster grid's rows: either picked items of a list held by the browser (by index, so that
// 100,000 items are not copied) or rows of their own (continue-watching entries, with
// progress and a corner label). A new choice of the same rows changes nothing in the view; rows
// of their own are updated row by row (moved, inserted, removed, changed), so that the grid keeps
// its place and its focused card when only the continue-watching entries changed.
#pragma once

#include "temel/kayitlar.h"
#include "ortak/sirali_model.h"

#include <vector>

class IzgaraModeli : public SiraliModel {
    Q_OBJECT
public:
    enum Rol { AfisRolu = Qt::UserRole + 1, AdRolu, ResimRolu, PuanRolu, IlerlemeRolu, EtiketRolu };
    struct Satir {
        Afis afis;
        double ilerleme = 0;
        QString etiket;
        bool operator==(const Satir &) const = default;
    };

    explicit IzgaraModeli(const QList<Afis> *kaynak) : _kaynak(kaynak) {}

    int rowCount(const QModelIndex &ust = {}) const override {
        return ust.isValid() ? 0 : int(_kendi ? _satirlar.size() : qsizetype(_sira.size()));
    }
    QVariant data(const QModelIndex &i, int rol) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The items at `sira`; rows of their own.
    void sec(std::vector<qsizetype> sira);
    void satirlariGoster(QList<Satir> satirlar);

    // Row `i`'s item (none past the end); the first row of the item with id `id` (-1: none).
    const Afis *afis(int i) const;
    int bul(const QString &id) const;
    double ilerleme(int i) const { return _kendi && i >= 0 && i < _satirlar.size() ? _satirlar[i].ilerleme : 0; }
    QString etiket(int i) const { return _kendi && i >= 0 && i < _satirlar.size() ? _satirlar[i].etiket : QString(); }

private:
    const QList<Afis> *_kaynak;
    bool _kendi = false;
    std::vector<qsizetype> _sira;
    QList<Satir> _satirlar;
};
