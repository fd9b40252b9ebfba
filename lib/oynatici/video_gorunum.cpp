/*
 * Draws libmpv's picture inside a Qt Quick item and keeps the display awake while it plays.
 * VideoGorunum belongs to the interface thread; its VideoCizici works on the render thread, takes
 * the player's core in synchronize() and builds a render context on it in render(). A new frame
 * travels the other way: libmpv calls VideoKoprusu, which queues _kareGeldi() on the item, and
 * that requests the next render. EkranUyanik merges all holders into one keep-awake request to the
 * system.
 */
#include "oynatici/video_gorunum.h"

#include "temel/ayrik.h"
#include "oynatici/mpv_oynatici.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSet>

#include <mpv/render_gl.h>

#include <mutex>

#ifdef Q_OS_WIN
#include "platform/platform.h"
#else
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusMessage>
#endif

// Lets libmpv's threads reach the item safely: the item forgets itself here before it goes.
class VideoKoprusu {
public:
    explicit VideoKoprusu(VideoGorunum *g) : _gorunum(g) {}
    // Waits on the lock for a kareVar() in progress; once this returns, no further call can reach
    // the item.
    void unut() {
        std::lock_guard k(_kilit);
        _gorunum = nullptr;
    }
    void kareVar() {
        std::lock_guard k(_kilit);
        // Queued because libmpv calls from its own threads, while the item may only be touched on
        // the interface thread, and because an update callback must not call back into libmpv.
        if (_gorunum) QMetaObject::invokeMethod(_gorunum, "_kareGeldi", Qt::QueuedConnection);
    }

private:
    std::mutex _kilit;
    VideoGorunum *_gorunum;
};

