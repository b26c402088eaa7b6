#!/usr/bin/env bash
# Starts the game under its own Xvfb, waits, and saves what the window shows.
#
#   shot.sh <orbivane binary> <out.png> <seconds> [game arguments...]
#
# The window picture (real pixels, bars included) goes to out.png; the game
# runs in a scratch directory that sees the real assets, and its log is
# printed at the end. Keys can be sent meanwhile with SHOT_KEYS="c space"
# (xdotool key names, sent one second before the picture is taken). Every
# key is held for 150 ms: the game reads held keys once per update, so a
# shorter tap can fall between two updates and go unseen. Afterwards Escape
# is held and the game's exit status printed. SHOT_POINTER="x y" moves the
# pointer to that window position first.
# SHOT_SETTINGS=file starts the game with that settings file (by default it
# starts without one).
# SHOT_STEPS="key:space wait:2 shot:a.png file:savegames/quicksave.xml ..."
# replaces SHOT_KEYS with a script run after <seconds>: hold a key, wait
# seconds, grab the window into a picture (relative to the current
# directory), tell whether a file of the game's directory exists, or click
# the left button at a window position ("click:258,294", released after
# 100 ms), or turn the wheel one notch there ("wheel:56,206,down").
set -uo pipefail
game=$(readlink -f "$1")
out=$(readlink -f "$2")
seconds=$3
shift 3
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
start_session shot
[ -n "${SHOT_SETTINGS:-}" ] && cp "$SHOT_SETTINGS" "$work/config/settings.xml"
"$game" "$@" >"$work/game.out" 2>&1 &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Orbivane' 2>/dev/null | head -1)
[ -n "$window" ] || { echo "shot: no window" >&2; cat "$work/game.out" >&2; exit 1; }
if [ -n "${SHOT_POINTER:-}" ]; then
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $SHOT_POINTER
fi
if [ -n "${SHOT_STEPS:-}" ]; then
    sleep "$seconds"
    for step in $SHOT_STEPS; do
        case "$step" in
        key:*) hold_key "${step#key:}" ;;
        wait:*) sleep "${step#wait:}" ;;
        click:*)
            at=${step#click:}
            xdotool mousemove --window "$window" "${at%,*}" "${at#*,}" mousedown 1
            sleep 0.1
            xdotool mouseup 1
            ;;
        wheel:*)
            # wheel:x,y,up|down: the wheel turned one notch with the pointer at a window position.
            at=${step#wheel:}
            place=${at%,*}
            xdotool mousemove --window "$window" "${place%,*}" "${place#*,}"
            sleep 0.1
            if [ "${at##*,}" = up ]; then xdotool click 4; else xdotool click 5; fi
            ;;
        shot:*) import -window "$window" "$OLDPWD/${step#shot:}" || echo "shot: could not grab ${step#shot:}" ;;
        file:*)
            if [ -f "$work/${step#file:}" ]; then
                echo "shot: ${step#file:} exists ($(stat -c %s "$work/${step#file:}") bytes)"
            else
                echo "shot: ${step#file:} is missing"
            fi
            ;;
        *) echo "shot: unknown step $step" ;;
        esac
    done
elif [ -n "${SHOT_KEYS:-}" ]; then
    sleep "$(echo "$seconds - 1" | bc)"
    for key in $SHOT_KEYS; do
        hold_key "$key"
    done
    sleep 1
else
    sleep "$seconds"
fi
import -window "$window" "$out" || { echo "shot: could not grab the window" >&2; exit 1; }
hold_key Escape
for _ in $(seq 1 30); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
cat "$work/game.out"
if kill -0 "$game_pid" 2>/dev/null; then
    echo "shot: the game did not end on Escape"
else
    wait "$game_pid"
    echo "shot: the game ended with status $?"
    game_pid=""
fi
