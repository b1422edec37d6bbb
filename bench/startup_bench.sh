#!/bin/bash
# Times start-up as the user sees it: from the exec of the program to the first pixel of the
# poem on the screen (bench/first_pixel: the display's Damage extension, then the window's
# pixels), for Versola on the sample collection and on a collection of 1,000,000 poems, and for
# a bare Qt Widgets window that draws one line of text, by turns on one Xvfb display with no
# window manager. The display has a session bus with the accessibility bus running, as a desktop
# has, and no screen reader. Each program, once its text is on the screen, runs on until it is
# idle; its peak resident set size is then read from /proc.
# Prints the median, fastest and slowest run, and each Versola row's median against the bare
# window's, and its peak RSS above the bare window's.
# Usage: bench/startup_bench.sh <build-dir> [work-dir] [runs, default 20]
# The build needs -DVERSOLA_BENCH=ON; ./scripts/setup-debian.sh bench installs what it needs.
set -euo pipefail

build=$(cd "${1:?usage: startup_bench.sh <build-dir> [work-dir] [runs]}" && pwd)
work=${2:-/tmp/versola-bench}
runs=${3:-20}
here=$(cd "$(dirname "$0")" && pwd)
first_pixel="$build/bench/first_pixel"
compile="$build/bench/compile_index"
bare="$build/bench/bare_window"
versola="$build/versola"
launcher=/usr/libexec/at-spi-bus-launcher
for tool in "$first_pixel" "$compile" "$bare" "$versola"; do
    [[ -x "$tool" ]] || { echo "$tool missing: build with -DVERSOLA_BENCH=ON" >&2; exit 1; }
done
for tool in Xvfb dbus-daemon "$launcher"; do
    command -v "$tool" >/dev/null || { echo "$tool missing: scripts/setup-debian.sh bench" >&2; exit 1; }
done

# The collections, each with its index.
mkdir -p "$work/sample"
cp "$here/../samples/versola.dat" "$work/sample/"
rm -f "$work/sample/versola.idx"
"$compile" "$work/sample" >/dev/null 2>&1
big="$work/1000000p"
[[ -s "$big/versola.dat" ]] || "$here/make_collection.sh" "$work" 1000000p >/dev/null
[[ -s "$big/versola.idx" ]] || "$compile" "$big" >/dev/null 2>&1
echo "[Versola]" >"$work/win.ini"
# A user's index was written before the start, not a moment ago (which the program would read
# whole, as one that may still be changing).
sleep 2

# The display (a white root: no pixel of it counts as text), the bus and the accessibility bus.
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
rm -f "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -wr 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
pids+=("$(cat "$work/bus.pid")")
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb WININI="$work/win.ini"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Versola's text lies inside its frame (20 pixels); the bare window has none.
"$first_pixel" "$runs" versola-sample 20 "$work/sample" "$versola" -- \
    versola-1000000 20 "$big" "$versola" -- \
    bare-window 0 "$work" "$bare" >"$work/startup.txt"

echo "start-up, exec to the first pixel of the text on the screen ($runs runs by turns, no window manager)"
awk '{ ms[NR] = $3; rss[NR] = $11; line[NR] = $0 }
     END {
         for (i = 1; i <= NR; i++) {
             extra = ""
             if (i < NR)
                 extra = sprintf("   %.2fx the bare window, RSS %+.1f MB", ms[i] / ms[NR], rss[i] - rss[NR])
             print line[i] extra
         }
     }' "$work/startup.txt"
