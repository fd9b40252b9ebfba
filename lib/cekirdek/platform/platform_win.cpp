// Platform layer, Windows implementation (see platform.h). Win32 only; links advapi32.
// Every entry point is a thin wrapper around a noexcept worker that catches everything
// (std::bad_alloc from the string buffers is the only thing that could escape).
#include "platform/platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <utility>

namespace platform {

namespace {

constexpr const wchar_t *calistirAnahtari = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t *acilisDegeri = L"PelinorTV";

// Closes an open registry key when the scope ends.
class AnahtarKapatici
{
public:
    explicit AnahtarKapatici(HKEY anahtar) noexcept : _anahtar(anahtar) {}
    ~AnahtarKapatici() { RegCloseKey(_anahtar); }
    AnahtarKapatici(const AnahtarKapatici &) = delete;
    AnahtarKapatici &operator=(const AnahtarKapatici &) = delete;

private:
    HKEY _anahtar;
};

// UTF-8 -> UTF-16, strict. False on ill-formed input.
bool genisDiziye(const std::string &metin, std::wstring &sonuc)
{
    sonuc.clear();
    if (metin.empty())
        return true;
    const int uzunluk = static_cast<int>(metin.size());
    const int gereken =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, metin.data(), uzunluk, nullptr, 0);
    if (gereken <= 0)
        return false;
    sonuc.assign(static_cast<size_t>(gereken), L'\0');
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, metin.data(), uzunluk,
                               sonuc.data(), gereken) == gereken;
}

// UTF-16 -> UTF-8, strict. "" on ill-formed input.
std::string utf8(const std::wstring &metin)
{
    if (metin.empty())
        return {};
    const int uzunluk = static_cast<int>(metin.size());
    const int gereken = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, metin.data(), uzunluk,
                                            nullptr, 0, nullptr, nullptr);
    if (gereken <= 0)
        return {};
    std::string sonuc(static_cast<size_t>(gereken), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, metin.data(), uzunluk, sonuc.data(),
                            gereken, nullptr, nullptr) != gereken)
        return {};
    return sonuc;
}

// Reads a REG_SZ value of an open key. RegGetValueW guarantees the terminating null;
// the loop covers the value growing between the size query and the read.
bool dizeDegeriOku(HKEY anahtar, const wchar_t *ad, std::wstring &sonuc)
{
    sonuc.clear();
    DWORD boyut = 0;
    LSTATUS durum = RegGetValueW(anahtar, nullptr, ad, RRF_RT_REG_SZ, nullptr, nullptr, &boyut);
    for (int deneme = 0; deneme < 4 && durum == ERROR_SUCCESS; ++deneme) {
        std::wstring tampon(boyut / sizeof(wchar_t) + 1, L'\0');
        boyut = static_cast<DWORD>(tampon.size() * sizeof(wchar_t));
        durum = RegGetValueW(anahtar, nullptr, ad, RRF_RT_REG_SZ, nullptr, tampon.data(), &boyut);
        if (durum == ERROR_SUCCESS) {
            tampon.resize(std::wcslen(tampon.c_str()));
            sonuc = std::move(tampon);
            return true;
        }
        if (durum == ERROR_MORE_DATA)
            durum = ERROR_SUCCESS;  // boyut now holds the new size: try again
    }
    return false;
}

std::string kirp(const std::string &metin)
{
    const char *bosluklar = " \t\r\n\v\f";
    const size_t bas = metin.find_first_not_of(bosluklar);
    if (bas == std::string::npos)
        return {};
    const size_t son = metin.find_last_not_of(bosluklar);
    return metin.substr(bas, son - bas + 1);
}

bool acilistaYazIc(bool ac, const std::string &yurutulebilir) noexcept
{
    try {
        HKEY anahtar = nullptr;
        if (!ac) {
            const LSTATUS acildi =
                RegOpenKeyExW(HKEY_CURRENT_USER, calistirAnahtari, 0, KEY_SET_VALUE, &anahtar);
            if (acildi != ERROR_SUCCESS) {
                // Without a Run key there is nothing to remove.
                return acildi == ERROR_FILE_NOT_FOUND;
            }
            const AnahtarKapatici kapatici(anahtar);
            const LSTATUS silindi = RegDeleteValueW(anahtar, acilisDegeri);
            return silindi == ERROR_SUCCESS || silindi == ERROR_FILE_NOT_FOUND;
        }

        std::wstring yol;
        if (yurutulebilir.empty() || !genisDiziye(yurutulebilir, yol))
            return false;
        // The caller may pass Qt's form with forward slashes; the entry is the command the
        // shell runs at login and what Task Manager's start-up list shows: native separators.
        std::replace(yol.begin(), yol.end(), L'/', L'\\');

        // A profile does not always have a Run key yet. Only the right to set a value is asked
        // for: a policy-managed profile may refuse full access to it.
        if (RegCreateKeyExW(HKEY_CURRENT_USER, calistirAnahtari, 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &anahtar,
                            nullptr) != ERROR_SUCCESS)
            return false;
        const AnahtarKapatici kapatici(anahtar);

        // Quoted, so a path with spaces is not split by the shell at login.
        const std::wstring veri = L"\"" + yol + L"\"";
        const DWORD bayt = static_cast<DWORD>((veri.size() + 1) * sizeof(wchar_t));
        return RegSetValueExW(anahtar, acilisDegeri, 0, REG_SZ,
                              reinterpret_cast<const BYTE *>(veri.c_str()), bayt) == ERROR_SUCCESS;
    } catch (...) {
        return false;
    }
}

