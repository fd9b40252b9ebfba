#!/usr/bin/env python3
"""Checks the Windows installer script as CMake configured it (ISCC cannot run here): the fixed
AppId, the version from the project, a per-user installation, the program started again after a
silent update and only then, the output name and the files taken from the staging folder.

Usage: kurulum_betigi.py <build folder>/PelinorTV.iss <source folder>
"""
import re
import sys
from pathlib import Path

# Never change it: Windows knows an installed program by it, and an installer with another AppId
# would install a second, unrelated copy instead of updating.
SABIT_APPID = "{{BCDF0053-7ADC-4246-A38E-74FDB2351793}"
HAZIRLIK = "deploy"

hatalar = []


def basarisiz(metin):
    print("FAIL:", metin)
    hatalar.append(metin)


def denetle(kosul, iyi, kotu):
    if kosul:
        print("ok:", iyi)
    else:
        basarisiz(kotu)


def girdi_ayir(satir):
    """Splits an entry line ('Name: "x"; Flags: a b') into its parameters, keys in lower case.
    Raises ValueError on a line Inno Setup would not take."""
    girdi = {}
    i = 0
    while i < len(satir):
        m = re.match(r"\s*([A-Za-z]+)\s*:\s*", satir[i:])
        if not m:
            raise ValueError(f"no parameter name at {satir[i:]!r}")
        ad = m.group(1).lower()
        i += m.end()
        if i < len(satir) and satir[i] == '"':
            # A quoted value; "" stands for one quote inside it.
            deger = ""
            i += 1
            while True:
                if i >= len(satir):
                    raise ValueError(f"unterminated quote in {satir!r}")
                if satir[i] == '"':
                    if satir[i + 1:i + 2] == '"':
                        deger += '"'
                        i += 2
                        continue
                    i += 1
                    break
                deger += satir[i]
                i += 1
        else:
            son = satir.find(";", i)
            son = len(satir) if son < 0 else son
            deger = satir[i:son].strip()
            i = son
        if ad in girdi:
            raise ValueError(f"parameter {ad} given twice in {satir!r}")
        girdi[ad] = deger
        m = re.match(r"\s*(;|$)", satir[i:])
        if not m:
            raise ValueError(f"unexpected text after {ad}: {satir[i:]!r}")
        i += m.end()
    return girdi


def betik_oku(yol):
    """Returns ([Setup] directives with lower-case keys, {section: [entries]})."""
    ayarlar, bolumler, bolum = {}, {}, None
    for no, satir in enumerate(yol.read_text(encoding="utf-8-sig").splitlines(), 1):
        satir = satir.strip()
        if not satir or satir.startswith(";"):
            continue
        m = re.fullmatch(r"\[([A-Za-z]+)\]", satir)
        if m:
            bolum = m.group(1).lower()
            bolumler.setdefault(bolum, [])
            continue
        if bolum is None:
            basarisiz(f"line {no} stands before any section: {satir}")
        elif bolum == "setup":
            m = re.fullmatch(r"([A-Za-z0-9]+)\s*=\s*(.*)", satir)
            if not m:
                basarisiz(f"line {no} of [Setup] is not a directive: {satir}")
                continue
            anahtar = m.group(1).lower()
            if anahtar in ayarlar:
                basarisiz(f"[Setup] gives {m.group(1)} twice")
            ayarlar[anahtar] = m.group(2).strip()
        else:
            try:
                bolumler[bolum].append(girdi_ayir(satir))
            except ValueError as e:
                basarisiz(f"line {no} of [{bolum}]: {e}")
    return ayarlar, bolumler


