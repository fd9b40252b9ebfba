// List models of the live TV screen's two columns over the screen's own lists. A rebuild of the
// same list (a mark changed, a row removed, restored or moved) is told to the view as exactly
// that change, so the view keeps its scroll offset and its delegates; only another list (another
// category, a new search) resets the model. The view only makes the delegates it shows.
#pragma once

#include "temel/kayitlar.h"

#include <QAbstractListModel>
#include <QQmlEngine>

#include <algorithm>
#include <optional>

// The rows a model shows, kept as its own copy, and the change from one list to the next told
// as rows moved, removed or inserted (or a reset when the lists are not related that simply).
class SiraliListeModeli : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // More separate runs of removed or inserted rows than this: a reset is cheaper.
    static constexpr int kParcaSiniri = 16;

    // Makes `gosterilen` equal to `yeni`, telling the view; `anahtar` names a row. Not
    // `ayniListe`: a reset. Rows that shift are redrawn too (their row number changes).
    template <typename T, typename Anahtar>
    void _guncelle(QList<T> &gosterilen, const QList<T> &yeni, Anahtar anahtar, bool ayniListe) {
        const qsizetype n = gosterilen.size(), m = yeni.size();
        auto ayni = [&](qsizetype i, qsizetype j) { return anahtar(gosterilen.at(i)) == anahtar(yeni.at(j)); };
        if (!ayniListe) {
            beginResetModel();
            gosterilen = yeni;
            endResetModel();
            return;
        }
        if (n == m) {
            qsizetype i = 0, j = n - 1;
            while (i < n && ayni(i, i)) ++i;
            while (j > i && ayni(j, j)) --j;
            if (i < n) {
                // One row taken from `i` to `j`, or from `j` to `i`.
                bool asagi = ayni(i, j), yukari = ayni(j, i);
                for (qsizetype k = i; asagi && k < j; ++k) asagi = ayni(k + 1, k);
                for (qsizetype k = i; yukari && k < j; ++k) yukari = ayni(k, k + 1);
                if (asagi || yukari) {
                    if (asagi) beginMoveRows({}, int(i), int(i), {}, int(j) + 1);
                    else beginMoveRows({}, int(j), int(j), {}, int(i));
                    gosterilen.move(asagi ? i : j, asagi ? j : i);
                    endMoveRows();
                }
            }
            // The same rows (or another order of them): redrawn in place.
            gosterilen = yeni;
            if (n > 0) Q_EMIT dataChanged(index(0), index(int(n) - 1));
            return;
        }
        // Only removals (m < n) or only insertions (m > n): the runs, found by walking both.
        const bool siliniyor = m < n;
        const QList<T> &uzun = siliniyor ? gosterilen : yeni;
        const QList<T> &kisa = siliniyor ? yeni : gosterilen;
        QList<std::pair<int, int>> parcalar;  // [first, last] in the longer list
        qsizetype a = 0;
        for (qsizetype u = 0; u < uzun.size(); ++u) {
            if (a < kisa.size() && anahtar(uzun.at(u)) == anahtar(kisa.at(a))) {
                ++a;
                continue;
            }
            if (!parcalar.isEmpty() && parcalar.last().second == u - 1) parcalar.last().second = int(u);
            else parcalar.append({int(u), int(u)});
            if (parcalar.size() > kParcaSiniri) break;
        }
        if (a != kisa.size() || parcalar.size() > kParcaSiniri) {
            beginResetModel();
            gosterilen = yeni;
            endResetModel();
            return;
        }
        if (siliniyor) {
            for (qsizetype p = parcalar.size() - 1; p >= 0; --p) {
                const auto [ilk, son] = parcalar.at(p);
                beginRemoveRows({}, ilk, son);
                gosterilen.remove(ilk, son - ilk + 1);
                endRemoveRows();
            }
        } else {
            for (const auto &[ilk, son] : std::as_const(parcalar)) {
                beginInsertRows({}, ilk, son);
                for (int k = ilk; k <= son; ++k) gosterilen.insert(k, yeni.at(k));
                endInsertRows();
            }
        }
        gosterilen = yeni;
        // Rows after the first change have new numbers.
        if (m > 0 && parcalar.first().first < m) Q_EMIT dataChanged(index(parcalar.first().first), index(int(m) - 1));
    }
};

class KategoriModeli : public SiraliListeModeli {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Rol { AdRolu = Qt::UserRole + 1, KimlikRolu };
    explicit KategoriModeli(const QList<Kategori> *liste, QObject *ebeveyn = nullptr)
        : SiraliListeModeli(ebeveyn), _liste(liste) {}
    int rowCount(const QModelIndex &ust = {}) const override { return ust.isValid() ? 0 : int(_gosterilen.size()); }
    QVariant data(const QModelIndex &i, int rol) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The list it shows has been rebuilt.
    void yenilendi();

private:
    const QList<Kategori> *_liste;
    QList<Kategori> _gosterilen;
};

class KanalModeli : public SiraliListeModeli {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Rol { AdRolu = Qt::UserRole + 1, SidRolu, LogoRolu, NoRolu, FavoriRolu, OynayanRolu };
    explicit KanalModeli(const QList<Kanal> *liste, QObject *ebeveyn = nullptr)
        : SiraliListeModeli(ebeveyn), _liste(liste) {}
    int rowCount(const QModelIndex &ust = {}) const override { return ust.isValid() ? 0 : int(_gosterilen.size()); }
    QVariant data(const QModelIndex &i, int rol) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The list it shows has been rebuilt; `oynayanSid` is the channel playing. `liste` names the
    // list (the category and the search): the rows of the same list change in place, another
    // list resets the model.
    void yenilendi(const QString &oynayanSid, const QString &liste);
    // The favourite marks or the playing channel changed: the rows redraw, nothing is rebuilt.
    void isaretlerDegisti(const QString &oynayanSid);

private:
    const QList<Kanal> *_liste;
    QList<Kanal> _gosterilen;
    QString _oynayan;
    std::optional<QString> _listeAdi;
};
