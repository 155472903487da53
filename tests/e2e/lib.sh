# Shared helpers for the end-to-end tests of the real game. Each test sources this file, starts
# its own X server and runs the game in a temporary folder with its own copy of base/.
set -euo pipefail

: "${QUELVANE_BIN:?the game binary}"
: "${QUELVANE_RUN_DIR:?the run folder holding base/}"
: "${X_CLOSE_REQUEST:?the close-request helper}"
: "${QUELVANE_RESOLUTIONS:?the resolution table the build writes}"

# resolution_sizes and resolution_mouse_factors, indexed by the options file's resolution index:
# the build writes them from the game's own table (src/common/resolutions.h), so the scripts hold
# no copy of it.
source "$QUELVANE_RESOLUTIONS"

test_name=$(basename "$0" .sh)
artifacts=$(dirname "$QUELVANE_RUN_DIR")/e2e-artifacts/$test_name
rm -rf "$artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d "/tmp/quelvane-$test_name.XXXXXX")
xvfb_pid=""
game_pid=""

cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/stderr.txt" ] && { echo "--- game's standard error:" >&2; cat "$work/stderr.txt" >&2; }
  exit 1
}

# start_x WIDTHxHEIGHT: a virtual X server on a free display.
start_x() {
  local fifo="$work/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  local number
  read -r -t 15 number <"$fifo" || fail "Xvfb did not start"
  export DISPLAY=":$number"
}

# prepare_base: a copy of the generated data tree without any saves.
prepare_base() {
  mkdir -p "$work/game"
  cp -r "$QUELVANE_RUN_DIR/base" "$work/game/base"
  rm -f "$work/game/base/menu.inf" "$work/game/base/career.inf" "$work/game/base/stats.html"
}

# write_options RES COLOR DEPTH SOUND MUSIC SPARE: an options file of six little-endian integers.
write_options() {
  python3 -c 'import struct,sys; sys.stdout.buffer.write(struct.pack("<6i", *map(int, sys.argv[1:])))' "$@" \
    >"$work/game/base/menu.inf"
}

# start_game [VAR=value ...]: the game in the background with OpenAL Soft's null back end.
start_game() {
  (cd "$work/game" && exec env ALSOFT_DRIVERS=null "$@" "$QUELVANE_BIN" >"$work/stdout.txt" 2>"$work/stderr.txt") &
  game_pid=$!
}

# start_game_with FLAG...: start_game with the game's own command-line flags (--windowed, ...).
start_game_with() {
  (cd "$work/game" && exec env ALSOFT_DRIVERS=null "$QUELVANE_BIN" "$@" >"$work/stdout.txt" 2>"$work/stderr.txt") &
  game_pid=$!
}

# screen_mode: the X screen's size and depth as xdpyinfo reports them ("1024x768 24").
screen_mode() {
  xdpyinfo | awk '/dimensions:/ { d = $2 } /depth of root window:/ { r = $5 } END { print d, r }'
}

# wait_exit SECONDS: waits for the game to end and sets `code` to its exit code, or "timeout".
wait_exit() {
  local deadline
  deadline=$(($(date +%s%N) / 1000000 + $1 * 1000))
  while kill -0 "$game_pid" 2>/dev/null && [ -z "$(ps -o stat= -p "$game_pid" | grep Z)" ]; do
    if (($(date +%s%N) / 1000000 >= deadline)); then
      code=timeout
      return
    fi
    sleep 0.05
  done
  code=0
  wait "$game_pid" || code=$?
  game_pid=""
}

