#!/usr/bin/env bash
# Every bad option ends the runner with status 2 and one line on standard
# error, printing nothing else and never hanging; --help ends with status 0.
set -uo pipefail
sim="$1"
failures=0

bad_cases=(
    "--players 0" "--players 10" "--players -2" "--planets -5" "--planets 1001" "--scenario foo" "--scenario swarms"
    "--seed abc" "--seed -1" "--seed 99999999999999999999" "--seed 2147483647 --matches 2" "--speed 0"
    "--speed 4" "--max-minutes 0" "--max-minutes 1.5" "--max-updates 0" "--matches 0" "--width 12" "--height -3"
    "--trace-every 0" "--players 3x" "--players" "--bogus" "--bench=1" "seed=3" "--seed="
)
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for args in "${bad_cases[@]}"; do
    # shellcheck disable=SC2086
    timeout 20 "$sim" $args >"$out" 2>"$err"
    status=$?
    lines=$(wc -l <"$err")
    if [ "$status" != 2 ] || [ "$lines" != 1 ] || [ -s "$out" ]; then
        echo "FAIL: '$args' gave status $status, $lines error lines, output: $(head -c 200 "$out")"
        failures=$((failures + 1))
    else
        echo "ok: '$args' -> $(cat "$err")"
    fi
done

timeout 20 "$sim" --help >"$out" 2>"$err"
status=$?
if [ "$status" != 0 ] || ! grep -q -- '--trace-every' "$out" || [ -s "$err" ]; then
    echo "FAIL: --help gave status $status"
    failures=$((failures + 1))
fi

if [ "$failures" != 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "sim bad options ok"
