#!/usr/bin/env bash
# End-to-end run of two editors side by side under Xvfb, driven from the keyboard alone: the first
# selects a block of its map with the keyboard cursor and copies it, the second pastes it into
# another level file and saves; the block's three planes are then in the second file, word for word.
set -u
build=$(cd "${1:?usage: clipboard_e2e.sh BUILD_DIR}" && pwd)

source "$(dirname "$0")/lib.sh"
in_xvfb "" "$@"
make_work varn-clip
trap 'kill "${first_pid:-}" 2>/dev/null; finish' EXIT

keys() {
  focus "$main"
  xdotool key --delay 5 "$@"
}
# Word of plane P (0 background, 1 foreground, 2 information) at COLUMN ROW of map 0 of a file.
words() { "$build/varntool" dump "$1" 0 | awk -v c="$2" -v r="$3" -v w="$4" -v h="$5" '
  /^(background|foreground|information)$/ { p++; row = 0; next }
  { if (row >= r && row < r + h) for (i = c; i < c + w; i++) printf "%d:%s ", p, $(i + 1); row++ }'; }

open_editor() {   # FILE NAME: an editor on the file with settings of its own
  export XDG_STATE_HOME="$work/$2/state" XDG_CONFIG_HOME="$work/$2/config" XDG_DATA_HOME="$work/$2/data"
  editor_log="editor-$2" start_editor "$build/VARNMD" "$1"
  map_list_answering alt+n
  focus "$list"
  xdotool key Return
  main=$(wait_window "^Tessellor - $1\$") || fail "no main window for $2"
}
# The keyboard cursor to COLUMN ROW: first to the map's corner, whatever cell it starts at.
cursor_to() {
  keys --repeat 130 alt+Left
  keys --repeat 130 alt+Up
  [ "$1" -gt 0 ] && keys --repeat "$1" alt+Right
  [ "$2" -gt 0 ] && keys --repeat "$2" alt+Down
  return 0
}

first="$work/FIRST.LVX" second="$work/SECOND.LVX"
"$build/varntool" demo "$first" >/dev/null && "$build/varntool" demo "$second" >/dev/null || fail "varntool demo failed"
[ "$(words "$first" 10 10 4 3)" != "$(words "$second" 20 30 4 3)" ] || fail "the fixture's two blocks are alike"
xdotool mousemove 0 0

# The first editor: Tools > Edit, a selection of columns 10..13 and rows 10..12, Copy.
open_editor "$first" one
first_pid=$editor_pid
menu_item "$main" t e
cursor_to 10 10
keys space
keys --repeat 3 alt+Right
keys --repeat 2 alt+Down
keys Return
keys ctrl+c

# The second editor: Paste at column 20, row 30 (a Space of the paste tool), then save.
open_editor "$second" two
menu_item "$main" o f   # no error check before the save: the pasted floors are not the point here
keys ctrl+v
cursor_to 20 30
keys space
wait_title "$main" "Tessellor - $second*"
keys ctrl+s
wait_title "$main" "Tessellor - $second"

expected=$(words "$first" 10 10 4 3) got=$(words "$second" 20 30 4 3)
[ "$got" = "$expected" ] || fail "the pasted block differs: expected $expected, got $got"
[ "$(words "$second" 24 30 1 3)" = "$(words "$first" 24 30 1 3)" ] || fail "the paste reached past the block"
echo "clipboard_e2e: a 4 x 3 block copied in one editor, pasted in another and saved, word for word"
