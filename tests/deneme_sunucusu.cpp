/*
 * Serves canned HTTP answers over plain POSIX sockets, with one accept thread and a further thread
 * for each connection. A connection thread reads a request, records it, looks up its answer and
 * sends it in the framing that answer asks for, then goes on to the next request unless the
 * connection has to end. The test's thread and the server's threads share the answers, the records
 * and the list of open sockets under _kilit, while _dur and _durdu tell the threads to stop.
 */
#include "deneme_sunucusu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

QByteArray KayitliIstek::baslik(const QByteArray &ad) const {
    for (const auto &[a, d] : basliklar)
        if (a.compare(ad, Qt::CaseInsensitive) == 0) return d;
    return {};
}

DenemeSunucusu::DenemeSunucusu() {
    _dinleyici = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int evet = 1;
    ::setsockopt(_dinleyici, SOL_SOCKET, SO_REUSEADDR, &evet, sizeof evet);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname() reads back below. Listening
    // starts before the accept thread does, so a client may connect as soon as the constructor
    // returns.
    adres.sin_port = 0;
    if (::bind(_dinleyici, reinterpret_cast<sockaddr *>(&adres), sizeof adres) != 0 || ::listen(_dinleyici, 64) != 0)
        qFatal("deneme sunucusu: cannot listen on loopback");
    socklen_t uzunluk = sizeof adres;
    ::getsockname(_dinleyici, reinterpret_cast<sockaddr *>(&adres), &uzunluk);
    _port = ntohs(adres.sin_port);
    _kabul = std::thread([this] { _dinle(); });
}

DenemeSunucusu::~DenemeSunucusu() {
    // Set before _kilit is taken below, so a delayed answer either sees the flag when it checks or
    // is already waiting when notify_all() comes.
    _dur = true;
    ::shutdown(_dinleyici, SHUT_RDWR);
    ::close(_dinleyici);
    {
        std::lock_guard k(_kilit);
        // Only shut down, which ends a blocked recv(); the connection's own thread closes the
        // descriptor.
        for (int s : _acikSoketler) ::shutdown(s, SHUT_RDWR);
    }
    _durdu.notify_all();
    // Only the accept thread adds to _baglantilar, so once it has ended the list can be walked
    // without the lock. Holding _kilit here would deadlock, since each connection takes it on its
    // way out.
    _kabul.join();
    for (auto &t : _baglantilar) t.join();
}

void DenemeSunucusu::cevapla(const QByteArray &yol, const HazirCevap &cevap) {
    std::lock_guard k(_kilit);
    _cevaplar.insert(yol, cevap);
}

QList<KayitliIstek> DenemeSunucusu::istekler() const {
    std::lock_guard k(_kilit);
    return _istekler;
}

void DenemeSunucusu::temizle() {
    std::lock_guard k(_kilit);
    // The canned answers stay; only the records are emptied.
    _istekler.clear();
    _gonderimler.clear();
}

QList<Gonderim> DenemeSunucusu::gonderimler() const {
    std::lock_guard k(_kilit);
    return _gonderimler;
}


// Counts all requests since the last temizle(), not just those arriving during the call.
bool DenemeSunucusu::istekBekle(int adet, int ms) const {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        {
            std::lock_guard k(_kilit);
            if (_istekler.size() >= adet) return true;
        }
        // Events run without _kilit, because a handler may call cevapla() or istekler() and the
        // mutex is not recursive.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return false;
}

void DenemeSunucusu::_dinle() {
    while (!_dur) {
        const int s = ::accept4(_dinleyici, nullptr, nullptr, SOCK_CLOEXEC);
        if (s < 0) {
            if (_dur) return;
            continue;
        }
        // Held over both steps, so the socket is listed before its thread can finish and remove
        // it.
        std::lock_guard k(_kilit);
        _acikSoketler.push_back(s);
        _baglantilar.emplace_back([this, s] { _baglanti(s); });
    }
}