def bayraklar(girdi):
    return set(girdi.get("flags", "").lower().split())


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    betik = Path(sys.argv[1])
    kaynak = Path(sys.argv[2])
    if not betik.is_file():
        print(f"FAIL: {betik} was not configured")
        return 1
    m = re.search(r"project\(\s*PelinorTV\s+VERSION\s+([0-9.]+)", (kaynak / "CMakeLists.txt").read_text())
    if not m:
        print("FAIL: no project version in CMakeLists.txt")
        return 1
    surum = m.group(1)

    metin = betik.read_text(encoding="utf-8-sig")
    kalan = re.findall(r"@[A-Z_]+@", metin)
    denetle(not kalan, "every CMake variable was replaced", f"left unreplaced: {kalan}")
    sablon = (kaynak / "paket" / "PelinorTV.iss.in").read_text(encoding="utf-8")
    denetle(surum not in sablon, "the template takes the version from CMake",
            f"the template writes the version {surum} itself")

    ayarlar, bolumler = betik_oku(betik)

    # ---- identity and version
    appid = ayarlar.get("appid", "")
    denetle(appid == SABIT_APPID, f"AppId is the fixed {appid}",
            f"AppId is {appid!r}, it must stay {SABIT_APPID}")
    denetle(ayarlar.get("appversion") == surum, f"AppVersion is the project version {surum}",
            f"AppVersion is {ayarlar.get('appversion')!r}, the project version is {surum}")
    surum_bilgisi = ayarlar.get("versioninfoversion", surum)
    denetle(surum_bilgisi == surum or surum_bilgisi.startswith(surum + "."),
            "the executable's version information follows",
            f"VersionInfoVersion is {surum_bilgisi!r}, the project version is {surum}")
    denetle(ayarlar.get("outputbasefilename") == f"PelinorTV-Kurulum-{surum}",
            f"output PelinorTV-Kurulum-{surum}.exe",
            f"OutputBaseFilename is {ayarlar.get('outputbasefilename')!r}")

    # ---- per user, so a silent update asks nothing
    denetle(ayarlar.get("privilegesrequired", "").lower() == "lowest", "PrivilegesRequired=lowest",
            f"PrivilegesRequired is {ayarlar.get('privilegesrequired')!r}, a silent update would ask for elevation")
    denetle("privilegesrequiredoverridesallowed" not in ayarlar, "no installation for all users on offer",
            "PrivilegesRequiredOverridesAllowed lets the installation move to all users")
    hedef = ayarlar.get("defaultdirname", "")
    denetle(re.match(r"\{(localappdata|userpf)\}\\", hedef, re.I) is not None,
            f"installs per user into {hedef}", f"DefaultDirName {hedef!r} is not in the user's folders")
    denetle(ayarlar.get("closeapplications", "yes").lower() != "no", "files in use can be closed",
            "CloseApplications=no: /CLOSEAPPLICATIONS could not close a running program")
    denetle(ayarlar.get("restartapplications", "yes").lower() == "no",
            "Restart Manager does not start the program a second time",
            "RestartApplications is not \"no\": a program closed by the update would start twice")

    # ---- [Run]: started again in silent mode only, once
    program = "{app}\\pelinortv.exe"
    baslatanlar = [g for g in bolumler.get("run", []) if g.get("filename", "").lower() == program]
    sessiz = [g for g in baslatanlar if "skipifsilent" not in bayraklar(g)]
    if len(sessiz) == 1:
        g = sessiz[0]
        denetle(g.get("check", "").replace(" ", "").lower() == "wizardsilent",
                "the program is started again after a silent update (Check: WizardSilent)",
                f"the [Run] entry that runs in silent mode has Check {g.get('check')!r}")
        denetle("nowait" in bayraklar(g), "the installer does not wait for the program",
                "the silent [Run] entry lacks nowait: the installer would wait for the program to end")
        denetle("postinstall" not in bayraklar(g), "it asks nothing",
                "the silent [Run] entry is a postinstall check box")
    else:
        basarisiz(f"{len(sessiz)} [Run] entries start PelinorTV.exe in silent mode, one is needed")
    for g in bolumler.get("run", []):
        if g not in baslatanlar:
            basarisiz(f"an unexpected [Run] entry: {g}")

    # ---- [Files]: all from the staging folder beside the script
    dosyalar = bolumler.get("files", [])
    for g in dosyalar:
        kaynak_yolu = g.get("source", "")
        if not kaynak_yolu.lower().startswith(HAZIRLIK + "\\"):
            basarisiz(f"{kaynak_yolu!r} is not taken from the staging folder {HAZIRLIK}\\")
        if "ignoreversion" not in bayraklar(g):
            basarisiz(f"{kaynak_yolu!r} lacks ignoreversion: an older copy could stay")

    def bul(kaynak_yolu, hedef_dizin, alt_dizinler=False):
        for g in dosyalar:
            if g.get("source", "").lower() == kaynak_yolu.lower() and g.get("destdir", "").lower() == hedef_dizin.lower():
                if alt_dizinler and "recursesubdirs" not in bayraklar(g):
                    basarisiz(f"{kaynak_yolu} is not taken with its subfolders (recursesubdirs)")
                return True
        return False

    for kaynak_yolu, hedef_dizin, alt in (
            (HAZIRLIK + "\\PelinorTV.exe", "{app}", False),
            (HAZIRLIK + "\\data\\*", "{app}\\data", True),
            (HAZIRLIK + "\\libmpv-2.dll", "{app}", False),
            (HAZIRLIK + "\\*", "{app}", True)):
        denetle(bul(kaynak_yolu, hedef_dizin, alt), f"{kaynak_yolu} goes to {hedef_dizin}",
                f"no [Files] entry puts {kaynak_yolu} into {hedef_dizin}")
    for g in dosyalar:
        if g.get("source", "").lower() == (HAZIRLIK + "\\*").lower():
            haric = {e.strip().lower() for e in g.get("excludes", "").split(",") if e.strip()}
            denetle({"\\pelinortv.exe", "\\libmpv-2.dll", "\\data\\*"} <= haric,
                    "the windeployqt output leaves out the files listed on their own",
                    f"the staging folder's catch-all excludes {sorted(haric)}")

    # ---- a Start menu entry
    simgeler = [g for g in bolumler.get("icons", [])
                if g.get("filename", "").lower() == program
                and re.match(r"\{(autoprograms|userprograms|group)\}", g.get("name", ""), re.I)]
    denetle(bool(simgeler), "a Start menu entry opens the program", "no Start menu entry for PelinorTV.exe")

    if hatalar:
        print(f"{len(hatalar)} check(s) failed")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
