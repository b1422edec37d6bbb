#!/usr/bin/env bash
# "Open with Versola": the installed shared MIME-info file gives versola.dat a type of its own,
# a kind of text/plain, and the installed desktop entry declares that type and text/plain, so
# that xdg-mime (through GIO, as a GNOME desktop asks) names the type and picks Versola for it.
source "$(dirname "$0")/lib.sh"

install_into "$WORK/usr"
share=$WORK/usr/share
mime_type=$(sed -n 's/^set(VERSOLA_MIME_TYPE \(.*\))$/\1/p' "$SOURCE/desktop/CMakeLists.txt")
[ -n "$mime_type" ] || fail "no MIME type in desktop/CMakeLists.txt"
grep -qx "MimeType=$mime_type;text/plain;" "$share/applications/$APP_ID.desktop" ||
  fail "the entry's MimeType line: $(grep MimeType "$share/applications/$APP_ID.desktop")"
xmllint --noout "$share/mime/packages/$APP_ID.xml" || fail "the MIME-info file is no XML"

# The databases a package's triggers build, made here inside the test's own tree.
export XDG_DATA_HOME=$WORK/home/data XDG_DATA_DIRS=$share:/usr/share XDG_CONFIG_HOME=$WORK/home/config
export XDG_CONFIG_DIRS=$WORK/home/etc HOME=$WORK/home XDG_CURRENT_DESKTOP=GNOME PATH=$WORK/usr/bin:$PATH
update-mime-database "$share/mime" || fail "update-mime-database failed"
update-desktop-database "$share/applications" || fail "update-desktop-database failed"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$WORK/poems"
printf '@T Rain\r\nSoft rain.\r\n' >"$WORK/poems/versola.dat"
printf '@T Rain\r\nSoft rain.\r\n' >"$WORK/poems/poems.txt"

[ "$(xdg-mime query filetype "$WORK/poems/versola.dat")" = "$mime_type" ] ||
  fail "versola.dat is of type $(xdg-mime query filetype "$WORK/poems/versola.dat")"
[ "$(xdg-mime query filetype "$WORK/poems/poems.txt")" = text/plain ] ||
  fail "poems.txt is of type $(xdg-mime query filetype "$WORK/poems/poems.txt")"
[ "$(xdg-mime query default "$mime_type")" = "$APP_ID.desktop" ] ||
  fail "the default for $mime_type is '$(xdg-mime query default "$mime_type")'"
[ "$(gio mime text/plain 2>/dev/null | grep -c "$APP_ID.desktop")" -ge 1 ] ||
  fail "Versola is not among the programs for text/plain: $(gio mime text/plain 2>&1)"
echo "PASS"
