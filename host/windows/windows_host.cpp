// Windows-only start-up steps of the host program (see windows_host.h). Win32 only.
// Link: shell32 (CommandLineToArgvW), ole32 (COM), dwmapi, advapi32 (registry).
#include "windows_host.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <dwmapi.h>

#include <cstdio>
#include <cwchar>
#include <iostream>

namespace windowsHost {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE. Older SDK/mingw headers do not have it, and newer ones make
// it an enumerator (not a macro), so it cannot be tested with #ifdef: keep our own constants.
// Windows 10 before 20H1 (build 19041) only knows the undocumented predecessor, 19.
constexpr DWORD koyuModOzniteligi = 20;
constexpr DWORD eskiKoyuModOzniteligi = 19;

// UTF-16 -> UTF-8, strict: any ill-formed input (unpaired surrogate) gives "".
std::string utf8(const wchar_t *metin)
{
    if (metin == nullptr || *metin == L'\0')
        return {};
    const int uzunluk = static_cast<int>(std::wcslen(metin));
    const int gereken = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, metin, uzunluk,
                                            nullptr, 0, nullptr, nullptr);
    if (gereken <= 0)
        return {};
    std::string sonuc(static_cast<size_t>(gereken), '\0');
    const int yazilan = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, metin, uzunluk,
                                            sonuc.data(), gereken, nullptr, nullptr);
    if (yazilan != gereken)
        return {};
    return sonuc;
}

}  // namespace

int uygulamaTemasiOku()
{
    DWORD deger = 0;
    DWORD boyut = sizeof(deger);
    const LSTATUS sonuc = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &deger, &boyut);
    if (sonuc != ERROR_SUCCESS)
        return -1;
    return deger == 0 ? 0 : 1;
}

bool konsolBagla()
{
    // A GUI-subsystem process has no console. Borrow the parent's when started from a
    // terminal; under a debugger without one, open our own so diagnostics are visible.
    bool konsolVar = AttachConsole(ATTACH_PARENT_PROCESS) != FALSE;
    if (!konsolVar && IsDebuggerPresent())
        konsolVar = AllocConsole() != FALSE;
    if (!konsolVar)
        return false;

    // The CRT bound stdout/stderr to nothing at start-up; point them at the console now.
    FILE *akis = nullptr;
    freopen_s(&akis, "CONOUT$", "w", stdout);
    freopen_s(&akis, "CONOUT$", "w", stderr);

    // The iostreams may already have failed a write before this point: resync and reset.
    std::ios::sync_with_stdio();
    std::cout.clear();
    std::cerr.clear();
    std::wcout.clear();
    std::wcerr.clear();
    return true;
}

bool comBaslat()
{
    // S_FALSE (already initialised in this mode) still needs a matching CoUninitialize,
    // so it counts as success; RPC_E_CHANGED_MODE does not.
    return SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void comBitir()
{
    CoUninitialize();
}

std::vector<std::string> argumanlar()
{
    std::vector<std::string> sonuc;
    int adet = 0;
    LPWSTR *dizi = CommandLineToArgvW(GetCommandLineW(), &adet);
    if (dizi == nullptr)
        return sonuc;

    // argv[0] is the program itself.
    for (int i = 1; i < adet; ++i)
        sonuc.push_back(utf8(dizi[i]));

    LocalFree(dizi);
    return sonuc;
}

CerceveTemasi cerceveTemasiUygula(void *hwnd)
{
    if (hwnd == nullptr)
        return CerceveTemasi::PencereYok;
    const int tema = uygulamaTemasiOku();
    if (tema < 0)
        return CerceveTemasi::TemaOkunamadi;

    const HWND pencere = static_cast<HWND>(hwnd);
    const BOOL koyu = tema == 0 ? TRUE : FALSE;
    if (SUCCEEDED(DwmSetWindowAttribute(pencere, koyuModOzniteligi, &koyu, sizeof(koyu))) ||
        SUCCEEDED(DwmSetWindowAttribute(pencere, eskiKoyuModOzniteligi, &koyu, sizeof(koyu))))
        return CerceveTemasi::Uygulandi;
    return CerceveTemasi::Reddedildi;
}

bool istemciDisiDpiAc(void *hwnd)
{
    if (hwnd == nullptr)
        return false;

    // Windows 10 1607 and later only; resolved at run time so the binary still loads
    // elsewhere. Under a PerMonitorV2 manifest the system already scales the frame and this
    // call is a harmless no-op; it matters for per-monitor v1 processes (during WM_NCCREATE).
    using EnableNonClientDpiScalingFn = BOOL(WINAPI *)(HWND);
    const HMODULE user32 = GetModuleHandleW(L"User32.dll");
    if (user32 == nullptr)
        return false;
    const FARPROC adres = GetProcAddress(user32, "EnableNonClientDpiScaling");
    if (adres == nullptr)
        return false;

    // Through void(*)() so that -Wcast-function-type accepts the conversion.
    const auto islev = reinterpret_cast<EnableNonClientDpiScalingFn>(
        reinterpret_cast<void (*)()>(adres));
    return islev(static_cast<HWND>(hwnd)) != FALSE;
}

bool temaMesajiMi(const void *msg)
{
    if (msg == nullptr)
        return false;
    const MSG *ileti = static_cast<const MSG *>(msg);

    if (ileti->message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;

    // The light/dark switch in Settings broadcasts WM_SETTINGCHANGE with this area name.
    if (ileti->message == WM_SETTINGCHANGE && ileti->lParam != 0) {
        const auto alan = reinterpret_cast<const wchar_t *>(ileti->lParam);
        return std::wcscmp(alan, L"ImmersiveColorSet") == 0;
    }
    return false;
}

}  // namespace windowsHost
