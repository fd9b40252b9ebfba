#!/usr/bin/env bash
# End-to-end: the TV guide grid of the real program against the demo provider's big catalogue
# (49,000 channels), whose whole XMLTV guide is refused, so that the rows' guides are asked of the
# stream server one by one.
# - Home, Down, Enter ("TV Rehberi") opens the grid on "Tümü" (nothing watched yet): the stream
#   server's guide is asked for the channels in view only, the first of them among them, and for
#   no channel far down the list.
# - Down, Page Down ask for the rows that come into view; Down and Enter on the second row plays
#   its channel in live TV (its stream is asked for). Esc leaves the full-screen view, Esc again
#   brings the grid back, on that row; Esc goes home.
# - Opened again, the grid is on the category of the channel watched last, and Right scrolls
#   the time axis (the picture changes) without asking the server again for those rows.
# Usage: rehber.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window manager.
set -uo pipefail

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"

# Without the provider's whole guide (xmltv.php answers 404) the grid asks the stream server for
# each row's guide, which the provider's request log shows.
demo_baslat --katalog buyuk --xmltv-arizasi 404

# The TV channels in the catalogue's order (radio stations left out), and their categories.
kanallar=$(python3 - "$taban" <<'PY'
import json, sys, urllib.parse, urllib.request
q = urllib.parse.urlencode({"username": "ali veli@ev", "password": "p/ss#1?", "action": "get_live_streams"})
liste = json.load(urllib.request.urlopen(sys.argv[1] + "/player_api.php?" + q, timeout=60))
print(" ".join("%s:%s" % (k["stream_id"], k["category_id"]) for k in liste if k.get("stream_type") != "radio_streams")[:4000])
PY
)
read -r -a sira <<<"$kanallar"
ILK=${sira[0]%%:*}
IKINCI=${sira[1]%%:*}
IKINCI_KAT=${sira[1]##*:}
[ -n "$ILK" ] && [ -n "$IKINCI" ] || vazgec "the demo lists no TV channels"

# tablo_kanallari: the stream ids the guide was asked for ("get_simple_data_table"), in order.
tablo_kanallari() {
  python3 - "$kayit" <<'PY'
import json, sys, urllib.parse
for s in open(sys.argv[1], encoding="utf-8"):
    try:
        o = json.loads(s)
    except ValueError:
        continue
    q = urllib.parse.parse_qs(o.get("sorgu", ""))
    if q.get("action") == ["get_simple_data_table"]:
        print(q.get("stream_id", [""])[0])
PY
}
tablo_sayisi() { tablo_kanallari | wc -l; }
tablo_fazla() { [ "$(tablo_sayisi)" -gt "$1" ]; }
tablo_sordu() { tablo_kanallari | grep -qx "$1"; }
canli_sayisi_fazla() { [ "$(canli_istekleri | wc -l)" -gt "$1" ]; }

katalog=$(istek_sayisi get_live_streams)
program_baslat
bekle 90 eval '[ "$(istek_sayisi get_live_streams)" -gt "$katalog" ]' || vazgec "the catalogue was not loaded"
sleep 5
durunca_kaydet ana

# ---- Home, Down, Enter: the grid
tus Down
tus Return
if bekle 40 tablo_sordu "$ILK"; then
  ok "\"TV Rehberi\" opened the grid: the guide of the first channel ($ILK) was asked for"
else
  vazgec "the grid asked for no guide of the first channel $ILK: $(tablo_kanallari | head -n 5 | tr '\n' ' ')"
fi
sleep 3
durunca_kaydet izgara
farkli ana izgara || basarisiz "the window did not change from the home screen"
n=$(tablo_sayisi)
# The rows in view of a 720-line window: about a dozen; 49,000 are in the category.
if [ "$n" -ge 5 ] && [ "$n" -le 40 ]; then
  ok "the grid asked for the guide of $n channels, those in view"
else
  basarisiz "the grid asked for the guide of $n channels on opening"
fi
uzak=${sira[200]%%:*}
tablo_sordu "$uzak" && basarisiz "the guide of channel $uzak, far down the list, was asked for"

# ---- Page Down asks for the rows that come into view
tus Next
if bekle 10 tablo_fazla "$n"; then
  ok "Page Down asked for the rows that came into view ($(( $(tablo_sayisi) - n )) more)"
else
  basarisiz "Page Down asked for no more guide"
fi
tus Prior
sleep 1

# ---- Down, Enter: the second row's channel plays in live TV
canli=$(canli_istekleri | wc -l)
tus Down
tus Return
if bekle 20 canli_sayisi_fazla "$canli" && son_canli_mi "$IKINCI"; then
  ok "Enter on the second row played channel $IKINCI in live TV"
else
  vazgec "Enter on the second row played \"$(son_canli)\", expected $IKINCI"
fi
sleep 2
ekran_kaydet canli
tus Escape
sleep 1
tus Escape
sleep 2
durunca_kaydet geri
if farkli canli geri && ! farkli izgara geri 0.2; then
  ok "Esc, Esc came back from live TV to the grid"
else
  basarisiz "after Esc, Esc the window is not the grid ($(fark_bolgesi izgara geri) differs from it)"
fi
tus Escape
sleep 1.5
durunca_kaydet ana2
farkli geri ana2 || basarisiz "Esc on the grid did not go home"

# ---- opened again: on the category of the channel watched last; Right scrolls time only
esittir_son() { [ "$(duzen 'd.get("sonKanal")')" = "$IKINCI" ]; }
bekle 5 esittir_son || basarisiz "live TV stored \"sonKanal\" $(duzen 'd.get("sonKanal")'), expected $IKINCI"
once=$(tablo_kanallari)
tus Return
sleep 3
durunca_kaydet izgara2
n=$(tablo_sayisi)
tus Right Right Right Right Right
sleep 1
durunca_kaydet sag
if farkli izgara2 sag 0.005; then
  ok "Right scrolled the grid's time"
else
  basarisiz "Right changed nothing on the screen"
fi
if [ "$(tablo_sayisi)" -eq "$n" ]; then
  ok "scrolling time asked the server for nothing more"
else
  basarisiz "scrolling time asked for the guide of $(( $(tablo_sayisi) - n )) more channels"
fi
# The category is that of the channel played last ($IKINCI_KAT), not "Tümü": its first rows are
# that category's channels.
ilk_kat=""
for k in "${sira[@]}"; do
  [ "${k##*:}" = "$IKINCI_KAT" ] && { ilk_kat=${k%%:*}; break; }
done
# (A channel whose guide is still in the guide cache is not asked for again.)
if ! grep -qx "$ilk_kat" <<<"$once"; then
  tablo_sordu "$ilk_kat" || basarisiz "the second opening did not show category $IKINCI_KAT (no guide of its first channel $ilk_kat)"
fi

kapat
ekranlari_sakla
[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
