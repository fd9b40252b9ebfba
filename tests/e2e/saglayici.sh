# Shared by the end-to-end scripts that run the program against the demo provider (sourced after
# ortak.sh; the script's own arguments are <PelinorTV> <pelinor-demo> <media folder>, and it runs
# on a display with a window manager): starting both, keys, the provider's request log, the
# program's stored preferences, and screenshots of its window.

kullanim="usage: $(basename "$0") <PelinorTV> <pelinor-demo> <media folder>"
program=${1:?$kullanim}
demo_programi=${2:?$kullanim}
medya=${3:?$kullanim}
[ -n "${DISPLAY:-}" ] || { echo "FAIL: DISPLAY is not set"; exit 1; }
for arac in xdotool import convert compare python3; do
  command -v "$arac" >/dev/null || { echo "FAIL: $arac is missing"; exit 1; }
done

kayit="$gecici/kayit.jsonl"
# The demo account: a space, "@", "/", "#" and "?" each go percent-encoded in a stream address.
hesap_yolu='ali%20veli%40ev/p%2Fss%231%3F'

pid=""
demo=""
wid=""
hatalar=0
# Other processes of the script (a second program, a sound server), ended after these two.
ek_surecler=""

temizle() {
  for p in $pid $demo $ek_surecler; do
    if kill -0 "$p" 2>/dev/null; then
      kill "$p" 2>/dev/null
      sleep 0.3
      kill -9 "$p" 2>/dev/null
    fi
  done
  rm -rf "$gecici"
}
trap temizle EXIT

vazgec() {
  basarisiz "$*"
  [ -f "$gecici/program.log" ] && { echo "--- program output:"; tail -n 40 "$gecici/program.log"; }
  [ -f "$kayit" ] && { echo "--- provider log (paths):"; python3 -c '
import json, sys
for s in open(sys.argv[1], encoding="utf-8"):
    try: print(json.loads(s)["yol"])
    except Exception: pass' "$kayit" | tail -n 30; }
  exit 1
}

# istek_sayisi PART [FIELD=VALUE]: requests in the provider's log whose path and query hold
# PART (and whose form field FIELD is VALUE).
istek_sayisi() {
  python3 - "$kayit" "$@" <<'PY'
import json, sys
yol, parca = sys.argv[1], sys.argv[2]
alan = sys.argv[3].split("=", 1) if len(sys.argv) > 3 else None
n = 0
try:
    satirlar = open(yol, encoding="utf-8").read().splitlines()
except OSError:
    satirlar = []
for s in satirlar:
    try:
        o = json.loads(s)
    except ValueError:
        continue
    if parca not in o.get("yol", "") + "?" + o.get("sorgu", ""):
        continue
    if alan and str(o.get("alanlar", {}).get(alan[0])) != alan[1]:
        continue
    n += 1
print(n)
PY
}
istek_var() { [ "$(istek_sayisi "$@")" -gt 0 ]; }
# akis_istekleri: the live stream requests, in order, answered or not, as
# "ID EXTENSION STATUS SECONDS USER-AGENT" lines ("-" for no user agent).
akis_istekleri() {
  python3 - "$kayit" "$hesap_yolu" <<'PY'
import json, re, sys
from datetime import datetime
for s in open(sys.argv[1], encoding="utf-8"):
    try:
        o = json.loads(s)
    except ValueError:
        continue
    # The account holds a space, "@", "/", "#" and "?": each goes percent-encoded in its segment.
    m = re.fullmatch(r"/live/" + re.escape(sys.argv[2]) + r"/([0-9]+)\.([A-Za-z0-9]+)", o.get("hedef", ""))
    if not m:
        continue
    t = datetime.fromisoformat(o["zaman"].replace("Z", "+00:00")).timestamp()
    print(m.group(1), m.group(2), o.get("durum"), "%.3f" % t, o.get("basliklar", {}).get("User-Agent", "") or "-")
PY
}
# canli_istekleri: the live streams served, in order, as "ID User-Agent" lines.
canli_istekleri() { akis_istekleri | awk '$3 == 200 && ($2 == "ts" || $2 == "m3u8") {print $1, $5}'; }
canli_sayisi() { canli_istekleri | grep -c "^$1 "; }
son_canli() { canli_istekleri | tail -n 1 | cut -d' ' -f1; }
yeniden_acildi() { [ "$(canli_sayisi 1001)" -ge 2 ]; }
son_canli_mi() { [ "$(son_canli)" = "$1" ]; }
baska_kanal() { local s; s=$(son_canli); [ -n "$s" ] && [ "$s" != "$1" ]; }
bitti_mi() { ! kill -0 "$pid" 2>/dev/null; }

# parlaklik: mean brightness of the window's area of a screenshot, 0 .. 1.
parlaklik() {
  local g
  read -r -a g <<<"$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null | sed -n 's/^[XYWIDTHEGH]*=//p' | tr '\n' ' ')"
  import -window root "$gecici/ekran.png" 2>/dev/null || { echo 0; return; }
  convert "$gecici/ekran.png" -crop "${g[2]}x${g[3]}+${g[0]}+${g[1]}" +repage -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 0
}
# ekran_kaydet NAME: keeps the window's picture for comparisons.
ekran_kaydet() {
  import -window "$wid" "$gecici/$1.png" 2>/dev/null
}
# farkli A B [SHARE]: the two pictures differ in more than SHARE of their pixels (1 % unless given).
farkli() {
  local f
  f=$(compare -metric AE -fuzz 10% "$gecici/$1.png" "$gecici/$2.png" null: 2>&1 | cut -d' ' -f1)
  local toplam
  toplam=$(identify -format '%[fx:w*h]' "$gecici/$1.png" 2>/dev/null)
  python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) > float(sys.argv[3]) * float(sys.argv[2]) else 1)' "${f:-0}" "${toplam:-1}" "${3:-0.01}"
}
# fark_bolgesi A B: the box around the pixels that differ, as WIDTHxHEIGHT+X+Y (for messages).
fark_bolgesi() {
  convert "$gecici/$1.png" "$gecici/$2.png" -compose difference -composite -colorspace Gray -threshold 10% \
    -format '%@' info: 2>/dev/null
}
# farkli_olunca A B [SECONDS]: keeps the window's picture as B until it differs from A (10 s unless
# given); a screen pushed or popped is still sliding, or not drawn yet, right after its key.
kaydet_ve_farkli() { ekran_kaydet "$2" && farkli "$1" "$2"; }
farkli_olunca() { bekle "${3:-10}" kaydet_ve_farkli "$1" "$2"; }
# durunca_kaydet NAME [SECONDS]: keeps the window's picture as NAME once two taken half a second
# apart agree to 0.2 % of their pixels (posters still loading, a slide); after 10 s (unless given)
# the last one. Not for a screen with moving pictures.
durunca_kaydet() {
  local son=$((SECONDS + ${2:-10}))
  ekran_kaydet "$1"
  while [ "$SECONDS" -lt "$son" ]; do
    sleep 0.5
    cp "$gecici/$1.png" "$gecici/$1.onceki.png"
    ekran_kaydet "$1"
    farkli "$1" "$1.onceki" 0.002 || break
  done
  rm -f "$gecici/$1.onceki.png"
}

