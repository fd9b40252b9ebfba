#!/usr/bin/env bash
# The Debian package from start to end: cpack builds it in the build folder; its files, modes,
# link, icons, desktop entry and copyright are checked, and its fields (Depends against the
# libraries and QML modules the program needs); dpkg installs it into a scratch root that holds a
# copy of this machine's package database, so Depends are checked against what is installed here;
# the installed /usr/bin/pelinor-tv runs against the demo provider to the home screen with the
# installed library; the same package at a higher version upgrades it; removing and purging leave
# nothing of it.
# Usage: paket.sh <build folder> <source folder>, on a display with a window manager.
set -u

kullanim="usage: $(basename "$0") <build folder> <source folder>"
insa=$(cd "${1:?$kullanim}" && pwd) || exit 1
kaynak=$(cd "${2:?$kullanim}" && pwd) || exit 1
betikler=$(cd "$(dirname "$0")" && pwd)
e2e="$betikler/../e2e"
# dpkg wants ldconfig and start-stop-daemon on the PATH.
export PATH="$PATH:/usr/sbin:/sbin"

. "$e2e/ortak.sh"
kok="$gecici/kok"
# The helpers take <program> <pelinor-demo> <media folder>: the program is the installed link.
set -- "$kok/usr/bin/pelinor-tv" "$insa/pelinor-demo" "$insa/medya"
. "$e2e/saglayici.sh"

for arac in cpack dpkg dpkg-deb dpkg-query readelf desktop-file-validate identify; do
  command -v "$arac" >/dev/null || { echo "FAIL: $arac is missing (run scripts/kur.sh)"; exit 1; }
done
# dpkg needs the administrator; elsewhere fakeroot gives it (the scratch root is ours either way).
yetkili=()
[ "$(id -u)" -eq 0 ] || yetkili=(fakeroot)
surum=$(sed -n 's/^project(PelinorTV VERSION \([0-9.]*\).*/\1/p' "$kaynak/CMakeLists.txt")
[ -n "$surum" ] || vazgec "no project version in CMakeLists.txt"

# ---- 1. cpack in the build folder (the package lands in a scratch folder)
if ! (cd "$insa" && cpack -G DEB -B "$gecici/cpack") >"$gecici/cpack.log" 2>&1; then
  tail -n 30 "$gecici/cpack.log"
  vazgec "cpack failed"
fi
deb="$gecici/cpack/pelinor-tv_${surum}_amd64.deb"
[ -f "$deb" ] || vazgec "cpack made no pelinor-tv_${surum}_amd64.deb: $(ls "$gecici/cpack")"
ok "cpack made $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

# ---- 2. contents: exactly these files and links, with these modes, owned by root
dpkg-deb -c "$deb" >"$gecici/icerik.txt" || vazgec "dpkg-deb cannot list the package"
python3 - "$gecici/icerik.txt" >"$gecici/icerik_denetim.txt" <<'PY'
import sys
beklenen = {
    "./usr/bin/pelinor-tv": "lrwxrwxrwx -> ../lib/pelinor-tv/PelinorTV",
    "./usr/lib/pelinor-tv/PelinorTV": "-rwxr-xr-x",
    "./usr/lib/pelinor-tv/data/libapp.so": "-rw-r--r--",
    "./usr/lib/pelinor-tv/pelinor-tv-guncelle": "-rwxr-xr-x",
    "./usr/lib/pelinor-tv/pelinor-tv-kur": "-rwxr-xr-x",
    "./usr/share/polkit-1/actions/tv.pelinor.kur.policy": "-rw-r--r--",
    "./usr/share/applications/pelinor-tv.desktop": "-rw-r--r--",
    "./usr/share/doc/pelinor-tv/copyright": "-rw-r--r--",
}
for boyut in (16, 24, 32, 48, 64, 128, 256):
    beklenen[f"./usr/share/icons/hicolor/{boyut}x{boyut}/apps/pelinor-tv.png"] = "-rw-r--r--"
bulunan = {}
for satir in open(sys.argv[1], encoding="utf-8"):
    p = satir.split(None, 5)
    kip, sahip, yol = p[0], p[1], p[5].rstrip("\n")
    if sahip != "root/root":
        print(f"FAIL: {yol} is owned by {sahip}")
    if kip.startswith("d"):
        if kip != "drwxr-xr-x":
            print(f"FAIL: folder {yol} has mode {kip}")
        continue
    if kip.startswith("l"):
        yol, _, hedef = yol.partition(" -> ")
        kip += " -> " + hedef
    bulunan[yol] = kip
