# Shared helpers of the end-to-end tests: a private X display with a window manager, the real
# binary started in a folder of its own, and looks at its windows from outside.
# Sourced by each *_test.sh, which gets the binary and the source folder as $1 and $2.
set -euo pipefail

VERSOLA=${1:?path of the versola binary}
SOURCE=${2:?source folder}
WORK=$(mktemp -d /tmp/versola-e2e-XXXXXX)
export WININI=$WORK/win.ini
export XDG_RUNTIME_DIR=$WORK/runtime
# Indexes that cannot be written beside their collections go to the test's own cache folder.
export XDG_CACHE_HOME=$WORK/cache
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
pids=()

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Starts Xvfb on a display it chooses itself (so tests running at once never share one); the
# screen is 1280x1024 unless a size such as 1024x768 is given.
start_xvfb() {
  local n="" size=${1:-1280x1024}
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    n=$(cat "$WORK/display" 2>/dev/null || true)
    [ -n "$n" ] && break
    sleep 0.1
  done
  [ -n "$n" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$n"
}

# Starts Xvfb as start_xvfb does, and openbox on it.
start_display() {
  start_xvfb "$@"
  # openbox names itself on the root window early and publishes its client list only once it
  # has finished starting; a window mapped in between may be left unmanaged, never shown. Under
  # load openbox may also fail to reach the new display at its first try.
  local wm
  for _ in 1 2 3; do
    openbox >"$WORK/openbox.log" 2>&1 &
    wm=$!
    pids+=("$wm")
    for _ in $(seq 50); do
      xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "^_NET_CLIENT_LIST(WINDOW)" && return 0
      running "$wm" || break
      sleep 0.1
    done
  done
  fail "openbox did not start: $(cat "$WORK/openbox.log")"
}

# Whether a process runs (and has not merely ended without being waited for).
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}

# Starts the binary in the work folder with the given arguments; its pid in $app_pid.
start_versola() {
  (cd "$WORK" && exec "$VERSOLA" "$@" >"$WORK/versola.log" 2>&1) &
  app_pid=$!
  pids+=($app_pid)
}

# Waits until a window with exactly this name is mapped; prints its id.
wait_window() {
  local name=$1 id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  fail "no window named $name"
}

# Answers the message box with this caption by pressing Enter in it; presses again only when
# the box is still there after a while, so no key reaches the next box.
answer_box() {
  local box
  box=$(wait_window "$1")
  for _ in $(seq 5); do
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    for _ in $(seq 20); do
      [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] && break
      sleep 0.1
    done
    xdotool key --clearmodifiers Return 2>/dev/null || true
    for _ in $(seq 30); do
      xwininfo -id "$box" 2>/dev/null | grep -q "IsViewable" || return 0
      sleep 0.1
    done
  done
  fail "the box $1 did not go away"
}

# Sets X, Y, WIDTH, HEIGHT to the client area of a window, in screen coordinates.
client_geometry() {
  local info
  info=$(xwininfo -id "$1")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# Waits until a window has been fitted to a page (larger than the start-up placeholder) and
# its size has settled; sets X, Y, WIDTH, HEIGHT like client_geometry.
wait_fitted() {
  local previous=""
  for _ in $(seq 100); do
    client_geometry "$1"
    if [ "$WIDTH" -gt 60 ] && [ "$HEIGHT" -gt 60 ] && [ "$previous" = "$X $Y $WIDTH $HEIGHT" ]; then
      return 0
    fi
    previous="$X $Y $WIDTH $HEIGHT"
    sleep 0.1
  done
  fail "the window was not fitted to a page"
}

# The window manager's frame extents of a window: "left right top bottom".
frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'
}

# Takes a screenshot of the whole screen into a PNG file.
screenshot() {
  import -window root "$1"
}

# The colour of a screen pixel of a screenshot as "r,g,b".
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Waits for the program to end and sets EXIT_CODE to its exit code.
wait_exit() {
  local waited=0
  while kill -0 "$app_pid" 2>/dev/null; do
    [ $waited -ge 100 ] && fail "the program did not end"
    sleep 0.1
    waited=$((waited + 1))
  done
  EXIT_CODE=0
  wait "$app_pid" || EXIT_CODE=$?
}

