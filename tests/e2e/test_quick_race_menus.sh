#!/usr/bin/env bash
# A quick race through the menus: the race is there at once after the click, the countdown's
# pictures show, Escape after the countdown opens the pause menu, "Continue" goes back to the
# race, "Restart" loads a new one and "Quit" returns to the main menu.
source "$(dirname "$0")/lib.sh"

start_x 640x480
prepare_base
write_options 0 32 24 1 0 0
start_game
wait_window
wait_menu
xdotool mousemove 10 470

menu_caption() { bright "$1" 610 436 150 20; }   # "Racing Series", row A of the main menu
pause_title() { bright "$1" 160 526 110 32; }    # "Pause", the pause menu's title

# The pause menu stands over the showroom: its title, and no race interface.
pause_shown() { ! race_shown "$1" && (($(pause_title "$1") > 60)); }
menu_shown() { (($(menu_caption "$1") > 60)); }


# pause_with_escape NAME: holds Escape until the pause menu shows (screenshot NAME), as a person
# holds it until the game reacts. The game reads held keys once per frame and ignores Escape until
# the countdown is over, and both take long when the machine is busy.
pause_with_escape() {
  local i shown=1
  xdotool keydown Escape
  for i in $(seq 60); do
    shot "$1"
    pause_shown "$1" && { shown=0; break; }
    sleep 0.5
  done
  xdotool keyup Escape
  return $shown
}

seen menu_shown main-menu || fail "no main menu before the click"
virtual_click 600 476 0   # "Quick Race", row B
seen race_shown race-start || fail "the menu is still shown after Quick Race"

# countdown_seen NAME: looks for a countdown picture (3 to 8 seconds of game time after the load)
# for up to half a minute; the brightest screenshot is kept as NAME.
countdown_seen() {
  local i n most=0
  for i in $(seq 120); do
    shot "$1-now"
    n=$(countdown_pixels "$1-now")
    ((n > most)) && { most=$n; cp "$artifacts/$1-now.png" "$artifacts/$1.png"; }
    ((most > 300)) && break
    sleep 0.2
  done
  rm -f "$artifacts/$1-now.png"
  ((most > 300)) || { echo "at most $most bright pixels where the countdown shows" >&2; return 1; }
}

countdown_seen countdown || fail "no countdown picture was seen"

pause_with_escape pause || fail "Escape did not open the pause menu"
virtual_click 600 506 0   # "Continue", row C
xdotool mousemove 10 470
seen race_shown continued || fail "Continue did not return to the race"

pause_with_escape pause-before-restart || fail "Escape did not open the pause menu again"
virtual_click 600 536 0   # "Restart", row D: a new race with its countdown
seen race_shown restarted || fail "Restart did not start a race"
countdown_seen restart-countdown || fail "the restarted race shows no countdown"
pause_with_escape pause-again || fail "Escape did not open the pause menu of the new race"
virtual_click 600 566 0   # "Quit", row E
xdotool mousemove 10 470
seen menu_shown back-in-menu || fail "Quit did not return to the main menu"

"$X_CLOSE_REQUEST" Quelvane
wait_exit 10
[ "$code" = 0 ] || fail "exit code $code"
echo "quick race: countdown seen, pause, continue, restart and quit worked"
