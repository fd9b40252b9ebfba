// The live TV screen's menus part: the channel and category menus (context-menu key and right
// clicks), favourites, removing channels, hiding categories, move mode and dragging rows. Every
// change of the arrangement goes through `Duzen`, which saves it.
#pragma once

#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

class CanliEkran;
class CanliListe;

class CanliMenuler : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool tasima READ tasima NOTIFY gorunumDegisti)
    // Move mode's strip text.
    Q_PROPERTY(QString tasimaMetni READ tasimaMetni NOTIFY metinDegisti)
public:
    CanliMenuler(CanliEkran &ekran, CanliListe &liste);

    bool tasima() const { return _tasima; }
    QString tasimaMetni() const;

    Q_INVOKABLE void _favori();
    // Removes the selected channel from the list shown; playback goes on, also for that channel.
    Q_INVOKABLE void _sil();
    Q_INVOKABLE void _tasi(int adim);
    Q_INVOKABLE void _tasiBitir();
    void _tasimayaBasla();
    QCoro::Task<> _kanalMenu(QPointF nokta);
    QCoro::Task<> _katMenu(QPointF nokta);
    // Where the context-menu key opens the menu of the focused column.
    QPointF _menuTusuNoktasi() const;
    // Right clicks on rows, at the pointer (screen coordinates of the view).
    Q_INVOKABLE void kanalSagTiklandi(int i, qreal x, qreal y);
    Q_INVOKABLE void kategoriSagTiklandi(int i, qreal x, qreal y);
    // A row of the channel list dragged from `eski` and dropped at `yeni`.
    Q_INVOKABLE void kanalBirakildi(int eski, int yeni);
    // The view's size and its lists' scroll offsets.
    Q_INVOKABLE void boyutBildir(qreal genislik, qreal yukseklik);
    Q_INVOKABLE void kaydirmaBildir(qreal kategori, qreal kanal);

Q_SIGNALS:
    // `tasima` changed.
    void gorunumDegisti();
    void metinDegisti();

private:
    // Opens the menu dialog; its chosen value, empty when none (or the screen closed meanwhile).
    QCoro::Task<QString> _menuSor(QString baslik, QVariantList ogeler, QPointF nokta);

    CanliEkran &_e;
    CanliListe &_liste;
    bool _tasima = false;  // move mode
    // The layout, for placing the context-menu key's menu: the screen's size (1280 x 720 until
    // the first layout) and the lists' scroll offsets.
    qreal _genislik = 1280, _yukseklik = 720;
    qreal _katKaydirma = 0, _kanalKaydirma = 0;
};
