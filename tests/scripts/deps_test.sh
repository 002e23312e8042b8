#!/usr/bin/env bash
# scripts/deps when it cannot install: one line naming what is missing and how to install it,
# and a non-zero exit, instead of a wall of apt output or a hang. Stubs stand in for dpkg and apt.
set -euo pipefail
deps="$(cd "$(dirname "$0")/../.." && pwd)/scripts/deps"
source "$(dirname "$0")/stub_tools.sh"
expect() {  # description, wanted status, wanted pattern, status, output
    local lines
    lines="$(printf '%s\n' "$5" | grep -c .)" || true
    if [ "$4" -ne "$2" ] || [ "$lines" -ne 1 ] || ! printf '%s' "$5" | grep -Eq "$3"; then
        echo "FAIL: $1: status $4, $lines lines: $5"
        failures=$((failures + 1))
    else
        echo "ok: $1"
    fi
}
run_deps() {  # runs scripts/deps with the stubs first on PATH; prints its output, returns status
    local status=0
    output="$(env PATH="$stubs:/usr/bin:/bin" ZOR_APT_LOCK_WAIT=7 "$@" bash "$deps" 2>&1)" || status=$?
    return $status
}

# Nothing is installed, as far as the stub says; the i386 architecture is known already.
stub dpkg-query 'exit 1'
stub dpkg 'case "$1" in --print-foreign-architectures) echo i386;; *) echo "dpkg $*" >&2; exit 2;; esac'

# apt-get still holds the lock after the wait: it says so, and deps gives up in one line.
stub apt-get 'case "$*" in *DPkg::Lock::Timeout=7*) ;; *) echo "no lock wait asked" >&2; exit 3;; esac
echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 42 (apt-get)" >&2
exit 100'
status=0; run_deps || status=$?
expect "package lock held" 1 '^ZOR: the package lists could not be updated \(E: Could not get lock.*\); missing packages: build-essential .* install them as root with: apt-get update && apt-get install -y build-essential' "$status" "$output"

# The lists update works but the install fails, with no network say.
stub apt-get 'case "$*" in *update*) exit 0;; esac
echo "E: Failed to fetch http://deb.example/pool/cmake.deb" >&2; exit 100'
status=0; run_deps || status=$?
expect "install fails" 1 '^ZOR: the packages could not be installed \(E: Failed to fetch .*\); missing packages: ' "$status" "$output"

# Installs that work: silent, status 0.
stub apt-get 'exit 0'
status=0; run_deps || status=$?
if [ "$status" -ne 0 ] || [ -n "$output" ]; then
    echo "FAIL: install works: status $status: $output"; failures=$((failures + 1))
else
    echo "ok: install works"
fi

# A new architecture: added before the lists are updated, so that they include its packages.
calls="$stubs/calls"
stub dpkg "case \"\$1\" in --add-architecture) echo \"dpkg \$*\" >>$calls;; esac"
stub apt-get "echo \"apt-get \$*\" >>$calls"
status=0; run_deps || status=$?
order="$(grep -o -e 'dpkg --add-architecture i386' -e 'apt-get .* update' -e 'apt-get .* install' "$calls" | sed 's/ -o [^ ]*//' | tr '\n' ,)"
if [ "$status" -ne 0 ] || [ -n "$output" ] ||
    [ "$order" != "dpkg --add-architecture i386,apt-get update,apt-get install," ]; then
    echo "FAIL: new architecture: status $status, calls $order: $output"; failures=$((failures + 1))
else
    echo "ok: new architecture"
fi

# The architecture cannot be added: one line, and the command to run names it.
stub dpkg 'case "$1" in --add-architecture) echo "dpkg: error: requested operation requires superuser privilege" >&2; exit 2;; esac'
stub apt-get 'echo "apt-get ran" >&2; exit 0'
status=0; run_deps || status=$?
expect "architecture refused" 1 '^ZOR: the i386 architecture could not be added \(dpkg: error: requested operation requires superuser privilege\); missing packages: .* install them as root with: dpkg --add-architecture i386 && apt-get update && apt-get install -y build-essential' "$status" "$output"

# Not root and no sudo: apt-get is never tried.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    stub apt-get 'echo "apt-get ran" >&2; exit 0'
    status=0; run_deps setpriv --reuid=65534 --regid=65534 --clear-groups || status=$?
    expect "not root, no sudo" 1 '^ZOR: not root and no sudo; missing packages: .*install them as root with: ' "$status" "$output"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
