// The live TV screen's catch-up part. Times are instants; the archive addresses write them in
// the server's zone (Arsiv), the view shows them in local time.
#include "canli_arsiv.h"

#include "canli_ekran.h"

#include "temel/ayrik.h"
#include "temel/dil.h"
#include "temel/saat.h"

#include <QDebug>

#include <algorithm>

namespace {

QDateTime simdi() {
    return Saat::gecerli().tarih();
}

QString sure(qint64 sn) {
    sn = std::max<qint64>(0, sn);
    const qint64 s = sn / 3600, d = (sn / 60) % 60, n = sn % 60;
    const QString dn = QStringLiteral("%1:%2").arg(s > 0 ? QString::number(d).rightJustified(2, u'0') : QString::number(d))
                           .arg(QString::number(n).rightJustified(2, u'0'));
    return s > 0 ? QString::number(s) + u':' + dn : dn;
}

}  // namespace

CanliArsiv::CanliArsiv(CanliEkran &ekran) : QObject(&ekran), _e(ekran) {
    connect(_e.oynatma()->oynatici(), &MedyaOynatici::konumDegisti, this, &CanliArsiv::konumGeldi);
}

QDateTime CanliArsiv::_dakikaya(const QDateTime &an) {
    const qint64 sn = an.toSecsSinceEpoch();
    return QDateTime::fromSecsSinceEpoch(sn - ((sn % 60) + 60) % 60, QTimeZone::utc());
}

QString CanliArsiv::saatler() const {
    if (!_program) return {};
    const auto hm = [](const QDateTime &an) { return an.toLocalTime().toString(QStringLiteral("HH:mm")); };
    return hm(_program->bas) + QStringLiteral(" – ") + hm(_program->son);
}

double CanliArsiv::konumSn() const {
    if (!_program) return 0;
    return std::clamp(double(_program->bas.msecsTo(_akisBasi) + _konumMs) / 1000.0, 0.0, sureSn());
}

QString CanliArsiv::konumMetni() const {
    if (!_program) return {};
    return sure(qint64(konumSn())) + QStringLiteral(" / ") + sure(qint64(sureSn()));
}

bool CanliArsiv::oynat(const Program &program, const QList<Program> &liste, std::optional<QDateTime> bas) {
    if (_e.kapandiMi() || !_e.oynatma()->oynayan()) return false;
    _arsiv = Arsiv::hesaptan();
    if (!_arsiv) return false;
    _program = program;
    if (&liste != &_liste) _liste = liste;
    _akisBasi = _dakikaya(bas ? std::clamp(*bas, program.bas, program.son) : program.bas);
    _bicim = ArsivBicimSecici::ortak().ilk(_arsiv->taban());
    _ac();
    return true;
}

void CanliArsiv::_ac() {
    _konumMs = 0;
    _bicimDenendi = false;
    qDebug().noquote() << QStringLiteral("canlı: arşivden (%1, %2, %3 biçimi)")
                              .arg(_program->baslik, _akisBasi.toString(Qt::ISODate),
                                   _bicim == ArsivBicimi::Yol ? QStringLiteral("yol") : QStringLiteral("sorgu"));
    Q_EMIT degisti();
    Q_EMIT konumDegisti();
    _e.oynatma()->yenidenAc();
}

void CanliArsiv::basaSar() {
    if (_e.kapandiMi() || !_e.oynatma()->oynayan()) return;
    const Kanal &kanal = *_e.oynatma()->oynayan();
    const QDateTime an = simdi();
    if (kanal.arsiv) {
        for (const QList<Program> *liste : {&_e.rehber()->akisListesi(), &_e.rehber()->kisaListe()}) {
            for (const Program &p : *liste)
                if (Arsiv::basaSarilabilir(kanal, p, an)) {
                    const QList<Program> kopya = *liste;
                    if (oynat(p, kopya)) return;
                }
        }
    }
    _e._bildir(dil(QStringLiteral("Bu kanalın arşivi yok")));
}

void CanliArsiv::birak() {
    if (!_program) return;
    _program.reset();
    _liste.clear();
    _konumMs = 0;
    Q_EMIT degisti();
    Q_EMIT konumDegisti();
}

