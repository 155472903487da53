#!/usr/bin/env bash
# --desktop on a 1280 x 720 screen (no 800 x 600 shape): the window covers the whole screen, the
# screen's mode stays, the 800 x 600 menus are drawn in the centred 960 x 720 area (x 160..1119,
# scale 1.2) and not stretched to 1280 x 720, a click at an item's place in that area works, the
# race fills the whole screen, and the options file is the one a run without flags writes.
source "$(dirname "$0")/lib.sh"

start_x 1280x720
prepare_base
mode_before=$(screen_mode)

# desktop_box X Y W H: the window rectangle of a rectangle of the 800 x 600 virtual screen
# (x, y from the top left) in the centred area.
desktop_box() {
  python3 -c "print('%dx%d+%d+%d' % (round($3 * 1.2), round($4 * 1.2), 160 + round($1 * 1.2), round($2 * 1.2)))"
}
# white_in NAME GEOMETRY: nearly white pixels in a part of a screenshot.
white_in() {
  convert "$artifacts/$1.png" -crop "$2" +repage -colorspace Gray -threshold 75% -format '%[fx:round(mean*w*h)]' info:
}
# orange_in NAME GEOMETRY: orange pixels (the menu's accent colour) in a part of a screenshot.
orange_in() {
  convert "$artifacts/$1.png" -crop "$2" +repage -fx '(r > 0.5 && r > b + 0.3 && g > b) ? 1 : 0' \
    -format '%[fx:round(mean*w*h)]' info:
}
# brightness_in NAME GEOMETRY: mean brightness 0..1 of a part of a screenshot.
brightness_in() {
  convert "$artifacts/$1.png" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:
}
desktop_menu_shown() { (($(white_in "$1" "$(desktop_box 610 436 150 20)") > 80)); }   # "Racing Series"
desktop_race_shown() { (($(white_in "$1" "$(desktop_box 55 5 110 28)") > 55)); }     # the "Lap" plate

start_game_with --desktop
wait_window
sleep 1
[ "$(window_geometry)" = "1280x720+0+0" ] || fail "window is $(window_geometry), not the whole 1280x720 screen"
wait_menu
xdotool mousemove 5 710
seen desktop_menu_shown menu 10 || fail "no main menu caption at its centred place"
[ "$(screen_mode)" = "$mode_before" ] || fail "the screen's mode changed to $(screen_mode) (was $mode_before)"

# Not stretched: the menu overlay's orange line under its top bar (virtual y 18) runs across the
# centred area only; stretched to 1280 wide it would reach both edges of the screen.
line_inside=$(orange_in menu 900x4+190+20)
line_outside=$(($(orange_in menu 150x4+0+20) + $(orange_in menu 150x4+1130+20)))
((line_inside > 1500 && line_outside < 20)) ||
  fail "the top line lies inside the area $line_inside pixels, outside it $line_outside: not the centred 960 x 720"
# The bars beside the area show the showroom, not black.
left_bar=$(brightness_in menu 150x720+0+0)
python3 -c "import sys; sys.exit(0 if $left_bar > 0.03 else 1)" || fail "the left bar is black (brightness $left_bar)"

# "Quick Race", row B, clicked where the centred area puts it.
xdotool mousemove $((160 + 600 * 12 / 10)) $((476 * 12 / 10 + 1))
sleep 0.5
xdotool click 1
seen desktop_race_shown race 30 || fail "Quick Race clicked at its centred place started no race"
sleep 5
shot race
desktop_race_shown race || fail "the race interface is not at its centred place"
# The 3D view fills the screen: the strips beside the interface's area are drawn, not black. A
# street at night can be very dark there (an unlit wall beside the start: mean brightness 0.02),
# so what counts is that most of each strip is not pure black, as bars would be.
drawn_in() {
  convert "$artifacts/$1.png" -crop "$2" +repage -colorspace Gray -threshold 1% -format '%[fx:round(mean*w*h)]' info:
}
left=$(drawn_in race 150x720+0+0)
right=$(drawn_in race 150x720+1130+0)
((left > 54000 && right > 54000)) ||
  fail "the race does not fill the screen (pixels drawn of 108000: left strip $left, right strip $right)"

"$X_CLOSE_REQUEST" Quelvane || fail "could not send the close request"
wait_exit 10
[ "$code" = 0 ] || fail "exit code $code after the close request"
[ "$(screen_mode)" = "$mode_before" ] || fail "the screen's mode is $(screen_mode) after the exit"
# The same options a run without flags saves: the default resolution index, not the desktop's size.
[ "$(hex "$work/game/base/menu.inf")" = "$(le32 1 32 24 1 1 0)" ] || fail "menu.inf: $(hex "$work/game/base/menu.inf")"
echo "desktop: 1280x720 window, menu centred (left bar $left_bar), race strips $left / $right, exit 0"
