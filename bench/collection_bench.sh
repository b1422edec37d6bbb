#!/bin/bash
# Times the collection side by side with the programs a user would otherwise run over the same
# bytes, warm cache, in one run. Every time is the median of its runs, which are taken by turns
# with its peers' (bench/by_turns.py), so that the machine's load falls on all alike; min and
# max are the fastest and the slowest run. What each row measures:
# - compile_index (Compile): the whole process of a bench program (no desktop toolkit) that runs
#   Compile over versola.dat: the data file read, the index written into a new file, flushed to
#   the disk and renamed over versola.idx. "Compile inside" is the Compile call alone.
# - floor: what no Compile can beat, `wc -l` over the same data file (its whole process) plus
#   writing, fsyncing and renaming the same index bytes (durable_write, the write alone timed).
#   Compile's ratio is to this floor.
# - strfile -c '#' -s and wc -l: over the same CR LF bytes of versola.dat (strfile's delimiter
#   test wants a "#" line ending in LF alone, so it finds one string in them and writes a tiny
#   table: it is a reading peer only).
# - search_collection: the whole process of a bench program that runs the Search command's scan
#   as the program does, a fresh search for a word, and with --all "Next match" (N) until the
#   end; "search inside" the scans alone. Against LC_ALL=C grep -c -i -F over the same file, and
#   fortune -i -m over the same poems in its own format (fortune.txt).
# - LoadIndex inside: the index just written, read back.
# - rss MB: the peak RSS of that row's process (a bench program runs on the fake host of the
#   tests); the program's own peak RSS is in the start-up rows (bench/startup_bench.sh: exec to
#   the first pixel of the poem on the screen, against a bare Qt window).
# A compile that stopped at the table's limit (1,000,000 poems) is compared with its peers over
# the same first bytes. The 1 GB collection takes about 4 GB of disk in the work folder.
# Usage: bench/collection_bench.sh <build-dir> [work-dir] [sizes in MB, default "10 100 1000"]
# The build needs -DVERSOLA_BENCH=ON; ./scripts/setup-debian.sh bench installs the peers.
set -euo pipefail

build=$(cd "${1:?usage: collection_bench.sh <build-dir> [work-dir] [sizes]}" && pwd)
work=${2:-/tmp/versola-bench}
sizes=${3:-10 100 1000}
here=$(cd "$(dirname "$0")" && pwd)
compile="$build/bench/compile_index"
search="$build/bench/search_collection"
write="$build/bench/durable_write"
benchmarks="$build/bench/collection_benchmark"
fortune=$(command -v fortune || echo /usr/games/fortune)
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

for tool in "$compile" "$search" "$write" "$benchmarks"; do
    [[ -x "$tool" ]] || { echo "$tool missing: build with -DVERSOLA_BENCH=ON" >&2; exit 1; }
done
for tool in strfile "$fortune" /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "$tool missing: scripts/setup-debian.sh bench" >&2; exit 1; }
done
for mb in $sizes; do
    [[ -s "$work/${mb}M/versola.dat" ]] || "$here/make_collection.sh" "$work" "$mb"
done

# Times commands by turns (bench/by_turns.py: each round runs each command once, its output to
# a pipe): one line "median min max" in ms for each command, in order.
by_turns() {
    local runs=$1
    shift
    python3 "$here/by_turns.py" "$runs" 2 "$@"
}

# Peak resident set size in MB of one run of a command.
peak_rss() {
    /usr/bin/time -f %M -o "$work/run.rss" "$@" 2>/dev/null | cat >/dev/null || true
    tail -1 "$work/run.rss" | awk '{ printf "%.1f", $1 / 1024 }'
}

# Median over runs of a number that a bench program prints after a word ("search 12.3 ms").
inside_ms() {
    local runs=$1 word=$2
    shift 2
    for ((i = 0; i < runs; i++)); do "$@" 2>/dev/null; done |
        awk -v w="$word" '{ for (i = 1; i < NF; i++) if ($i == w) print $(i + 1) }' | sort -n |
        awk '{ t[++n] = $1 } END { printf "%.1f\n", n % 2 ? t[(n + 1) / 2] : (t[n / 2] + t[n / 2 + 1]) / 2 }'
}

summary="$work/summary.txt"
host_ms=$(by_turns 10 "$compile --startup-only" | cut -d' ' -f1)
{
    echo "warm cache; ms: the median of the runs, min and max the fastest and slowest; each row's"
    echo "runs taken by turns with its peers' (bench/by_turns.py)"
    echo "ratio: this median / the median of the peer named in the row"
    echo "bench program rows: the whole process ($host_ms ms of it the program's start and end"
    echo "alone); 'inside' rows: the operation itself, as the program runs it"
    printf '%-6s %-34s %9s %7s %7s %8s %7s  %s\n' size command ms min max "rss MB" ratio "found, bytes"
} >"$summary"
row() { # size, name, ms, min, max, rss, ratio, what
    printf '%-6s %-34s %9s %7s %7s %8s %7s  %s\n' "$@" >>"$summary"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
sum() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a + b }'; }

