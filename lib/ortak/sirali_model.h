// A list model that takes a new list of rows by telling its views exactly what changed: rows
// gone are removed, rows that came are inserted, rows that moved are moved (keyed by an id), and
// rows whose content changed report dataChanged. Views keep their delegates, their scroll
// position and the item with the keyboard focus, unlike after a model reset.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QVariant>

class SiraliModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // Turns `eski` (the rows shown) into `yeni` step by step. `anahtar(row)` gives a row's id;
    // rows with the same id are matched in order.
    template <typename T, typename Anahtar>
    void _uygula(QList<T> &eski, const QList<T> &yeni, Anahtar anahtar) {
        // How many rows of each id stay.
        QHash<QString, qsizetype> kalan;
        for (const T &s : yeni) ++kalan[anahtar(s)];
        QList<bool> kalir(eski.size());
        {
            QHash<QString, qsizetype> sayac;
            for (qsizetype i = 0; i < eski.size(); ++i) {
                const QString a = anahtar(eski[i]);
                kalir[i] = sayac[a]++ < kalan.value(a);
            }
        }
        for (qsizetype i = eski.size() - 1; i >= 0; --i) {
            if (kalir[i]) continue;
            qsizetype bas = i;  // one signal for a run of removed rows
            while (bas > 0 && !kalir[bas - 1]) --bas;
            beginRemoveRows({}, int(bas), int(i));
            eski.remove(bas, i - bas + 1);
            endRemoveRows();
            i = bas;
        }
        for (qsizetype i = 0; i < yeni.size(); ++i) {
            const QString a = anahtar(yeni[i]);
            if (i < eski.size() && anahtar(eski[i]) == a) continue;
            qsizetype j = i + 1;
            while (j < eski.size() && anahtar(eski[j]) != a) ++j;
            if (j < eski.size()) {
                beginMoveRows({}, int(j), int(j), {}, int(i));
                eski.move(j, i);
                endMoveRows();
            } else {
                beginInsertRows({}, int(i), int(i));
                eski.insert(i, yeni[i]);
                endInsertRows();
            }
        }
        for (qsizetype i = 0; i < yeni.size(); ++i) {
            if (eski[i] == yeni[i]) continue;
            eski[i] = yeni[i];
            const QModelIndex m = index(int(i));
            Q_EMIT dataChanged(m, m);
        }
    }
};

// Rows that are maps, in one role (named at construction) holding a row's map, keyed by one of
// their fields.
class HaritaModeli : public SiraliModel {
    Q_OBJECT
public:
    HaritaModeli(QByteArray rol, QString anahtar, QObject *ebeveyn = nullptr)
        : SiraliModel(ebeveyn), _rol(std::move(rol)), _anahtar(std::move(anahtar)) {}
    int rowCount(const QModelIndex &ust = {}) const override { return ust.isValid() ? 0 : int(_satirlar.size()); }
    QVariant data(const QModelIndex &i, int rol) const override {
        if (!i.isValid() || i.row() >= _satirlar.size() || rol != Qt::UserRole + 1) return {};
        return _satirlar[i.row()];
    }
    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole + 1, _rol}}; }
    // Shows `satirlar` (maps); `bastan`: afresh (a model reset), else row by row.
    void goster(const QVariantList &satirlar, bool bastan = false) {
        QList<QVariantMap> yeni;
        yeni.reserve(satirlar.size());
        for (const QVariant &v : satirlar) yeni << v.toMap();
        if (bastan) {
            beginResetModel();
            _satirlar = std::move(yeni);
            endResetModel();
            return;
        }
        _uygula(_satirlar, yeni, [this](const QVariantMap &m) { return m.value(_anahtar).toString(); });
    }

private:
    QByteArray _rol;
    QString _anahtar;
    QList<QVariantMap> _satirlar;
};