for yol in sorted(set(beklenen) | set(bulunan)):
    if yol not in bulunan:
        print(f"FAIL: {yol} is missing")
    elif yol not in beklenen:
        print(f"FAIL: {yol} should not be in the package")
    elif bulunan[yol] != beklenen[yol]:
        print(f"FAIL: {yol} is {bulunan[yol]}, expected {beklenen[yol]}")
PY
if grep -q . "$gecici/icerik_denetim.txt"; then
  cat "$gecici/icerik_denetim.txt"
  hatalar=$((hatalar + $(wc -l <"$gecici/icerik_denetim.txt")))
else
  ok "the package holds the executable, data/libapp.so, the update helper and its root-side installer, the polkit action, the /usr/bin link, the desktop entry, 7 icon sizes and the copyright, nothing else; modes and owner right"
fi

acik="$gecici/acik"
dpkg-deb -x "$deb" "$acik" || vazgec "dpkg-deb cannot unpack the package"
# No RUNPATH or RPATH left (the build's pointed into the build tree); the system's folders serve.
for elf in "$acik/usr/lib/pelinor-tv/PelinorTV" "$acik/usr/lib/pelinor-tv/data/libapp.so"; do
  yollar=$(readelf -d "$elf" 2>/dev/null | grep -E '\((RPATH|RUNPATH)\)')
  if [ -n "$yollar" ]; then
    basarisiz "${elf#"$acik"} keeps a search path: $yollar"
  else
    ok "${elf#"$acik"}: no RPATH or RUNPATH"
  fi
done
readelf --dyn-syms -W "$acik/usr/lib/pelinor-tv/data/libapp.so" | grep -q ' uygulamaGiris$' &&
  ok "the library still exports its entry point" || basarisiz "libapp.so does not export uygulamaGiris"
cmp -s "$acik/usr/lib/pelinor-tv/pelinor-tv-guncelle" "$kaynak/host/linux/pelinor-tv-guncelle" &&
  ok "the update helper is the one in host/linux" || basarisiz "the packaged update helper differs from host/linux/pelinor-tv-guncelle"
cmp -s "$acik/usr/lib/pelinor-tv/pelinor-tv-kur" "$kaynak/host/linux/pelinor-tv-kur" &&
  ok "the root-side installer is the one in host/linux" || basarisiz "the packaged root-side installer differs from host/linux/pelinor-tv-kur"
# The polkit action: well formed, asking the administrator every time, with a message of its own
# in the four languages, for exactly the installed root-side installer.
if python3 - "$acik/usr/share/polkit-1/actions/tv.pelinor.kur.policy" <<'PY'; then
import sys
import xml.etree.ElementTree as ET
kok = ET.parse(sys.argv[1]).getroot()
eylemler = kok.findall("action")
assert kok.tag == "policyconfig" and len(eylemler) == 1, "one action in a policyconfig"
e = eylemler[0]
assert e.get("id") == "tv.pelinor.kur", e.get("id")
yol = [a.text for a in e.findall("annotate") if a.get("key") == "org.freedesktop.policykit.exec.path"]
assert yol == ["/usr/lib/pelinor-tv/pelinor-tv-kur"], yol
dil = "{http://www.w3.org/XML/1998/namespace}lang"
mesajlar = {m.get(dil): m.text for m in e.findall("message")}
assert set(mesajlar) == {None, "tr", "fr", "de"} and all(mesajlar.values()), mesajlar
varsayilan = e.find("defaults")
assert [varsayilan.find(k).text for k in ("allow_any", "allow_inactive", "allow_active")] == ["auth_admin"] * 3
PY
  ok "the polkit action tv.pelinor.kur runs only /usr/lib/pelinor-tv/pelinor-tv-kur, asks the administrator every time, with its own message"
else
  basarisiz "the polkit action is not as expected"
fi

masaustu="$acik/usr/share/applications/pelinor-tv.desktop"
dogrulama=$(desktop-file-validate "$masaustu" 2>&1)
if [ $? -eq 0 ] && [ -z "$dogrulama" ]; then
  ok "desktop-file-validate has nothing to say"
