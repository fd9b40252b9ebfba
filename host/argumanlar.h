// Command-line arguments for the application library: every argument after the program
// name as UTF-8; one that is not valid UTF-8 is passed as an empty text.
#pragma once

#include <QStringDecoder>

#include <string>
#include <vector>

inline std::vector<std::string> utf8Argumanlar(int argc, const char *const *argv) {
    std::vector<std::string> sonuc;
    for (int i = 1; i < argc; ++i) {
        QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString metin = cozucu.decode(QByteArrayView(argv[i]));
        sonuc.push_back(cozucu.hasError() ? std::string() : std::string(argv[i]));
        Q_UNUSED(metin);
    }
    return sonuc;
}
