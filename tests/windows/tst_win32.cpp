// The Windows-only code run for real: the host's start-up steps (windows_host.cpp) and the
// platform layer (platform_win.cpp), built with mingw-w64 and run under Wine by wine_calistir.sh
// (or on Windows itself). Plain Win32 and the standard library, no Qt.
//
// Every case works on the registry of the prefix it runs in and puts back what it changed.
// Output: one line per failed case ("FAIL"), one per call the system does not carry out
// ("NOT SUPPORTED", which does not fail the run), then a summary. Exit code 0 when nothing failed.
#include "platform/platform.h"
#include "windows_host.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// -- outcome of a case --------------------------------------------------------------------

enum class Durum { Gecti, Kaldi, Desteklenmiyor };

// What one case reports back to main. A default-constructed value means passed with nothing to
// say, so a case that returns {} counts as a success.
struct Sonuc
{
    Durum durum = Durum::Gecti;
    std::string ayrinti;
};

// Collects what went wrong in one case into its report line.
class Denetci
{
public:
    // A failed check does not stop the case: its text is added and the case runs on, so the
    // clean-up at its end is still reached. Two failures end up in one line as "first; second".
    void dogrula(bool kosul, const std::string &ne)
    {
        if (kosul)
            return;
        if (!_hatalar.empty())
            _hatalar += "; ";
        _hatalar += ne;
    }
    // Holds one reason only: a later call replaces the earlier text, so the report shows the last
    // thing the system did not carry out.
    void desteklenmiyor(const std::string &ne) { _desteklenmeyen = ne; }

    Sonuc sonuc() const
    {
        // Failures outrank missing support. A case that met both is reported as failed with the
        // failure texts, and the unsupported reason is dropped.
        if (!_hatalar.empty())
            return {Durum::Kaldi, _hatalar};
        if (!_desteklenmeyen.empty())
            return {Durum::Desteklenmiyor, _desteklenmeyen};
        return {};
    }

private:
    std::string _hatalar;
    std::string _desteklenmeyen;
};

// -- text helpers -------------------------------------------------------------------------

std::wstring genis(const std::string &utf8)
{
    // A length of 0 is an error for MultiByteToWideChar, so empty text has to be answered before
    // the call.
    if (utf8.empty())
        return {};
    // Called twice, first for the length and then for the text. The explicit input length means no
    // terminator is counted, so n is exactly the size of the result. With flags 0, ill-formed
    // bytes are replaced rather than refused.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                      nullptr, 0);
    std::wstring sonuc(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), sonuc.data(), n);
    return sonuc;
}

// The reverse of genis, with the same two-step call and the same early exit for empty text. The
// installer case uses it to hand its wide paths to the platform layer as UTF-8.
std::string dar(const std::wstring &metin)
{
    if (metin.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, metin.data(), static_cast<int>(metin.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string sonuc(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, metin.data(), static_cast<int>(metin.size()), sonuc.data(), n,
                        nullptr, nullptr);
    return sonuc;
}

// Readable form of a UTF-8 text for the report: printable ASCII as is, everything else \xNN.
std::string gorunur(const std::string &metin)
{
    std::string sonuc = "\"";
    // The loop variable is unsigned on purpose: a plain char such as 0xC3 may be negative and
    // would print as ffffffc3. The quote and the backslash are escaped too, so a quote inside the
    // text cannot be taken for its end.
    for (const unsigned char c : metin) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            sonuc += static_cast<char>(c);
        } else {
            char kod[8];
            std::snprintf(kod, sizeof(kod), "\\x%02x", c);
            sonuc += kod;
        }
    }
    return sonuc + "\"";
}

std::string gorunur(const std::wstring &metin)
{
    std::string sonuc = "L\"";
    for (const wchar_t c : metin) {
        if (c >= 0x20 && c < 0x7f && c != L'"' && c != L'\\') {
            sonuc += static_cast<char>(c);
        } else {
            char kod[10];
            std::snprintf(kod, sizeof(kod), "\\u%04x", static_cast<unsigned>(c));
            sonuc += kod;
        }
    }
    return sonuc + "\"";
}

// Each item keeps its own quotes, so an empty argument stays visible: {"", "son"} gives ["",
// "son"].
std::string gorunur(const std::vector<std::string> &liste)
{
    std::string sonuc = "[";
    for (size_t i = 0; i < liste.size(); ++i)
        sonuc += (i ? ", " : "") + gorunur(liste[i]);
    return sonuc + "]";
}

// Two lowercase digits per byte, so "son" becomes 736f6e. The child process sends its arguments
// this way, which leaves no line break or non-ASCII byte in the output that could upset the line
// format.
std::string hex(const std::string &metin)
{
    std::string sonuc;
    for (const unsigned char c : metin) {
        char kod[4];
        std::snprintf(kod, sizeof(kod), "%02x", c);
        sonuc += kod;
    }
    return sonuc;
}

// Undoes hex: "736f6e" gives "son" again. A leftover odd digit at the end is ignored, and
// std::stoi throws when a pair does not start with a hex digit; main turns that exception into a
// failed case.
std::string hexten(const std::string &metin)
{
    std::string sonuc;
    for (size_t i = 0; i + 1 < metin.size(); i += 2)
        sonuc += static_cast<char>(std::stoi(metin.substr(i, 2), nullptr, 16));
    return sonuc;
}

// -- registry helpers (setting up and checking, not under test) ---------------------------

// A registry value as it was before a case, put back by geriKoy.
struct KayitDegeri
{
    // False means the value did not exist or could not be read, and geriKoy then deletes instead
    // of writing. The other two fields count only when this is true.
    bool vardi = false;
    DWORD tur = 0;
    std::vector<BYTE> veri;
};

// Takes the raw data and its type, whatever that type is, so a value of an unexpected kind can be
// written back unchanged. RRF_NOEXPAND keeps the variables in a REG_EXPAND_SZ text as they are.
KayitDegeri kayitAl(HKEY kok, const wchar_t *anahtar, const wchar_t *ad)
{
    KayitDegeri d;
    DWORD boyut = 0;
    // With no buffer the call only reports the type and the size needed; the second call below
    // fetches the data.
    if (RegGetValueW(kok, anahtar, ad, RRF_RT_ANY | RRF_NOEXPAND, &d.tur, nullptr, &boyut) !=
        ERROR_SUCCESS)
        return d;
    d.veri.resize(boyut);
    if (RegGetValueW(kok, anahtar, ad, RRF_RT_ANY | RRF_NOEXPAND, &d.tur,
                     d.veri.empty() ? nullptr : d.veri.data(), &boyut) != ERROR_SUCCESS)
        return d;
    // The second call sets boyut to the bytes it really delivered, which can be fewer than the
    // first answer. Trimming to that keeps stray zero bytes out of what is later written back.
    d.veri.resize(boyut);
    d.vardi = true;
    return d;
}

