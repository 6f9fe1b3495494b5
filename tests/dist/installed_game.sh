#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks that everything lands where a desktop finds it and
# nothing else does and that the installed desktop files hold together, then runs the installed game headless from an unrelated folder: it must find its
# data under share/ without being told.
set -euo pipefail
cmake=$1 build=$2 app_id=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

bad=0
expected=(
  bin/vroomball
  share/vroomball/English.json
  share/vroomball/sounds/levels.txt
  share/vroomball/icons/icon_0.png
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg"
  share/man/man6/vroomball.6.gz
)
for size in 16 22 24 32 48 64 128 256 512; do
  expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for file in "${expected[@]}"; do
  if [ ! -s "$prefix/$file" ]; then
    echo "not installed: $file" >&2
    bad=1
  fi
done
# Only the game and its desktop files: no test program, tool or benchmark.
stray=$(cd "$prefix" && find . -type f | grep -Ev '^\./(bin/vroomball|share/(vroomball|applications|metainfo|icons/hicolor|man/man6)/)' || true)
if [ -n "$stray" ]; then
  echo "installed beyond the game: $stray" >&2
  bad=1
fi

# The metainfo, the menu entry it launches and the icon it names, as installed together.
appstreamcli validate-tree --no-net "$prefix" >/dev/null || {
  appstreamcli validate-tree --no-net "$prefix" >&2
  bad=1
}

elsewhere=$root/elsewhere
mkdir -p "$elsewhere"
log=$root/run.log
if ! (cd "$elsewhere" && env -u VB_DATA_DIR XDG_DATA_HOME="$root/xdg" "$prefix/bin/vroomball" --headless --frames 120 2>"$log"); then
  echo "the installed game failed:" >&2
  cat "$log" >&2
  exit 1
fi
if ! grep -qF "data folder $prefix/share/vroomball," "$log"; then
  echo "the installed game did not use the installed data:" >&2
  grep -F "data folder" "$log" >&2 || true
  bad=1
fi
if grep -E '^(WARN|ERROR) ' "$log" >&2; then bad=1; fi
if [ ! -s "$root/xdg/vroomball/prefs.db" ]; then
  echo "no progress store in the user folder" >&2
  bad=1
fi
exit "$bad"
