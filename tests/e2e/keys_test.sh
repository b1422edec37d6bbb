#!/usr/bin/env bash
# The real binary on an X display, driven from the keyboard and the mouse: Space shows the
# second page of a two-page poem and Page Up the first again, the right button's menu copies
# the poem to the desktop's clipboard, and Escape ends the program with exit code 0, the
# preferences written.
source "$(dirname "$0")/lib.sh"
start_display

# One poem of two pages, the second longer and wider than the first, and its index.
printf '@T Rain\r\nSoft rain\r\n@P\r\nsoft rain on the roof,\r\nsoft rain on the sea,\r\nsoft rain on me.\r\n' \
  >"$WORK/versola.dat"
printf '1\n\n0\n' >"$WORK/versola.idx"
printf 'Rain\nSoft rain\n\nsoft rain on the roof,\nsoft rain on the sea,\nsoft rain on me.\n' \
  >"$WORK/expected-copy"
start_versola

win=$(wait_window Versola)
wait_fitted "$win"
first_size="$WIDTH $HEIGHT"
wait_painted "$win" "$WORK/page1.png"

# Space: the second page, which is larger.
focus_window "$win"
xdotool key space
# shellcheck disable=SC2086
wait_resized "$win" $first_size
if [ "$WIDTH" -le "${first_size% *}" ] || [ "$HEIGHT" -le "${first_size#* }" ]; then
  fail "page 2 is $WIDTH x $HEIGHT, page 1 was $first_size"
fi
wait_painted "$win" "$WORK/page2.png"
same_pixels "$WORK/page1.png" "$WORK/page2.png" && fail "page 2 looks like page 1"

# Page Up: the first page again, pixel for pixel.
xdotool key Prior
# shellcheck disable=SC2086
wait_resized "$win" $WIDTH $HEIGHT
[ "$WIDTH $HEIGHT" = "$first_size" ] || fail "back on page 1 at $WIDTH x $HEIGHT, not $first_size"
wait_same_picture "$win" "$WORK/page1.png"

# The right button opens the menu at the pointer; its third item is Copy.
pointer_x=$((X + WIDTH / 2)) pointer_y=$((Y + HEIGHT / 2))
xdotool mousemove --sync $pointer_x $pointer_y click 3
menu=$(wait_popup)
client_geometry "$menu"
if [ $((X - pointer_x)) -lt 0 ] || [ $((X - pointer_x)) -gt 4 ] || [ $((Y - pointer_y)) -lt 0 ] ||
  [ $((Y - pointer_y)) -gt 4 ]; then
  fail "the menu is at $X,$Y, not at the pointer $pointer_x,$pointer_y"
fi
xdotool key Down Down Down Return
wait_clipboard "$WORK/expected-copy"

quit_with_escape "$win"
grep -q '^\[Versola\]' "$WININI" || fail "no [Versola] section in $(cat "$WININI" 2>&1)"
for line in "Font=Swiss" "TextSize=18" "X=0" "Y=0"; do
  grep -qx "$line" "$WININI" || fail "no line $line in: $(cat "$WININI")"
done
echo "PASS"
