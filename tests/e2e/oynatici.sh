#!/usr/bin/env bash
# End-to-end: the film player in the real program against the demo provider, whose films last
# 150 s. Down, Enter open "Filmler", Right, Enter the first film that is not adult, Enter on
# "İzle" plays it. Then:
# - 5 s, Shift+Right, Esc: about 1:05 is stored; Enter on "Devam et" resumes (the stored position
#   grows); Right, Enter on "Baştan izle" starts again from 0.
# - the track menu (Tab to "Ses ve altyazı", Enter) turns English sound and the subtitles on,
#   then off (the paused picture loses them), then on again (the same picture as before);
# - F fills the screen, Esc leaves full screen and the film plays on, Esc closes; the mouse's
#   back button does the same;
# - "." three times plays at 2x: the stored position grows 20 s per 10-s save, also in the next
#   player screen;
# - Alt+F4 while playing ends the program with exit code 0 and stores where it stopped.
# Usage: oynatici.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window manager.
set -uo pipefail

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"

tus_bekleme=0.5
film_istekleri() { istek_sayisi "/movie/"; }
film_istendi() { [ "$(film_istekleri)" -gt "$1" ]; }
# konum: the stored position of the film in whole seconds ("" when none; -1: watched to the end).
konum() { izleme "(d.get('konum') or {}).get('f$film', [''])[0]"; }
konum_degisti() { local k; k=$(konum); [ -n "$k" ] && [ "$k" != "$1" ]; }
arasinda() { python3 -c 'import sys; v = sys.argv[1]; sys.exit(0 if v not in ("", "None") and float(sys.argv[2]) <= float(v) <= float(sys.argv[3]) else 1)' "$@"; }
tam_ekranda() { xprop -id "$wid" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }
tam_ekranda_degil() { ! tam_ekranda; }
# oynat_ve_bekle: Enter on the focused button of the detail screen; waits for the film's request.
oynat_ve_bekle() {
  local n
  n=$(film_istekleri)
  tus Return
  bekle 10 film_istendi "$n" || vazgec "Enter on the detail screen asked for no film ($1)"
  sleep 1.5
}
# kaydetme_adimi: the growth of the stored position between two of the 10-s saves.
kaydetme_adimi() {
  local a b
  a=$(konum)
  bekle 13 konum_degisti "$a" || { echo 0; return; }
  a=$(konum)
  bekle 13 konum_degisti "$a" || { echo 0; return; }
  b=$(konum)
  echo $((b - a))
}

demo_baslat
film=$(python3 - "$taban" <<'PY'
import json, sys, urllib.parse, urllib.request
taban = sys.argv[1]
def iste(eylem):
    q = urllib.parse.urlencode({"username": "ali veli@ev", "password": "p/ss#1?", "action": eylem})
    return json.load(urllib.request.urlopen(taban + "/player_api.php?" + q, timeout=10))
yetiskin = {k["category_id"] for k in iste("get_vod_categories")
            if any(s in k["category_name"].lower() for s in ("xxx", "yetişkin", "+18", "adult"))}
print(next(f["stream_id"] for f in iste("get_vod_streams") if f["category_id"] not in yetiskin))
PY
)
[ -n "$film" ] || vazgec "the demo catalogue has no film that is not adult"

program_baslat
bekle 40 istek_var get_live_streams || vazgec "the catalogue was not loaded"
sleep 2
tus Down Down
tus Return
bekle 20 istek_var get_vod_streams || vazgec "\"Filmler\" did not load the film list"
sleep 1.5
tus Right
tus Return
bekle 10 istek_var "vod_id=$film" || vazgec "no details asked for film $film"
sleep 1.5
ekran_kaydet detay

# ---- İzle, 5 s, Shift+Right, Esc: about 1:05 stored
oynat_ve_bekle "İzle"
ekran_kaydet oynatici
farkli detay oynatici || basarisiz "the player screen looks like the detail screen"
sleep 3.5
tus shift+Right
sleep 0.5
tus Escape
sleep 1
ilk=$(konum)
if arasinda "$ilk" 62 72; then
  ok "5 s, Shift+Right and Esc stored $ilk s (about 1:05)"
else
  basarisiz "stored position after 5 s and Shift+Right: \"$ilk\", expected about 65"
fi
ekran_kaydet devam
farkli detay devam && ok "the detail screen changed its buttons (\"Devam et\")" ||
  basarisiz "the detail screen looks as before the film was played"

# ---- Devam et resumes; Baştan izle starts from 0
oynat_ve_bekle "Devam et"
sleep 3
tus Escape
sleep 1
ikinci=$(konum)
if arasinda "$ikinci" $((ilk + 2)) $((ilk + 15)); then
  ok "\"Devam et\" resumed: $ilk s, then $ikinci s"
else
  basarisiz "after \"Devam et\" and 3 s the stored position is \"$ikinci\" (before: $ilk)"
fi
tus Right
oynat_ve_bekle "Baştan izle"
sleep 2
tus Escape
sleep 1
bastan=$(konum)
if arasinda "$bastan" 1 15; then
  ok "\"Baştan izle\" started from 0 ($bastan s stored)"
else
  basarisiz "after \"Baştan izle\" the stored position is \"$bastan\""
fi

