# What is on the screen in the main menu, a race and the pause menu, told from screenshots of a
# 640 x 480 game (options index 0). Sourced after lib.sh.

# bright NAME X Y W H: how many pixels of a part of the 800 x 600 menu screen (x, y from the top
# left, at 640 x 480) are nearly white: a caption or title printed there.
bright() {
  local g
  g=$(python3 -c "print('%dx%d+%d+%d' % tuple(round(v * 0.8) for v in ($4, $5, $2, $3)))")
  convert "$artifacts/$1.png" -crop "$g" +repage -colorspace Gray -threshold 75% -format '%[fx:round(mean*w*h)]' info:
}
menu_caption() { bright "$1" 610 436 150 20; }   # "Racing Series", row A of the main menu
pause_title() { bright "$1" 160 526 110 32; }    # "Pause", the pause menu's title

# The race interface's "Lap" plate at the top left: white letters there only in a race.
race_shown() { (($(bright "$1" 55 5 110 28) > 40)); }
# The pause menu stands over the showroom: its title, and no race interface.
pause_shown() { ! race_shown "$1" && (($(pause_title "$1") > 60)); }
menu_shown() { (($(menu_caption "$1") > 60)); }

# seen CHECK NAME [SECONDS]: takes screenshot NAME until CHECK holds for it, for at most SECONDS
# (5). The change follows within a frame, but a frame takes long on a busy machine.
seen() {
  local i
  for i in $(seq $((${3:-5} * 5))); do
    shot "$2"
    "$1" "$2" && return 0
    sleep 0.2
  done
  return 1
}

# pause_with_escape NAME [SECONDS]: holds Escape until the pause menu shows (screenshot NAME), as
# a person holds it until the game reacts, for at most SECONDS (30). The game reads held keys once
# per frame and ignores Escape until the countdown is over, and both take long when the machine is
# busy.
pause_with_escape() {
  local i shown=1
  xdotool keydown Escape
  for i in $(seq $((${2:-30} * 2))); do
    shot "$1"
    pause_shown "$1" && { shown=0; break; }
    sleep 0.5
  done
  xdotool keyup Escape
  return $shown
}
