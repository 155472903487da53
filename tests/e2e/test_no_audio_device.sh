#!/usr/bin/env bash
# Without an audio device the game cannot run: one line on standard error, exit code 255, no
# window and nothing saved.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[0]}"
prepare_base
(cd "$work/game" && ALSOFT_DRIVERS=no-such-backend "$QUELVANE_BIN" >"$work/stdout.txt" 2>"$work/stderr.txt") &
game_pid=$!
wait_exit 10
[ "$code" = 255 ] || fail "exit code $code, expected 255"
lines=$(grep -c . "$work/stderr.txt" || true)
[ "$lines" = 1 ] || fail "expected one line on standard error, got $lines"
grep -qi 'audio' "$work/stderr.txt" || fail "the line does not say what is missing"
[ ! -e "$work/game/base/menu.inf" ] || fail "the options were saved although the game never ran"
xwininfo -root -tree | grep -q '"Quelvane"' && fail "a window was opened"
echo "stderr: $(cat "$work/stderr.txt")"
