#!/usr/bin/env bash
# Installs what is needed, builds, and starts Pelinor TV.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/kur.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
exec ./build/PelinorTV "$@"