namespace {
bool hepsiniYaz(int s, const QByteArray &veri) {
    qsizetype yazilan = 0;
    while (yazilan < veri.size()) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has gone into an error instead of a SIGPIPE that would kill the test process.
        const ssize_t n = ::send(s, veri.constData() + yazilan, size_t(veri.size() - yazilan), MSG_NOSIGNAL);
        if (n <= 0) return false;
        yazilan += n;
    }
    return true;
}

// Sends the body of `cevap` (its filler made piece by piece), counting what the socket took.
bool govdeYaz(int s, const HazirCevap &cevap, Gonderim &g) {
    const qsizetype yer = cevap.dolgu > 0 ? cevap.govde.indexOf("@DOLGU@") : -1;
    const QByteArray bas = yer < 0 ? cevap.govde : cevap.govde.left(yer);
    const QByteArray son = yer < 0 ? QByteArray() : cevap.govde.mid(yer + 7);
    const bool parcali = cevap.aktarim == HazirCevap::Parcali;
    auto yaz = [&](const QByteArray &veri) {
        // An empty piece must be skipped: as a chunk its size would be 0, which ends a chunked
        // body early.
        if (veri.isEmpty()) return true;
        // A chunk is its size in hex, the data and a line break, so 26 bytes start with "1a". The
        // framing is left out of g.gonderilen.
        const QByteArray cerceveli =
            parcali ? QByteArray::number(veri.size(), 16) + "\r\n" + veri + "\r\n" : veri;
        if (!hepsiniYaz(s, cerceveli)) return false;
        g.gonderilen += veri.size();
        return true;
    };
    if (!yaz(bas)) return false;
    if (yer >= 0) {
        const QByteArray parca(64 * 1024, 'x');
        // A filler of 150000 goes out as two pieces of 65536 and one of 18928.
        for (qint64 kalan = cevap.dolgu; kalan > 0; kalan -= parca.size())
            if (!yaz(kalan >= parca.size() ? parca : parca.left(kalan))) return false;
    }
    if (!yaz(son)) return false;
    return !parcali || hepsiniYaz(s, "0\r\n\r\n");
}
}  // namespace

