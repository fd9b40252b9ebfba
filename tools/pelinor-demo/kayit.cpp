/*
 * Appends one JSON object per line to a log file for each HTTP request and its answer. Nothing is
 * recorded until the file has been opened successfully. A record is built from the request's
 * headers, body fields and query before the lock is taken, so the lock covers only the write, the
 * flush and the closing of the file.
 */
#include "kayit.h"

#include "istek.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

#include <cerrno>
#include <cstring>

Kayit::~Kayit() {
    kapat();
}

void Kayit::kapat() {
    std::lock_guard kilit(_kilit);
    if (_dosya) std::fclose(_dosya);
    // Cleared so that a second call, such as the destructor's after an explicit close, does not
    // close the same handle twice.
    _dosya = nullptr;
}

bool Kayit::ac(const QString &yol, QString *hata) {
    // Append mode keeps the lines of earlier runs. On failure `hata` is written unconditionally,
    // so it must not be null.
    _dosya = std::fopen(QFile::encodeName(yol).constData(), "a");
    if (!_dosya) {
        *hata = QStringLiteral("cannot open %1: %2").arg(yol, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    _etkin = true;
    return true;
}

void Kayit::yaz(const httplib::Request &istek, const httplib::Response &yanit) {
    if (!_etkin) return;
    QJsonObject basliklar;
    for (const auto &[ad, deger] : istek.headers) {
        // The server files the connection's addresses among the headers; the client sent none of them.
        if (ad == "REMOTE_ADDR" || ad == "REMOTE_PORT" || ad == "LOCAL_ADDR" || ad == "LOCAL_PORT") continue;
        const QString a = QString::fromStdString(ad), d = QString::fromStdString(deger);
        const QJsonValue onceki = basliklar.value(a);
        // A repeated header is joined into one string: "a" then "b" gives "a, b".
        basliklar.insert(a, onceki.isString() ? onceki.toString() + QStringLiteral(", ") + d : d);
    }
    const Alanlar govde = govdeAlanlari(istek);
    QJsonObject alanlar;
    for (const auto &[ad, deger] : govde) {
        const QJsonValue onceki = alanlar.value(ad);
        if (onceki.isUndefined()) {
            alanlar.insert(ad, deger);
        } else {
            // A field sent once stays a plain value; the first repeat wraps it in an array. So 1,
            // 2, 3 under one name goes from "1" to ["1","2"] to ["1","2","3"].
            QJsonArray dizi = onceki.isArray() ? onceki.toArray() : QJsonArray{onceki};
            dizi.append(deger);
            alanlar.insert(ad, dizi);
        }
    }
    const std::string_view sorgu = sorguMetni(istek);
    QJsonObject satir{
        {QStringLiteral("zaman"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("yontem"), QString::fromStdString(istek.method)},
        {QStringLiteral("yol"), QString::fromStdString(istek.path)},
        // The path as sent, before decoding (an account's encoded "/" shows only here).
        {QStringLiteral("hedef"), QString::fromStdString(istek.target.substr(0, istek.target.find('?')))},
        {QStringLiteral("sorgu"), QString::fromUtf8(sorgu.data(), static_cast<qsizetype>(sorgu.size()))},
        {QStringLiteral("basliklar"), basliklar},
        {QStringLiteral("alanlar"), alanlar},
        {QStringLiteral("uzunluk"), static_cast<qint64>(istek.body.size())},
        {QStringLiteral("durum"), yanit.status},
        {QStringLiteral("istemci"), QStringLiteral("%1:%2").arg(QString::fromStdString(istek.remote_addr)).arg(istek.remote_port)},
    };
    // The body's value wins over the query's; with neither, the record has no "mac" key.
    QString mac = alan(govde, u"mac");
    if (mac.isEmpty()) mac = alan(sorguAlanlari(istek), u"mac");
    if (!mac.isEmpty()) satir.insert(QStringLiteral("mac"), mac);

    // Compact output escapes line breaks inside strings, so a record never spans two lines.
    const QByteArray metin = QJsonDocument(satir).toJson(QJsonDocument::Compact) + '\n';
    std::lock_guard kilit(_kilit);
    // `_etkin` stays set after closing, so a late call gets this far and its record is dropped.
    if (!_dosya) return;
    std::fwrite(metin.constData(), 1, static_cast<size_t>(metin.size()), _dosya);
    std::fflush(_dosya);
}