// RegSetKeyValueW creates the key when it is not there. The theme samples lean on this, as they
// may start in a profile without the Personalize key.
bool degerYaz(HKEY kok, const wchar_t *anahtar, const wchar_t *ad, DWORD tur, const void *veri,
              DWORD boyut)
{
    return RegSetKeyValueW(kok, anahtar, ad, tur, veri, boyut) == ERROR_SUCCESS;
}

// The size is in bytes and includes the terminator, as REG_SZ expects. An empty text is therefore
// written as (0 + 1) * 2 = 2 bytes, which makes a value that exists but is empty, not a missing
// one.
bool dizeYaz(HKEY kok, const wchar_t *anahtar, const wchar_t *ad, const std::wstring &deger)
{
    return degerYaz(kok, anahtar, ad, REG_SZ, deger.c_str(),
                    static_cast<DWORD>((deger.size() + 1) * sizeof(wchar_t)));
}

bool sayiYaz(HKEY kok, const wchar_t *anahtar, const wchar_t *ad, DWORD deger)
{
    return degerYaz(kok, anahtar, ad, REG_DWORD, &deger, sizeof(deger));
}

// A value or key that is already gone counts as success, since what matters to the callers is that
// nothing is there afterwards.
bool degerSil(HKEY kok, const wchar_t *anahtar, const wchar_t *ad)
{
    const LSTATUS s = RegDeleteKeyValueW(kok, anahtar, ad);
    return s == ERROR_SUCCESS || s == ERROR_FILE_NOT_FOUND;
}

// Puts back both states: a value that existed gets its old type and bytes, one that did not is
// removed. Call it after the last change a case makes, with the KayitDegeri taken before the first
// one.
bool geriKoy(HKEY kok, const wchar_t *anahtar, const wchar_t *ad, const KayitDegeri &d)
{
    if (!d.vardi)
        return degerSil(kok, anahtar, ad);
    return degerYaz(kok, anahtar, ad, d.tur, d.veri.empty() ? nullptr : d.veri.data(),
                    static_cast<DWORD>(d.veri.size()));
}

// The REG_SZ data of a value, or nothing when it is missing or of another type.
std::optional<std::wstring> dizeOku(HKEY kok, const wchar_t *anahtar, const wchar_t *ad)
{
    // REG_EXPAND_SZ counts as another type here, so a check made through this function also proves
    // that the entry was stored as plain REG_SZ.
    const KayitDegeri d = kayitAl(kok, anahtar, ad);
    if (!d.vardi || d.tur != REG_SZ)
        return std::nullopt;
    // The byte count is turned into whole UTF-16 units and the stored terminators are cut off, so
    // a value written by dizeYaz compares equal to the text given to it.
    std::wstring metin(d.veri.size() / sizeof(wchar_t), L'\0');
    std::memcpy(metin.data(), d.veri.data(), metin.size() * sizeof(wchar_t));
    while (!metin.empty() && metin.back() == L'\0')
        metin.pop_back();
    return metin;
}

