#!/usr/bin/python3
# Builds the application's "Zefira" font family from DejaVu Sans.
#
# The Bitstream Vera licence (which DejaVu inherits) allows modified fonts to
# be distributed only under a name that contains neither "Bitstream" nor
# "Vera", so every naming record is rewritten to "Zefira" and any record that
# would still present the font as DejaVu or Bitstream is dropped. Copyright,
# licence, designer and URL records are left as they are: the notices must
# travel with the font.
#
# Needs the Debian packages fonts-dejavu-core and python3-fonttools (see
# scripts/kur.sh). The shebang points at the system interpreter on purpose:
# python3-fonttools lives in its dist-packages.
#
# Usage: tools/varliklar/yazi_tipi.py [output directory]
#        (default: assets/fonts in the repository)

import sys
from pathlib import Path

from fontTools.ttLib import TTFont

KAYNAK_DIZINI = Path("/usr/share/fonts/truetype/dejavu")
AILE = "Zefira"

# source file -> (output file, subfamily, full name, PostScript name)
KESIMLER = {
    "DejaVuSans.ttf": ("Zefira-Regular.ttf", "Regular", "Zefira", "Zefira-Regular"),
    "DejaVuSans-Bold.ttf": ("Zefira-Bold.ttf", "Bold", "Zefira Bold", "Zefira-Bold"),
}

# Name IDs that name the font itself (family, subfamily, unique id, full
# name, PostScript name, typographic/WWS names, compatible full name,
# PostScript CID name, variations PostScript prefix).
AD_ROLLERI = {1, 2, 3, 4, 6, 16, 17, 18, 20, 21, 22, 25}
YASAK_SOZCUKLER = ("dejavu", "bitstream", "vera")


def yeniAdlar(altAile: str, tamAd: str, psAdi: str, surum: str) -> dict[int, str]:
    """Text each naming record should carry after renaming."""
    return {
        1: AILE,
        2: altAile,
        3: f"{surum};{psAdi}",
        4: tamAd,
        6: psAdi,
        16: AILE,
        17: altAile,
        18: tamAd,
        21: AILE,
        22: altAile,
    }


def yasakliMi(metin: str) -> bool:
    kucuk = metin.lower()
    return any(s in kucuk for s in YASAK_SOZCUKLER)


def yenidenAdlandir(kaynak: Path, hedef: Path, altAile: str, tamAd: str, psAdi: str) -> None:
    # recalcTimestamp=False keeps the output byte-identical between runs.
    yazi = TTFont(str(kaynak), recalcTimestamp=False)
    tablo = yazi["name"]

    surumKaydi = tablo.getName(5, 3, 1, 0x409) or tablo.getName(5, 1, 0, 0)
    surum = surumKaydi.toUnicode().replace("Version ", "").strip() if surumKaydi else "1.0"
    hedefler = yeniAdlar(altAile, tamAd, psAdi, surum)

    kalanlar = []
    for kayit in tablo.names:
        if kayit.nameID in hedefler:
            kayit.string = hedefler[kayit.nameID]
        # Anything left in a naming role that still points at the original
        # family (e.g. ID 20 or 25, which we do not rewrite) goes.
        if kayit.nameID in AD_ROLLERI and yasakliMi(kayit.toUnicode()):
            continue
        kalanlar.append(kayit)
    tablo.names = kalanlar

    # Windows and macOS both read IDs 1, 2, 4 and 6; make sure every platform
    # that had names keeps the core set even if the source lacked a record.
    for platform, kodlama, dil in {(k.platformID, k.platEncID, k.langID) for k in kalanlar}:
        for adNo in (1, 2, 4, 6):
            if tablo.getName(adNo, platform, kodlama, dil) is None:
                tablo.setName(hedefler[adNo], adNo, platform, kodlama, dil)

    # The source labels the regular cut "Book"; the records above now say
    # "Regular". The OS/2 and head style bits already match, only check them.
    kalin = altAile == "Bold"
    os2 = yazi["OS/2"]
    if bool(os2.fsSelection & 0x20) != kalin or bool(yazi["head"].macStyle & 0x1) != kalin:
        raise SystemExit(f"{kaynak.name}: style bits do not match '{altAile}'")

    hedef.parent.mkdir(parents=True, exist_ok=True)
    yazi.save(str(hedef))
    yazi.close()


def denetle(hedef: Path, altAile: str, tamAd: str, psAdi: str) -> None:
    """Reopen the written file and fail loudly if any naming record is off."""
    tablo = TTFont(str(hedef))["name"]
    beklenen = {1: AILE, 2: altAile, 4: tamAd, 6: psAdi}
    for kayit in tablo.names:
        metin = kayit.toUnicode()
        if kayit.nameID in AD_ROLLERI and yasakliMi(metin):
            raise SystemExit(f"{hedef.name}: name ID {kayit.nameID} still says '{metin}'")
        if kayit.nameID in beklenen and metin != beklenen[kayit.nameID]:
            raise SystemExit(f"{hedef.name}: name ID {kayit.nameID} is '{metin}', "
                             f"expected '{beklenen[kayit.nameID]}'")


def main() -> None:
    depo = Path(__file__).resolve().parents[2]
    cikis = Path(sys.argv[1]) if len(sys.argv) > 1 else depo / "assets" / "fonts"
    for kaynakAdi, (hedefAdi, altAile, tamAd, psAdi) in KESIMLER.items():
        kaynak = KAYNAK_DIZINI / kaynakAdi
        if not kaynak.is_file():
            raise SystemExit(f"{kaynak} not found: run scripts/kur.sh (fonts-dejavu-core)")
        hedef = cikis / hedefAdi
        yenidenAdlandir(kaynak, hedef, altAile, tamAd, psAdi)
        denetle(hedef, altAile, tamAd, psAdi)
        print(f"{hedef}  ({hedef.stat().st_size} bytes)")


if __name__ == "__main__":
    main()