else
  basarisiz "desktop-file-validate: $dogrulama"
fi
alan() { sed -n "s/^$1=//p" "$masaustu" | head -n 1; }
[ "$(alan Exec)" = "pelinor-tv" ] && [ -L "$acik/usr/bin/$(alan Exec)" ] &&
  ok "the desktop entry runs /usr/bin/pelinor-tv" || basarisiz "the desktop entry runs \"$(alan Exec)\""
boyut_hatasi=""
for boyut in 16 24 32 48 64 128 256; do
  g=$(identify -format '%m %wx%h' "$acik/usr/share/icons/hicolor/${boyut}x${boyut}/apps/$(alan Icon).png" 2>/dev/null)
  [ "$g" = "PNG ${boyut}x${boyut}" ] || boyut_hatasi+=" ${boyut}x${boyut}:\"$g\""
done
[ -z "$boyut_hatasi" ] && ok "the icon $(alan Icon) is a PNG of its folder's size in every hicolor size" ||
  basarisiz "icon sizes wrong:$boyut_hatasi"
# Every line of the font licence stands in the copyright file, indented as the format wants.
if python3 - "$kaynak/assets/fonts/LICENSE.txt" "$acik/usr/share/doc/pelinor-tv/copyright" <<'PY'; then
import sys
lisans = [s.rstrip() for s in open(sys.argv[1], encoding="utf-8")]
telif = [s.rstrip("\n") for s in open(sys.argv[2], encoding="utf-8")]
beklenen = [" " + s if s else " ." for s in lisans]
while beklenen and beklenen[-1] == " .":
    beklenen.pop()
n = len(beklenen)
sys.exit(0 if any(telif[i:i + n] == beklenen for i in range(len(telif) - n + 1)) else 1)
PY
  ok "the copyright file holds the fonts' licence"
else
  basarisiz "the fonts' licence (assets/fonts/LICENSE.txt) is not in the copyright file"
fi

# ---- 3. the fields and what Depends has to name
uyeler=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep . | sort | tr '\n' ' ')
[ "$uyeler" = "control md5sums " ] && ok "no maintainer scripts or triggers in the package" ||
  basarisiz "control members: $uyeler (only control and md5sums expected)"
alan_degeri() { dpkg-deb -f "$deb" "$1"; }
[ "$(alan_degeri Package)" = "pelinor-tv" ] || basarisiz "Package is \"$(alan_degeri Package)\""
[ "$(alan_degeri Version)" = "$surum" ] || basarisiz "Version is \"$(alan_degeri Version)\", the project version is $surum"
[ "$(alan_degeri Architecture)" = "amd64" ] || basarisiz "Architecture is \"$(alan_degeri Architecture)\""
alan_degeri Recommends | grep -qw pkexec || basarisiz "Recommends does not name pkexec: \"$(alan_degeri Recommends)\""
alan_degeri Maintainer | grep -q '^[^<]\+ <[^@ ]\+@[^> ]\+>$' || basarisiz "Maintainer is \"$(alan_degeri Maintainer)\""
[ -n "$(alan_degeri Section)" ] && [ -n "$(alan_degeri Description | head -n 1)" ] &&
  [ "$(alan_degeri Description | wc -l)" -gt 1 ] || basarisiz "Section or Description (with its long text) missing"
ok "Package pelinor-tv, Version $(alan_degeri Version), Architecture $(alan_degeri Architecture), Section $(alan_degeri Section), Recommends $(alan_degeri Recommends)"
depends=$(alan_degeri Depends)
python3 "$betikler/bagimliliklar.py" statik "$depends" "$acik" "$kaynak" "$insa"
hatalar=$((hatalar + $?))

# ---- 4. installed into a scratch root that holds this machine's package database: dpkg checks
# Depends against what is installed here. Its triggers list starts empty, so no other package's
# trigger wakes up (their programs are not in the root), and the package has no maintainer
# scripts: nothing runs inside the root.
kok_hazirla() {
  local vt="$1/var/lib/dpkg"
  mkdir -p "$vt/info" "$vt/updates" "$vt/triggers" "$1/usr" || return 1
  cp /var/lib/dpkg/status "$vt/status" || return 1
  : >"$vt/available"
  local d
  for d in diversions statoverride; do
    [ -f "/var/lib/dpkg/$d" ] && cp "/var/lib/dpkg/$d" "$vt/$d"
  done
  # The file lists, so dpkg sees which paths other packages own.
  find /var/lib/dpkg/info -maxdepth 1 -name '*.list' -exec cp -t "$vt/info" {} +
}
kdpkg() { "${yetkili[@]}" dpkg --root="$kok" --log="$gecici/dpkg.log" "$@"; }
durum() { dpkg-query --admindir="$kok/var/lib/dpkg" -W -f='${db:Status-Abbrev}${Version}' pelinor-tv 2>/dev/null; }

