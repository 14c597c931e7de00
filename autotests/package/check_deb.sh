#!/usr/bin/env bash
# Builds the Debian package from an up-to-date build folder and checks what it holds:
# the program, its browser plugin, the launcher, the demo guide, the menu entry, the
# icons and the metainfo; dependencies computed from the binaries; the menu entry and
# the metainfo pass their validators.
# Usage: check_deb.sh <build folder> <the menu entry's name, without .desktop>
set -euo pipefail
build=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >cpack.log 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
deb=$(ls "$work"/study-guide_*.deb 2>/dev/null) || fail "no study-guide_*.deb"

dpkg-deb -c "$deb" >"$work/listing"
awk '{print $6}' "$work/listing" | sed 's|^\./|/|' >"$work/contents"
for path in /usr/lib/study-guide/Project1 /usr/lib/study-guide/webengine_browser.so \
  /usr/lib/study-guide/xapian_materials_search.so /usr/lib/study-guide/qtcharts_bar_chart.so \
  /usr/bin/study-guide /usr/share/study-guide/guide/prompt.dat \
  /usr/share/study-guide/guide/hello.html /usr/share/study-guide/guide/Help/user.htm \
  /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/$id.svg /usr/share/icons/hicolor/48x48/apps/$id.png \
  /usr/share/icons/hicolor/256x256/apps/$id.png; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
# Nothing of the build's own: no tests, no tools, no work files of a guide in use.
if grep -E 'make_guide|make_icons|_tests|\.wrk$' "$work/contents"; then
  fail "the package holds build tools or tests"
fi

grep -q '\./usr/bin/study-guide -> \.\./lib/study-guide/Project1$' "$work/listing" ||
  fail "the launcher is not a link to the program"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6webenginewidgets6 libqt6webenginecore6-bin libqt6charts6 \
  libxapian30 libc6; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
for binary in "$work/root/usr/lib/study-guide/Project1" \
  "$work/root/usr/lib/study-guide/webengine_browser.so" \
  "$work/root/usr/lib/study-guide/xapian_materials_search.so" \
  "$work/root/usr/lib/study-guide/qtcharts_bar_chart.so"; do
  file -L "$binary" | grep -q 'ELF 64-bit.*, stripped' || fail "not a stripped ELF: $binary"
done
file -L "$work/root/usr/share/icons/hicolor/48x48/apps/$id.png" | grep -q 'PNG image data, 48 x 48' ||
  fail "the 48 pixel icon is not a 48 × 48 PNG"
desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli validate"
echo "package ok: $(basename "$deb"), $(wc -l <"$work/contents") entries"
