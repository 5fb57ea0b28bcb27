#!/bin/bash
# Peak resident memory of the release game: starts build/bin/vantoro_game as play.sh does, on a
# private Xvfb display (tools/with-xvfb.sh) with OpenAL Soft's null back end and an empty data
# home, plays with xdotool from the title through a first name and the pack list into the first
# level, and prints VmHWM at each step and the resident set by mapping at the end.
#
#     tools/memory-profile.sh [BUILD_DIR]       (default build/, made as play.sh makes it)
#
# MESA_SHADER_CACHE_DISABLE=true measures a first start, when llvmpipe compiles every shader.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [ -z "${DISPLAY_FOR_PROFILE:-}" ]; then
    if [ ! -x "$build/bin/vantoro_game" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTORO_TESTS=OFF >/dev/null
        cmake --build "$build" -j6 --target vantoro_game >/dev/null
    fi
    exec env DISPLAY_FOR_PROFILE=1 "$root/tools/with-xvfb.sh" "$0" "$build"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cd "$build"
XDG_DATA_HOME=$home ALSOFT_DRIVERS=null VANTORO_NO_DIALOGS=1 ./bin/vantoro_game >/dev/null 2>&1 &
pid=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "memory-profile: no game window" >&2; kill "$pid"; exit 1; }

step() { printf '%-12s %s\n' "$1" "$(grep -E 'VmHWM|VmRSS' /proc/$pid/status | tr -s ' \t\n' ' ')"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-1.5}"; }

sleep 4
step title
click 512 438            # Play: the name entry
xdotool type --delay 60 Ann
click 417 466 2          # OK: the pack list
step packs
click 362 384 2          # the first pack: its level list
step levels
click 217 311 4          # the first level, its tutorial open
step level

awk '/^[0-9a-f]+-[0-9a-f]+ /{ n = $6
        if (n == "") n = "anonymous (thread arenas, stacks, JIT code)"
        else if (n ~ /libLLVM/) n = "libLLVM (mapped file)"
        else if (n ~ /dri\//) n = "Mesa driver (mapped file)"
        else if (n ~ /^\/(usr|lib)/) n = "other libraries (mapped files)"
        else if (n ~ /vantoro_game/) n = "game binary" }
     /^Rss:/ { rss[n] += $2; total += $2 }
     END { for (n in rss) if (rss[n] >= 512) printf "  %7.1f MB  %s\n", rss[n] / 1024, n
           printf "  %7.1f MB  resident now\n", total / 1024 }' "/proc/$pid/smaps" | sort -rn
kill -TERM "$pid"
wait "$pid" || true
