// List models of the live TV screen's two columns over the screen's own lists: rebuilt with a
// model reset (the view only makes the delegates it shows), never copied into QML values.
#pragma once

#include "kayitlar.h"

#include <QAbstractListModel>
#include <QQmlEngine>

class KategoriModeli : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Rol { AdRolu = Qt::UserRole + 1, KimlikRolu };
    explicit KategoriModeli(const QList<Kategori> *liste, QObject *ebeveyn = nullptr)
        : QAbstractListModel(ebeveyn), _liste(liste) {}
    int rowCount(const QModelIndex &ust = {}) const override { return ust.isValid() ? 0 : int(_liste->size()); }
    QVariant data(const QModelIndex &i, int rol) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The list it shows has been rebuilt.
    void yenilendi();

private:
    const QList<Kategori> *_liste;
};

class KanalModeli : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Rol { AdRolu = Qt::UserRole + 1, SidRolu, LogoRolu, NoRolu, FavoriRolu, OynayanRolu };
    explicit KanalModeli(const QList<Kanal> *liste, QObject *ebeveyn = nullptr)
        : QAbstractListModel(ebeveyn), _liste(liste) {}
    int rowCount(const QModelIndex &ust = {}) const override { return ust.isValid() ? 0 : int(_liste->size()); }
    QVariant data(const QModelIndex &i, int rol) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The list it shows has been rebuilt; `oynayanSid` is the channel playing.
    void yenilendi(const QString &oynayanSid);
    // The favourite marks or the playing channel changed: the rows redraw, nothing is rebuilt.
    void isaretlerDegisti(const QString &oynayanSid);

private:
    const QList<Kanal> *_liste;
    QString _oynayan;
};