void DenemeSunucusu::_baglanti(int s) {
    // Outlives a single request: bytes received past the end of one body are the start of the next
    // request.
    QByteArray tampon;
    char parca[8192];
    for (;;) {
        // One request: headers up to the blank line, then Content-Length bytes of body.
        qsizetype son;
        while ((son = tampon.indexOf("\r\n\r\n")) < 0) {
            const ssize_t n = ::recv(s, parca, sizeof parca, 0);
            if (n <= 0) goto bitti;
            tampon.append(parca, n);
        }
        KayitliIstek istek;
        const QList<QByteArray> satirlar = tampon.left(son).split('\n');
        const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
        // value() yields an empty array for a missing part, so a malformed request line is still
        // recorded and not an out-of-range access.
        istek.yontem = ilk.value(0);
        istek.yol = ilk.value(1);
        qsizetype uzunluk = 0;
        for (qsizetype i = 1; i < satirlar.size(); ++i) {
            const QByteArray satir = satirlar[i].trimmed();
            const qsizetype iki = satir.indexOf(':');
            if (iki <= 0) continue;
            const QByteArray ad = satir.left(iki).trimmed(), deger = satir.mid(iki + 1).trimmed();
            istek.basliklar.append({ad, deger});
            if (ad.compare("content-length", Qt::CaseInsensitive) == 0) uzunluk = deger.toLongLong();
        }
        tampon.remove(0, son + 4);
        while (tampon.size() < uzunluk) {
            const ssize_t n = ::recv(s, parca, sizeof parca, 0);
            if (n <= 0) goto bitti;
            tampon.append(parca, n);
        }
        istek.govde = tampon.left(uzunluk);
        tampon.remove(0, uzunluk);

        // Copied under the lock, so that sending does not hold it and a later cevapla() cannot
        // change an answer under way. The request is recorded before any delay or drop, so those
        // show up in istekler() too.
        HazirCevap cevap;
        {
            std::lock_guard k(_kilit);
            _istekler.append(istek);
            // "path?action=X" answers that action; the bare path answers everything else.
            const qsizetype soru = istek.yol.indexOf('?');
            const QByteArray yol = soru < 0 ? istek.yol : istek.yol.left(soru);
            QByteArray eylem;
            if (soru >= 0)
                for (const QByteArray &p : istek.yol.mid(soru + 1).split('&'))
                    if (p.startsWith("action=")) eylem = p.mid(7);
            // An action without an answer of its own falls back to the bare path, and only then to
            // 404.
            auto it = eylem.isEmpty() ? _cevaplar.constEnd() : _cevaplar.constFind(yol + "?action=" + eylem);
            if (it == _cevaplar.constEnd()) it = _cevaplar.constFind(yol);
            if (it != _cevaplar.constEnd()) cevap = *it;
            else cevap = HazirCevap{404, "{\"hata\":\"yok\"}"};
        }
        if (cevap.gecikmeMs > 0 || cevap.kip == HazirCevap::Sessiz) {
            std::unique_lock k(_kilit);
            const auto bekle = cevap.kip == HazirCevap::Sessiz ? std::chrono::hours(1)
                                                                : std::chrono::milliseconds(cevap.gecikmeMs);
            // The wait releases _kilit, so other connections carry on. It returns true only when
            // the server is stopping; a delay that runs out goes on to the answer.
            if (_durdu.wait_for(k, bekle, [this] { return _dur.load(); })) goto bitti;
        }
        if (cevap.kip == HazirCevap::Dusur) goto bitti;
        if (cevap.dolgu > 0 || cevap.aktarim != HazirCevap::Uzunluklu) {
            // The filler replaces the 7 bytes of "@DOLGU@": the 11-byte body ["@DOLGU@"] with a
            // filler of 1000 is 1004 bytes long.
            Gonderim g{istek.yol, cevap.govde.size() + (cevap.dolgu > 0 ? cevap.dolgu - 7 : 0)};
            QByteArray basliklar = "HTTP/1.1 " + QByteArray::number(cevap.durum) + " X\r\nContent-Type: " + cevap.tur;
            if (cevap.aktarim == HazirCevap::Uzunluklu) basliklar += "\r\nContent-Length: " + QByteArray::number(g.govde);
            if (cevap.aktarim == HazirCevap::Parcali) basliklar += "\r\nTransfer-Encoding: chunked";
            basliklar += cevap.aktarim == HazirCevap::Uzunluksuz ? "\r\nConnection: close\r\n\r\n"
                                                                 : "\r\nConnection: keep-alive\r\n\r\n";
            g.tamam = hepsiniYaz(s, basliklar) && govdeYaz(s, cevap, g);
            {
                std::lock_guard k(_kilit);
                // Added after sending, failed or not, so a client may have the whole body slightly
                // before its record appears.
                _gonderimler.append(g);
            }
            // Without a length, closing the connection is what tells the client that the body is
            // over.
            if (!g.tamam || cevap.aktarim == HazirCevap::Uzunluksuz) goto bitti;
            continue;
        }
        const QByteArray basliklar = "HTTP/1.1 " + QByteArray::number(cevap.durum) + " X\r\nContent-Type: " + cevap.tur +
                                     "\r\nContent-Length: " + QByteArray::number(cevap.govde.size()) +
                                     "\r\nConnection: keep-alive\r\n\r\n";
        if (cevap.kip == HazirCevap::Yarim) {
            // The headers promise the full length, so the client can tell that the body was cut:
            // of 11 bytes it gets 5.
            hepsiniYaz(s, basliklar + cevap.govde.left(cevap.govde.size() / 2));
            goto bitti;
        }
        if (!hepsiniYaz(s, basliklar + cevap.govde)) goto bitti;
    }
bitti:
    // Closing and unlisting happen under one lock, so the destructor cannot shut down a descriptor
    // number that has since been reused.
    std::lock_guard k(_kilit);
    ::close(s);
    _acikSoketler.erase(std::remove(_acikSoketler.begin(), _acikSoketler.end(), s), _acikSoketler.end());
}
