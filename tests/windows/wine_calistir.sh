#!/usr/bin/env bash
# Runs the Windows-only code for real: builds tst_win32.exe with mingw-w64 from the test driver,
# the host's start-up steps and the platform layer, and runs it under Wine in a private prefix
# inside the build folder (made on the first run, about 10 s; reused afterwards). Run it on a
# display (xvfb_calistir.sh) so the frame cases get a real top-level window.
# Wine is started through its loader, so no binfmt registration is needed. When Wine cannot run
# here at all, the test says so and fails.
# Usage: wine_calistir.sh <repository top folder> <work folder>
set -uo pipefail

ust="${1:?usage: wine_calistir.sh <repository top folder> <work folder>}"
is="${2:?usage: wine_calistir.sh <repository top folder> <work folder>}"
ust="$(cd "$ust" && pwd)" || { echo "FAIL: no such folder: $1"; exit 1; }
mkdir -p "$is" && is="$(cd "$is" && pwd)" || { echo "FAIL: cannot make the work folder $2"; exit 1; }

derleyici=x86_64-w64-mingw32-g++
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
[ -x "$wine" ] || wine="$(command -v wine64 || true)"
[ -x "$wineserver" ] || wineserver="$(command -v wineserver || true)"

command -v "$derleyici" >/dev/null || { echo "FAIL: $derleyici not found (run scripts/kur.sh)"; exit 1; }
[ -n "$wine" ] && [ -x "$wine" ] || { echo "FAIL: wine64 not found (run scripts/kur.sh)"; exit 1; }
[ -n "$wineserver" ] && [ -x "$wineserver" ] || { echo "FAIL: wineserver not found (run scripts/kur.sh)"; exit 1; }

# 1. The test program, rebuilt when any of its sources changed.
kaynaklar=(
  "$ust/tests/windows/tst_win32.cpp"
  "$ust/host/windows/windows_host.cpp" "$ust/host/windows/windows_host.h"
  "$ust/lib/cekirdek/platform/platform_win.cpp" "$ust/lib/cekirdek/platform/platform.h"
)
program="$is/tst_win32.exe"
derle=0
[ -f "$program" ] || derle=1
for k in "${kaynaklar[@]}"; do [ "$k" -nt "$program" ] && derle=1; done
if [ "$derle" -eq 1 ]; then
  # Static, so the program needs no MinGW runtime libraries beside it.
  if ! "$derleyici" -std=c++20 -O1 -Wall -Wextra -Werror -DUNICODE -D_UNICODE \
       -I"$ust/host/windows" -I"$ust/lib/cekirdek" \
       "$ust/tests/windows/tst_win32.cpp" "$ust/host/windows/windows_host.cpp" \
       "$ust/lib/cekirdek/platform/platform_win.cpp" \
       -static -o "$program.yeni" -ladvapi32 -lole32 -lshell32 -ldwmapi -luser32 2>"$is/derleme.txt"; then
    cat "$is/derleme.txt"
    echo "FAIL: the Win32 test program does not build"
    exit 1
  fi
  mv -f "$program.yeni" "$program"
fi

# 2. The prefix: one per user (Wine refuses a prefix another user owns), no Mono or Gecko
# installers, no menu entries in the home folder, no debug output.
export WINEPREFIX="$is/wine-onek-$(id -u)"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Cases change the prefix's registry for a moment: one run at a time.
exec 9>"$is/wine.kilit"
flock 9

# Says why Wine could not run, with its own last lines, and fails.
tani() {
  rm -f "$WINEPREFIX/.hazir"
  echo "FAIL: Wine cannot run here: $1"
  [ -w /tmp ] || echo "  /tmp is not writable: the wineserver keeps its socket there"
  [ -n "${2:-}" ] && [ -s "$2" ] && { echo "  Wine's last words:"; tail -n 15 "$2" | sed 's/^/    /'; }
  exit 1
}

# A server left from a run on another display (or a killed run) would keep that display.
"$wineserver" -k >/dev/null 2>&1
"$wineserver" -w >/dev/null 2>&1

if [ ! -f "$WINEPREFIX/.hazir" ]; then
  rm -rf "$WINEPREFIX"
  bas=$(date +%s)
  "$wine" wineboot --init >"$is/wineboot.txt" 2>&1
  sonuc=$?
  "$wineserver" -w >/dev/null 2>&1
  [ "$sonuc" -eq 0 ] && [ -f "$WINEPREFIX/system.reg" ] ||
    tani "the prefix could not be made (wineboot exit $sonuc)" "$is/wineboot.txt"
  touch "$WINEPREFIX/.hazir"
  echo "wine: prefix made in $(( $(date +%s) - bas )) s"
fi

# 3. The run. The program prints a summary line last; without it Wine never ran it.
"$wine" "$program" >"$is/cikti.txt" 2>"$is/wine.txt"
sonuc=$?
"$wineserver" -w >/dev/null 2>&1
cat "$is/cikti.txt"
grep -q '^tst_win32: ' "$is/cikti.txt" || tani "the test program did not run (exit $sonuc)" "$is/wine.txt"
# A run cut short may have left the registry changed: the next run after a failure starts from
# a fresh prefix.
[ "$sonuc" -eq 0 ] || rm -f "$WINEPREFIX/.hazir"
exit "$sonuc"
