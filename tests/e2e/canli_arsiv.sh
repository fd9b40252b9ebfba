#!/usr/bin/env bash
# End-to-end: catch-up in the real program against the demo provider, the server in New York and
# the machine in Auckland, the server taking only the query form. On an archived channel the
# guide panel's Up then Enter plays the programme before the one on air from its start (the path
# form refused, then the query form), B starts the one on air over in the form that worked, and L
# goes back to live; the provider's log must hold the starts in the server's wall-clock time.
# Usage: canli_arsiv.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window manager.
set -uo pipefail

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"

sunucu_dilimi=America/New_York
export TZ=Pacific/Auckland

# arsivli: the first archived channel of the first live category, as "ROW ID" (row from 1, in
# server order); the guide of channel ID: the starts, in the server's "YYYY-MM-DD:HH-MM", of the
# last programme that has ended and of the one on air, as "PAST ONAIR".
saglayici() {
  python3 - "$taban" "$@" <<'PY'
import json, sys, time, urllib.parse, urllib.request
taban = sys.argv[1]
def iste(eylem, **ek):
    q = urllib.parse.urlencode(dict({"username": "ali veli@ev", "password": "p/ss#1?", "action": eylem}, **ek))
    return json.load(urllib.request.urlopen(taban + "/player_api.php?" + q, timeout=10))
if sys.argv[2] == "arsivli":
    kat = iste("get_live_categories")[0]["category_id"]
    kanallar = [k for k in iste("get_live_streams") if k["category_id"] == kat]
    for i, k in enumerate(kanallar):
        if str(k.get("tv_archive")) == "1":
            print(i + 1, k["stream_id"])
            break
else:
    simdi = time.time()
    gecmis = simdiki = None
    for p in sorted(iste("get_simple_data_table", stream_id=sys.argv[3])["epg_listings"], key=lambda p: int(p["start_timestamp"])):
        bas, son = int(p["start_timestamp"]), int(p["stop_timestamp"])
        m = p["start"]
        yazi = m[:10] + ":" + m[11:13] + "-" + m[14:16]
        if son <= simdi:
            gecmis = yazi
        elif bas <= simdi and simdiki is None:
            simdiki = yazi
    print(gecmis, simdiki)
PY
}
# arsiv_istekleri: the archive requests, in order, as "FORM STATUS START" lines.
arsiv_istekleri() {
  python3 - "$kayit" <<'PY'
import json, re, sys, urllib.parse
for s in open(sys.argv[1], encoding="utf-8"):
    try:
        o = json.loads(s)
    except ValueError:
        continue
    yol = o.get("yol", "")
    if yol.startswith("/timeshift/"):
        print("yol", o.get("durum"), yol.split("/")[-2])
    elif yol == "/streaming/timeshift.php":
        print("sorgu", o.get("durum"), urllib.parse.parse_qs(o.get("sorgu", "")).get("start", ["?"])[0])
PY
}
canli_sayisi_fazla() { [ "$(canli_istekleri | wc -l)" -gt "$1" ]; }
sorgu_basarili() { arsiv_istekleri | grep -q "^sorgu 200 $1\$"; }

demo_baslat --saat-dilimi "$sunucu_dilimi" --arsiv-bicimi sorgu
read -r satir kanal <<<"$(saglayici arsivli)"
[ -n "${kanal:-}" ] || vazgec "the demo's first live category has no archived channel"
ok "archived channel $kanal, row $satir of the first category"

katalog=$(istek_sayisi get_live_streams)
program_baslat
bekle 40 eval '[ "$(istek_sayisi get_live_streams)" -gt "$katalog" ]' || vazgec "the catalogue was not loaded"
sleep 3
canli=$(canli_istekleri | wc -l)
tus Return
bekle 15 canli_sayisi_fazla "$canli" || vazgec "Enter on \"Kanallar\" played nothing: $(akis_istekleri | tail -n 3 | tr "\n" ";")"
# The archived channel by its row number.
son_canli_mi "$kanal" || { tus $(echo "$satir" | sed 's/./& /g'); bekle 10 son_canli_mi "$kanal"; } ||
  vazgec "typing $satir played $(son_canli), expected $kanal"
ok "channel $kanal plays live"

# ---- the guide panel: Up to the programme before the one on air, Enter
read -r gecmis simdiki <<<"$(saglayici rehber "$kanal")"
[ "$gecmis" != None ] && [ "$simdiki" != None ] || vazgec "the demo guide of $kanal has no ended or no current programme"
yerel=$(python3 -c 'import datetime,sys; print(datetime.datetime.now().astimezone().strftime("%z"))')
ok "machine zone $TZ ($yerel), server zone $sunucu_dilimi; programmes at $gecmis and $simdiki (server time)"
tus g
akis_yuklendi() { grep -q "canlı: yayın akışı ($kanal, [1-9][0-9]* program" "$gecici/program.log"; }
bekle 10 akis_yuklendi || vazgec "the guide panel loaded no programmes"
sleep 1
ekran_kaydet akis
tus Up
ekran_kaydet akis_secili
farkli akis akis_secili 0.0005 || basarisiz "Up drew no new highlight in the guide panel"
arsiv=$(arsiv_istekleri | wc -l)
tus Return
if bekle 15 sorgu_basarili "$gecmis"; then
  ok "Enter played the past programme from $gecmis, the server's time: $(arsiv_istekleri | tail -n 2 | tr '\n' ';')"
else
  basarisiz "Enter on the past programme: archive requests $(arsiv_istekleri | tail -n 4 | tr '\n' ';'), expected start $gecmis"
fi
arsiv_istekleri | tail -n +$((arsiv + 1)) | head -n 1 | grep -q "^yol 404 $gecmis\$" ||
  basarisiz "the path form was not tried first: $(arsiv_istekleri | tail -n +$((arsiv + 1)) | tr '\n' ';')"
sleep 2
ekran_kaydet arsivde

# ---- B: the programme on air from its start, in the form that worked
tus Escape
arsiv=$(arsiv_istekleri | wc -l)
tus b
if bekle 15 sorgu_basarili "$simdiki"; then
  ok "B started the programme on air over from $simdiki"
else
  basarisiz "B: archive requests $(arsiv_istekleri | tail -n 3 | tr '\n' ';'), expected start $simdiki"
fi
arsiv_istekleri | tail -n +$((arsiv + 1)) | grep -q "^yol " &&
  basarisiz "the path form was tried again after the query form had worked: $(arsiv_istekleri | tail -n +$((arsiv + 1)) | tr '\n' ';')"

# ---- L: live again
canli=$(canli_sayisi "$kanal")
tus l
if bekle 15 eval '[ "$(canli_sayisi "$kanal")" -gt "$canli" ]'; then
  ok "L went back to the live stream of $kanal"
else
  basarisiz "L opened no live stream of $kanal"
fi
kapat

ekranlari_sakla
[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
