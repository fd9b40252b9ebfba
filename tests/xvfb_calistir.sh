#!/usr/bin/env bash
# Runs a command on a private Xvfb display with the openbox window manager, then tears both
# down. Used for tests that need real window states, OpenGL or video. Xvfb picks a free display
# number itself (-displayfd), so several runs at once never share a display.
set -u

gecici=$(mktemp -d)
trap 'rm -rf "$gecici"' EXIT

# baslat: a display and its window manager; false (with both stopped) when either did not come up.
baslat() {
  : >"$gecici/ekran"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp +extension GLX 3>"$gecici/ekran" >/dev/null 2>&1 &
  xvfb=$!
  ekran=""
  for _ in $(seq 1 200); do
    ekran=$(tr -dc '0-9' <"$gecici/ekran" 2>/dev/null)
    [ -n "$ekran" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$ekran" ]; then
    echo "xvfb_calistir: Xvfb did not start" >&2
    kill "$xvfb" 2>/dev/null
    return 1
  fi
  export DISPLAY=":$ekran"
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # Wait until the window manager owns the screen.
  for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
  done
  echo "xvfb_calistir: openbox did not start on $DISPLAY" >&2
  kill "$wm" "$xvfb" 2>/dev/null
  wait "$wm" "$xvfb" 2>/dev/null
  return 1
}

unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
# Now and then one of them does not come up on a loaded machine: a fresh pair is tried again.
hazir=""
for _ in 1 2 3; do
  if baslat; then hazir=1; break; fi
  sleep 0.5
done
[ -n "$hazir" ] || { echo "xvfb_calistir: no display with a window manager after three tries"; exit 1; }

"$@"
sonuc=$?

kill "$wm" 2>/dev/null
kill "$xvfb" 2>/dev/null
wait "$wm" "$xvfb" 2>/dev/null
exit $sonuc
