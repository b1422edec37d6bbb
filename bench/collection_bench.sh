#!/bin/bash
# Times the collection side by side with the programs a user would otherwise run over the same
# files, warm cache, in one run: Versola's Compile (bench program compile_index) against strfile
# on the same text in its own "%" format and wc -l; the search (search_collection) against
# LC_ALL=C grep -c -i -F and fortune -i -m; the index load against a read plus std::from_chars
# (Google Benchmark); and start-up to the first painted poem against a bare Qt window painting
# one line, on one Xvfb display. Wall time by bench/by_turns.py, peak RSS by /usr/bin/time. Every row
# gives what was found and the bytes scanned; a compile that stopped at the table's limit is
# compared with its peers over the same bytes.
# What the rows measure: a bench program's row is its whole process, as a peer's is: start, the
# program's own Compile or DoSearch calls (the files opened, read and closed for each, the wait
# cursor asked after each block), its output and its end; it starts no desktop toolkit, which
# the running program has started long before a search (start-up has rows of its own). The
# "inside" row below it is the operation alone, timed by the program around its calls.
# Usage: bench/collection_bench.sh <build-dir> [work-dir] [sizes in MB, default "10 100 1000"]
# The build needs -DVERSOLA_BENCH=ON; ./scripts/setup-debian.sh bench installs the peers.
set -euo pipefail

build=$(cd "${1:?usage: collection_bench.sh <build-dir> [work-dir] [sizes]}" && pwd)
work=${2:-/tmp/versola-bench}
sizes=${3:-10 100 1000}
here=$(cd "$(dirname "$0")" && pwd)
compile="$build/bench/compile_index"
search="$build/bench/search_collection"
benchmarks="$build/bench/collection_benchmark"
bare="$build/bench/bare_window"
versola="$build/versola"
fortune=$(command -v fortune || echo /usr/games/fortune)
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

for tool in "$compile" "$search" "$benchmarks" "$bare" "$versola"; do
    [[ -x "$tool" ]] || { echo "$tool missing: build with -DVERSOLA_BENCH=ON" >&2; exit 1; }
done
for tool in strfile "$fortune" Xvfb /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "$tool missing: scripts/setup-debian.sh bench" >&2; exit 1; }
done
for mb in $sizes; do
    [[ -s "$work/${mb}M/versola.dat" ]] || "$here/make_collection.sh" "$work" "$mb"
done

# Times commands by turns (bench/by_turns.py: each round runs each command once, its output to
# a pipe): one line "mean sd fastest" in ms for each command, in order.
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

# Mean over runs of a number that a bench program prints after a word ("search 12.3 ms").
inside_ms() {
    local runs=$1 word=$2
    shift 2
    for ((i = 0; i < runs; i++)); do "$@" 2>/dev/null; done |
        awk -v w="$word" '{ for (i = 1; i < NF; i++) if ($i == w) { t += $(i + 1); n++ } }
                          END { printf "%.1f\n", t / n }'
}

