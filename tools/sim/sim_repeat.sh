#!/usr/bin/env bash
# Plays a few short matches twice with the same options and compares every
# line; then plays the last of them alone and checks that it prints what it
# printed after the others (a match does not depend on the matches before it).
set -euo pipefail
sim="$1"

compare() {
    local name="$1" first="$2" second="$3"
    if [ "$first" != "$second" ]; then
        echo "FAIL: $name differs between runs:"
        diff <(echo "$first") <(echo "$second") | head -40
        exit 1
    fi
}

args=(--seed 11 --players 3 --matches 3 --max-minutes 3 --dump-start --trace-every 900)
first=$("$sim" "${args[@]}")
second=$("$sim" "${args[@]}")
compare "three random matches" "$first" "$second"
count=$(grep -c '^seed=' <<<"$first")
if [ "$count" != 3 ]; then
    echo "FAIL: expected 3 match lines, got $count"
    exit 1
fi

# The third match, alone: everything after the second match line.
third=$(awk 'found >= 2 { print } /^seed=/ { found++ }' <<<"$first")
alone=$("$sim" --seed 13 --players 3 --max-minutes 3 --dump-start --trace-every 900)
compare "the third match played alone" "$third" "$alone"

stress=(--scenario stress --planets 120 --width 1200 --height 900 --speed 3 --max-minutes 1)
first=$("$sim" "${stress[@]}")
second=$("$sim" "${stress[@]}")
compare "a small stress match" "$first" "$second"
grep -q ' ships_started=[1-9]' <<<"$first" || { echo "FAIL: the stress match launched nothing: $first"; exit 1; }

echo "sim repeat ok"
