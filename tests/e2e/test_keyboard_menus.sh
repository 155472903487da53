#!/usr/bin/env bash
# The career through the menus twice, once with the mouse and once with the keys alone (arrows,
# Enter, Space, Escape): main menu -> "Racing Series" -> "New game" -> garage -> "Tuning" -> buy
# packet 1 -> "Back" -> "Back" -> "Quit" -> "Yes". Both games end with exit code 0 and leave the
# same career file, byte for byte; the keyboard's highlight lights the button it stands on.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[0]}"
prepare_base
xdotool mousemove 5 5   # the pointer on no item: the keys alone lead

# fresh_game: the saves of a first start (options: 640 x 480, sound on, music off), then the game.
fresh_game() {
  rm -f "$work/game/base/career.inf" "$work/game/base/stats.html"
  write_options 0 32 24 1 0 0
  start_game
  wait_window
  wait_menu
}

# key NAME: one key press; a frame or two follows before the next.
key() {
  xdotool key "$1"
  sleep 0.5
}

# face_brightness NAME ROW: the mean brightness of a column button's face (row 0 = A .. 4 = E) in
# screenshot NAME: its highlight layer raises it.
face_brightness() {
  local g
  g=$(python3 -c "print('%dx%d+%d+%d' % tuple(round(v * 0.8) for v in (234, 27, 556, 433 + 30 * $2)))")
  convert "$artifacts/$1.png" -crop "$g" +repage -colorspace Gray -format '%[fx:mean]' info:
}
brighter() { python3 -c "import sys; sys.exit(0 if $1 > $2 + 0.03 else 1)"; }

# ---- By mouse ----
fresh_game
virtual_click 600 446 0   # "Racing Series", row A
sleep 0.6
virtual_click 600 506 0   # "New game", row C
sleep 0.6
virtual_click 600 506 0   # "Tuning", row C
sleep 0.8
virtual_click 170 180 0   # packet 1
sleep 0.6
virtual_click 600 566 0   # "Back", row E: the garage
sleep 0.6
virtual_click 600 566 0   # "Back", row E: the main menu
sleep 0.6
virtual_click 600 536 0   # "Quit", row D
sleep 0.6
virtual_click 600 536 0   # "Yes", row D
wait_exit 10
[ "$code" = 0 ] || fail "mouse flow: exit code $code"
[ -f "$work/game/base/career.inf" ] || fail "mouse flow: no career file"
by_mouse=$(hex "$work/game/base/career.inf")
xdotool mousemove 5 5

# ---- By keys ----
fresh_game
shot keys-main-unlit
key Down        # shows the highlight where it starts: "Racing Series"
shot keys-main-lit
brighter "$(face_brightness keys-main-lit 0)" "$(face_brightness keys-main-unlit 0)" ||
  fail "the keyboard's highlight does not light \"Racing Series\""
key Return      # "Racing Series"
key Return      # "New game": the garage, on "Car >"
[ "$(hex "$work/game/base/career.inf")" = "$(new_career_hex)" ] || fail "keys: New game wrote an unexpected career"
key Down        # "< Car"
key Down        # "Tuning"
shot keys-garage-tuning-lit
brighter "$(face_brightness keys-garage-tuning-lit 2)" "$(face_brightness keys-garage-tuning-lit 4)" ||
  fail "the keyboard's highlight does not light \"Tuning\""
key space       # "Tuning": the tuning screen, on packet 1
sleep 0.5       # a tuning frame puts the packets on offer
key Return      # buys packet 1
shot keys-tuning-bought
key Down        # packet 4
key Down        # "Back"
key Return      # the garage
key Escape      # "Back": the main menu, on "Racing Series"
key Up          # round to "Quit"
key Return      # the quit question, on "No"
shot keys-quit-question
key Up          # "Yes"
key Return
wait_exit 10
[ "$code" = 0 ] || fail "keys: exit code $code"
by_keys=$(hex "$work/game/base/career.inf")

[ "$by_keys" = "$by_mouse" ] || fail "the keys left another career than the mouse: $by_keys against $by_mouse"
# And that career is the new one with car 0's packet 1 bought and no money left.
expected=$(python3 -c '
import struct
values = [1, 1, 1, 1] + [0] * 14 + [1] + [0] * 107 + [0] * 48 + [1, 0, 0]
print(struct.pack("<177i", *values).hex())')
[ "$by_keys" = "$expected" ] || fail "career.inf after buying: $by_keys"
echo "the keys and the mouse leave the same career: packet 1 of car 0 bought, no money left"
