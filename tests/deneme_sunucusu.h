// A real HTTP server on loopback for tests: canned answers per path, every request recorded,
// and the ways real servers misbehave (slow, wrong status, not JSON, dropped, never answering,
// far too big).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct KayitliIstek {
    QByteArray yontem;
    QByteArray yol;       // with the query
    QList<QPair<QByteArray, QByteArray>> basliklar;
    QByteArray govde;

    QByteArray baslik(const QByteArray &ad) const;  // case-insensitive; empty when absent
};

struct HazirCevap {
    enum Kip {
        Normal,
        Dusur,      // close the connection without a byte of answer
        Yarim,      // send the headers and half the body, then close
        Sessiz,     // never answer (until the server stops)
    };
    // How the body's end is told.
    enum Aktarim {
        Uzunluklu,   // Content-Length
        Uzunluksuz,  // no length: the connection closes after the body
        Parcali,     // chunked
    };
    int durum = 200;
    QByteArray govde;
    QByteArray tur = "application/json; charset=utf-8";
    int gecikmeMs = 0;  // wait before answering
    Kip kip = Normal;
    Aktarim aktarim = Uzunluklu;
    // Bytes of 'x' sent in place of the first "@DOLGU@" in the body, made while sending (never
    // held whole): a huge answer that is still the JSON the body describes.
    qint64 dolgu = 0;
};

// What the server sent for one answer.
struct Gonderim {
    QByteArray yol;
    qint64 govde = 0;       // the body's full length
    qint64 gonderilen = 0;  // body bytes the socket took
    bool tamam = false;     // all of it went out; false when the client closed first
};

class DenemeSunucusu {
public:
    DenemeSunucusu();
    ~DenemeSunucusu();

    quint16 port() const { return _port; }
    QString taban() const { return QStringLiteral("http://127.0.0.1:%1").arg(_port); }

    // The answer for a path (without the query), or for one action at a path
    // ("/player_api.php?action=get_live_streams"); unknown paths get 404.
    void cevapla(const QByteArray &yol, const HazirCevap &cevap);
    QList<KayitliIstek> istekler() const;
    void temizle();
    // Runs the Qt event loop until `adet` requests have arrived or `ms` passed.
    bool istekBekle(int adet, int ms = 5000) const;
    // The answers with a filler or another framing (`dolgu`, `aktarim`) sent so far, each once
    // it is done or the client closed.
    QList<Gonderim> gonderimler() const;

private:
    void _dinle();
    void _baglanti(int soket);

    int _dinleyici = -1;
    quint16 _port = 0;
    std::atomic<bool> _dur{false};
    std::thread _kabul;
    mutable std::mutex _kilit;
    std::condition_variable _durdu;
    QHash<QByteArray, HazirCevap> _cevaplar;
    QList<KayitliIstek> _istekler;
    QList<Gonderim> _gonderimler;
    std::vector<std::thread> _baglantilar;
    std::vector<int> _acikSoketler;
};