# ---- the track menu on the paused picture: English sound, subtitles on, subtitles off
tus Left
oynat_ve_bekle "İzle"
tus Right Right
sleep 1
tus space
sleep 1
# menu N: Enter on "Ses ve altyazı" (Tab has put the keyboard there); once the menu is drawn
# over the paused picture, Home, Down × N, Enter; then the picture changes again as it goes.
menu_acik() { ekran_kaydet menu_simdi; farkli menu_once menu_simdi; }
menu_kapali() { ekran_kaydet menu_simdi; farkli "menu$1" menu_simdi; }
menu() {
  local i
  ekran_kaydet menu_once
  tus Return
  bekle 10 menu_acik || basarisiz "Enter on \"Ses ve altyazı\" drew no menu (menu $1)"
  tus Home
  for ((i = 0; i < $1; ++i)); do xdotool key --clearmodifiers Down; sleep 0.1; done
  sleep 0.4
  ekran_kaydet "menu$1"
  tus Return
  bekle 10 menu_kapali "$1" || basarisiz "the menu did not close (menu $1)"
  sleep 0.5
}
for i in 1 2 3 4 5 6; do xdotool key --clearmodifiers Tab; sleep 0.1; done
# yerinde: Left and Right while paused: the same picture again, read afresh with the subtitles
# of the tracks chosen now (a track turned on while paused shows from the next read).
yerinde() {
  tus Left
  sleep 1
  tus Right
  sleep 2.5
}
menu 2  # İngilizce
menu 5  # the subtitle track
yerinde
ekran_kaydet altyazili
menu 4  # Kapalı
yerinde
ekran_kaydet kapali
menu 5
yerinde
ekran_kaydet yine
# altyazi_farkli A B: the band above the bottom bar, where the subtitles stand, differs.
altyazi_farkli() {
  local ad
  for ad in "$1" "$2"; do
    convert "$gecici/$ad.png" -gravity south -crop 100%x25%+0+0 +repage "$gecici/${ad}_bant.png" 2>/dev/null
  done
  farkli "$1_bant" "$2_bant"
}
farkli altyazili menu2 && ok "the track menu opened over the picture" || basarisiz "Tab and Enter on \"Ses ve altyazı\" showed no menu"
altyazi_farkli altyazili kapali && ok "\"Kapalı\" took the subtitles off the paused picture" || basarisiz "\"Kapalı\" changed nothing on the picture"
altyazi_farkli altyazili yine && basarisiz "the subtitle track did not come back as before" || ok "the subtitle track shows its subtitles again"
tus space

# ---- full screen: F, Esc leaves it and plays on, Esc closes; the mouse's back button likewise
tus f
if bekle 5 tam_ekranda; then ok "F filled the screen"; else basarisiz "F did not make the window full screen"; fi
tus Escape
if bekle 5 tam_ekranda_degil; then ok "Esc left full screen"; else basarisiz "Esc did not leave full screen"; fi
once=$(konum)
bekle 13 konum_degisti "$once" && ok "the film played on after leaving full screen ($once -> $(konum))" ||
  basarisiz "the film stopped when leaving full screen"
ekran_kaydet tam_sonra
tus Escape
sleep 1
ekran_kaydet kapandi
farkli tam_sonra kapandi && ok "the second Esc closed the player" || basarisiz "the second Esc did not close the player"
oynat_ve_bekle "Devam et"
tus f
bekle 5 tam_ekranda || basarisiz "F did not make the window full screen (second time)"
xdotool click 8
if bekle 5 tam_ekranda_degil; then ok "the mouse's back button left full screen"; else basarisiz "the mouse's back button did not leave full screen"; fi
sleep 0.5
ekran_kaydet fare_sonra
xdotool click 8
sleep 1
ekran_kaydet fare_kapandi
farkli fare_sonra fare_kapandi && ok "the mouse's back button closed the player" || basarisiz "the mouse's back button did not close the player"

# ---- speed: "." three times gives 2x; the next player screen keeps it
tus Right
oynat_ve_bekle "Baştan izle"
tus period period period
adim=$(kaydetme_adimi)
# A busy machine may not keep up with 2x all the time: well above the 10 s of 1x counts.
if [ "$adim" -ge 15 ] && [ "$adim" -le 23 ]; then
  ok "at 2x the stored position grew $adim s in one 10-s save"
else
  basarisiz "at 2x the stored position grew $adim s in one 10-s save, expected about 20"
fi
tus Escape
sleep 1
oynat_ve_bekle "Devam et"
adim=$(kaydetme_adimi)
if [ "$adim" -ge 15 ] && [ "$adim" -le 23 ]; then
  ok "the next player screen plays at 2x too ($adim s per save)"
else
  basarisiz "the next player screen grew $adim s per save, expected about 20"
fi
tus 0

# ---- Alt+F4 while playing: exit code 0, the position stored
once=$(konum)
bekle 13 konum_degisti "$once"
sleep 4
kayitli=$(konum)
xdotool key --clearmodifiers alt+F4
if bekle 15 bitti_mi; then
  wait "$pid"
  kod=$?
  pid=""
  [ "$kod" -eq 0 ] && ok "Alt+F4 ended the program with exit code 0" || basarisiz "Alt+F4: exit code $kod"
  son=$(konum)
  if arasinda "$son" $((kayitli + 3)) $((kayitli + 9)); then
    ok "Alt+F4 stored where the film was ($kayitli s at the last save, $son s at the end)"
  else
    basarisiz "after Alt+F4 the stored position is \"$son\" (last save: $kayitli)"
  fi
else
  basarisiz "the program still runs 15 s after Alt+F4"
fi

ekranlari_sakla
[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
