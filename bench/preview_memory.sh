#!/usr/bin/env bash
# What the 3-D Preview adds to the editor's memory: the resident size of VARNMD with a map open,
# then with the preview open at its default size and walked for a while (so every buffer is in
# use), under an X server of its own. Usage: bench/preview_memory.sh [BUILD_DIR]
set -u
build=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/../tests/e2e/lib.sh"
in_xvfb "" "$@"
make_work varn-preview-memory

level="$work/MEM.LVX"
"$build/varntool" demo "$level" >/dev/null || fail "varntool demo failed"
export QT_QPA_PLATFORM=xcb
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
(cd "$work" && exec "$build/VARNMD" "$level") >"$work/editor.log" 2>&1 &
editor_pid=$!
decline_association
list=$(wait_window '^Map List$') || fail "the map list did not open"
open_first_map "$list"
rss() { awk '/^VmRSS/ {print $2}' "/proc/$editor_pid/status"; }
sleep 1
without=$(rss)
focus "$main"
xdotool key F5
preview=$(wait_window '^3-D Preview$') || fail "F5 opened no 3-D Preview window"
focus "$preview"
xdotool keydown Up; sleep 0.5; xdotool keyup Up
xdotool keydown Left; sleep 0.5; xdotool keyup Left
sleep 1
with=$(rss)
eval "$(xdotool getwindowgeometry --shell "$preview")"
echo "editor resident: ${without} KB without the preview, ${with} KB with it open at ${WIDTH}x${HEIGHT}:" \
     "$(( with - without )) KB more"
