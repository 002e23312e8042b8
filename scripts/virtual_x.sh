# Shell functions for running programs in a virtual X server: Xvfb with the openbox window
# manager. Source it; it needs Xvfb, openbox, xdotool, xwininfo, fc-cache and
# ImageMagick's import. Every wait below has a deadline in seconds of wall time, so a slow or
# loaded machine makes fewer polls, never a longer wait.

# Runs command $2... until it succeeds or $1 seconds have passed; fails in the second case.
virtual_x_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# Starts the server and the window manager and exports DISPLAY. $1: a folder for their logs;
# VIRTUAL_X_SCREEN: the screen, default 1280x1024x24; VIRTUAL_X_START_WAIT: seconds each of
# them may take to start, default 120.
virtual_x_start() {
    local dir="$1" seconds="${VIRTUAL_X_START_WAIT:-120}"
    # Without a session bus, libdbus (loaded by SDL) would start one for each X server.
    export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"
    # On a fresh system no font cache exists yet: whoever reads fonts first reads every font
    # file, and openbox does so while already owning the screen.
    timeout "$seconds" fc-cache >"$dir/fc-cache.log" 2>&1 ||
        echo "fc-cache failed; its log: $dir/fc-cache.log" >&2
    : >"$dir/display"
    Xvfb -displayfd 5 -screen 0 "${VIRTUAL_X_SCREEN:-1280x1024x24}" -nolisten tcp 5>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    VIRTUAL_X_SERVER_PID=$!
    if ! virtual_x_until "$seconds" test -s "$dir/display"; then
        echo "Xvfb did not start within $seconds s; its log: $dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$dir/display")"
    # openbox announces itself before it has finished starting, and a window mapped in between
    # is never shown; the command it runs once started is the sign that it manages windows.
    rm -f "$dir/wm_started"
    openbox --sm-disable --startup "touch '$dir/wm_started'" >"$dir/openbox.log" 2>&1 &
    VIRTUAL_X_WM_PID=$!
    virtual_x_until "$seconds" virtual_x_wm_settled "$dir" && [ -e "$dir/wm_started" ] && return 0
    echo "openbox did not finish starting within $seconds s; its log: $dir/openbox.log" >&2
    return 1
}

# Whether openbox has finished starting or has ended.
virtual_x_wm_settled() {
    [ -e "$1/wm_started" ] || ! kill -0 "$VIRTUAL_X_WM_PID" 2>/dev/null
}

virtual_x_stop() {
    [ -n "${VIRTUAL_X_WM_PID:-}" ] && kill "$VIRTUAL_X_WM_PID" 2>/dev/null
    [ -n "${VIRTUAL_X_SERVER_PID:-}" ] && kill "$VIRTUAL_X_SERVER_PID" 2>/dev/null
    wait "${VIRTUAL_X_WM_PID:-}" "${VIRTUAL_X_SERVER_PID:-}" 2>/dev/null
    VIRTUAL_X_WM_PID=""
    VIRTUAL_X_SERVER_PID=""
}

# Prints the id of the first shown window whose title matches the pattern $1; fails if none.
virtual_x_find_window() {
    local id
    id="$(timeout 10 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)"
    [ -n "$id" ] && echo "$id"
}

# Prints the id of the first shown window whose title matches the pattern $1, waiting up to $2
# seconds for it; fails when there is none by then.
virtual_x_wait_window() {
    virtual_x_until "$2" virtual_x_find_window "$1"
}

# Says what program $1 (a process id of this shell) has done: whether it still runs or how it
# ended, the end of its stderr (file $2), and the named windows on the X server.
virtual_x_describe() {
    local status
    if kill -0 "$1" 2>/dev/null; then
        echo "the program still runs"
    else
        wait "$1"
        status=$?
        echo "the program ended with $status"
    fi
    echo "its stderr ends: $(tail -n8 "$2")"
    echo "named windows: $(timeout 10 xwininfo -root -tree | grep -v '(has no name)' | grep -E '^ +0x')"
}

# Saves what window $1 shows (its client area) as the picture file $2; more arguments go to
# ImageMagick's import before the file. (import waits for a click when the window is gone,
# hence the time-out.)
virtual_x_capture() {
    local id="$1" file="$2"
    shift 2
    timeout 20 import -window "$id" "$@" "$file" 2>/dev/null
}
