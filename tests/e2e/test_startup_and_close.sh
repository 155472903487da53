#!/usr/bin/env bash
# The game starts full-screen at the default 800 x 600, shows the splash, reaches the menu, and on
# a window manager's close request saves the default options and a new career and exits 0.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[1]}"
prepare_base
start_game
wait_window
sleep 2.5
shot splash-3s
[ "$(window_geometry)" = "${resolution_sizes[1]}+0+0" ] || fail "window is $(window_geometry), not full-screen 800x600"
splash=$(mean_brightness splash-3s)
python3 -c "import sys; sys.exit(0 if $splash > 0.05 else 1)" || fail "the splash phase drew nothing (brightness $splash)"

# The start-up phase counts about eight seconds of frame time; then the menu frame, a different
# picture, takes over. A loaded machine stretches the phase, so look until it changes.
sleep 7
menu_at=""
for t in $(seq 10 30); do
  shot menu
  if ! compare -metric AE "$artifacts/splash-3s.png" "$artifacts/menu.png" null: 2>/dev/null; then
    menu_at=$t
    break
  fi
  sleep 1
done
[ -n "$menu_at" ] || fail "the start-up phase never ended"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its own"
menu=$(mean_brightness menu)

"$X_CLOSE_REQUEST" Quelvane || fail "could not send the close request"
wait_exit 2
[ "$code" = 0 ] || fail "exit code $code after the close request (expected 0 within 2 s)"

base="$work/game/base"
[ "$(hex "$base/menu.inf")" = "$(le32 1 32 24 1 1 0)" ] || fail "menu.inf: $(hex "$base/menu.inf")"
[ "$(hex "$base/career.inf")" = "$(new_career_hex)" ] || fail "career.inf is not a new career's 708 bytes"
grep -q 'Racing Series' "$base/stats.html" || fail "stats.html missing or empty"
ls "$base" | grep -q '\.tmp$' && fail "a temporary save file was left behind"
echo "splash brightness $splash at 3 s; menu frame (brightness $menu) by $menu_at s"