// A key that exists but cannot be opened for reading also gives false.
bool anahtarVar(HKEY kok, const wchar_t *anahtar)
{
    HKEY h = nullptr;
    if (RegOpenKeyExW(kok, anahtar, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    RegCloseKey(h);
    return true;
}

// -- machine identity ---------------------------------------------------------------------

constexpr const wchar_t *kriptografi = L"SOFTWARE\\Microsoft\\Cryptography";

// Reads the system's own value first, then overwrites it with one sample after another and
// compares what platform::makineKimligi makes of each. Writing below HKEY_LOCAL_MACHINE needs the
// rights for it; without them the samples fail in their set-up.
Sonuc makineKimligi()
{
    Denetci d;
    // Taken before the first sample overwrites the value, because this copy is what the end of the
    // case restores.
    const KayitDegeri asil = kayitAl(HKEY_LOCAL_MACHINE, kriptografi, L"MachineGuid");

    // The value the system made (Wine writes one when it creates the prefix).
    if (asil.vardi && asil.tur == REG_SZ) {
        const std::string kimlik = platform::makineKimligi();
        // The textual form is 8-4-4-4-12 digits, 36 characters with the dashes, which puts the
        // first dash at index 8 and the last at 23. The size is tested first, so the indexing
        // never runs past a shorter text.
        d.dogrula(kimlik.size() == 36 && kimlik[8] == '-' && kimlik[23] == '-',
                  "the system's MachineGuid read as " + gorunur(kimlik));
        d.dogrula(platform::makineKimligi() == kimlik, "a second read differs");
    } else {
        d.dogrula(false, "the prefix has no MachineGuid of its own");
    }

    const std::string guid = "7c0d5f3e-2b1a-4c9d-8e7f-a1b2c3d4e5f6";
    const auto yaz = [](const std::wstring &deger) {
        return dizeYaz(HKEY_LOCAL_MACHINE, kriptografi, L"MachineGuid", deger);
    };
    // One row of the table: hazirla puts the registry into the state to be read and returns false
    // if it could not, and beklenen is the text that must come back. An empty beklenen stands for
    // no usable identity.
    struct Ornek
    {
        const char *ad;
        std::function<bool()> hazirla;
        std::string beklenen;
    };
    // The long sample is 2000 characters, 4002 bytes with the terminator, and must come back
    // whole. The last four rows must all give an empty string, so a caller need not tell a missing
    // value from an empty, blank or wrongly typed one.
    const std::vector<Ornek> ornekler = {
        {"as written", [&] { return yaz(genis(guid)); }, guid},
        {"surrounding blanks trimmed", [&] { return yaz(L" \t" + genis(guid) + L"\r\n"); }, guid},
        {"a value longer than the first buffer", [&] { return yaz(std::wstring(2000, L'a')); },
         std::string(2000, 'a')},
        {"missing", [] { return degerSil(HKEY_LOCAL_MACHINE, kriptografi, L"MachineGuid"); }, ""},
        {"empty", [&] { return yaz(L""); }, ""},
        {"only blanks", [&] { return yaz(L"  \t "); }, ""},
        {"of another type (REG_DWORD)",
         [] { return sayiYaz(HKEY_LOCAL_MACHINE, kriptografi, L"MachineGuid", 42); }, ""},
    };
    for (const Ornek &o : ornekler) {
        if (!o.hazirla()) {
            d.dogrula(false, std::string(o.ad) + ": could not set the value up");
            // Without its set-up the sample would be judged against the state left by the previous
            // one, so the comparison is skipped.
            continue;
        }
        const std::string okunan = platform::makineKimligi();
        // Only the first 60 bytes go into the message, which keeps the 2000-character sample from
        // flooding the report.
        d.dogrula(okunan == o.beklenen,
                  std::string(o.ad) + ": read " + gorunur(okunan.substr(0, 60)));
    }

    d.dogrula(geriKoy(HKEY_LOCAL_MACHINE, kriptografi, L"MachineGuid", asil),
              "could not restore MachineGuid");
    return d.sonuc();
}

// -- start at login -----------------------------------------------------------------------

constexpr const wchar_t *calistir = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The name of the value under the Run key. The checks read it straight from the registry, so the
// platform layer has to use exactly the same name.
constexpr const wchar_t *acilisDegeri = L"PelinorTV";

// The paths the program gives (Qt's form, with forward slashes) and what the Run key must hold.
Sonuc acilistaYazOkuSil()
{
    Denetci d;
    const KayitDegeri asil = kayitAl(HKEY_CURRENT_USER, calistir, acilisDegeri);
    struct Ornek
    {
        const char *ad;
        std::string yol;
        std::wstring beklenen;
    };
    const std::vector<Ornek> ornekler = {
        {"path with spaces as Qt gives it", "C:/Program Files/Pelinor TV/PelinorTV.exe",
         L"\"C:\\Program Files\\Pelinor TV\\PelinorTV.exe\""},
        {"native path", "C:\\Program Files\\Pelinor TV\\PelinorTV.exe",
         L"\"C:\\Program Files\\Pelinor TV\\PelinorTV.exe\""},
        {"Turkish letters", "C:/Kullanıcılar/Gökçe Şahin/AppData/Local/Pelinor TV/PelinorTV.exe",
         L"\"C:\\Kullan\u0131c\u0131lar\\G\u00f6k\u00e7e \u015eahin\\AppData\\Local\\"
         L"Pelinor TV\\PelinorTV.exe\""},
        {"network share", "//sunucu/paylaşım/PelinorTV.exe",
         L"\"\\\\sunucu\\payla\u015f\u0131m\\PelinorTV.exe\""},
    };
    for (const Ornek &o : ornekler) {
        const std::string ad = o.ad;
        d.dogrula(platform::acilistaYaz(true, o.yol), ad + ": writing failed");
        // Read directly from the registry, not through the platform layer, so a mistake shared by
        // its writing and reading cannot hide. A missing entry is an empty optional, which never
        // equals the expected text.
        const auto yazilan = dizeOku(HKEY_CURRENT_USER, calistir, acilisDegeri);
        d.dogrula(yazilan == o.beklenen,
                  ad + ": the Run key holds " + (yazilan ? gorunur(*yazilan) : "nothing"));
        d.dogrula(platform::acilistaMi(), ad + ": not read back");
        d.dogrula(platform::acilistaYaz(false, {}), ad + ": removing failed");
        d.dogrula(!kayitAl(HKEY_CURRENT_USER, calistir, acilisDegeri).vardi,
                  ad + ": value left behind");
        d.dogrula(!platform::acilistaMi(), ad + ": still reported after removal");
    }
    // The loop has just removed the entry, so this is a removal with nothing there, and it has to
    // succeed as well.
    d.dogrula(platform::acilistaYaz(false, {}), "removing an absent value failed");

    d.dogrula(geriKoy(HKEY_CURRENT_USER, calistir, acilisDegeri, asil),
              "could not restore the Run value");
    return d.sonuc();
}

// Paths that cannot be written leave the entry there as it was; values the program did not
// write do not count as an entry.
Sonuc acilistaHatalar()
{
    Denetci d;
    const KayitDegeri asil = kayitAl(HKEY_CURRENT_USER, calistir, acilisDegeri);
    // A valid entry for another path. Any change to it after a refused write shows that the write
    // touched the registry before it failed.
    const std::wstring onceki = L"\"C:\\Eski\\PelinorTV.exe\"";

    struct Ornek
    {
        const char *ad;
        std::string yol;
    };
    // The bytes 0xFF and 0xFE never occur in UTF-8, and 0xC3 opens a two-byte sequence that the
    // second path breaks off. These paths go in as raw bytes, because genis would replace the bad
    // parts.
    const std::vector<Ornek> yazilamayanlar = {
        {"empty path", ""},
        {"ill-formed UTF-8", "C:/Pelinor\xff\xfeTV/PelinorTV.exe"},
        {"truncated UTF-8 sequence", "C:/G\xc3"},
    };
    for (const Ornek &o : yazilamayanlar) {
        const std::string ad = o.ad;
        // Written anew for each sample, so that one bad write cannot spoil the starting point of
        // the next.
        d.dogrula(dizeYaz(HKEY_CURRENT_USER, calistir, acilisDegeri, onceki),
                  ad + ": set-up failed");
        d.dogrula(!platform::acilistaYaz(true, o.yol), ad + ": reported as written");
        d.dogrula(dizeOku(HKEY_CURRENT_USER, calistir, acilisDegeri) == onceki,
                  ad + ": the existing entry changed");
    }

    struct Deger
    {
        const char *ad;
        std::function<bool()> hazirla;
    };
    // In each of these states acilistaMi must say no. A value of the right name is not enough: it
    // has to be text and must not be empty.
    const std::vector<Deger> sayilmayanlar = {
        {"empty data", [] { return dizeYaz(HKEY_CURRENT_USER, calistir, acilisDegeri, L""); }},
        {"of another type (REG_DWORD)",
         [] { return sayiYaz(HKEY_CURRENT_USER, calistir, acilisDegeri, 1); }},
        {"missing", [] { return degerSil(HKEY_CURRENT_USER, calistir, acilisDegeri); }},
    };
    for (const Deger &o : sayilmayanlar) {
        const std::string ad = o.ad;
        d.dogrula(o.hazirla(), ad + ": set-up failed");
        d.dogrula(!platform::acilistaMi(), ad + ": counted as an entry");
    }

    d.dogrula(geriKoy(HKEY_CURRENT_USER, calistir, acilisDegeri, asil),
              "could not restore the Run value");
    return d.sonuc();
}

// A profile without a Run key: nothing to remove, and writing creates the key. The key and
// whatever it held are copied aside first and put back afterwards.
Sonuc acilistaAnahtarYok()
{
    Denetci d;
    // The copy lives in a key of its own below HKEY_CURRENT_USER. The deletion that follows clears
    // anything an interrupted run left there, so old values cannot mix with the new copy.
    const wchar_t *yedek = L"Software\\PelinorTVDeneme\\Run";
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PelinorTVDeneme");
    HKEY yedekAnahtari = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, yedek, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &yedekAnahtari, nullptr) != ERROR_SUCCESS)
        return {Durum::Kaldi, "could not create the backup key"};
    // Noted before the key is deleted, as it decides at the end whether a Run key is to be rebuilt
    // or left absent.
    const bool runVardi = anahtarVar(HKEY_CURRENT_USER, calistir);
    // The copy has to succeed before anything is deleted. If it fails the case ends here with the
    // Run key still untouched.
    if (runVardi && RegCopyTreeW(HKEY_CURRENT_USER, calistir, yedekAnahtari) != ERROR_SUCCESS) {
        RegCloseKey(yedekAnahtari);
        return {Durum::Kaldi, "could not copy the Run key aside"};
    }
    // The results of the two deletions are not looked at; the anahtarVar test that follows decides
    // whether the state the case needs was reached.
    RegDeleteTreeW(HKEY_CURRENT_USER, calistir);
    RegDeleteKeyW(HKEY_CURRENT_USER, calistir);

    if (anahtarVar(HKEY_CURRENT_USER, calistir)) {
        d.dogrula(false, "could not remove the Run key for the case");
    } else {
        d.dogrula(!platform::acilistaMi(), "an entry reported without a Run key");
        d.dogrula(platform::acilistaYaz(false, {}), "removing without a Run key failed");
        d.dogrula(platform::acilistaYaz(true, "C:/Program Files/Pelinor TV/PelinorTV.exe"),
                  "writing without a Run key failed");
        d.dogrula(dizeOku(HKEY_CURRENT_USER, calistir, acilisDegeri) ==
                      std::wstring(L"\"C:\\Program Files\\Pelinor TV\\PelinorTV.exe\""),
                  "the created Run key does not hold the entry");
        d.dogrula(platform::acilistaMi(), "the entry in the created key is not read back");
    }

    // Put the key back as it was.
    RegDeleteTreeW(HKEY_CURRENT_USER, calistir);
    // Clears the key the case made, including its test entry, so the copy is laid into an empty
    // key. If there was no Run key at the start, this deletion is already the whole restore.
    RegDeleteKeyW(HKEY_CURRENT_USER, calistir);
    if (runVardi) {
        HKEY run = nullptr;
        // The && chain matters: the copy runs only when the key was created, because run is no
        // valid handle otherwise.
        const bool geri =
            RegCreateKeyExW(HKEY_CURRENT_USER, calistir, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &run, nullptr) == ERROR_SUCCESS &&
            RegCopyTreeW(yedekAnahtari, nullptr, run) == ERROR_SUCCESS;
        if (run)
            RegCloseKey(run);
        d.dogrula(geri, "could not put the Run key back");
    }
    // The handle is closed first and its key deleted after, once the copy back no longer needs it.
    RegCloseKey(yedekAnahtari);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\PelinorTVDeneme");
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\PelinorTVDeneme");
    return d.sonuc();
}

