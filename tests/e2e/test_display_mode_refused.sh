#!/usr/bin/env bash
# A resolution the display does not offer: the game asks whether to run in a window. "Yes" gives a
# window of the asked size at (0, 0); "No" says the program will close and ends it without saving.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[1]}"

# "Yes": windowed.
prepare_base
write_options 2 32 24 1 1 5
start_game
wait_box Display
shot question
grep -q 'Use Windowed Mode Instead?' "$work/stderr.txt" || fail "the question was not the expected one"
click_at_box Display 130 -26   # "Yes"
wait_window
sleep 1
[ "$(window_geometry)" = "${resolution_sizes[2]}+0+0" ] || fail "windowed mode gave $(window_geometry)"
"$X_CLOSE_REQUEST" Quelvane
wait_exit 3
[ "$code" = 0 ] || fail "windowed game: exit code $code"
[ "$(hex "$work/game/base/menu.inf")" = "$(le32 2 32 24 1 1 5)" ] || fail "windowed game: menu.inf changed"

# "No": the closing message, then the end, with nothing saved.
rm -rf "$work/game"
prepare_base
write_options 2 32 24 1 1 5
start_game
wait_box Display
click_at_box Display 220 -26   # "No"
wait_box ERROR
grep -q 'Program Will Now Close.' "$work/stderr.txt" || fail "no closing message"
shot closing
box=$(box_geometry ERROR)
w=${box%%x*}
click_at_box ERROR $((w / 2)) -26   # "OK"
wait_exit 5
[ "$code" = 0 ] || fail "refused mode: exit code $code"
[ ! -e "$work/game/base/career.inf" ] || fail "refused mode: the career was saved"
echo "windowed 1024x768 after Yes; closed after No"
