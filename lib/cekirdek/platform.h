// Platform layer: the few operating-system services that differ between Windows and Linux.
// The interface is deliberately free of Qt types so that the Windows implementation
// (platform_win.cpp) uses nothing but Win32 and can be compile-checked with mingw-w64.
#pragma once

#include <string>
#include <vector>

namespace platform {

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

#ifdef _WIN32
// Keeps the display and the system awake while video plays (`ac`), or lets them sleep again,
// through the calling thread's execution state. False when the system refuses the request.
// (Linux asks the session's screen saver over D-Bus instead, which needs Qt.)
bool ekranUyanikTut(bool ac);
#endif

}  // namespace platform
