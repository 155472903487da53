#!/usr/bin/env bash
# --windowed: a framed window at the options' resolution, and the display's mode never switched.
# On a 1024 x 768 screen with the options at 640 x 480 (which this screen does not list), checks:
#  - the screen's size and depth (xdpyinfo) before the start, in the menu, after a focus change
#    and after the exit are the same;
#  - no "Display" question comes up and nothing asks for a 640 x 480 mode (the default start
#    would: the full-screen switch to a size the display lacks);
#  - the window is a normal one: 640 x 480, not the screen's size, not override-redirect, no
#    _NET_WM_STATE_FULLSCREEN and no _MOTIF_WM_HINTS asking for no decorations (without a window
#    manager the window's own hints are what says "framed");
#  - losing and regaining the focus neither moves nor resizes it (the full-screen game puts its
#    window back at 0, 0 when it is activated);
#  - a close request ends it with exit code 0 and the options file keeps its bytes.
source "$(dirname "$0")/lib.sh"

start_x 1024x768
prepare_base
write_options 0 32 24 1 0 0
mode_before=$(screen_mode)
start_game_with --windowed
wait_window
sleep 1
window=$(xwininfo -root -tree | awk '/"Quelvane"/ { print $1; exit }')
[ "$(window_geometry)" = "640x480+0+0" ] || fail "window is $(window_geometry), not a 640x480 window"
xwininfo -id "$window" | grep -q 'Override Redirect State: no' || fail "the window is override-redirect"
props=$(xprop -id "$window")
echo "$props" >"$artifacts/xprop.txt"
echo "$props" | grep -q '_NET_WM_STATE_FULLSCREEN' && fail "the window asks to be full-screen"
motif=$(echo "$props" | sed -n 's/^_MOTIF_WM_HINTS([^)]*) = //p')
if [ -n "$motif" ]; then
  # flags, functions, decorations, ...: the decorations bit (2) set with decorations 0 means no frame.
  IFS=', ' read -r flags _ decorations _ <<<"$motif"
  ((flags & 2)) && ((decorations == 0)) && fail "the window asks for no decorations ($motif)"
fi

wait_menu
shot menu
[ "$(screen_mode)" = "$mode_before" ] || fail "the screen's mode changed to $(screen_mode) (was $mode_before)"
[ -z "$(box_geometry Display)" ] || fail "the game asked about the display mode"
grep -q 'offers no' "$work/stderr.txt" && fail "the game tried to switch the display's mode"

# A focus change: away to the root window and back, after moving the window.
xdotool windowmove "$window" 120 90
sleep 0.5
root=$(xwininfo -root | awk '/Window id:/ { print $4; exit }')
xdotool windowfocus "$root"
sleep 1
xdotool windowfocus "$window"
sleep 3
[ "$(window_geometry)" = "640x480+120+90" ] || fail "after a focus change the window is $(window_geometry), not 640x480+120+90"
[ "$(screen_mode)" = "$mode_before" ] || fail "a focus change switched the screen's mode to $(screen_mode)"

"$X_CLOSE_REQUEST" Quelvane || fail "could not send the close request"
wait_exit 5
[ "$code" = 0 ] || fail "exit code $code after the close request"
[ "$(screen_mode)" = "$mode_before" ] || fail "the screen's mode is $(screen_mode) after the exit (was $mode_before)"
[ "$(hex "$work/game/base/menu.inf")" = "$(le32 0 32 24 1 0 0)" ] || fail "menu.inf: $(hex "$work/game/base/menu.inf")"
echo "windowed: 640x480 framed window on a $mode_before screen, mode unchanged throughout, exit 0"
