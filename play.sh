#!/bin/sh
# Installs what is missing, builds the game and starts it in this folder (its data root is Resources/).
set -eu
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANTORO_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target vantoro_game
exec ./build/bin/vantoro_game
