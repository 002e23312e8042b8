#!/usr/bin/env bash
# Every function that the public header declares (free functions and members of its structs,
# constructors included) needs a "### name" heading in some docs/reference/*.md; overloads
# share one. Usage: reference_test.sh [header] [reference folder]; prints each missing name.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
header="${1:-$root/runtime/graphics.h}"
reference="${2:-$root/docs/reference}"

# A declaration starts a line: optional words of its type (pointers, references, qualified
# names), then its name and "(". Comments, preprocessor lines, attributes and destructors
# are left out, and so are keywords and built-in types, which start only continuation lines
# (a function pointer parameter) or statements.
declared="$(sed -e 's|//.*||' -e 's/\[\[[^]]*\]\]//g' -e '/^[[:space:]]*#/d' "$header" |
    grep -oE '^[[:space:]]*([A-Za-z_][A-Za-z0-9_:<>]*[[:space:]*&]+)*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*\(' |
    sed -E 's/[[:space:]]*\($//; s/.*[^A-Za-z0-9_]//' |
    grep -vxE 'return|if|while|for|switch|sizeof|alignof|decltype|static_assert|void|bool|char|int|long|short|float|double|signed|unsigned|const|auto' |
    sort -u)"
if [ -z "$declared" ]; then
    echo "no declarations found in $header" >&2
    exit 1
fi

headings="$(cat "$reference"/*.md 2>/dev/null | sed -nE 's/^###[[:space:]]+([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*$/\1/p' | sort -u)"
missing="$(comm -23 <(echo "$declared") <(echo "$headings"))"
if [ -n "$missing" ]; then
    echo "Declared in $header without a '### name' heading in $reference/*.md:" >&2
    echo "$missing" | sed 's/^/  /' >&2
    exit 1
fi
echo "$(echo "$declared" | wc -l) declared functions, each with a reference section."
