#!/usr/bin/env bash
# The real binary on a 1024x768 screen, with a long poem from the sample collection at the
# largest text size: every page, framed by the window manager, lies wholly on the screen, and
# Space steps through them all and round to the poem again. A move of the window by the user is
# kept for the next page and saved at the end.
source "$(dirname "$0")/lib.sh"
start_display 1024x768

# The poem alone, and its index.
sed -n '/^@T The Charge of the Light Brigade/,/^#/p' "$SOURCE/samples/versola.dat" | sed '$d' \
  >"$WORK/versola.dat"
[ -s "$WORK/versola.dat" ] || fail "no Light Brigade in the sample collection"
printf '1\n\n0\n' >"$WORK/versola.idx"
printf '[Versola]\nTextSize=39\nX=100\nY=40\n' >"$WININI"
export WIN16_TRACE=move
start_versola

win=$(wait_window Versola)
wait_fitted "$win"
focus_window "$win"

# Fails unless the window, with its frame, lies inside the screen.
expect_on_screen() {
  local left right top bottom
  read -r left right top bottom <<<"$(frame_extents "$win")"
  if [ $((X - left)) -lt 0 ] || [ $((Y - top)) -lt 0 ] || [ $((X + WIDTH + right)) -gt 1024 ] ||
    [ $((Y + HEIGHT + bottom)) -gt 768 ]; then
    fail "$1: the window at $X,$Y, $WIDTH x $HEIGHT (frame $left $right $top $bottom) leaves the screen"
  fi
}

# Waits until the window shows a picture other than the one given, and it has settled.
wait_new_page() {
  for _ in $(seq 50); do
    client_shot "$win" "$WORK/now.png"
    if ! same_pixels "$WORK/now.png" "$1"; then
      wait_fitted "$win"
      wait_painted "$win" "$WORK/page.png"
      return 0
    fi
    sleep 0.1
  done
  fail "Space did not turn the page"
}

wait_painted "$win" "$WORK/first.png"
expect_on_screen "page 1"
pages=1
cp "$WORK/first.png" "$WORK/page.png"
while [ $pages -lt 20 ]; do
  xdotool key space
  wait_new_page "$WORK/page.png"
  same_pixels "$WORK/page.png" "$WORK/first.png" && break
  pages=$((pages + 1))
  expect_on_screen "page $pages"
done
[ $pages -ge 3 ] || fail "the poem was shown on $pages pages only"

# The user moves the window; the next page stays where they put it.
move_as_user "$win" 150 60
read -r left right top bottom <<<"$(frame_extents "$win")"
xdotool key space
wait_new_page "$WORK/page.png"
[ "$X $Y" = "150 60" ] || fail "the next page moved the window to $X,$Y"

xdotool key Escape
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
for line in "TextSize=39" "X=$((150 - left))" "Y=$((60 - top))"; do
  grep -qx "$line" "$WININI" || fail "no line $line in: $(cat "$WININI")"
done
echo "PASS: $pages pages"
