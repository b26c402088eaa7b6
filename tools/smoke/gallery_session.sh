# Shared by the gallery's smoke tests (sourced with their arguments): the
# game binary and output directory, a scratch directory with the assets and
# configuration, an Xvfb display of its own (DISPLAY exported), and the log
# checks `check` and `check_not`, which read since.out and count failures.
# Cleaned up on exit: the game (game_pid), the Xvfb and the scratch directory.
#
#   . gallery_session.sh <orbivane binary> [output directory]
set -uo pipefail
game=$(readlink -f "$1")
out=$(readlink -f "${2:-.}")
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
start_session gallery
failures=0

# The checks read the log from the mark on (since.out).
check() { # check <description> <pattern that must be in the log>
    if grep -q -- "$2" since.out; then
        echo "ok: $1"
    else
        echo "FAIL: $1 (no \"$2\" in the log)"
        failures=$((failures + 1))
    fi
}
check_not() { # check_not <description> <pattern that must not be in the log>
    if grep -q -- "$2" since.out; then
        echo "FAIL: $1 (\"$2\" in the log)"
        failures=$((failures + 1))
    else
        echo "ok: $1"
    fi
}

# Escape held 150 ms ends the game: up to 5 s for it to go, then `status`
# holds its exit status, or "timeout".
quit_with_escape() {
    xdotool keydown --window "$window" Escape
    sleep 0.15
    xdotool keyup --window "$window" Escape
    status=timeout
    for _ in $(seq 1 50); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            status=$?
            game_pid=""
            break
        fi
        sleep 0.1
    done
}

# open_gallery <W>x<H> <name>: starts the gallery in a window of that size,
# waits (up to 10 s) until the game's visible window has the size, then
# for the fade to the gallery. Sets game_pid, window (the window id) and
# at <x> <y>, which gives the window pixel of a designed pixel (uniform
# scale, the designed area centred).
open_gallery() {
    local size=$1 w=${1%x*} h=${1#*x} found=""
    scale=$(echo "scale=4; s1 = $w / 320; s2 = $h / 200; if (s1 < s2) s1 else s2" | bc)
    left=$(echo "($w - 320 * $scale) / 2" | bc)
    top=$(echo "($h - 200 * $scale) / 2" | bc)
    "$game" --gallery --window "$size" --audio null >game.out 2>&1 &
    game_pid=$!
    for _ in $(seq 1 100); do
        for window in $(xdotool search --onlyvisible --name '^Orbivane' 2>/dev/null); do
            xdotool getwindowgeometry "$window" 2>/dev/null | grep -q "Geometry: $size\$" && found=$window
        done
        [ -n "$found" ] && break
        sleep 0.1
    done
    window=$found
    [ -n "$window" ] || { echo "$2: no window of $size" >&2; cat game.out >&2; exit 1; }
    sleep 2 # the fade to the gallery
}
at() { echo "$(echo "$left + $1 * $scale" | bc | cut -d. -f1) $(echo "$top + $2 * $scale" | bc | cut -d. -f1)"; }
