#!/usr/bin/env bash
# End-to-end self-update on Linux, with a private TMPDIR and a recording pkexec first in PATH that
# "installs" into a scratch root: the provider offers version 1.3.0 (a small pelinor-tv package);
# the update dialog opens by itself 3 s after the home screen with "Kapat" focused; Down and Enter
# on "İndir ve kur" download it; the program ends with exit code 0 and no exit notice; the helper
# beside the program has the root-side installer check and install a copy of the package through
# pkexec once the program has gone and starts the program again, which signs in anew. Then a
# provider whose digest is wrong: the dialog shows the damage, no file stays, nothing installs,
# and Enter downloads again. Last, an Enter on the dialog that opened by itself only closes it.
# Usage: guncelleme.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window manager.
set -u

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"

export TMPDIR="$gecici/tmp"
mkdir -p "$TMPDIR"
indirme_klasoru="$TMPDIR/pelinor-tv-$(id -u)"
kok="$gecici/kok"
pkexec_kaydi="$gecici/pkexec.log"
mkdir -p "$gecici/bin" "$kok"
[ -x "$(dirname "$program")/pelinor-tv-guncelle" ] || vazgec "no pelinor-tv-guncelle beside $program"
[ -x "$(dirname "$program")/pelinor-tv-kur" ] || vazgec "no pelinor-tv-kur beside $program"
kurucu="$(cd "$(dirname "$program")" && pwd -P)/pelinor-tv-kur"

# The administrator's consent, recorded, running the root-side installer as this user (its copy
# goes under the private TMPDIR); apt-get's install, unpacked into the scratch root.
cat >"$gecici/bin/pkexec" <<EOF
#!/bin/sh
echo "\$*" >>"$pkexec_kaydi"
[ "\$1" = "$kurucu" ] || exit 127
exec "\$@"
EOF
cat >"$gecici/bin/apt-get" <<EOF
#!/bin/sh
[ "\$1 \$2" = "install -y" ] || exit 100
dpkg-deb -x "\$3" "$kok" && dpkg-deb -f "\$3" Version >"$kok/SURUM"
EOF
chmod +x "$gecici/bin/pkexec" "$gecici/bin/apt-get"
export PATH="$gecici/bin:$PATH"

# The package on offer.
paket_kok="$gecici/paket"
mkdir -p "$paket_kok/DEBIAN" "$paket_kok/usr/lib/pelinor-tv"
printf 'Package: pelinor-tv\nVersion: 1.3.0\nArchitecture: amd64\nMaintainer: Pelinor <destek@pelinor.example>\nDescription: Pelinor TV\n' \
  >"$paket_kok/DEBIAN/control"
echo "1.3.0" >"$paket_kok/usr/lib/pelinor-tv/yeni-surum"
paket="$gecici/pelinor-tv_1.3.0_amd64.deb"
dpkg-deb -b "$paket_kok" "$paket" >/dev/null || vazgec "could not build the test package"

yeni_pid() { pgrep -n -f "^$program\$" | grep -vx "$1"; }

# ---- an update on offer
demo_baslat --guncelleme 1.3.0 --guncelleme-dosya "$paket"
program_baslat
ilk=$pid
bekle 40 istek_var /resim/ || vazgec "the home screen's posters were never requested"
ekran_kaydet ana
bekle 15 istek_var /api/v1/surum-platform || vazgec "no automatic update check"
if istek_var "platform=linux"; then ok "the automatic check asked for the Linux manifest"; else basarisiz "the check did not ask for platform=linux"; fi
sleep 2
ekran_kaydet pencere
if farkli ana pencere; then ok "the update dialog opened by itself"; else basarisiz "no update dialog after the check"; fi
cikis_once=$(istek_sayisi /api/v1/cikis)
aktivasyon_once=$(istek_sayisi /api/v1/aktivasyon)

# "Kapat" has the focus; Down walks to "İndir ve kur", and Enter downloads.
tus Down
tus Return
bekle 30 istek_var /indir/pelinor-tv_1.3.0_amd64.deb || vazgec "Enter did not download the package"
ok "Enter downloaded the offered package"
bekle 30 bitti_mi || vazgec "the program did not end after the download"
wait "$ilk"
kod=$?
if [ "$kod" -eq 0 ]; then ok "the program ended with exit code 0"; else basarisiz "the program ended with exit code $kod"; fi
if [ "$(istek_sayisi /api/v1/cikis)" -eq "$cikis_once" ]; then
  ok "no exit notice reached the panel"
else
  basarisiz "an exit notice was sent on the way to the update"
