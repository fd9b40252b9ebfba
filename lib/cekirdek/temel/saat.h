// The clock and timer service. Every timer of the program goes through it, so that tests can
// replace the real clock with a virtual one and run minutes of retries and polls instantly.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

class Saat;

// A timer bound to the clock that is current when it is started. Single-shot by default.
class Zamanlayici : public QObject {
    Q_OBJECT
public:
    explicit Zamanlayici(QObject *ebeveyn = nullptr);
    ~Zamanlayici() override;

    void tekSeferlikAyarla(bool tek) { _tek = tek; }
    bool tekSeferlikMi() const { return _tek; }
    int aralik() const { return _aralik; }
    bool etkinMi() const { return _etkin; }

    // (Re)starts the timer; it fires `doldu` after `ms` milliseconds (every `ms` when repeating).
    void baslat(int ms);
    void durdur();

Q_SIGNALS:
    void doldu();

private:
    friend class Saat;
    friend class GercekSaat;
    friend class SanalSaat;
    void _doldu();

    bool _tek = true;
    bool _etkin = false;
    int _aralik = 0;
    qint64 _vakit = 0;       // when it is due, on the virtual clock
    quint64 _sira = 0;       // tie-breaker: earlier starts fire first
    Saat *_saat = nullptr;   // the clock it was started on
    QTimer *_qt = nullptr;   // used by the real clock only
};

class Saat {
public:
    virtual ~Saat();

    // The clock in use; the real one unless a test installed another.
    static Saat &gecerli();
    // Installs `saat` as the current clock (nullptr restores the real clock). Not owned.
    static void ayarla(Saat *saat);

    // Milliseconds on a monotonic clock.
    virtual qint64 simdiMs() const = 0;
    // Wall-clock time.
    virtual QDateTime tarih() const = 0;

    // Completes after `ms` milliseconds on the current clock.
    static QCoro::Task<> bekle(int ms);

protected:
    friend class Zamanlayici;
    virtual void _kur(Zamanlayici *z) = 0;
    virtual void _birak(Zamanlayici *z) = 0;
};

class GercekSaat final : public Saat {
public:
    qint64 simdiMs() const override;
    QDateTime tarih() const override;

protected:
    void _kur(Zamanlayici *z) override;
    void _birak(Zamanlayici *z) override;
};

// Virtual time for tests: nothing fires until `ilerlet` moves the clock on.
class SanalSaat final : public Saat {
public:
    explicit SanalSaat(QDateTime baslangic = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    ~SanalSaat() override;

    qint64 simdiMs() const override { return _simdi; }
    QDateTime tarih() const override { return _baslangic.addMSecs(_simdi); }

    // Moves time on by `ms`, firing every timer that falls due, in order of due time.
    // Events posted by the fired timers are delivered between steps.
    void ilerlet(qint64 ms);
    // Number of running timers (for tests).
    int etkinSayisi() const { return int(_bekleyenler.size()); }

protected:
    void _kur(Zamanlayici *z) override;
    void _birak(Zamanlayici *z) override;

private:
    QDateTime _baslangic;
    qint64 _simdi = 0;
    quint64 _sayac = 0;
    std::vector<QPointer<Zamanlayici>> _bekleyenler;
};
