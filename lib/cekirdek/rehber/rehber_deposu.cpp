/*
 * Holds the two ends of the guide's SQLite file. The writer fills a new file over a connection of
 * its own: `ac` opens it and begins one transaction, `ekle` adds a row per programme, and `bitir`
 * indexes, records the details and commits. The store then takes that path in `yerlestir`, which
 * closes its own connection, renames the new file over the old one and reopens it read-only. What
 * links the two is the `bilgi` table: its `aktarildi` row marks a finished guide, and its
 * `en_uzun` row bounds the search in `programlar`.
 */
#include "rehber/rehber_deposu.h"

#include "depolar/ozel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cstdio>
#endif

Q_LOGGING_CATEGORY(rehberKaydi, "pelinor.rehber")

namespace {

const QString kSurucu = QStringLiteral("QSQLITE");

// Qt keeps its SQL connections in one table for the whole process, so each store and each writer
// needs a name no other holds. The number is padded to 16 hex digits: 255 for a reader gives
// "rehber-okur-00000000000000ff".
QString yeniBaglantiAdi(const char *tur) {
    return QStringLiteral("rehber-%1-%2").arg(QLatin1String(tur)).arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// Puts `kaynak` in place of `hedef` in one step (the old one, if any, goes with it).
bool yerineKoy(const QString &kaynak, const QString &hedef) {
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(kaynak).utf16()),
                       reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(hedef).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    // A rename replaces the target in one step only within one file system, which holds here
    // because the writer makes its file in the store's own folder.
    return std::rename(QFile::encodeName(kaynak).constData(), QFile::encodeName(hedef).constData()) == 0;
#endif
}

}  // namespace

// ---- The store.

RehberDeposu &RehberDeposu::ben() {
    // Never deleted, so its destructor does not run during static destruction, when Qt's SQL
    // drivers may already be gone.
    static RehberDeposu *d = new RehberDeposu;
    return *d;
}

QString RehberDeposu::varsayilanDosya() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("rehber.sqlite"));
}

RehberDeposu::RehberDeposu(QString dosya, QObject *ebeveyn)
    : QObject(ebeveyn), _dosya(dosya.isEmpty() ? varsayilanDosya() : std::move(dosya)), _baglanti(yeniBaglantiAdi("okur")) {
    _ac();
}

RehberDeposu::~RehberDeposu() {
    _kapat();
}

// Does nothing when no connection is registered, as when there was no file to open.
void RehberDeposu::_kapat() {
    if (!QSqlDatabase::contains(_baglanti)) return;
    {
        // The handle lives in a block of its own because `removeDatabase` must find no
        // `QSqlDatabase` copy still using the connection.
        QSqlDatabase db = QSqlDatabase::database(_baglanti, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(_baglanti);
    _dolu = false;
}

// Starts by forgetting the previous guide, so each early return leaves an empty store with `_dolu`
// false. A connection that failed to open stays registered until the next `_kapat` removes it.
void RehberDeposu::_ac() {
    _kapat();
    _aktarildi = {};
    _kaynak.clear();
    _enUzun = 0;
    if (!QFileInfo::exists(_dosya)) return;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kSurucu, _baglanti);
        db.setDatabaseName(_dosya);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            qCWarning(rehberKaydi) << "the guide store cannot be opened:" << db.lastError().text();
            return;
        }
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT ad, deger FROM bilgi"))) {
            qCWarning(rehberKaydi) << "the guide store cannot be read:" << q.lastError().text();
            return;
        }
        bool tamam = false;
        while (q.next()) {
            const QString ad = q.value(0).toString();
            if (ad == u"aktarildi") {
                _aktarildi = QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong(), Qt::UTC);
                tamam = true;
            } else if (ad == u"kaynak") {
                _kaynak = q.value(1).toString();
            } else if (ad == u"en_uzun") {
                _enUzun = q.value(1).toLongLong();
            }
        }
        // Written last, in the same transaction: without it the file is not a finished guide.
        _dolu = tamam;
    }
}

