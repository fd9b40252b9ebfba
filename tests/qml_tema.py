#!/usr/bin/env python3
"""The interface's colours come from the theme, and its texts from the one text component.

The theme (lib/tema.h) holds the program's colours; a QML file that writes one of them out
(as "#RRGGBB", "#RGB", a colour name of black or white, or Qt.rgba of black or white with an
alpha) drifts from it the day the theme changes: such a colour is written `Tema.<name>`, or
`Tema.saydam(Tema.<name>, alpha)`. A file that defines its own text component (`component X:
Text`) duplicates lib/ortak/Yazi.qml, the one text component.

Usage: qml_tema.py <folder of the program's QML> <tema.h>"""
import pathlib
import re
import sys


def tema_renkleri(tema_h):
    renkler = {}
    for ad, r, g, b in re.findall(
        r"static inline const QColor (\w+)\{(0x[0-9A-Fa-f]+|\d+), (0x[0-9A-Fa-f]+|\d+), (0x[0-9A-Fa-f]+|\d+)\}",
        tema_h.read_text(encoding="utf-8"),
    ):
        deger = tuple(int(x, 0) for x in (r, g, b))
        renkler.setdefault(deger, ad)
    return renkler


def rgb(metin):
    metin = metin.lstrip("#")
    if len(metin) == 3:
        metin = "".join(c * 2 for c in metin)
    if len(metin) == 8:  # #AARRGGBB
        metin = metin[2:]
    return tuple(int(metin[i:i + 2], 16) for i in (0, 2, 4))


ADLAR = {"white": (255, 255, 255), "black": (0, 0, 0)}


def denetle(yol, renkler):
    hatalar = []
    for i, satir in enumerate(yol.read_text(encoding="utf-8").split("\n")):
        kod = satir.split("//", 1)[0]
        for m in re.finditer(r'"(#[0-9A-Fa-f]{3}|#[0-9A-Fa-f]{6}|#[0-9A-Fa-f]{8}|white|black)"', kod):
            deger = ADLAR.get(m.group(1)) or rgb(m.group(1))
            if deger in renkler:
                hatalar.append(f"{yol}:{i + 1}: {m.group(1)} is Tema.{renkler[deger]}")
        for m in re.finditer(r"Qt\.rgba\(\s*([01])(?:\.0*)?\s*,\s*([01])(?:\.0*)?\s*,\s*([01])(?:\.0*)?\s*,", kod):
            deger = tuple(int(x) * 255 for x in m.groups())
            if deger in renkler and len(set(m.groups())) == 1:
                hatalar.append(f"{yol}:{i + 1}: Qt.rgba of Tema.{renkler[deger]}: Tema.saydam(Tema.{renkler[deger]}, alpha)")
        if re.match(r"^\s*component\s+\w+\s*:\s*(Text|TextEdit)\s*\{", kod):
            hatalar.append(f"{yol}:{i + 1}: its own text component (Yazi is the one)")
    return hatalar


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    renkler = tema_renkleri(pathlib.Path(sys.argv[2]))
    if len(renkler) < 5:
        print(f"the theme's colours were not found in {sys.argv[2]}")
        return 1
    hatalar = []
    for yol in sorted(pathlib.Path(sys.argv[1]).rglob("*.qml")):
        hatalar += denetle(yol, renkler)
    for h in hatalar:
        print(h)
    return 1 if hatalar else 0


if __name__ == "__main__":
    sys.exit(main())
