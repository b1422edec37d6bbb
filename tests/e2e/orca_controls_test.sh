#!/usr/bin/env bash
# What a blind user hears of the controls, with the Orca screen reader running beside the real
# binary under openbox: S opens the Search dialog, whose field Orca reads by its label; the box
# that a search finding nothing shows is read with its caption and text, and once it is
# answered the page is read again; Shift+F10 opens the popup menu, and Down reads its first item
# by its text, the key after it apart, never with the key column's tab.
source "$(dirname "$0")/lib.sh"
start_display
start_accessibility_bus
start_orca

two_page_collection
start_versola
win=$(wait_window Versola)
wait_spoken "document frame Rain\.?$"
focus_window "$win"

xdotool key s
wait_spoken "^Search string:? .*text" "$SAID"
dialog=$(wait_window "Versola Search")
# A string that no poem holds: the box that says so is read with its caption and its text, and
# when it is answered the page is read again as it takes the focus.
focus_window "$dialog"
xdotool type zzzz
xdotool key Return
wait_spoken "Notification" "$SAID"
wait_spoken "^Search string not found" "$SAID"
answer_box Notification
wait_spoken "document frame Rain\.?$" "$SAID"
focus_window "$win"

xdotool key shift+F10
wait_popup >/dev/null
xdotool key Down
wait_spoken "^Next poem/page" "$SAID"
if spoken | tail -n +"$SAID" | grep -q $'\t'; then
  fail "Orca read the key column's tab: $(spoken | tail -n +"$SAID")"
fi
xdotool key Escape

quit_with_escape "$win"
echo "PASS"
