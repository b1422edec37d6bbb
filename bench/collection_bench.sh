#!/bin/bash
# Times index compilation side by side with the programs a user would otherwise run over the
# same collection: Versola's Compile (bench program compile_index), strfile on the same text
# in its own "%" format, and wc -l on the data file. Warm cache; wall time by hyperfine (or,
# without it, the best of repeated runs) and peak RSS by /usr/bin/time. Then the Google
# Benchmarks of index loading, compiling and poem loading.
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

# Best wall time in ms of runs of a command, when hyperfine is not installed.
best_of() {
    local runs=$1 best="" t
    shift
    for ((i = 0; i < runs; i++)); do
        t=$( { /usr/bin/time -f %e "$@" >/dev/null 2>/dev/null; } 2>&1 | tail -1)
        t=$(awk -v t="$t" 'BEGIN { printf "%.0f", t * 1000 }')
        [[ -z "$best" || $t -lt $best ]] && best=$t
    done
    echo "$best"
}

# Peak resident set size in MB of one run of a command.
peak_rss() {
    { /usr/bin/time -f %M "$@" >/dev/null 2>/dev/null; } 2>&1 | tail -1 |
        awk '{ printf "%.1f", $1 / 1024 }'
}

summary="$work/summary.txt"
printf '%-6s %-9s %12s %12s %12s %10s %10s\n' size tool "mean ms" "stddev ms" "rss MB" \
    "vs strfile" "vs wc -l" >"$summary"
for mb in $sizes; do
    dir="$work/${mb}M"
    cat "$dir/versola.dat" "$dir/fortune.txt" >/dev/null
    runs=10
    [[ $mb -ge 1000 ]] && runs=5
    names=(versola strfile "wc -l")
    commands=("$compile $dir" "strfile -s $dir/fortune.txt $dir/fortune.txt.dat"
              "wc -l $dir/versola.dat")
    echo "== $dir ($(stat -c %s "$dir/versola.dat") bytes)"
    "$compile" "$dir" 2>&1 | sed 's/^/   /'
    if command -v hyperfine >/dev/null; then
        hyperfine -N --warmup 2 --runs $runs --export-json "$dir/times.json" \
            -n "${names[0]}" "${commands[0]}" -n "${names[1]}" "${commands[1]}" \
            -n "${names[2]}" "${commands[2]}" >/dev/null 2>&1
        mapfile -t means < <(python3 -c 'import json,sys
for r in json.load(open(sys.argv[1]))["results"]:
    print("%.1f %.1f" % (r["mean"] * 1000, r["stddev"] * 1000))' "$dir/times.json")
    else
        means=()
        for c in "${commands[@]}"; do means+=("$(best_of $runs $c) -"); done
    fi
    for i in 0 1 2; do
        read -r mean stddev <<<"${means[$i]}"
        read -r versola _ <<<"${means[0]}"
        read -r strfile _ <<<"${means[1]}"
        read -r wc _ <<<"${means[2]}"
        # shellcheck disable=SC2086
        rss=$(peak_rss ${commands[$i]})
        printf '%-6s %-9s %12s %12s %12s %10s %10s\n' "${mb}M" "${names[$i]}" "$mean" "$stddev" \
            "$rss" "$(awk -v a="$strfile" -v b="$mean" 'BEGIN { printf "%.2fx", a / b }')" \
            "$(awk -v a="$mean" -v b="$wc" 'BEGIN { printf "%.2fx", a / b }')" >>"$summary"
    done
done
echo
echo "wall time (mean of runs, warm cache); 'vs strfile' = strfile time / this time,"
echo "'vs wc -l' = this time / wc -l time"
cat "$summary"
echo
"$benchmarks" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
