#!/usr/bin/env bash
# Started with the platform option -iconic, the window comes up minimized, asking for no resize
# or maximize; closed from its icon
# through the window manager, it ends with exit code 0. The trace channels print the message
# boxes and the profile writes in their documented form.
source "$(dirname "$0")/lib.sh"
start_display

cp "$SOURCE/samples/versola.dat" "$WORK/"
printf '[Versola]\r\nFont=Roman\r\nTextSize=20\r\nX=40\r\nY=30\r\n' >"$WININI"
export WIN16_TRACE=msgbox,profile
start_versola -iconic

answer_box Error
answer_box Notification

# The toolkit keeps an unmapped window of the same name; the program's window is the one the
# window manager manages.
win=""
for _ in $(seq 50); do
  for id in $(xdotool search --name '^Versola$' 2>/dev/null || true); do
    xprop -id "$id" WM_STATE 2>/dev/null | grep -q "window state" && win=$id
  done
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no managed window named Versola"
xprop -id "$win" WM_STATE | grep -q "window state: Iconic" ||
  fail "not iconic: $(xprop -id "$win" WM_STATE)"
# Made iconic, the window asks for a fixed size as a window shown normally does: among the Motif
# functions no resize (0x02) or maximize (0x10).
hints=$(xprop -id "$win" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
read -r _ functions _ <<<"$hints"
[ $((functions & 0x12)) = 0 ] || fail "the iconic window asks to be resized or maximized: $hints"

wmctrl -i -c "$win"
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"

expected_trace=(
  'msgbox "Error" 48 "Index file not found; will compile new one"'
  'msgbox "Notification" 64 "Poetry index compiled."'
  'profile "Versola" "TextSize" "20"'
  'profile "Versola" "Font" "Roman"'
  'profile "Versola" "X" "40"'
  'profile "Versola" "Y" "30"'
)
for line in "${expected_trace[@]}"; do
  grep -qxF "$line" "$WORK/versola.log" || fail "no trace line '$line' in: $(cat "$WORK/versola.log")"
done
grep -q $'^X=40\r$' "$WININI" || fail "profile changed: $(cat -A "$WININI")"
echo "PASS"
