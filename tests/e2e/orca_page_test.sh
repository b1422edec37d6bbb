#!/usr/bin/env bash
# What a blind user hears of the pages, with the Orca screen reader running beside the real
# binary under openbox (a private session bus, the accessibility bus, Orca's speech taken from
# its debug log): at start Orca reads the first line of the first page, after Space the first
# line of the next page, after Page Up the first page's again, each with the page's number; and
# Down, moving the caret, reads the next line.
source "$(dirname "$0")/lib.sh"
start_display
start_accessibility_bus
start_orca

printf '@T Soft Rain\r\n@A Anonymous\r\nfalling on the roof,\r\n@P\r\nfalling on the sea.\r\n' \
  >"$WORK/versola.dat"
printf '1\n\n0\n' >"$WORK/versola.idx"
start_versola
win=$(wait_window Versola)

wait_spoken "document frame Soft Rain\.?$"
wait_spoken "^page 1 of 2" "$SAID"
focus_window "$win"
xdotool key space
wait_spoken "document frame Soft Rain \(continued\)\.?$" "$SAID"
wait_spoken "^page 2 of 2" "$SAID"
xdotool key Prior
wait_spoken "document frame Soft Rain\.?$" "$SAID"
# Orca's caret navigation: Down reads the next line, the author's.
xdotool key Down
wait_spoken "^Anonymous\.?$" "$SAID"

quit_with_escape "$win"
echo "PASS"
