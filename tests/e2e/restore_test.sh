#!/usr/bin/env bash
# Started minimized, the real binary shows no poem; each restore from the icon through the
# window manager turns the page: the first restore shows the first page of a poem, the next one
# (on a page that ends in a page break) the second page, and the one after that, on the last
# page, a new poem (here the same one again). Each time the window is fitted and has the focus.
source "$(dirname "$0")/lib.sh"
start_display

printf '@T Rain\r\nSoft rain\r\n@P\r\nsoft rain on the roof,\r\nsoft rain on the sea,\r\nsoft rain on me.\r\n' \
  >"$WORK/versola.dat"
printf '1\n\n0\n' >"$WORK/versola.idx"
export WIN16_TRACE=message
start_versola -iconic

win=$(wait_managed_window Versola)
wait_state "$win" Iconic
client_geometry "$win"
[ "$WIDTH" -le 60 ] || fail "fitted to a poem while minimized: $WIDTH x $HEIGHT"

# Restores the window from its icon and waits until it is fitted to another page.
restore() {
  wmctrl -i -a "$win"
  wait_state "$win" Normal
  # shellcheck disable=SC2086
  wait_resized "$win" $WIDTH $HEIGHT
  wait_focus "$win"
}

# Minimizes the window and waits until the program has been told (the system command
# SC_MINIMIZE), as a user would before restoring it again.
minimizations=0
minimize() {
  xdotool windowminimize "$win"
  wait_state "$win" Iconic
  minimizations=$((minimizations + 1))
  wait_output_lines '^message 0x[0-9A-F]{4} WM_SYSCOMMAND 0xF020 ' $minimizations
}

restore
first_size="$WIDTH $HEIGHT"
wait_painted "$win" "$WORK/page1.png"

minimize
restore
[ "$HEIGHT" -gt "${first_size#* }" ] || fail "page 2 is $WIDTH x $HEIGHT, page 1 was $first_size"
wait_painted "$win" "$WORK/page2.png"
same_pixels "$WORK/page1.png" "$WORK/page2.png" && fail "the restore did not turn the page"

minimize
restore
[ "$WIDTH $HEIGHT" = "$first_size" ] || fail "not page 1 again but $WIDTH x $HEIGHT"
wait_same_picture "$win" "$WORK/page1.png"

# Each restore came from the window manager as the system command SC_RESTORE.
[ "$(grep -cE '^message 0x[0-9A-F]{4} WM_SYSCOMMAND 0xF120 ' "$WORK/versola.log")" = 3 ] ||
  fail "not three SC_RESTORE in: $(grep WM_SYSCOMMAND "$WORK/versola.log")"

wmctrl -i -c "$win"
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "PASS"
