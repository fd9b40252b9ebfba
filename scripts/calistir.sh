#!/usr/bin/env bash
# Installs what is needed, builds, starts the demo provider on loopback and opens Pelinor TV
# against it. The demo provider stops when the program closes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/kur.sh
bash scripts/derle.sh

cikti=$(mktemp)
./build/pelinor-demo --port 0 --medya build/medya >"$cikti" &
demo=$!
trap 'kill $demo 2>/dev/null; rm -f "$cikti"' EXIT
for _ in $(seq 1 100); do
  grep -q 'dinliyor' "$cikti" && break
  sleep 0.05
done
adres=$(sed -n 's/^pelinor-demo dinliyor //p' "$cikti" | head -1)
[ -n "$adres" ] || { echo "the demo provider did not start" >&2; exit 1; }
echo "demo provider at $adres"
ZEFIRA_PANEL="$adres" ./build/PelinorTV "$@"
