#!/bin/sh
# The edit-build-test loop: one build tree (build-test, ASan and UBSan as check.sh builds it),
# an incremental build, then the tests whose names match the pattern (all without one).
#   ./quick.sh core_tests         ./quick.sh 'gui_tests$' -V
set -eu
cd "$(dirname "$0")"
jobs=$(nproc)
if [ ! -f build-test/CMakeCache.txt ]; then
    launcher=""
    command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
    cmake -S . -B build-test -DVANTORO_SANITIZE=address $launcher >/dev/null
fi
cmake --build build-test -j"$jobs"
pattern="${1:-.}"
[ $# -gt 0 ] && shift
ctest --test-dir build-test -j"$jobs" --output-on-failure -R "$pattern" "$@"
