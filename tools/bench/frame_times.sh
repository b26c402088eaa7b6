#!/usr/bin/env bash
# Frame times of the game in a real window under its own Xvfb (Mesa's
# software renderer, 640 x 400, vertical sync off): runs the game for
# <seconds> with the given arguments, ends it with SIGTERM and prints its
# frame-time lines (one per minute and one at the end) and the load of the
# machine before and after. Use 65 s or more for a whole minute line.
#
#   frame_times.sh <orbivane binary> <seconds> [game arguments...]
#   e.g. frame_times.sh build/orbivane 65 --watch --scenario stress --seed 1
set -uo pipefail
game=$(readlink -f "$1")
seconds=$2
shift 2
. "$(dirname "${BASH_SOURCE[0]}")/../smoke/session.sh"
start_session frame_times
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$game" --no-vsync --window 640x400 --audio null "$@" >game.out 2>&1 &
game_pid=$!
sleep "$seconds"
kill -TERM "$game_pid"
for _ in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
wait "$game_pid" 2>/dev/null
game_pid=""
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
grep -E "Frames: |First frame drawn" game.out | sed 's/^.*| *[A-Z.]*: *//'
