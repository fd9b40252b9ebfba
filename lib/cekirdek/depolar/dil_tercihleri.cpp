/*
 * Answers which audio and subtitle languages to try for a title, and records each new pick both
 * for that title and as the default. The stored text is read on first use: the public methods go
 * through `_yukle` before they touch the fields, since saving without it would overwrite the
 * stored choices with an almost empty set. Both directions of a pick pass through `temiz`, so
 * stored and newly picked codes have the same form and can be compared directly.
 */
#include "depolar/dil_tercihleri.h"

#include "depolar/tercihler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kAnahtar = QStringLiteral("dilTercihleri");

// A language code as kept: letters, digits and dashes, at most 16 of them (what streams carry:
// "tur", "eng", "pt-BR"); anything else is not a language.
QString temiz(const QString &dil) {
    // Lower case makes "pt-BR" and "pt-br" the same language. A code such as "en_US" is refused
    // for its underscore, and the empty result means no language to the callers.
    const QString d = dil.trimmed().toLower();
    if (d.isEmpty() || d.size() > 16) return {};
    for (const QChar c : d)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-') return {};
    return d;
}

// With "eng" for the title and "tur" as default this gives "eng", "tur"; when both are "tur" it
// gives a single "tur", so no language is tried twice.
QStringList sira(const QString &ilk, const QString &ikinci) {
    QStringList l;
    if (!ilk.isEmpty()) l << ilk;
    if (!ikinci.isEmpty() && ikinci != ilk) l << ikinci;
    return l;
}

QJsonObject nesne(const DilSecimi &d) {
    QJsonObject o;
    if (!d.ses.isEmpty()) o.insert(QStringLiteral("ses"), d.ses);
    if (!d.altyazi.isEmpty()) o.insert(QStringLiteral("altyazi"), d.altyazi);
    return o;
}

DilSecimi secim(const QJsonValue &v) {
    const QJsonObject o = v.toObject();
    return DilSecimi{temiz(o.value(QStringLiteral("ses")).toString()), temiz(o.value(QStringLiteral("altyazi")).toString())};
}

}  // namespace

void DilTercihleri::_yukle() {
    if (_yuklendi) return;
    _yuklendi = true;
    _oku(Tercihler::ortak().oku(kAnahtar));
}

void DilTercihleri::_oku(const QString &metin) {
    _varsayilan = {};
    _basliklar.clear();
    // A text that does not parse yields an empty object, so the steps below find nothing and both
    // the default and the titles stay empty.
    const QJsonObject kok = QJsonDocument::fromJson(metin.toUtf8()).object();
    _varsayilan = secim(kok.value(QStringLiteral("varsayilan")));
    const QJsonObject basliklar = kok.value(QStringLiteral("basliklar")).toObject();
    // Stored oldest first; QJsonObject sorts its keys, so the order travels in "sira".
    for (const QJsonValue &a : kok.value(QStringLiteral("sira")).toArray()) {
        const QString anahtar = a.toString();
        const DilSecimi d = secim(basliklar.value(anahtar));
        // Only titles listed in "sira" are taken over, and one whose two languages are both empty
        // after `temiz` is dropped, so it uses no place under the limit.
        if (!anahtar.isEmpty() && d != DilSecimi{}) _basliklar.ekle(anahtar, d);
    }
    while (_basliklar.size() > kBaslikSiniri) _basliklar.ilkiniSil();
}

QString DilTercihleri::_metin() {
    QJsonObject basliklar;
    QJsonArray sira;
    for (const QString &a : _basliklar.keys()) {
        basliklar.insert(a, nesne(_basliklar.value(a)));
        sira.append(a);
    }
    const QJsonObject kok{{QStringLiteral("varsayilan"), nesne(_varsayilan)},
                          {QStringLiteral("basliklar"), basliklar},
                          {QStringLiteral("sira"), sira}};
    return QString::fromUtf8(QJsonDocument(kok).toJson(QJsonDocument::Compact));
}

void DilTercihleri::_bosalt() {
    _yuklendi = false;
    _varsayilan = {};
    _basliklar.clear();
}

void DilTercihleri::_yaz() {
    Tercihler::acikOlanaYaz(kAnahtar, _metin());
}

QStringList DilTercihleri::sesDilleri(const QString &anahtar) {
    _yukle();
    return sira(_basliklar.value(anahtar).ses, _varsayilan.ses);
}

QStringList DilTercihleri::altyaziDilleri(const QString &anahtar) {
    _yukle();
    return sira(_basliklar.value(anahtar).altyazi, _varsayilan.altyazi);
}

void DilTercihleri::sesSecildi(const QString &anahtar, const QString &dil) {
    const QString d = temiz(dil);
    // "no" stands for subtitles switched off and has no meaning for sound, so it is refused here
    // but accepted by `altyaziSecildi`.
    if (anahtar.isEmpty() || d.isEmpty() || d == kAltyaziYok) return;
    _yukle();
    // Starting from the title's present record keeps its subtitle choice when only the sound
    // changes.
    DilSecimi s = _basliklar.value(anahtar);
    s.ses = d;
    _basliklar.remove(anahtar);  // the newest choice goes to the end
    _basliklar.ekle(anahtar, s);
    while (_basliklar.size() > kBaslikSiniri) _basliklar.ilkiniSil();
    _varsayilan.ses = d;
    _yaz();
}

void DilTercihleri::altyaziSecildi(const QString &anahtar, const QString &dil) {
    const QString d = temiz(dil);
    if (anahtar.isEmpty() || d.isEmpty()) return;
    _yukle();
    DilSecimi s = _basliklar.value(anahtar);
    s.altyazi = d;
    // Removed and added again so that the title becomes the newest; the limit below drops titles
    // from the front, the ones picked longest ago.
    _basliklar.remove(anahtar);
    _basliklar.ekle(anahtar, s);
    while (_basliklar.size() > kBaslikSiniri) _basliklar.ilkiniSil();
    _varsayilan.altyazi = d;
    _yaz();
}

DilSecimi DilTercihleri::varsayilan() {
    _yukle();
    return _varsayilan;
}

qsizetype DilTercihleri::baslikSayisi() {
    _yukle();
    return _basliklar.size();
}

void DilTercihleri::temizle() {
    // Loading first sets the loaded flag, so a later read does not bring back choices from before
    // the clearing.
    _yukle();
    _varsayilan = {};
    _basliklar.clear();
    _yaz();
}
