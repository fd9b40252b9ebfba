#!/usr/bin/env bash
# Runs a command on a private Xvfb display with the openbox window manager, then tears both
# down. Used for tests that need real window states, OpenGL or video. Xvfb picks a free display
# number itself (-displayfd), so several runs at once never share a display.
set -u

gecici=$(mktemp -d)
trap 'rm -rf "$gecici"' EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp +extension GLX 3>"$gecici/ekran" >/dev/null 2>&1 &
xvfb=$!
ekran=""
for _ in $(seq 1 200); do
  ekran=$(tr -dc '0-9' <"$gecici/ekran" 2>/dev/null)
  [ -n "$ekran" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
[ -n "$ekran" ] || { echo "xvfb_calistir: Xvfb did not start"; exit 1; }
export DISPLAY=":$ekran"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Wait until the window manager owns the screen.
hazir=""
for _ in $(seq 1 200); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then hazir=1; break; fi
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$hazir" ]; then
  echo "xvfb_calistir: openbox did not start on $DISPLAY"
  kill "$xvfb" 2>/dev/null
  exit 1
fi

"$@"
sonuc=$?

kill "$wm" 2>/dev/null
kill "$xvfb" 2>/dev/null
wait "$wm" "$xvfb" 2>/dev/null
exit $sonuc
