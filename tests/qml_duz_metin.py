#!/usr/bin/env python3
"""Every text element of the interface shows its text as plain text.

A QML Text (and TextEdit) left in its default format guesses whether its text is markup and
renders it: a channel or film name holding "<img src=...>" would load that address. Names,
plots, status words and messages come from servers and users, so every Text and TextEdit in the
program's QML sets `textFormat: Text.PlainText` (TextEdit.PlainText), the shared text
component Yazi included, and no element, a Yazi included, sets any other format. Label and TextArea of Qt
Quick Controls, and `ToolTip.text`, have the same default and are not used; they are refused
here until they too are given a plain format.

Usage: qml_duz_metin.py <folder of the program's QML>"""
import pathlib
import re
import sys

OGE = re.compile(r"^\s*(?:[\w.]+\s*:\s*)?(?:component\s+\w+\s*:\s*)?(Text|TextEdit|Label|TextArea)\s*\{")
BICIM = re.compile(r"^\s*textFormat\s*:\s*(Text|TextEdit)\.PlainText\b")


def denetle(yol):
    satirlar = yol.read_text(encoding="utf-8").split("\n")
    hatalar = []
    for i, satir in enumerate(satirlar):
        if re.search(r"\btextFormat\s*:", satir) and not re.search(r"\btextFormat\s*:\s*(Text|TextEdit)\.PlainText\b", satir):
            hatalar.append(f"{yol}:{i + 1}: textFormat set to something other than PlainText")
        m = OGE.match(satir)
        if not m:
            if re.search(r"\bToolTip\.text\s*:", satir) and "Dil.dil(" not in satir:
                hatalar.append(f"{yol}:{i + 1}: ToolTip.text with a text that is not a translated literal")
            continue
        if m.group(1) in ("Label", "TextArea"):
            hatalar.append(f"{yol}:{i + 1}: {m.group(1)} renders markup by default; use Text with a plain format")
            continue
        derinlik = satir.count("{") - satir.count("}")
        duz = False
        j = i + 1
        while j < len(satirlar) and derinlik > 0:
            if derinlik == 1 and BICIM.match(satirlar[j]):
                duz = True
            derinlik += satirlar[j].count("{") - satirlar[j].count("}")
            j += 1
        if not duz:
            hatalar.append(f"{yol}:{i + 1}: {m.group(1)} without textFormat: {m.group(1)}.PlainText")
    return hatalar


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    kok = pathlib.Path(sys.argv[1])
    dosyalar = sorted(kok.rglob("*.qml"))
    if not dosyalar:
        print(f"FAIL: no QML files under {kok}")
        return 1
    hatalar = [h for d in dosyalar for h in denetle(d)]
    for h in hatalar:
        print("FAIL:", h)
    print(f"qml_duz_metin: {len(dosyalar)} files, {len(hatalar)} text elements that may render markup")
    return 1 if hatalar else 0


if __name__ == "__main__":
    sys.exit(main())
