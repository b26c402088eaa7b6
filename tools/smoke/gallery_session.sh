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
    hold_key Escape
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

# open_gallery <W>x<H> <name>: starts the gallery in a window of that size
# and waits (up to 10 s) for the game's visible window of that size, then
# for the fade to the gallery, and takes the window shown by then (a game
# may open its window once more as it starts). Sets game_pid, window (the
# window id) and what `at <x> <y>` needs to give the window pixel of a
# designed pixel (uniform scale, the designed area centred).
sized_window() { # the id of the visible game window of size $1, or nothing
    local id
    for id in $(xdotool search --onlyvisible --name '^Orbivane' 2>/dev/null); do
        xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: $1\$" && echo "$id"
    done | tail -n 1
}
open_gallery() {
    local size=$1 w=${1%x*} h=${1#*x}
    scale=$(echo "scale=4; s1 = $w / 320; s2 = $h / 200; if (s1 < s2) s1 else s2" | bc)
    left=$(echo "($w - 320 * $scale) / 2" | bc)
    top=$(echo "($h - 200 * $scale) / 2" | bc)
    "$game" --gallery --window "$size" --audio null >game.out 2>&1 &
    game_pid=$!
    window=""
    for _ in $(seq 1 100); do
        window=$(sized_window "$size")
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "$2: no window of $size" >&2; cat game.out >&2; exit 1; }
    sleep 2 # the fade to the gallery
    window=$(sized_window "$size")
    [ -n "$window" ] || { echo "$2: the window of $size went away" >&2; cat game.out >&2; exit 1; }
}
at() { echo "$(echo "$left + $1 * $scale" | bc | cut -d. -f1) $(echo "$top + $2 * $scale" | bc | cut -d. -f1)"; }
