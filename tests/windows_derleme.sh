#!/usr/bin/env bash
# Compile check of the Windows-only code with mingw-w64: the host's start-up steps and the
# platform layer must compile warning-free, and the resource script must produce a resource
# section holding the icon, the version information and the manifest.
# Usage: windows_derleme.sh <repository top folder> <the build's host folder> <project version>
set -uo pipefail

ust="${1:?usage: windows_derleme.sh <repository top folder> <build host folder> <version>}"
ust="$(cd "$ust" && pwd)" || { echo "FAIL: no such folder: $1"; exit 1; }
uretilen="${2:?the host folder of the build (the version header and the manifest)}"
surum="${3:?the project version}"
# The resources write four numbers.
dortlu="$surum"
while [ "$(printf '%s' "$dortlu" | tr -cd . | wc -c)" -lt 3 ]; do dortlu="$dortlu.0"; done
virgullu="${dortlu//./, }"
virgulsuz="${dortlu//./,}"
noktali="${dortlu//./\\.}"

derleyici=x86_64-w64-mingw32-g++
windres=x86_64-w64-mingw32-windres
objdump=x86_64-w64-mingw32-objdump

for arac in "$derleyici" "$windres" "$objdump" python3; do
  command -v "$arac" >/dev/null || { echo "FAIL: $arac not found (run scripts/kur.sh)"; exit 1; }
done

gecici="$(mktemp -d)"
trap 'rm -rf "$gecici"' EXIT

hatalar=0
hata() { echo "FAIL: $*"; hatalar=$((hatalar + 1)); }

# 1. Sources, strict warnings.
for kaynak in host/windows/windows_host.cpp lib/cekirdek/platform/platform_win.cpp; do
  if "$derleyici" -std=c++20 -Wall -Wextra -Werror -fsyntax-only \
       -I"$ust/host/windows" -I"$ust/lib/cekirdek" -DUNICODE -D_UNICODE \
       "$ust/$kaynak" 2>"$gecici/derleme.txt"; then
    echo "ok: $kaynak compiles"
  else
    cat "$gecici/derleme.txt"
    hata "$kaynak does not compile"
  fi
done

# 2. Manifest: an ill-formed one stops the executable from starting at all.
if python3 -c 'import sys, xml.dom.minidom as m; m.parse(sys.argv[1])' \
     "$uretilen/PelinorTV.manifest" 2>"$gecici/xml.txt"; then
  echo "ok: PelinorTV.manifest is well-formed XML"
else
  tail -n 1 "$gecici/xml.txt"
  hata "PelinorTV.manifest is not well-formed XML"
fi

# 3. Resources. windres runs in host/windows so the file names in the script resolve.
[ -f "$ust/host/windows/PelinorTV.ico" ] || hata "host/windows/PelinorTV.ico is missing"
nesne="$gecici/kaynak.o"
if (cd "$ust/host/windows" && "$windres" -O coff -I "$uretilen" -i PelinorTV.rc -o "$nesne") 2>"$gecici/windres.txt"; then
  if "$objdump" -h "$nesne" | grep -q '\.rsrc'; then
    echo "ok: PelinorTV.rc compiles to a .rsrc section"
  else
    hata "windres produced no .rsrc section"
  fi

  # Decompile and look for what the executable must carry.
  if "$windres" -i "$nesne" -O rc -o "$gecici/geri.rc" 2>"$gecici/geri.txt"; then
    beklenenler=(
      '101 14 /\* RT_GROUP_ICON \*/|icon group 101'
      'Has 7 elements|seven icon sizes'
      "FILEVERSION $virgullu|FILEVERSION $virgulsuz"
      "PRODUCTVERSION $virgullu|PRODUCTVERSION $virgulsuz"
      "VALUE \"FileVersion\", \"$noktali\"|FileVersion string"
      "VALUE \"ProductVersion\", \"$noktali\"|ProductVersion string"
      'VALUE "ProductName", "Pelinor TV"|ProductName'
      'VALUE "FileDescription", "Pelinor TV"|FileDescription'
      'VALUE "OriginalFilename", "PelinorTV\.exe"|OriginalFilename'
      '^1 24 /\* RT_MANIFEST \*/|manifest as type 24 id 1'
      'level=""asInvoker""|manifest: asInvoker'
      '>true/pm</dpiAware>|manifest: dpiAware true/pm'
      '>PerMonitorV2</dpiAwareness>|manifest: PerMonitorV2'
      "version=\"\"$noktali\"\"/>|manifest: the version"
      '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a|manifest: Windows 10 supportedOS'
      'Microsoft\.Windows\.Common-Controls"" version=""6\.0\.0\.0|manifest: Common Controls v6'
    )
    onceki=$hatalar
    for satir in "${beklenenler[@]}"; do
      desen="${satir%%|*}"
      ad="${satir#*|}"
      grep -Eq -- "$desen" "$gecici/geri.rc" || hata "resources lack: $ad"
    done
    [ "$hatalar" -eq "$onceki" ] && echo "ok: all ${#beklenenler[@]} expected resource entries present"
  else
    cat "$gecici/geri.txt"
    hata "could not decompile the resource object"
  fi
else
  cat "$gecici/windres.txt"
  hata "windres failed on host/windows/PelinorTV.rc"
fi

if [ "$hatalar" -ne 0 ]; then
  echo "windows_derleme: $hatalar failure(s)"
  exit 1
fi
echo "windows_derleme: all passed"
