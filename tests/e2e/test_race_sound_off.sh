#!/usr/bin/env bash
# Sound off in the options silences every effect, captured through OpenAL Soft's wave writer: a
# quick race from the main menu (a click), driven flat out with steering and nitro (engines, gears,
# wind, tyres, crashes and the checkpoint chime) and left through the pause menu (a click). With
# race music made of silence nothing at all is heard, though the music is on and plays; the same
# run with sound on is heard. The menu track is made of silence too: on a slow machine the menu
# music has faded in before the click. With the real music the music is still heard with sound
# off; with the music off too, nothing at all.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[0]}"

# race CASE SOUND MUSIC TRACKS: the game with those options ("real" or "silent" menu and race
# music) from start to close.
race() {
  rm -rf "$work/game" "$work/capture.wav"
  prepare_base
  write_options 0 32 24 "$2" "$3" 0
  if [ "$4" = silent ]; then
    for n in menu 1 2 3 4; do
      sox -n -r 44100 -c 2 "$work/game/base/music/$n.ogg" trim 0 20
    done
  fi
  (cd "$work/game" && exec env "$(capture_config)" "$QUELVANE_BIN" >"$work/stdout.txt" 2>"$work/stderr.txt") &
  game_pid=$!
  wait_window
  wait_menu
  virtual_click 600 476 0   # "Quick Race"
  sleep 7.5
  xdotool keydown Up
  for steer in Left Right; do
    xdotool keydown "$steer"
    sleep 1.5
    xdotool keyup "$steer"
    sleep 0.5
  done
  xdotool keydown space
  sleep 1
  xdotool keyup space Up
  xdotool keydown Escape
  sleep 0.3
  xdotool keyup Escape
  sleep 1
  virtual_click 600 566 0   # the pause menu's "Quit"
  sleep 1
  "$X_CLOSE_REQUEST" Quelvane
  wait_exit 10
  [ "$code" = 0 ] || fail "$1: exit code $code"
  [ -s "$work/capture.wav" ] || fail "$1: nothing was captured"
  cp "$work/capture.wav" "$artifacts/$1.wav"
}

# loudest CASE: the highest level of the capture's one-second windows.
loudest() {
  local length
  length=$(soxi -D "$artifacts/$1.wav")
  python3 - "$artifacts/$1.wav" "$length" <<'PY'
import math, re, subprocess, sys
levels = []
for second in range(int(float(sys.argv[2]))):
    out = subprocess.run(["sox", sys.argv[1], "-n", "trim", str(second), "1", "stat"],
                         capture_output=True, text=True).stderr
    levels += [float(m) for m in re.findall(r"RMS +amplitude: +(\S+)", out) if not math.isnan(float(m))]
print(max(levels, default=0.0))
PY
}

# case sound music tracks expected
while read -r name sound music tracks expected; do
  race "$name" "$sound" "$music" "$tracks"
  top=$(loudest "$name")
  echo "$name (sound $sound, music $music, $tracks race music): loudest second at level $top"
  case "$expected" in
    silent) python3 -c "import sys; sys.exit(0 if $top < 0.0005 else 1)" || fail "$name: something was heard ($top)" ;;
    heard) python3 -c "import sys; sys.exit(0 if $top > 0.005 else 1)" || fail "$name: nothing was heard ($top)" ;;
  esac
done <<'CASES'
silent-music 0 1 silent silent
effects 1 1 silent heard
music-only 0 1 real heard
nothing 0 0 real silent
CASES
