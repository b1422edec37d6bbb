#!/bin/bash
# Builds poem collections of about 10 MB, 100 MB and 1 GB for the benchmarks, or of a given
# number of poems (a size such as "1000000p"):
#   <out-dir>/<size>M/versola.dat  the collection as Versola reads it ("#" lines, CR LF)
#   <out-dir>/<size>M/fortune.txt  the same poems in strfile's format ("%" lines, LF)
#   <out-dir>/<count>p/...         the same, with exactly that many poems
# The poems come from the fortune files of Debian's "fortunes" package or, when they are not
# installed, from samples/versola.dat; they are repeated until the size is reached. A last poem
# holds the word "moonwort", which no other poem holds (the search benchmark's "last poem").
# Usage: bench/make_collection.sh <out-dir> [sizes in MB or poem counts, default "10 100 1000"]
set -euo pipefail

out=${1:?usage: make_collection.sh <out-dir> [sizes in MB]}
sizes=${2:-10 100 1000}
here=$(cd "$(dirname "$0")" && pwd)
sample="$here/../samples/versola.dat"
fortunes=/usr/share/games/fortunes

mkdir -p "$out"
base_dat="$out/base.dat"
base_txt="$out/base.txt"

files=()
for f in "$fortunes"/*; do
    [[ -f "$f" && "$(basename "$f")" != *.* ]] && files+=("$f")
done
if [[ ${#files[@]} -gt 0 ]]; then
    # Each file's fortunes end with a "%" line; a "#" inside a fortune becomes "+", since it
    # would end a poem in Versola's format but not in strfile's. A fortune with no text (two
    # "%" lines in a row) is left out: its page would show nothing, which the start-up bench,
    # looking for the poem's text on the screen, would wait for in vain.
    for f in "${files[@]}"; do
        awk '{ gsub(/#/, "+") }
             $0 == "%" { if (text ~ /[^ \t]/) printf "%s%%\n", lines; lines = text = ""; next }
             { lines = lines $0 "\n"; text = text $0 }
             END { if (text ~ /[^ \t]/) printf "%s%%\n", lines }' "$f"
    done >"$base_txt"
elif [[ -s "$sample" ]]; then
    # The sample: drop CRs, separator lines become "%", and end with a separator line.
    tr -d '\r' <"$sample" | awk '{ print ($0 == "#" ? "%" : $0) } END { print "%" }' >"$base_txt"
else
    echo "neither the fortune files in $fortunes (apt-get install fortunes) nor $sample" >&2
    exit 1
fi
# Versola's form of the same text: "%" lines become "#", every line ends in CR LF.
awk '{ printf "%s\r\n", ($0 == "%" ? "#" : $0) }' "$base_txt" >"$base_dat"

# Repeat the text to a chunk of at least 1 MB first, so that few copies make a large file.
repeat() { for ((i = 0; i < $2; i++)); do cat "$1"; done; }
base_size=$(stat -c %s "$base_dat")
per_chunk=$(((1000000 + base_size - 1) / base_size))
repeat "$base_dat" $per_chunk >"$base_dat.chunk"
repeat "$base_txt" $per_chunk >"$base_txt.chunk"
chunk_size=$((base_size * per_chunk))
chunk_poems=$(grep -c -x $'#\r' "$base_dat.chunk")

# The first bytes of a file up to and including its n-th line that is exactly the given line.
up_to_line() { # file, line, n
    local at
    at=$(grep -b -x -m "$3" -F -e "$2" "$1" | tail -1 | cut -d: -f1)
    head -c $((at + ${#2} + 1)) "$1"
}

for size in $sizes; do
    if [[ $size == *p ]]; then
        # That many poems: the chunks' first poems, each with its separator, then the last.
        poems=${size%p}
        dir="$out/$size"
        mkdir -p "$dir"
        copies=$(((poems - 1 + chunk_poems - 1) / chunk_poems))
        repeat "$base_dat.chunk" $copies >"$dir/all.dat"
        repeat "$base_txt.chunk" $copies >"$dir/all.txt"
        { up_to_line "$dir/all.dat" $'#\r' $((poems - 1)); printf '@T The last\r\nMoonwort in the grass.\r\n'; } \
            >"$dir/versola.dat"
        { up_to_line "$dir/all.txt" '%' $((poems - 1)); printf 'Moonwort in the grass.\n%%\n'; } \
            >"$dir/fortune.txt"
        rm -f "$dir/all.dat" "$dir/all.txt"
    else
        dir="$out/${size}M"
        mkdir -p "$dir"
        copies=$(((size * 1000000 + chunk_size - 1) / chunk_size))
        { repeat "$base_dat.chunk" $copies; printf '@T The last\r\nMoonwort in the grass.\r\n'; } \
            >"$dir/versola.dat"
        { repeat "$base_txt.chunk" $copies; printf 'Moonwort in the grass.\n%%\n'; } >"$dir/fortune.txt"
    fi
    rm -f "$dir/versola.idx"
    printf '%s: %s bytes, %s separators\n' "$dir" "$(stat -c %s "$dir/versola.dat")" \
        "$(grep -c -x $'#\r' "$dir/versola.dat")"
done
rm -f "$base_dat" "$base_txt" "$base_dat.chunk" "$base_txt.chunk"
