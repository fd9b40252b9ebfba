#!/usr/bin/env python3
"""Checks the package's Depends against what the program needs, with the machine's dpkg database
telling which package ships which file.

  bagimliliklar.py statik  DEPENDS UNPACKED-FOLDER SOURCE-FOLDER BUILD-FOLDER
      every library that an ELF file of the package links (NEEDED) comes from a package named in
      Depends (dpkg-shlibdeps' part), and so does the qmldir of every QML module that lib/**/*.qml
      imports, followed through the imports and dependencies that each qmldir declares.
  bagimliliklar.py calisan DEPENDS MAPS-FILE ROOT BUILD-FOLDER SOURCE-FOLDER
      for a running program (a copy of its /proc/PID/maps): nothing mapped from the build or the
      source tree; every QML plugin mapped comes from a package named in Depends; every other
      library mapped comes from a package that Depends brings in (followed through the Depends
      and Pre-Depends of the installed packages).

Prints "ok:"/"FAIL:" lines; the exit code is the number of failures (at most 100).
"""
import os
import re
import subprocess
import sys
from pathlib import Path

QML_KOK = "/usr/lib/x86_64-linux-gnu/qt6/qml"
hatalar = 0


def ok(metin):
    print("ok:", metin)


def basarisiz(metin):
    global hatalar
    print("FAIL:", metin)
    hatalar += 1


def depends_adlari(alan):
    """The package names of a Depends field, every alternative included."""
    adlar = set()
    for parca in alan.split(","):
        for secenek in parca.split("|"):
            ad = re.sub(r"\(.*?\)|\[.*?\]|<.*?>", "", secenek).strip().split(":")[0]
            if ad:
                adlar.add(ad)
    return adlar


def sahipler(yollar):
    """{path: package} for the paths that an installed package ships (dpkg -S), trying each path
    with and without the /usr prefix (Debian 12 ships some libraries under /lib)."""
    adaylar = {}
    for y in yollar:
        adaylar[y] = y
        if y.startswith("/usr/lib/"):
            adaylar[y[len("/usr"):]] = y
        elif y.startswith("/lib/"):
            adaylar["/usr" + y] = y
    sonuc = {}
    if not adaylar:
        return sonuc
    cikti = subprocess.run(["dpkg", "-S", *adaylar], capture_output=True, text=True).stdout
    for satir in cikti.splitlines():
        # "pkg:arch: /path" or "pkg1, pkg2: /path" (a folder shared by several)
        m = re.match(r"(.+?): (/.*)$", satir)
        if not m or m.group(2) not in adaylar:
            continue
        paket = m.group(1).split(",")[0].strip().split(":")[0]
        if paket.startswith("diversion by"):
            continue
        sonuc.setdefault(adaylar[m.group(2)], paket)
    return sonuc


def ldconfig_yollari():
    yollar = {}
    cikti = subprocess.run(["/sbin/ldconfig", "-p"], capture_output=True, text=True).stdout
    for satir in cikti.splitlines():
        m = re.match(r"\s*(\S+) \(([^)]*)\) => (\S+)", satir)
        if m and "x86-64" in m.group(2):
            yollar.setdefault(m.group(1), m.group(3))
    return yollar


def elf_dosyalari(dizin):
    for kok, _, adlar in os.walk(dizin):
        for ad in adlar:
            yol = Path(kok) / ad
            if yol.is_symlink() or not yol.is_file():
                continue
            with open(yol, "rb") as f:
                if f.read(4) == b"\x7fELF":
                    yield yol


