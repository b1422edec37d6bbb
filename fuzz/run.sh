#!/bin/bash
# Runs every fuzz target of a build briefly, starting from its seed corpus in
# fuzz/corpus/<name without _fuzz>/ (left unchanged: new inputs go to a scratch copy).
# Exits non-zero when any target finds a crash; the crashing input is kept and named.
# Usage: fuzz/run.sh <build-dir> <seconds per target>
set -uo pipefail

build=${1:?usage: run.sh <build-dir> <seconds>}
seconds=${2:?usage: run.sh <build-dir> <seconds>}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d /tmp/versola-fuzz-run-XXXXXX)
export QT_QPA_PLATFORM=offscreen

status=0
found=0
for target in "$build"/fuzz/*_fuzz; do
    [[ -x "$target" ]] || continue
    found=1
    name=$(basename "$target")
    seeds="$here/corpus/${name%_fuzz}"
    work="$scratch/$name"
    mkdir -p "$work/corpus" "$work/artifacts"
    [[ -d "$seeds" ]] && cp -r "$seeds"/. "$work/corpus/"
    # The collection's files are read in blocks of 64 KiB: its inputs may run over a few.
    options=()
    [[ $name == collection_fuzz ]] && options+=(-max_len=262144)
    echo "== $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 "${options[@]}" \
        -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1; then
        echo "$name FAILED; input(s) kept in $work/artifacts:" >&2
        ls "$work/artifacts" >&2
        tail -40 "$work/log" >&2
        status=1
    else
        grep -E '^Done|#[0-9]+.*DONE' "$work/log" | tail -1
    fi
done
if [[ $found -eq 0 ]]; then
    echo "no fuzz targets in $build/fuzz: configure with -DVERSOLA_FUZZ=ON and clang" >&2
    exit 1
fi
[[ $status -eq 0 ]] && rm -rf "$scratch"
exit $status
