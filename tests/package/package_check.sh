#!/usr/bin/env bash
# The Debian package as a user and the Debian tools see it: its contents, its dependencies, the
# desktop entry and metainfo validated, lintian without errors, the manual pages rendered without
# warnings, and the programs run from the package unpacked into a folder of its own (no display).
# package_check.sh BUILD_DIR DEB
set -u
build=$(cd "${1:?usage: package_check.sh BUILD_DIR DEB}" && pwd)
deb=${2:?usage: package_check.sh BUILD_DIR DEB}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
failed=0
fail() { echo "package_check: $*" >&2; failed=1; }
for tool in dpkg-deb lintian desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "package_check: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
[ -f "$deb" ] || { echo "package_check: no package $deb" >&2; exit 1; }
work=$(mktemp -d /tmp/varn-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
id=org.varnmd.VARNMD
version=$(dpkg-deb -f "$deb" Version)

# What the package holds.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/bin/VARNMD /usr/bin/varntool /usr/bin/RANDVARN.EXE /usr/share/varnmd/RANDVARN.QGN \
    /usr/share/doc/varnmd/help/index.html /usr/share/doc/varnmd/copyright /usr/share/doc/varnmd/changelog.gz \
    /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
    /usr/share/mime/packages/varnmapper-level.xml /usr/share/thumbnailers/varnmapper.thumbnailer \
    /usr/share/man/man1/VARNMD.1.gz /usr/share/man/man1/varntool.1.gz /usr/share/man/man1/RANDVARN.EXE.1.gz; do
  grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
for size in 16 24 32 48 64 128 256; do
  grep -qx "/usr/share/icons/hicolor/${size}x$size/apps/$id.png" "$work/contents" || fail "no icon of $size pixels"
done
[ "$(dpkg-deb -f "$deb" Package)" = varnmd ] || fail "the package is not named varnmd"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libpng16-16 libc6; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root" || { fail "the package cannot be unpacked"; exit 1; }
share="$root/usr/share"
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "appstreamcli refused the metainfo"
lintian "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$work/lintian"
grep -q '^E:' "$work/lintian" && fail "lintian reports errors"
cmp -s "$share/mime/packages/varnmapper-level.xml" "$source_dir/packaging/varnmapper-level.xml" ||
  fail "the packaged MIME package is not the association's"
grep -q '^MimeType=application/x-varn-level;$' "$share/applications/$id.desktop" || fail "the desktop entry names no level files"
grep -q "^Icon=$id$" "$share/applications/$id.desktop" || fail "the desktop entry names another icon"
for page in VARNMD varntool RANDVARN.EXE; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done

# The programs from the unpacked package, in a folder of their own with no display: the data file
# is found in the package's share/varnmd, not beside the programs.
bin="$root/usr/bin"
cd "$work" || exit 1
[ "$(env -u DISPLAY "$bin/varntool" --version)" = "varntool $version" ] || fail "varntool --version is not $version"
[ "$(env -u DISPLAY "$bin/VARNMD" --version)" = "VARNMD $version" ] || fail "VARNMD --version is not $version"
env -u DISPLAY "$bin/VARNMD" --help | grep -q '^usage: VARNMD' || fail "VARNMD --help gives no usage"
env -u DISPLAY "$bin/VARNMD" --frobnicate 2>/dev/null
[ $? -eq 2 ] || fail "VARNMD with an unknown option does not end with status 2"
"$bin/varntool" random maps.lvx 0 SEED=7 >/dev/null || fail "the packaged varntool found no RANDVARN.QGN"
"$bin/varntool" render maps.lvx 0 map.png || fail "the packaged varntool renders no map"
[ "$(head -c 8 map.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the rendered map is no PNG"
"$bin/RANDVARN.EXE" TYPE=COMM MAZEY=LOW STUFF=LOW NAME="$work/GEN.LVX" NUMLEVELS=1 SEED=3 || fail "the packaged generator failed"
[ -f GEN.LVX ] || fail "the packaged generator wrote no level file"
thumb=$(sed -n 's/^Exec=\([^ ]*\) .*/\1/p' "$share/thumbnailers/varnmapper.thumbnailer")
[ -x "$bin/$thumb" ] || fail "the thumbnailer runs $thumb, which the package does not hold"
"$bin/$thumb" thumbnail maps.lvx thumb.png 256 || fail "the thumbnailer's command failed"

[ $failed -eq 0 ] && echo "package_check: $(basename "$deb") holds $(wc -l <"$work/contents") entries, validates and runs"
exit $failed
