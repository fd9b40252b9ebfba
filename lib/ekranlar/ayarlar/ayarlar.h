// What other screens open of the settings (the settings screen behind its password, the update
// dialog and the automatic update check), the password dialog every caller shares, and the row
// builders of the settings tabs.
#pragma once

#include "ortak/ekran_arayuzu.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <utility>

namespace ayarlar {

// The update dialog over the calling screen; completes when it has closed. `kendiliginden`: opened
// by the automatic check, not by the user ("Kapat" keeps the focus).
QCoro::Task<> guncellemePenceresi(QPointer<EkranArayuzu> arayuz, bool kendiliginden = false);
// The automatic update check, once per run of the program: opens the update dialog when an
// update is offered and the calling screen still exists. Failures pass in silence.
QCoro::Task<> otomatikGuncellemeDenetle(QPointer<EkranArayuzu> arayuz);
// Whether the automatic check has run in this process (never reset by the program).
inline bool _otomatikDenetlendi = false;
// Opens the settings on tab `sekme` behind the settings password; completes when they have
// closed, or when the password was refused or cancelled. One at a time: a call while another
// is under way (its dialog or its screen open, its caller still there) does nothing.
QCoro::Task<> ayarlarAc(QPointer<EkranArayuzu> arayuz, int sekme = 0);
// Whether an item may be opened: at once when it is not of an adult category (`yetiskin`
// false), with adult content on or with no settings password set; otherwise when the settings
// password is entered ("Şifre yanlış" when it does not match; a cancel gives false and says
// nothing).
QCoro::Task<bool> yetiskinIzni(QPointer<EkranArayuzu> arayuz, bool yetiskin);

// The password dialog (SifrePenceresi.qml) titled `baslik`: the digits entered (possibly none),
// or nothing when it was cancelled. With `ikiKez` the password is asked twice.
QCoro::Task<std::optional<QString>> _SifreSor(QPointer<EkranArayuzu> arayuz, QString baslik, bool ikiKez);

// Whether `girilen` matches the settings password. A password still kept in plain text by an
// older version is stored as its digest once it has matched.
QCoro::Task<bool> _sifreTutar(QString girilen);

// -- the dialog's rules, shared by SifrePenceresi.qml and the tests
// The message that keeps the dialog open on "Tamam" (a Turkish key), empty when it may close.
QString _sifreEngeli(const QString &birinci, const QString &ikinci, bool ikiKez);
// Whether a field may hold `metin`: ASCII digits only, at most 8.
bool _sifreGecerli(const QString &metin);
// How the dialog answers "Tamam" with `metin`, and how that answer is read back; the empty
// answer of a cancelled dialog reads as nothing.
QString _sifreYaniti(const QString &metin);
std::optional<QString> _sifreCoz(const QString &yanit);

// One row of a settings tab, as the builders make it. `tur` tells the view what it draws:
// "baslik" (bold green heading), "aciklama" (grey line), "metin" (white line), "tablo" (label and
// copyable value), "anahtar" (switch with title and description), "secenekler" (chips),
// "dugmeler" (red buttons from the left), "kategori" (a category of the categories tab: text,
// ▲, ▼), "durum" (the update check's spinner or outcome; `deger`: checking, `aciklama` "hata":
// a failure, in the error colour, "yesil": in green), "ilerleme" (the download's bar, `secili` per mille, and its text).
struct Satir {
    QString tur;
    QString metin;       // heading, line, switch or table label, category text
    QString aciklama;    // switch description, table value
    bool deger = false;  // switch state; a hidden category
    QStringList etiketler;                // chips, buttons
    int secili = -1;                      // the selected chip; -1: none
    QList<bool> etkin;                    // per control: it can be used (and focused)
    std::function<void(int)> eylem;       // control `i` used
    QVariantMap harita() const;
    // Controls that can be focused; empty: the row is passed over by the keys.
    QList<int> odaklanir() const;
};

Satir _ayarBaslik(const QString &metin);
Satir _aciklama(const QString &metin);
Satir _metin(const QString &metin);
Satir _tablo(const QString &etiket, const QString &deger);
Satir _anahtar(const QString &baslik, const QString &aciklama, bool deger, std::function<void(bool)> eylem);
// Chips for (value, label) pairs; the one whose value equals `deger` is selected.
Satir _secenekler(const QList<std::pair<QVariant, QString>> &secenekler, const QVariant &deger,
                  std::function<void(QVariant)> eylem);
// Red buttons, placed from the left edge.
Satir _sol(const QList<std::pair<QString, std::function<void()>>> &dugmeler);

}  // namespace ayarlar

// The password dialog's view of its rules.
class SifreKurali : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    Q_INVOKABLE QString engel(const QString &birinci, const QString &ikinci, bool ikiKez) const {
        return ayarlar::_sifreEngeli(birinci, ikinci, ikiKez);
    }
    Q_INVOKABLE QString yanit(const QString &metin) const { return ayarlar::_sifreYaniti(metin); }
};