# wait_window: waits until the game's window is mapped.
wait_window() {
  for _ in $(seq 300); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Quelvane"' && return 0
    sleep 0.1
  done
  # What the screen holds and whether the game still runs, for the failure's message.
  local alive=no
  [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null && alive=yes
  xwininfo -root -tree >"$artifacts/window-tree.txt" 2>&1 || true
  fail "the game's window never appeared (game running: $alive; windows: $(grep -c '^ *0x' "$artifacts/window-tree.txt"))"
}

# window_geometry: "WIDTHxHEIGHT+X+Y" of the game's window.
window_geometry() {
  xwininfo -root -tree | awk '/"Quelvane"/ { for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { print $i; exit } }'
}

# shot NAME: a screenshot of the whole screen into the artifacts folder.
shot() {
  import -window root "$artifacts/$1.png"
}

# mean_brightness NAME: mean brightness 0..1 of a screenshot.
mean_brightness() {
  convert "$artifacts/$1.png" -colorspace Gray -format '%[fx:mean]' info:
}

# hex FILE: the file's bytes as one line of hex.
hex() {
  od -An -v -tx1 "$1" | tr -d ' \n'
}

# le32 VALUE...: the hex of little-endian 32-bit integers.
le32() {
  python3 -c 'import struct,sys; print(struct.pack("<%di" % (len(sys.argv) - 1), *map(int, sys.argv[1:])).hex())' "$@"
}

# new_career_hex: the career file of a new career (career.raceDone flags all clear).
new_career_hex() {
  python3 -c '
import struct
values = [1, 1, 1, 1] + [0] * 14 + [0] * 108 + [0] * 48 + [1, 0, 350]
print(struct.pack("<177i", *values).hex())'
}

# virtual_click X Y RESOLUTION_INDEX: a click at a point of the 800 x 600 menu screen: the first
# window pixel that the game's mouse scale takes to it or past it.
virtual_click() {
  local factor=${resolution_mouse_factors[$3]}
  local x y
  x=$(python3 -c "import math; print(math.ceil($1 / $factor))")
  y=$(python3 -c "import math; print(math.ceil($2 / $factor))")
  xdotool mousemove "$x" "$y"
  sleep 0.3
  xdotool click 1
  sleep 0.3
}

# wait_menu: waits until the start-up phase is over: the picture changes from the splash, and
# once more if that change was to the "Loading..." picture (which stays about a second). The
# phase counts about eight seconds of frame time; a loaded machine stretches it.
wait_menu() {
  sleep 2
  import -window root "$work/splash.png"
  sleep 5
  local changed=""
  for _ in $(seq 150); do
    import -window root "$work/now.png"
    if ! compare -metric AE "$work/splash.png" "$work/now.png" null: 2>/dev/null; then
      changed=1
      break
    fi
    sleep 0.1
  done
  [ -n "$changed" ] || fail "the start-up phase never ended"
  cp "$work/now.png" "$work/first.png"
  for _ in $(seq 40); do
    sleep 0.1
    import -window root "$work/now.png"
    compare -metric AE "$work/first.png" "$work/now.png" null: 2>/dev/null || return 0
  done
  return 0
}

# capture_config: an OpenAL Soft configuration that writes everything the game plays into
# $work/capture.wav (32-bit float, 44.1 kHz stereo) instead of a sound card.
capture_config() {
  printf '[general]\ndrivers=wave\nfrequency=44100\n[wave]\nfile=%s\n' "$work/capture.wav" >"$work/alsoft.conf"
  echo "ALSOFT_CONF=$work/alsoft.conf"
}

# rms_at START LENGTH: the RMS level of the capture from START for LENGTH seconds.
rms_at() {
  sox "$work/capture.wav" -n trim "$1" "$2" stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'
}

# The message box: its geometry, waiting for it, and a click at (dx, dy) from its top-left corner
# (a negative dy counts from its bottom edge, where the buttons are).
box_geometry() {
  xwininfo -root -tree | grep -F "\"$1\":" | head -1 |
    awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+$/) { print $i; exit } }'
}
wait_box() {
  for _ in $(seq 100); do
    [ -n "$(box_geometry "$1")" ] && return 0
    sleep 0.1
  done
  fail "no message box titled $1"
}
click_at_box() {
  local geometry x y
  geometry=$(box_geometry "$1")
  x=$(echo "$geometry" | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1/')
  y=$(echo "$geometry" | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\2/')
  local h=${geometry#*x}
  h=${h%%+*}
  local dy=$3
  ((dy >= 0)) || dy=$((h + dy))
  xdotool mousemove $((x + $2)) $((y + dy)) click 1
}

# go_shown NAME: the start countdown's last picture, the green "GO!" the cars are released with,
# in the middle of a 640 x 480 screenshot (no car of the grid is that green or that large).
go_shown() {
  local n
  n=$(convert "$artifacts/$1.png" -crop 204x102+218+189 +repage -fx '(g > 0.55 && g > r + 0.2 && g > b + 0.1) ? 1 : 0' \
    -format '%[fx:round(mean*w*h)]' info:)
  ((n > 500))
}

# wait_go NAME [SECONDS]: waits until the countdown's "GO!" shows (screenshot NAME), for at most
# SECONDS (default 60). It shows for two seconds of game time; on a busy machine the race runs in
# slow motion and it comes late.
wait_go() {
  local deadline=$(($(date +%s) + ${2:-60}))
  while (($(date +%s) < deadline)); do
    shot "$1"
    go_shown "$1" && return 0
    sleep 0.2
  done
  return 1
}

# speed_digits NAME: the race interface's speed (bottom right) of a 640 x 480 screenshot, as a
# picture of its own (NAME-speed.png in the work folder).
speed_digits() {
  convert "$artifacts/$1.png" -crop 46x26+591+428 +repage "$work/$1-speed.png"
}

# speed_changed A B: whether the speed shown differs between screenshots A and B (both cut out by
# speed_digits first). The dial's faint shading behind the digits is not counted.
speed_changed() {
  local n
  n=$(compare -metric AE -fuzz 20% "$work/$1-speed.png" "$work/$2-speed.png" null: 2>&1 || true)
  ((${n%%.*} > 10))
}

# The screen checks (main menu, race, pause menu) and their waits.
source "$(dirname "${BASH_SOURCE[0]}")/screens.sh"
