#!/bin/sh
# The include check on a small tree: it names each include against the folder order (a game
# header or source including a later folder, platform/ including a game folder) and passes the
# rest.
set -eu
script="$1/scripts/check-includes"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform" "$tree/foundation" "$tree/mission" "$tree/editor"
printf '#include "platform/r.h"\n' > "$tree/platform/q.h"
printf '#include <vector>\n\n#include "units/u.h"\n' > "$tree/platform/p.cpp"
printf '#include "foundation/b.h"\n  #  include "comms/x.h"\n' > "$tree/foundation/a.h"
printf '#include "foundation/a.h"\n#include "platform/q.h"\n#include "mission/c.h"\n' > "$tree/mission/b.h"
printf '#include "editor/z.h"\n' > "$tree/mission/c.cpp"
printf '#include "campaign/k.h"\n#include "app/boot.h"\n' > "$tree/editor/z.h"

if out=$("$script" "$tree" 2>/dev/null); then
    echo "FAIL: a tree with upward includes passed"; exit 1
fi
expected='foundation/a.h:2: #  include "comms/x.h"
mission/c.cpp:1: #include "editor/z.h"
platform/p.cpp:3: #include "units/u.h"'
if [ "$out" != "$expected" ]; then
    printf 'FAIL: expected\n%s\ngot\n%s\n' "$expected" "$out"; exit 1
fi

rm "$tree/platform/p.cpp" "$tree/foundation/a.h" "$tree/mission/c.cpp"
if ! "$script" "$tree"; then
    echo "FAIL: a tree whose includes point down failed"; exit 1
fi
echo "ok"
