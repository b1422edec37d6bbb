#!/usr/bin/env bash
# The Debian package: cpack makes versola_<version>_<arch>.deb with the control fields a
# distribution expects (Depends computed from the shared libraries, plus the fonts), the
# install tree under /usr, no maintainer scripts, and lintian finds no error in it.
source "$(dirname "$0")/lib.sh"

deb=$(build_package "$WORK/package")
version=$(sed -n 's/^project(Versola VERSION \([0-9.]*\) .*/\1/p' "$SOURCE/CMakeLists.txt")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "versola_${version}_${arch}.deb" ] || fail "the package is named $deb"

field() {
  dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = versola ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = text ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
[[ "$(field Maintainer)" =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ "$(field Description | wc -l)" -gt 2 ] || fail "Description: $(field Description)"
depends=$(field Depends)
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core \
  fonts-urw-base35; do
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$package" ||
    fail "Depends lacks $package: $depends"
done

# Exactly the install tree, under /usr.
dpkg-deb -c "$deb" >"$WORK/contents"
listed=$(awk '$1 !~ /^d/ {print $6}' "$WORK/contents" | sed 's|^\./usr/||' | sort)
# The package carries the manual page compressed, as Debian keeps manual pages.
diff <(expected_files | sed 's|^share/man/man1/versola\.1$|&.gz|') <(echo "$listed") ||
  fail "the package's files differ from those expected (left: expected, right: packaged)"
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/versola$' "$WORK/contents" ||
  fail "bin/versola is not an executable owned by root: $(grep bin/versola "$WORK/contents")"

mkdir "$WORK/control"
dpkg-deb -e "$deb" "$WORK/control"
[ "$(ls "$WORK/control" | tr '\n' ' ')" = "control md5sums " ] ||
  fail "unexpected control files: $(ls "$WORK/control")"

lintian --fail-on error --no-tag-display-limit "$deb" >"$WORK/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$WORK/lintian.log")"
! grep -q '^E:' "$WORK/lintian.log" || fail "lintian: $(cat "$WORK/lintian.log")"
grep '^[WI]:' "$WORK/lintian.log" || true
echo "PASS"
