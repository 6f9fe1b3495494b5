#!/usr/bin/env bash
# Packs the build as CPack's Debian package (gzip here, for speed) and reads it without installing it:
# everything under /usr, the game and its desktop files there, the shared libraries it links named as
# dependencies, and the binary stripped.
set -euo pipefail
build=$1 app_id=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$root" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$root/cpack.log" 2>&1 ||
  { cat "$root/cpack.log" >&2; exit 1; }
deb=$(find "$root" -maxdepth 1 -name 'vroomball_*.deb')
[ -n "$deb" ] || { echo "cpack made no vroomball_*.deb" >&2; exit 1; }

bad=0
fail() {
  echo "$*" >&2
  bad=1
}
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}')
outside=$(grep -v '^\./usr/' <<<"$files" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
for file in usr/bin/vroomball usr/share/vroomball/English.json "usr/share/applications/$app_id.desktop" \
  "usr/share/metainfo/$app_id.metainfo.xml" "usr/share/icons/hicolor/256x256/apps/$app_id.png" usr/share/man/man6/vroomball.6.gz; do
  grep -qxF "./$file" <<<"$files" || fail "not packed: /$file"
done

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libopenal1 libbullet libsqlite3-0 libcurl4 libepoxy0 fonts-dejavu-core; do
  grep -q "\b$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$root/tree"
file "$root/tree/usr/bin/vroomball" | grep -q ', stripped' || fail "the packed binary is not stripped"
exit "$bad"