# A scratch root that refuses a package whose dependency is not installed here shows the check is real.
cp -r "$acik" "$gecici/eksik" && mkdir -p "$gecici/eksik/DEBIAN"
dpkg-deb -e "$deb" "$gecici/eksik/DEBIAN"
sed -i 's/^Depends: /Depends: pelinor-olmayan-paket, /' "$gecici/eksik/DEBIAN/control"
dpkg-deb --root-owner-group -b "$gecici/eksik" "$gecici/eksik.deb" >/dev/null || vazgec "could not repack the package"
kok_bos="$gecici/kok-eksik"
kok_hazirla "$kok_bos" || vazgec "could not seed a scratch root"
if "${yetkili[@]}" dpkg --root="$kok_bos" --log="$gecici/dpkg.log" -i "$gecici/eksik.deb" >"$gecici/eksik.log" 2>&1; then
  basarisiz "the scratch root took a package that depends on a package not installed here"
elif grep -q 'pelinor-olmayan-paket' "$gecici/eksik.log"; then
  ok "the scratch root refuses a dependency this machine lacks"
else
  basarisiz "the refusal did not name the missing dependency: $(tail -n 3 "$gecici/eksik.log")"
fi
rm -rf "$kok_bos" "$gecici/eksik" "$gecici/eksik.deb"

kok_hazirla "$kok" || vazgec "could not seed the scratch root"
if kdpkg -i "$deb" >"$gecici/kur.log" 2>&1; then
  ok "dpkg -i installed the package (Depends met by this machine's packages, no --force)"
else
  cat "$gecici/kur.log"
  vazgec "dpkg -i failed"
fi
[ "$(durum)" = "ii $surum" ] && ok "status: installed, version $surum" || basarisiz "status after install: \"$(durum)\""
if grep -qi 'trigger' "$gecici/kur.log"; then
  basarisiz "dpkg ran triggers in the scratch root: $(grep -i trigger "$gecici/kur.log")"
fi
eksik_dosya=""
while read -r y; do
  [ -e "$kok$y" ] || [ -L "$kok$y" ] || eksik_dosya+=" $y"
done < <(awk '{print substr($6, 2)}' "$gecici/icerik.txt")
[ -z "$eksik_dosya" ] || basarisiz "not in the root after installing:$eksik_dosya"

# ---- 5. the installed program against the demo provider, to the home screen
[ "$(readlink "$kok/usr/bin/pelinor-tv")" = "../lib/pelinor-tv/PelinorTV" ] || basarisiz "the installed link is wrong"
demo_baslat
program_baslat
bekle 20 istek_var /api/v1/aktivasyon || vazgec "no sign-in request reached the panel"
bekle 40 istek_var /resim/ || vazgec "the home screen's posters were never requested"
sleep 1
p=$(parlaklik)
if python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) > 0.03 else 1)' "$p"; then
  ok "the installed program shows the home screen (posters requested, mean brightness $p)"
else
  basarisiz "the home screen looks black (mean brightness $p)"
fi
cp "/proc/$pid/maps" "$gecici/maps" 2>/dev/null || vazgec "the program is not running"
exe=$(readlink "/proc/$pid/exe")
[ "$exe" = "$(realpath "$kok")/usr/lib/pelinor-tv/PelinorTV" ] && ok "the process runs the installed executable" ||
  basarisiz "the process runs $exe"
kitaplik=$(awk '$6 ~ /\/libapp\.so$/ {print $6}' "$gecici/maps" | sort -u)
if [ "$kitaplik" = "$(realpath "$kok")/usr/lib/pelinor-tv/data/libapp.so" ]; then
  ok "the installed data/libapp.so is the library loaded"
else
  basarisiz "libapp.so mapped from: ${kitaplik:-nowhere}"