# Presses Escape in the program's window and waits until the program has ended with exit code 0.
quit_with_escape() {
  focus_window "$1"
  xdotool key Escape
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
}

# Clicks the close button of a window's frame, at the right end of its title bar.
click_close_button() {
  local id=$1 left right top bottom
  client_geometry "$id"
  read -r left right top bottom <<<"$(frame_extents "$id")"
  xdotool mousemove $((X + WIDTH + right - 10)) $((Y - top / 2)) click 1
}

# Waits until the managed window with exactly this name exists (mapped or iconic: the toolkit
# also keeps an unmanaged window of the same name); prints its id.
wait_managed_window() {
  local name=$1 id
  for _ in $(seq 100); do
    for id in $(xdotool search --name "^${name}\$" 2>/dev/null || true); do
      if xprop -id "$id" WM_STATE 2>/dev/null | grep -q "window state"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  fail "no managed window named $name"
}

# Waits until the window manager has a window in this state: Normal or Iconic.
wait_state() {
  local id=$1 state=$2
  for _ in $(seq 100); do
    xprop -id "$id" WM_STATE 2>/dev/null | grep -q "window state: $state" && return 0
    sleep 0.1
  done
  fail "window $id not $state: $(xprop -id "$id" WM_STATE 2>&1)"
}

# Waits until the program's popup menu is on the screen (an override-redirect window of the
# program's class); prints its id.
wait_popup() {
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --classname '^versola$' 2>/dev/null || true); do
      if xwininfo -id "$id" 2>/dev/null | grep -q "Override Redirect State: yes"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  fail "no popup menu appeared"
}

# Waits until a window's client area is no longer WIDTH x HEIGHT as given and has settled;
# sets X, Y, WIDTH, HEIGHT like client_geometry.
wait_resized() {
  local id=$1 old="$2 $3" previous=""
  for _ in $(seq 100); do
    client_geometry "$id"
    if [ "$WIDTH $HEIGHT" != "$old" ] && [ "$previous" = "$X $Y $WIDTH $HEIGHT" ]; then
      return 0
    fi
    previous="$X $Y $WIDTH $HEIGHT"
    sleep 0.1
  done
  fail "window $id kept its size $old"
}

# Takes a picture of a window's client area into a PNG file.
client_shot() {
  timeout 10 import -window "$1" "$2"
}

# Whether two pictures have the same pixels.
same_pixels() {
  [ "$(convert "$1" rgb:- | md5sum)" = "$(convert "$2" rgb:- | md5sum)" ]
}

# Waits until a window's client area shows the same pixels as a picture taken before.
wait_same_picture() {
  local id=$1 picture=$2
  for _ in $(seq 50); do
    client_shot "$id" "$WORK/now.png"
    same_pixels "$WORK/now.png" "$picture" && return 0
    sleep 0.1
  done
  fail "window $id does not show $picture again"
}

# Waits until the desktop's clipboard holds exactly the bytes of a file.
wait_clipboard() {
  local expected=$1
  for _ in $(seq 50); do
    timeout 5 xclip -o -selection clipboard >"$WORK/clipboard" 2>/dev/null || true
    cmp -s "$WORK/clipboard" "$expected" && return 0
    sleep 0.1
  done
  fail "the clipboard holds $(od -c "$WORK/clipboard" | head -5), not $(od -c "$expected" | head -5)"
}

# Waits until a window has the keyboard focus.
wait_focus() {
  for _ in $(seq 50); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "window $1 did not get the focus"
}

# Gives a window the keyboard focus through the window manager, so that keys typed reach it.
focus_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  wait_focus "$1"
}

# Waits until a window shows a framed page (the dark grey bar in the middle of its top edge)
# and the picture has settled; leaves the picture in a PNG file.
wait_painted() {
  local id=$1 picture=$2 width
  for _ in $(seq 50); do
    client_shot "$id" "$WORK/now.png"
    width=$(identify -format %w "$WORK/now.png")
    if [ "$(pixel "$WORK/now.png" $((width / 2)) 4)" = "128,128,128" ] && [ -f "$picture" ] &&
      same_pixels "$WORK/now.png" "$picture"; then
      return 0
    fi
    cp "$WORK/now.png" "$picture"
    sleep 0.1
  done
  fail "window $id shows no settled page"
}

