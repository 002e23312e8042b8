#!/usr/bin/env bash
# scripts/demo_screenshot with stubs for the X server, the window manager and the X tools:
# the demo starts only once the window manager has finished starting (a window mapped before
# that is never shown), the wait for its window is bounded by a deadline however slow each
# look-up is, and a window that never shows is reported with what the demo did and the windows
# the server has.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/tests/scripts/stub_tools.sh"

stub fc-cache 'exit 0'
stub Xvfb 'echo 99 >&5; exec sleep 600'
# Owns the screen at once, as openbox does, but manages windows only a second later; then it
# runs the command it was given to run once started.
stub openbox "touch '$stubs/wm owns the screen'
sleep 1
touch '$stubs/wm manages windows'
while [ \$# -gt 0 ]; do [ \"\$1\" = --startup ] && sh -c \"\$2\"; shift; done
exec sleep 600"
stub wmctrl "[ -e '$stubs/wm owns the screen' ]"
# Each look-up is slow, as on a loaded machine; a window shows if the demo says it mapped one.
stub xdotool "echo look-up >>'$stubs/look-ups'; sleep 0.3; [ -e '$stubs/mapped' ] && echo 4194306; exit 0"
stub xwininfo 'echo "     0x400002 \"ZOR15.04 VC2010x86\": (\"zordemo\" \"zordemo\")  640x499+31+54  +31+54"'
stub import 'for last; do :; done; echo picture >"$last"'

expect() {  # description, wanted status, patterns the output must all hold (_ for a space),
            # status, output
    local pattern missing=""
    for pattern in $3; do
        printf '%s' "$5" | grep -Eq "${pattern//_/ }" || missing="$missing '${pattern//_/ }'"
    done
    if [ "$4" -ne "$2" ] || [ -n "$missing" ]; then
        echo "FAIL: $1: status $4, lacks$missing: $5"
        failures=$((failures + 1))
    else
        echo "ok: $1"
    fi
}
run_screenshot() {  # demo body; prints the output, returns the status
    local status=0
    rm -f "$stubs/wm owns the screen" "$stubs/wm manages windows" "$stubs/mapped" "$stubs/look-ups"
    stub zordemo "$1"
    output="$(env PATH="$stubs:/usr/bin:/bin" ZOR_DEMO_WAIT=2 VIRTUAL_X_START_WAIT=10 \
        bash "$root/scripts/demo_screenshot" "$stubs/zordemo" "$stubs/demo.png" 2>&1)" || status=$?
    return $status
}

# A demo whose window is lost if the window manager does not manage windows yet.
status=0
run_screenshot "[ -e '$stubs/wm manages windows' ] && touch '$stubs/mapped'; exec sleep 600" ||
    status=$?
expect "window mapped once the window manager runs" 0 "^Screenshot_of_the_demo's_window:" \
    "$status" "$output"

# Windows that never show: what the demo did and what the server has, after a bounded number
# of slow look-ups (two seconds of 0.3 s look-ups with 0.1 s pauses make five at most, six
# with the one started as the deadline passes).
cases=(
    "demo still running|echo 'no fonts found' >&2; exec sleep 600|still_runs no_fonts_found"
    "demo ended|echo 'cannot open display' >&2; exit 3|ended_with_3 cannot_open_display"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name body patterns <<<"$row"
    status=0
    run_screenshot "$body" || status=$?
    expect "$name" 1 "no_window_titled $patterns named_windows:.*0x400002" "$status" "$output"
    look_ups="$(wc -l <"$stubs/look-ups")"
    if [ "$look_ups" -gt 6 ]; then
        echo "FAIL: $name: $look_ups look-ups in a 2 s wait"
        failures=$((failures + 1))
    fi
done

echo "$failures failed"
[ "$failures" -eq 0 ]
