#!/usr/bin/env bash
# The real binary on an X display: Backspace and Alt+Left go back through the poems shown and
# Space forward again (each copy of the poem shown, in the clipboard trace, tells which); Ctrl+O
# opens the file dialog, a path typed into it and Return open another collection, whose poem is
# shown; Escape ends the program with the collection remembered, and the next start from the
# launcher shows that collection.
source "$(dirname "$0")/lib.sh"
start_display
export XDG_DATA_HOME=$WORK/data

# The collection of the current folder, of 30 poems, and another one elsewhere, of one.
: >"$WORK/versola.dat"
printf '30\n\n' >"$WORK/versola.idx"
for n in $(seq 30); do
  [ "$n" = 1 ] || printf '#\r\n' >>"$WORK/versola.dat"
  stat -c '%s' "$WORK/versola.dat" >>"$WORK/versola.idx"
  printf '@T Poem %s\r\nLine %s.\r\n' "$n" "$n" >>"$WORK/versola.dat"
done
# Files not written during the run, as a collection's are: the index is then read an entry at a
# time from its file.
touch -d '1 hour ago' "$WORK/versola.dat" "$WORK/versola.idx"
mkdir -p "$WORK/other poems"
printf '@T Love\r\nMy love is like a red, red rose,\r\nthat is newly sprung in June.\r\n' \
  >"$WORK/other poems/love.dat"
printf '1\n\n0\n' >"$WORK/other poems/love.idx"
printf 'Love\nMy love is like a red, red rose,\nthat is newly sprung in June.\n' >"$WORK/love-copy"

# Copies the poem shown with the popup menu's third item, Copy. (The pointer may be in the middle
# of the window already, from the run before: a move that waits until the pointer has moved
# would wait in vain.)
copy_with_popup() {
  client_geometry "$1"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
  wait_popup >/dev/null
  xdotool key Down Down Down Return
}

# Copies the poem shown and waits until the clipboard holds the text of the file given.
copy_and_expect() {
  copy_with_popup "$1"
  wait_clipboard "$2"
}

# Copies the poem shown, and prints the copy's line of the clipboard trace, the count-th.
copy_poem() {
  local count=$2
  copy_with_popup "$1"
  wait_output_lines '^clipboard ' "$count"
  grep '^clipboard ' "$WORK/versola.log" | sed -n "${count}s/^clipboard //p"
}

# Presses a key in the program's window.
press() {
  focus_window "$1"
  xdotool key "$2"
}

export WIN16_TRACE=clipboard
start_versola
win=$(wait_window Versola)
wait_fitted "$win"
# Three poems shown, then back twice and forward once.
poem0=$(copy_poem "$win" 1)
press "$win" space
poem1=$(copy_poem "$win" 2)
press "$win" space
poem2=$(copy_poem "$win" 3)
press "$win" BackSpace
[ "$(copy_poem "$win" 4)" = "$poem1" ] || fail "Backspace did not show $poem1 again"
press "$win" alt+Left
[ "$(copy_poem "$win" 5)" = "$poem0" ] || fail "Alt+Left did not show $poem0 again"
press "$win" space
[ "$(copy_poem "$win" 6)" = "$poem1" ] || fail "Space did not show $poem1 again"
echo "shown: $poem0, $poem1, $poem2; back to $poem1 and $poem0, forward to $poem1"
wait_fitted "$win"
shown_size="$WIDTH $HEIGHT"

focus_window "$win"
xdotool key ctrl+o
dialog=$(wait_window "Open collection")
focus_window "$dialog"
xdotool type --delay 20 "$WORK/other poems/love.dat"
accept_dialog "$dialog"
# shellcheck disable=SC2086
wait_resized "$win" $shown_size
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