# Waits until the program's output has at least this many lines that match an extended regular
# expression (for example lines of the message trace).
wait_output_lines() {
  local pattern=$1 count=$2
  for _ in $(seq 100); do
    [ "$(grep -cE "$pattern" "$WORK/versola.log" || true)" -ge "$count" ] && return 0
    sleep 0.1
  done
  fail "fewer than $count lines like '$pattern' in: $(cat "$WORK/versola.log")"
}

# Moves a window's client area to x, y as the user would, and waits until the program has taken
# the move as the user's (its trace, WIN16_TRACE=move, says so): while
# it may still be waiting for the window manager's answer to its last fit, a move counts as the
# desktop's, so the move is made again until one counts. Sets X, Y, WIDTH, HEIGHT.
move_as_user() {
  local id=$1 x=$2 y=$3 before
  for attempt in $(seq 30); do
    if [ "$attempt" -gt 1 ]; then
      xdotool windowmove "$id" $((x + 1)) "$y"
      wait_geometry_at "$id" $((x + 1)) "$y"
    fi
    before=$(grep -c '^move .* user$' "$WORK/versola.log" || true)
    xdotool windowmove "$id" "$x" "$y"
    wait_geometry_at "$id" "$x" "$y"
    for _ in $(seq 10); do
      [ "$(grep -c '^move .* user$' "$WORK/versola.log" || true)" -gt "$before" ] && return 0
      sleep 0.1
    done
  done
  fail "no move of the window was taken as the user's"
}

# Waits until a window's client area is at x, y; sets X, Y, WIDTH, HEIGHT.
wait_geometry_at() {
  for _ in $(seq 50); do
    client_geometry "$1"
    [ "$X $Y" = "$2 $3" ] && return 0
    sleep 0.1
  done
  fail "the window did not move to $2,$3: at $X,$Y"
}

# Writes a collection of one poem of two pages, the second longer and wider than the first, and
# its index, into the work folder; and what its copy on the clipboard reads, as expected-copy.
two_page_collection() {
  printf '@T Rain\r\nSoft rain\r\n@P\r\nsoft rain on the roof,\r\nsoft rain on the sea,\r\nsoft rain on me.\r\n' \
    >"$WORK/versola.dat"
  printf '1\n\n0\n' >"$WORK/versola.idx"
  printf 'Rain\nSoft rain\n\nsoft rain on the roof,\nsoft rain on the sea,\nsoft rain on me.\n' \
    >"$WORK/expected-copy"
}

# Starts a private D-Bus session bus and the accessibility bus on it, and has the toolkit
# offer the program to screen readers; skips the test (exit 77) without the tools.
start_accessibility_bus() {
  local launcher=/usr/libexec/at-spi-bus-launcher
  for tool in dbus-daemon "$launcher"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$WORK/bus" 4>"$WORK/bus.pid"
  pids+=("$(cat "$WORK/bus.pid")")
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$WORK/bus")
  export DBUS_SESSION_BUS_ADDRESS
  "$launcher" --launch-immediately >"$WORK/launcher.log" 2>&1 &
  pids+=($!)
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
}

