#!/usr/bin/env bash
# The layer check itself: on a small tree with one crossing for each rule (and includes each rule
# allows) it names exactly the crossings and fails; on the project's own tree it passes.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

put() {  # put <file> <included>...: a source file with those includes
    mkdir -p "$tree/$(dirname "$1")"
    local file="$1"
    shift
    for included in "$@"; do echo "#include \"$included\""; done >"$tree/$file"
}
put host/gdi/dc.cpp host/gdi/dc.h host/user/window_surface.h
put host/gdi/text/font.h host/kernel/kernel_api.h '  host/user/user_api.h'
put host/kernel/files.cpp host/unicode/conversions.h host/user/window_manager.h
put host/display/sdl/events.cpp host/display/input_sink.h host/user/input_sink.h
put host/unicode/utf.cpp host/user/focus.h
put host/user/painting.cpp host/gdi/window_dc.h host/display/display.h
put host/ole/picture.cpp runtime/image/image.h
put runtime/core/graph_context.h runtime/graphics.h runtime/core/init.h runtime/input/queue.h
sed -i 's/^#include "  /  #  include "/' "$tree/host/gdi/text/font.h"

output="$("$here/layer_includes_test.sh" "$tree" 2>/dev/null)"
status=$?
named="$(echo "$output" | sed -E 's/:[0-9]+: / /; s/ \(.*//' | sort | tr '\n' ';')"
expected="host/display/sdl/events.cpp host/user/input_sink.h;host/gdi/dc.cpp host/user/window_surface.h;host/gdi/text/font.h host/user/user_api.h;host/kernel/files.cpp host/user/window_manager.h;host/ole/picture.cpp runtime/image/image.h;host/unicode/utf.cpp host/user/focus.h;runtime/core/graph_context.h runtime/input/queue.h;"
if [ "$status" -eq 0 ] || [ "$named" != "$expected" ]; then
    printf 'fixture: status %s\nnamed    %s\nexpected %s\n' "$status" "$named" "$expected" >&2
    exit 1
fi

rm "$tree/runtime/core/graph_context.h"
output="$("$here/layer_includes_test.sh" "$tree" 2>/dev/null)"
if ! grep -q '^runtime/core/graph_context.h: not there' <<<"$output"; then
    echo "fixture: a rule's path that has gone is not named" >&2
    exit 1
fi

"$here/layer_includes_test.sh"
