#!/usr/bin/env bash
# Plays a few short matches twice with the same options and compares every
# line; then plays the last of them alone and checks that it prints what it
# printed after the others (a match does not depend on the matches before it);
# matches played side by side (--jobs) print the very lines, in seed order;
# the orders log names every order applied, the same in every run.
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
three="$first"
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

# Side by side on two and on three threads: the same lines in seed order.
for jobs in 2 3; do
    side=$("$sim" "${args[@]}" --jobs "$jobs")
    compare "three matches on $jobs threads" "$three" "$side"
done

# The orders log: one line per applied order, "update player kind arguments",
# after "# seed=N" for each match; the same log on one thread and on two.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$sim" --seed 11 --players 3 --matches 2 --max-minutes 2 --orders-log "$work/one.log" >/dev/null
"$sim" --seed 11 --players 3 --matches 2 --max-minutes 2 --orders-log "$work/two.log" --jobs 2 >/dev/null
compare "the orders log on two threads" "$(cat "$work/one.log")" "$(cat "$work/two.log")"
if [ "$(grep -c '^# seed=' "$work/one.log")" != 2 ]; then
    echo "FAIL: the orders log does not name both matches"
    exit 1
fi
bad=$(grep -v '^# seed=' "$work/one.log" | grep -Ev '^[0-9]+ [1-7] (send from=[0-9,]+ to=[0-9]+ share=[0-9.]+|missile planet=[0-9]+|research branch=[0-3]|observe)$' || true)
if [ -n "$bad" ] || [ "$(grep -c ' send ' "$work/one.log")" = 0 ]; then
    echo "FAIL: orders log lines not as expected: ${bad:-no send order}"
    exit 1
fi

echo "sim repeat ok"
