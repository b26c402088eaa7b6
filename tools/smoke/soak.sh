#!/usr/bin/env bash
# A long run of watched matches in a real window (not part of CTest): the
# game plays one computer match after another (`--watch --soak`) under its
# own Xvfb while its resident memory is sampled every 30 s. At the end, or
# on SIGTERM, a summary is written: matches played, memory at the start,
# after the first match and at the end, the frame times of the game's
# minute lines, and the count of warning and error lines of its log.
#
#   soak.sh <orbivane binary> <minutes> <out dir>
#
# Out dir: rss.csv (seconds, resident KiB, matches over), game.log (the
# game's output), data/ (the player's folder of the run), summary.txt.
set -uo pipefail
game=$(readlink -f "$1")
minutes=$2
out=$(mkdir -p "$3" && cd "$3" && pwd)
seed=${SOAK_SEED:-1}
stopping=0
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
start_session soak
trap 'stopping=1' TERM INT
mkdir -p "$out/data"
echo "soak: display $DISPLAY, $minutes minutes, seed $seed, output in $out"

# A crash leaves its core in the scratch folder; it is kept with the output.
ulimit -c unlimited 2>/dev/null
keep_core() {
    local c
    for c in core core.[0-9]*; do
        [ -f "$c" ] && mv "$c" "$out/" && game_status="$game_status (core kept in $out/$c)"
    done
}
nice "$game" --watch --soak --seed "$seed" --window 640x400 --audio null --data-dir "$out/data" \
    >"$out/game.log" 2>&1 &
game_pid=$!
start=$(date +%s)
end=$((start + minutes * 60))
matches_over() { grep -c "Soak match [0-9]* over" "$out/game.log"; }
echo "seconds,rss_kib,matches_over" >"$out/rss.csv"
sample() {
    local rss
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null)
    [ -n "$rss" ] && echo "$(($(date +%s) - start)),$rss,$(matches_over)" >>"$out/rss.csv"
}
sleep 2
sample
while [ "$stopping" = 0 ] && [ "$(date +%s)" -lt "$end" ] && kill -0 "$game_pid" 2>/dev/null; do
    # Slept in the background, so SIGTERM is taken at once.
    sleep 30 &
    wait $! 2>/dev/null
    [ "$stopping" = 0 ] && sample
done

game_status="still running at the end"
if kill -0 "$game_pid" 2>/dev/null; then
    # The game closes as on a closed window and logs its last frame times.
    kill -TERM "$game_pid"
    for _ in $(seq 1 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && kill -KILL "$game_pid"
    wait "$game_pid" 2>/dev/null
    game_status="ended by the script with status $?"
    game_pid=""
    keep_core
else
    wait "$game_pid" 2>/dev/null
    game_status="ENDED BY ITSELF with status $?"
    game_pid=""
    keep_core
fi

# The game's minute lines: "Frames: N in the last S s, median X ms, p99 Y ms, max Z ms, resident memory M KiB".
frames=$(grep -o "Frames: [0-9]* in the last [0-9]* s, median [0-9.]* ms, p99 [0-9.]* ms, max [0-9.]* ms" \
    "$out/game.log" | awk '{ print $2, $9, $12, $15 }')
{
    echo "soak summary ($(date -u '+%Y-%m-%d %H:%M UTC'))"
    echo "run: $(($(date +%s) - start)) s of $minutes minutes asked, seed $seed; game $game_status"
    echo "matches played (decided or ended): $(matches_over), started: $(grep -c "Soak match [0-9]*: seed" "$out/game.log")"
    echo "resident memory at start: $(sed -n 2p "$out/rss.csv" | cut -d, -f2) KiB"
    echo "resident memory after the first match: $(awk -F, 'NR > 1 && $3 >= 1 { print $2 " KiB"; found = 1; exit }
        END { if (!found) print "(no match over yet)" }' "$out/rss.csv")"
    echo "resident memory at the end: $(tail -1 "$out/rss.csv" | cut -d, -f2) KiB"
    echo "resident memory least / most: $(awk -F, 'NR > 1 { if (min == "" || $2 < min) min = $2; if ($2 > max) max = $2 } END { print min " / " max }' "$out/rss.csv") KiB"
    if [ -n "$frames" ]; then
        median=$(echo "$frames" | awk '{ print $2 }' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
        echo "$frames" | awk -v median="$median" '{ n += $1; if ($4 > max) max = $4; if ($3 > p99) p99 = $3 }
            END { printf "frames drawn: %d over %d minute lines; median of the minute medians %s ms, worst minute p99 %.2f ms, max %.2f ms\n", n, NR, median, p99, max }'
    else
        echo "frames: no minute line in the log"
    fi
    echo "warning lines: $(grep -c " WRN " "$out/game.log"), error lines: $(grep -c " ERR " "$out/game.log")"
} >"$out/summary.txt"
cat "$out/summary.txt"
