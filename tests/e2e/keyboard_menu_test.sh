#!/usr/bin/env bash
# The popup menu from the keyboard, on the real binary under openbox: Shift+F10 and the
# context-menu key each open it at the top-left of the page inside the window (16 pixels in,
# inside the frame's bevel), and a command chosen from it runs: Next poem/page shows the second
# page, Copy puts the poem on the desktop's clipboard.
source "$(dirname "$0")/lib.sh"
start_display

two_page_collection
start_versola

win=$(wait_window Versola)
wait_fitted "$win"
first_size="$WIDTH $HEIGHT"
focus_window "$win"

# Opens the popup with a key and checks that it stands at the page's top-left corner.
open_menu_with() {
  local key=$1 page_x page_y menu
  client_geometry "$win"
  page_x=$((X + 16)) page_y=$((Y + 16))
  xdotool key "$key"
  menu=$(wait_popup)
  client_geometry "$menu"
  if [ $((X - page_x)) -lt 0 ] || [ $((X - page_x)) -gt 4 ] || [ $((Y - page_y)) -lt 0 ] ||
    [ $((Y - page_y)) -gt 4 ]; then
    fail "$key opened the menu at $X,$Y, not at the page's corner $page_x,$page_y"
  fi
}

# Shift+F10, then the first item: the second page, which is larger.
open_menu_with shift+F10
xdotool key Down Return
# shellcheck disable=SC2086
wait_resized "$win" $first_size

# The context-menu key, then the third item: Copy.
focus_window "$win"
open_menu_with Menu
xdotool key Down Down Down Return
wait_clipboard "$WORK/expected-copy"

quit_with_escape "$win"
echo "PASS"
