// The video view: draws a MpvOynatici's picture through libmpv's OpenGL render API, with a fit
// mode and a bottom margin for subtitles, and keeps the display awake while the picture plays.
// It has no controls of its own.
#pragma once

#include "oynatici/medya_oynatici.h"

#include <QPointer>
#include <QQuickFramebufferObject>

#include <memory>

class VideoKoprusu;

class VideoGorunum : public QQuickFramebufferObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MedyaOynatici *oynatici READ oynatici WRITE oynaticiAyarla NOTIFY oynaticiDegisti)
    // "sigdir" (whole picture, bars), "doldur" (covers the view, cropped), "uzat" (stretched)
    Q_PROPERTY(QString kip READ kip WRITE kipAyarla NOTIFY kipDegisti)
    // Distance of the subtitles from the bottom, in the library's units (a 720-line picture).
    Q_PROPERTY(int altyaziBoslugu READ altyaziBoslugu WRITE altyaziBosluguAyarla NOTIFY altyaziBosluguDegisti)
    // Frames drawn so far (tests and diagnostics).
    Q_PROPERTY(int kareSayisi READ kareSayisi NOTIFY kareCizildi)
public:
    explicit VideoGorunum(QQuickItem *ebeveyn = nullptr);
    ~VideoGorunum() override;

    MedyaOynatici *oynatici() const { return _oynatici; }
    void oynaticiAyarla(MedyaOynatici *o);
    QString kip() const { return _kip; }
    void kipAyarla(const QString &kip);
    int altyaziBoslugu() const { return _altyaziBoslugu; }
    void altyaziBosluguAyarla(int bosluk);
    int kareSayisi() const { return _kareSayisi; }

    Renderer *createRenderer() const override;

Q_SIGNALS:
    void oynaticiDegisti();
    void kipDegisti();
    void altyaziBosluguDegisti();
    void kareCizildi();

private Q_SLOTS:
    void _kareGeldi();
    void _uyanikGuncelle();

private:
    friend class VideoCizici;
    void _kipUygula();
    void _boslukUygula();

    QPointer<MedyaOynatici> _oynatici;
    QString _kip = QStringLiteral("sigdir");
    int _altyaziBoslugu = 22;
    int _kareSayisi = 0;
    bool _uyanik = false;
    std::shared_ptr<VideoKoprusu> _kopru;
};

// Keeps the display from blanking while any holder wants it. Windows: the thread execution
// state; Linux: the desktop's screen-saver inhibition over D-Bus.
class EkranUyanik {
public:
    static void tut(const void *sahip);
    static void birak(const void *sahip);
    static bool tutuluyor();
};
