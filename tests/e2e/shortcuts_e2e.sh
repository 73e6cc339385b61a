#!/usr/bin/env bash
# End-to-end run of the real editor under Xvfb with the keyboard shortcuts, as a person uses
# them: open a finished map, draw a tile, take it back with Ctrl+Z, put it back with Ctrl+Y, save
# with Ctrl+S and leave with Ctrl+Q; the saved map differs from the original in that one cell,
# varntool draws the saved map as a PNG, and the thumbnailer entry makes a thumbnail of the file.
set -u
build=$(cd "${1:?usage: shortcuts_e2e.sh BUILD_DIR}" && pwd)

source "$(dirname "$0")/lib.sh"
in_xvfb "" "$@"
make_work varn-keys

keys() {
  focus "$main"
  xdotool key "$@"
}
background() { "$build/varntool" dump "$level" 0 | sed -n '2,129p'; }

level="$work/KEYS.LVX"
"$build/varntool" demo "$level" >/dev/null || fail "varntool demo failed"
background > "$work/before.txt"

start_editor "$build/VARNMD" "$level"

# The first start asks whether the editor should open level files; Yes also installs the
# thumbnailer entry, used at the end.
map_list_answering alt+y
open_first_map "$list"

# A tile from the palette (the fourth of its second row), drawn in the middle of the map.
pick_palette_tile
draw_in_middle

# Undo and Redo from the keyboard, then a save: the map is clean, so no question comes (when
# one does, its Yes is taken).
keys ctrl+z
keys ctrl+y
keys ctrl+s
saved() {
  has_title "$main" "Tessellor - $level" && return 0
  q=$(visible_window '^Tessellor$') && { focus "$q"; xdotool key alt+y; }
  return 1
}
wait_for saved || fail "Ctrl+S did not save (the title is '$(xdotool getwindowname "$main")')"

keys ctrl+q
wait_ended "$editor_pid" || fail "the editor did not end after Ctrl+Q"
editor_pid=

background > "$work/after.txt"
hex=$(printf '%04x' "$tile")
changed=$(paste -d' ' "$work/before.txt" "$work/after.txt" | awk -v t="$hex" '
  { for (i = 1; i <= 128; i++) if ($i != $(i + 128)) { n++; if ($(i + 128) != t) bad++ } }
  END { print n + 0, bad + 0 }')
set -- $changed
[ "$1" = 1 ] || fail "expected one changed cell after undo and redo, found $1"
[ "$2" = 0 ] || fail "the changed cell does not hold tile $tile"

"$build/varntool" render "$level" 0 "$work/map.png" --grid || fail "varntool render failed"
[ "$(head -c 8 "$work/map.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "map.png is no PNG"
# The thumbnailer entry's command, as a file manager runs it.
entry="$work/data/thumbnailers/varnmapper.thumbnailer"
[ -f "$entry" ] || fail "no thumbnailer entry after the association"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
command=${exec_line//%i/"$level"}
command=${command//%o/"$work/thumb.png"}
command=${command//%s/256}
eval "$command" || fail "the thumbnailer command failed: $command"
[ "$(head -c 8 "$work/thumb.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "thumb.png is no PNG"
echo "shortcuts_e2e: tile $tile drawn, undone, redone, saved with Ctrl+S, drawn by varntool and thumbnailed"
