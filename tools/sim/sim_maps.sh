#!/usr/bin/env bash
# The campaign maps in the runner: --list-maps lists every map of the shipped
# campaign; --map plays each of them to a winner, twice with the same lines;
# an unknown map and a map without players end with status 2 and one line on
# standard error; broken and hostile files beside the campaign are skipped or
# kept within bounds while the campaign still loads. Runs from the repository
# root (the runner reads "assets/maps" there, as the game does).
set -uo pipefail
sim="$1"
root="$2"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cd "$root" || exit 1
maps=$("$sim" --list-maps) || fail "--list-maps gave status $?"
count=$(grep -c '^lantern_reach	' <<<"$maps")
[ "$count" -ge 10 ] || fail "expected at least 10 maps of lantern_reach, got $count"
while IFS=$'\t' read -r campaign map title players planets; do
    [ -n "$title" ] || fail "$campaign/$map has no English title"
    first=$("$sim" --map "$campaign/$map" --max-minutes 60)
    second=$("$sim" --map "$campaign/$map" --max-minutes 60)
    if [ "$first" != "$second" ]; then
        fail "$campaign/$map differs between runs: $first / $second"
    fi
    grep -q " players=$players planets=$planets " <<<"$first" || fail "$campaign/$map: $first"
    if grep -q ' end=won ' <<<"$first"; then
        echo "ok: $first"
    else
        fail "$campaign/$map was not played to a winner: $first"
    fi
done <<<"$maps"

work=$(mktemp -d)
out=$(mktemp)
err=$(mktemp)
trap 'rm -rf "$work" "$out" "$err"' EXIT
expect_refused() {
    local label="$1"
    shift
    "$sim" "$@" >"$out" 2>"$err"
    local status=$?
    if [ "$status" != 2 ] || [ "$(wc -l <"$err")" != 1 ] || [ -s "$out" ]; then
        fail "$label gave status $status, stderr: $(cat "$err"), stdout: $(head -c 200 "$out")"
    else
        echo "ok: $label -> $(cat "$err")"
    fi
}
expect_refused "an unknown map" --map lantern_reach/no_such_map
expect_refused "an unknown campaign" --map no_such_campaign/lr01_first_light

# A maps directory of its own: the campaign, a broken file and a hostile one.
mkdir -p "$work/assets/maps"
cp assets/maps/*.xml "$work/assets/maps/"
printf '<campaigns><campaign id="broken"><map id="m"></campaign>' >"$work/assets/maps/broken.xml"
{
    echo '<campaigns><campaign id="hostile">'
    echo '<map id="empty"><title><en>No players</en></title><planets><planet/></planets></map>'
    echo '<map id="crowded"><title><en>Line one'
    printf '\tand two</en></title>\n'
    echo '<config width="99999999" height="-5" random_seed="9"/>'
    echo '<events><event type="support" player="1" amount="2000000000" game_time="1e30"/>'
    echo '<event type="party"/><event type="message" game_time="-99999999999"/></events><players>'
    for race in 0 1 2 3 4 9 5 6; do echo "<player race=\"$race\"/>"; done
    echo '</players><planets>'
    for owner in 1 2 3 4 5 6; do echo "<planet owner=\"$owner\" population=\"20\" missiles=\"-9\"/>"; done
    # Owners beyond the six players: planets of nobody, their populations kept at 99999.
    for owner in 7 8 -3; do echo "<planet owner=\"$owner\" population=\"2000000000\"/>"; done
    echo '</planets></map></campaign></campaigns>'
} >"$work/assets/maps/hostile.xml"
cd "$work" || exit 1
listed=$("$sim" --list-maps)
grep -q '^lantern_reach	lr10_six_banners	' <<<"$listed" || fail "the campaign did not load beside the bad files"
grep -q '^broken	' <<<"$listed" && fail "the broken file gave maps"
grep -q '^hostile	crowded	Line one  and two	6	9$' <<<"$listed" || fail "the hostile map is not listed as kept: $listed"
expect_refused "a map without players" --map hostile/empty
hostile=$(timeout 120 "$sim" --map hostile/crowded --max-minutes 1)
status=$?
[ "$status" = 0 ] || fail "the hostile map gave status $status"
grep -q 'players=6 planets=9 width=100000 height=185 ' <<<"$hostile" || fail "the hostile map was not kept within bounds: $hostile"

if [ "$failures" != 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "sim maps ok"
