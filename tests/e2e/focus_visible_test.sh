#!/usr/bin/env bash
# The keyboard focus is seen in a dialog, on the real binary under openbox: in the Search
# dialog the field has the focus and Ok is the default button; after Tab, Ok has the focus as
# well and must look otherwise than the default button alone; after another Tab, Cancel has it
# and the buttons look otherwise than before.
source "$(dirname "$0")/lib.sh"
start_display
two_page_collection
start_versola
win=$(wait_window Versola)
wait_fitted "$win"
focus_window "$win"
xdotool key s
dialog=$(wait_window "Versola Search")
focus_window "$dialog"

# The dialog's lower half, where its buttons are, into a file.
buttons_shot() {
  local width height
  client_shot "$dialog" "$WORK/dialog.png"
  width=$(identify -format %w "$WORK/dialog.png")
  height=$(identify -format %h "$WORK/dialog.png")
  convert "$WORK/dialog.png" -crop "${width}x$((height / 2))+0+$((height / 2))" +repage "$1"
}

# Waits until the buttons' picture has settled and differs from every picture named.
wait_buttons_unlike() {
  local picture=$1 previous="$WORK/previous.png" other settled
  shift
  for _ in $(seq 50); do
    buttons_shot "$picture"
    settled=0
    [ -f "$previous" ] && same_pixels "$picture" "$previous" && settled=1
    cp "$picture" "$previous"
    if [ $settled = 1 ]; then
      for other in "$@"; do
        same_pixels "$picture" "$other" && settled=0
      done
      [ $settled = 1 ] && { rm -f "$previous"; return 0; }
    fi
    sleep 0.1
  done
  fail "the buttons look as they did before ($(basename "$picture" .png) focused)"
}

wait_buttons_unlike "$WORK/field.png"
xdotool key Tab
wait_buttons_unlike "$WORK/ok.png" "$WORK/field.png"
xdotool key Tab
wait_buttons_unlike "$WORK/cancel.png" "$WORK/field.png" "$WORK/ok.png"

xdotool key space
for _ in $(seq 50); do
  xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done
quit_with_escape "$win"
echo "PASS"
