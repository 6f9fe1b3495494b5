#!/usr/bin/env bash
# The generated man page is a section-6 page that names every flag the binary's --help lists.
set -euo pipefail
game=$1 page=$2
[ -s "$page" ] || { echo "no man page at $page" >&2; exit 1; }
text=$(sed 's/\\-/-/g' "$page")
bad=0
grep -q '^\.TH VROOMBALL "6"' <<<"$text" || { echo "not a section-6 page for vroomball" >&2; bad=1; }
flags=$("$game" --help | grep -oE '^  --[a-z-]+')
[ -n "$flags" ] || { echo "--help listed no flags" >&2; exit 1; }
for flag in $flags; do
  grep -qF -- "$flag" <<<"$text" || { echo "the man page does not name $flag" >&2; bad=1; }
done
exit "$bad"