// Runs one prepared query per channel id. The ids are looked up in their `anahtar` form, but the
// result is keyed by the spelling the caller gave. Ids without programmes in the window are absent
// from it, and a query that fails ends the loop with the channels read so far.
QHash<QString, QList<Program>> RehberDeposu::programlar(const QStringList &epgKimlikleri, const QDateTime &bas,
                                                         const QDateTime &son) const {
    QHash<QString, QList<Program>> sonuc;
    if (!_dolu || epgKimlikleri.isEmpty() || !(bas < son)) return sonuc;
    QSqlDatabase db = QSqlDatabase::database(_baglanti, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT bas, son, baslik, aciklama FROM program "
                                  "WHERE kanal = ? AND bas >= ? AND bas < ? AND son > ? ORDER BY bas"))) {
        qCWarning(rehberKaydi) << "the guide store cannot be read:" << q.lastError().text();
        return sonuc;
    }
    const qint64 b = bas.toSecsSinceEpoch(), s = son.toSecsSinceEpoch();
    for (const QString &kimlik : epgKimlikleri) {
        const QString anahtar = XmltvOkuyucu::anahtar(kimlik);
        if (anahtar.isEmpty() || sonuc.contains(kimlik)) continue;
        q.bindValue(0, anahtar);
        // A programme already running at `bas` started before it, but by no more than the longest
        // one in the guide. With a longest of 4 hours and a window from 20:00, the index is read
        // from 16:00 on instead of from the channel's first row; `son > ?` then drops those that
        // ended by 20:00.
        q.bindValue(1, b - _enUzun);
        q.bindValue(2, s);
        q.bindValue(3, b);
        if (!q.exec()) {
            qCWarning(rehberKaydi) << "the guide store cannot be read:" << q.lastError().text();
            break;
        }
        QList<Program> liste;
        while (q.next())
            liste.append(Program{q.value(2).toString(), QDateTime::fromSecsSinceEpoch(q.value(0).toLongLong()),
                                 QDateTime::fromSecsSinceEpoch(q.value(1).toLongLong()), q.value(3).toString()});
        if (!liste.isEmpty()) sonuc.insert(kimlik, std::move(liste));
    }
    return sonuc;
}

// The store is reopened whether or not the move worked, so after a failed one it serves the old
// guide again. `degisti` comes after `_ac`, so its listeners already read the new file.
bool RehberDeposu::yerlestir(const QString &yeni) {
    // Closed first: an open file cannot be replaced everywhere.
    _kapat();
    const bool yerinde = yerineKoy(yeni, _dosya);
    if (!yerinde) {
        qCWarning(rehberKaydi) << "the new guide cannot be put in place of" << _dosya;
        QFile::remove(yeni);
    } else {
        ozel::yalnizSahibe(_dosya);
    }
    _ac();
    if (yerinde) Q_EMIT degisti();
    return yerinde && _dolu;
}

// ---- The writer.

struct RehberYazici::Durum {
    // `ekle` is the insert statement, prepared once in `ac` and reused for each row. It has to go
    // before `db` is closed, which `_kapat` sees to.
    QSqlDatabase db;
    std::optional<QSqlQuery> ekle;
};

