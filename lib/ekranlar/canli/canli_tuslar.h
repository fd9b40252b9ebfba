// The live TV screen's keys: a table of rows {view, key, modifiers, action} tried in the order of
// the views (search field, move mode, guide panel, full-screen archive playback, every view,
// full-screen view, list view), and the digit entry that picks a channel by its number. A new key
// is one row in `_tabloKur`.
#pragma once

#include "temel/saat.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <vector>

class CanliEkran;
class CanliListe;
class CanliOynatma;

class CanliTuslar : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    static constexpr int kRakamMs = 900;  // digit entry
    // The key of a row that takes a typed digit (by the key's text, whatever the key).
    static constexpr int kRakam = -1;

    // Where a row applies. The views are tried in this order; a view that does not hold is
    // skipped.
    enum class Kip { Arama, Tasima, Akis, Arsiv, Her, Tam, Liste };
    struct Satir {
        Kip kip;
        int tus;
        // Modifiers that must be held; others held too are ignored.
        Qt::KeyboardModifiers degistirici;
        std::function<void(const QString &metin)> eylem;
    };

    CanliTuslar(CanliEkran &ekran, CanliListe &liste, CanliOynatma &oynatma);

    // The key handler (key-down and key-repeat events): true when handled.
    Q_INVOKABLE bool tus(int tus, int degistiriciler = 0, const QString &metin = {});
    // The legend's "Favori liste": the same path as a real F1 key-down.
    Q_INVOKABLE bool sahteTus() { return tus(Qt::Key_F1); }
    // The screen closed: digit entry stops.
    void durdur();

    const std::vector<Satir> &tablo() const { return _tablo; }

private:
    // What a key no row of a view took does: passed on to the next view, refused, or swallowed.
    enum class Kalan { Gec, Reddet, Yut };
    bool _kipte(Kip kip) const;
    static Kalan _kalan(Kip kip);
    static bool _uyar(const Satir &s, int tus, int degistiriciler, const QString &metin);
    void _tabloKur();
    void _ekle(Kip kip, std::initializer_list<int> tuslar, std::function<void(const QString &)> eylem,
               Qt::KeyboardModifiers degistirici = Qt::NoModifier);
    void _rakamEkle(const QString &rakam);
    void _rakamDoldu();

    CanliEkran &_e;
    CanliListe &_liste;
    CanliOynatma &_oynatma;
    std::vector<Satir> _tablo;
    QString _rakamlar;  // digits typed so far
    Zamanlayici _rakam;
};
