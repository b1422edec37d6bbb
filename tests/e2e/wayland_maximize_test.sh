#!/usr/bin/env bash
# On Wayland (weston, as wayland_test.sh runs it) the main window and the dialogs tell the
# compositor they have a fixed size (xdg_toplevel minimum = maximum size), and a click on the
# maximize button of the title bar Qt draws, or the compositor's own maximize or full-screen, is
# taken back: the window keeps its page's size, the next page turns, and Escape ends the program
# with exit code 0, its profile written.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/weston.sh"
require_weston
start_weston

printf '@T Rain\r\nsoft rain on the roof,\r\nsoft rain on the sea,\r\nsoft rain on the hills\r\n@P\r\nand me.\r\n' \
  >"$WORK/versola.dat"
printf '1\n\n0\n' >"$WORK/versola.idx"
printf '[Versola]\r\nFont=Roman\r\nTextSize=20\r\n' >"$WININI"
xdisplay=$DISPLAY
unset DISPLAY
export WAYLAND_DISPLAY=$socket WAYLAND_DEBUG=client WIN16_TRACE=message
start_versola
export DISPLAY=$xdisplay
unset WAYLAND_DEBUG WIN16_TRACE

# The size hints of the main window's toplevel (the first one made) once it shows its page: its
# minimum and its maximum are the same, the size of the page with the title bar Qt draws.
wait_screen "PAGE > 10000" "$WORK/page1.png" "first page"
toplevel=$(grep -oE 'xdg_toplevel@[0-9]+' "$WORK/versola.log" | head -1)
[ -n "$toplevel" ] || fail "no xdg_toplevel in: $(head -20 "$WORK/versola.log")"
min=$(grep -oE "$toplevel\\.set_min_size\\([0-9]+, [0-9]+\\)" "$WORK/versola.log" | tail -1)
max=$(grep -oE "$toplevel\\.set_max_size\\([0-9]+, [0-9]+\\)" "$WORK/versola.log" | tail -1)
[ -n "$min" ] && [ "${min#*set_min_size}" = "${max#*set_max_size}" ] ||
  fail "the main window's size is not fixed for the compositor: '$min' '$max'"

# The window's frame (the grey of the title bar Qt draws, 30 pixels high) and the page below it.
frame=$(convert "$WORK/page1.png" -fill black +opaque 'rgb(239,239,239)' -format '%@' info:)
[[ $frame =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no title bar in the picture"
frame_right=$((BASH_REMATCH[3] + BASH_REMATCH[1])) frame_top=${BASH_REMATCH[4]}
page_box() {
  convert "$1" -crop "1024x$((768 - frame_top - 30))+0+$((frame_top + 30))" +repage \
    -fill black +opaque 'rgb(192,192,192)' -format '%@' info:
}
page1=$(page_box "$WORK/page1.png")

# The maximize button, the second from the right of the title bar: 18 pixels wide, 5 from the
# close button, which is 8 from the frame's right edge. The maximize is asked of the compositor,
# answered and taken back; the page comes back at its size.
xdotool mousemove --sync $((frame_right - 8 - 18 - 5 - 9)) $((frame_top + 15)) click 1
xdotool mousemove --sync 1279 1023
wait_output_lines "$toplevel\\.set_maximized\\(\\)" 1
wait_output_lines "$toplevel\\.unset_maximized\\(\\)" 1
# Waits until weston's screen has settled with the first page at its own size.
wait_page1() {
  rm -f "$WORK/last.png"
  for _ in $(seq 100); do
    weston_shot "$WORK/now.png"
    if [ -f "$WORK/last.png" ] && same_pixels "$WORK/now.png" "$WORK/last.png" &&
      [ "$(page_box "$WORK/now.png")" = "$page1" ]; then
      return 0
    fi
    cp "$WORK/now.png" "$WORK/last.png"
    sleep 0.1
  done
  fail "the page is $(page_box "$WORK/now.png") after $1, not $page1"
}
wait_page1 "the maximize from the title bar"

# The compositor's own maximize (Super+Shift+M) and full-screen (Super+Shift+F) are taken back
# the same way.
xdotool key super+shift+m
wait_output_lines "$toplevel\\.unset_maximized\\(\\)" 2
wait_page1 "the compositor's maximize"
xdotool key super+shift+f
wait_output_lines "$toplevel\\.unset_fullscreen\\(\\)" 1
wait_page1 "the compositor's full-screen"
read_picture "$WORK/now.png"
width1=$PAGE_WIDTH height1=$PAGE_HEIGHT

# Space turns to the second page, which is smaller; the program lives on.
xdotool key space
wait_output_lines ' WM_KEYDOWN 0x0020 ' 1
wait_screen "PAGE > 3000 && PAGE_WIDTH < width1 && PAGE_HEIGHT < height1" "$WORK/page2.png" \
  "smaller second page"
page2=$PAGE dialog2=$DIALOG || true
kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$WORK/versola.log" | tail -5)"

# The About box, from the context-menu key (the popup's last item but one), is a toplevel of a
# fixed size too, and wide enough for its caption beside the title bar's buttons.
press_key Menu
wait_output_lines ' WM_CONTEXTMENU ' 1
wait_screen "MENU > 40000" "$WORK/popup.png" "popup menu"
xdotool key Up Up Return
wait_screen "MENU < 20000 && DIALOG > dialog2 + 10000" "$WORK/about.png" "About box"
about=$(grep -oE 'xdg_toplevel@[0-9]+' "$WORK/versola.log" | grep -vx "$toplevel" | tail -1)
min=$(grep -oE "$about\\.set_min_size\\([0-9]+, [0-9]+\\)" "$WORK/versola.log" | tail -1)
max=$(grep -oE "$about\\.set_max_size\\([0-9]+, [0-9]+\\)" "$WORK/versola.log" | tail -1)
[ -n "$about" ] && [ -n "$min" ] && [ "${min#*set_min_size}" = "${max#*set_max_size}" ] ||
  fail "the About box's size is not fixed for the compositor: $about '$min' '$max'"
xdotool key Return
wait_screen "DIALOG < dialog2 + 2000 && PAGE == page2" "$WORK/page2-again.png" "page after the box"

xdotool key Escape
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE: $(grep -v '^\[' "$WORK/versola.log" | tail -5)"
for line in "Font=Roman" "TextSize=20"; do
  grep -qx "$line" <(tr -d '\r' <"$WININI") || fail "no line $line in: $(cat "$WININI")"
done
echo "PASS"
