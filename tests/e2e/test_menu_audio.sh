#!/usr/bin/env bash
# What the menus sound like, captured through OpenAL Soft's wave writer: the menu music starts
# after the start-up phase and stays silent for its first seconds before fading in; a click is
# heard; sound off silences the click and music off the music.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[0]}"

# run_menu SOUND MUSIC: starts the game, waits for the menu, waits HOLD seconds, clicks "Options",
# waits two seconds and closes it. Sets menu_at (seconds from the start) and click_at.
run_menu() {
  rm -rf "$work/game" "$work/capture.wav"
  prepare_base
  write_options 0 32 24 "$1" "$2" 0
  local started
  started=$(date +%s.%N)
  (cd "$work/game" && exec env "$(capture_config)" "$QUELVANE_BIN" >"$work/stdout.txt" 2>"$work/stderr.txt") &
  game_pid=$!
  wait_window
  wait_menu
  menu_at=$(python3 -c "import time; print(round(time.time() - $started, 2))")
  sleep "$hold"
  click_at=$(python3 -c "import time; print(round(time.time() - $started + 0.3, 2))")
  virtual_click 600 506 0   # "Options": a click sound
  sleep 2
  "$X_CLOSE_REQUEST" Quelvane
  wait_exit 5
  [ "$code" = 0 ] || fail "exit code $code"
  [ -s "$work/capture.wav" ] || fail "nothing was captured"
}

is_silent() { python3 -c "import sys; sys.exit(0 if float('$1' or 0) < 0.0005 else 1)"; }
is_heard() { python3 -c "import sys; sys.exit(0 if float('$1' or 0) > 0.005 else 1)"; }

# Music on, sound on: find where the music becomes audible after the menu appeared.
hold=10
run_menu 1 1
cp "$work/capture.wav" "$artifacts/menu-music.wav"
onset=""
for tenth in $(seq 0 150); do
  t=$(python3 -c "print(round($menu_at - 1.5 + $tenth / 10, 2))")
  if is_heard "$(rms_at "$t" 0.1)"; then
    onset=$t
    break
  fi
done
[ -n "$onset" ] || fail "the menu music was never heard"
delay=$(python3 -c "print(round($onset - $menu_at, 2))")
early=$(rms_at "$onset" 0.5)
later=$(rms_at "$(python3 -c "print($onset + 2.5)")" 0.5)
echo "menu frame at ${menu_at}s, music audible at ${onset}s (${delay}s later); level ${early} rising to ${later}"
is_silent "$(rms_at 0 "$(python3 -c "print($menu_at - 1.5)")")" || fail "sound before the menu music started"
# The menu frame is seen through screenshots, up to about a second late on a busy machine.
python3 -c "import sys; sys.exit(0 if $delay > 2.0 else 1)" || fail "the music was heard only ${delay}s after it started"
python3 -c "import sys; sys.exit(0 if $later > 1.5 * $early else 1)" || fail "the music did not fade in ($early, then $later)"

# Music off, sound on: silence until the click, then the click.
hold=2
run_menu 1 0
cp "$work/capture.wav" "$artifacts/click-only.wav"
before=$(rms_at 0 "$(python3 -c "print($click_at - 0.5)")")
click=$(rms_at "$(python3 -c "print($click_at - 0.3)")" 30)
echo "music off: level ${before} before the click, ${click} from it to the end"
is_silent "$before" || fail "music off, yet something played before the click ($before)"
python3 -c "import sys; sys.exit(0 if float('$click' or 0) > 0.0005 else 1)" || fail "the click was not heard ($click)"

# Both off: nothing at all.
run_menu 0 0
all=$(rms_at 0 60)
echo "sound and music off: level ${all}"
is_silent "$all" || fail "sound and music off, yet something played ($all)"
