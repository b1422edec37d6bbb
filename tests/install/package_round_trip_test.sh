#!/usr/bin/env bash
# The package on the machine itself, when VERSOLA_PACKAGE_TEST=1 and run as root (it installs
# and removes a system package and makes a user): `apt-get install ./versola_*.deb`, then a new
# user runs the installed desktop entry's Exec line under Xvfb and sees a poem with no box
# (the sample's index is installed with it), the package's MIME type is in the system's
# database, then
# `apt-get remove versola` leaves none of the package's files, while the user's collection
# folder stays. Skipped (exit 77) otherwise.
if [ "${VERSOLA_PACKAGE_TEST:-}" != 1 ] || [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs VERSOLA_PACKAGE_TEST=1 and root"
  exit 77
fi
source "$(dirname "$0")/lib.sh"
if dpkg-query -W -f='${Status}' versola 2>/dev/null | grep -q "install ok installed"; then
  fail "a versola package is installed already; remove it first"
fi
user=versola-test-$$
cleanup_round_trip() {
  userdel -r "$user" 2>/dev/null || true
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -q versola >/dev/null 2>&1 || true
  cleanup
}
trap cleanup_round_trip EXIT
start_display

deb=$(build_package "$WORK/package")
echo "== apt-get install $(basename "$deb")"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$WORK/apt.log" 2>&1 ||
  fail "apt-get install failed: $(cat "$WORK/apt.log")"
dpkg-query -L versola | sort >"$WORK/files"
while read -r path; do
  [ -d "$path" ] || echo "$path"
done <"$WORK/files" >"$WORK/package-files"
echo "installed $(wc -l <"$WORK/package-files") files, $(dpkg-query -W -f='${Installed-Size}' versola) KiB"
exec_command=$(exec_line "/usr/share/applications/$APP_ID.desktop")
echo "== as the new user $user: $exec_command"
useradd -m -s /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
runtime=$WORK/runtime-$user
mkdir -m 700 "$runtime" && chown "$user" "$runtime"
chmod 755 "$WORK"
(cd "$home" && exec runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
  XDG_RUNTIME_DIR="$runtime" WIN16_TRACE=msgbox sh -c "exec $exec_command" \
  >"$WORK/versola.log" 2>&1) &
app_pid=$!
pids+=($app_pid)
win=$(wait_window Versola)
wait_fitted "$win"
wait_painted "$win" "$WORK/page.png"
echo "a poem shows in a window of $WIDTH x $HEIGHT"
! grep '^msgbox' "$WORK/versola.log" || fail "the first start showed a box"
mime_type=$(sed -n 's/^MimeType=\([^;]*\);.*/\1/p' "/usr/share/applications/$APP_ID.desktop")
[ -f "/usr/share/mime/$mime_type.xml" ] || fail "the system's MIME database has no $mime_type"
focus_window "$win"
xdotool key Escape
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
folder=$home/.local/share/versola
cmp -s "$folder/versola.dat" /usr/share/versola/versola.dat || fail "no copy of the sample in $folder"
cmp -s "$folder/versola.idx" /usr/share/versola/versola.idx || fail "no copy of the index in $folder"
[ "$(stat -c %U "$folder/versola.dat")" = "$user" ] || fail "the copy is not the user's"
echo "the user's folder: $(ls "$folder" | tr '\n' ' ')"

echo "== apt-get remove versola"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q versola >"$WORK/apt.log" 2>&1 ||
  fail "apt-get remove failed: $(cat "$WORK/apt.log")"
left=$(while read -r path; do [ ! -e "$path" ] || echo "$path"; done <"$WORK/package-files")
[ -z "$left" ] || fail "left behind: $left"
! dpkg-query -W -f='${Status}' versola 2>/dev/null | grep -q installed ||
  fail "dpkg still knows versola: $(dpkg-query -W -f='${Status}' versola)"
[ -f "$folder/versola.dat" ] && [ -f "$folder/versola.idx" ] || fail "the user's folder went"
echo "no file of the package is left; the user's folder stays: $(ls "$folder" | tr '\n' ' ')"
echo "PASS"
