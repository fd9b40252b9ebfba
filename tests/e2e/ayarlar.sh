#!/usr/bin/env bash
# End-to-end: the settings in the real program against the demo provider, worked by keys only.
# First run: "Ayarlar" opens at once; the parental lock tab sets a password typed twice (stored as
# "pbkdf2-sha256$…", the digits neither in the file nor in the program's output); "HLS (m3u8)"
# stores "m3u8"; Enter on the first provider category hides it ("katGizli"); Esc goes home. Then
# "Ayarlar" asks the password: a wrong one and a cancel leave the home screen as it was, the right
# one opens the settings; "English" stores "en" and rebuilds home and settings in English, and one
# Esc shows the English home. Second run (favourites put in the arrangement beforehand): Enter
# held on "Düzeni sıfırla" opens the question only and keeps the favourites; Enter, then Enter on
# the focused "Evet" clears them.
# Usage: ayarlar.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window manager.
set -uo pipefail

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"

sifre=48627
# The settings react at once: keys can come faster than on the live screen.
tus_bekleme=0.4
ayar() { tercih ayar "$1"; }
ayar_mi() { [ "$(ayar "$1")" = "$2" ]; }
duzen_mi() { [ "$(duzen "$1")" = "$2" ]; }
# fark_orani A B: the share of pixels (0 .. 1) that differ between two screenshots.
fark_orani() {
  local f toplam
  f=$(compare -metric AE -fuzz 10% "$gecici/$1.png" "$gecici/$2.png" null: 2>&1 | cut -d' ' -f1)
  toplam=$(identify -format '%[fx:w*h]' "$gecici/$1.png" 2>/dev/null)
  python3 -c 'import sys; print("%.5f" % (float(sys.argv[1]) / float(sys.argv[2])))' "${f:-1}" "${toplam:-1}"
}
ayni_ekran() { python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) < 0.002 else 1)' "$(fark_orani "$1" "$2")"; }
baska_ekran() { python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) > 0.005 else 1)' "$(fark_orani "$1" "$2")"; }
# yaz TEXT: types into the focused field.
yaz() {
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1
  xdotool type --delay 60 "$1"
  sleep 0.3
}
# dur MESSAGE: gives up, keeping the screenshots (with E2E_EKRANLAR) first.
dur() {
  ekranlari_sakla
  vazgec "$@"
}
baslat_ve_bekle() {
  local katalog
  katalog=$(istek_sayisi get_live_streams)
  program_baslat
  # The pointer out of the way of the posters (a card under it is drawn larger).
  xdotool mousemove --window "$wid" 10 700 2>/dev/null
  bekle 40 eval '[ "$(istek_sayisi get_live_streams)" -gt "$katalog" ]' || vazgec "the catalogue was not loaded"
  sleep 3
}

# Held keys must really repeat on this display, or the held-Enter check below proves nothing:
# Enter held for 1.2 s over a test window gives several presses.
tekrar_sayisi() {
  local x w
  xev -name ayarlar-tekrar >"$gecici/xev.log" 2>&1 &
  x=$!
  bekle 5 eval 'w=$(xdotool search --name "^ayarlar-tekrar$" 2>/dev/null | head -n 1); [ -n "$w" ]'
  xdotool windowactivate --sync "$w" >/dev/null 2>&1
  xdotool keydown Return
  sleep 1.2
  xdotool keyup Return
  sleep 0.2
  kill "$x" 2>/dev/null
  wait "$x" 2>/dev/null
  grep -c '^KeyPress' "$gecici/xev.log"
}
tekrar=$(tekrar_sayisi)
[ "${tekrar:-0}" -gt 3 ] || vazgec "a held key does not repeat on this display ($tekrar presses)"
ok "a held key repeats on this display ($tekrar presses in 1.2 s)"

# A favourite in the arrangement from the start (the account is new: nothing is cleared).
mkdir -p "$XDG_CONFIG_HOME/pelinor-tv"
python3 -c 'import json, sys; json.dump({"duzen": json.dumps({"fav": ["1001"]})}, open(sys.argv[1], "w"))' \
  "$XDG_CONFIG_HOME/pelinor-tv/tercihler.json"

demo_baslat
baslat_ve_bekle
duzen_mi 'd.get("fav")' "['1001']" || vazgec "the favourite put in beforehand is not there: $(duzen 'd')"
ekran_kaydet ana_tr

# ---- no password yet: "Ayarlar" (sixth item) opens at once; the parental lock tab
tus Down Down Down Down Down
durunca_kaydet ana_ayarlar
tus Return
sleep 1
ekran_kaydet ayarlar
baska_ekran ana_ayarlar ayarlar || dur "Enter on \"Ayarlar\" did not open the settings"
tus Down Down Down Return
tus Right Return
sleep 0.5
yaz "$sifre"
tus Tab
yaz "$sifre"
tus Return
if bekle 15 eval 'ayar "d.get(\"sifre\", \"\")" | grep -q "^pbkdf2-sha256\\$"'; then
  ok "the password typed twice is stored as a digest"
else
  basarisiz "stored password after setting it: not a digest"
fi
grep -q "$sifre" "$XDG_CONFIG_HOME/pelinor-tv/tercihler.json" && basarisiz "the preference file holds the password's digits"

# ---- player tab: "HLS (m3u8)"
tus Left Left Up Return
tus Right Right Return
if bekle 5 ayar_mi 'd.get("bicim")' m3u8; then
  ok "\"HLS (m3u8)\" stored \"m3u8\""
