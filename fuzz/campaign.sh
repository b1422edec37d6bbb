#!/bin/bash
# A long fuzz campaign: every target of a build runs until its workers together have run the
# given number of inputs, sharing one corpus grown from the seeds (a scratch copy; the seeds are
# left unchanged). Prints, for each target, the inputs run, the wall time, the inputs a second of
# one worker and whether anything was found; exits non-zero when any target finds a crash, the
# input kept and named. Not part of the tests: a campaign of 10,000,000 inputs a target takes
# most of an hour on a few cores.
# Usage: fuzz/campaign.sh <build-dir> <inputs per target> [workers per target] [target...]
# (every target of the build when none is named, e.g. layout_qt_fuzz).
set -uo pipefail

build=$(cd "${1:?usage: campaign.sh <build-dir> <inputs per target> [workers]}" && pwd) || exit 2
inputs=${2:?usage: campaign.sh <build-dir> <inputs per target> [workers]}
workers=${3:-2}
shift $(($# < 3 ? $# : 3))
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d /tmp/versola-fuzz-campaign-XXXXXX)
export QT_QPA_PLATFORM=offscreen

# Runs one target's workers to the end; each runs its share of the inputs.
run_target() {
    local target=$1 name work share options=() start end
    name=$(basename "$target")
    work="$scratch/$name"
    mkdir -p "$work/corpus" "$work/artifacts"
    [[ -d "$here/corpus/${name%_fuzz}" ]] && cp -r "$here/corpus/${name%_fuzz}"/. "$work/corpus/"
    [[ $name == collection_fuzz ]] && options+=(-max_len=262144)
    share=$(((inputs + workers - 1) / workers))
    start=$(date +%s)
    for worker in $(seq "$workers"); do
        (cd "$work" && "$target" -runs="$share" -timeout=20 -rss_limit_mb=4096 "${options[@]}" \
            -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log.$worker" 2>&1;
            echo $? >"$work/status.$worker") &
    done
    wait
    end=$(date +%s)
    local ran=0 rate=0 failed=0 n
    for worker in $(seq "$workers"); do
        n=$(grep -oE '^Done [0-9]+ runs' "$work/log.$worker" | grep -oE '[0-9]+' || echo 0)
        ran=$((ran + n))
        [[ $(cat "$work/status.$worker") == 0 ]] || failed=1
    done
    ((end > start)) && rate=$((ran / (end - start) / workers))
    if ((failed)); then
        echo "$name: FOUND after $ran inputs; kept in $work/artifacts: $(ls "$work/artifacts")"
        return 1
    fi
    echo "$name: $ran inputs in $((end - start)) s, $rate inputs a second a worker, nothing found"
}

targets=("$@")
if ((${#targets[@]} == 0)); then
    for target in "$build"/fuzz/*_fuzz; do
        targets+=("$(basename "$target")")
    done
fi
status=0
for name in "${targets[@]}"; do
    target="$build/fuzz/$name"
    [[ -x "$target" ]] || { echo "$name: no such target in $build/fuzz" >&2; status=1; continue; }
    run_target "$target" &
done
for job in $(jobs -p); do
    wait "$job" || status=1
done
exit $status
