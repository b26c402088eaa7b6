#!/usr/bin/env bash
# Records the short sessions under tests/data/screens/ again: each is played
# in a real 320 x 200 window under its own Xvfb with real pointer and key
# events (the scenarios' helpers, tools/smoke/scenarios/scenario.sh) and ends
# on one screen or window, the game closed there as a window manager closes
# it. Each recording must play headless to the very line the window run
# printed. Afterwards the pictures are made from the recordings with
# tools/golden/screen_frames.sh --update; look at every one before
# committing.
#
#   record_screens.sh <orbivane binary> [name ...]
set -uo pipefail
game=$(readlink -f "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../../tests/data/screens" && pwd)
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(main_menu skirmish_menu campaign_menu settings level_start in_game toast
    in_game_menu save_slots statistics upgrade map_message won lost)
export SCENARIO_WINDOW=320x200

# changed <what> <x> <y> <w> <h> <command...>: runs the command and waits
# until the designed rectangle looks different.
changed() {
    local what=$1 before
    before=$(region "$2" "$3" "$4" "$5")
    "${@:6}"
    wait_for_pixels "$what" 5 region_not "$2" "$3" "$4" "$5" "$before"
}
# pointer_to <x> <y>: the pointer moves there and the cursor is seen there.
pointer_to() { changed "the pointer at $1,$2" $(($1 - 4)) $(($2 - 4)) 9 9 point_at "$1" "$2"; }
# A random game started from the main menu and running.
random_game_running() {
    click_at $MAIN_RANDOM
    wait_for_pixels "\"Start now\" can be clicked" 10 start_now_enabled
    changed "the mission clock runs" $MISSION_CLOCK click_at $START_NOW
}
in_game_menu() {
    random_game_running
    hold_key Escape
    wait_for_pixels "the in-game menu" 5 in_game_menu_shown
}

steps_main_menu() {
    # The pointer on "Random Game" lights it.
    changed "the hovered button" 115 160 43 17 point_at $MAIN_RANDOM
}
steps_skirmish_menu() {
    click_at $MAIN_SKIRMISH
    wait_for_pixels "the skirmish menu" 10 skirmish_shown
    click_at 92 73 # CPU 1's races
    click_at 92 93 # its first race after "NONE"
    pointer_to 300 120
}
steps_campaign_menu() {
    open_campaign_menu
    click_at 60 41 # the first map
    pointer_to 300 120
}
steps_settings() {
    click_at $MAIN_SETTINGS
    wait_for_pixels "the settings window" 5 settings_shown
    pointer_to 300 40
}
steps_level_start() {
    click_at $MAIN_RANDOM
    wait_for_pixels "\"Start now\" can be clicked" 10 start_now_enabled
    pointer_to 240 10
}
# Our planet, where the view starts, and a neutral one beside it (seed 7).
OURS="130 61"
NEUTRAL="173 127"
steps_in_game() {
    random_game_running
    # Half of our ships fly to the neutral planet (a right click in empty
    # space clears the selection first).
    click_at 200 30 3
    click_at $OURS
    click_at $NEUTRAL
    pointer_to 200 100
    sleep 2
}
steps_toast() {
    random_game_running
    # Key 3: orders send 30 % of a planet's ships, told by a toast.
    changed "the fleet share's toast" 0 0 262 60 hold_key 3
    sleep 0.5
}
steps_in_game_menu() {
    in_game_menu
    pointer_to 200 190
}
steps_save_slots() {
    in_game_menu
    click_at $MENU_SAVE
    wait_for_pixels "the save window" 5 save_window_shown
    click_at 124 52 # slot 1
    click_at 94 143 # "Save"
    wait_for_pixels "the save window closes on \"Save\"" 5 colour_not 61 50 "$MENU_BUTTON"
    click_at $MENU_SAVE
    wait_for_pixels "the save window with slot 1 used" 5 save_window_shown
    click_at 124 52
    pointer_to 230 100
}
# At speed 3 the statistics are archived every 5 s.
steps_statistics() {
    random_game_running
    click_at $SPEED_3
    sleep 11
    hold_key Escape
    wait_for_pixels "the in-game menu" 5 in_game_menu_shown
    changed "the statistics window" 40 20 180 160 click_at 129 47
    # "Population:" charts every player's population.
    changed "the population chart" 33 42 130 60 click_at 50 112
    pointer_to 200 160
}
steps_upgrade() {
    random_game_running
    changed "the upgrade window" 40 20 180 160 click_at 291 149
    pointer_to 240 180
}
steps_map_message() {
    open_campaign_menu
    start_first_map
    pointer_to 200 120
}
steps_won() {
    open_campaign_menu
    start_first_map
    first_map_under_way
    play_to_win
    pointer_to 240 180
}
# Lost on purpose: every ship but the last, again and again, at a rival
# stronger than us, until a rival takes our planet.
RIVAL="237 145"
steps_lost() {
    random_game_running
    click_at $SPEED_3
    hold_key 0
    local deadline=$((SECONDS + 120))
    # The random game's lost window: its first button where the won window's is.
    until colour_is 93 110 "$MENU_BUTTON"; do
        [ "$SECONDS" -lt "$deadline" ] || give_up "the lost window: not seen within 120 s"
        click_at 200 30 3
        click_at $OURS
        click_at $RIVAL
        sleep 1
    done
    ok "the lost window"
    pointer_to 240 180
}
failed=0
for name in "${names[@]}"; do
    if ! declare -F "steps_$name" >/dev/null; then
        echo "record_screens: no session \"$name\"" >&2
        failed=1
        continue
    fi
    (
        . "$here/scenarios/scenario.sh"
        scenario_start "$name" "$out" "$game"
        wait_for_pixels "the main menu" 10 main_menu_shown
        "steps_$name"
        # Closed where it stands: the recording ends on this screen.
        kill -TERM "$game_pid"
        scenario_finish
    ) || failed=1
done
exit "$failed"
