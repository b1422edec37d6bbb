#!/usr/bin/env bash
# Builds Versola and starts it on the sample collection in samples/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-debian.sh" run
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERSOLA_TESTS=OFF >/dev/null
cmake --build "$top/build" --target versola
cd "$top/samples"
exec "$top/build/versola" "$@"
