# Shared helpers of the end-to-end tests on Wayland: weston nested in an X window (its x11
# back end, which gives it a seat with a keyboard and a pointer), so that keys and clicks typed
# into that window reach the program as real Wayland input and the pictures are weston's own.
# Sourced after lib.sh by the tests that run on Wayland.

# Skips the test (exit 77) where weston, its x11 back end or Qt's Wayland platform is missing.
require_weston() {
  for tool in Xvfb weston wl-paste xdotool convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  [ -n "$(find /usr/lib -path '*weston*' -name x11-backend.so -print -quit 2>/dev/null)" ] ||
    { echo "SKIP: weston's x11 back end is not installed"; exit 77; }
  [ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland*' -print -quit 2>/dev/null)" ] ||
    { echo "SKIP: Qt's Wayland platform is not installed"; exit 77; }
}

# Starts Xvfb and weston in it, on a screen of 1024x768; the X window that shows weston's
# screen in $output, its socket in $socket.
start_weston() {
  # The X screen is larger than weston's window, so that the pointer can wait outside it.
  start_xvfb 1280x1024
  xdotool mousemove 1279 1023
  # A plain background, no panel (its clock would change the pictures) and no animations.
  cat >"$WORK/weston.ini" <<'EOF'
[shell]
background-color=0xff204060
panel-position=none
startup-animation=none
close-animation=none
animation=none
focus-animation=none

[input-method]
path=
EOF
  socket=versola-$$
  # Under load weston's x11 back end may fail to reach the new X display at its first try
  # ("failed to create compositor backend"), as openbox may: it is started again then.
  output=""
  for _ in 1 2 3; do
    weston --backend=x11-backend.so --use-pixman --socket="$socket" --width=1024 --height=768 \
      --idle-time=0 --config="$WORK/weston.ini" >"$WORK/weston.log" 2>&1 &
    compositor=$!
    pids+=("$compositor")
    for _ in $(seq 100); do
      output=$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -1 || true)
      [ -S "$XDG_RUNTIME_DIR/$socket" ] && [ -n "$output" ] && break 2
      running "$compositor" || break
      sleep 0.1
    done
  done
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && [ -n "$output" ] ||
    fail "weston did not start: $(cat "$WORK/weston.log")"
  # Without a window manager on the X display the keyboard stays with weston's window. Weston's
  # x11 back end takes the pointer's position only from its second entry into the window on: the
  # pointer goes in and out once here.
  xdotool windowfocus --sync "$output"
  xdotool mousemove --sync 512 384
  xdotool mousemove --sync 1279 1023
}

# A picture of weston's screen, as its window shows it.
weston_shot() {
  timeout 10 import -window "$output" "$1"
}

# Reads a picture of weston's screen: PAGE, MENU and DIALOG are its pixels of the page's light
# grey, of the white of menus and of the grey of dialogs and boxes; PAGE_WIDTH, PAGE_HEIGHT,
# PAGE_LEFT and PAGE_TOP the region that holds the page's grey.
read_picture() {
  local colours area
  colours=$(convert "$1" -format %c histogram:info:-)
  PAGE=$(awk '/ \(192,192,192\) /{n = $1 + 0} END {print n + 0}' <<<"$colours")
  MENU=$(awk '/ \(255,255,255\) /{n = $1 + 0} END {print n + 0}' <<<"$colours")
  DIALOG=$(awk '/ \(239,239,239\) /{n = $1 + 0} END {print n + 0}' <<<"$colours")
  area=$(convert "$1" -fill black +opaque 'rgb(192,192,192)' -format '%@' info: 2>/dev/null)
  if [[ $area =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "$PAGE" -gt 0 ]; then
    PAGE_WIDTH=${BASH_REMATCH[1]} PAGE_HEIGHT=${BASH_REMATCH[2]}
    PAGE_LEFT=${BASH_REMATCH[3]} PAGE_TOP=${BASH_REMATCH[4]}
  else
    PAGE_WIDTH=0 PAGE_HEIGHT=0 PAGE_LEFT=0 PAGE_TOP=0
  fi
}

# Waits until weston's screen has settled (two pictures alike) on a picture for which the
# arithmetic condition on the names of read_picture holds; leaves it in a file, its names set.
wait_screen() {
  local condition=$1 picture=$2 what=$3
  rm -f "$WORK/last.png"
  for _ in $(seq 100); do
    weston_shot "$WORK/now.png"
    if [ -f "$WORK/last.png" ] && same_pixels "$WORK/now.png" "$WORK/last.png"; then
      read_picture "$WORK/now.png"
      if eval "(( $condition ))"; then
        cp "$WORK/now.png" "$picture"
        return 0
      fi
    fi
    cp "$WORK/now.png" "$WORK/last.png"
    sleep 0.1
  done
  fail "weston's screen shows no $what (page $PAGE: ${PAGE_WIDTH}x$PAGE_HEIGHT, menu $MENU, dialog $DIALOG)"
}

# Presses and releases a key as a person does, holding it a moment: a popup opened by the key
# must ask weston for its grab while the key is still down.
press_key() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
}

