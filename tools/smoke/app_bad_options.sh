#!/usr/bin/env bash
# Every bad value of the game's own options ends the game with status 2 and
# one line on standard error before any window opens (the test runs without
# a display: a window attempt would fail differently).
#
#   app_bad_options.sh <orbivane binary>
set -uo pipefail
game=$(readlink -f "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
failures=0

bad_cases=(
    "--players 9" "--players 1" "--seed -1" "--seed abc" "--play --planets -2" "--play --width 12"
    "--play --height 100001" "--play --map nothing" "--play --map lantern_reach/unknown"
    "--play --map unknown/lr01_first_light" "--play --map lantern_reach/lr01_first_light --players 3"
    "--play --watch" "--dump-start" "--planets 4" "--play --seed" "--gallery --play"
    "--scenario stress" "--watch --scenario swarm" "--watch --scenario" "--soak" "--play --soak"
    "--play --map lantern_reach/lr01_first_light --scenario stress"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$root/assets" "$work/assets"
cd "$work" || exit 1
for args in "${bad_cases[@]}"; do
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none timeout 20 "$game" $args >out.txt 2>err.txt
    status=$?
    lines=$(wc -l <err.txt)
    if [ "$status" != 2 ] || [ "$lines" != 1 ]; then
        echo "FAIL: '$args' gave status $status, $lines error lines: $(head -c 300 err.txt)"
        failures=$((failures + 1))
    else
        echo "ok: '$args' -> $(cat err.txt)"
    fi
done

if [ "$failures" != 0 ]; then
    echo "$failures failures"
    exit 1
fi
