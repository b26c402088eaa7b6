#!/usr/bin/env bash
# Starts the game in a real window under its own Xvfb and checks that the
# window appears with its title within 5 s, that F12 writes a screenshot of
# the designed area and that Escape ends the process with status 0.
#
#   window_smoke.sh <orbivane binary> [directory for the pictures]
set -uo pipefail
game=$(readlink -f "$1")
out=${2:-}

fail() {
    echo "window smoke: $*" >&2
    [ -f "$work/game.out" ] && tail -20 "$work/game.out" >&2
    exit 1
}

# The game runs in a working directory of its own that sees the real assets.
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
start_session "window smoke"
start=$(date +%s%N)
"$game" >"$work/game.out" 2>&1 &
game_pid=$!
window=$(timeout 5 xdotool search --sync --name '^Orbivane v1\.0 Build "' 2>/dev/null | head -1)
elapsed=$((($(date +%s%N) - start) / 1000000))
[ -n "$window" ] || fail "no window titled 'Orbivane v1.0 Build \"…\"' within 5 s"
echo "window appeared after ${elapsed} ms: $(xdotool getwindowname "$window")"

# Keys are held for 150 ms: the game reads held keys once per update, so a
# shorter tap can fall between two updates and go unseen.

sleep 2
import -window root "$work/window.png" || fail "could not grab the screen"
hold_key F12
for _ in $(seq 1 50); do
    [ -f "$work/screenshot_001.png" ] && break
    sleep 0.1
done
[ -f "$work/screenshot_001.png" ] || fail "F12 wrote no screenshot_001.png"
size=$(identify -format '%wx%h' "$work/screenshot_001.png")
echo "screenshot_001.png: $size"
[ "$size" = "640x400" ] || fail "the screenshot is $size, expected the 640x400 designed area"
if [ -n "$out" ]; then
    mkdir -p "$out"
    cp "$work/window.png" "$work/screenshot_001.png" "$out/"
fi

hold_key Escape
for _ in $(seq 1 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    fail "Escape did not end the game"
fi
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "window smoke: ok"
