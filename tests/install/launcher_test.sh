#!/usr/bin/env bash
# The installed desktop entry as the desktop's launcher runs it, for a user who never ran
# Versola: its Exec line, started in the home folder with an empty data folder, makes the
# collection folder, copies the sample and the index installed with it, and shows a poem with
# no box at all, with the window's icon at every size and the class of the entry. The
# installed index holds the bytes the program's own "Compile index" writes for the sample. A
# second launch after the user edited versola.dat keeps the edit and compiles the index anew
# for it, saying only that it did; a third builds nothing. All are tried inside a desktop
# session's bus and with no session bus at all.
source "$(dirname "$0")/lib.sh"
start_display

install_into "$WORK/usr"
entry=$WORK/usr/share/applications/$APP_ID.desktop
read -r -a command <<<"$(exec_line "$entry")"
export PATH=$WORK/usr/bin:$PATH WIN16_TRACE=msgbox
unset WININI

# Starts the entry's command in the home folder, as a launcher does.
launch() {
  (cd "$HOME" && exec "${command[@]}" >"$WORK/versola.log" 2>&1) &
  app_pid=$!
  pids+=($app_pid)
}

# Shows the window, checks that it shows a page and closes it with Escape.
see_a_poem_and_close() {
  local win
  win=$(wait_window Versola)
  wait_fitted "$win"
  wait_painted "$win" "$WORK/page.png"
  [ "$(xprop -id "$win" WM_CLASS | sed 's/.*, "\(.*\)"/\1/')" = \
    "$(sed -n 's/^StartupWMClass=//p' "$entry")" ] || fail "WM_CLASS $(xprop -id "$win" WM_CLASS)"
  # The larger pictures are added once the page is on the screen.
  for _ in $(seq 100); do
    sizes=$(xprop -id "$win" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -dc '0-9 x\n' |
      sed 's/ x .*//' | sort -n | tr '\n' ' ')
    grep -qw -- 128 <<<"$sizes" && break
    sleep 0.05
  done
  for side in 16 22 24 32 48 64 128; do
    grep -qw -- "$side" <<<"$sizes" || fail "the window's icon has no $side-pixel picture: $sizes"
  done
  focus_window "$win"
  xdotool key Escape
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
}

# Gives the user a new, empty home folder.
new_home() {
  export HOME=$WORK/$1 XDG_DATA_HOME=$WORK/$1/data XDG_CONFIG_HOME=$WORK/$1/config
  mkdir -p "$HOME"
  folder=$XDG_DATA_HOME/versola
}

# Fails unless the home folder holds only what Versola makes there. Without a session bus,
# libdbus may start one of its own for the display (dbus-x11's autolaunch) and note its address
# under ~/.dbus; that folder is the bus library's, so it is passed over in that case alone.
expect_home_folder() {
  local held
  held=$(ls -A "$HOME" | tr '\n' ' ')
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    held=${held/.dbus /}
  fi
  [ "$held" = "config data " ] || fail "the home folder holds $(ls -A "$HOME")"
}

# The first launch and a second after the user's edit, in the current home folder.
first_and_second_launch() {
  launch
  see_a_poem_and_close
  ! grep -q '^msgbox' "$WORK/versola.log" || fail "the first launch said: $(cat "$WORK/versola.log")"
  cmp -s "$folder/versola.dat" "$SOURCE/samples/versola.dat" || fail "versola.dat is not the sample"
  cmp -s "$folder/versola.idx" "$WORK/usr/share/versola/versola.idx" ||
    fail "versola.idx is not the installed index"
  [ "$(head -1 "$folder/versola.idx")" = "$(($(grep -c '^#' "$folder/versola.dat") + 1))" ] ||
    fail "the index does not count the sample's poems: $(head -1 "$folder/versola.idx")"
  [ "$(ls -A "$folder" | tr '\n' ' ')" = "versola.dat versola.idx " ] ||
    fail "the folder holds $(ls -A "$folder")"
  [ "$(stat -c %a "$folder")" = 700 ] || fail "the folder is readable by others"
  expect_home_folder

  # The user adds a poem of their own; the next launch compiles the index anew for it, saying
  # only that it did.
  printf '#\r\n@T Mine\r\nMy own line.\r\n' >>"$folder/versola.dat"
  cp "$folder/versola.dat" "$WORK/users.dat"
  launch
  answer_box Notification
  see_a_poem_and_close
  [ "$(grep -c '^msgbox' "$WORK/versola.log")" = 1 ] &&
    grep -q 'Poetry index compiled.' "$WORK/versola.log" ||
    fail "the second launch said: $(cat "$WORK/versola.log")"
  cmp -s "$folder/versola.dat" "$WORK/users.dat" || fail "the user's versola.dat was changed"
  [ "$(head -1 "$folder/versola.idx")" = "$(($(grep -c '^#' "$folder/versola.dat") + 1))" ] ||
    fail "the index does not count the user's poem: $(head -1 "$folder/versola.idx")"
  cp -p "$folder/versola.idx" "$WORK/index.before"

  # A third launch with nothing changed compiles nothing and writes nothing.
  launch
  see_a_poem_and_close
  ! grep -q '^msgbox' "$WORK/versola.log" || fail "the third launch said: $(cat "$WORK/versola.log")"
  cmp -s "$folder/versola.idx" "$WORK/index.before" || fail "the index was rebuilt"
  [ ! "$folder/versola.idx" -nt "$WORK/index.before" ] || fail "the index was written again"
  [ "$(ls -A "$folder" | tr '\n' ' ')" = "versola.dat versola.idx " ] ||
    fail "the folder holds $(ls -A "$folder")"
}

# Inside a desktop session: the session's bus is there.
new_home with-bus
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$WORK/bus" 4>"$WORK/bus.pid"
pids+=("$(cat "$WORK/bus.pid")")
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$WORK/bus")
export DBUS_SESSION_BUS_ADDRESS
first_and_second_launch

# With no session bus at all.
unset DBUS_SESSION_BUS_ADDRESS
new_home without-bus
first_and_second_launch

# The installed index is what the program compiles for the sample when it has none.
mkdir "$WORK/compiled"
cp "$WORK/usr/share/versola/versola.dat" "$WORK/compiled/"
(cd "$WORK/compiled" && exec versola >"$WORK/versola.log" 2>&1) &
app_pid=$!
pids+=($app_pid)
answer_box Error
answer_box Notification
see_a_poem_and_close
cmp -s "$WORK/compiled/versola.idx" "$WORK/usr/share/versola/versola.idx" ||
  fail "the installed index differs from the one the program compiles"
echo "PASS"
