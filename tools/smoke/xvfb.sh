# Sourced by the real-window checks: start_xvfb <name> starts an Xvfb of
# their own on a display it chooses itself (so checks running side by side
# never share one; its output in $work/xvfb.out), waits until it takes
# connections, sets xvfb_pid and exports DISPLAY and the software renderer
# and silent audio the game runs with there. Without a display it says so
# under <name> and ends the script.
start_xvfb() {
    local display=""
    # -noreset: the server keeps its state (keyboard map, resources) when its
    # last client leaves, as between two games of one check.
    Xvfb -displayfd 3 -screen 0 1280x800x24 +extension GLX -nolisten tcp -noreset \
        3>"$work/xvfb.display" >"$work/xvfb.out" 2>&1 &
    xvfb_pid=$!
    # The server writes its display number once it is ready (up to 20 s on a
    # busy machine).
    for _ in $(seq 1 200); do
        display=$(head -n 1 "$work/xvfb.display" 2>/dev/null)
        [ -n "$display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$display" ]; then
        echo "$1: no Xvfb display: $(tail -n 3 "$work/xvfb.out")" >&2
        kill "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
        exit 1
    fi
    export DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
}

# An X client that waits on a server that no longer answers would hold a
# check until its time limit: each xdotool or import call gets 10 s.
xdotool() { timeout 10 xdotool "$@"; }
import() { timeout 10 import "$@"; }

# hold_key <xdotool key name> [seconds, 0.15 by default]: the key pressed,
# held and released through the server's test input, as a keyboard would:
# it goes to the window under the pointer (the game's), and the server
# always sees the release, also when the key ends the game (Escape) and its
# window is gone by then. A release sent to that window would be lost and
# the server would keep the key down: the next game of the check would
# start with it held and quit at once.
# One xdotool run presses and releases, so the time held is the time asked
# for, not that plus starting a second program on a busy machine.
hold_key() {
    xdotool keydown "$1" sleep "${2:-0.15}" keyup "$1" 2>/dev/null
}

# hold_button <button> [seconds, 0.1 by default]: the same for a mouse button
# (a click on "Quit" ends the game before the release).
hold_button() {
    xdotool mousedown --window "$window" "$1" 2>/dev/null
    sleep "${2:-0.1}"
    xdotool mouseup --window "$window" "$1" 2>/dev/null
    xdotool mouseup "$1" 2>/dev/null
}
