#!/usr/bin/env bash
# Installs the Debian packages the game needs (once: a second run finds them and does nothing),
# then configures and builds the game, its tests and its data tree into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  libopenal-dev libopenal1 libvorbis-dev libbullet-dev libcairo2-dev libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick sox libsox-fmt-all python3
  # SDL draws its message boxes with the X server's core fonts: without them no box can be shown.
  xfonts-base
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build_type=${QUELVANE_BUILD_TYPE:-Release}
# The test run (scripts/test.sh) builds with warnings as errors; a player's build only shows them.
cmake -S . -B build -DCMAKE_BUILD_TYPE="$build_type" -DQUELVANE_WERROR="${QUELVANE_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
