// Per-user preference store: one JSON file of key -> text.
//
// Reads are served from memory. Every change is written as a whole new file (write to a
// temporary file, then an atomic rename) on a writer thread, in the order of the changes, so
// the interface thread never waits for the disk and a crash at any moment leaves either the
// old or the new file, never a mix. A file that cannot be parsed is set aside and the store
// starts empty.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class Tercihler {
public:
    // The process-wide store, opened on first use from `dosyaYolu()`.
    static Tercihler &ortak();
    // Waits for pending writes and closes the process-wide store; the next `ortak()` reopens it
    // (used at exit and by tests that change the folder).
    static void kapat();
    // The process-wide store while it is open, without opening it; null after `kapat`.
    static Tercihler *acik();
    // Stores `deger` under `anahtar` in the process-wide store when it is open; a change made
    // after it has closed (late in the exit) is dropped.
    static void acikOlanaYaz(const QString &anahtar, const QString &deger);

    // <config folder>/pelinor-tv/tercihler.json (XDG_CONFIG_HOME is honoured on Linux).
    static QString dosyaYolu();

    // How often, and how far apart, an existing file that cannot be read is tried again.
    static constexpr int kOkumaDenemesi = 5;
    static constexpr int kOkumaAraligiMs = 250;

    explicit Tercihler(QString yol);
    ~Tercihler();
    Tercihler(const Tercihler &) = delete;
    Tercihler &operator=(const Tercihler &) = delete;

    // The text under `anahtar`; a null QString when there is none.
    QString oku(const QString &anahtar) const;
    bool varMi(const QString &anahtar) const { return _degerler.contains(anahtar); }
    // Stores `deger` under `anahtar` and starts writing the file; returns at once.
    void yaz(const QString &anahtar, const QString &deger);
    void sil(const QString &anahtar);

    // Blocks until every change made so far is on disk (or failed). For exit and tests.
    void bosalt();
    // Completes when every change made so far is on disk; false when the last write failed.
    // Waits on a worker thread, never on the interface thread.
    QCoro::Task<bool> yazildi();
    // Outcome of the last write attempt (for tests and diagnostics).
    bool sonYazmaBasariliMi() const;
    // Where a damaged file was moved to, when that happened while opening.
    QString kenaraAlinan() const { return _kenaraAlinan; }
    // The file exists but could not be read: this run keeps its changes in memory only.
    bool saltOkunurMu() const { return _okunamadi; }

private:
    void _yukle();
    void _yazdirmayaGonder();
    void _yazici();

    QString _yol;
    QString _kenaraAlinan;
    bool _okunamadi = false;
    QHash<QString, QString> _degerler;  // interface thread only

    mutable std::mutex _kilit;
    std::condition_variable _uyandir;
    std::condition_variable _bitti;
    QJsonObject _bekleyen;       // newest state not yet written
    quint64 _istenen = 0;        // generation of the newest state handed to the writer
    quint64 _yazilan = 0;        // generation the writer has finished with
    bool _sonBasarili = true;
    bool _durdur = false;
    std::thread _is;
};