fi
bekle 30 test -s "$kok/SURUM" || vazgec "pkexec never installed the package"
ozet=$(sha256sum "$paket" | cut -d ' ' -f 1)
beklenen="$kurucu $indirme_klasoru/pelinor-tv_1.3.0_amd64.deb $ozet 1.3.0"
if [ "$(cat "$pkexec_kaydi")" = "$beklenen" ]; then
  ok "pkexec ran \"$beklenen\" once"
else
  basarisiz "pkexec got: $(cat "$pkexec_kaydi")"
fi
if [ "$(cat "$kok/SURUM")" = "1.3.0" ] && [ -f "$kok/usr/lib/pelinor-tv/yeni-surum" ]; then
  ok "version 1.3.0 is in the root"
else
  basarisiz "the root does not hold version 1.3.0"
fi
stat -c '%a' "$indirme_klasoru" | grep -qx 700 && ok "the download folder is 0700" || basarisiz "the download folder's mode is $(stat -c '%a' "$indirme_klasoru")"
istek_var_fazla() { [ "$(istek_sayisi /api/v1/aktivasyon)" -gt "$aktivasyon_once" ]; }
if bekle 40 istek_var_fazla; then ok "the program came back and signed in anew"; else basarisiz "the program was not started again"; fi
ikinci=$(yeni_pid "$ilk")
[ -n "$ikinci" ] && ek_surecler="$ek_surecler $ikinci"
[ -n "$ikinci" ] && kill "$ikinci" 2>/dev/null
sleep 1
kill "$demo" 2>/dev/null
wait "$demo" 2>/dev/null

# ---- a wrong digest: the text shows, no file stays, nothing installs; Enter tries again
rm -f "$pkexec_kaydi" "$kayit"
demo_baslat --guncelleme 1.3.0 --guncelleme-dosya "$paket" --guncelleme-arizasi yanlis-sha
program_baslat
bekle 40 istek_var /resim/ || vazgec "the home screen's posters were never requested"
bekle 15 istek_var /api/v1/surum-platform || vazgec "no automatic update check"
sleep 2
ekran_kaydet teklif
tus Down
tus Return
bekle 30 istek_var /indir/ || vazgec "Enter did not download the package"
sleep 2
ekran_kaydet bozuk
# Only the message line changes (a few thousand pixels): the buttons come back as they were.
fark=$(compare -metric AE -fuzz 10% "$gecici/teklif.png" "$gecici/bozuk.png" null: 2>&1 | cut -d' ' -f1)
if python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) > 800 else 1)' "${fark:-0}"; then
  ok "the dialog's message changed after the damaged download ($fark pixels)"
else
  basarisiz "the dialog did not change after the damaged download (${fark:-?} pixels)"
fi
if [ -z "$(ls -A "$indirme_klasoru" 2>/dev/null)" ]; then ok "the damaged file was deleted"; else basarisiz "left in the download folder: $(ls "$indirme_klasoru")"; fi
if kill -0 "$pid" 2>/dev/null && [ ! -e "$pkexec_kaydi" ]; then
  ok "the program runs on and nothing was installed"
else
  basarisiz "the program ended or pkexec ran after a damaged download"
fi
tus Return
if bekle 20 test "$(istek_sayisi /indir/)" -ge 2; then ok "Enter downloaded again"; else basarisiz "Enter did not retry the download"; fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
kill "$demo" 2>/dev/null
wait "$demo" 2>/dev/null

# ---- an Enter on the dialog that opened by itself closes it; nothing is downloaded
rm -f "$kayit"
demo_baslat --guncelleme 1.3.0 --guncelleme-dosya "$paket"
program_baslat
bekle 40 istek_var /resim/ || vazgec "the home screen's posters were never requested"
# The home screen as it is before the dialog opens by itself (3 s after it is shown): at most 2 s
# of waiting for the posters, so that on a busy machine the picture kept is not already the dialog.
durunca_kaydet ana2 2
bekle 15 istek_var /api/v1/surum-platform || vazgec "no automatic update check"
farkli_olunca ana2 pencere2 || vazgec "no update dialog after the check"
sleep 1
tus Return
sleep 2
if istek_var /indir/; then basarisiz "Enter on the dialog that opened by itself started a download"; else ok "Enter did not start a download"; fi
# Back to the home screen, not a screen the Enter opened (live TV, the focused entry, would ask
# for a stream). A poster that finished loading or a card under the resting pointer may differ:
# up to 3 % of the window.
ana_gibi() { ekran_kaydet kapali && farkli pencere2 kapali 0.002 && ! farkli ana2 kapali 0.03; }
if bekle 5 ana_gibi; then
  ok "Enter closed the dialog, back to the home screen"
  if istek_var /live/; then basarisiz "the Enter that closed the dialog also opened live TV"; fi
else
  basarisiz "after Enter the window is not the home screen ($(fark_bolgesi ana2 kapali) differs)"
fi

ekranlari_sakla
[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
