#!/usr/bin/env bash
# A random game saved to slot 1 through the in-game menu's "Save Game", back
# to the main menu, its "Load Game", slot 1, "Load": the match comes back
# paused as it was saved. What the in-game menu leaves visible (the
# playfield on both sides of it and the HUD with the mission clock) is
# compared before saving and after loading; the replay then checks the
# whole session to its checksum. "Quit" from the main menu at the end.
#
#   save_load_slot.sh <orbivane binary> [output directory]
. "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_start save_load_slot "${2:-.}" "$1"

# The slot window: over a match it opens at x 44, over the main menu at 75;
# slot 1 is its first row, "Save" / "Load" its left button.
save_window_shown() { colour_is 61 50 "$MENU_BUTTON"; }
load_window_shown() { colour_is 92 50 "$MENU_BUTTON"; }
around_the_menu() { echo "$(region 0 12 60 170) $(region 172 12 88 170) $(region 262 0 58 200)"; }
view_is() { [ "$(around_the_menu)" = "$1" ]; }

wait_for_pixels "the main menu" 10 main_menu_shown
click_at $MAIN_RANDOM
wait_for_pixels "\"Start now\" can be clicked" 10 start_now_enabled
clock=$(region $MISSION_CLOCK)
click_at $START_NOW
wait_for_pixels "the mission clock runs" 5 region_not $MISSION_CLOCK "$clock"
hold_key Escape
wait_for_pixels "the in-game menu" 5 in_game_menu_shown
wait_for_pixels "the match paused behind it" 5 paused
saved_view=$(around_the_menu)
shot saving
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
wait_for_pixels "the match as it was saved" 5 view_is "$saved_view"
shot loaded
click_at $MENU_BACK
wait_for_pixels "the main menu again" 10 main_menu_shown
click_at $MAIN_QUIT
scenario_finish
