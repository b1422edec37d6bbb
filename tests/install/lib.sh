# Shared helpers of the install and package tests: the build tree and source folder from the
# command line, a work folder removed at the end, and the X display helpers of the end-to-end
# tests for those that start the installed program. Sourced by each *_test.sh, which gets the
# build folder and the source folder as $1 and $2.
BUILD=${1:?build folder}
SOURCE_FOLDER=${2:?source folder}
source "$SOURCE_FOLDER/tests/e2e/lib.sh" "$BUILD/versola" "$SOURCE_FOLDER"

# The program's application id, as the build configured it.
APP_ID=$(sed -n 's/^set(VERSOLA_APP_ID \(.*\))$/\1/p' "$SOURCE_FOLDER/CMakeLists.txt")
[ -n "$APP_ID" ] || fail "no application id in CMakeLists.txt"
ICON_SIDES="16 22 24 32 48 64 128 256"

# Installs the build into a prefix.
install_into() {
  cmake --install "$BUILD" --prefix "$1" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
}

# Builds the Debian package into a folder; prints the package's path.
build_package() {
  local out=$1
  cpack --config "$BUILD/CPackConfig.cmake" -B "$out" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$WORK/cpack.log")"
  ls "$out"/versola_*.deb
}

# The Exec line of a desktop entry as a launcher runs it with no file given: the field code
# %f stands for nothing.
exec_line() {
  sed -n 's/^Exec=//p' "$1" | sed 's/ *%f//'
}

# The files an install lays out, relative to its prefix, sorted.
expected_files() {
  local files=(bin/versola share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml
    share/icons/hicolor/scalable/apps/$APP_ID.svg share/man/man1/versola.1
    share/mime/packages/$APP_ID.xml share/versola/versola.dat share/versola/versola.idx
    share/doc/versola/copyright share/doc/versola/changelog.gz)
  for side in $ICON_SIDES; do
    files+=("share/icons/hicolor/${side}x${side}/apps/$APP_ID.png")
  done
  printf '%s\n' "${files[@]}" | sort
}
