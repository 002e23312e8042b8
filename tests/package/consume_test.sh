#!/usr/bin/env bash
# Installs libzor into a temporary prefix and builds a program outside the tree against it: by
# the CMake package and by pkg-config, shared and static; each runs headless and must print
# what it drew. Usage: consume_test.sh <build folder> <C++ compiler>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
cxx="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failures=0
wanted="graph 320x240, circle edge FFFF0000, centre 00000000"

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# check <way> <program> <libzor linked dynamically: yes|no>
check() {
    local output status=0
    output="$(ZOR_DISPLAY=headless LD_LIBRARY_PATH="$libdir" "$2" 2>&1)" || status=$?
    if [ "$status" -ne 0 ] || [ "$output" != "$wanted" ]; then
        fail "$1: status $status, output: $output"
        return
    fi
    local needed=no
    if readelf -d "$2" | grep -q 'NEEDED.*libzor\.so'; then needed=yes; fi
    if [ "$needed" != "$3" ]; then fail "$1: links libzor dynamically: $needed"; return; fi
    echo "ok: $1"
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log"
    exit 1
}
export PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name zor.pc)")"
libdir="$(pkg-config --variable=libdir zor)"
for file in include/zor/graphics.h include/zor/host/win32.h; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -f "$libdir/libzor.a" ] && [ -f "$libdir/libzor.so" ] || fail "libzor.a and libzor.so not both in $libdir"
# Only what graphics.h needs: no host internals.
[ ! -e "$prefix/include/zor/host/display" ] || fail "host internals installed"

for kind in shared static; do
    static=OFF
    if [ "$kind" = static ]; then static=ON; fi
    if cmake -S "$here/consumer_project" -B "$work/cmake-$kind" -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_PREFIX_PATH="$prefix" -Dzor_USE_STATIC_LIBS=$static >"$work/log" 2>&1 &&
        cmake --build "$work/cmake-$kind" >>"$work/log" 2>&1; then
        check "CMake package, $kind" "$work/cmake-$kind/consumer" $([ $kind = shared ] && echo yes || echo no)
    else
        fail "CMake package, $kind: $(tail -20 "$work/log")"
    fi
done

for module in zor zor-static; do
    # shellcheck disable=SC2046  # the flags are words
    if "$cxx" -o "$work/$module" "$here/consumer.cpp" $(pkg-config --cflags --libs "$module") \
        >"$work/log" 2>&1; then
        check "pkg-config $module" "$work/$module" $([ $module = zor ] && echo yes || echo no)
    else
        fail "pkg-config $module: $(tail -20 "$work/log")"
    fi
done

exit $((failures > 0))
