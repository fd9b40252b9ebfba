#!/usr/bin/env bash
# End-to-end test of the program's window: size and placement, no window-manager frame, the
# minimum size, the sizing frame, the icon, a drawn picture, the title bar's maximise, minimise and close buttons clicked
# with the real pointer, and preferences that survive two runs untouched.
# Usage: pencere.sh <path to PelinorTV>, on a display with a window manager (xvfb_calistir.sh).
set -u

program=${1:?usage: pencere.sh <path to PelinorTV>}
[ -x "$program" ] || { echo "FAIL: $program is not an executable"; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "FAIL: DISPLAY is not set"; exit 1; }
for arac in xdotool xwininfo xprop import convert python3; do
  command -v "$arac" >/dev/null || { echo "FAIL: $arac is missing"; exit 1; }
done

. "$(dirname "$0")/ortak.sh"
tercihler="$XDG_CONFIG_HOME/pelinor-tv/tercihler.json"

pid=""
wid=""
hatalar=0

temizle() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    sleep 0.5
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$gecici"
}
trap temizle EXIT

# A failure after which nothing else can be checked.
vazgec() {
  basarisiz "$*"
  [ -f "$gecici/program.log" ] && { echo "--- program output:"; tail -n 30 "$gecici/program.log"; }
  exit 1
}

# "x y width height" of the window on the screen.
geometri() {
  xwininfo -id "$wid" 2>/dev/null | awk '
    /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
    /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}
harita() { xwininfo -id "$wid" 2>/dev/null | awk '/Map State:/ {print $3}'; }
wm_durumu() { xprop -id "$wid" _NET_WM_STATE 2>/dev/null; }

# geometride X Y W H [TOLERANCE]: the window is there, within TOLERANCE pixels (default 0).
geometride() {
  local g
  read -r -a g <<<"$(geometri)"
  [ "${#g[@]}" -eq 4 ] || return 1
  local t=${5:-0} beklenen=("$1" "$2" "$3" "$4") i
  for i in 0 1 2 3; do
    [ "${beklenen[$i]}" = "-" ] && continue
    local fark=$((g[i] - beklenen[i]))
    [ "${fark#-}" -le "$t" ] || return 1
  done
}
buyuk_mu() {
  local d
  d=$(wm_durumu)
  [[ $d == *_NET_WM_STATE_MAXIMIZED_VERT* && $d == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] && geometride 0 0 "$ekran_g" "$ekran_y"
}
gizli_mi() { [ "$(harita)" = IsUnMapped ] || [[ $(wm_durumu) == *_NET_WM_STATE_HIDDEN* ]]; }
gorunur_mu() { [ "$(harita)" = IsViewable ] && [[ $(wm_durumu) != *_NET_WM_STATE_HIDDEN* ]]; }
bitti_mi() { ! kill -0 "$pid" 2>/dev/null; }

# tikla DX DY: a real pointer click at DX from the window's right edge, DY from its top.
tikla() {
  local g
  read -r -a g <<<"$(geometri)"
  xdotool mousemove $((g[0] + g[2] - $1)) $((g[1] + $2)) click 1
}

baslat() {
  LANG=tr_TR.UTF-8 "$program" >>"$gecici/program.log" 2>&1 &
  pid=$!
  bulundu() {
    wid=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Pelinor TV$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] || { bitti_mi && return 0; return 1; }
  }
  bekle 15 bulundu
  [ -n "$wid" ] || vazgec "no window named \"Pelinor TV\" within 15 s (run $1)"
  ok "window \"Pelinor TV\" shown (run $1, id $wid)"
}

# kapat_dugmesiyle RUN: the close button ends the program with exit code 0.
kapat_dugmesiyle() {
  tikla 23 16
  if bekle 10 bitti_mi; then
    wait "$pid"
    local kod=$?
    pid=""
    [ "$kod" -eq 0 ] && ok "close button ended the program with exit code 0 (run $1)" ||
      basarisiz "program exited with code $kod after the close button (run $1)"
  else
    basarisiz "program still running 10 s after the close button (run $1)"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
  fi
}

