#!/usr/bin/env bash
# Losing the display in a race ends the game: the X server is stopped during a quick race, alone
# or at the same moment as a SIGTERM to the game, three times each with a fresh server and game
# (twice in the start countdown, once after it).
# Every time the game must be gone within two seconds (exit code 1 when the display went first)
# with the options and the career written. Before the game watched its display connection, about
# one try in two left it spinning a core for ever, waiting on the dead connection at exit.
source "$(dirname "$0")/lib.sh"

# Each way twice with the race in its countdown and once with the race running after "GO!".
for try in x-countdown-1 x-countdown-2 x-running x+term-countdown-1 x+term-countdown-2 x+term-running; do
  rm -rf "$work/game" "$work/displayfd"
  start_x "${resolution_sizes[0]}"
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
  # "GO!": the countdown is over and the race runs (slowly, on a busy machine).
  case $try in
    *-running) wait_go "$try-running" 120 || fail "$try: the countdown was not seen to end" ;;
  esac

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
