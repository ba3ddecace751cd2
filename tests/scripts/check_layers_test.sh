#!/usr/bin/env bash
# scripts/check-layers on a small tree: an upward include fails the check and is named, allowed
# includes (own folder, a lower floor, system headers) pass.
set -euo pipefail
source_dir=$1
check="$source_dir/scripts/check-layers"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp "$source_dir/CONVENTIONS.md" "$tree/"
mkdir -p "$tree/engine" "$tree/shell" "$tree/regular_mode" "$tree/platform"
printf '#include "engine/a.h"\n#include "platform/log.h"\n#include <vector>\n' >"$tree/engine/a.cpp"
printf '#include "core/wallet.h"\n#include "engine/a.h"\n' >"$tree/shell/b.cpp"

"$check" "$tree" || { echo "FAIL: an allowed tree was refused"; exit 1; }

printf '#include "shell/b.h"\n' >>"$tree/engine/a.cpp"
printf '#include "regular_mode/c.h"\n' >"$tree/shell/c.h"
set +e
out=$("$check" "$tree" 2>&1)
rc=$?
set -e
[[ $rc -eq 1 ]] || { echo "FAIL: exit code $rc for upward includes"; echo "$out"; exit 1; }
grep -q 'engine/a.cpp:4: engine/ may not include shell/' <<<"$out" || { echo "FAIL: engine -> shell not named"; echo "$out"; exit 1; }
grep -q 'shell/c.h:1: shell/ may not include regular_mode/' <<<"$out" || { echo "FAIL: shell -> mode not named"; echo "$out"; exit 1; }
echo "ok"
