#!/usr/bin/env bash
# The install tree: `cmake --install` with DESTDIR lays out every file where the prefix says
# and nothing else; the desktop entry, the metadata and the manual page pass their checkers;
# each icon is a picture of its own size.
source "$(dirname "$0")/lib.sh"

prefix=/opt/versola-install-test
DESTDIR=$WORK/dest install_into "$prefix"
root=$WORK/dest$prefix
[ ! -e "$prefix" ] || fail "the install wrote to $prefix instead of under DESTDIR"

installed=$(cd "$WORK/dest" && find . -type f -o -type l | sed "s|^\./${prefix#/}/||" | sort)
diff <(expected_files) <(echo "$installed") ||
  fail "the installed files differ from those expected (left: expected, right: installed)"

[ -x "$root/bin/versola" ] || fail "bin/versola is not executable"
cmp -s "$root/share/versola/versola.dat" "$SOURCE/samples/versola.dat" ||
  fail "the installed sample differs from samples/versola.dat"

# The desktop entry: valid with no output at all, naming the icon and the program.
entry=$root/share/applications/$APP_ID.desktop
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed: $out"
[ -z "$out" ] || fail "desktop-file-validate said: $out"
grep -qx "Icon=$APP_ID" "$entry" || fail "the entry's icon is not $APP_ID"
grep -qx "Exec=versola --launcher %f" "$entry" || fail "unexpected Exec line: $(grep Exec "$entry")"
for key in Name GenericName Comment Categories Keywords; do
  grep -q "^$key=." "$entry" || fail "the desktop entry has no $key"
done

# The metadata: no errors and no warnings, launching that entry.
metainfo=$root/share/metainfo/$APP_ID.metainfo.xml
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli failed: $out"
! grep -qE '^[EW]:' <<<"$out" || fail "appstreamcli said: $out"
grep -q "<id>$APP_ID</id>" "$metainfo" || fail "the metadata's id is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $APP_ID.desktop"

# The manual page: formatted without a single warning, with the sections a reader looks for.
manpage=$root/share/man/man1/versola.1
warnings=$(man --warnings -l "$manpage" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man --warnings said: $warnings"
text=$(MANWIDTH=80 man -l "$manpage" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "COLLECTION FORMAT" KEYS MENU FILES \
  ENVIRONMENT "EXIT STATUS"; do
  grep -qx "$section" <<<"$text" || fail "the manual page has no section $section"
done
for word in -iconic --launcher "Compile index" WININI XDG_DATA_HOME win.ini; do
  grep -qF -- "$word" <<<"$text" || fail "the manual page does not mention $word"
done

# The icons: each of its own size; the rendered sizes hold far more colours than the 16 of
# the small pixel maps, so they are drawn for their size rather than blown up.
for side in $ICON_SIDES; do
  png=$root/share/icons/hicolor/${side}x${side}/apps/$APP_ID.png
  [ "$(identify -format '%m %w %h' "$png")" = "PNG $side $side" ] ||
    fail "$png is $(identify -format '%m %w %h' "$png")"
  if [ "$side" -ge 48 ]; then
    colours=$(identify -format %k "$png")
    [ "$colours" -gt 256 ] || fail "the $side-pixel icon has only $colours colours"
  fi
done
rsvg-convert "$root/share/icons/hicolor/scalable/apps/$APP_ID.svg" -o "$WORK/scalable.png" ||
  fail "the scalable icon cannot be drawn"
[ "$(identify -format '%w %h' "$WORK/scalable.png")" = "256 256" ] || fail "the scalable icon is not square"
echo "PASS"
