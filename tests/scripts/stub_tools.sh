# Sourced by the script tests: a folder of stub programs put before the real ones on PATH,
# removed on exit, and a failure count.
stubs="$(mktemp -d)"
chmod 755 "$stubs"
trap 'rm -rf "$stubs"' EXIT
failures=0

stub() {  # name, body
    printf '#!/bin/sh\n%s\n' "$2" >"$stubs/$1"
    chmod 755 "$stubs/$1"
}
