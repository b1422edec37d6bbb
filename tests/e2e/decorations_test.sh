#!/usr/bin/env bash
# The real binary's windows as the window manager (openbox) sees them. The main window offers
# minimize and close, never maximize or resize. The About box, the Search dialog and a message
# box are modal dialogs transient for the main window, asking for no resize, minimize or
# maximize (openbox gives every dialog an iconify action of its own: iconifying one iconifies its
# whole family). Iconifying and restoring the main window with the About box open takes the
# box along and turns no page; the page shows as before when the box is closed.
source "$(dirname "$0")/lib.sh"
start_display

two_page_collection
export WIN16_TRACE=message
start_versola

win=$(wait_window Versola)
wait_fitted "$win"
wait_painted "$win" "$WORK/page1.png"

# The actions the window manager allows a window, one a line.
actions() {
  xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed 's/.*= //' | tr -d ' ' | tr ',' '\n'
}

main_actions=$(actions "$win")
for action in _NET_WM_ACTION_MINIMIZE _NET_WM_ACTION_CLOSE _NET_WM_ACTION_MOVE; do
  grep -qx "$action" <<<"$main_actions" || fail "the main window lacks $action: $main_actions"
done
if grep -qE 'MAXIMIZE|RESIZE' <<<"$main_actions"; then
  fail "the main window may be maximized or resized: $main_actions"
fi

# Checks what a dialog asks of the window manager and what it is allowed.
check_dialog() {
  local id=$1 name=$2 hints functions decorations
  xprop -id "$id" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$win")\$" ||
    fail "$name is not transient for the main window: $(xprop -id "$id" WM_TRANSIENT_FOR)"
  xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "$name is not modal"
  xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
    fail "$name is no dialog"
  # Motif hints: flags, functions, decorations. Resize is 0x02, minimize 0x08 and maximize
  # 0x10 among the functions; resize handles 0x04, minimize 0x20 and maximize 0x40 among the
  # decorations.
  hints=$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
  read -r _ functions decorations _ <<<"$hints"
  [ $((functions & 0x1a)) = 0 ] || fail "$name asks to be resized, minimized or maximized: $hints"
  [ $((decorations & 0x64)) = 0 ] ||
    fail "$name asks for resize handles, minimize or maximize buttons: $hints"
  if actions "$id" | grep -qE 'MAXIMIZE|RESIZE'; then
    fail "$name may be maximized or resized: $(actions "$id")"
  fi
}

# The About box from the context-menu key: its last item but one.
focus_window "$win"
xdotool key Menu
wait_popup >/dev/null
xdotool key Up Up Return
about=$(wait_window "About Versola")
check_dialog "$about" "the About box"

# Iconified with its dialog, restored with it: the window manager's way with a modal dialog.
xdotool windowminimize "$win"
wait_state "$win" Iconic
wait_state "$about" Iconic
wmctrl -i -a "$win"
wait_state "$win" Normal
wait_state "$about" Normal
if grep -qE 'WM_SYSCOMMAND 0xF1[02]0 ' "$WORK/versola.log"; then
  fail "the program was told to restore behind its dialog: $(grep WM_SYSCOMMAND "$WORK/versola.log")"
fi
focus_window "$about"
xdotool key Return
for _ in $(seq 50); do
  xwininfo -id "$about" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done
wait_same_picture "$win" "$WORK/page1.png"

# The Search dialog, from S; Cancel is its last button.
focus_window "$win"
xdotool key s
search=$(wait_window "Versola Search")
check_dialog "$search" "the Search dialog"
focus_window "$search"
xdotool key Tab Tab space
for _ in $(seq 50); do
  xwininfo -id "$search" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done

# A message box: the one Compile index shows, from the menu's eleventh item.
focus_window "$win"
xdotool key Menu
wait_popup >/dev/null
xdotool key Up Up Up Return
box=$(wait_window Notification)
check_dialog "$box" "the message box"
answer_box Notification

wait_same_picture "$win" "$WORK/page1.png"
quit_with_escape "$win"
echo "PASS"
