#!/usr/bin/env bash
# A quick race through the menus: the race is there at once after the click, the countdown's
# pictures show, Escape after the countdown opens the pause menu, "Continue" goes back to the
# race, "Restart" loads a new one and "Quit" returns to the main menu.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"

start_x "${resolution_sizes[0]}"
prepare_base
write_options 0 32 24 1 0 0
start_game
wait_window
wait_menu
xdotool mousemove 10 470

seen menu_shown main-menu || fail "no main menu before the click"
virtual_click 600 476 0   # "Quick Race", row B
seen race_shown race-start || fail "the menu is still shown after Quick Race"

wait_go countdown 60 || fail "the countdown never showed its GO"

pause_with_escape pause || fail "Escape did not open the pause menu"
virtual_click 600 506 0   # "Continue", row C
xdotool mousemove 10 470
seen race_shown continued || fail "Continue did not return to the race"

pause_with_escape pause-before-restart || fail "Escape did not open the pause menu again"
virtual_click 600 536 0   # "Restart", row D: a new race with its countdown
seen race_shown restarted || fail "Restart did not start a race"
wait_go restart-countdown 60 || fail "the restarted race shows no countdown"
pause_with_escape pause-again || fail "Escape did not open the pause menu of the new race"
virtual_click 600 566 0   # "Quit", row E
xdotool mousemove 10 470
seen menu_shown back-in-menu || fail "Quit did not return to the main menu"

"$X_CLOSE_REQUEST" Quelvane
wait_exit 10
[ "$code" = 0 ] || fail "exit code $code"
echo "quick race: countdown seen, pause, continue, restart and quit worked"
