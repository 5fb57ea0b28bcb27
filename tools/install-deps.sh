#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
# Usage: tools/install-deps.sh [--test]   (--test adds what the test suite needs)
set -eu

packages="build-essential cmake pkg-config libsdl2-dev libx11-dev libepoxy-dev libpugixml-dev libminizip-dev
zlib1g-dev libvorbis-dev libopenal-dev libstb-dev libfreetype-dev fonts-dejavu-core zip xdg-utils
python3 librsvg2-bin fonts-comfortaa python3-mido fluidsynth fluid-soundfont-gm sox vorbis-tools"
if [ "${1:-}" = "--test" ]; then
    packages="$packages libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils twm
libgl1-mesa-dri clang clang-format libclang-rt-14-dev unzip locales libsfml-dev"
fi

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
