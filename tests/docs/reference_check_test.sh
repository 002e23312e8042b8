#!/usr/bin/env bash
# The reference check itself: on a fixture header it names exactly the functions without a
# heading, and it passes on the project's own header and reference.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

output="$("$here/reference_test.sh" "$here/fixture/header.h" "$here/fixture/reference" 2>&1)"
status=$?
named="$(echo "$output" | sed -n 's/^  //p' | tr '\n' ' ')"
expected="bytesof measured setcallback twolines "
if [ "$status" -eq 0 ] || [ "$named" != "$expected" ]; then
    echo "fixture: status $status, named '$named', expected '$expected'" >&2
    exit 1
fi
"$here/reference_test.sh"
