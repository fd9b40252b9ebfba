#!/usr/bin/env bash
# Configures and builds in Release into build/ with Ninja. Ninja matters beyond speed: with it
# Qt's QML type registration runs only when a moc output changed, while with Makefiles it runs on
# every build and makes every QML cache unit, the library and every test rebuild each time.
# A build folder made earlier with another generator is reconfigured from scratch once.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -f build/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build/CMakeCache.txt; then
  echo "derle.sh: build/ was made with another generator; reconfiguring it for Ninja"
  rm -rf build/CMakeCache.txt build/CMakeFiles
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
