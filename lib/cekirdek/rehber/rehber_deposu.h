// The imported programme guide of every channel, kept in an SQLite file in the user's cache
// folder. One store per process reads it; an import writes a whole new file beside it and puts
// it in place at once, so the store always holds one complete guide (or none).
#pragma once

#include "rehber/xmltv.h"
#include "temel/kayitlar.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class RehberDeposu : public QObject {
    Q_OBJECT
public:
    // The store of the process, in `varsayilanDosya`.
    static RehberDeposu &ben();
    // A store read from `dosya` (the one of `ben` when empty).
    explicit RehberDeposu(QString dosya = {}, QObject *ebeveyn = nullptr);
    ~RehberDeposu() override;

    // <cache folder>/rehber.sqlite.
    static QString varsayilanDosya();
    const QString &dosya() const { return _dosya; }

    // Whether an imported guide is there (the grid then reads it; otherwise it asks the stream server).
    bool dolu() const { return _dolu; }
    // Programmes of the given XMLTV channel ids (Kanal::epgId) overlapping [bas, son), each list by start.
    // Reads the SQLite store on the calling thread: indexed, a few ms for a screenful of channels.
    QHash<QString, QList<Program>> programlar(const QStringList &epgKimlikleri, const QDateTime &bas, const QDateTime &son) const;

    // When the guide in store was imported (invalid when none), and from where (`kaynak` as the
    // import gave it).
    const QDateTime &aktarildi() const { return _aktarildi; }
    const QString &kaynak() const { return _kaynak; }

    // Puts the finished file `yeni` (of a `RehberYazici` of this store) in place of the
    // store's, in one step, and reads it. False (and `yeni` removed) when it cannot.
    bool yerlestir(const QString &yeni);

Q_SIGNALS:
    void degisti();  // a new guide was stored (the grid re-reads what it shows)

private:
    void _ac();
    void _kapat();

    QString _dosya;
    QString _baglanti;  // the name of its Qt SQL connection
    bool _dolu = false;
    QDateTime _aktarildi;
    QString _kaynak;
    qint64 _enUzun = 0;  // the longest programme, seconds: how far back a start may lie
};

// Writes a new guide into a file of its own beside the store's, on one thread. Nothing of it
// reaches the store until `RehberDeposu::yerlestir`; one left unfinished removes its file.
class RehberYazici {
public:
    explicit RehberYazici(const QString &depoDosyasi);
    ~RehberYazici();
    RehberYazici(const RehberYazici &) = delete;
    RehberYazici &operator=(const RehberYazici &) = delete;

    // New files of the store's nobody has written to for this long are left from an import the
    // program did not live to finish.
    static constexpr int kTerkedilmisSn = 10 * 60;

    // Creates the file and begins its one transaction (removing files left unfinished before).
    bool ac();
    bool ekle(const XmltvProgrami &p);
    // Indexes, notes when and from where, commits and closes: the file is then ready to be put
    // in place.
    bool bitir(const QDateTime &aktarildi, const QString &kaynak);
    const QString &yol() const { return _yol; }
    const QString &hata() const { return _hata; }
    qint64 sayi() const { return _sayi; }

private:
    bool _basarisiz(const QString &neden);
    void _kapat();

    QString _depoDosyasi, _yol, _baglanti, _hata;
    struct Durum;
    Durum *_d = nullptr;
    qint64 _sayi = 0;
    qint64 _enUzun = 0;
    bool _bitti = false;
};
