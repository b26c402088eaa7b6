#!/usr/bin/env bash
# Savegames in the runner: a match saved with --save-at/--save and played on
# with --load prints the same checksum when saved and when loaded; saving
# twice writes the same file (apart from the local time of saving) and
# loading twice plays on the same way. Covers a random match, a campaign map
# with scripted events and a time limit still to come, a campaign map whose
# rebels have risen, and the stress scenario. A file that is no savegame
# ends with status 1; a savegame of the game, with its HUD, plays on. Runs
# from the repository root (campaign maps).
set -uo pipefail
sim="$1"
root="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
cd "$root" || exit 1

# The lines of a savegame without the local time of saving.
stable() {
    grep -Ev '[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}' "$1"
}

# name | options of the match | game time of the save (ms)
cases=(
    "random|--seed 7 --players 4|60000"
    "map with events to come|--map lantern_reach/lr09_the_long_watch|60000"
    "map with rebels risen|--map lantern_reach/lr06_embers_of_unrest|110000"
    "stress|--scenario stress|3000"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name options at <<<"$entry"
    read -r -a args <<<"$options"
    # Each match stops a second after its save; a loaded one plays on for 5 s.
    stop=$((at * 30 / 1000 + 30))
    saved1=$("$sim" "${args[@]}" --max-updates "$stop" --save-at "$at" --save "$work/a.xml" | grep '^saved ')
    saved2=$("$sim" "${args[@]}" --max-updates "$stop" --save-at "$at" --save "$work/b.xml" | grep '^saved ')
    [ -n "$saved1" ] || { fail "$name: nothing saved"; continue; }
    [ "$saved1" = "$saved2" ] || fail "$name: two saves differ: $saved1 / $saved2"
    diff <(stable "$work/a.xml") <(stable "$work/b.xml") >/dev/null || fail "$name: the two files differ"
    loaded1=$("$sim" --seed 5 --max-updates 150 --load "$work/a.xml")
    loaded2=$("$sim" --seed 5 --max-updates 150 --load "$work/b.xml")
    [ "$loaded1" = "$loaded2" ] || fail "$name: two loads play on differently: $loaded1 / $loaded2"
    expected="loaded ${saved1#saved }"
    first=$(head -1 <<<"$loaded1")
    [ "$first" = "$expected" ] || fail "$name: saved and loaded differ: $saved1 / $first"
    grep -q '^seed=5 ' <<<"$loaded1" || fail "$name: the loaded match did not play on: $loaded1"
    echo "ok: $name: $saved1"
done

echo "<bmo ver=\"8\"></bmo>" >"$work/none.xml"
"$sim" --load "$work/none.xml" >/dev/null 2>&1
status=$?
[ "$status" = 1 ] || fail "a file that is no savegame gave status $status"
"$sim" --load "$work/missing.xml" >/dev/null 2>&1
status=$?
[ "$status" = 1 ] || fail "a missing savegame gave status $status"

# A saved match plays on exactly as the match never saved: saved at several
# moments, loaded and played to the same end, the last line is the same.
# Random matches of 2 to 6 players, a campaign map with rebels and map
# events, and the stress galaxy.
continuations=(
    "2 players|--seed 3 --players 2 --max-minutes 3|1000 61000 150000"
    "6 players|--seed 8 --players 6 --max-minutes 2|34 45000 119000"
    "map with rebels and events|--map lantern_reach/lr06_embers_of_unrest --max-minutes 3|20000 110000"
    "stress|--scenario stress --max-minutes 1 --speed 3|2000 30000"
)
for entry in "${continuations[@]}"; do
    IFS='|' read -r name options moments <<<"$entry"
    read -r -a args <<<"$options"
    never=$("$sim" "${args[@]}" | tail -1)
    for at in $moments; do
        "$sim" "${args[@]}" --save-at "$at" --save "$work/c.xml" >/dev/null
        # The load takes the match from the file: only the seed and the cap.
        cap=$(sed -E 's/.*--max-minutes ([0-9]+).*/\1/' <<<"$options")
        seed=$(sed -nE 's/.*--seed ([0-9]+).*/\1/p' <<<"$options")
        played=$("$sim" --load "$work/c.xml" --max-minutes "$cap" ${seed:+--seed "$seed"} | tail -1)
        # The line of a loaded match names no map and counts its updates
        # from the load: everything else from "winner=" on must agree.
        same() { sed -E 's/ updates=[0-9]+//' <<<"${1#*winner=}"; }
        if [ "$(same "$played")" != "$(same "$never")" ]; then
            fail "$name: saved at $at and played on: $(same "$played") / never saved: $(same "$never")"
        else
            echo "ok: $name saved at $at plays on as never saved"
        fi
    done
done

# A savegame of the game holds the HUD of the player who saved: the runner,
# which has no HUD, reads it as null (with one log line) and plays on.
hudSave="$root/tools/fuzz/corpus/savegame/small.xml"
grep -q '<THud id=' "$hudSave" || fail "the game's savegame $hudSave holds no HUD"
(cd "$work" && "$sim" --seed 5 --max-updates 30 --load "$hudSave" >"$work/hud.out" 2>&1)
status=$?
[ "$status" = 0 ] || fail "a savegame with a HUD gave status $status: $(cat "$work/hud.out")"
grep -q '^seed=5 ' "$work/hud.out" || fail "a savegame with a HUD did not play on: $(cat "$work/hud.out")"
[ "$(grep -c '"THud", which this program does not have, is read as null' "$work/log.app.txt")" = 1 ] ||
    fail "the HUD read as null is not one log line"

[ "$failures" = 0 ] || exit 1
echo "sim savegame ok"