# demo_baslat [OPTION...]: starts the demo provider on a free port with the demo account; sets $taban.
demo_baslat() {
  "$demo_programi" --port 0 --medya "$medya" --kayit "$kayit" --kullanici 'ali veli@ev' --sifre 'p/ss#1?' "$@" \
    >"$gecici/demo.log" 2>&1 &
  demo=$!
  bekle 20 grep -q 'dinliyor' "$gecici/demo.log" || vazgec "the demo provider did not start: $(cat "$gecici/demo.log")"
  taban=$(sed -n 's/^pelinor-demo dinliyor //p' "$gecici/demo.log" | head -n 1)
  ok "demo provider at $taban"
}

# program_baslat: starts the program against the provider and waits for its window ($pid, $wid).
bulundu() {
  wid=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Pelinor TV$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] || { bitti_mi && return 0; return 1; }
}
program_baslat() {
  wid=""
  ZEFIRA_PANEL="$taban" LANG=tr_TR.UTF-8 "$program" >>"$gecici/program.log" 2>&1 &
  pid=$!
  bekle 20 bulundu
  [ -n "$wid" ] || vazgec "no window named \"Pelinor TV\" within 20 s"
  ok "window shown (id $wid)"
}

# tercih KEY PYTHON-EXPRESSION: evaluates the expression over `d`, the stored JSON text of the
# preference KEY ({} when missing); duzen: the live TV arrangement, izleme: the watch history.
tercih() {
  python3 -c '
import json, sys
try:
    d = json.loads(json.load(open(sys.argv[1], encoding="utf-8")).get(sys.argv[2]) or "{}")
except (OSError, ValueError):
    d = {}
print(eval(sys.argv[3]))' "$XDG_CONFIG_HOME/pelinor-tv/tercihler.json" "$1" "$2" 2>/dev/null
}
duzen() { tercih duzen "$1"; }
izleme() { tercih izleme "$1"; }

# kapat: leaves the program the user's way from a screen one level above home: Esc, Esc, Enter on
# "Evet" in the exit question; it must end within 10 s.
kapat() {
  tus Escape
  sleep 1
  tus Escape
  sleep 1
  tus Return
  bekle 10 bitti_mi || vazgec "the program did not exit"
  wait "$pid"
  pid=""
}

# tus KEY...: sends keys to the program's window and gives it a moment.
tus() {
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1
  xdotool key --clearmodifiers "$@"
  sleep "${tus_bekleme:-0.6}"
}

# ekranlari_sakla: with E2E_EKRANLAR set, keeps the screenshots and the program's output there.
ekranlari_sakla() {
  [ -n "${E2E_EKRANLAR:-}" ] || return 0
  mkdir -p "$E2E_EKRANLAR" && cp "$gecici"/*.png "$gecici/program.log" "$E2E_EKRANLAR"/ 2>/dev/null
}
