// Platform layer: the few operating-system services that differ between Windows and Linux.
// The interface is deliberately free of Qt types so that the Windows implementation
// (platform_win.cpp) uses nothing but Win32 and can be compile-checked with mingw-w64.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The name of the platform the program runs on, as the version line shows it and the update
// manifest is asked for: "windows" or "linux".
#ifdef _WIN32
inline constexpr char kAd[] = "windows";
#else
inline constexpr char kAd[] = "linux";
#endif

// Start at login. `yurutulebilir` is the full path of the running executable (UTF-8).
// Windows: the string value "PelinorTV" under HKCU\Software\Microsoft\Windows\CurrentVersion\Run,
// holding the quoted path with native separators (the key is created when missing).
// Linux: an XDG autostart entry. Never throws; false on any failure.
bool acilistaYaz(bool ac, const std::string &yurutulebilir);
// True when the entry exists with non-empty data; false on any failure.
bool acilistaMi();

// The machine's stable identifier (Windows: MachineGuid; Linux: /etc/machine-id, then
// /var/lib/dbus/machine-id), trimmed. Empty when none can be read.
std::string makineKimligi();

// Starts the installer of a downloaded update and returns as soon as it has started, without
// waiting for it; the caller then ends the program so that it can be replaced.
// Windows: `dosya` (an installer) with the switches "/SILENT /SUPPRESSMSGBOXES /NORESTART
// /CLOSEAPPLICATIONS", in this order.
// Linux: the helper "pelinor-tv-guncelle" beside `yurutulebilir`, detached, with `surec` (the
// process to wait for: the program's own), `yurutulebilir`, `dosya` (a package), `ozet` (its
// expected SHA-256, hexadecimal) and `surum` (the version it must have); the helper has
// "pelinor-tv-kur", also beside it, check and install a copy of the package as root through
// "pkexec", which must be on PATH. Windows ignores `ozet` and `surum`. Paths are UTF-8 and
// absolute. False when nothing could be started, with the reason in `hata`: the missing
// program's name, or the system's error number.
bool kurucuBaslat(const std::string &dosya, const std::string &ozet, const std::string &surum,
                  const std::string &yurutulebilir, long long surec, std::string &hata);

// The media keys (Play/Pause, Next, Previous, Stop) while the window does not have the focus.
// Windows: hot keys of the calling thread, registered without a window, so WM_HOTKEY is posted to
// that thread's message queue (the interface thread's: Qt's event loop hands it to a native
// event filter). A key another program holds is left out. Linux: the desktop reaches the program
// over MPRIS instead; nothing is registered.
enum class MedyaTusu { Yok, OynatDuraklat, Sonraki, Onceki, Durdur };
// Registers the keys not registered yet; how many of the four are registered afterwards.
int medyaTuslariniKaydet();
// Lets go of them all, so other programs get the keys again.
void medyaTuslariniBirak();
// The media key a message of the thread's queue carries (`mesaj` a Windows MSG), else Yok.
MedyaTusu medyaTusuMesaji(const void *mesaj);

#ifdef _WIN32
// Keeps the display and the system awake while video plays (`ac`), or lets them sleep again,
// through the calling thread's execution state. False when the system refuses the request.
// (Linux asks the session's screen saver over D-Bus instead, which needs Qt.)
bool ekranUyanikTut(bool ac);
#endif

}  // namespace platform