# Starts the Orca screen reader on the accessibility bus with preferences of its own and its
# debug log in $WORK/orca.log, and waits until it has started; skips the test without it.
# - Orca will not start while another Orca of the same user runs anywhere (it asks pgrep), and
#   on its way out kills the others: tests run at once, each with its own buses, so this Orca
#   is given a pgrep that finds none.
# - The log is written to a terminal (script), so that every line reaches the file as it is
#   written.
start_orca() {
  local orca
  command -v orca >/dev/null || { echo "SKIP: orca is not installed"; exit 77; }
  command -v script >/dev/null || { echo "SKIP: script is not installed"; exit 77; }
  mkdir -p "$WORK/orca/bin" "$WORK/orca/prefs" "$WORK/orca/config" "$WORK/orca/data"
  printf '#!/bin/sh\nexit 1\n' >"$WORK/orca/bin/pgrep"
  chmod +x "$WORK/orca/bin/pgrep"
  PATH=$WORK/orca/bin:$PATH XDG_CONFIG_HOME=$WORK/orca/config XDG_DATA_HOME=$WORK/orca/data \
    script -qfec "orca -u '$WORK/orca/prefs' --debug-file /dev/tty" "$WORK/orca.log" \
    >/dev/null 2>&1 </dev/null &
  orca=$!
  pids+=("$orca")
  for _ in $(seq 200); do
    grep -q "ORCA: Startup complete" "$WORK/orca.log" 2>/dev/null && return 0
    running "$orca" || break
    sleep 0.1
  done
  fail "Orca did not start: $(tail -20 "$WORK/orca.log")"
}

# What Orca has spoken so far, one utterance a line.
spoken() {
  tr -d '\r' <"$WORK/orca.log" | sed -n "s/.*SPEECH OUTPUT: '\(.*\)' *{.*/\1/p"
}

# Waits until Orca has spoken, after its first N utterances, one that matches an extended
# regular expression (for up to 30 seconds: a loaded machine slows Orca down, and the wait ends
# as soon as it speaks); sets SAID to the number of utterances up to and with that one.
wait_spoken() {
  local pattern=$1 after=${2:-0} at
  for _ in $(seq 300); do
    at=$(spoken | tail -n +$((after + 1)) | grep -nE -m1 "$pattern" | cut -d: -f1 || true)
    if [ -n "$at" ]; then
      SAID=$((after + at))
      return 0
    fi
    sleep 0.1
  done
  fail "Orca did not say /$pattern/; it said: $(spoken | tail -n +$((after + 1)) | head -20)"
}

# Starts Xvfb as start_xvfb does, and on it the window manager named (openbox, fluxbox or
# icewm), with a home folder of its own for its settings; returns once it manages windows and
# has published the work area its panels leave.
start_window_manager() {
  local name=$1 wm
  shift
  start_xvfb "$@"
  mkdir -p "$WORK/home"
  for _ in 1 2 3; do
    HOME=$WORK/home "$name" >"$WORK/$name.log" 2>&1 &
    wm=$!
    pids+=("$wm")
    for _ in $(seq 50); do
      if xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "^_NET_CLIENT_LIST(WINDOW)" &&
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q "^_NET_WORKAREA(CARDINAL)"; then
        return 0
      fi
      running "$wm" || break
      sleep 0.1
    done
  done
  fail "$name did not start: $(cat "$WORK/$name.log")"
}

# Asks the window manager to add a state to a window (maximized_vert,maximized_horz or
# fullscreen, as wmctrl names them), then waits until it has handled the request: it handles
# requests in order, so once a later request for a marker state (above or sticky, one that
# leaving full-screen or maximized does not undo under that window manager) shows in the
# window's state, this one has been handled too.
ask_window_state() {
  local id=$1 state=$2 marker=$3
  wmctrl -i -r "$id" -b "remove,$marker"
  wmctrl -i -r "$id" -b "add,$state"
  wmctrl -i -r "$id" -b "add,$marker"
  for _ in $(seq 100); do
    xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -qi "_NET_WM_STATE_$marker" && return 0
    sleep 0.1
  done
  fail "the window manager did not handle a request for window $id"
}

# Waits until a window's client area is WIDTH x HEIGHT as given, with no maximized or
# full-screen state, and stays so for half a second (the program answers what the window
# manager did at once).
wait_kept_size() {
  local id=$1 size="$2 $3" held=0
  for _ in $(seq 100); do
    client_geometry "$id"
    if [ "$WIDTH $HEIGHT" = "$size" ] &&
      ! xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -qE 'MAXIMIZED|FULLSCREEN'; then
      held=$((held + 1))
      [ "$held" -ge 5 ] && return 0
    else
      held=0
    fi
    sleep 0.1
  done
  fail "window $id is ${WIDTH}x$HEIGHT ($(xprop -id "$id" _NET_WM_STATE)), not its page's $2x$3"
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
