#!/usr/bin/env bash
# The display default at configure time: with the SDL display as the default and SDL2's
# development files missing, configure stops with one line naming the package and the option;
# a headless default configures without them; an unknown default is refused in one line.
# SDL2 is hidden by ignoring the folder where this build found its CMake package (and its twin
# under /lib on merged-/usr systems), so the real search runs and finds nothing.
# Configures only, the real tree. Usage: display_default_test.sh <build folder> <C compiler> <C++ compiler>
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1"
c="$2"
cxx="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

hidden=""
sdl2_dir="$(sed -n 's/^SDL2_DIR:PATH=//p' "$build/CMakeCache.txt")"
if [ -d "$sdl2_dir" ]; then
    hidden="$sdl2_dir;${sdl2_dir#/usr}"
fi

# expect <description> <wanted status: 0 or fail> <pattern of the one line, or ""> <cmake arguments>...
expect() {
    local description="$1" wanted="$2" pattern="$3" status=0
    shift 3
    rm -rf "$work/build"
    cmake -S "$root" -B "$work/build" -DCMAKE_C_COMPILER="$c" -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_IGNORE_PATH="$hidden" -DZOR_TESTS=OFF -DZOR_BENCH=OFF "$@" \
        >"$work/out" 2>"$work/err" || status=$?
    # CMake frames an error with a line naming where it was raised; the rest is the message.
    local said lines
    said="$(grep -v -e '^CMake Error at ' -e '^ *$' "$work/err" || true)"
    lines="$(printf '%s' "$said" | grep -c . || true)"
    if [ "$wanted" = 0 ]; then
        if [ "$status" -ne 0 ]; then
            echo "FAIL: $description: status $status: $(cat "$work/err")"
            failures=$((failures + 1))
            return
        fi
    elif [ "$status" -eq 0 ] || [ "$lines" -ne 1 ] || ! printf '%s' "$said" | grep -Eq "$pattern"; then
        echo "FAIL: $description: status $status, $lines lines: $(cat "$work/err")"
        failures=$((failures + 1))
        return
    fi
    echo "ok: $description${said:+: $said}"
}

expect "SDL default without SDL2" fail \
    'install libsdl2-dev.*-DZOR_DISPLAY_DEFAULT=headless'
expect "headless default without SDL2" 0 "" -DZOR_DISPLAY_DEFAULT=headless
expect "unknown default" fail 'ZOR_DISPLAY_DEFAULT=framebuffer names no display back end' \
    -DZOR_DISPLAY_DEFAULT=framebuffer

echo "$failures failed"
[ "$failures" -eq 0 ]
