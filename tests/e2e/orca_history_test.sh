#!/usr/bin/env bash
# What a blind user hears of going back and of opening another collection, with the Orca screen
# reader running beside the real binary under openbox: Backspace reads the poem before; the
# popup menu's two new items are read by their text, the key after it apart, never with the key
# column's tab; Ctrl+O's file dialog by its name; and the other collection's page once a path
# typed into it is opened, as the window takes the focus back.
source "$(dirname "$0")/lib.sh"
start_display
start_accessibility_bus
start_orca

printf '@T Rain\r\nSoft rain on the roof.\r\n' >"$WORK/versola.dat"
printf '1\n\n0\n' >"$WORK/versola.idx"
mkdir -p "$WORK/other"
printf '@T Love\r\nMy love is like a red, red rose.\r\n' >"$WORK/other/love.dat"
printf '1\n\n0\n' >"$WORK/other/love.idx"
start_versola
win=$(wait_window Versola)
wait_spoken "document frame Rain\.?$"
focus_window "$win"
# The collection has one poem: Space shows it again as a new page, Backspace the one before.
xdotool key space
wait_spoken "document frame Rain\.?$" "$SAID"
xdotool key BackSpace
wait_spoken "document frame Rain\.?$" "$SAID"

xdotool key shift+F10
wait_popup >/dev/null
xdotool key Down Down Down Down
wait_spoken "^Previous poem" "$SAID"
xdotool key Down
wait_spoken "^Open collection" "$SAID"
if spoken | grep -q $'\t'; then
  fail "Orca read the key column's tab: $(spoken | tail -n +"$SAID")"
fi
xdotool key Escape
focus_window "$win"

xdotool key ctrl+o
dialog=$(wait_window "Open collection")
wait_spoken "Open collection" "$SAID"
focus_window "$dialog"
xdotool type --delay 20 "$WORK/other/love.dat"
accept_dialog "$dialog"
wait_spoken "document frame Love\.?$" "$SAID"
quit_with_escape "$win"
echo "PASS"
