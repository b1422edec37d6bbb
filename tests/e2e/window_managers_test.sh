#!/usr/bin/env bash
# The main window under three X11 window managers (openbox, fluxbox, icewm): it asks for a
# fixed size (Motif hints without resize or maximize, size hints with minimum = maximum = the
# page's size at every page), and is offered no resize or maximize; a page shown again (also the
# first of a poem broken to fit the screen) is the picture it was the first time; asked to maximize it or make it full-screen, the window manager
# leaves it (or the program gives it back) at its page's size, and the page turns as before.
source "$(dirname "$0")/lib.sh"
for tool in openbox fluxbox icewm wmctrl; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

# Checks the hints of the window now, against its client area WIDTH x HEIGHT.
check_hints() {
  local id=$1 wm=$2 hints functions decorations size_hints
  # Motif hints: flags, functions, decorations. Among the functions resize is 0x02 and maximize
  # 0x10; among the decorations resize handles are 0x04 and maximize 0x40.
  hints=$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
  read -r _ functions decorations _ <<<"$hints"
  [ $((functions & 0x12)) = 0 ] || fail "$wm: the window asks to be resized or maximized: $hints"
  [ $((decorations & 0x44)) = 0 ] || fail "$wm: the window asks for resize handles: $hints"
  size_hints=$(xprop -id "$id" WM_NORMAL_HINTS)
  grep -q "minimum size: $WIDTH by $HEIGHT\$" <<<"$size_hints" ||
    fail "$wm: the minimum size is not the page's ${WIDTH}x$HEIGHT: $size_hints"
  grep -q "maximum size: $WIDTH by $HEIGHT\$" <<<"$size_hints" ||
    fail "$wm: the maximum size is not the page's ${WIDTH}x$HEIGHT: $size_hints"
  if xprop -id "$id" _NET_WM_ALLOWED_ACTIONS | grep -qE 'MAXIMIZE|RESIZE'; then
    fail "$wm: the window may be maximized or resized: $(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)"
  fi
}

# A poem of twelve four-line stanzas, which at size 39 takes several pages of the screen.
stanza_collection() {
  local s k
  printf '@T Stanzas\r\n' >"$WORK/versola.dat"
  for s in $(seq -w 1 12); do
    [ "$s" = 01 ] || printf '\r\n' >>"$WORK/versola.dat"
    for k in 1 2 3 4; do printf 'Stanza %s line %s\r\n' "$s" "$k" >>"$WORK/versola.dat"; done
  done
  printf '1\n\n0\n' >"$WORK/versola.idx"
}

# The first page of a poem broken to fit the screen, shown again after the second, is the same
# picture as the first time: laid out for the frame the window manager gives from the start.
check_second_showing() {
  local wm=$1 win
  stanza_collection
  printf '[Versola]\r\nFont=Swiss\r\nTextSize=39\r\nX=0\r\nY=0\r\n' >"$WININI"
  start_versola
  win=$(wait_window Versola)
  wait_fitted "$win"
  wait_painted "$win" "$WORK/$wm-tall1.png"
  focus_window "$win"
  xdotool key space
  for _ in $(seq 50); do
    client_shot "$win" "$WORK/now.png"
    same_pixels "$WORK/now.png" "$WORK/$wm-tall1.png" || break
    sleep 0.1
  done
  same_pixels "$WORK/now.png" "$WORK/$wm-tall1.png" && fail "$wm: the second page did not show"
  xdotool key Prior
  wait_same_picture "$win" "$WORK/$wm-tall1.png"
  quit_with_escape "$win"
}

run_under() {
  local wm=$1 marker=$2 win width1 height1
  echo "under $wm"
  start_window_manager "$wm" 800x600
  check_second_showing "$wm"
  rm -f "$WININI"
  two_page_collection
  start_versola
  win=$(wait_window Versola)
  wait_fitted "$win"
  wait_painted "$win" "$WORK/$wm-page1.png"
  width1=$WIDTH height1=$HEIGHT
  check_hints "$win" "$wm"

  # The second page, then the first again: the size hints follow each page, and the first page
  # comes back at the size it first had.
  focus_window "$win"
  xdotool key space
  wait_resized "$win" "$width1" "$height1"
  check_hints "$win" "$wm"
  xdotool key Prior
  wait_resized "$win" "$WIDTH" "$HEIGHT"
  [ "$WIDTH $HEIGHT" = "$width1 $height1" ] ||
    fail "$wm: the first page shown again is ${WIDTH}x$HEIGHT, not ${width1}x$height1"
  wait_same_picture "$win" "$WORK/$wm-page1.png"

  # Maximized or made full-screen by the window manager, the window keeps its page's size.
  for state in maximized_vert,maximized_horz fullscreen; do
    ask_window_state "$win" "$state" "$marker"
    wait_kept_size "$win" "$width1" "$height1"
    wait_same_picture "$win" "$WORK/$wm-page1.png"
  done

  # The pages still turn, and the first comes back at its size.
  focus_window "$win"
  xdotool key space
  wait_resized "$win" "$width1" "$height1"
  xdotool key Prior
  wait_kept_size "$win" "$width1" "$height1"
  check_hints "$win" "$wm"
  quit_with_escape "$win"
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  pids=()
}

# Leaving full-screen, fluxbox puts the window back in its normal layer, no longer above.
run_under openbox above
run_under fluxbox sticky
run_under icewm above
echo "PASS"
