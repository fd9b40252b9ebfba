#!/usr/bin/env bash
# Installs what is needed, builds in Release with warnings on, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/kur.sh
bash scripts/derle.sh
cd build
# Two at a time; the tests that measure time, play media or use the display run alone.
ctest --output-on-failure --timeout 600 -j2 "$@"
