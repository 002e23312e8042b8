#!/usr/bin/env bash
# scripts/run and scripts/test when a package cannot be installed: each stops at the one line
# of scripts/deps, with its status, before building anything. Stubs stand in for dpkg, apt and
# cmake.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/tests/scripts/stub_tools.sh"
stub dpkg-query 'exit 1'
stub apt-get 'echo "E: Failed to fetch http://deb.example/pool/cmake.deb" >&2; exit 100'
stub cmake "touch '$stubs/cmake ran'"

for script in run test; do
    rm -f "$stubs/cmake ran"
    status=0
    output="$(env PATH="$stubs:/usr/bin:/bin" ZOR_APT_LOCK_WAIT=7 bash "$root/scripts/$script" 2>&1)" ||
        status=$?
    lines="$(printf '%s\n' "$output" | grep -c .)"
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] ||
        ! printf '%s' "$output" | grep -Eq '^ZOR: .*; missing packages: .*install them as root with: ' ||
        [ -e "$stubs/cmake ran" ]; then
        echo "FAIL: scripts/$script: status $status, $lines lines, cmake ran: $([ -e "$stubs/cmake ran" ] && echo yes || echo no): $output"
        failures=$((failures + 1))
    else
        echo "ok: scripts/$script stops at: $output"
    fi
done

echo "$failures failed"
[ "$failures" -eq 0 ]
