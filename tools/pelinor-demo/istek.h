// Reading requests and writing answers, shared by every route of the demo provider.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <string_view>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

using Alanlar = QList<QPair<QString, QString>>;

// Decodes "a=1&b=x+y%21" (application/x-www-form-urlencoded): "+" is a space, %XX a byte,
// names and values UTF-8. Pairs keep their order; a part without "=" has an empty value.
Alanlar formCoz(std::string_view metin);

// The form fields of the body; empty when the body is not application/x-www-form-urlencoded.
Alanlar govdeAlanlari(const httplib::Request &istek);
// The raw query string of the request target (without "?"), and its decoded fields.
std::string_view sorguMetni(const httplib::Request &istek);
Alanlar sorguAlanlari(const httplib::Request &istek);

// The first value of a field; empty when it is absent.
QString alan(const Alanlar &alanlar, QStringView ad);
bool alanVar(const Alanlar &alanlar, QStringView ad);

// Answers a JSON object, UTF-8.
void jsonYanit(httplib::Response &yanit, int durum, const QJsonObject &govde);