def gerekenler(elf):
    cikti = subprocess.run(["readelf", "-d", str(elf)], capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", cikti)


def qmldir_baglari(yol):
    """The modules a qmldir makes the engine load with it: "import", "depends" and the
    "default import" (the style); "optional import" only when asked for."""
    baglar = []
    for satir in Path(yol).read_text(encoding="utf-8").splitlines():
        kelimeler = satir.split()
        if len(kelimeler) >= 2 and kelimeler[0] in ("import", "depends"):
            baglar.append(kelimeler[1])
        elif len(kelimeler) >= 3 and kelimeler[0] == "default" and kelimeler[1] == "import":
            baglar.append(kelimeler[2])
    return baglar


def statik(depends, acik, kaynak, insa):
    adlar = depends_adlari(depends)

    # ---- the linked libraries (dpkg-shlibdeps' part)
    ldconfig = ldconfig_yollari()
    gereken = {}
    for elf in elf_dosyalari(acik):
        for kitaplik in gerekenler(elf):
            gereken.setdefault(kitaplik, set()).add(elf.name)
    if not gereken:
        basarisiz("no ELF file of the package links any library")
    yollar = {}
    for kitaplik in gereken:
        if kitaplik in ldconfig:
            yollar[kitaplik] = ldconfig[kitaplik]
        else:
            basarisiz(f"{kitaplik} (linked by {', '.join(sorted(gereken[kitaplik]))}) is not on this machine")
    sahip = sahipler(yollar.values())
    eksik = []
    for kitaplik, yol in sorted(yollar.items()):
        paket = sahip.get(yol)
        if paket is None:
            basarisiz(f"no installed package ships {yol} ({kitaplik})")
        elif paket not in adlar:
            eksik.append(f"{paket} (for {kitaplik})")
    if eksik:
        basarisiz("Depends lacks the packages of linked libraries: " + ", ".join(eksik))
    else:
        ok(f"Depends names the package of each of the {len(yollar)} linked libraries")

    # ---- the QML modules: those lib/ imports, and what their qmldir files bring along
    qml_dosyalari = sorted(Path(kaynak, "lib").rglob("*.qml"))
    bekleyen = []
    for dosya in qml_dosyalari:
        for satir in dosya.read_text(encoding="utf-8").splitlines():
            m = re.match(r"\s*import\s+([A-Za-z_][\w.]*)", satir)
            if m:
                bekleyen.append((m.group(1), dosya.relative_to(kaynak)))
    if not bekleyen:
        basarisiz("no QML import found under lib/")
    gorulen = set()
    moduller = {}
    while bekleyen:
        modul, nereden = bekleyen.pop()
        if modul in gorulen:
            continue
        gorulen.add(modul)
        sistem = Path(QML_KOK, *modul.split("."), "qmldir")
        # The program's own modules are compiled into the library; their qmldir is in the build.
        kendi = Path(insa, "lib", *modul.split("."), "qmldir")
        if sistem.is_file():
            moduller[modul] = str(sistem)
            bekleyen.extend((b, modul) for b in qmldir_baglari(sistem))
        elif kendi.is_file():
            bekleyen.extend((b, modul) for b in qmldir_baglari(kendi))
        elif isinstance(nereden, Path):
            basarisiz(f"QML module {modul} (imported by {nereden}) has no qmldir on this machine")
        else:
            # Brought along by another module's qmldir but not installed here: its types come
            # registered with a Qt library (the program runs without it, as the run shows).
            print(f"note: {modul} (imported by {nereden}'s qmldir) is not installed here")
    sahip = sahipler(moduller.values())
    eksik = []
    for modul, yol in sorted(moduller.items()):
        paket = sahip.get(yol)
        if paket is None:
            basarisiz(f"no installed package ships {yol} (QML module {modul})")
        elif paket not in adlar:
            eksik.append(f"{paket} (for {modul})")
        else:
            print(f"    {modul}: {paket}")
    if eksik:
        basarisiz("Depends lacks the packages of QML modules: " + ", ".join(eksik))
    elif moduller:
        ok(f"Depends names the package of each of the {len(moduller)} QML modules the program imports")


def kurulu_paketler():
    """{name: set of names it depends on} and {virtual name: providers}, from the dpkg status."""
    bagimlilik, saglayan = {}, {}
    metin = Path("/var/lib/dpkg/status").read_text(encoding="utf-8", errors="replace")
    for kayit in metin.split("\n\n"):
        alanlar = {}
        son = None
        for satir in kayit.splitlines():
            if satir[:1] in (" ", "\t") and son:
                alanlar[son] += " " + satir.strip()
            elif ":" in satir:
                son, _, deger = satir.partition(":")
                alanlar[son] = deger.strip()
        if "installed" not in alanlar.get("Status", "").split()[-1:]:
            continue
        ad = alanlar.get("Package")
        if not ad:
            continue
        bagimlilik.setdefault(ad, set()).update(
            depends_adlari(alanlar.get("Depends", "") + "," + alanlar.get("Pre-Depends", "")))
        for sanal in depends_adlari(alanlar.get("Provides", "")):
            saglayan.setdefault(sanal, set()).add(ad)
    return bagimlilik, saglayan


def calisan(depends, haritalar, kok, insa, kaynak):
    adlar = depends_adlari(depends)
    yollar = set()
    for satir in Path(haritalar).read_text().splitlines():
        parcalar = satir.split(None, 5)
        if len(parcalar) == 6 and parcalar[5].startswith("/"):
            yollar.add(parcalar[5].replace(" (deleted)", ""))
    kok, insa, kaynak = (os.path.realpath(d) for d in (kok, insa, kaynak))
    agactan = [y for y in yollar if y.startswith(insa + "/") or y.startswith(kaynak + "/")]
    if agactan:
        basarisiz("the installed program maps files of the build or source tree: " + ", ".join(sorted(agactan)))
    else:
        ok("nothing is mapped from the build or source tree")
    kitapliklar = sorted(y for y in yollar if re.search(r"\.so(\.|$)", y) and not y.startswith(kok + "/"))

    bagimlilik, saglayan = kurulu_paketler()
    kapsam, sira = set(), list(adlar)
    while sira:
        ad = sira.pop()
        if ad in kapsam:
            continue
        kapsam.add(ad)
        sira.extend(bagimlilik.get(ad, ()))
        sira.extend(saglayan.get(ad, ()))

    sahip = sahipler(kitapliklar)
    eksik_qml, eksik, sahipsiz = [], [], []
    for yol in kitapliklar:
        paket = sahip.get(yol)
        if paket is None:
            sahipsiz.append(yol)
        elif yol.startswith(QML_KOK + "/"):
            if paket not in adlar:
                eksik_qml.append(f"{paket} ({yol})")
            else:
                print(f"    {yol[len(QML_KOK) + 1:]}: {paket}")
        elif paket not in kapsam:
            eksik.append(f"{paket} ({yol})")
    if sahipsiz:
        print("note: mapped libraries no package ships: " + ", ".join(sahipsiz))
    qml = [y for y in kitapliklar if y.startswith(QML_KOK + "/")]
    if eksik_qml:
        basarisiz("QML plugins loaded from packages Depends does not name: " + ", ".join(eksik_qml))
    elif qml:
        ok(f"each of the {len(qml)} QML plugins loaded comes from a package in Depends")
    else:
        basarisiz("no QML plugin is mapped: the maps file is not of the running program")
    if eksik:
        basarisiz("libraries loaded from packages Depends does not bring in: " + ", ".join(eksik))
    else:
        ok(f"each of the {len(kitapliklar) - len(qml) - len(sahipsiz)} other libraries loaded comes "
           "with what Depends brings in")


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "statik":
        statik(*sys.argv[2:])
    elif len(sys.argv) == 7 and sys.argv[1] == "calisan":
        calisan(*sys.argv[2:])
    else:
        print(__doc__)
        return 100
    return min(hatalar, 100)


if __name__ == "__main__":
    sys.exit(main())