// -- app theme and the window frame -------------------------------------------------------

constexpr const wchar_t *kisisellestir =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// A top-level window with a frame; under Wine without a display only a message-only window can
// be made, which the calls accept just the same (reported through `not`).
HWND pencereYap(std::string &not_)
{
    WNDCLASSW sinif{};
    sinif.lpfnWndProc = DefWindowProcW;
    sinif.hInstance = GetModuleHandleW(nullptr);
    sinif.lpszClassName = L"PelinorTVDenemePenceresi";
    // Two cases call this function. The second registration fails because the class already
    // exists, which does no harm: the class stays registered for the life of the process, so the
    // result is not checked.
    RegisterClassW(&sinif);
    // Made without WS_VISIBLE, so nothing appears on the screen. The caller owns the window and
    // has to destroy it.
    HWND pencere = CreateWindowExW(0, sinif.lpszClassName, L"Pelinor TV", WS_OVERLAPPEDWINDOW,
                                   10, 10, 320, 200, nullptr, nullptr, sinif.hInstance, nullptr);
    if (pencere != nullptr)
        return pencere;
    not_ = "no top-level window could be made (no display); a message-only window stands in";
    return CreateWindowExW(0, sinif.lpszClassName, L"Pelinor TV", 0, 0, 0, 0, 0, HWND_MESSAGE,
                           nullptr, sinif.hInstance, nullptr);
}

// Sets AppsUseLightTheme to one state after another and checks two things for each: the number
// read from it, and what applying it to a real window's frame reports. Without a window the frame
// half is skipped and the reading is still checked.
Sonuc uygulamaTemasi()
{
    Denetci d;
    const bool anahtarVardi = anahtarVar(HKEY_CURRENT_USER, kisisellestir);
    const KayitDegeri asil = kayitAl(HKEY_CURRENT_USER, kisisellestir, L"AppsUseLightTheme");

    std::string pencereNotu;
    HWND pencere = pencereYap(pencereNotu);
    d.dogrula(pencere != nullptr, "no window could be made");
    if (!pencereNotu.empty())
        d.desteklenmiyor(pencereNotu);

    const auto sayi = [](DWORD deger) {
        return sayiYaz(HKEY_CURRENT_USER, kisisellestir, L"AppsUseLightTheme", deger);
    };
    struct Ornek
    {
        const char *ad;
        std::function<bool()> hazirla;
        // 0 is dark, 1 is light and -1 means no theme could be read. The sign also picks the check
        // made on the frame below.
        int beklenen;
    };
    // The order matters: the last row deletes the whole key, so nothing that needs it may come
    // after. Text "0" must give -1 and not 0, which shows that the type is checked and not only
    // the content.
    const std::vector<Ornek> ornekler = {
        {"dark (0)", [&] { return sayi(0); }, 0},
        {"light (1)", [&] { return sayi(1); }, 1},
        {"any other number is light", [&] { return sayi(2); }, 1},
        {"text instead of a number",
         [] { return dizeYaz(HKEY_CURRENT_USER, kisisellestir, L"AppsUseLightTheme", L"0"); }, -1},
        {"value missing",
         [] { return degerSil(HKEY_CURRENT_USER, kisisellestir, L"AppsUseLightTheme"); }, -1},
        {"key missing",
         [] {
             RegDeleteTreeW(HKEY_CURRENT_USER, kisisellestir);
             RegDeleteKeyW(HKEY_CURRENT_USER, kisisellestir);
             return !anahtarVar(HKEY_CURRENT_USER, kisisellestir);
         },
         -1},
    };
    for (const Ornek &o : ornekler) {
        const std::string ad = o.ad;
        if (!o.hazirla()) {
            d.dogrula(false, ad + ": set-up failed");
            continue;
        }
        const int tema = windowsHost::uygulamaTemasiOku();
        d.dogrula(tema == o.beklenen, ad + ": read " + std::to_string(tema));
        if (pencere == nullptr)
            continue;
        const windowsHost::CerceveTemasi cerceve = windowsHost::cerceveTemasiUygula(pencere);
        // With no readable theme the frame call has to say so instead of falling back to light or
        // dark.
        if (o.beklenen < 0) {
            d.dogrula(cerceve == windowsHost::CerceveTemasi::TemaOkunamadi,
                      ad + ": the frame was changed without a theme");
        } else if (cerceve == windowsHost::CerceveTemasi::Reddedildi) {
            // A refusal depends on the system and not on the code under test, so it is noted as
            // unsupported and does not fail the run.
            d.desteklenmiyor("DwmSetWindowAttribute refuses the immersive dark-mode attributes");
        } else {
            d.dogrula(cerceve == windowsHost::CerceveTemasi::Uygulandi,
                      ad + ": the frame theme was not applied");
        }
    }
    d.dogrula(windowsHost::cerceveTemasiUygula(nullptr) == windowsHost::CerceveTemasi::PencereYok,
              "no window handle: not reported as such");

    if (pencere != nullptr)
        DestroyWindow(pencere);
    // Put the theme back as it was: the key, and the value in it.
    if (anahtarVardi) {
        HKEY anahtar = nullptr;
        // The last sample deleted the key, so it is created again first. geriKoy alone would not
        // do this when the key had existed without the value, because it then only deletes.
        d.dogrula(RegCreateKeyExW(HKEY_CURRENT_USER, kisisellestir, 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &anahtar, nullptr) == ERROR_SUCCESS &&
                      geriKoy(HKEY_CURRENT_USER, kisisellestir, L"AppsUseLightTheme", asil),
                  "could not restore the theme value");
        if (anahtar != nullptr)
            RegCloseKey(anahtar);
    } else {
        // There was no key at the start, but writing the samples created one, so it has to go
        // again.
        RegDeleteTreeW(HKEY_CURRENT_USER, kisisellestir);
        RegDeleteKeyW(HKEY_CURRENT_USER, kisisellestir);
    }
    return d.sonuc();
}