else
  basarisiz "stored format: $(ayar 'd.get("bicim")')"
fi

# ---- categories tab: Favoriler, Tümü, then the provider's first category
tus Left Left Up Return
tus Right Down Down Return
if bekle 5 duzen_mi 'd.get("katGizli")' "['1']"; then
  ok "Enter on the first provider category hid it"
else
  basarisiz "hidden categories: $(duzen 'd.get("katGizli")')"
fi

# ---- back home; the gate: wrong, cancel, right
tus Escape
# (the slide back, and a toast of the tab, may still be on the screen for a moment)
ana_dondu() { ekran_kaydet ana; ayni_ekran ana_ayarlar ana; }
sleep 1
bekle 8 ana_dondu ||
  basarisiz "Esc did not go back to the home screen ($(fark_orani ana_ayarlar ana) of the pixels differ, in $(fark_bolgesi ana_ayarlar ana))"
tus Return
sleep 0.5
ekran_kaydet sifre_sor
baska_ekran ana sifre_sor || basarisiz "\"Ayarlar\" asked no password"
yaz 11111
tus Return
sleep 0.8
ekran_kaydet yanlis_bildirim
sleep 2.2
ekran_kaydet yanlis
if ayni_ekran ana yanlis && baska_ekran ana yanlis_bildirim; then
  ok "a wrong password showed a toast and left the home screen"
else
  basarisiz "after a wrong password: toast $(fark_orani ana yanlis_bildirim), then $(fark_orani ana yanlis) off the home screen"
fi
tus Return
sleep 0.5
ekran_kaydet sifre_sor2
baska_ekran ana sifre_sor2 || dur "after a wrong password, \"Ayarlar\" asked no password again"
yaz 4
tus Escape
sleep 1
ekran_kaydet vazgec
if ayni_ekran ana vazgec; then
  ok "a cancelled password left the home screen"
else
  basarisiz "after cancelling the password: $(fark_orani ana vazgec) off the home screen"
fi
tus Return
sleep 0.5
ekran_kaydet sifre_sor3
baska_ekran ana sifre_sor3 || dur "after a cancel, \"Ayarlar\" asked no password again"
yaz "$sifre"
tus Return
sleep 1.5
ekran_kaydet dogru
if ayni_ekran ayarlar dogru; then
  ok "the right password opened the settings"
else
  basarisiz "after the right password: $(fark_orani ayarlar dogru) off the settings screen"
fi

# ---- general tab: "English"
tus Down Down Down Down Return
tus Right Right Right Return
if bekle 5 ayar_mi 'd.get("arayuzDili")' en; then
  ok "\"English\" stored \"en\""
else
  basarisiz "stored language: $(ayar 'd.get("arayuzDili")')"
fi
sleep 1.5
ekran_kaydet genel_en
tus Escape
sleep 1.5
ekran_kaydet ana_en
baska_ekran genel_en ana_en || basarisiz "one Esc did not leave the settings"
# One more Esc asks to exit (the home screen was under the settings); Enter on "Yes" exits.
tus Escape
sleep 0.5
ekran_kaydet cikis_en
tus Return
if bekle 10 bitti_mi; then
  ok "one Esc from the settings reached the home screen: Esc, Enter there exited"
else
  dur "the program did not exit after Esc, Esc, Enter"
fi
wait "$pid"
pid=""
grep -q "$sifre" "$gecici/program.log" && basarisiz "the program's output holds the password's digits"
duzen_mi 'd.get("fav")' "['1001']" || basarisiz "favourites after the first run: $(duzen 'd.get("fav")')"

# ---- second run, in English from the start: the same home screen as after the rebuild
baslat_ve_bekle
sleep 1
ekran_kaydet ana_en2
if ayni_ekran ana_en ana_en2 && baska_ekran ana_tr ana_en; then
  ok "the home screen after the language change is the English one a restart shows"
else
  basarisiz "home after the language change vs. an English start: $(fark_orani ana_en ana_en2), vs. Turkish: $(fark_orani ana_tr ana_en)"
fi
# "Ayarlar", the password, the general tab, "Reset arrangement" (the last row)
tus Down Down Down Down Down Return
sleep 0.3
yaz "$sifre"
tus Return
sleep 1.5
tus Down Down Down Down Return
tus Right Down Down Down
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
xdotool keydown Return
sleep 1.5
xdotool keyup Return
sleep 0.8
ekran_kaydet onay
if duzen_mi 'd.get("fav")' "['1001']"; then
  ok "Enter held on \"Düzeni sıfırla\" kept the favourites"
else
  basarisiz "favourites after Enter held: $(duzen 'd.get("fav")')"
fi
tus Escape
sleep 0.5
duzen_mi 'd.get("fav")' "['1001']" || basarisiz "favourites after Esc on the question: $(duzen 'd.get("fav")')"
tus Return
sleep 0.5
tus Return
if bekle 5 duzen_mi 'd.get("fav", [])' "[]"; then
  ok "Enter, then Enter on \"Evet\" cleared the favourites"
else
  basarisiz "favourites after Enter, Enter: $(duzen 'd.get("fav")')"
fi
duzen_mi 'd.get("katGizli", [])' "[]" || basarisiz "hidden categories after the reset: $(duzen 'd.get("katGizli")')"

tus Escape
sleep 1
tus Escape
sleep 0.5
tus Return
bekle 10 bitti_mi || dur "the program did not exit"
wait "$pid"
pid=""
grep -q "$sifre" "$gecici/program.log" && basarisiz "the program's output holds the password's digits"

ekranlari_sakla
[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
