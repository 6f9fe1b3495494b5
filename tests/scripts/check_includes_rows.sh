#!/usr/bin/env bash
# Each row is one file with one include line, and whether scripts/check-includes must accept it; every
# tree also holds an engine header over a package, which only the engine may include.
set -euo pipefail
check=$1
rows=(
  "pass|game/A.cpp|#include <nlohmann/json.hpp>"
  "pass|game/A.cpp|#include <vector>"
  "pass|content/A.cpp|#include <wctype.h>"
  "pass|game/A.cpp|#include \"engine/core/Log.h\""
  "pass|engine/A.cpp|#include <SDL.h>"
  "fail|game/A.cpp|#include <SDL.h>"
  "fail|content/sub/A.h|  #  include <openssl/evp.h>"
  "fail|game/A.cpp|#include <btBulletDynamicsCommon.h>"
  "fail|game/A.cpp|#include \"sqlite3.h\""
  "fail|engine/A.cpp|#include \"game/shell/Game.h\""
  "fail|game/A.cpp|#include \"content/Scenes.h\""
  "fail|content/A.cpp|#include \"engine/physics/Bridge.h\""
  "pass|engine/physics/A.cpp|#include \"engine/physics/Bridge.h\""
)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
bad=0
for row in "${rows[@]}"; do
  IFS='|' read -r expected file line <<<"$row"
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/$(dirname "$file")" "$tree/engine/physics"
  printf '#include <btBulletDynamicsCommon.h>\n' >"$tree/engine/physics/Bridge.h"
  printf '%s\n' "$line" >>"$tree/$file"
  if "$check" "$tree" >/dev/null 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$expected" ]; then
    echo "expected $expected, got $got: $file: $line" >&2
    bad=1
  fi
done
exit "$bad"