# The settings written before the first run are still there, untouched by the program.
ayarlar_saglam() {
  if python3 - "$tercihler" <<'PY'; then
import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    kayit = json.load(f)
ayar = json.loads(kayit["ayar"])
sys.exit(0 if ayar.get("bicim") == "m3u8" and ayar.get("arayuzDili") == "de" else 1)
PY
    ok "preferences still valid JSON holding the settings (after run $1)"
  else
    basarisiz "preferences damaged after run $1: $(cat "$tercihler" 2>/dev/null || echo '<missing>')"
  fi
}

read -r ekran_g ekran_y < <(xdotool getdisplaygeometry)
[ "$ekran_g" = 1920 ] && [ "$ekran_y" = 1080 ] || vazgec "screen is ${ekran_g}x${ekran_y}, expected 1920x1080"

printf '%s' '{"ayar":"{\"bicim\":\"m3u8\",\"arayuzDili\":\"de\"}"}' >"$tercihler"

# ---- first run
baslat 1
x0=$(((ekran_g - 1280) / 2))
y0=$(((ekran_y - 760) / 2))
if bekle 5 geometride "$x0" "$y0" 1280 760 2; then
  ok "1280x760 centred on the screen ($(geometri))"
else
  basarisiz "window at $(geometri), expected 1280x760 at $x0,$y0 (±2)"
fi
read -r -a ilk <<<"$(geometri)"

kenarlar=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null)
motif=$(xprop -id "$wid" _MOTIF_WM_HINTS 2>/dev/null)
if [[ $kenarlar == *"= 0, 0, 0, 0" ]]; then
  ok "no window-manager frame ($kenarlar)"
else
  basarisiz "window-manager frame present: $kenarlar; $motif"
fi
# Motif hints: flags has the decorations bit (2) and decorations is 0.
if python3 -c '
import sys
v = [int(s, 0) for s in sys.argv[1].split("=", 1)[1].split(",")]
sys.exit(0 if v[0] & 2 and v[2] == 0 else 1)' "$motif" 2>/dev/null; then
  ok "decorations switched off in _MOTIF_WM_HINTS"
else
  basarisiz "_MOTIF_WM_HINTS does not switch decorations off: $motif"
fi

ipuclari=$(xprop -id "$wid" WM_NORMAL_HINTS 2>/dev/null)
if grep -q 'minimum size: 960 by 580' <<<"$ipuclari"; then
  ok "WM_NORMAL_HINTS minimum size 960x580"
else
  basarisiz "WM_NORMAL_HINTS lacks the minimum size 960x580: $ipuclari"
fi
xdotool windowsize "$wid" 500 400
sleep 1
read -r -a g <<<"$(geometri)"
if [ "${g[2]}" -ge 960 ] && [ "${g[3]}" -ge 580 ]; then
  ok "asked for 500x400, kept at least 960x580 (${g[2]}x${g[3]})"
else
  basarisiz "window shrank to ${g[2]}x${g[3]}, below 960x580"
fi
xdotool windowsize "$wid" 1280 760
xdotool windowmove "$wid" "${ilk[0]}" "${ilk[1]}"
bekle 5 geometride "${ilk[@]}" || vazgec "window did not return to 1280x760 at ${ilk[0]},${ilk[1]}: $(geometri)"

# The sizing frame: a real pointer drag from the bottom-right corner resizes the window through the
# window manager; dragged inwards it stops at the minimum size.
# surukle X Y DX DY: press at X Y, move by DX DY in steps, release.
surukle() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  local i
  for i in 1 2 3 4 5 6; do
    xdotool mousemove $(($1 + $3 * i / 6)) $(($2 + $4 * i / 6))
    sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}
surukle $((ilk[0] + ilk[2] - 2)) $((ilk[1] + ilk[3] - 2)) 120 90
if bekle 5 geometride "${ilk[0]}" "${ilk[1]}" $((ilk[2] + 120)) $((ilk[3] + 90)) 8; then
  ok "dragging the bottom-right corner enlarged the window ($(geometri))"