// Runs on the render thread with the scene graph's OpenGL context current.
class VideoCizici final : public QQuickFramebufferObject::Renderer {
public:
    explicit VideoCizici(std::shared_ptr<VideoKoprusu> kopru) : _kopru(std::move(kopru)) {}
    ~VideoCizici() override { _birak(); }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &boyut) override {
        return new QOpenGLFramebufferObject(boyut);
    }

    // Qt blocks the interface thread during this call, which is what allows reading the item and
    // its player from here. A player that isn't libmpv's gives a null core, and render() then
    // clears to black.
    void synchronize(QQuickFramebufferObject *item) override {
        auto *g = static_cast<VideoGorunum *>(item);
        auto *mpv = qobject_cast<MpvOynatici *>(g->_oynatici.data());
        std::shared_ptr<MpvCekirdek> yeni = mpv ? mpv->cekirdek() : nullptr;
        if (yeni != _cekirdek) {
            _birak();
            _cekirdek = std::move(yeni);
        }
    }

    void render() override {
        QOpenGLFramebufferObject *fbo = framebufferObject();
        if (_cekirdek && !_baglam) _kur();
        if (!_baglam) {
            // Nothing to show: clear to black.
            auto *gl = QOpenGLContext::currentContext()->functions();
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        mpv_opengl_fbo hedef{static_cast<int>(fbo->handle()), fbo->width(), fbo->height(), 0};
        int ters = 0;
        mpv_render_param parametreler[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &hedef},
            {MPV_RENDER_PARAM_FLIP_Y, &ters},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context_render(_baglam, parametreler);
        // libmpv changes OpenGL state that the scene graph relies on for drawing the rest of the
        // window.
        QQuickOpenGLUtils::resetOpenGLState();
    }

private:
    static void *_adres(void *, const char *ad) {
        QOpenGLContext *baglam = QOpenGLContext::currentContext();
        return baglam ? reinterpret_cast<void *>(baglam->getProcAddress(QByteArray(ad))) : nullptr;
    }
    static void _guncelle(void *veri) {
        static_cast<VideoKoprusu *>(veri)->kareVar();
    }

    void _kur() {
        mpv_opengl_init_params gl{&VideoCizici::_adres, nullptr};
        char api[] = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param parametreler[] = {
            {MPV_RENDER_PARAM_API_TYPE, api},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (mpv_render_context_create(&_baglam, _cekirdek->tutamac(), parametreler) < 0) {
            qWarning("oynatıcı: görüntü bağlamı kurulamadı");
            _baglam = nullptr;
            // Without a core, render() doesn't try again on its own; the next synchronize() sees
            // the difference, takes the core back and so permits another attempt.
            _cekirdek.reset();
            return;
        }
        // libmpv gets a bare pointer to the bridge. The shared _kopru keeps it alive until
        // _birak() has removed the callback, even if the item goes first.
        mpv_render_context_set_update_callback(_baglam, &VideoCizici::_guncelle, _kopru.get());
        _cekirdek->cizimHazir();
    }

    // The render context goes before this renderer's hold on the core.
    void _birak() {
        if (_baglam) {
            mpv_render_context_set_update_callback(_baglam, nullptr, nullptr);
            mpv_render_context_free(_baglam);
            _baglam = nullptr;
        }
        _cekirdek.reset();
    }

    std::shared_ptr<VideoKoprusu> _kopru;
    std::shared_ptr<MpvCekirdek> _cekirdek;
    mpv_render_context *_baglam = nullptr;
};

VideoGorunum::VideoGorunum(QQuickItem *ebeveyn)
    : QQuickFramebufferObject(ebeveyn), _kopru(std::make_shared<VideoKoprusu>(this)) {
    connect(this, &QQuickItem::visibleChanged, this, &VideoGorunum::_uyanikGuncelle);
}

VideoGorunum::~VideoGorunum() {
    // The bridge may outlive the item through the renderer's share of it, so it has to drop its
    // pointer here.
    _kopru->unut();
    if (_uyanik) EkranUyanik::birak(this);
}

QQuickFramebufferObject::Renderer *VideoGorunum::createRenderer() const {
    return new VideoCizici(_kopru);
}

void VideoGorunum::oynaticiAyarla(MedyaOynatici *o) {
    if (o == _oynatici) return;
    // This also removes the destroyed handler below; left connected, the old player's end would
    // clear the new player from the view.
    if (_oynatici) disconnect(_oynatici, nullptr, this, nullptr);
    _oynatici = o;
    if (o) {
        connect(o, &MedyaOynatici::oynuyorDegisti, this, &VideoGorunum::_uyanikGuncelle);
        connect(o, &QObject::destroyed, this, [this] {
            // The player is half gone already: forget it before asking it anything.
            _oynatici = nullptr;
            _uyanikGuncelle();
            update();
        });
        // Fit and margin are kept in the view, so a newly attached player has to be given both.
        _kipUygula();
        _boslukUygula();
    }
    _uyanikGuncelle();
    update();
    emit oynaticiDegisti();
}

void VideoGorunum::kipAyarla(const QString &kip) {
    if (kip == _kip) return;
    _kip = kip;
    _kipUygula();
    emit kipDegisti();
}

void VideoGorunum::altyaziBosluguAyarla(int bosluk) {
    if (bosluk == _altyaziBoslugu) return;
    _altyaziBoslugu = bosluk;
    _boslukUygula();
    emit altyaziBosluguDegisti();
}

// Both properties are written for every mode, so nothing of the previous one remains: "uzat" gives
// keepaspect no and panscan 0.0, "doldur" gives yes and 1.0, anything else yes and 0.0.
void VideoGorunum::_kipUygula() {
    if (!_oynatici || !_oynatici->mpvMi()) return;
    const bool uzat = _kip == QLatin1String("uzat");
    const bool doldur = _kip == QLatin1String("doldur");
    // Fire and forget: a failed property only leaves the previous fit.
    ayrikCalistir(_oynatici->ozellikYaz(QStringLiteral("keepaspect"), uzat ? QStringLiteral("no") : QStringLiteral("yes")),
                  "fit mode");
    ayrikCalistir(_oynatici->ozellikYaz(QStringLiteral("panscan"), doldur ? QStringLiteral("1.0") : QStringLiteral("0.0")),
                  "fit mode");
}

void VideoGorunum::_boslukUygula() {
    if (!_oynatici || !_oynatici->mpvMi()) return;
    // libmpv takes 0 … 600 and refuses anything else, keeping the old margin (a view not laid out
    // yet, or a very low window, asks for more).
    ayrikCalistir(_oynatici->ozellikYaz(QStringLiteral("sub-margin-y"), QString::number(qBound(0, _altyaziBoslugu, 600))),
                  "subtitle margin");
}

// Runs once for each queued frame notice. update() only schedules drawing, so the signal goes out
// before render() has drawn that frame.
void VideoGorunum::_kareGeldi() {
    ++_kareSayisi;
    update();
    emit kareCizildi();
}

// Recomputed whenever the player, its playing state or the item's visibility changes. The
// comparison with _uyanik pairs each tut() with one birak().
void VideoGorunum::_uyanikGuncelle() {
    const bool ister = _oynatici && _oynatici->durum().oynuyor && isVisible();
    if (ister == _uyanik) return;
    _uyanik = ister;
    if (ister)
        EkranUyanik::tut(this);
    else
        EkranUyanik::birak(this);
}

// -- keeping the display awake ------------------------------------------------------------

namespace {
QSet<const void *> &sahipler() {
    static QSet<const void *> s;
    return s;
}

#ifdef Q_OS_WIN
void uygula(bool ac) {
    if (!platform::ekranUyanikTut(ac)) qWarning("video: the system refused the keep-awake request");
}
#else
// The cookie of the inhibition in force; 0 when none. A request still on its way when the last
// holder lets go is undone as soon as its cookie arrives.
quint32 cerez = 0;
// The state last asked for, which the reply handler compares with the cookie it receives.
bool istendi = false;
bool bekleniyor = false;

void uygula(bool ac) {
    istendi = ac;
    auto oturum = QDBusConnection::sessionBus();
    if (!oturum.isConnected()) return;
    const QString servis = QStringLiteral("org.freedesktop.ScreenSaver");
    const QString yol = QStringLiteral("/org/freedesktop/ScreenSaver");
    // At most one request is on its way. On, off and on again before the cookie arrives sends a
    // single Inhibit, and the cookie is kept because istendi is true again by then.
    if (ac && !cerez && !bekleniyor) {
        auto m = QDBusMessage::createMethodCall(servis, yol, servis, QStringLiteral("Inhibit"));
        m << QStringLiteral("Pelinor TV") << QStringLiteral("Görüntü oynatılıyor");
        bekleniyor = true;
        auto *izleyici = new QDBusPendingCallWatcher(oturum.asyncCall(m));
        QObject::connect(izleyici, &QDBusPendingCallWatcher::finished, izleyici, [](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            bekleniyor = false;
            QDBusPendingReply<quint32> yanit = *w;
            // A refusal leaves cerez at 0 and bekleniyor false, so a later uygula(true) can ask
            // again.
            if (yanit.isError()) return;
            cerez = yanit.value();
            if (!istendi) uygula(false);
        });
    } else if (!ac && cerez) {
        auto m = QDBusMessage::createMethodCall(servis, yol, servis, QStringLiteral("UnInhibit"));
        m << cerez;
        // Cleared without waiting for the reply, so the same cookie isn't released twice and a new
        // Inhibit may follow at once.
        cerez = 0;
        oturum.asyncCall(m);
    }
}
#endif
}  // namespace

void EkranUyanik::tut(const void *sahip) {
    // Read before the insert: only the step from no holder to one reaches the system, and a holder
    // registered twice still counts once.
    const bool ilk = sahipler().isEmpty();
    sahipler().insert(sahip);
    if (ilk) uygula(true);
}

void EkranUyanik::birak(const void *sahip) {
    // An unknown holder changes nothing. With two views playing, the first release leaves one
    // holder and the request stands; the second empties the set and ends it.
    if (!sahipler().remove(sahip)) return;
    if (sahipler().isEmpty()) uygula(false);
}

bool EkranUyanik::tutuluyor() {
    return !sahipler().isEmpty();
}