summary="$work/summary.txt"
host_ms=$(by_turns 10 "$compile --startup-only" | cut -d' ' -f1)
{
    echo "warm cache; ms: mean of the runs, sd its standard deviation; each row's runs taken by"
    echo "turns with its peers' (bench/by_turns.py), so that the machine's load falls on all alike"
    echo "ratio: this time / the peer's time (the peer named in the row)"
    echo "bench program rows: the whole process ($host_ms ms of it the program's start and end"
    echo "alone); 'inside' rows: the operation itself, as the program runs it"
    printf '%-6s %-34s %9s %7s %8s %7s  %s\n' size command ms sd "rss MB" ratio "found, bytes"
} >"$summary"
row() { # size, name, ms, sd, rss, ratio, what
    printf '%-6s %-34s %9s %7s %8s %7s  %s\n' "$@" >>"$summary"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

for mb in $sizes; do
    dir="$work/${mb}M"
    data="$dir/versola.dat"
    bytes=$(stat -c %s "$data")
    cat "$data" "$dir/fortune.txt" >/dev/null
    runs=10
    [[ $mb -ge 1000 ]] && runs=5
    [[ -s "$dir/fortune.txt.dat" ]] || strfile -s "$dir/fortune.txt" "$dir/fortune.txt.dat"

    # Compile, and the peers over the same bytes: all of them, or where the table filled.
    read -r entries _ < <("$compile" "$dir" 2>/dev/null | awk '{ print $2 }')
    compiled_bytes=$bytes
    txt="$dir/fortune.txt"
    dat="$data"
    note="all $bytes bytes"
    if [[ $entries -ge 1000000 ]]; then
        compiled_bytes=$(awk 'NR == 1000002 { print; exit }' "$dir/versola.idx")
        head -c "$compiled_bytes" "$data" >"$dir/cut.dat"
        awk -v n=999999 '{ print } /^%$/ && ++k == n { exit }' "$dir/fortune.txt" >"$dir/cut.txt"
        txt="$dir/cut.txt"
        dat="$dir/cut.dat"
        note="table full: the peers over the same first $compiled_bytes bytes"
    fi
    mapfile -t t < <(by_turns $runs "$compile $dir" "strfile -s $txt $txt.dat" "wc -l $dat")
    read -r c_ms c_sd _ <<<"${t[0]}"
    read -r s_ms s_sd _ <<<"${t[1]}"
    read -r w_ms w_sd _ <<<"${t[2]}"
    c_inside=$(inside_ms $runs compile "$compile" "$dir")
    row "${mb}M" "compile_index (Compile)" "$c_ms" "$c_sd" "$(peak_rss "$compile" "$dir")" "$(ratio "$c_ms" "$w_ms")" "$entries entries, $note; ratio to wc -l"
    row "" "  Compile inside" "$c_inside" - - "$(ratio "$c_inside" "$w_ms")" "ratio to wc -l"
    row "" "  LoadIndex inside" "$(inside_ms $runs load "$compile" "$dir" --load)" - - - "the index just written, read back"
    row "" "strfile -s" "$s_ms" "$s_sd" "$(peak_rss strfile -s "$txt" "$txt.dat")" - "$(grep -c '^%$' "$txt") fortunes"
    row "" "wc -l" "$w_ms" "$w_sd" "$(peak_rss wc -l "$dat")" - "$(wc -l <"$dat") lines"

    # The search: a word in no poem, a word only in the last, and every poem with "love".
    for kind in absent last every; do
        case $kind in
        absent) word=nightjar all= ;;
        last) word=moonwort all= ;;
        every) word=love all=--all ;;
        esac
        mapfile -t t < <(by_turns $runs "$search $dir $word $all" \
            "env LC_ALL=C grep -c -i -F $word $data")
        read -r v_ms v_sd _ <<<"${t[0]}"
        read -r g_ms g_sd _ <<<"${t[1]}"
        v_inside=$(inside_ms $runs search "$search" "$dir" "$word" $all)
        found=$("$search" "$dir" "$word" $all 2>/dev/null | awk '{ print $2 " poems, " $5 " bytes" }')
        read -r f_ms f_sd _ < <(by_turns $runs "$fortune -i -m $word $dir/fortune.txt")
        row "${mb}M" "search_collection $word $all" "$v_ms" "$v_sd" "$(peak_rss "$search" "$dir" "$word" $all)" "$(ratio "$v_ms" "$g_ms")" "$found; ratio to grep"
        row "" "  search inside" "$v_inside" - - "$(ratio "$v_inside" "$g_ms")" "ratio to grep"
        row "" "grep -c -i -F $word" "$g_ms" "$g_sd" "$(peak_rss env LC_ALL=C grep -c -i -F "$word" "$data")" - "$(LC_ALL=C grep -c -i -F "$word" "$data" || true) lines, $bytes bytes"
        row "" "fortune -i -m $word" "$f_ms" "$f_sd" "$(peak_rss "$fortune" -i -m "$word" "$dir/fortune.txt")" - "$("$fortune" -i -m "$word" "$dir/fortune.txt" 2>/dev/null | grep -c '^%$' || true) fortunes"
    done
done

# Start-up to the first paint, by turns on one display: the sample, a 100 MB collection with
# its index, and the bare window.
display=$(for n in $(seq 90 99); do [[ -e /tmp/.X11-unix/X$n ]] || { echo ":$n"; break; }; done)
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
sample="$work/sample"
mkdir -p "$sample"
cp "$here/../samples/versola.dat" "$sample/"
rm -f "$sample/versola.idx"
(cd "$sample" && "$compile" . >/dev/null 2>&1)
big="$work/100M"
[[ -s "$big/versola.dat" ]] || "$here/make_collection.sh" "$work" 100
[[ -s "$big/versola.idx" ]] || "$compile" "$big" >/dev/null 2>&1
echo "[Versola]" >"$work/win.ini"
echo >>"$summary"
echo "start-up to the first paint (first_paint.py, 20 runs by turns, display $display)" >>"$summary"
DISPLAY=$display QT_QPA_PLATFORM=xcb WININI="$work/win.ini" WIN16_TRACE=message \
    python3 "$here/first_paint.py" 20 \
    "versola-sample WM_PAINT $sample $versola" -- \
    "versola-100MB WM_PAINT $big $versola" -- \
    "bare-window painted $work $bare" >>"$summary"
rm -f "$work/run.rss"

echo
cat "$summary"
echo
"$benchmarks" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
