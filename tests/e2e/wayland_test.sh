#!/usr/bin/env bash
# The real binary on Wayland, under weston's headless back end: it starts, shows its page
# (seen in weston's screenshots), takes Space and Escape (typed through the host's key script,
# as the headless compositor has no keyboard) and ends with exit code 0, the profile written
# with the saved position as it was, since a Wayland client can neither place its window nor
# learn where it is. Where X11 is offered too, the program runs on X11.
source "$(dirname "$0")/lib.sh"
for tool in weston weston-screenshooter; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
  [ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland*' -print -quit 2>/dev/null)" ] ||
  { echo "SKIP: Qt's Wayland platform is not installed"; exit 77; }

socket=versola-$$
weston --backend=headless-backend.so --use-pixman --debug --socket="$socket" --width=1024 \
  --height=768 --idle-time=0 >"$WORK/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start: $(cat "$WORK/weston.log")"

# The number of pixels of the page's light grey in a screenshot of the whole compositor.
page_pixels() {
  local shot
  rm -rf "$WORK/shots" && mkdir -p "$WORK/shots"
  (cd "$WORK/shots" && WAYLAND_DISPLAY=$socket timeout 10 weston-screenshooter >/dev/null 2>&1) ||
    true
  shot=$(ls "$WORK/shots"/*.png 2>/dev/null | head -1)
  [ -n "$shot" ] || { echo 0; return; }
  convert "$shot" -fill black +opaque 'rgb(192,192,192)' -fill white -opaque 'rgb(192,192,192)' \
    -format '%[fx:int(mean*w*h)]' info:
}

before=$(page_pixels)
printf '[Versola]\r\nFont=Roman\r\nTextSize=20\r\nX=5000\r\nY=4000\r\n' >"$WININI"
printf '@T Rain\r\nSoft rain\r\n@P\r\nsoft rain on the roof,\r\nsoft rain on the sea.\r\n' \
  >"$WORK/versola.dat"
printf '1\n\n0\n' >"$WORK/versola.idx"
mkfifo "$WORK/keys"
# Types a key through the host's key script.
type_key() {
  timeout 5 bash -c "echo $1 >'$WORK/keys'" || fail "the program reads no keys from $WORK/keys"
}
unset DISPLAY
export WAYLAND_DISPLAY=$socket WIN16_KEYS_FROM=$WORK/keys WIN16_TRACE=message
start_versola
unset WIN16_KEYS_FROM WIN16_TRACE

# The page on the compositor's screen.
shown=""
for _ in $(seq 50); do
  if [ "$(page_pixels)" -gt $((before + 5000)) ]; then
    shown=yes
    break
  fi
  sleep 0.2
done
[ -n "$shown" ] || fail "no page on the screen: $(tail -5 "$WORK/versola.log")"

# Space turns the page (the second is larger), Escape ends the program.
first=$(page_pixels)
type_key space
wait_output_lines ' WM_KEYDOWN 0x0020 ' 1
turned=""
for _ in $(seq 50); do
  if [ "$(page_pixels)" -gt "$first" ]; then
    turned=yes
    break
  fi
  sleep 0.2
done
[ -n "$turned" ] || fail "Space did not show the larger second page"
type_key escape
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE: $(tail -5 "$WORK/versola.log")"
for line in "Font=Roman" "TextSize=20" "X=5000" "Y=4000"; do
  grep -qx "$line" <(tr -d '\r' <"$WININI") || fail "no line $line in: $(cat "$WININI")"
done

# With X11 offered beside Wayland, in a Wayland session, the window is on X11.
start_display
export XDG_SESSION_TYPE=wayland
start_versola
win=$(wait_window Versola)
quit_with_escape "$win"
echo "PASS"
