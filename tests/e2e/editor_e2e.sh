#!/usr/bin/env bash
# End-to-end run of the real editor under Xvfb, driven with xdotool as a person would: decline the
# file association, open the first map of a level file from the map list, pick a tile in the
# palette, draw it on the map, save through the File menu (answering the error question and naming
# the map) and find the drawn cell in the file.
set -u
build=$(cd "${1:?usage: editor_e2e.sh BUILD_DIR}" && pwd)

source "$(dirname "$0")/lib.sh"
in_xvfb "" "$@"
make_work varn-e2e

level="$work/E2E.LVX"
"$build/varntool" new "$level" >/dev/null || fail "varntool new failed"

start_editor "$build/VARNMD" "$level"

# A start asks whether to open level files from the desktop; No leaves the desktop alone.
decline_association

# The command line opens the map list of the file; the first map is taken with Enter.
open_first_map

# A tile from the palette, drawn in the middle of the map.
pick_palette_tile
draw_in_middle

# File, Save: the empty map has errors, so the question comes first; then the map gets a name and the
# dialog's default button, OK, takes it.
save_naming_map "Drawn Map"

# Leave through File, Exit.
menu_item "$main" f e
wait_ended "$editor_pid" || fail "the editor did not end after File, Exit"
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

# --- Find Errors: the saved map (one tile, no settings, no spawn) opens again, Tools, Find Errors
# shows the Error List with its problems; Escape closes it and File, Exit ends the editor.
start_editor "$build/VARNMD" "$level"
decline_association
open_first_map
menu_item "$main" t n
errors=$(wait_window '^Error List$') || fail "Tools, Find Errors did not open the Error List"
[ -n "${VARN_E2E_SHOTS:-}" ] && import -window root "$VARN_E2E_SHOTS/error-list.png"
focus "$errors"
xdotool key Escape
list_closed() { ! visible_window '^Error List$' >/dev/null; }
wait_for list_closed || fail "Escape did not close the Error List"
menu_item "$main" f e
wait_ended "$editor_pid" || fail "the editor did not end after the Error List"
editor_pid=
echo "editor_e2e: Tools, Find Errors showed the Error List"
