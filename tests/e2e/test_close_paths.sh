#!/usr/bin/env bash
# Every way out saves the options unchanged and the career: SIGTERM, SIGINT, and "Quit" then
# "Yes" clicked in the menu. The options' spare value and flags survive the round trip.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[0]}"
for way in sigterm sigint quit-screen; do
  rm -rf "$work/game"
  prepare_base
  write_options 0 16 16 0 1 -77
  start_game
  wait_window
  wait_menu
  sleep 0.5
  case $way in
    sigterm) kill -TERM "$game_pid" ;;
    sigint) kill -INT "$game_pid" ;;
    quit-screen)
      virtual_click 600 536 0   # "Quit"
      shot quit-confirm
      virtual_click 600 536 0   # "Yes"
      ;;
  esac
  wait_exit 3
  [ "$code" = 0 ] || fail "$way: exit code $code"
  [ "$(hex "$work/game/base/menu.inf")" = "$(le32 0 16 16 0 1 -77)" ] || fail "$way: menu.inf $(hex "$work/game/base/menu.inf")"
  [ "$(stat -c %s "$work/game/base/career.inf")" = 708 ] || fail "$way: career.inf is not 708 bytes"
  [ -s "$work/game/base/stats.html" ] || fail "$way: no stats.html"
  echo "$way: exit 0, saves written"
done
