#!/usr/bin/env bash
# Saves the game cannot use never lock it out or get overwritten: a career file cut short and an
# options file with an impossible depth buffer are moved aside byte for byte, the player is told
# in one box, the game starts with the defaults and saves anew beside them; a temporary file left
# by an interrupted save is removed. Display settings the screen cannot give (a 32-bit depth
# buffer, which Xvfb's GL does not offer) give the default window instead of no game at all.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[0]}"

# A career with two open races, 100 points and 1234 career.money, cut to 704 bytes (the career.money is lost).
career_hex=$(python3 -c '
import struct
values = [1, 1, 1, 1, 1] + [0] * 13 + [1, 1] + [0] * 106 + [1, 2] + [0] * 46 + [2, 100, 1234]
print(struct.pack("<177i", *values)[:704].hex())')
prepare_base
python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1]))' "$career_hex" >"$work/game/base/career.inf"
write_options 0 32 1000 1 0 7
options_hex=$(hex "$work/game/base/menu.inf")
printf 'half a save' >"$work/game/base/career.inf.tmp"
start_game
wait_box "Saved files"
shot told
grep -q 'could not be used: it is 704 bytes long' "$work/stderr.txt" || fail "the career's problem was not told"
grep -q 'its depth buffer is 1000' "$work/stderr.txt" || fail "the options' problem was not told"
[ ! -e "$work/game/base/career.inf.tmp" ] || fail "the interrupted save's temporary file is still there"
box=$(box_geometry "Saved files")
click_at_box "Saved files" $((${box%%x*} / 2)) -26   # "OK"
wait_window
wait_menu
"$X_CLOSE_REQUEST" Quelvane
wait_exit 10
[ "$code" = 0 ] || fail "exit code $code"

kept_career=$(ls "$work/game/base/" | grep '^career\.inf\.damaged-' || true)
kept_options=$(ls "$work/game/base/" | grep '^menu\.inf\.damaged-' || true)
[ -n "$kept_career" ] || fail "the damaged career file was not kept"
[ -n "$kept_options" ] || fail "the damaged options file was not kept"
[ "$(hex "$work/game/base/$kept_career")" = "$career_hex" ] || fail "the kept career file changed"
[ "$(hex "$work/game/base/$kept_options")" = "$options_hex" ] || fail "the kept options file changed"
grep -q "$kept_career" "$work/stderr.txt" || fail "the kept career file's name was not told"
[ "$(hex "$work/game/base/career.inf")" = "$(new_career_hex)" ] || fail "the new career.inf is not a new career"
# Only the impossible value fell back to its default; the others, the spare value too, are kept.
[ "$(hex "$work/game/base/menu.inf")" = "$(le32 0 32 24 1 0 7)" ] || fail "menu.inf: $(hex "$work/game/base/menu.inf")"
echo "damaged saves: kept as $kept_career and $kept_options, new career and options beside them"

# A 32-bit depth buffer is a possible setting, but this display has none: the default window,
# full-screen at 800 x 600 on a screen that offers it.
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
rm -rf "$work/game" "$work/displayfd"
start_x "${resolution_sizes[1]}"
prepare_base
write_options 1 32 32 1 0 0
start_game
wait_window
wait_menu
shot default-window
[ "$(window_geometry)" = "${resolution_sizes[1]}+0+0" ] || fail "the retried window is $(window_geometry)"
grep -q 'Trying the defaults' "$work/stderr.txt" || fail "the retry was not said on standard error"
"$X_CLOSE_REQUEST" Quelvane
wait_exit 10
[ "$code" = 0 ] || fail "retried window: exit code $code"
[ "$(hex "$work/game/base/menu.inf")" = "$(le32 1 32 24 1 0 0)" ] || fail "the defaults that worked were not saved"
echo "32-bit depth buffer: the game started with the default display settings"
