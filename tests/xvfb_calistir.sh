#!/usr/bin/env bash
# Runs a command on a private Xvfb display with the openbox window manager, then tears both
# down. Used for tests that need real window states, OpenGL or video.
set -u

ekran=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then ekran=$n; break; fi
done
[ -n "$ekran" ] || { echo "xvfb_calistir: no free display"; exit 1; }

Xvfb ":$ekran" -screen 0 1920x1080x24 -nolisten tcp +extension GLX >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${ekran}" ] && break
  sleep 0.05
done
export DISPLAY=":$ekran"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Wait until the window manager owns the screen.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

"$@"
sonuc=$?

kill "$wm" 2>/dev/null
kill "$xvfb" 2>/dev/null
wait "$wm" "$xvfb" 2>/dev/null
exit $sonuc
