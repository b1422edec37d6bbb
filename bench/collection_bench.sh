#!/bin/bash
# Times index compilation side by side with the programs a user would otherwise run over the
# same collection: Versola's Compile (bench program compile_index), strfile on the same text
# in its own "%" format, and wc -l on the data file. Warm cache; wall time by hyperfine (or,
# without it, the best of repeated runs), peak RSS by /usr/bin/time. The wall time of
# compile_index includes the start of the layer's host, which is timed alone as well, and
# compile_index reports the time of Compile itself. Then the Google Benchmarks of index
# loading, compiling and poem loading.
# Usage: bench/collection_bench.sh <build-dir> [work-dir] [sizes in MB, default "10 100 1000"]
# The build needs -DVERSOLA_BENCH=ON; strfile comes from Debian's fortune-mod.
set -euo pipefail

build=$(cd "${1:?usage: collection_bench.sh <build-dir> [work-dir] [sizes]}" && pwd)
work=${2:-/tmp/versola-bench}
sizes=${3:-10 100 1000}
here=$(cd "$(dirname "$0")" && pwd)
compile="$build/bench/compile_index"
benchmarks="$build/bench/collection_benchmark"
export QT_QPA_PLATFORM=offscreen

for tool in "$compile" "$benchmarks"; do
    [[ -x "$tool" ]] || { echo "$tool missing: build with -DVERSOLA_BENCH=ON" >&2; exit 1; }
done
command -v strfile >/dev/null || { echo "strfile missing: apt-get install fortune-mod" >&2; exit 1; }
for mb in $sizes; do
    [[ -s "$work/${mb}M/versola.dat" ]] || "$here/make_collection.sh" "$work" "$mb"
done

# Mean and standard deviation in ms of the wall time of a command.
wall_time() {
    local runs=$1
    shift
    if command -v hyperfine >/dev/null; then
        hyperfine -N --warmup 2 --runs "$runs" --export-json "$work/run.json" "$*" >/dev/null 2>&1
        python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print("%.1f %.1f" % (r["mean"] * 1000, r["stddev"] * 1000))' "$work/run.json"
    else
        local best="" t
        for ((i = 0; i < runs; i++)); do
            /usr/bin/time -f %e -o "$work/run.time" "$@" >/dev/null 2>&1
            t=$(awk '{ printf "%.0f", $1 * 1000 }' "$work/run.time")
            [[ -z "$best" || $t -lt $best ]] && best=$t
        done
        echo "$best -"
    fi
}

# Peak resident set size in MB of one run of a command.
peak_rss() {
    /usr/bin/time -f %M -o "$work/run.rss" "$@" >/dev/null 2>&1
    awk '{ printf "%.1f", $1 / 1024 }' "$work/run.rss"
}

# Mean of the "compile" and "load" times that compile_index reports over runs.
inside_times() {
    for ((i = 0; i < $1; i++)); do "$compile" "$2" 2>/dev/null; done |
        awk '{ c += $6; l += $9; n++ } END { printf "%.1f %.1f\n", c / n, l / n }'
}

read -r host_ms host_sd < <(wall_time 10 "$compile" --startup-only)
summary="$work/summary.txt"
{
    echo "wall time, warm cache: mean and standard deviation of the runs (hyperfine -N)"
    echo "x strfile = strfile's time / this time;  / wc -l = this time / the time of wc -l"
    echo "host start alone (compile_index --startup-only): $host_ms ms (sd $host_sd)"
    printf '%-6s %-22s %9s %7s %8s %10s %8s\n' size command "ms" "sd" "rss MB" "x strfile" "/ wc -l"
} >"$summary"
for mb in $sizes; do
    dir="$work/${mb}M"
    cat "$dir/versola.dat" "$dir/fortune.txt" >/dev/null
    runs=10
    [[ $mb -ge 1000 ]] && runs=5
    echo "== $dir: $(stat -c %s "$dir/versola.dat") bytes; $("$compile" "$dir" 2>&1 | tr '\n' ' ')"
    read -r versola versola_sd < <(wall_time $runs "$compile" "$dir")
    read -r strfile strfile_sd < <(wall_time $runs strfile -s "$dir/fortune.txt" "$dir/fortune.txt.dat")
    read -r wc wc_sd < <(wall_time $runs wc -l "$dir/versola.dat")
    read -r inside_compile inside_load < <(inside_times $runs "$dir")
    # One line of the table; the ratios only for the times of the same work as strfile's.
    row() {
        local to_strfile=- to_wc=-
        if [[ $# -lt 5 ]]; then
            to_strfile=$(awk -v a="$strfile" -v b="$2" 'BEGIN { printf "%.2f", a / b }')
            to_wc=$(awk -v a="$2" -v b="$wc" 'BEGIN { printf "%.2f", a / b }')
        fi
        printf '%-6s %-22s %9s %7s %8s %10s %8s\n' "${mb}M" "$1" "$2" "$3" "$4" "$to_strfile" "$to_wc"
    }
    {
        row "compile_index" "$versola" "$versola_sd" "$(peak_rss "$compile" "$dir")"
        row "  Compile inside" "$inside_compile" "-" "-"
        row "  LoadIndex inside" "$inside_load" "-" "-" no-ratio
        row "strfile -s" "$strfile" "$strfile_sd" \
            "$(peak_rss strfile -s "$dir/fortune.txt" "$dir/fortune.txt.dat")"
        row "wc -l" "$wc" "$wc_sd" "$(peak_rss wc -l "$dir/versola.dat")"
    } >>"$summary"
done
rm -f "$work/run.json" "$work/run.time" "$work/run.rss"
echo
cat "$summary"
echo
"$benchmarks" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
