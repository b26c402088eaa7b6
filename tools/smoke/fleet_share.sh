#!/usr/bin/env bash
# Fleet share in a real window under its own Xvfb, played with xdotool: a
# two-player random match (seed 5, four planets) started with --dump-start,
# whose printed start tells where our planet 1 and the neutral planet 4 are
# in view. Escape starts the match waiting behind its level start window,
# "3" sets the share to 30 %, the right button clears the selection (the
# match starts with our planet selected, and clicking a selected planet
# deselects it), a click selects planet 1, a click on planet 4 sends, Space
# pauses and F5 writes the quick save. In the save, our ships in flight must
# be 30 % of what planet 1 had at sending, not the half the default sends.
# Screens are waited for by watching pixels and files, each wait under a
# watchdog; keys are held 150 ms, buttons released after 120 ms, and clicks
# are further apart than a double click. The last picture and the quick
# save are left in the output directory.
#
#   fleet_share.sh <orbivane binary> [output directory]
set -uo pipefail
game=$(readlink -f "$1")
out=$(readlink -f "${2:-.}")
args=(--audio null --play --seed 5 --players 2 --planets 4)
failures=0
mkdir -p "$out"

. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
start_session fleet_share

fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}
give_up() {
    fail "$1"
    [ -f game.out ] && tail -20 game.out
    exit 1
}

"$game" "${args[@]}" --dump-start >game.out 2>&1 &
game_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Orbivane' 2>/dev/null | tail -1)
[ -n "$window" ] || give_up "no window"

pixel() { # pixel <x> <y>: the window's colour there as "r,g,b"
    import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
wait_for() { # wait_for <what> <seconds> <command...>: polls the command until it succeeds
    local what=$1 limit=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || give_up "$what did not happen within $limit s"
        sleep 0.2
    done
    echo "ok: $what"
}
key() { hold_key "$1"; }
click() { # click <x> <y> [button] at window pixels, then longer than a double click
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.2
    hold_button "${3:-1}" 0.12
    sleep 0.6
}

# Where the match starts, as the game printed it: the view and the two
# planets.
wait_for "the game printed its start" 20 grep -q '^view ' game.out
view=$(grep '^view ' game.out)
own=$(grep '^planet id=1 ' game.out)
target=$(grep '^planet id=4 ' game.out)
field() { sed -n "s/.* $1=\([-0-9]*\).*/\1/p" <<<"$2"; }
[ "$(field owner "$own")" = 1 ] && [ "$(field owner "$target")" = 0 ] ||
    give_up "the start is not the one this check knows: $own / $target"
# A planet's place in the 640 x 400 window: the playfield starts at designed
# (0, 7), shown at twice the size.
window_at() {
    echo "$((($(field x "$1") - $(field x "$view")) * 2)) $((($(field y "$1") - $(field y "$view") + 7) * 2))"
}
read -r own_x own_y <<<"$(window_at "$own")"
read -r target_x target_y <<<"$(window_at "$target")"
echo "planet 1 at $own_x,$own_y, planet 4 at $target_x,$target_y (window pixels)"
# A place in the playfield away from both planets, for the right button.
empty_x=$(((own_x + target_x) / 2 + 40))
empty_y=$(((own_y + target_y) / 2 + 60))
for c in "$own_x" "$own_y" "$target_x" "$target_y" "$empty_x" "$empty_y"; do
    [ "$c" -gt 4 ] && [ "$c" -lt 396 ] || give_up "a planet is out of view ($own_x,$own_y / $target_x,$target_y)"
done

# The level start window's left frame passes window pixel (38, 200); the
# "PAUSED" label has a white pixel at (11, 18) while the match is paused.
frame_shown() { [ "$(pixel 38 200)" = "134,122,222" ]; }
frame_gone() { [ -n "$(pixel 38 200)" ] && ! frame_shown; }
paused() { [ "$(pixel 11 18)" = "255,255,255" ]; }
running() { [ -n "$(pixel 11 18)" ] && ! paused; }
wait_for "the level start window shows" 15 frame_shown
key Escape
wait_for "the level start window is gone" 10 frame_gone
wait_for "the match runs" 10 running
key 3
sleep 0.5
# The match starts with our first planet selected, and a click on a
# selected planet deselects it: the right button clears the selection in
# empty space first, so the clicks below select and then send.
click "$empty_x" "$empty_y" 3
click "$own_x" "$own_y"
click "$target_x" "$target_y"
key space
wait_for "the match is paused" 10 paused
key F5
wait_for "F5 wrote the quick save" 10 test -s savegames/quicksave.xml
import -window "$window" "$out/fleet_share.png" 2>/dev/null
cp savegames/quicksave.xml "$out/fleet_share_quicksave.xml"
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""

# In the save: our ships alive (entry 1 of the space's counters) and the
# planets' populations by ID.
save=savegames/quicksave.xml
ships=$(xmllint --xpath 'string(//TSpace/field[@name="_shipsAlive"])' "$save" | awk '{ print $2 }')
population() {
    xmllint --xpath "string(//TPlanet[field[@name='ID']='$1']/field[@name='population'])" "$save"
}
owner() { xmllint --xpath "string(//TPlanet[field[@name='ID']='$1']/field[@name='ownerID'])" "$save"; }
left=$(population 1)
echo "our ships in flight: ${ships:-none}, planet 1 keeps ${left:-?}, planet 4: $(population 4) of owner $(owner 4)"
[[ "$ships" =~ ^[0-9]+$ && "$left" =~ ^[0-9]+$ ]] || give_up "the quick save has no ship counter or population"
[ "$ships" -gt 0 ] || fail "no ships were sent (the click on planet 4 did not send)"
[ "$(owner 4)" = 0 ] && [ "$(population 4)" -gt 0 ] || fail "planet 4 changed before the save; the ships are not all in flight"
# The planet had the ships it sent plus what it keeps, or one less when it
# grew between sending and saving: 30 % of that (rounded down) is what must
# have left, and it is not the half the default share sends.
share_ok=0
for had in $((left + ships)) $((left + ships - 1)); do
    if [ "$ships" -eq $((had * 30 / 100)) ] && [ "$ships" -ne $((had / 2)) ]; then
        share_ok=1
        echo "ok: $ships ships are 30 % of $had"
        break
    fi
done
[ "$share_ok" = 1 ] || fail "$ships ships left a planet that had $((left + ships)): not 30 %"

echo "$failures failed"
[ "$failures" -eq 0 ]
