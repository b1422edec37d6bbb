#!/usr/bin/env bash
# Builds Versola and runs every test: the unit, integration and end-to-end tests, the unit and
# integration tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz
# target for a short while. Exits non-zero when anything fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-debian.sh" test
jobs=$(nproc)
status=0

echo "== Build and tests"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERSOLA_TESTS=ON >/dev/null
cmake --build "$top/build" -j "$jobs"
ctest --test-dir "$top/build" -j "$jobs" --output-on-failure || status=1

echo "== Sanitizers (AddressSanitizer, UndefinedBehaviorSanitizer)"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVERSOLA_SANITIZE=ON \
  -DVERSOLA_TESTS=ON >/dev/null
cmake --build "$top/build-sanitize" -j "$jobs"
ctest --test-dir "$top/build-sanitize" -j "$jobs" --output-on-failure -L 'unit|integration|whole' ||
  status=1

if [ -d "$top/fuzz" ] && [ -f "$top/fuzz/CMakeLists.txt" ]; then
  echo "== Fuzz targets"
  CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVERSOLA_FUZZ=ON -DVERSOLA_TESTS=OFF >/dev/null
  cmake --build "$top/build-fuzz" -j "$jobs"
  bash "$top/fuzz/run.sh" "$top/build-fuzz" "${FUZZ_SECONDS:-30}" || status=1
fi

exit $status
