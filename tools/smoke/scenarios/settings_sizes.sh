#!/usr/bin/env bash
# The settings window from the main menu: "x3" and "DONE" reopen the display
# as a 960 x 600 window, where the main menu is drawn at the new scale and
# takes clicks there: "Settings" again, "x2" and "DONE" give 640 x 400 back.
# The settings file keeps the last size; "Quit".
#
#   settings_sizes.sh <orbivane binary> [output directory]
. "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_start settings_sizes "${2:-.}" "$1"

# The settings window's "DONE" button; its presets "x2" and "x3".
DONE="162 150"
X2="179 112"
X3="193 112"

wait_for_pixels "the main menu" 10 main_menu_shown
[ "$(window_size)" = 640x400 ] && ok "the window opens at 640x400" || fail "the window opens at $(window_size)"
click_at $MAIN_SETTINGS
wait_for_pixels "the settings window" 5 settings_shown
click_at $X3
click_at $DONE
wait_for_window_size "x3 reopens the window" 960x600
wait_for_pixels "the main menu at 960 x 600" 10 main_menu_shown
shot x3
click_at $MAIN_SETTINGS
wait_for_pixels "the settings window at 960 x 600" 5 settings_shown
click_at $X2
click_at $DONE
wait_for_window_size "x2 gives the first size back" 640x400
wait_for_pixels "the main menu at 640 x 400" 10 main_menu_shown
click_at $MAIN_QUIT
scenario_finish_window
stored=$(xmllint --xpath 'concat(//screen_width/@value, "x", //screen_height/@value)' data/config/settings.xml 2>/dev/null)
[ "$stored" = 640x400 ] && ok "the settings keep 640x400" || fail "the settings keep \"$stored\", not 640x400"
scenario_finish_replay
