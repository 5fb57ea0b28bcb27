#!/bin/sh
# Installs what is missing, checks the sources' format, then builds and passes every test: the
# ThreadSanitizer stress programs, the fuzz targets for a bounded time, and the test programs under
# ASan and UBSan.
set -eu
cd "$(dirname "$0")"
tools/install-deps.sh --test
jobs=$(nproc)

# Every C++ source keeps the tree's .clang-format.
git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

cmake -S . -B build-tsan -DVANTORO_SANITIZE=thread >/dev/null
cmake --build build-tsan -j"$jobs" --target vantoro_stress
ctest --test-dir build-tsan -L stress --output-on-failure --no-tests=ignore

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVANTORO_SANITIZE=fuzzer >/dev/null
cmake --build build-fuzz -j"$jobs" --target vantoro_fuzz
ctest --test-dir build-fuzz -L fuzz -j"$jobs" --output-on-failure --no-tests=ignore

cmake -S . -B build-test -DVANTORO_SANITIZE=address >/dev/null
cmake --build build-test -j"$jobs"
# e2e_tests_PlayThroughDisplay plays the game through three times in a row.
ctest --test-dir build-test -j"$jobs" --output-on-failure
