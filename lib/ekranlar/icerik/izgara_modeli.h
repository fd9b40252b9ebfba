// The poster grid's rows: either picked items of a list held by the browser (by index, so that
// 100,000 items are not copied) or rows of their own (continue-watching entries, with
// progress and a corner label).
#pragma once

#include "kayitlar.h"

#include <QAbstractListModel>

#include <vector>

class IzgaraModeli : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol { AfisRolu = Qt::UserRole + 1, AdRolu, ResimRolu, PuanRolu, IlerlemeRolu, EtiketRolu };
    struct Satir {
        Afis afis;
        double ilerleme = 0;
        QString etiket;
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

    // Row `i`'s item (none past the end).
    const Afis *afis(int i) const;
    double ilerleme(int i) const { return _kendi && i >= 0 && i < _satirlar.size() ? _satirlar[i].ilerleme : 0; }
    QString etiket(int i) const { return _kendi && i >= 0 && i < _satirlar.size() ? _satirlar[i].etiket : QString(); }

private:
    const QList<Afis> *_kaynak;
    bool _kendi = false;
    std::vector<qsizetype> _sira;
    QList<Satir> _satirlar;
};
