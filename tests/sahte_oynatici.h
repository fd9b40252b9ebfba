// A scripted media player for controller tests: records every call, answers property reads
// from a script, and lets the test raise any event. Replies arrive through the event loop, as
// the real player's do.
#pragma once

#include "oynatici/medya_oynatici.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <coroutine>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

class SahteOynatici final : public MedyaOynatici {
    Q_OBJECT
public:
    using MedyaOynatici::MedyaOynatici;

    // Every call as one line: "ac <address> [User-Agent=...] [start=N]", "oynatDuraklat",
    // "ozellikYaz deinterlace=yes", "ozellikOku video-frame-info/interlaced", ...
    QStringList cagrilar;
    // Answers to reads, per property, taken in turn; the last one repeats. No entry: a failure.
    QHash<QString, std::deque<std::optional<QString>>> okumalar;
    // Properties whose writes fail.
    QStringList yazilamayanlar;
    // Makes ac report failure; the call is still recorded.
    bool acilamaz = false;
    // Reads wait for `okumalariBirak` instead of answering at the next turn of the event loop.
    bool okumaBeklet = false;
    bool libmpv = true;
    // The last value written successfully to each property; refused writes appear only in
    // cagrilar.
    QHash<QString, QString> yazilanlar;

    // The prefix is escaped and anchored, so characters such as "." or "/" match literally and
    // only at the start of a line.
    QStringList cagrilarBaslayan(const QString &onEk) const { return cagrilar.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(onEk))); }

    QCoro::Task<bool> ac(QString adres, AkisBasliklari basliklar, std::optional<double> baslangicSn = std::nullopt) override {
        QString satir = QStringLiteral("ac ") + adres;
        for (const auto &[ad, deger] : basliklar) satir += QLatin1Char(' ') + ad + QLatin1Char('=') + deger;
        if (baslangicSn) satir += QStringLiteral(" start=") + QString::number(*baslangicSn);
        cagrilar << satir;
        // Taken before the suspension, so changing acilamaz afterwards affects only later calls.
        const bool basarili = !acilamaz;
        co_await SiradaDevam{};
        co_return basarili;
    }
    void oynatDuraklat() override {
        cagrilar << QStringLiteral("oynatDuraklat");
        // Goes through oynuyorYap so that the state and the signal change together, as when the
        // test raises the event.
        oynuyorYap(!_durum.oynuyor);
    }
    void durdur() override { cagrilar << QStringLiteral("durdur"); }
    // The position does not move by itself; a test that needs it to follow calls konumAyarla.
    void ara(double saniye) override { cagrilar << QStringLiteral("ara ") + QString::number(saniye); }
    void sesAyarla(double ses) override {
        cagrilar << QStringLiteral("sesAyarla ") + QString::number(ses);
        // The state is stored before the signal, so a slot that reads it back sees the new value.
        _durum.ses = ses;
        emit sesDegisti(ses);
    }
    void hizAyarla(double hiz) override {
        cagrilar << QStringLiteral("hizAyarla ") + QString::number(hiz);
        _durum.hiz = hiz;
        emit hizDegisti(hiz);
    }
    void sesIziSec(QString id) override {
        cagrilar << QStringLiteral("sesIziSec ") + id;
        _durum.sesIzi = id;
        emit seciliIzDegisti();
    }
    void altyaziIziSec(QString id) override {
        cagrilar << QStringLiteral("altyaziIziSec ") + id;
        _durum.altyaziIzi = id;
        emit seciliIzDegisti();
    }
    QCoro::Task<bool> ozellikYaz(QString ad, QString deger) override {
        cagrilar << QStringLiteral("ozellikYaz ") + ad + QLatin1Char('=') + deger;
        const bool basarili = !yazilamayanlar.contains(ad);
        if (basarili) yazilanlar.insert(ad, deger);
        co_await SiradaDevam{};
        co_return basarili;
    }
    QCoro::Task<std::optional<QString>> ozellikOku(QString ad) override {
        cagrilar << QStringLiteral("ozellikOku ") + ad;
        std::optional<QString> cevap;
        auto it = okumalar.find(ad);
        if (it != okumalar.end() && !it->empty()) {
            cevap = it->front();
            // The last answer is never removed: a script of "a", "b" gives "a", "b", "b". An empty
            // optional in the script is a failed read at that turn.
            if (it->size() > 1) it->pop_front();
        }
        // The answer is already chosen, so held reads keep the script's order; clearing the flag
        // later does not release them.
        if (okumaBeklet)
            co_await Tutulan{this};
        else
            co_await SiradaDevam{};
        co_return cevap;
    }
    bool mpvMi() const override { return libmpv; }

    void okumalariBirak() {
        // The list is emptied before anything resumes, because a resumed caller may start another
        // held read. That read joins the new list and waits for the next release, and the loop's
        // own list is not changed under it.
        for (auto h : std::exchange(_tutulanlar, {})) h.resume();
    }

    // -- events, raised by the test
    void oynuyorYap(bool oynuyor) {
        _durum.oynuyor = oynuyor;
        emit oynuyorDegisti(oynuyor);
    }
    void bitir() {
        _durum.bitti = true;
        emit tamamlandi(true);
    }
    // The connection was cut before the stream's end.
    void kes() {
        _durum.bitti = true;
        emit tamamlandi(true, true);
    }
    void hataVer(const QString &metin) { emit hata(metin); }
    void konumAyarla(qint64 ms) {
        _durum.konumMs = ms;
        emit konumDegisti(ms);
    }
    void tamponAyarla(bool tampon) {
        _durum.tamponlaniyor = tampon;
        emit tamponDegisti(tampon);
    }
    void sureAyarla(qint64 ms) {
        _durum.sureMs = ms;
        emit sureDegisti(ms);
    }
    void resimAyarla(int genislik, int yukseklik) {
        _durum.genislik = genislik;
        _durum.yukseklik = yukseklik;
        emit resimBoyutuDegisti(genislik, yukseklik);
    }
    void izleriAyarla(QList<Iz> ses, QList<Iz> altyazi, QString seciliSes = QStringLiteral("auto")) {
        _durum.sesIzleri = std::move(ses);
        _durum.altyaziIzleri = std::move(altyazi);
        _durum.sesIzi = std::move(seciliSes);
        emit izlerDegisti();
    }

private:
    // Resumes the caller from the event loop.
    struct SiradaDevam {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const {
            // The queued call runs on a later turn of the event loop, even when made from the same
            // thread, so a test must process events before the caller goes on.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
        }
        void await_resume() const noexcept {}
    };
    struct Tutulan {
        SahteOynatici *o;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const { o->_tutulanlar.push_back(h); }
        void await_resume() const noexcept {}
    };
    // Callers suspended in held reads, in call order, which is also the order in which they are
    // resumed.
    std::vector<std::coroutine_handle<>> _tutulanlar;
};
