#!/usr/bin/env bash
# The real binary on a screen scaled to twice the size (QT_SCALE_FACTOR=2 under Xvfb): the
# window has twice the device pixels of the same page at ratio 1, its frame is symmetric in
# whole device pixels, its ornaments are the 64-pixel art and its text is drawn at the device
# size (hidpi_check.py looks at the picture).
source "$(dirname "$0")/lib.sh"
start_display 2560x2048

printf '@T A Red, Red Rose\r\n@A Robert Burns\r\n\r\nO my Luve is like a red, red rose\r\n' \
  >"$WORK/versola.dat"
printf 'That\xe2\x80\x99s newly sprung in June;\r\nO my Luve is like the melody\r\n' \
  >>"$WORK/versola.dat"
printf 'That\xe2\x80\x99s sweetly play\xe2\x80\x99d in tune.\r\n' >>"$WORK/versola.dat"
printf '1\n\n0\n' >"$WORK/versola.idx"

# Shows the page at a scale; leaves the client area's size in WIDTH and HEIGHT and its picture
# in $WORK/page-<scale>.png, then quits.
show_page() {
  printf '[Versola]\nFont=Swiss\nTextSize=18\nX=40\nY=40\n' >"$WININI"
  export QT_SCALE_FACTOR=$1
  start_versola
  win=$(wait_window Versola)
  wait_fitted "$win"
  xdotool mousemove 0 0
  wait_painted "$win" "$WORK/page-$1.png"
  quit_with_escape "$win"
}

show_page 1
single="$WIDTH $HEIGHT"
show_page 2
[ "$WIDTH $HEIGHT" = "$(awk '{print 2 * $1, 2 * $2}' <<<"$single")" ] ||
  fail "the page is $WIDTH x $HEIGHT device pixels at ratio 2, $single at ratio 1"
python3 "$SOURCE/tests/e2e/hidpi_check.py" "$WORK/page-2.png" "$SOURCE/resources/icons" ||
  fail "the page at ratio 2 is not drawn at device resolution"
echo "PASS"
