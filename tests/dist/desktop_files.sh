#!/usr/bin/env bash
# The menu entry and the AppStream metadata pass their validators, and agree with each other, with the
# rendered icons and with the committed screenshots.
set -euo pipefail
desktop=$1 metainfo=$2 icons=$3 screenshots=$4
app_id=$(basename "$desktop" .desktop)
bad=0
fail() {
  echo "$*" >&2
  bad=1
}

desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
appstreamcli validate --no-net "$metainfo" >&2 || fail "appstreamcli refused $metainfo"

icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$app_id" ] || fail "Icon=$icon is not the application id $app_id"
[ -s "$icons/48x48/apps/$icon.png" ] || fail "no rendered icon $icon"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = vroomball ] || fail "Exec= does not start vroomball"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
grep -qF "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"

images=$(grep -o '<image[^>]*>[^<]*</image>' "$metainfo" | sed 's/<[^>]*>//g')
[ -n "$images" ] || fail "no screenshot in the metainfo"
for url in $images; do
  [ -s "$screenshots/$(basename "$url")" ] || fail "screenshot $url is not committed in $screenshots"
done
exit "$bad"
