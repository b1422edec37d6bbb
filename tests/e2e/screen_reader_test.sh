#!/usr/bin/env bash
# A screen reader's view of the real binary under openbox, through AT-SPI (a private session
# bus with the accessibility bus launcher): the main window is a frame named "Versola" holding
# the page as a document named by the poem's title, described by its page number, whose text is
# the page on show, without markup and with the continuation mark in words; after Space the
# next page's document takes the focus.
source "$(dirname "$0")/lib.sh"
command -v /usr/bin/python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: no python3-pyatspi"; exit 77; }
start_display
start_accessibility_bus

printf '@T Rain\r\n@A Anonymous\r\nSoft rain\r\n\r\non the roof,\r\n@P\r\nsoft rain on the sea.\r\n' \
  >"$WORK/versola.dat"
printf '1\n\n0\n' >"$WORK/versola.idx"
printf 'Rain\nAnonymous\nSoft rain\n\non the roof,\n(continued)\n' >"$WORK/page1.txt"
printf 'Rain (continued)\nsoft rain on the sea.\n' >"$WORK/page2.txt"
start_versola

win=$(wait_window Versola)
wait_fitted "$win"
focus_window "$win"
timeout 60 /usr/bin/python3 "$(dirname "$0")/read_page.py" "$WORK/page1.txt" space \
  "$WORK/page2.txt" Rain || fail "the screen reader's view: see above"

quit_with_escape "$win"
echo "PASS"
