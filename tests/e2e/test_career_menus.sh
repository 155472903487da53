#!/usr/bin/env bash
# The career through the menus with the mouse alone: main menu -> "Racing Series" -> "New game"
# -> garage -> "Tuning" -> buy packet 1 -> "Back" -> "Back" -> "Quit" -> "Yes". The game ends
# with exit code 0 and its career file holds the new career with the packet bought.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[0]}"
prepare_base
write_options 0 32 24 1 0 0
start_game
wait_window
wait_menu
shot main-menu

virtual_click 600 446 0   # "Racing Series", row A
sleep 0.6
shot racing-series
virtual_click 600 506 0   # "New game", row C
sleep 0.6
[ -f "$work/game/base/career.inf" ] || fail "New game did not write the career file"
[ "$(hex "$work/game/base/career.inf")" = "$(new_career_hex)" ] || fail "New game wrote an unexpected career"
shot garage-car0
virtual_click 600 506 0   # "Tuning", row C
sleep 0.8
shot tuning-offer
virtual_click 170 180 0   # packet 1 (icon centre 170, 420 on the screen)
sleep 0.6
xdotool mousemove 10 10
sleep 0.6
shot tuning-bought
virtual_click 600 566 0   # "Back", row E: the garage
sleep 0.6
virtual_click 600 566 0   # "Back", row E: the main menu
sleep 0.6
virtual_click 600 536 0   # "Quit", row D
sleep 0.6
shot quit-confirm
virtual_click 600 536 0   # "Yes", row D
wait_exit 10
[ "$code" = 0 ] || fail "exit code $code"

expected=$(python3 -c '
import struct
unlocked = [1, 1, 1, 1] + [0] * 14
packets = [0] * 108
packets[0] = 1                      # car 0, packet 1
places = [0] * 48                   # career.raceDone and career.racePlace
print(struct.pack("<177i", *(unlocked + packets + places + [1, 0, 0])).hex())')
[ "$(hex "$work/game/base/career.inf")" = "$expected" ] || fail "career.inf after buying: $(hex "$work/game/base/career.inf")"
echo "career saved with packet 1 of car 0 bought and no money left"
