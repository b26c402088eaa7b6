#!/usr/bin/env bash
# The game starts on its main menu, which fades in; "Quit" ends it with
# status 0, having written its settings file into the player's folder and
# no error to the error log.
#
#   main_menu_quit.sh <orbivane binary> [output directory]
. "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_start main_menu_quit "${2:-.}" "$1"

# The "New Campaign" button's ground, once the fade-in is over.
wait_for_pixels "the main menu" 10 main_menu_shown
shot main-menu
click_at $MAIN_QUIT
scenario_finish_window
if xmllint --noout data/config/settings.xml 2>/dev/null; then ok "the settings file is written"; else
    fail "no readable settings file in the player's folder: $(ls -R data)"
fi
if [ -s data/log.app.error.txt ]; then fail "the error log has: $(head -3 data/log.app.error.txt)"; else
    ok "no errors logged"
fi
scenario_finish_replay
