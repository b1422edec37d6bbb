#!/usr/bin/env bash
# The real binary on an X display: it opens a window named "Versola" whose client area is the
# framed page, and the window manager's close button ends it with exit code 0, the preferences
# written.
source "$(dirname "$0")/lib.sh"
start_display

cp "$SOURCE/samples/versola.dat" "$WORK/"
export WIN16_TRACE=message
start_versola

# First start: no index yet, so the error box and then the notice; Enter answers each.
answer_box Error
answer_box Notification

win=$(wait_window Versola)
wait_fitted "$win"
wait_painted "$win" "$WORK/page.png"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] || fail "window off screen at $X,$Y"
screenshot "$WORK/shot.png"
cp "$WORK/shot.png" /tmp/versola-e2e-close-button.png

# The client area is exactly the page: dark grey frame bars at its four edges, the grey page
# inside, and the window's own pixels end where the bars end.
mid_x=$((X + WIDTH / 2)) mid_y=$((Y + HEIGHT / 2))
for point in "$mid_x $((Y + 4))" "$mid_x $((Y + HEIGHT - 5))" "$((X + 4)) $mid_y" \
             "$((X + WIDTH - 5)) $mid_y"; do
  # shellcheck disable=SC2086
  [ "$(pixel "$WORK/shot.png" $point)" = "128,128,128" ] || fail "no frame bar at $point"
done
[ "$(pixel "$WORK/shot.png" $((X + 25)) $mid_y)" = "192,192,192" ] || fail "no grey page"
[ -s "$WORK/versola.idx" ] || fail "no index file written"

click_close_button "$win"
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"

# The close button arrived as the system command SC_CLOSE, then WM_CLOSE destroyed the window.
grep -qE '^message 0x[0-9A-F]{4} WM_SYSCOMMAND 0xF060 ' "$WORK/versola.log" ||
  fail "no SC_CLOSE in the message trace"
grep -qE '^message 0x[0-9A-F]{4} WM_PAINT ' "$WORK/versola.log" || fail "no WM_PAINT traced"

grep -q '^\[Versola\]' "$WININI" || fail "no [Versola] section in $(cat "$WININI")"
for line in "Font=Swiss" "TextSize=18" "X=0" "Y=0"; do
  grep -qx "$line" "$WININI" || fail "no line $line in: $(cat "$WININI")"
done
echo "PASS"
