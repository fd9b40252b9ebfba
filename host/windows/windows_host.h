// Windows-only start-up steps of the host program. Plain Win32: no Qt types, so the
// implementation can be compile-checked with mingw-w64 on any machine.
#pragma once

#include <string>
#include <vector>

namespace windowsHost {

// Attach to the parent's console; when there is none and a debugger is attached, open a new
// console and reopen stdout/stderr on it. Returns true when a console is in use.
bool konsolBagla();

// COM for this thread as a single-threaded apartment. Returns true on success.
bool comBaslat();
void comBitir();

// The command line after the program name, converted from UTF-16 to UTF-8;
// an argument that cannot be converted becomes "".
std::vector<std::string> argumanlar();

// The app theme chosen in Settings: HKCU\...\Themes\Personalize, value AppsUseLightTheme.
// 1 light, 0 dark, -1 unreadable (value missing on older builds, wrong type, or policy-locked).
int uygulamaTemasiOku();

// What cerceveTemasiUygula did.
enum class CerceveTemasi {
    Uygulandi,       // the window manager took the attribute (the current or the older one)
    TemaOkunamadi,   // no theme value: the frame is left as it is
    PencereYok,      // no window handle
    Reddedildi,      // the window manager refused both attributes
};

// Applies the light/dark app theme from the registry to the window frame through the
// desktop window manager's immersive dark-mode attribute. Changes nothing when the value
// cannot be read. `hwnd` is the top-level window handle.
CerceveTemasi cerceveTemasiUygula(void *hwnd);

// Enables per-window non-client DPI scaling where the system offers it
// ("EnableNonClientDpiScaling" looked up by name in User32.dll). True when the call was made
// and succeeded; false without a window, without the function, or when it failed.
bool istemciDisiDpiAc(void *hwnd);

// True for window messages after which the frame theme must be applied again
// (colourisation or settings change). `msg` points at a MSG.
bool temaMesajiMi(const void *msg);

}  // namespace windowsHost
