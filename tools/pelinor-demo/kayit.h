// The request log: one JSON object per line for every request, written before the answer
// leaves, so whoever got an answer finds its request in the file. Lines are flushed one by one
// and may be read while the server runs.
//
// Keys: "zaman" (UTC, ISO 8601 with milliseconds), "yontem", "yol", "sorgu" (raw query string,
// without "?"), "basliklar" (name to value; a repeated header's values joined with ", "),
// "alanlar" (decoded form fields of the body; a repeated field gives an array of its values),
// "uzunluk" (body length in bytes), "durum" (answer status), "istemci" (the client's address and
// port, telling connections apart) and, when the request names a device, "mac".
#pragma once

#include <QString>

#include <cstdio>
#include <mutex>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

class Kayit {
public:
    Kayit() = default;
    Kayit(const Kayit &) = delete;
    Kayit &operator=(const Kayit &) = delete;
    ~Kayit();

    // Opens the file for appending; false, with the reason, when it cannot be opened.
    bool ac(const QString &yol, QString *hata);
    void yaz(const httplib::Request &istek, const httplib::Response &yanit);
    // Closes the file after the line being written, if any; later requests are not logged.
    void kapat();

private:
    std::mutex _kilit;
    std::FILE *_dosya = nullptr;
    bool _etkin = false;  // set by ac() before the server starts
};
