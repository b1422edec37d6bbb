#!/usr/bin/env bash
# The real binary on Wayland, driven as a person drives it: weston runs nested in an X window
# (its x11 back end, which gives it a seat with a keyboard and a pointer), keys and clicks typed
# into that window reach the program as real Wayland input, and the pictures are weston's own.
# The page shows, Space turns it, the popup opens from the context-menu key and from the right
# button and its commands run, a message box is answered, the Search dialog takes a word and
# finds its poem, the copy is what wl-paste reads, and Escape ends the program with exit code 0,
# the profile written with the saved position as it was (a Wayland client can neither place its
# window nor learn where it is). Where X11 is offered too, the program runs on X11.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/weston.sh"
require_weston
start_weston

# The poem "Rain" of two pages, the second smaller than the first, and "Snow", which the index
# made before it was added does not list yet; what the copy of "Snow" reads, as any program
# pastes it.
printf '@T Rain\r\nsoft rain on the roof,\r\nsoft rain on the sea,\r\nsoft rain on the hills\r\n@P\r\nand me.\r\n#\r\n@T Snow at No\xc3\xabl\r\nwhite fields,\r\nwhite sky,\r\nwhite roofs,\r\nwhite me.\r\n' \
  >"$WORK/versola.dat"
printf '1\n\n0\n' >"$WORK/versola.idx"
printf 'Snow at No\xc3\xabl\nwhite fields,\nwhite sky,\nwhite roofs,\nwhite me.\n' >"$WORK/expected-copy"
printf '[Versola]\r\nFont=Roman\r\nTextSize=20\r\nX=5000\r\nY=4000\r\n' >"$WININI"
xdisplay=$DISPLAY
unset DISPLAY
export WAYLAND_DISPLAY=$socket WIN16_TRACE=message,msgbox
start_versola
export DISPLAY=$xdisplay
unset WIN16_TRACE

# The first page on weston's screen.
wait_screen "PAGE > 10000 && MENU < 20000" "$WORK/page1.png" "first page"
width1=$PAGE_WIDTH height1=$PAGE_HEIGHT

# Space turns to the second page, which is narrower and shorter.
xdotool key space
wait_output_lines ' WM_KEYDOWN 0x0020 ' 1
wait_screen "PAGE > 3000 && PAGE_WIDTH < width1 && PAGE_HEIGHT < height1" "$WORK/page2.png" \
  "smaller second page"
page2=$PAGE width2=$PAGE_WIDTH height2=$PAGE_HEIGHT dialog2=$DIALOG

# The context-menu key opens the popup over the page; its third item from the end is
# "Compile index", which lists the new poem and says so in a box that Enter answers.
press_key Menu
wait_output_lines ' WM_CONTEXTMENU ' 1
wait_screen "MENU > 40000 && PAGE < page2 / 2" "$WORK/popup1.png" "popup menu over the page"
xdotool key Up Up Up Return
wait_output_lines '^msgbox "Notification" 64 "Poetry index compiled\."' 1
wait_screen "MENU < 20000 && DIALOG > dialog2 + 10000" "$WORK/box.png" "message box"
xdotool key Return
wait_screen "DIALOG < dialog2 + 2000 && PAGE == page2 && PAGE_WIDTH == width2" "$WORK/page2-again.png" \
  "second page after the box"
[ "$(head -1 "$WORK/versola.idx")" = 2 ] || fail "the index was not compiled: $(cat "$WORK/versola.idx")"

# S opens the Search dialog; the word typed into it finds "Snow", which has more lines.
xdotool key s
wait_screen "DIALOG > dialog2 + 20000" "$WORK/search.png" "Search dialog"
xdotool type --delay 50 sky
wait_output_lines ' WM_COMMAND 0x0065 0x0300' 3
xdotool key Return
wait_screen "DIALOG < dialog2 + 2000 && PAGE_HEIGHT > height2" "$WORK/snow.png" "found poem"
snow=$PAGE

# The right button opens the popup where it is pressed; its third item is Copy, and the copy
# is what wl-paste reads, with the desktop's line ends.
xdotool mousemove --sync $((PAGE_LEFT + PAGE_WIDTH / 2)) $((PAGE_TOP + PAGE_HEIGHT / 2)) click 3
wait_output_lines ' WM_RBUTTONDOWN ' 1
wait_screen "MENU > 40000 && PAGE < snow" "$WORK/popup2.png" "popup menu at the pointer"
xdotool key Down Down Down Return
pasted=""
for _ in $(seq 50); do
  timeout 5 wl-paste --no-newline >"$WORK/clipboard" 2>"$WORK/wl-paste.log" || true
  if cmp -s "$WORK/clipboard" "$WORK/expected-copy"; then
    pasted=yes
    break
  fi
  sleep 0.1
done
[ -n "$pasted" ] || fail "wl-paste reads $(od -c "$WORK/clipboard" | head -5) $(cat "$WORK/wl-paste.log")"

# Escape ends the program (a click gives its window back the keyboard that wl-paste took).
xdotool click 1
xdotool key Escape
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE: $(tail -5 "$WORK/versola.log")"
for line in "Font=Roman" "TextSize=20" "X=5000" "Y=4000"; do
  grep -qx "$line" <(tr -d '\r' <"$WININI") || fail "no line $line in: $(cat "$WININI")"
done

# With X11 offered beside Wayland, in a Wayland session, the window is on X11.
start_display
export XDG_SESSION_TYPE=wayland
start_versola
win=$(wait_window Versola)
quit_with_escape "$win"
echo "PASS"
