#!/usr/bin/env bash
# End-to-end: the TV guide grid of the real program over the imported guide. The demo provider's
# big catalogue serves its whole XMLTV guide; once the program has stored it, Home, Down, Enter
# ("TV Rehberi") opens the grid, which reads the store and asks the stream server for no row's
# guide; Enter on the first row plays its channel in live TV; Esc, Esc come back to the grid.
# Usage: rehber_depo.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window manager.
set -uo pipefail

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"

demo_baslat --katalog buyuk

ILK=$(python3 - "$taban" <<'PY'
import json, sys, urllib.parse, urllib.request
q = urllib.parse.urlencode({"username": "ali veli@ev", "password": "p/ss#1?", "action": "get_live_streams"})
liste = json.load(urllib.request.urlopen(sys.argv[1] + "/player_api.php?" + q, timeout=60))
print(next(k["stream_id"] for k in liste if k.get("stream_type") != "radio_streams"))
PY
)
[ -n "$ILK" ] || vazgec "the demo lists no TV channels"

depo_var() { [ -n "$(find "$XDG_CACHE_HOME" -name rehber.sqlite -size +100k 2>/dev/null | head -n 1)" ]; }
canli_sayisi_fazla() { [ "$(canli_istekleri | wc -l)" -gt "$1" ]; }

katalog=$(istek_sayisi get_live_streams)
program_baslat
bekle 90 eval '[ "$(istek_sayisi get_live_streams)" -gt "$katalog" ]' || vazgec "the catalogue was not loaded"
bekle 30 istek_var xmltv.php || vazgec "the program never asked for xmltv.php"
bekle 180 depo_var || vazgec "no guide was stored under $XDG_CACHE_HOME"
ok "the whole guide was imported into $(find "$XDG_CACHE_HOME" -name rehber.sqlite | head -n 1 | sed "s|$gecici/||")"
sleep 3
durunca_kaydet ana

tus Down
tus Return
sleep 4
durunca_kaydet izgara
farkli ana izgara || basarisiz "Down, Enter on the home screen did not open the grid"
n=$(istek_sayisi get_simple_data_table)
if [ "$n" -eq 0 ]; then
  ok "the grid read the stored guide: no row's guide was asked of the stream server"
else
  basarisiz "with a stored guide the grid asked the stream server for $n rows' guides"
fi
tus Next
sleep 1
[ "$(istek_sayisi get_simple_data_table)" -eq 0 ] || basarisiz "Page Down asked the stream server for rows' guides"
tus Prior
sleep 1

canli=$(canli_istekleri | wc -l)
tus Return
if bekle 20 canli_sayisi_fazla "$canli" && son_canli_mi "$ILK"; then
  ok "Enter on the first row played channel $ILK in live TV"
else
  vazgec "Enter on the first row played \"$(son_canli)\", expected $ILK"
fi
sleep 2
tus Escape
sleep 1
tus Escape
sleep 2
durunca_kaydet geri
if ! farkli izgara geri 0.2; then
  ok "Esc, Esc came back from live TV to the grid"
else
  basarisiz "after Esc, Esc the window is not the grid ($(fark_bolgesi izgara geri) differs)"
fi

kapat
ekranlari_sakla
[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
