#!/usr/bin/env bash
# The game built with the address, leak and undefined-behaviour sanitizers (scripts/sanitize.sh),
# through a quick race and back: main menu, "Quick Race", past the countdown (Escape, "Continue"),
# the throttle held a few seconds, Escape, "Quit" in the pause menu, "Quit" and "Yes" in the main
# menu. It fails on a non-zero exit or any sanitizer report on the game's standard error.
#
# A sanitized frame may be slow; nothing here waits for the race to get anywhere, only for each
# screen to show, with time limits long enough for a slow frame on a busy machine.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"

# The sanitizers' settings and Mesa's driver kept loaded to the leak check (tests/sanitizer/run.sh).
launcher=$(cd "$(dirname "$0")/../sanitizer" && pwd)/run.sh

# The lines a sanitizer prints when it finds something (leaks included, at exit).
sanitizer_report() {
  grep -E 'ERROR: (Address|Leak)Sanitizer|WARNING: (Address|Leak)Sanitizer|runtime error:|SUMMARY: [A-Za-z]+Sanitizer' \
    "$work/stderr.txt"
}

start_x "${resolution_sizes[0]}"
prepare_base
write_options 0 32 24 1 1 0   # sound and music on: the Ogg stream runs too
start_game "$launcher"
wait_window
wait_menu
xdotool mousemove 10 470

seen menu_shown main-menu 30 || fail "no main menu"
virtual_click 600 476 0   # "Quick Race", row B
xdotool mousemove 10 470
seen race_shown race-start 60 || fail "no race after Quick Race"

# Past the countdown: the game ignores Escape until the countdown is over, so the pause menu says
# it is. Escape is held and the screen looked at every two seconds only: a screenshot takes the
# game's CPU time, and a slow frame may not move the countdown on.
xdotool keydown Escape
for _ in $(seq 150); do
  sleep 2
  shot countdown-over
  pause_shown countdown-over && break
done
xdotool keyup Escape
pause_shown countdown-over || fail "Escape never opened the pause menu: is the countdown over?"
virtual_click 600 506 0   # "Continue", row C
xdotool mousemove 10 470
seen race_shown continued 60 || fail "Continue did not return to the race"

xdotool keydown Up
sleep 4
shot driving
xdotool keyup Up

pause_with_escape pause 60 || fail "Escape did not open the pause menu"
virtual_click 600 566 0   # "Quit", row E
xdotool mousemove 10 470
seen menu_shown back-in-menu 60 || fail "the pause menu's Quit did not return to the main menu"

virtual_click 600 536 0   # "Quit"
shot quit-question
virtual_click 600 536 0   # "Yes"
# The leak check runs at exit and takes a few seconds of its own.
wait_exit 120
[ "$code" = 0 ] || fail "exit code $code"
if sanitizer_report >/dev/null; then
  fail "sanitizer report: $(sanitizer_report | head -3)"
fi
echo "sanitized race: menus, race, pause and quit without a sanitizer report"
