#!/usr/bin/env bash
# A machine on which every frame takes about 120 ms: the race runs in slow motion instead of
# standing still. A quick race's countdown ends, the car moves with Up held, and Escape after the
# countdown opens the pause menu. The frames are slowed by a test-only environment value.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[0]}"
prepare_base
write_options 0 32 24 1 0 0
start_game QUELVANE_TEST_FRAME_DELAY_MS=120
wait_window
wait_menu
xdotool mousemove 10 470
virtual_click 600 476 0   # "Quick Race"
sleep 1
shot race-start
speed_digits race-start
# Held from the start: the countdown holds the car, then it drives off.
xdotool keydown Up
wait_go go 120 || { xdotool keyup Up; fail "the countdown never reached GO"; }
moved=""
for i in $(seq 120); do
  shot "driving-$i"
  speed_digits "driving-$i"
  if speed_changed race-start "driving-$i"; then
    moved=$i
    break
  fi
  rm -f "$artifacts/driving-$i.png"
  sleep 0.5
done
xdotool keyup Up
[ -n "$moved" ] || fail "the car's speed never changed with Up held"

# Escape after the countdown: the pause menu, over the showroom.
pause_with_escape pause 60 || fail "Escape after the countdown did not open the pause menu"

"$X_CLOSE_REQUEST" Quelvane
wait_exit 20
[ "$code" = 0 ] || fail "exit code $code"
echo "slow frames: GO was seen, the car moved (screenshot driving-$moved), Escape paused"
