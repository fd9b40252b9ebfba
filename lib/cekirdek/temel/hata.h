// A failure that reaches the screen that asked: its text is shown (translated where it is an
// interface text, and masked, since it may hold a server address).
#pragma once

#include <QString>
#include <stdexcept>

class Hata : public std::runtime_error {
public:
    explicit Hata(const QString &metin) : std::runtime_error(metin.toStdString()), _metin(metin) {}
    const QString &metin() const { return _metin; }

private:
    QString _metin;
};
