# Shell functions for running programs in a virtual X server: Xvfb with the openbox window
# manager. Source it; it needs Xvfb, openbox, xdotool, wmctrl and ImageMagick's import.

# Starts the server and the window manager and exports DISPLAY. $1: a folder for their logs;
# VIRTUAL_X_SCREEN: the screen, default 1280x1024x24.
virtual_x_start() {
    local dir="$1" i
    : >"$dir/display"
    Xvfb -displayfd 5 -screen 0 "${VIRTUAL_X_SCREEN:-1280x1024x24}" -nolisten tcp 5>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    VIRTUAL_X_SERVER_PID=$!
    for i in $(seq 300); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$dir/display" ]; then
        echo "Xvfb did not start; its log: $dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$dir/display")"
    openbox --sm-disable >"$dir/openbox.log" 2>&1 &
    VIRTUAL_X_WM_PID=$!
    for i in $(seq 300); do
        wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "openbox did not start; its log: $dir/openbox.log" >&2
    return 1
}

virtual_x_stop() {
    [ -n "${VIRTUAL_X_WM_PID:-}" ] && kill "$VIRTUAL_X_WM_PID" 2>/dev/null
    [ -n "${VIRTUAL_X_SERVER_PID:-}" ] && kill "$VIRTUAL_X_SERVER_PID" 2>/dev/null
    wait "${VIRTUAL_X_WM_PID:-}" "${VIRTUAL_X_SERVER_PID:-}" 2>/dev/null
    VIRTUAL_X_WM_PID=""
    VIRTUAL_X_SERVER_PID=""
}

# Prints the id of the first shown window whose title matches the pattern $1, waiting up to $2
# seconds for it; fails when there is none by then.
virtual_x_wait_window() {
    local pattern="$1" seconds="$2" id i
    for i in $(seq $((seconds * 10))); do
        id="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Saves what window $1 shows (its client area) as the picture file $2; more arguments go to
# ImageMagick's import before the file. (import waits for a click when the window is gone,
# hence the time-out.)
virtual_x_capture() {
    local id="$1" file="$2"
    shift 2
    timeout 20 import -window "$id" "$@" "$file" 2>/dev/null
}
