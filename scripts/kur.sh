#!/usr/bin/env bash
# Installs every Debian package that building, running, testing and the tools need.
# Idempotent: when everything is already there it only checks and returns.
set -euo pipefail

PAKETLER=(
  # build
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-base-private-dev qt6-declarative-dev qt6-declarative-private-dev
  libqt6opengl6-dev libgl-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qtqml qml6-module-qttest qml6-module-qtquick-dialogs
  qcoro-qt6-dev libmpv-dev libsimdjson-dev libssl-dev zlib1g-dev
  # the programme guide's store: Qt SQL's SQLite driver (Qt6::Sql itself comes with qt6-base-dev)
  libqt6sql6-sqlite
  # tests and tools
  xvfb xauth openbox xdotool x11-utils imagemagick ffmpeg mpv
  pulseaudio pulseaudio-utils dbus dbus-daemon dbus-bin
  libcpp-httplib-dev libgl1-mesa-dri mesa-utils libxcb1-dev
  clang libclang-rt-14-dev
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine64
  python3 python3-fonttools fonts-dejavu-core
  # the Debian package and its test
  dpkg-dev file fakeroot binutils desktop-file-utils
)

eksik=()
for p in "${PAKETLER[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || eksik+=("$p")
done

if [ ${#eksik[@]} -eq 0 ]; then
  echo "kur.sh: all packages present"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${eksik[@]}"
echo "kur.sh: installed ${#eksik[@]} package(s)"
