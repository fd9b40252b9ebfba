# Shared by the end-to-end scripts (sourced): private user folders for the program under test
# in $gecici, the check reporters and the polling wait. The script sets hatalar=0 itself.

gecici=$(mktemp -d)
export XDG_CONFIG_HOME="$gecici/config" XDG_DATA_HOME="$gecici/data" XDG_CACHE_HOME="$gecici/cache"
export XDG_RUNTIME_DIR="$gecici/run"
mkdir -p "$XDG_CONFIG_HOME/pelinor-tv" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The program's version, from the project file (the one place it is written): the stream user
# agent carries it.
surum=$(sed -n 's/^project(PelinorTV VERSION \([0-9.]*\).*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt")
[ -n "$surum" ] || { echo "FAIL: no version in the project file"; exit 1; }

ok() { echo "ok: $*"; }
basarisiz() {
  echo "FAIL: $*"
  hatalar=$((hatalar + 1))
}

# bekle SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or time runs out.
bekle() {
  local son=$((SECONDS + $1))
  shift
  while true; do
    "$@" && return 0
    [ "$SECONDS" -ge "$son" ] && return 1
    sleep 0.1
  done
}
