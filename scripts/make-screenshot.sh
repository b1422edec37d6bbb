#!/usr/bin/env bash
# Makes desktop/screenshot.png, the picture of Versola at the top of the README and in the
# desktop's software centre: a real run of the program on the sample collection under Xvfb and
# openbox, the poem "A Red, Red Rose" found with the search, and the window with its frame cut
# out of the screen. Builds the program first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-debian.sh" test
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target versola
source "$top/tests/e2e/lib.sh" "$top/build/versola" "$top"
start_display

cp "$top/samples/versola.dat" "$WORK/"
start_versola
answer_box Error
answer_box Notification
win=$(wait_window Versola)
wait_fitted "$win"
focus_window "$win"
xdotool key s
dialog=$(wait_window "Versola Search")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool type --delay 20 "red, red rose"
xdotool key Return
wait_resized "$win" "$WIDTH" "$HEIGHT"
wait_painted "$win" "$WORK/page.png"
xdotool mousemove 0 0
focus_window "$win"
sleep 0.5

client_geometry "$win"
read -r left right top_edge bottom <<<"$(frame_extents "$win")"
screenshot "$WORK/screen.png"
convert "$WORK/screen.png" -crop \
  "$((WIDTH + left + right))x$((HEIGHT + top_edge + bottom))+$((X - left))+$((Y - top_edge))" \
  +repage -strip "$top/desktop/screenshot.png"
echo "Wrote $top/desktop/screenshot.png ($(identify -format '%w x %h' "$top/desktop/screenshot.png"))"