for mb in $sizes; do
    dir="$work/${mb}M"
    data="$dir/versola.dat"
    bytes=$(stat -c %s "$data")
    cat "$data" "$dir/fortune.txt" >/dev/null
    runs=11
    [[ $mb -ge 1000 ]] && runs=7
    [[ -s "$dir/fortune.txt.dat" ]] || strfile -s "$dir/fortune.txt" "$dir/fortune.txt.dat"

    # Compile, and the peers over the same bytes: all of them, or where the table filled.
    read -r entries _ < <("$compile" "$dir" 2>/dev/null | awk '{ print $2 }')
    compiled_bytes=$bytes
    dat="$data"
    note="all $bytes bytes"
    if [[ $entries -ge 1000000 ]]; then
        compiled_bytes=$(awk 'NR == 1000002 { print; exit }' "$dir/versola.idx")
        head -c "$compiled_bytes" "$data" >"$dir/cut.dat"
        dat="$dir/cut.dat"
        note="table full: the peers over the same first $compiled_bytes bytes"
    fi
    # The floor writes the bytes Compile writes, beside them.
    cp "$dir/versola.idx" "$dir/floor.bytes"
    mapfile -t t < <(by_turns $runs "$compile $dir" "wc -l $dat" \
        "$write $dir/floor.bytes $dir/floor.idx" "strfile -c # -s $dat $dir/strfile.out")
    read -r c_ms c_min c_max <<<"${t[0]}"
    read -r w_ms w_min w_max <<<"${t[1]}"
    read -r s_ms s_min s_max <<<"${t[3]}"
    write_ms=$(inside_ms $runs write "$write" "$dir/floor.bytes" "$dir/floor.idx")
    floor_ms=$(sum "$w_ms" "$write_ms")
    c_inside=$(inside_ms $runs compile "$compile" "$dir")
    index_bytes=$(stat -c %s "$dir/versola.idx")
    row "${mb}M" "compile_index (Compile)" "$c_ms" "$c_min" "$c_max" "$(peak_rss "$compile" "$dir")" "$(ratio "$c_ms" "$floor_ms")" "$entries entries, $note; ratio to the floor"
    row "" "  Compile inside" "$c_inside" - - - "$(ratio "$c_inside" "$floor_ms")" "ratio to the floor"
    row "" "  LoadIndex inside" "$(inside_ms $runs load "$compile" "$dir" --load)" - - - - "the index just written, read back"
    row "" "floor: wc -l + durable write" "$floor_ms" - - - - "wc -l's median + $write_ms ms to write, fsync and rename the $index_bytes index bytes"
    row "" "wc -l" "$w_ms" "$w_min" "$w_max" "$(peak_rss wc -l "$dat")" - "$(wc -l <"$dat") lines, the same bytes"
    row "" "strfile -c '#' -s" "$s_ms" "$s_min" "$s_max" "$(peak_rss strfile -c '#' -s "$dat" "$dir/strfile.out")" - "the same CR LF bytes"
    rm -f "$dir/floor.bytes" "$dir/floor.idx" "$dir/strfile.out" "$dir/cut.dat"

    # The search: a word in no poem, a word only in the last, and every poem with "love" (a
    # fresh search, then N to the end).
    for kind in absent last every; do
        case $kind in
        absent) word=nightjar all= ;;
        last) word=moonwort all= ;;
        every) word=love all=--all ;;
        esac
        mapfile -t t < <(by_turns $runs "$search $dir $word $all" \
            "env LC_ALL=C grep -c -i -F $word $data" "$fortune -i -m $word $dir/fortune.txt")
        read -r v_ms v_min v_max <<<"${t[0]}"
        read -r g_ms g_min g_max <<<"${t[1]}"
        read -r f_ms f_min f_max <<<"${t[2]}"
        v_inside=$(inside_ms $runs search "$search" "$dir" "$word" $all)
        found=$("$search" "$dir" "$word" $all 2>/dev/null | awk '{ print $2 " poems, " $5 " bytes" }')
        row "${mb}M" "search_collection $word $all" "$v_ms" "$v_min" "$v_max" "$(peak_rss "$search" "$dir" "$word" $all)" "$(ratio "$v_ms" "$g_ms")" "$found; ratio to grep"
        row "" "  search inside" "$v_inside" - - - "$(ratio "$v_inside" "$g_ms")" "ratio to grep"
        row "" "grep -c -i -F $word" "$g_ms" "$g_min" "$g_max" "$(peak_rss env LC_ALL=C grep -c -i -F "$word" "$data")" - "$(LC_ALL=C grep -c -i -F "$word" "$data" || true) lines, $bytes bytes"
        row "" "fortune -i -m $word" "$f_ms" "$f_min" "$f_max" "$(peak_rss "$fortune" -i -m "$word" "$dir/fortune.txt")" - "$("$fortune" -i -m "$word" "$dir/fortune.txt" 2>/dev/null | grep -c '^%$' || true) fortunes"
    done
done
rm -f "$work/run.rss"

# Start-up, exec to the first pixel of the poem on the screen.
echo >>"$summary"
"$here/startup_bench.sh" "$build" "$work" 20 >>"$summary"

echo
cat "$summary"
echo
"$benchmarks" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