void CanliArsiv::canliyaDon() {
    if (!_program || _e.kapandiMi()) return;
    birak();
    _e.oynatma()->yenidenAc();
}

std::optional<QString> CanliArsiv::adres(bool konumdan) {
    if (!_program || !_arsiv || !_e.oynatma()->oynayan()) return std::nullopt;
    if (konumdan) {
        _akisBasi = _dakikaya(_program->bas.addMSecs(qint64(konumSn() * 1000)));
        _konumMs = 0;
    }
    return _arsiv->adres(_bicim, *_e.oynatma()->oynayan(), *_program, _akisBasi);
}

void CanliArsiv::konumGeldi(qint64 ms) {
    if (!_program) return;
    _konumMs = ms;
    Q_EMIT konumDegisti();
    // Positions of a stream still being opened are the old stream's. The programme's end goes
    // by time: archive streams may run on past it.
    if (_e.oynatma()->acilisSuruyor() || ms <= 0) return;
    if (!_bicimDenendi) {
        _bicimDenendi = true;
        ArsivBicimSecici::ortak().calisti(_arsiv->taban(), _bicim);
        qDebug().noquote() << QStringLiteral("canlı: arşiv oynuyor (%1 ms)").arg(ms);
    }
    if (konumSn() >= sureSn()) _sonraki();
}

bool CanliArsiv::hataGeldi() {
    if (!_program) return false;
    // An error while the next open is still in flight is the last stream's (libmpv may report a
    // refused open more than once).
    if (_e.oynatma()->acilisSuruyor()) return true;
    // A stream that has played is reconnected as a live one is.
    if (_bicimDenendi) return false;
    const std::optional<ArsivBicimi> diger = ArsivBicimSecici::ortak().basarisiz(_arsiv->taban(), _bicim);
    if (diger) {
        _bicim = *diger;
        qDebug().noquote() << QStringLiteral("canlı: arşiv adresi açılmadı, öteki biçim deneniyor");
        _ac();
    } else {
        _e._bildir(dil(QStringLiteral("Program arşivden açılamadı")));
        canliyaDon();
    }
    return true;
}

bool CanliArsiv::bittiGeldi() {
    if (!_program || !_bicimDenendi) return false;
    // Within a minute of the programme's end is its end (the address gives whole minutes).
    if (konumSn() + 60 < sureSn()) return false;
    _sonraki();
    return true;
}

void CanliArsiv::_sonraki() {
    const Program biten = *_program;
    const Kanal kanal = *_e.oynatma()->oynayan();
    const QDateTime an = simdi();
    for (const Program &p : _liste) {
        if (p.bas < biten.son || p == biten) continue;
        if (Arsiv::oynatilabilir(kanal, p, an) || Arsiv::basaSarilabilir(kanal, p, an)) {
            const QList<Program> liste = _liste;
            if (oynat(p, liste)) return;
        }
        break;
    }
    canliyaDon();
}

void CanliArsiv::atla(int saniye) {
    if (!_program || _e.kapandiMi()) return;
    const double hedef = std::clamp(konumSn() + saniye, 0.0, std::max(0.0, sureSn() - 1));
    ayrikCalistir(_atla(hedef), "archive seek");
}

// Within the open stream when libmpv can seek in it and the instant is in it; otherwise the
// stream is opened again at the minute of the instant.
QCoro::Task<> CanliArsiv::_atla(double hedefSn) {
    const Program program = *_program;
    const double akistaSn = hedefSn - double(program.bas.msecsTo(_akisBasi)) / 1000.0;
    bool arar = false;
    if (akistaSn >= 0 && _e.oynatma()->oynatici()->mpvMi()) {
        auto ben = _e._bekci();
        auto okuma = _e.oynatma()->oynatici()->ozellikOku(QStringLiteral("seekable"));
        const std::optional<QString> aranabilir = co_await okuma;
        if (!ben || !_program || *_program != program) co_return;
        arar = aranabilir == u"yes";
    }
    if (arar) {
        _e.oynatma()->oynatici()->ara(akistaSn);
        _konumMs = qint64(akistaSn * 1000);
        Q_EMIT konumDegisti();
        co_return;
    }
    const QList<Program> liste = _liste;
    oynat(program, liste, program.bas.addMSecs(qint64(hedefSn * 1000)));
}
