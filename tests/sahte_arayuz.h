// A scripted stand-in for a screen's interface: records every request in order; pushed screens
// stay open and dialogs unanswered until the test closes or answers them.
#pragma once

#include "ortak/ekran_arayuzu.h"

#include <QCoro/QCoroSignal>
#include <QList>
#include <QSet>
#include <QHash>

class SahteArayuz : public EkranArayuzu {
    Q_OBJECT
public:
    struct Istek {
        QString tur;  // "it", "degistir", "kapat", "yigin", "sor", "bildir", "odakla"
        QString ad;   // screen, dialog, toast text or element name
        QVariantMap girdiler;
    };
    QList<Istek> istekler;

    QStringList turler() const {
        QStringList l;
        for (const auto &i : istekler) l << i.tur + u':' + i.ad;
        return l;
    }
    // The text of the last toast; empty when none was shown.
    QString sonBildirim() const {
        for (qsizetype i = istekler.size() - 1; i >= 0; --i)
            if (istekler[i].tur == u"bildir") return istekler[i].ad;
        return {};
    }
    int acikEkranSayisi() const { return int(_acik.size()); }
    int bekleyenSoruSayisi() const { return int(_sorular.size()); }

    // Closes the screen pushed last.
    void ekraniKapat() {
        if (_acik.isEmpty()) return;
        _kapanan.insert(_acik.takeLast());
        Q_EMIT degisti();
    }
    // Answers the dialog opened last.
    void yanitla(const QString &yanit) {
        if (_sorular.isEmpty()) return;
        _yanitlar.insert(_sorular.takeLast(), yanit);
        Q_EMIT degisti();
    }

    QCoro::Task<> it(QString ad, QVariantMap girdiler) override {
        istekler << Istek{QStringLiteral("it"), ad, girdiler};
        const int no = ++_no;
        _acik << no;
        while (!_kapanan.contains(no)) co_await qCoro(this, &SahteArayuz::degisti);
    }
    void degistir(QString ad, QVariantMap girdiler) override {
        istekler << Istek{QStringLiteral("degistir"), ad, girdiler};
    }
    void kapat() override { istekler << Istek{QStringLiteral("kapat"), {}, {}}; }
    // Recorded as "yigin" with the names joined by "," and the inputs under "girdiler".
    void yiginiKur(QStringList adlar, QVariantList girdiler) override {
        istekler << Istek{QStringLiteral("yigin"), adlar.join(u','), {{QStringLiteral("girdiler"), girdiler}}};
    }
    QCoro::Task<QString> sor(QString ad, QVariantMap girdiler) override {
        istekler << Istek{QStringLiteral("sor"), ad, girdiler};
        const int no = ++_no;
        _sorular << no;
        while (!_yanitlar.contains(no)) co_await qCoro(this, &SahteArayuz::degisti);
        QString yanit = _yanitlar.value(no);
        co_return yanit;
    }
    void bildir(QString metin) override { istekler << Istek{QStringLiteral("bildir"), metin, {}}; }
    void odakla(QString nesneAdi) override { istekler << Istek{QStringLiteral("odakla"), nesneAdi, {}}; }

Q_SIGNALS:
    void degisti();

private:
    int _no = 0;
    QList<int> _acik, _sorular;
    QSet<int> _kapanan;
    QHash<int, QString> _yanitlar;
};