// Only picks the names; nothing touches the disk until `ac`. The file is called, for example,
// "rehber.sqlite.yeni-0000beef", the pattern by which a later `ac` finds it if it is left behind.
RehberYazici::RehberYazici(const QString &depoDosyasi)
    : _depoDosyasi(depoDosyasi), _yol(depoDosyasi + QStringLiteral(".yeni-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))),
      _baglanti(yeniBaglantiAdi("yazar")) {}

RehberYazici::~RehberYazici() {
    _kapat();
    if (!_bitti) QFile::remove(_yol);
}

void RehberYazici::_kapat() {
    if (!_d) return;
    _d->ekle.reset();
    _d->db.close();
    delete _d;
    _d = nullptr;
    QSqlDatabase::removeDatabase(_baglanti);
}

// Keeps the first reason, closes before removing (an open file cannot be removed everywhere), and
// returns false for the caller to pass on. With `_d` gone, later calls of `ekle` and `bitir`
// return false too.
bool RehberYazici::_basarisiz(const QString &neden) {
    if (_hata.isEmpty()) _hata = neden;
    _kapat();
    QFile::remove(_yol);
    return false;
}

bool RehberYazici::ac() {
    if (!ozel::klasorHazirla(QFileInfo(_yol).absolutePath()))
        return _basarisiz(QStringLiteral("no cache folder for the guide: %1").arg(QFileInfo(_yol).absolutePath()));
    QFile::remove(_yol);
    // New files an import left when the program ended under it (each as big as a guide): gone
    // once nothing has written to them for a while, so one another copy is writing stays.
    const QFileInfo depo(_depoDosyasi);
    const QDateTime eski = QDateTime::currentDateTimeUtc().addSecs(-kTerkedilmisSn);
    for (const QFileInfo &f : depo.dir().entryInfoList({depo.fileName() + QStringLiteral(".yeni-*")}, QDir::Files))
        if (f.lastModified().toUTC() < eski) QFile::remove(f.filePath());
    // The connection is made here and not in the constructor because Qt ties it to the thread that
    // creates it: `ekle` and `bitir` belong on the thread that called `ac`.
    _d = new Durum{QSqlDatabase::addDatabase(kSurucu, _baglanti), std::nullopt};
    _d->db.setDatabaseName(_yol);
    if (!_d->db.open()) return _basarisiz(QStringLiteral("the guide store cannot be made: %1").arg(_d->db.lastError().text()));
    ozel::yalnizSahibe(_yol);
    QSqlQuery q(_d->db);
    // A file nobody reads until it is complete: no journal, no waiting for the disk.
    for (const char *komut : {"PRAGMA journal_mode = OFF", "PRAGMA synchronous = OFF",
                              "CREATE TABLE bilgi(ad TEXT PRIMARY KEY, deger TEXT NOT NULL)",
                              "CREATE TABLE program(kanal TEXT NOT NULL, bas INTEGER NOT NULL, son INTEGER NOT NULL, "
                              "baslik TEXT NOT NULL, aciklama TEXT NOT NULL)"})
        if (!q.exec(QString::fromLatin1(komut))) return _basarisiz(q.lastError().text());
    if (!_d->db.transaction()) return _basarisiz(_d->db.lastError().text());
    _d->ekle.emplace(_d->db);
    if (!_d->ekle->prepare(QStringLiteral("INSERT INTO program VALUES (?, ?, ?, ?, ?)"))) return _basarisiz(_d->ekle->lastError().text());
    return true;
}

bool RehberYazici::ekle(const XmltvProgrami &p) {
    if (!_d || !_d->ekle) return false;
    QSqlQuery &q = *_d->ekle;
    q.bindValue(0, p.kanal);
    q.bindValue(1, p.bas);
    q.bindValue(2, p.son);
    // (A null text would be bound as NULL.)
    q.bindValue(3, p.baslik.isNull() ? QStringLiteral("") : p.baslik);
    q.bindValue(4, p.aciklama.isNull() ? QStringLiteral("") : p.aciklama);
    if (!q.exec()) return _basarisiz(QStringLiteral("the guide cannot be written: %1").arg(q.lastError().text()));
    ++_sayi;
    // Becomes `en_uzun`: after programmes of 3600 and 10800 seconds it is 10800. Were it too
    // small, `programlar` would miss long programmes already under way.
    _enUzun = std::max(_enUzun, p.son - p.bas);
    return true;
}

// The index is built once over the finished rows, which costs less than updating it at each
// insert. Its order, channel then start, serves both the range and the sorting in `programlar`.
bool RehberYazici::bitir(const QDateTime &aktarildi, const QString &kaynak) {
    if (!_d || !_d->ekle) return false;
    _d->ekle.reset();
    QSqlQuery q(_d->db);
    if (!q.exec(QStringLiteral("CREATE INDEX program_sirasi ON program(kanal, bas)"))) return _basarisiz(q.lastError().text());
    if (!q.prepare(QStringLiteral("INSERT INTO bilgi VALUES (?, ?)"))) return _basarisiz(q.lastError().text());
    const std::pair<QString, QString> bilgiler[] = {{QStringLiteral("kaynak"), kaynak},
                                                    {QStringLiteral("en_uzun"), QString::number(_enUzun)},
                                                    {QStringLiteral("aktarildi"), QString::number(aktarildi.toMSecsSinceEpoch())}};
    for (const auto &[ad, deger] : bilgiler) {
        q.bindValue(0, ad);
        q.bindValue(1, deger);
        if (!q.exec()) return _basarisiz(q.lastError().text());
    }
    q.finish();
    if (!_d->db.commit()) return _basarisiz(_d->db.lastError().text());
    _kapat();
    // Set only after the commit: from here on the destructor leaves the file for `yerlestir`.
    _bitti = true;
    return true;
}
