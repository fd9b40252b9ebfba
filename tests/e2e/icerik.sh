#!/usr/bin/env bash
# End-to-end: the film browser in the real program against the demo provider. From the home
# screen, Down and Enter open "Filmler"; Right and Enter open the first film that is not adult;
# Enter on "İzle" stores it among the films to continue and opens the player; back on
# the home screen, "Filmler" opens on the continue row, whose first card is that film.
# Left, Down, Enter choose "Tümü"; Right and four Downs go well down the grid, Enter and Esc open
# and close a film there, and the browser looks as before. Ctrl+F, "istanbul", Down, Enter open
# "İSTANBUL IŞIKLARI"; Esc closes it, Esc clears the search, Esc goes home.
# Usage: icerik.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window manager.
set -uo pipefail

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"

bilgi_sayisi() { istek_sayisi "action=get_vod_info&vod_id=$1"; }
bilgi_istendi() { [ "$(bilgi_sayisi "$1")" -ge "$2" ]; }
# The demo's films in server order as "id<TAB>category<TAB>name", and its adult category ids.
filmler() {
  python3 - "$taban" <<'PY'
import json, sys, urllib.parse, urllib.request
taban = sys.argv[1]
def iste(eylem):
    q = urllib.parse.urlencode({"username": "ali veli@ev", "password": "p/ss#1?", "action": eylem})
    return json.load(urllib.request.urlopen(taban + "/player_api.php?" + q, timeout=10))
yetiskin = {k["category_id"] for k in iste("get_vod_categories")
            if any(s in k["category_name"].lower() for s in ("xxx", "yetişkin", "+18", "adult"))}
for f in iste("get_vod_streams"):
    print("%s\t%s\t%s" % (f["stream_id"], "A" if f["category_id"] in yetiskin else "-", f["name"]))
PY
}
devam_filmi() { izleme '" ".join(str(k.get("id")) for k in d.get("devam", []) if k.get("tur") == "film")'; }
devamda() { [ "$(devam_filmi)" = "$1" ]; }

demo_baslat
liste=$(filmler)
ilk=$(printf '%s\n' "$liste" | awk -F'\t' '$2 == "-" { print $1; exit }')
istanbul=$(printf '%s\n' "$liste" | awk -F'\t' '$3 == "İSTANBUL IŞIKLARI" { print $1; exit }')
[ -n "$ilk" ] && [ -n "$istanbul" ] || vazgec "the demo catalogue has no plain film or no \"İSTANBUL IŞIKLARI\""
printf '%s\n' "$liste" | grep -q "	A	" || basarisiz "the demo catalogue has no adult film"

program_baslat
bekle 40 istek_var get_live_streams || vazgec "the catalogue was not loaded"
sleep 3
ekran_kaydet ana

# ---- Filmler, the first card, İzle
tus Down Down
tus Return
bekle 20 istek_var get_vod_streams || vazgec "\"Filmler\" did not load the film list"
sleep 1.5
ekran_kaydet filmler
tus Right
tus Return
if bekle 10 bilgi_istendi "$ilk" 1; then
  ok "Right, Enter opened the first film that is not adult ($ilk)"
else
  vazgec "no details asked for film $ilk (the first one not adult)"
fi
sleep 1.5
ekran_kaydet detay
tus Return
if bekle 5 devamda "$ilk"; then
  ok "Enter on \"İzle\" stored film $ilk to continue"
else
  basarisiz "films to continue: \"$(devam_filmi)\", expected $ilk"
fi
sleep 1
tus Escape
tus Escape
tus Escape
sleep 1
tus Return
sleep 2
ekran_kaydet devam
tus Right
tus Return
if bekle 10 bilgi_istendi "$ilk" 2; then
  ok "\"Filmler\" reopened on the continue row: its first card is film $ilk"
else
  basarisiz "the first card after reopening did not open film $ilk"
fi
sleep 1
tus Escape

# ---- "Tümü" scrolled well down: a film opened and closed leaves the grid as it was
tus Left
tus Down
tus Return
tus Right
tus Down Down Down Down
durunca_kaydet asagi
tus Return
farkli_olunca asagi asagi_detay || basarisiz "Enter on a card far down opened no detail screen"
sleep 1
tus Escape
sleep 1.5
durunca_kaydet asagi_donus
if farkli asagi asagi_donus 0.002; then
  basarisiz "back from a film far down the grid, the browser looks otherwise (the grid moved)"
else
  ok "back from a film far down the grid, the grid and its highlighted card are where they were"
fi
tus Down
durunca_kaydet asagi_sonraki
if farkli asagi_donus asagi_sonraki 0.002; then
  ok "Down after coming back moves the highlight on the screen"
else
  basarisiz "Down after coming back changed nothing on the screen"
fi

# ---- search
tus ctrl+f
xdotool type --delay 80 istanbul
sleep 1
ekran_kaydet arama
tus Down
tus Return
if bekle 10 bilgi_istendi "$istanbul" 1; then
  ok "Ctrl+F, \"istanbul\", Down, Enter opened \"İSTANBUL IŞIKLARI\" ($istanbul)"
else
  basarisiz "the search did not open \"İSTANBUL IŞIKLARI\""
fi
sleep 1
tus Escape
sleep 1
ekran_kaydet aramaya_donus
tus Escape
sleep 1
ekran_kaydet temiz
if farkli aramaya_donus temiz; then
  ok "Esc cleared the search"
else
  basarisiz "Esc did not change the browser (the search was not cleared)"
fi
tus Escape
sleep 1.5
ekran_kaydet son
if farkli temiz son; then
  ok "a third Esc left the browser"
else
  basarisiz "the third Esc did not leave the browser"
fi

ekranlari_sakla
[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