else
  basarisiz "dragging the bottom-right corner: window at $(geometri), expected about $((ilk[2] + 120))x$((ilk[3] + 90))"
fi
read -r -a g <<<"$(geometri)"
surukle $((g[0] + g[2] - 2)) $((g[1] + g[3] - 2)) -900 -700
read -r -a g <<<"$(geometri)"
if [ "${g[2]}" -eq 960 ] && [ "${g[3]}" -eq 580 ]; then
  ok "dragging the corner inwards stopped at the minimum 960x580"
else
  basarisiz "dragging the corner inwards left the window at ${g[2]}x${g[3]}, expected 960x580"
fi
surukle $((g[0] + 2)) $((g[1] + g[3] / 2)) -60 0
read -r -a h <<<"$(geometri)"
if [ "${h[2]}" -ge $((g[2] + 50)) ] && [ "${h[0]}" -le $((g[0] - 50)) ]; then
  ok "dragging the left edge widened the window to the left ($(geometri))"
else
  basarisiz "dragging the left edge: window at $(geometri), was ${g[*]}"
fi
xdotool windowsize "$wid" 1280 760
xdotool windowmove "$wid" "${ilk[0]}" "${ilk[1]}"
bekle 5 geometride "${ilk[@]}" || vazgec "window did not return to 1280x760 at ${ilk[0]},${ilk[1]}: $(geometri)"

if xprop -id "$wid" _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('; then
  ok "the window carries the program icon (_NET_WM_ICON)"
else
  basarisiz "no program icon on the window: $(xprop -id "$wid" _NET_WM_ICON 2>&1 | head -n 2)"
fi

# A drawn picture: the window area of a screenshot is not black.
ortalama() {
  import -window root "$gecici/ekran.png" 2>/dev/null || return 1
  parlaklik=$(convert "$gecici/ekran.png" -crop "${ilk[2]}x${ilk[3]}+${ilk[0]}+${ilk[1]}" +repage \
    -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null)
  python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) > 0.02 else 1)' "${parlaklik:-0}"
}
if bekle 30 ortalama; then
  ok "window shows a picture (mean brightness $parlaklik)"
else
  basarisiz "window area is black in a screenshot (mean brightness ${parlaklik:-none})"
fi

# Title bar buttons, 46 px wide from the right edge: close, maximise, minimise.
tikla 69 16
if bekle 5 buyuk_mu; then
  ok "maximise button: maximised to ${ekran_g}x${ekran_y}"
else
  basarisiz "maximise button did not maximise: $(geometri); $(wm_durumu)"
fi
sleep 0.5
tikla 69 16
if bekle 5 geometride "${ilk[@]}" 2 && ! buyuk_mu; then
  ok "maximise button again: back to 1280x760 ($(geometri))"
else
  basarisiz "second click on maximise did not restore 1280x760: $(geometri); $(wm_durumu)"
fi
sleep 0.5

tikla 115 16
if bekle 5 gizli_mi; then
  ok "minimise button: minimised ($(harita); $(wm_durumu))"
else
  basarisiz "minimise button did not minimise: $(harita); $(wm_durumu)"
fi
xdotool windowactivate "$wid" 2>/dev/null
if bekle 5 gorunur_mu && bekle 5 geometride "${ilk[@]}" 2; then
  ok "activated again: viewable at 1280x760"
else
  basarisiz "window did not come back after activation: $(harita); $(geometri); $(wm_durumu)"
  xdotool windowmap "$wid" 2>/dev/null
  bekle 5 gorunur_mu || vazgec "window cannot be brought back"
fi
sleep 0.5

kapat_dugmesiyle 1
ayarlar_saglam 1

# ---- second run on the same preferences
baslat 2
bekle 5 geometride "$x0" "$y0" 1280 760 2 || basarisiz "second run: window at $(geometri)"
sleep 0.5
kapat_dugmesiyle 2
ayarlar_saglam 2

if [ "$hatalar" -ne 0 ]; then
  echo "--- program output:"
  tail -n 30 "$gecici/program.log"
  echo "pencere.sh: $hatalar failure(s)"
  exit 1
fi
echo "pencere.sh: all checks passed"
