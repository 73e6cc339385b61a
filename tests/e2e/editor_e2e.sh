#!/usr/bin/env bash
# End-to-end run of the real editor under Xvfb, driven with xdotool as a person would: decline the
# file association, open the first map of a level file from the map list, pick a tile in the
# palette, draw it on the map, save through the File menu (answering the error question and naming
# the map) and find the drawn cell in the file.
set -u
build=$(cd "${1:?usage: editor_e2e.sh BUILD_DIR}" && pwd)

if [ -z "${VARN_E2E_INNER:-}" ]; then
  for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "editor_e2e: $tool is missing (scripts/install-deps.sh installs it)" >&2
      exit 1
    fi
  done
  exec env VARN_E2E_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

work=$(mktemp -d /tmp/varn-e2e-XXXXXX)
editor_pid=
finish() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "editor_e2e: $*" >&2
  [ -f "$work/editor.log" ] && sed 's/^/  editor: /' "$work/editor.log" >&2
  exit 1
}

# Waits up to ten seconds for a window whose title matches; prints its id.
wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits up to ten seconds until the main window's title is exactly the text.
wait_title() {
  for _ in $(seq 100); do
    [ "$(xdotool getwindowname "$main" 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the title never became '$1' (it is '$(xdotool getwindowname "$main")')"
}

# Moves the pointer onto a point and clicks there.
click_at() {
  xdotool mousemove --sync "$1" "$2"
  sleep 0.2
  xdotool click 1
  sleep 0.3
}

level="$work/E2E.LVX"
"$build/varntool" new "$level" >/dev/null || fail "varntool new failed"

export QT_QPA_PLATFORM=xcb
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
(cd "$work" && exec "$build/VARNMD" "$level") >"$work/editor.log" 2>&1 &
editor_pid=$!

# A first start asks whether to open level files from the desktop; No leaves the desktop alone.
question=$(wait_window '^Tessellor$') || fail "the association question did not come"
xdotool windowfocus --sync "$question" 2>/dev/null
xdotool key alt+n

# The command line opens the map list of the file; the first map is taken with Enter.
list=$(wait_window '^Map List$') || fail "the map list did not open"
xdotool windowfocus --sync "$list" 2>/dev/null
xdotool key Return
main=$(wait_window "^Tessellor - ") || fail "no main window"
wait_title "Tessellor - $level"

# A tile from the palette: the second row, fourth picture of the sheet.
palette=$(wait_window '^(Tile Pallette|BG |FG )') || fail "no palette window"
eval "$(xdotool getwindowgeometry --shell "$palette")"
click_at $((X + 3 * 16 + 8)) $((Y + 16 + 8))
caption=$(xdotool getwindowname "$palette")
tile=$(echo "$caption" | sed -n 's/^BG \([0-9]*\) : .*/\1/p')
[ -n "$tile" ] && [ "$tile" -gt 0 ] || fail "the palette did not pick a background tile (caption '$caption')"

# Drawn in the middle of the map editing window.
eval "$(xdotool getwindowgeometry --shell "$main")"
click_at $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
wait_title "Tessellor - $level*"

# File, Save (by its mnemonics): the empty map has errors, so the question comes first; then the map gets a name.
menu_item() {
  xdotool windowfocus --sync "$main" 2>/dev/null
  sleep 0.3
  xdotool key alt+f
  sleep 0.5
  xdotool key "$1"
}
menu_item s
question=$(wait_window '^Tessellor$') || fail "the error question did not come"
xdotool windowfocus --sync "$question" 2>/dev/null
xdotool key alt+y
name=$(wait_window '^Map Name$') || fail "the map name dialog did not come"
xdotool windowfocus --sync "$name" 2>/dev/null
xdotool key ctrl+a
xdotool type "Drawn Map"
eval "$(xdotool getwindowgeometry --shell "$name")"
click_at $((X + WIDTH / 2 - 25)) $((Y + HEIGHT - 20))
wait_title "Tessellor - $level"

# Leave through File, Exit.
menu_item e
for _ in $(seq 50); do
  kill -0 "$editor_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$editor_pid" 2>/dev/null && fail "the editor did not end after File, Exit"
editor_pid=

"$build/varntool" list "$level" | head -1 | grep -qx "Drawn Map" || fail "slot 0 is not named 'Drawn Map'"
hex=$(printf '%04x' "$tile")
cells=$("$build/varntool" dump "$level" 0 | awk -v t="$hex" '
  /^background/ { plane = 1; next }
  /^[a-z]/ { plane = 0; next }
  plane { for (i = 1; i <= NF; i++) { if ($i == t) n++; else if ($i != "0000") other++ } }
  END { print n + 0, other + 0 }')
set -- $cells
[ "$1" = 1 ] || fail "expected one cell of tile $tile in the saved map, found $1"
[ "$2" = 0 ] || fail "the saved map holds $2 other background cells"
echo "editor_e2e: tile $tile drawn, saved and found in the file"