fi
python3 "$betikler/bagimliliklar.py" calisan "$depends" "$gecici/maps" "$kok" "$insa" "$kaynak"
hatalar=$((hatalar + $?))
sinif=$(xprop -id "$wid" WM_CLASS 2>/dev/null | sed -n 's/.*= "\(.*\)", "\(.*\)"/\2/p')
[ -n "$(alan StartupWMClass)" ] && [ "$sinif" = "$(alan StartupWMClass)" ] &&
  ok "the window's class $sinif is the desktop entry's StartupWMClass" ||
  basarisiz "window class \"$sinif\", the desktop entry says \"$(alan StartupWMClass)\""
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
xdotool key --clearmodifiers Escape
sleep 1
xdotool key --clearmodifiers Return
if bekle 10 bitti_mi; then
  wait "$pid"
  kod=$?
  pid=""
  [ "$kod" -eq 0 ] && ok "Esc, Enter on \"Evet\": the installed program ended with code 0" ||
    basarisiz "the installed program exited with code $kod"
else
  basarisiz "the installed program was still running 10 s after Esc, Enter"
fi
kill "$demo" 2>/dev/null
ekranlari_sakla

# ---- 6. upgraded by the same package at a higher version
yeni_surum=$(python3 -c 'import sys; p = sys.argv[1].split("."); p[-1] = str(int(p[-1]) + 1); print(".".join(p))' "$surum")
dpkg --compare-versions "$yeni_surum" gt "$surum" || vazgec "$yeni_surum is not above $surum"
dpkg-deb -R "$deb" "$gecici/yeni" || vazgec "dpkg-deb -R failed"
sed -i "s/^Version: .*/Version: $yeni_surum/" "$gecici/yeni/DEBIAN/control"
dpkg-deb --root-owner-group -b "$gecici/yeni" "$gecici/yeni.deb" >/dev/null || vazgec "could not repack at $yeni_surum"
if kdpkg -i "$gecici/yeni.deb" >"$gecici/yukselt.log" 2>&1; then
  grep -q "over ($surum)" "$gecici/yukselt.log" && ok "dpkg -i upgraded $surum to $yeni_surum" ||
    basarisiz "dpkg did not report an upgrade over $surum: $(cat "$gecici/yukselt.log")"
else
  cat "$gecici/yukselt.log"
  basarisiz "dpkg -i of $yeni_surum failed"
fi
[ "$(durum)" = "ii $yeni_surum" ] && ok "status: installed, version $yeni_surum" || basarisiz "status after the upgrade: \"$(durum)\""
[ -x "$kok/usr/lib/pelinor-tv/PelinorTV" ] && [ -f "$kok/usr/lib/pelinor-tv/data/libapp.so" ] ||
  basarisiz "the upgrade lost files"

# ---- 7. removed, then purged: nothing of the package stays
kdpkg -r pelinor-tv >"$gecici/kaldir.log" 2>&1 && ok "dpkg -r removed the package" ||
  basarisiz "dpkg -r failed: $(cat "$gecici/kaldir.log")"
kdpkg --purge pelinor-tv >"$gecici/sil.log" 2>&1 && ok "dpkg --purge ran" ||
  basarisiz "dpkg --purge failed: $(cat "$gecici/sil.log")"
d=$(durum)
case "$d" in
  "" | un* | pn*) ok "status: not installed" ;;
  *) basarisiz "status after purging: \"$d\"" ;;
esac
kalan=$(cd "$kok" && find . -path ./var/lib/dpkg -prune -o ! -type d -print)
[ -z "$kalan" ] && ok "no file or link left in the root" || basarisiz "left in the root: $kalan"
kalan_bilgi=$(ls "$kok/var/lib/dpkg/info" | grep '^pelinor-tv[.:]')
[ -z "$kalan_bilgi" ] || basarisiz "dpkg still keeps: $kalan_bilgi"
# Folders may stay only where other packages of this machine own them too.
sahipsiz=""
while read -r dizin; do
  grep -qxF "$dizin" "$kok"/var/lib/dpkg/info/*.list || sahipsiz+=" $dizin"
done < <(cd "$kok" && find ./usr -mindepth 1 -type d | sed 's|^\.||')
[ -z "$sahipsiz" ] && ok "no folder of the package's own is left" || basarisiz "folders left behind:$sahipsiz"

[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
