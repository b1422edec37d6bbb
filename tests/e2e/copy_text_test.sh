#!/usr/bin/env bash
# The real binary's copy of a poem in mixed encodings, read back with xclip as any other
# program pastes it: a markup code whose removal takes the first byte of a UTF-8 character
# leaves that one byte as one character, and every other line copies as written, whether it
# is UTF-8 or Windows-1252.
source "$(dirname "$0")/lib.sh"
start_display

# A UTF-8 title, a comment "@ élan" (whose removal keeps the second byte of "é"), a UTF-8 line
# and a Windows-1252 line ("naïve" with the byte EF).
printf '@T \xc3\x89t\xc3\xa9\r\n@ \xc3\xa9lan\r\n\xc3\xa9t\xc3\xa9 caf\xc3\xa9\r\nna\xefve\r\n' \
  >"$WORK/versola.dat"
printf '1\n\n0\n' >"$WORK/versola.idx"
printf '\xc3\x89t\xc3\xa9\n\xc2\xa9lan\n\xc3\xa9t\xc3\xa9 caf\xc3\xa9\nna\xc3\xafve\n' \
  >"$WORK/expected-copy"
start_versola

win=$(wait_window Versola)
wait_fitted "$win"
wait_painted "$win" "$WORK/page.png"

# The right button's menu: its third item is Copy.
focus_window "$win"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
wait_popup >/dev/null
xdotool key Down Down Down Return
wait_clipboard "$WORK/expected-copy"

quit_with_escape "$win"
echo "PASS"
