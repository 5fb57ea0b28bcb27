#!/bin/sh
# Installs what is missing, builds the game with its data tree and starts it in build/ (its data
# root is build/Resources/, assembled from Resources/ and the sources under tools/).
set -eu
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANTORO_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target vantoro_game
cd build
exec ./bin/vantoro_game
