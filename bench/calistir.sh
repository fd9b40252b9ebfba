#!/usr/bin/env bash
# Builds (in Release, into build/ or the folder given as the first argument) when needed, then
# runs the benchmarks and prints their output:
#   esleme_bench  mapping of a 100,000-film list: simdjson reader against Qt JSON (time, memory)
#   durma_bench   longest interface-thread stall during the start-up load of the big demo catalogue
#   zap_bench     open to first frame of a loopback live stream, the player against the mpv command line
#   canli_bench   the live TV screen's lists on 49,000 channels: opening, all channels, search keystrokes
#   canli_zap_bench  Page Down in the live TV screen to the next picture, against a bare player's open
#   icerik_bench  the film browser on 100,000 films: stall while downloading, opening, categories, keystrokes
#   radyo_bench   the radio screen and its view on 1,000 stations: opening and each key
#   guncelleme_bench  a 128 MiB update download: memory growth against a whole-body GET
#   rehber_bench  the big demo guide's import: time, memory growth, longest interface-thread stall
#   rehber_izgara_bench  the guide grid on 50,000 channels: opening, Down, Right, Page Down
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/kur.sh
derleme="${1:-build}"
if [ ! -f "$derleme/CMakeCache.txt" ]; then
  cmake -S . -B "$derleme" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$derleme" -j"$(nproc)" --target esleme_bench durma_bench zap_bench canli_bench canli_zap_bench icerik_bench radyo_bench guncelleme_bench rehber_bench rehber_izgara_bench pelinor-demo

echo "== esleme_bench"
"$derleme/esleme_bench"
echo
echo "== durma_bench"
"$derleme/durma_bench" "$derleme/pelinor-demo"
echo
echo "== zap_bench"
"$derleme/zap_bench" "$derleme/pelinor-demo"
echo
echo "== canli_bench"
"$derleme/canli_bench"
echo
echo "== canli_zap_bench"
"$derleme/canli_zap_bench" "$derleme/pelinor-demo"
echo
echo "== icerik_bench"
"$derleme/icerik_bench"
echo
echo "== radyo_bench"
"$derleme/radyo_bench"
echo
echo "== guncelleme_bench"
"$derleme/guncelleme_bench"
echo
echo "== rehber_bench"
"$derleme/rehber_bench"
echo
echo "== rehber_izgara_bench"
"$derleme/rehber_izgara_bench"
