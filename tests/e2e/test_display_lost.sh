#!/usr/bin/env bash
# Losing the display in a race ends the game: the X server is stopped during a quick race, alone
# or at the same moment as a SIGTERM to the game, three times each with a fresh server and game.
# Every time the game must be gone within two seconds (exit code 1 when the display went first)
# with the options and the career written. Before the game watched its display connection, about
# one try in two left it spinning a core for ever, waiting on the dead connection at exit.
source "$(dirname "$0")/lib.sh"

# bright NAME X Y W H: nearly white pixels in a part of the 800 x 600 screen, at 640 x 480.
bright() {
  local g
  g=$(python3 -c "print('%dx%d+%d+%d' % tuple(round(v * 0.8) for v in ($4, $5, $2, $3)))")
  convert "$artifacts/$1.png" -crop "$g" +repage -colorspace Gray -threshold 75% -format '%[fx:round(mean*w*h)]' info:
}
race_shown() { (($(bright "$1" 55 5 110 28) > 40)); }   # the race interface's "Lap" plate
menu_shown() { (($(bright "$1" 610 436 150 20) > 60)); }  # "Racing Series" in the main menu

# seen CHECK NAME: takes screenshot NAME until CHECK holds for it, for at most five seconds.
seen() {
  for _ in $(seq 25); do
    shot "$2"
    "$1" "$2" && return 0
    sleep 0.2
  done
  return 1
}

pause_title() { bright "$1" 160 526 110 32; }            # "Pause", the pause menu's title
pause_shown() { ! race_shown "$1" && (($(pause_title "$1") > 60)); }

# past_countdown NAME: holds Escape until the pause menu shows, then clicks "Continue" and sees
# the race again. Escape does nothing until the countdown is over, so the race is then running.
# The countdown takes about six seconds; a busy machine stretches it.
past_countdown() {
  local shown=""
  xdotool keydown Escape
  for _ in $(seq 90); do
    shot "$1-pause"
    pause_shown "$1-pause" && { shown=1; break; }
    sleep 0.5
  done
  xdotool keyup Escape
  [ -n "$shown" ] || return 1
  virtual_click 600 506 0   # "Continue"
  xdotool mousemove 10 470
  seen race_shown "$1"
}

for try in x-1 x-2 x-3 x+term-1 x+term-2 x+term-3; do
  rm -rf "$work/game" "$work/displayfd"
  start_x 640x480
  prepare_base
  write_options 0 32 24 1 0 0
  start_game
  wait_window
  # Read at start-up: from here on only the game can put it back.
  rm "$work/game/base/menu.inf"
  wait_menu
  xdotool mousemove 10 470
  seen menu_shown "$try-menu" || fail "$try: no main menu"
  virtual_click 600 476 0   # "Quick Race"
  seen race_shown "$try-race" || fail "$try: no race after Quick Race"
  past_countdown "$try-running" || fail "$try: the countdown was not seen to end"

  stopped=$(($(date +%s%N) / 1000000))
  case $try in
    x-*) kill "$xvfb_pid" ;;
    x+term-*) kill -TERM "$game_pid" "$xvfb_pid" ;;   # one call: the same moment
  esac
  wait_exit 2
  took=$(($(date +%s%N) / 1000000 - stopped))
  [ "$code" != timeout ] || fail "$try: the game was still running 2 s after the display went"
  [ "$(hex "$work/game/base/menu.inf")" = "$(le32 0 32 24 1 0 0)" ] || fail "$try: menu.inf not written"
  [ "$(stat -c %s "$work/game/base/career.inf" 2>/dev/null)" = 708 ] || fail "$try: career.inf not written"
  case $try in
    x-*)
      [ "$code" = 1 ] || fail "$try: exit code $code, not 1"
      grep -q "connection to the X display was lost" "$work/stderr.txt" || fail "$try: the loss was not reported"
      ;;
    # Whichever the game notices first: the close request (0) or the lost display (1).
    x+term-*) [ "$code" = 0 ] || [ "$code" = 1 ] || fail "$try: exit code $code" ;;
  esac
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  echo "$try: gone after $took ms with exit code $code, options and career written"
done