// Messages after which the frame theme is applied again.
Sonuc temaMesajlari()
{
    Denetci d;
    struct Ornek
    {
        const char *ad;
        UINT ileti;
        const wchar_t *alan;
        bool beklenen;
    };
    // The message number alone does not decide: WM_SETTINGCHANGE counts only when its lParam
    // points to the text ImmersiveColorSet, and that pointer may be null. The accent colour
    // message needs no text.
    const std::vector<Ornek> ornekler = {
        {"light/dark switch in Settings", WM_SETTINGCHANGE, L"ImmersiveColorSet", true},
        {"another settings area", WM_SETTINGCHANGE, L"Policy", false},
        {"settings change without an area", WM_SETTINGCHANGE, nullptr, false},
        {"accent colour change", WM_DWMCOLORIZATIONCOLORCHANGED, nullptr, true},
        {"an unrelated message", WM_PAINT, nullptr, false},
    };
    for (const Ornek &o : ornekler) {
        // The message is filled in by hand and passed straight to the function, so no window or
        // message queue is needed.
        MSG ileti{};
        ileti.message = o.ileti;
        ileti.lParam = reinterpret_cast<LPARAM>(o.alan);
        d.dogrula(windowsHost::temaMesajiMi(&ileti) == o.beklenen, o.ad);
    }
    d.dogrula(!windowsHost::temaMesajiMi(nullptr), "no message");
    return d.sonuc();
}

// Only two results can fail this case: a null handle reported as done, and no window to try.
// Whether the call works on a real window depends on the system, so a refusal there is merely
// noted.
Sonuc istemciDisiDpi()
{
    Denetci d;
    d.dogrula(!windowsHost::istemciDisiDpiAc(nullptr), "no window handle: reported as done");
    std::string pencereNotu;
    HWND pencere = pencereYap(pencereNotu);
    if (pencere == nullptr)
        return {Durum::Kaldi, "no window could be made"};
    if (!windowsHost::istemciDisiDpiAc(pencere))
        d.desteklenmiyor("EnableNonClientDpiScaling is missing or refuses the window");
    else if (!pencereNotu.empty())
        d.desteklenmiyor(pencereNotu);
    DestroyWindow(pencere);
    return d.sonuc();
}

// -- keeping the display awake ------------------------------------------------------------

Sonuc ekranUyanik()
{
    Denetci d;
    // ES_CONTINUOUS makes the state last until the next such call; without it the request would
    // only reset the idle timers once.
    constexpr EXECUTION_STATE uyanik = ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED;
    // A refused request leaves nothing to measure or to release, so the case can end here.
    if (!platform::ekranUyanikTut(true))
        return {Durum::Desteklenmiyor, "SetThreadExecutionState refuses the keep-awake request"};
    // Each call returns the thread's previous state: set the same state again to read it.
    const EXECUTION_STATE acikken = SetThreadExecutionState(uyanik);
    // Masking with uyanik allows further bits in the returned state, as long as all three wanted
    // ones are set.
    d.dogrula((acikken & uyanik) == uyanik,
              "while held, the thread's state lacks display or system");
    d.dogrula(platform::ekranUyanikTut(false), "letting go was refused");
    // The state belongs to the calling thread, so these calls have to stay on the one that made
    // the request. This call reads the previous state and also leaves the thread with nothing
    // held.
    const EXECUTION_STATE kapaliyken = SetThreadExecutionState(ES_CONTINUOUS);
    d.dogrula(kapaliyken == ES_CONTINUOUS,
              "after letting go, the thread's state still keeps the display or system awake");
    return d.sonuc();
}

// -- the media keys --------------------------------------------------------------------------

// Presses and releases a key through the system's input queue, as a keyboard would.
void tusBas(WORD tus)
{
    INPUT girdiler[2] = {};
    girdiler[0].type = INPUT_KEYBOARD;
    girdiler[0].ki.wVk = tus;
    // The release is a copy of the press with one flag added, and both go in with a single
    // SendInput call, so no other input can come between them.
    girdiler[1] = girdiler[0];
    girdiler[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, girdiler, sizeof(INPUT));
}

