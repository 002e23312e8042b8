#!/usr/bin/env bash
# The layers include downward only. Prints each include that crosses a rule below, as
# "file:line: include (rule)", and fails when there is one. Argument: the tree to check (default:
# this project's).
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root" || exit 2
crossings=0

# includes <path>: every quoted include under path, as "file:line:included".
includes() {
    grep -rnHE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
        "$1" 2>/dev/null | sed -E 's/^([^:]*:[0-9]+):.*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1:\2/'
}

# forbid <rule> <path> <included pattern> [allowed pattern]: nothing under path includes a file
# matching the pattern, save one matching the allowed pattern. A path that has gone is named, so
# that its rule follows it.
forbid() {
    local rule="$1" path="$2" pattern="$3" allowed="${4:-}" hit
    if [ ! -e "$path" ]; then
        echo "$path: not there ($rule)"
        crossings=$((crossings + 1))
        return
    fi
    while IFS= read -r hit; do
        [ -n "$hit" ] || continue
        local included="${hit##*:}"
        [[ "$included" =~ $pattern ]] || continue
        [ -n "$allowed" ] && [[ "$included" =~ $allowed ]] && continue
        echo "${hit%:*}: $included ($rule)"
        crossings=$((crossings + 1))
    done < <(includes "$path")
}

# The window manager sits above GDI and hands it window surfaces through an interface.
forbid "gdi is below user" host/gdi '^host/user/'
# Below the window manager: back ends report input through host/display/input_sink.h.
for below in host/kernel host/display host/unicode; do
    forbid "$below is below user" "$below" '^host/user/'
done
forbid "host never includes runtime" host '^runtime/'
# The record every runtime folder reads includes none of them.
forbid "the context record is the ground floor" runtime/core/graph_context.h \
    '^runtime/[^/]+/' '^runtime/core/'

if [ "$crossings" -gt 0 ]; then
    echo "$crossings include(s) or path(s) against the layer rules" >&2
    exit 1
fi