bool acilistaMiIc() noexcept
{
    try {
        HKEY anahtar = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, calistirAnahtari, 0, KEY_QUERY_VALUE, &anahtar) !=
            ERROR_SUCCESS)
            return false;
        const AnahtarKapatici kapatici(anahtar);

        std::wstring veri;
        return dizeDegeriOku(anahtar, acilisDegeri, veri) && !veri.empty();
    } catch (...) {
        return false;
    }
}

std::string makineKimligiIc() noexcept
{
    try {
        // A 32-bit process would otherwise be redirected to WOW6432Node, which has no
        // MachineGuid.
        HKEY anahtar = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", 0,
                          KEY_QUERY_VALUE | KEY_WOW64_64KEY, &anahtar) != ERROR_SUCCESS)
            return {};
        const AnahtarKapatici kapatici(anahtar);

        std::wstring kimlik;
        if (!dizeDegeriOku(anahtar, L"MachineGuid", kimlik))
            return {};
        return kirp(utf8(kimlik));
    } catch (...) {
        return {};
    }
}

bool kurucuBaslatIc(const std::string &dosya, std::string &hata) noexcept
{
    try {
        std::wstring yol;
        if (!genisDiziye(dosya, yol) || yol.empty()) {
            hata = "path";
            return false;
        }
        std::wstring komut = L"\"" + yol + L"\" /SILENT /SUPPRESSMSGBOXES /NORESTART /CLOSEAPPLICATIONS";
        STARTUPINFOW bilgi{};
        bilgi.cb = sizeof bilgi;
        PROCESS_INFORMATION surec{};
        // CreateProcessW may write into the command line: it must be a buffer of our own.
        if (!CreateProcessW(yol.c_str(), komut.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &bilgi, &surec)) {
            hata = std::to_string(GetLastError());
            return false;
        }
        CloseHandle(surec.hThread);
        CloseHandle(surec.hProcess);
        return true;
    } catch (...) {
        hata = "memory";
        return false;
    }
}

// The media keys as hot keys. Registered hot keys rather than the system media transport
// controls: those are a WinRT interface (ISystemMediaTransportControlsInterop on the window,
// C++/WinRT or WRL, a WinRT apartment and a display updater to feed), which mingw-w64 has no
// headers for, Wine does not carry, Qt 6.4 does not wrap and libmpv 0.35 does not drive itself
// (mpv's own media key support is for macOS). A hot key is plain user32, arrives while the
// window is unfocused or minimised, and can be run and checked under Wine. What it lacks is the
// system's media flyout with the title; the desktop's keys are what matters here.
struct MedyaKaydi {
    int kimlik;
    UINT tus;
    MedyaTusu anlam;
};
constexpr int kMedyaKimligi = 0x5054;  // 'PT': ids of this program's hot keys, in 0x0000..0xBFFF
constexpr MedyaKaydi medyaKayitlari[] = {
    {kMedyaKimligi + 0, VK_MEDIA_PLAY_PAUSE, MedyaTusu::OynatDuraklat},
    {kMedyaKimligi + 1, VK_MEDIA_NEXT_TRACK, MedyaTusu::Sonraki},
    {kMedyaKimligi + 2, VK_MEDIA_PREV_TRACK, MedyaTusu::Onceki},
    {kMedyaKimligi + 3, VK_MEDIA_STOP, MedyaTusu::Durdur},
};
// Which of them this thread holds.
thread_local bool medyaKayitli[std::size(medyaKayitlari)] = {};

int medyaTuslariniKaydetIc() noexcept
{
    int n = 0;
    for (size_t i = 0; i < std::size(medyaKayitlari); ++i) {
        // MOD_NOREPEAT: a held key acts once.
        if (!medyaKayitli[i])
            medyaKayitli[i] = RegisterHotKey(nullptr, medyaKayitlari[i].kimlik, MOD_NOREPEAT,
                                             medyaKayitlari[i].tus) != 0;
        n += medyaKayitli[i] ? 1 : 0;
    }
    return n;
}

void medyaTuslariniBirakIc() noexcept
{
    for (size_t i = 0; i < std::size(medyaKayitlari); ++i)
        if (std::exchange(medyaKayitli[i], false))
            UnregisterHotKey(nullptr, medyaKayitlari[i].kimlik);
}

MedyaTusu medyaTusuMesajiIc(const void *mesaj) noexcept
{
    const MSG *m = static_cast<const MSG *>(mesaj);
    if (!m || m->message != WM_HOTKEY)
        return MedyaTusu::Yok;
    for (const MedyaKaydi &k : medyaKayitlari)
        if (m->wParam == WPARAM(k.kimlik))
            return k.anlam;
    return MedyaTusu::Yok;
}

bool ekranUyanikTutIc(bool ac) noexcept
{
    // ES_CONTINUOUS keeps the state until the next call; the call returns the previous state,
    // or 0 when it was refused.
    const EXECUTION_STATE durum =
        ac ? (ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) : ES_CONTINUOUS;
    return SetThreadExecutionState(durum) != 0;
}

}  // namespace

bool acilistaYaz(bool ac, const std::string &yurutulebilir)
{
    return acilistaYazIc(ac, yurutulebilir);
}

bool acilistaMi()
{
    return acilistaMiIc();
}

std::string makineKimligi()
{
    return makineKimligiIc();
}

bool kurucuBaslat(const std::string &dosya, const std::string &, const std::string &, const std::string &, long long,
                  std::string &hata)
{
    return kurucuBaslatIc(dosya, hata);
}

bool ekranUyanikTut(bool ac)
{
    return ekranUyanikTutIc(ac);
}

int medyaTuslariniKaydet()
{
    return medyaTuslariniKaydetIc();
}

void medyaTuslariniBirak()
{
    medyaTuslariniBirakIc();
}

MedyaTusu medyaTusuMesaji(const void *mesaj)
{
    return medyaTusuMesajiIc(mesaj);
}

}  // namespace platform
