#!/usr/bin/env bash
# End-to-end run of a level file whose path is longer than the old 127 characters: the editor
# opens it from the command line, saves into it with File, Save, and opens it again with File,
# Open typed into the file dialog. A decoy level file sits at the path's first 127 characters,
# where a cut path would land, and must stay untouched.
set -u
build=$(cd "${1:?usage: longpath_e2e.sh BUILD_DIR}" && pwd)

source "$(dirname "$0")/lib.sh"
in_xvfb "" "$@"
make_work varn-longpath-e2e

folder="$work/$(printf 'folder-of-a-level-author-%.0s' 1 2)with-room"
mkdir -p "$folder"
level="$folder/a-level-file-with-a-name-long-enough-to-pass-the-old-limit-by-far.LVX"
decoy=${level:0:127}
[ ${#level} -gt 150 ] && [ "$(dirname "$decoy")" = "$folder" ] || fail "the paths are not as this run needs them"
"$build/varntool" new "$level" >/dev/null || fail "varntool new failed"
"$build/varntool" demo "$decoy" >/dev/null || fail "varntool demo failed"
cp "$decoy" "$work/decoy.copy"

start_editor "$build/VARNMD" "$level"
decline_association
open_first_map

pick_palette_tile
draw_in_middle
save_naming_map "Long Way Home"
"$build/varntool" list "$level" | head -1 | grep -qx "Long Way Home" || fail "the save did not reach the long path"
cmp -s "$decoy" "$work/decoy.copy" || fail "the file at the path's first 127 characters was changed"
echo "longpath_e2e: a ${#level}-character path opened from the command line and saved into"

# File, New leaves the file; File, Open with the whole path typed into the dialog takes it again.
menu_item "$main" f n
wait_title "$main" "Tessellor - [No File]"
menu_item "$main" f o
dialog=$(wait_window '^Open') || fail "File, Open showed no dialog"
focus "$dialog"
xdotool type --delay 5 "$level"
xdotool key Return
open_first_map
menu_item "$main" f e
wait_ended "$editor_pid" || fail "the editor did not end after File, Exit"
editor_pid=
cmp -s "$decoy" "$work/decoy.copy" || fail "the file at the path's first 127 characters was changed"
echo "longpath_e2e: File, Open took the same path typed whole"