// Runs this thread's queue for up to `ms` milliseconds; the first thread message WM_HOTKEY.
std::optional<MSG> sicakTusBekle(DWORD ms)
{
    // The difference below is unsigned, so it stays right when the tick counter wraps: from
    // 0xFFFFFFF0 to 0x00000010 it gives 32 ms. With ms at 0 the loop body still runs once.
    const DWORD bas = GetTickCount();
    do {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            // Hot keys registered without a window arrive as thread messages with a null hwnd.
            // Everything else is dispatched as usual, so windows of this thread keep working while
            // waiting.
            if (m.message == WM_HOTKEY && m.hwnd == nullptr)
                return m;
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        // Sleeps until new input arrives, but for 20 ms at most, so the time limit is checked
        // regularly without keeping the processor busy.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    } while (GetTickCount() - bas < ms);
    return std::nullopt;
}

Sonuc medyaTuslari()
{
    Denetci d;
    using platform::MedyaTusu;
    MSG yabanci = {};
    yabanci.message = WM_HOTKEY;
    // For WM_HOTKEY, wParam is the id given at registration. The media keys must therefore not use
    // id 1, which this case also takes for its own registrations below.
    yabanci.wParam = 1;  // another hot key of the thread
    MSG tus = {};
    tus.message = WM_KEYDOWN;
    tus.wParam = VK_MEDIA_NEXT_TRACK;
    d.dogrula(platform::medyaTusuMesaji(&yabanci) == MedyaTusu::Yok, "another hot key read as a media key");
    d.dogrula(platform::medyaTusuMesaji(&tus) == MedyaTusu::Yok, "a key message read as a media key");
    d.dogrula(platform::medyaTusuMesaji(nullptr) == MedyaTusu::Yok, "no message read as a media key");

    d.dogrula(platform::medyaTuslariniKaydet() == 4, "not all four keys registered");
    // Registering twice must still report four keys held. A key that another program holds would
    // make both calls fail the check.
    d.dogrula(platform::medyaTuslariniKaydet() == 4, "registering again lost keys");
    // Held: the same key cannot be had again.
    const bool ikinci = RegisterHotKey(nullptr, 1, MOD_NOREPEAT, VK_MEDIA_NEXT_TRACK) != 0;
    d.dogrula(!ikinci, "Next could be registered a second time while held");
    // Released at once if it was granted after all, so the samples below do not run with a second
    // owner of the key.
    if (ikinci)
        UnregisterHotKey(nullptr, 1);

    struct {
        const char *ad;
        WORD tus;
        MedyaTusu anlam;
    } const tuslar[] = {
        {"Play/Pause", VK_MEDIA_PLAY_PAUSE, MedyaTusu::OynatDuraklat},
        {"Next", VK_MEDIA_NEXT_TRACK, MedyaTusu::Sonraki},
        {"Previous", VK_MEDIA_PREV_TRACK, MedyaTusu::Onceki},
        {"Stop", VK_MEDIA_STOP, MedyaTusu::Durdur},
    };
    std::string not_;
    for (const auto &t : tuslar) {
        sicakTusBekle(0);  // nothing left from before
        tusBas(t.tus);
        // Two seconds is the upper limit; the wait ends with the first hot key message.
        const std::optional<MSG> m = sicakTusBekle(2000);
        if (!m) {
            // Nothing arriving means that simulated keys do not reach hot keys here. The other
            // keys would only wait in vain, so the loop stops and the case goes on with what can
            // be checked without key presses.
            not_ = std::string("a pressed key arrives as no hot key message (") + t.ad + ")";
            break;
        }
        d.dogrula(platform::medyaTusuMesaji(&*m) == t.anlam, std::string(t.ad) + " read as another key");
    }

    platform::medyaTuslariniBirak();
    // Let go: the keys are free for others, and a press no longer reaches this program's ids.
    const bool serbest = RegisterHotKey(nullptr, 1, MOD_NOREPEAT, VK_MEDIA_NEXT_TRACK) != 0;
    d.dogrula(serbest, "Next still held after letting go");
    if (serbest)
        UnregisterHotKey(nullptr, 1);
    // Silence after letting go proves something only if presses did arrive before, so this check
    // is skipped otherwise.
    if (not_.empty()) {
        tusBas(VK_MEDIA_PLAY_PAUSE);
        const std::optional<MSG> m = sicakTusBekle(300);
        d.dogrula(!m || platform::medyaTusuMesaji(&*m) == MedyaTusu::Yok, "a key arrived after letting go");
    }
    platform::medyaTuslariniBirak();  // twice is harmless
    // Letting go must not be final: the keys can be taken again, and are released once more so
    // that none stays held when the case ends.
    d.dogrula(platform::medyaTuslariniKaydet() == 4, "the keys could not be registered again");
    platform::medyaTuslariniBirak();
    if (!not_.empty())
        d.desteklenmiyor(not_);
    return d.sonuc();
}

// -- starting an update's installer ---------------------------------------------------------

// The installer stand-in is this program, copied: started with the installer's switches, it
// writes them, one a line, into the file the parent named in this variable.
constexpr const wchar_t *kurucuDosyasiDegiskeni = L"PELINOR_KURUCU_DOSYASI";

// The child's side of the installer case. Its exit code tells where it stopped: 2 without a usable
// file name, 3 when the file cannot be created, 4 when writing or moving fails, 0 when the list is
// in place.
int kurucuAnahtarlariniYaz(const std::vector<std::string> &argumanlar)
{
    wchar_t yol[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(kurucuDosyasiDegiskeni, yol, MAX_PATH);
    // 0 means the variable is not set or is empty; MAX_PATH or more means the name did not fit and
    // the buffer holds nothing usable.
    if (n == 0 || n >= MAX_PATH)
        return 2;
    std::string icerik;
    for (const std::string &a : argumanlar)
        icerik += a + "\n";
    // Written under another name and moved, so the parent never reads half of it.
    const std::wstring gecici = std::wstring(yol) + L".yaziliyor";
    HANDLE h = CreateFileW(gecici.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 3;
    DWORD yazilan = 0;
    const BOOL tamam = WriteFile(h, icerik.data(), static_cast<DWORD>(icerik.size()), &yazilan, nullptr);
    CloseHandle(h);
    return tamam && MoveFileExW(gecici.c_str(), yol, MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}

// A file that is not there yet and one that is empty both give an empty string, which the waiting
// loop in kurucuBaslat takes as not ready. FILE_SHARE_DELETE lets others move or delete the file
// while it is open here.
std::string dosyaOku(const std::wstring &yol)
{
    HANDLE h = CreateFileW(yol.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    std::string icerik;
    char tampon[1024];
    DWORD okunan = 0;
    while (ReadFile(h, tampon, sizeof(tampon), &okunan, nullptr) && okunan > 0)
        icerik.append(tampon, okunan);
    CloseHandle(h);
    return icerik;
}

// The installer starts with the four switches in order, from a folder whose name holds a space
// and Turkish letters; a missing one is reported with the system's error number.
Sonuc kurucuBaslat()
{
    Denetci d;
    wchar_t gecici[MAX_PATH];
    wchar_t kendi[MAX_PATH];
    if (GetTempPathW(MAX_PATH, gecici) == 0 || GetModuleFileNameW(nullptr, kendi, MAX_PATH) == 0)
        return {Durum::Kaldi, "no temporary folder or module path"};
    const std::wstring klasor = std::wstring(gecici) + L"Kurulum \u011F\u00FC\u015F";
    // The result is ignored because the folder may remain from an earlier run. If it could not be
    // made, copying into it fails and is reported.
    CreateDirectoryW(klasor.c_str(), nullptr);
    const std::wstring kurucu = klasor + L"\\PelinorTV-Kurulum-1.3.exe";
    const std::wstring cikti = klasor + L"\\anahtarlar.txt";
    // An output file from an earlier run would end the wait at once and pass for this run's
    // result.
    DeleteFileW(cikti.c_str());
    if (!CopyFileW(kendi, kurucu.c_str(), FALSE))
        return {Durum::Kaldi, "could not copy the installer stand-in"};
    // Has to be set before the start, since a child process gets its copy of the environment when
    // it is created.
    SetEnvironmentVariableW(kurucuDosyasiDegiskeni, cikti.c_str());

    std::string hata;
    d.dogrula(platform::kurucuBaslat(dar(kurucu), std::string(), std::string(), std::string(), 0, hata), "not started: " + hata);
    std::string okunan;
    for (int i = 0; i < 300 && okunan.empty(); ++i) {
        Sleep(100);
        okunan = dosyaOku(cikti);
    }
    // The exact comparison covers the number of switches, their spelling and their order in one
    // go.
    d.dogrula(okunan == "/SILENT\n/SUPPRESSMSGBOXES\n/NORESTART\n/CLOSEAPPLICATIONS\n",
              "the installer got: " + gorunur(okunan));

    std::string yokHata;
    d.dogrula(!platform::kurucuBaslat(dar(klasor + L"\\yok.exe"), std::string(), std::string(), std::string(), 0, yokHata),
              "a missing installer reported as started");
    // The reason must be the bare error number as text, here "2", without any words around it.
    d.dogrula(yokHata == std::to_string(ERROR_FILE_NOT_FOUND), "a missing installer's reason: " + yokHata);

    // The stand-in may still be ending.
    for (int i = 0; i < 50 && !DeleteFileW(kurucu.c_str()); ++i)
        Sleep(100);
    DeleteFileW(cikti.c_str());
    RemoveDirectoryW(klasor.c_str());
    return d.sonuc();
}

// -- command-line arguments ---------------------------------------------------------------

constexpr const char *argumanIsareti = "--argumanlari-yaz";

// The child's side: the host's argument list, one hex-encoded UTF-8 argument a line.
int argumanlariYaz(const std::vector<std::string> &argumanlar)
{
    // The prefix gives an empty argument a line of its own, "a:", so it is not lost, and lets the
    // parent skip any other output. The marker itself is the first argument printed.
    for (const std::string &a : argumanlar)
        std::printf("a:%s\n", hex(a).c_str());
    std::fflush(stdout);
    return 0;
}

// Starts this program again with `kuyruk` after the marker on its command line and reads back
// the arguments the host's conversion gave it.
std::optional<std::vector<std::string>> cocuktaArgumanlar(const std::wstring &kuyruk,
                                                          std::string &hata)
{
    wchar_t yol[MAX_PATH];
    if (GetModuleFileNameW(nullptr, yol, MAX_PATH) == 0) {
        hata = "GetModuleFileNameW failed";
        return std::nullopt;
    }
    // The program path is quoted because it may hold spaces. The tail is added exactly as given,
    // so each sample controls its own quoting and may contain broken UTF-16.
    std::wstring komut = L"\"" + std::wstring(yol) + L"\" " + genis(argumanIsareti);
    if (!kuyruk.empty())
        komut += L" " + kuyruk;

    // TRUE makes both pipe ends inheritable. The child needs only the writing end, so inheritance
    // is taken away from the reading end right after.
    SECURITY_ATTRIBUTES kalitim{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE okuma = nullptr;
    HANDLE yazma = nullptr;
    if (!CreatePipe(&okuma, &yazma, &kalitim, 0)) {
        hata = "CreatePipe failed";
        return std::nullopt;
    }
    SetHandleInformation(okuma, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW baslangic{};
    baslangic.cb = sizeof(baslangic);
    baslangic.dwFlags = STARTF_USESTDHANDLES;
    baslangic.hStdOutput = yazma;
    baslangic.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    baslangic.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION surec{};
    // The command line is passed as a writable buffer, as CreateProcessW may change it in place.
    // Handle inheritance is on so that the child gets the pipe.
    const BOOL basladi = CreateProcessW(nullptr, komut.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &baslangic, &surec);
    // The parent's own copy of the writing end has to be closed before reading; while it is open
    // the read loop would never see the end of the data.
    CloseHandle(yazma);
    if (!basladi) {
        CloseHandle(okuma);
        hata = "CreateProcessW failed (" + std::to_string(GetLastError()) + ")";
        return std::nullopt;
    }
    std::string cikti;
    char tampon[4096];
    DWORD okunan = 0;
    // Read to the end first and wait for the process after. The other way round, a child with more
    // output than the pipe holds would block on writing while the parent waits for it to exit.
    while (ReadFile(okuma, tampon, sizeof(tampon), &okunan, nullptr) && okunan > 0)
        cikti.append(tampon, okunan);
    CloseHandle(okuma);
    WaitForSingleObject(surec.hProcess, 30000);
    // Starts at 1 so that a failed query counts as an error. A child still running after the 30
    // seconds gives STILL_ACTIVE (259), which is reported in the same way.
    DWORD kod = 1;
    GetExitCodeProcess(surec.hProcess, &kod);
    CloseHandle(surec.hProcess);
    CloseHandle(surec.hThread);
    if (kod != 0) {
        hata = "the child ended with " + std::to_string(kod);
        return std::nullopt;
    }

    std::vector<std::string> argumanlar;
    size_t bas = 0;
    while (bas < cikti.size()) {
        size_t son = cikti.find('\n', bas);
        if (son == std::string::npos)
            son = cikti.size();
        std::string satir = cikti.substr(bas, son - bas);
        // The child's stdout is in text mode, where a line break goes out as \r\n, so the \r is
        // taken off before decoding.
        if (!satir.empty() && satir.back() == '\r')
            satir.pop_back();
        // For the output "a:" and "a:736f6e" on two lines this collects "" and "son". Lines
        // without the prefix are skipped.
        if (satir.rfind("a:", 0) == 0)
            argumanlar.push_back(hexten(satir.substr(2)));
        bas = son + 1;
    }
    return argumanlar;
}

Sonuc argumanlar()
{
    Denetci d;
    struct Ornek
    {
        const char *ad;
        std::wstring kuyruk;
        // What must follow the marker, as UTF-8. The marker is put in front in the loop below,
        // because the child reports it along with the rest.
        std::vector<std::string> beklenen;
    };
    // An argument with a lone or swapped surrogate has no UTF-8 form and must arrive as an empty
    // string in its own place, so "x", the broken one and "z" remain three arguments. The valid
    // pair D83D DE00 becomes the four bytes F0 9F 98 80.
    const std::vector<Ornek> ornekler = {
        {"none", L"", {}},
        {"quoted with spaces", L"a \"b c\" d", {"a", "b c", "d"}},
        {"empty quoted argument", L"\"\" son", {"", "son"}},
        {"Turkish letters",
         L"--kullan\u0131c\u0131=G\u00f6k\u00e7e \"\u0130stanbul \u015ei\u015fli\" "
         L"\u011f\u00fc\u015f\u00f6\u00e7\u0130\u0131\u011e\u00dc\u015e\u00d6\u00c7",
         {"--kullanıcı=Gökçe", "İstanbul Şişli", "ğüşöçİıĞÜŞÖÇ"}},
        {"a surrogate pair (outside the BMP)", std::wstring(L"\xD83D") + L"\xDE00",
         {"\xF0\x9F\x98\x80"}},
        {"a lone high surrogate", std::wstring(L"x ") + L"\xD800" + L"y z", {"x", "", "z"}},
        {"a lone low surrogate at the end", std::wstring(L"tamam ") + L"\xDC00", {"tamam", ""}},
        {"a pair in the wrong order", std::wstring(L"\xDE00") + L"\xD83D", {""}},
    };
    for (const Ornek &o : ornekler) {
        std::string hata;
        const auto alinan = cocuktaArgumanlar(o.kuyruk, hata);
        if (!alinan) {
            d.dogrula(false, std::string(o.ad) + ": " + hata);
            continue;
        }
        std::vector<std::string> beklenen{argumanIsareti};
        beklenen.insert(beklenen.end(), o.beklenen.begin(), o.beklenen.end());
        d.dogrula(*alinan == beklenen, std::string(o.ad) + ": " + gorunur(o.kuyruk) + " gave " +
                                           gorunur(*alinan) + ", expected " + gorunur(beklenen));
    }
    return d.sonuc();
}

// -- COM ----------------------------------------------------------------------------------

// Runs `is` on a thread of its own (COM state belongs to the thread).
bool kendiIsParcaciginda(const std::function<void()> &is)
{
    // A thread start routine takes one untyped pointer, so the address of the function object goes
    // through it and is cast back here. The lambda captures nothing, which is what lets it turn
    // into a plain function pointer.
    auto giris = [](void *p) -> DWORD {
        (*static_cast<const std::function<void()> *>(p))();
        return 0;
    };
    HANDLE h =
        CreateThread(nullptr, 0, giris, const_cast<std::function<void()> *>(&is), 0, nullptr);
    if (h == nullptr)
        return false;
    // The wait is what keeps the pointer valid, and it also means that the work and the caller
    // never use the shared Denetci at the same time. Exceptions must not leave the work, because
    // main catches only those of its own thread.
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    return true;
}

// Uses a new thread for each part, because the apartment a thread has entered would otherwise
// decide the result of the next part.
Sonuc com()
{
    Denetci d;
    std::string not_;
    const bool calisti = kendiIsParcaciginda([&] {
        d.dogrula(windowsHost::comBaslat(), "a fresh thread: not started");
        APTTYPE tur{};
        APTTYPEQUALIFIER nitelik{};
        const HRESULT s = CoGetApartmentType(&tur, &nitelik);
        // Not being able to ask for the apartment type says nothing about comBaslat, so it is
        // noted as unsupported and not counted as a failure.
        if (s == E_NOTIMPL)
            not_ = "CoGetApartmentType is not implemented";
        else
            d.dogrula(SUCCEEDED(s) && (tur == APTTYPE_STA || tur == APTTYPE_MAINSTA),
                      "a fresh thread: not a single-threaded apartment");
        windowsHost::comBitir();
    });
    d.dogrula(calisti, "CreateThread failed");

    kendiIsParcaciginda([&] {
        // Already initialised in this mode still counts, and needs its own comBitir: after both,
        // the thread is free to enter another mode.
        d.dogrula(windowsHost::comBaslat() && windowsHost::comBaslat(), "started twice: refused");
        windowsHost::comBitir();
        windowsHost::comBitir();
        const HRESULT s = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // Only S_OK proves that the thread was clean. If one initialisation were still open, the
        // other mode would be refused with RPC_E_CHANGED_MODE.
        d.dogrula(s == S_OK, "started twice: COM still initialised after two comBitir");
        if (SUCCEEDED(s))
            CoUninitialize();
    });

    kendiIsParcaciginda([&] {
        const HRESULT s = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        d.dogrula(SUCCEEDED(s), "set-up: the multithreaded apartment was refused");
        // A refused comBaslat adds no initialisation, so there is no comBitir for it; the
        // CoUninitialize below belongs to the CoInitializeEx of this block.
        d.dogrula(!windowsHost::comBaslat(), "a multithreaded thread: reported as started");
        if (SUCCEEDED(s))
            CoUninitialize();
    });
    if (!not_.empty())
        d.desteklenmiyor(not_);
    return d.sonuc();
}

// Pairs the name printed in the report with the function to run. A case takes no arguments and
// must leave the system as it found it, since all of them run in one process.
struct Vaka
{
    const char *ad;
    Sonuc (*calistir)();
};

// Cases run in this order and are counted from the array itself, so a new case needs only its
// function and a line here.
const Vaka vakalar[] = {
    {"machine identity: MachineGuid", makineKimligi},
    {"start at login: write, read back, remove", acilistaYazOkuSil},
    {"start at login: what fails and what does not count", acilistaHatalar},
    {"start at login: a profile without a Run key", acilistaAnahtarYok},
    {"app theme and the frame's dark-mode attribute", uygulamaTemasi},
    {"theme change messages", temaMesajlari},
    {"non-client DPI scaling", istemciDisiDpi},
    {"keeping the display awake", ekranUyanik},
    {"media keys as hot keys: registered, received, let go", medyaTuslari},
    {"command-line arguments as UTF-8", argumanlar},
    {"COM start and end", com},
    {"starting an update's installer", kurucuBaslat},
    // Starting the installer (a downloaded update) goes here once the host starts one.
};

}  // namespace

int main()
{
    // The host's own conversion is used here as well, so a child started by the argument case
    // reports exactly what the program would see.
    const std::vector<std::string> kendiArgumanlari = windowsHost::argumanlar();
    // These two branches come before any case runs: a copy started as a child must only report its
    // arguments, or it would run all cases again and start further children.
    if (!kendiArgumanlari.empty() && kendiArgumanlari.front() == argumanIsareti)
        return argumanlariYaz(kendiArgumanlari);
    if (!kendiArgumanlari.empty() && kendiArgumanlari.front() == "/SILENT")
        return kurucuAnahtarlariniYaz(kendiArgumanlari);

    int kalan = 0;
    int desteklenmeyen = 0;
    for (const Vaka &v : vakalar) {
        Sonuc s;
        try {
            // An exception, such as the one std::stoi throws on bad digits, becomes a failure of
            // that case, and the remaining ones still run.
            s = v.calistir();
        } catch (const std::exception &e) {
            s = {Durum::Kaldi, std::string("exception: ") + e.what()};
        }
        if (s.durum == Durum::Kaldi) {
            ++kalan;
            std::printf("FAIL: %s: %s\n", v.ad, s.ayrinti.c_str());
        } else if (s.durum == Durum::Desteklenmiyor) {
            ++desteklenmeyen;
            std::printf("NOT SUPPORTED: %s: %s\n", v.ad, s.ayrinti.c_str());
        }
    }
    const int toplam = static_cast<int>(sizeof(vakalar) / sizeof(vakalar[0]));
    std::printf("tst_win32: %d cases, %d failed, %d not supported here\n", toplam, kalan,
                desteklenmeyen);
    std::fflush(stdout);
    // Unsupported calls do not count against the run; only failed cases make the exit code 1.
    return kalan == 0 ? 0 : 1;
}
