#!/usr/bin/env bash
# The real binary given a collection on its command line, as a shell or a file manager gives
# it: a folder with a blank in its name, a data file with its own index, a data file in a
# folder 150 characters deep, a data file not named *.dat (read as it is, its index beside it
# as <name>.idx), and a path that leads nowhere, whose messages name the files looked for while
# nothing is written anywhere.
source "$(dirname "$0")/lib.sh"
start_display
export WIN16_TRACE=msgbox

mkdir "$WORK/my poems"
printf '@T Rain\r\nSoft rain on the roof.\r\n' >"$WORK/my poems/versola.dat"
printf '@T Snow\r\nWhite fields.\r\n#\r\n@T Ice\r\nClear.\r\n' >"$WORK/my poems/love.dat"

# Waits for the window (fitted to a page unless told "empty"), closes it and checks the exit
# code.
see_a_page_and_close() {
  local win
  win=$(wait_window Versola)
  [ "${1:-}" = empty ] || wait_fitted "$win"
  focus_window "$win"
  xdotool key Escape
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
}

# Opens a collection that has no index yet: the index is built, and a page shows.
open_new_collection() {
  start_versola "$1"
  answer_box Error
  answer_box Notification
  see_a_page_and_close
}

open_new_collection "$WORK/my poems"
[ "$(tr '\n' ' ' <"$WORK/my poems/versola.idx")" = "1  0 " ] ||
  fail "versola.idx: $(od -c "$WORK/my poems/versola.idx")"

open_new_collection "$WORK/my poems/love.dat"
[ "$(tr -d '\r' <"$WORK/my poems/love.idx" | tr '\n' ' ')" = "2  0 27 " ] ||
  fail "love.idx: $(od -c "$WORK/my poems/love.idx")"

deep=$WORK/deep/$(printf 'a%.0s' {1..70})/$(printf 'b%.0s' {1..74})
[ "${#deep}" -gt 150 ] || fail "the deep folder is only ${#deep} characters"
mkdir -p "$deep"
printf '@T Snow\r\nWhite fields.\r\n#\r\n@T Ice\r\nClear.\r\n' >"$deep/love.dat"
printf '@T Snow\r\nWhite fields.\r\n#\r\n@T Ice\r\nClear.\r\n' >"$deep/poems.txt"
open_new_collection "$deep/love.dat"
[ "$(tr -d '\r' <"$deep/love.idx" | tr '\n' ' ')" = "2  0 27 " ] ||
  fail "love.idx in the deep folder: $(od -c "$deep/love.idx")"
open_new_collection "$deep/poems.txt"
[ "$(tr -d '\r' <"$deep/poems.txt.idx" | tr '\n' ' ')" = "2  0 27 " ] ||
  fail "poems.txt.idx: $(ls -A "$deep")"
[ "$(ls -A "$deep" | tr '\n' ' ')" = "love.dat love.idx poems.txt poems.txt.idx " ] ||
  fail "the deep folder holds $(ls -A "$deep")"

before=$(cd "$WORK" && find . | sort)
start_versola "$WORK/gone/love.dat"
answer_box Error
answer_box Error
see_a_page_and_close empty
grep -qF "Poetry data file $WORK/gone/love.dat not found" "$WORK/versola.log" ||
  fail "the message does not name the file: $(cat "$WORK/versola.log")"
after=$(cd "$WORK" && find . | sort | grep -v -e '^./versola.log$' -e '^./win.ini' -e '^./now.png$')
[ "$after" = "$(grep -v -e '^./versola.log$' -e '^./win.ini' -e '^./now.png$' <<<"$before")" ] ||
  fail "files changed: $(diff <(echo "$before") <(echo "$after"))"
echo "PASS"
