#!/usr/bin/env bash
# The real binary on an X display: Ctrl+O opens the file dialog, a path typed into it and
# Return open another collection, whose poem is shown (its copy on the clipboard tells which);
# Escape ends the program with the collection remembered, and the next start from the launcher
# shows that collection.
source "$(dirname "$0")/lib.sh"
start_display
export XDG_DATA_HOME=$WORK/data

# The collection of the current folder, and another one elsewhere, each of one poem.
printf '@T Rain\r\nSoft rain on the roof.\r\n' >"$WORK/versola.dat"
printf '1\n\n0\n' >"$WORK/versola.idx"
mkdir -p "$WORK/other poems"
printf '@T Love\r\nMy love is like a red, red rose,\r\nthat is newly sprung in June.\r\n' \
  >"$WORK/other poems/love.dat"
printf '1\n\n0\n' >"$WORK/other poems/love.idx"
printf 'Rain\nSoft rain on the roof.\n' >"$WORK/rain-copy"
printf 'Love\nMy love is like a red, red rose,\nthat is newly sprung in June.\n' >"$WORK/love-copy"

# Copies the poem shown with the popup menu's third item, Copy, and waits until the clipboard
# holds the text of the file given. (The pointer may be in the middle of the window already, from
# the run before: a move that waits until the pointer has moved would wait in vain.)
copy_and_expect() {
  local win=$1 expected=$2
  client_geometry "$win"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
  wait_popup >/dev/null
  xdotool key Down Down Down Return
  wait_clipboard "$expected"
}

# Presses Return in a dialog until it is gone (a completion list of the name field may take
# the first press).
accept_dialog() {
  local dialog=$1
  for _ in $(seq 5); do
    xdotool key --clearmodifiers Return
    for _ in $(seq 30); do
      xwininfo -id "$dialog" 2>/dev/null | grep -q "IsViewable" || return 0
      sleep 0.1
    done
  done
  fail "the dialog did not close"
}

start_versola
win=$(wait_window Versola)
wait_fitted "$win"
copy_and_expect "$win" "$WORK/rain-copy"
rain_size="$WIDTH $HEIGHT"

focus_window "$win"
xdotool key ctrl+o
dialog=$(wait_window "Open collection")
focus_window "$dialog"
xdotool type --delay 20 "$WORK/other poems/love.dat"
accept_dialog "$dialog"
# shellcheck disable=SC2086
wait_resized "$win" $rain_size
copy_and_expect "$win" "$WORK/love-copy"

quit_with_escape "$win"
grep -qx "Collection=$WORK/other poems/love.dat" "$WININI" ||
  fail "the collection is not remembered: $(cat "$WININI")"

start_versola --launcher
win=$(wait_window Versola)
wait_fitted "$win"
copy_and_expect "$win" "$WORK/love-copy"
quit_with_escape "$win"
[ ! -e "$XDG_DATA_HOME/versola" ] || fail "the launcher made its own folder instead"
echo "PASS"
