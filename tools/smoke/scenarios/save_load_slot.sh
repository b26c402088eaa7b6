#!/usr/bin/env bash
# A random game saved to slot 1 through the in-game menu's "Save Game", back
# to the main menu, its "Load Game", slot 1, "Load": the match comes back
# paused as it was saved: the HUD with the mission clock and the planets
# beside the in-game menu look as before saving; the replay then checks the
# whole session to its checksum. "Quit" from the main menu at the end.
#
#   save_load_slot.sh <orbivane binary> [output directory]
. "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_start save_load_slot "${2:-.}" "$1"

# The slot window (save_window_shown, load_window_shown): slot 1 is its
# first row, "Save" / "Load" its left button.
# The HUD (mission clock, the selected planet's name and figures, the
# minimap) as it was at saving, and four planets with their ship counts
# beside the in-game menu as in the picture "saving": background stars
# twinkle, and one may fall into a planet's box (4 window pixels; a digit
# of a ship count is some 20, a planet 200).
HUD="262 0 58 200"
like_saved() {
    region_is $HUD "$saved_hud" || { echo "  the HUD differs"; return 1; }
    local apart=0 n box
    for box in "48 15 17 20" "60 70 16 20" "51 139 17 20" "229 131 17 22"; do
        n=$(pixels_apart saving $box) || return 1
        apart=$((apart + n))
    done
    [ "$apart" -le 8 ] || { echo "  the planets: $apart pixels apart"; return 1; }
}

wait_for_pixels "the main menu" 10 main_menu_shown
click_at $MAIN_RANDOM
wait_for_pixels "\"Start now\" can be clicked" 10 start_now_enabled
clock=$(region $MISSION_CLOCK)
click_at $START_NOW
wait_for_pixels "the mission clock runs" 5 region_not $MISSION_CLOCK "$clock"
hold_key Escape
wait_for_pixels "the in-game menu" 5 in_game_menu_shown
wait_for_pixels "the match paused behind it" 5 paused
shot saving
saved_hud=$(region $HUD)
click_at $MENU_SAVE
wait_for_pixels "the save window" 5 save_window_shown
click_at 124 52
click_at 94 143
wait_for_pixels "the save window closes on \"Save\"" 5 colour_not 61 50 "$MENU_BUTTON"
[ -s data/savegames/slot1.xml ] && ok "slot 1 is written" || fail "no data/savegames/slot1.xml"
click_at $MENU_BACK
wait_for_pixels "the main menu" 10 main_menu_shown
click_at $MAIN_LOAD
wait_for_pixels "the load window" 5 load_window_shown
click_at 155 52
click_at 125 143
wait_for_pixels "the loaded match, paused" 10 paused
hold_key Escape
wait_for_pixels "the in-game menu over the loaded match" 5 in_game_menu_shown
wait_for_pixels "the match as it was saved" 5 like_saved
shot loaded
click_at $MENU_BACK
wait_for_pixels "the main menu again" 10 main_menu_shown
click_at $MAIN_QUIT
scenario_finish
