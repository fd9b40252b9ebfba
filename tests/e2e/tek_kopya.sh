#!/usr/bin/env bash
# End-to-end run of one copy per user: with the program on its home screen and minimised, a
# second start ends with exit code 0 at once, opens no window of its own, leaves the preference
# file as it was, and brings the first window back and active. A first copy killed with SIGKILL
# leaves its lock and socket behind, and of two copies started at once over them one opens its
# window and the other ends with exit code 0. A start while the running copy closes waits for it
# and then runs.
# Usage: tek_kopya.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window manager.
set -u

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"
tercihler="$XDG_CONFIG_HOME/pelinor-tv/tercihler.json"

harita() { xwininfo -id "$wid" 2>/dev/null | awk '/Map State:/ {print $3}'; }
wm_durumu() { xprop -id "$wid" _NET_WM_STATE 2>/dev/null; }
gizli_mi() { [ "$(harita)" = IsUnMapped ] || [[ $(wm_durumu) == *_NET_WM_STATE_HIDDEN* ]]; }
gorunur_mu() { [ "$(harita)" = IsViewable ] && [[ $(wm_durumu) != *_NET_WM_STATE_HIDDEN* ]]; }
etkin_mi() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$wid" ]; }
# The preference file as it stands: inode, size, modification time and digest (a whole-file write
# replaces the inode), and what else the folder holds.
tercih_izi() {
  stat -c '%i %s %.9Y' "$tercihler" 2>/dev/null
  sha256sum "$tercihler" 2>/dev/null
  ls -A "$XDG_CONFIG_HOME/pelinor-tv"
}

demo_baslat
program_baslat
ilk=$pid
bekle 40 istek_var /resim/ || vazgec "the home screen's posters were never requested"
ok "first copy on its home screen"
sleep 2
[ -s "$tercihler" ] || vazgec "the first copy wrote no preferences"
once=$(tercih_izi)
# The provider now hands the device another stream account: a copy that signed in now would reset
# the arrangement and rewrite the file.
kill "$demo"
wait "$demo" 2>/dev/null
demo_baslat --kullanici baska --sifre baska

# ---- minimised, then started again
xdotool windowminimize "$wid"
bekle 5 gizli_mi || vazgec "the window did not minimise: $(harita); $(wm_durumu)"
ok "first window minimised"
ZEFIRA_PANEL="$taban" LANG=tr_TR.UTF-8 "$program" >>"$gecici/ikinci.log" 2>&1 &
ikinci=$!
ek_surecler="$ek_surecler $ikinci"
ikinci_bitti_mi() { ! kill -0 "$ikinci" 2>/dev/null; }
if bekle 10 ikinci_bitti_mi; then
  wait "$ikinci"
  kod=$?
  [ "$kod" -eq 0 ] && ok "the second start ended with exit code 0" ||
    basarisiz "the second start ended with exit code $kod: $(tail -n 5 "$gecici/ikinci.log")"
else
  basarisiz "the second start still runs after 10 s (window: $(xdotool search --all --onlyvisible --pid "$ikinci" 2>/dev/null | head -n 1))"
  kill -9 "$ikinci" 2>/dev/null
  wait "$ikinci" 2>/dev/null
fi
if bekle 5 gorunur_mu; then
  ok "the first window is shown again"
else
  basarisiz "the first window stayed minimised: $(harita); $(wm_durumu)"
fi
if bekle 5 etkin_mi; then
  ok "the first window is the active one"
else
  basarisiz "the active window is $(xdotool getactivewindow 2>/dev/null), not $wid"
fi
sonra=$(tercih_izi)
if [ "$once" = "$sonra" ]; then
  ok "the preference file was left as it was"
else
  basarisiz "the preference file changed with the second start: before \"$once\", after \"$sonra\""
fi
kill -0 "$ilk" 2>/dev/null && ok "the first copy runs on" || basarisiz "the first copy has gone"

# ---- a first copy killed outright leaves its traces; they do not stop the next start
kill -9 "$ilk"
wait "$ilk" 2>/dev/null
pid=""
kalanlar=$(ls -A "$XDG_RUNTIME_DIR")
[ -n "$kalanlar" ] && ok "a killed copy left behind: $(echo $kalanlar)" ||
  basarisiz "a killed copy left nothing in the runtime folder: nothing stale to start over"
# Two starts at once over those traces: one copy runs, the other gives way.
katalog=$(istek_sayisi get_live_streams)
ZEFIRA_PANEL="$taban" LANG=tr_TR.UTF-8 "$program" >>"$gecici/program.log" 2>&1 &
a=$!
ZEFIRA_PANEL="$taban" LANG=tr_TR.UTF-8 "$program" >>"$gecici/program.log" 2>&1 &
b=$!
ek_surecler="$ek_surecler $a $b"
biri_bitti() { ! kill -0 "$a" 2>/dev/null || ! kill -0 "$b" 2>/dev/null; }
bekle 15 biri_bitti || vazgec "two copies started at once both still run after 15 s"
if kill -0 "$a" 2>/dev/null; then pid=$a biten=$b; else pid=$b biten=$a; fi
wait "$biten"
kod=$?
[ "$kod" -eq 0 ] && ok "of two copies started at once, one ended with exit code 0" ||
  basarisiz "of two copies started at once, one ended with exit code $kod"
bekle 20 bulundu
[ -n "$wid" ] && ! bitti_mi && ok "the other one shows its window (id $wid)" ||
  vazgec "the copy that stayed shows no window"
katalog_fazla() { [ "$(istek_sayisi get_live_streams)" -gt "$katalog" ]; }
bekle 40 katalog_fazla || basarisiz "the copy started after the kill did not load the catalogue"
sleep 3

# ---- a start while the running copy closes waits for it to end, then runs
# The provider stops answering, so the exit notice holds the closing copy for its 2 s bound.
kill -STOP "$demo"
# Esc on the home screen asks whether to leave; Enter on "Evet".
tus Escape
sleep 1
tus Return
ZEFIRA_PANEL="$taban" LANG=tr_TR.UTF-8 "$program" >>"$gecici/program.log" 2>&1 &
sonraki=$!
ek_surecler="$ek_surecler $sonraki"
if bekle 10 bitti_mi; then
  wait "$pid"
  kod=$?
  [ "$kod" -eq 0 ] && ok "the closing copy ended with exit code 0" || basarisiz "the closing copy ended with exit code $kod"
else
  basarisiz "the closing copy did not exit"
fi
kill -CONT "$demo"
pid=$sonraki
bekle 20 bulundu
if [ -n "$wid" ] && ! bitti_mi; then
  ok "the copy started while the other closed shows its window (id $wid)"
else
  basarisiz "the copy started while the other closed shows no window (running: $(bitti_mi && echo no || echo yes))"
fi

if [ "$hatalar" -ne 0 ]; then
  echo "--- program output:"
  tail -n 30 "$gecici/program.log"
  echo "$hatalar check(s) failed"
  exit 1
fi
echo "all checks passed"
