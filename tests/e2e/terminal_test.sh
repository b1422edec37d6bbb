#!/usr/bin/env bash
# The real binary on a terminal: --help and --version answer on standard output with exit code
# 0 and open no display; without a display any other start says so in one line on standard
# error and ends with exit code 1, instead of the toolkit's abort.
set -u
VERSOLA=$1
SOURCE=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the binary with no display at all, from an empty folder; sets CODE, OUT and ERR.
run_without_display() {
  (cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$WORK" \
    XDG_RUNTIME_DIR="$WORK" "$VERSOLA" "$@" >"$WORK/out" 2>"$WORK/err")
  CODE=$?
  OUT=$(cat "$WORK/out")
  ERR=$(cat "$WORK/err")
}

for options in "--help" "-iconic --help" "--launcher --help" "--help --version"; do
  # shellcheck disable=SC2086
  run_without_display $options
  [ "$CODE" = 0 ] || fail "$options: exit code $CODE ($ERR)"
  [ -z "$ERR" ] || fail "$options: standard error: $ERR"
  grep -q '^Usage: versola \[-iconic\] \[--launcher\] \[FOLDER | FILE\]$' <<<"$OUT" ||
    fail "$options: no usage line: $OUT"
  grep -q -- '--version' <<<"$OUT" || fail "$options: the help names no --version: $OUT"
done

run_without_display --version
[ "$CODE" = 0 ] || fail "--version: exit code $CODE"
version=$(sed -n 's/^project(Versola VERSION \([0-9.]*\) .*/\1/p' "$SOURCE/CMakeLists.txt")
[ -n "$version" ] && [ "$OUT" = "Versola $version" ] || fail "--version printed: $OUT"
[ -z "$ERR" ] || fail "--version: standard error: $ERR"

# Nothing was made in the home folder or the current one by these.
[ "$(cd "$WORK" && ls -A | sort | tr '\n' ' ')" = "err out " ] ||
  fail "files made: $(ls -A "$WORK")"

# Without a display: one line, exit code 1, nothing on standard output; also for a word that
# only looks like an option after "--".
for options in "" "--launcher" "-- --help" "$WORK"; do
  # shellcheck disable=SC2086
  run_without_display $options
  [ "$CODE" = 1 ] || fail "'$options' without a display: exit code $CODE ($ERR)"
  [ "$(wc -l <"$WORK/err")" = 1 ] || fail "'$options': standard error is not one line: $ERR"
  grep -q '^versola: no display' <<<"$ERR" || fail "'$options': $ERR"
  [ -z "$OUT" ] || fail "'$options': standard output: $OUT"
done

# A display named but not there: the same, naming it.
(cd "$WORK" && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9999 HOME="$WORK" \
  XDG_RUNTIME_DIR="$WORK" "$VERSOLA" >"$WORK/out" 2>"$WORK/err")
CODE=$?
[ "$CODE" = 1 ] || fail "DISPLAY=:9999: exit code $CODE"
[ "$(cat "$WORK/err")" = "versola: cannot open the display :9999" ] ||
  fail "DISPLAY=:9999: $(cat "$WORK/err")"
echo "PASS"
