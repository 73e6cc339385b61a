#!/usr/bin/env bash
# End-to-end run of the timed backup and the recovery after a crash, under Xvfb with xdotool as a
# person would: take the file association, open a map, set the backup interval to 1 minute in the
# Timed Backup dialog, draw on the map, wait for the backup file, kill the editor with SIGKILL,
# start it again, take the backup, and see the drawn cell back on the screen.
#
# The editor's minute is shortened to VARN_BACKUP_MINUTE_MS milliseconds (default 3000) for this
# run; everything else, the timer, the tick, the save into the backup file, is the real program's.
# VARN_BACKUP_MINUTE_MS=60000 runs it with the real minute.
set -u
build=$(cd "${1:?usage: backup_e2e.sh BUILD_DIR}" && pwd)

source "$(dirname "$0")/lib.sh"
in_xvfb "import compare" "$@"

minute=${VARN_BACKUP_MINUTE_MS:-3000}
# The editor left at the end is killed as the crash is, with SIGKILL.
finish_signal=KILL
make_work varn-backup-e2e

# Answers the message box captioned "Tessellor" with a key (alt+y, alt+n).
answer() {
  local box
  box=$(wait_window '^Tessellor$') || fail "$2 did not come"
  focus "$box"
  xdotool key "$1"
}
no_question() { ! visible_window '^Tessellor$' >/dev/null; }

# A small square of the screen around the point, as a picture.
snapshot() {
  import -window root -crop "16x16+$(($1 - 8))+$(($2 - 8))" +repage "$3"
}

same_picture() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

# Waits until the square around the point looks the same twice in a row and, when a fourth
# argument names a picture, differs from it; keeps it in FILE: steady_square X Y FILE [NOT]
steady_square() {
  local x=$1 y=$2 file=$3 not=${4:-}
  square_settled() {
    snapshot "$x" "$y" "$file.next.png" 2>/dev/null || return 1
    if [ -f "$file" ] && same_picture "$file" "$file.next.png" &&
      { [ -z "$not" ] || ! same_picture "$file" "$not"; }; then
      rm -f "$file.next.png"
      return 0
    fi
    mv "$file.next.png" "$file"
    sleep 0.1
    return 1
  }
  rm -f "$file"
  wait_for square_settled
}

start_editor() {
  (cd "$work" && exec env VARN_BACKUP_MINUTE_MS="$minute" "$build/VARNMD" "$@") >>"$work/editor$run.log" 2>&1 &
  editor_pid=$!
}

level="$work/E2E.LVX"
"$build/varntool" new "$level" >/dev/null || fail "varntool new failed"
export QT_QPA_PLATFORM=xcb
# Each editor writes a backup of its own, named after it.
own_backup() { ls -t "$XDG_STATE_HOME"/VARNMapper/KLXBACK-*.BK! 2>/dev/null | head -1; }
backup=

# First run: the association is taken, so the desktop opens level files with the editor.
run=1
start_editor "$level"
answer alt+y "the association question"
entry_written() { [ -f "$XDG_DATA_HOME/applications/varnmapper.desktop" ]; }
wait_for entry_written || fail "no desktop entry after the association"
grep -q "^Exec=\"$build/VARNMD\" %f" "$XDG_DATA_HOME/applications/varnmapper.desktop" ||
  fail "the desktop entry does not start the editor on the file"
grep -q 'value="LVX"' "$XDG_DATA_HOME/mime/packages/varnmapper-level.xml" ||
  fail "the MIME type does not know level files by their first bytes"

open_first_map

# Options, Timed Backup...: one minute.
menu_item "$main" o t
dialog=$(wait_window '^Timed Backup$') || fail "the Timed Backup dialog did not open"
focus "$dialog"
xdotool key ctrl+a
xdotool type "1"
xdotool key Return
dialog_closed() { ! visible_window '^Timed Backup$' >/dev/null; }
wait_for dialog_closed || fail "the Timed Backup dialog stayed open"

# A tile from the palette, drawn in the middle of the map editing window; the pointer is moved
# away before each look at the cell (without --sync, which waits long when it is there already).
pick_palette_tile
eval "$(xdotool getwindowgeometry --shell "$main")"
cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2))
xdotool mousemove 0 0
steady_square "$cx" "$cy" "$work/empty.png" || fail "the empty cell's picture never settled"
draw_in_middle
touch "$work/drawn"
xdotool mousemove 0 0
steady_square "$cx" "$cy" "$work/drawn.png" "$work/empty.png" || fail "the drawn cell never showed"

# A backup of the drawn map comes within two of the editor's minutes (one may have come before);
# the file is renamed into place complete.
backed_up() { backup=$(own_backup); [ -n "$backup" ] && [ "$backup" -nt "$work/drawn" ]; }
wait_limit=$((wait_limit + 2 * minute / 1000)) wait_for backed_up || fail "no backup file after the interval"
"$build/varntool" list "$backup" | head -1 | grep -qx "Backup Map" || fail "slot 0 of the backup is not 'Backup Map'"
wait_title "$main" "Tessellor - $level*"
"$build/varntool" list "$level" | head -1 | grep -q "Backup Map" && fail "the backup went into the user's file"

kill -9 "$editor_pid"
wait "$editor_pid" 2>/dev/null
editor_pid=
[ -f "$backup" ] || fail "the backup file did not outlive the editor"

# Second run: no association question now; the backup is offered and taken.
run=2
start_editor
answer alt+y "the backup question"
main=$(wait_window "^Tessellor - ") || fail "no main window after the restart"
wait_title "$main" "Tessellor - [No File]*"
xdotool mousemove 0 0
came_back() { snapshot "$cx" "$cy" "$work/back.png" 2>/dev/null && same_picture "$work/drawn.png" "$work/back.png"; }
wait_for came_back || fail "the drawn cell did not come back"
wait_for no_question || fail "a question is still open"

# File, Exit without saving: a normal end removes the backup file.
exit_without_saving
[ -f "$backup" ] && fail "a normal end left the backup file it took over"
[ -z "$(own_backup)" ] || fail "a normal end left a backup of its own"
echo "backup_e2e: backup written after the interval, taken back after SIGKILL, removed at the end"
