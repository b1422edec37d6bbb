#!/bin/bash
# Measures a start of the real program with a large win.ini: the wall time from exec to the
# first WM_PAINT of the main window (the median of five; a comparison of profile sizes, offscreen:
# the start-up as the user sees it, to the first pixel on the screen, is bench/startup_bench.sh),
# the peak RSS (GNU time), and how many times the profile is opened and how many of its bytes
# are read (strace). The profile holds other programs'
# sections with the [Versola] section last.
# Runs offscreen on the sample collection; the program is ended once it has painted.
# Usage: bench/profile_start.sh <build-dir> [size in MB, default 50] [work-dir]
set -euo pipefail

build=$(cd "${1:?usage: profile_start.sh <build-dir> [size in MB] [work-dir]}" && pwd)
mb=${2:-50}
work=${3:-/tmp/versola-profile-bench}
here=$(cd "$(dirname "$0")" && pwd)
versola="$build/versola"
[[ -x "$versola" ]] || { echo "$versola missing" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "GNU time missing: apt-get install time" >&2; exit 1; }

mkdir -p "$work"
cp "$here/../samples/versola.dat" "$work/"
profile="$work/win-${mb}M.ini"
if [[ ! -s "$profile" ]]; then
    # Sections of 40 keys with values of some length, until the size is reached.
    awk -v limit=$((mb * 1024 * 1024)) 'BEGIN {
        size = 0
        for (s = 0; size < limit; s++) {
            line = sprintf("[Program %d]\n; settings of another program\n", s)
            printf "%s", line; size += length(line)
            for (k = 0; k < 40; k++) {
                line = sprintf("Key%d=value %d of section %d, with some text after it\n", k, k, s)
                printf "%s", line; size += length(line)
            }
        }
        printf "\n[Versola]\nFont=Roman\nTextSize=20\nX=10\nY=20\n"
    }' >"$profile"
fi
echo "profile: $(stat -c %s "$profile") bytes"

export QT_QPA_PLATFORM=offscreen WININI="$profile" WIN16_TRACE=message
cd "$work"
# An index of the first poem alone, so that no start stops at the box about a missing index.
printf '1\n\n0\n' >versola.idx

# Starts the program, waits for its first paint and ends it; prints the milliseconds taken.
# With a wrapper command before it, the wrapper runs the program.
start_once() {
    local start end pid
    rm -f "$work/trace"
    start=$(date +%s%N)
    "$@" "$versola" 2>"$work/trace" &
    pid=$!
    until grep -q WM_PAINT "$work/trace" 2>/dev/null; do
        kill -0 $pid 2>/dev/null || { echo "the program ended early" >&2; return 1; }
        sleep 0.005
    done
    end=$(date +%s%N)
    # A wrapper ends by itself (and reports) once its program is gone.
    pkill -TERM -P $pid 2>/dev/null || kill -TERM $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    echo $(((end - start) / 1000000))
}

times=()
for _ in 1 2 3 4 5; do
    times+=("$(start_once)")
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
echo "time to the first WM_PAINT (ms, 5 starts): median $median of ${times[*]}"
start_once /usr/bin/time -v -o "$work/rusage" >/dev/null
echo "peak RSS: $(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/rusage") KB"
if command -v strace >/dev/null; then
    start_once strace -f -qq -y -e trace=openat,read,pread64 -o "$work/strace" >/dev/null
    echo "opens of the profile: $(grep -c "openat(.*win-${mb}M.ini\"" "$work/strace")"
    echo "bytes read from the profile: $(grep -E "read(64)?\([0-9]+<[^>]*win-${mb}M.ini>" "$work/strace" |
        sed 's/.*= //' | awk '{ s += $1 } END { print s + 0 }')"
fi
