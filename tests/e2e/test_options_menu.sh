#!/usr/bin/env bash
# The options screen with the mouse alone: "Sound" and "Music" change the values shown and the
# bytes saved; the resolution steps only over modes the display offers (this X server offers
# 640 x 480 alone, so the choice stays); "Apply" shows the blinking message and saves it.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[0]}"
prepare_base
write_options 0 32 24 1 1 7
start_game
wait_window
wait_menu

# crop NAME X Y W H: a part of a screenshot, in virtual coordinates (y down) at 640 x 480.
crop() {
  local g
  g=$(python3 -c "print('%dx%d+%d+%d' % tuple(round(v * 0.8) for v in ($4, $5, $2, $3)))")
  convert "$artifacts/$1.png" -crop "$g" +repage "$work/$1-crop-$2-$3.png"
}
# changed A B X Y W H: how many pixels of the area differ strongly between two screenshots.
changed() {
  crop "$1" "$3" "$4" "$5" "$6"
  crop "$2" "$3" "$4" "$5" "$6"
  compare -metric AE -fuzz 30% "$work/$1-crop-$3-$4.png" "$work/$2-crop-$3-$4.png" null: 2>&1 || true
}
# bright NAME X Y W H: how many pixels of the area are nearly white (printed text).
bright() {
  crop "$1" "$2" "$3" "$4" "$5"
  convert "$work/$1-crop-$2-$3.png" -colorspace Gray -threshold 75% -format '%[fx:round(mean*w*h)]' info:
}

virtual_click 600 506 0   # "Options", row C
xdotool mousemove 10 590
sleep 1
shot options
# The values column: sound at y 250 and music at y 200 of the drawing, i.e. 328 and 378 down.
virtual_click 300 345 0   # "Sound"
xdotool mousemove 10 590
sleep 0.6
shot sound-off
n=$(changed options sound-off 355 326 100 26)
((n > 40)) || fail "the shown sound value did not change ($n pixels)"
n=$(changed options sound-off 355 376 100 26)
((n < 40)) || fail "the music value changed with the sound ($n pixels)"
virtual_click 300 395 0   # "Music"
xdotool mousemove 10 590
sleep 0.6
shot music-off
n=$(changed sound-off music-off 355 376 100 26)
((n > 40)) || fail "the shown music value did not change ($n pixels)"

# The resolution: no other mode is offered, so the value stays 640x480.
virtual_click 300 145 0
xdotool mousemove 10 590
sleep 0.6
shot resolution-step
n=$(changed music-off resolution-step 355 126 120 26)
((n < 40)) || fail "the resolution moved to a mode the display does not offer ($n pixels)"

# No message before "Apply"; after it the message blinks.
n=$(bright resolution-step 75 505 330 50)
((n < 20)) || fail "a message shows before Apply ($n bright pixels)"
virtual_click 600 536 0   # "Apply", row D
xdotool mousemove 10 590
sleep 0.5
least=100000
most=0
for i in $(seq 12); do
  shot "applied-$i"
  n=$(bright "applied-$i" 75 505 330 50)
  ((n < least)) && least=$n
  ((n > most)) && most=$n
  sleep 0.07
done
((most > 150)) || fail "no message after Apply (at most $most bright pixels)"
((least < most / 2)) || fail "the message does not blink ($least to $most bright pixels)"

virtual_click 600 566 0   # "Back"
sleep 0.5
"$X_CLOSE_REQUEST" Quelvane
wait_exit 5
[ "$code" = 0 ] || fail "exit code $code"
[ "$(hex "$work/game/base/menu.inf")" = "$(le32 0 32 24 0 0 7)" ] || fail "menu.inf: $(hex "$work/game/base/menu.inf")"
echo "sound and music toggled and saved; resolution kept at the only offered mode; message blinks"
