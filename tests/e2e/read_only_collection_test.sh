#!/usr/bin/env bash
# The real binary on a collection in a read-only mount (a bind mount remounted read-only in a
# mount namespace of the test's own): the index that cannot be written beside the data file is
# compiled into the user's cache folder and the poems show, with no "cannot be created" box;
# the next start takes that index with no box at all; after the data file is edited the index
# is compiled anew with no more than "Poetry index compiled.". Nothing is written in the mount.
source "$(dirname "$0")/lib.sh"
start_display
export WIN16_TRACE=msgbox

mkdir "$WORK/poems" "$WORK/mount"
printf '@T Rain\r\nSoft rain.\r\n#\r\n@T Snow\r\nWhite fields.\r\n' >"$WORK/poems/versola.dat"

# Starts the binary on the folder seen through the read-only mount.
start_read_only() {
  local as_root=()
  [ "$(id -u)" = 0 ] || as_root=(--map-root-user)
  (cd "$WORK" && exec unshare --mount --propagation private "${as_root[@]}" sh -c \
    'mount --bind "$1" "$2" && mount -o remount,bind,ro "$2" && touch "$2/x" 2>/dev/null &&
     exit 9; exec "$3" "$2"' sh "$WORK/poems" "$WORK/mount" "$VERSOLA" >"$WORK/versola.log" 2>&1) &
  app_pid=$!
  pids+=($app_pid)
}

# Waits for a page, closes the window and checks the exit code.
see_a_page_and_close() {
  local win
  win=$(wait_window Versola)
  wait_fitted "$win"
  focus_window "$win"
  xdotool key Escape
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE: $(cat "$WORK/versola.log")"
}

# The boxes the last run showed, one caption and text a line.
boxes_shown() {
  grep '^msgbox' "$WORK/versola.log" | sed 's/^msgbox *//' || true
}

# The index files in the cache folder.
cache_index() {
  cat "$XDG_CACHE_HOME"/versola/*.idx 2>/dev/null | tr '\n' ' '
}

start_read_only
answer_box Error
answer_box Notification
see_a_page_and_close
! grep -q 'cannot be' "$WORK/versola.log" || fail "a box said: $(boxes_shown)"
grep -q 'Index file not found; will compile new one' "$WORK/versola.log" ||
  fail "the boxes were: $(boxes_shown)"
[ "$(cache_index)" = "2  0 24 " ] || fail "the cache holds: $(ls -la "$XDG_CACHE_HOME/versola")"
[ "$(ls -A "$WORK/poems")" = versola.dat ] || fail "written in the mount: $(ls -A "$WORK/poems")"

start_read_only
see_a_page_and_close
[ -z "$(boxes_shown)" ] || fail "the second start said: $(boxes_shown)"

printf '#\r\n@T Mine\r\nMy own line.\r\n' >>"$WORK/poems/versola.dat"
start_read_only
answer_box Notification
see_a_page_and_close
[ "$(boxes_shown | wc -l)" = 1 ] && boxes_shown | grep -q 'Poetry index compiled.' ||
  fail "after the edit the boxes were: $(boxes_shown)"
[ "$(cache_index)" = "3  0 24 51 " ] || fail "the cache holds: $(cache_index)"
[ "$(ls -A "$WORK/poems")" = versola.dat ] || fail "written in the mount: $(ls -A "$WORK/poems")"
echo "PASS"
