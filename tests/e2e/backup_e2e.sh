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

click_at() {
  xdotool mousemove --sync "$1" "$2"
  sleep 0.2
  xdotool click 1
  sleep 0.3
}

# Answers the message box captioned "Tessellor" with a key (alt+y, alt+n).
answer() {
  local box
  box=$(wait_window '^Tessellor$') || fail "$2 did not come"
  xdotool windowfocus --sync "$box" 2>/dev/null
  xdotool key "$1"
  sleep 0.3
}

# A small square of the screen around the point, as a picture.
snapshot() {
  import -window root -crop "16x16+$(($1 - 8))+$(($2 - 8))" +repage "$3"
}

same_picture() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

start_editor() {
  (cd "$work" && exec env VARN_BACKUP_MINUTE_MS="$minute" "$build/VARNMD" "$@") >>"$work/editor$run.log" 2>&1 &
  editor_pid=$!
}

level="$work/E2E.LVX"
"$build/varntool" new "$level" >/dev/null || fail "varntool new failed"
export QT_QPA_PLATFORM=xcb
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
# Each editor writes a backup of its own, named after it.
own_backup() { ls -t "$XDG_STATE_HOME"/VARNMapper/KLXBACK-*.BK! 2>/dev/null | head -1; }
backup=

# First run: the association is taken, so the desktop opens level files with the editor.
run=1
start_editor "$level"
answer alt+y "the association question"
for _ in $(seq 50); do
  [ -f "$XDG_DATA_HOME/applications/varnmapper.desktop" ] && break
  sleep 0.1
done
grep -q "^Exec=\"$build/VARNMD\" %f" "$XDG_DATA_HOME/applications/varnmapper.desktop" ||
  fail "the desktop entry does not start the editor on the file"
grep -q 'value="LVX"' "$XDG_DATA_HOME/mime/packages/varnmapper-level.xml" ||
  fail "the MIME type does not know level files by their first bytes"

list=$(wait_window '^Map List$') || fail "the map list did not open"
open_first_map "$list"

# Options, Timed Backup...: one minute.
xdotool windowfocus --sync "$main" 2>/dev/null
sleep 0.3
xdotool key alt+o
sleep 0.5
xdotool key t
dialog=$(wait_window '^Timed Backup$') || fail "the Timed Backup dialog did not open"
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool key ctrl+a
xdotool type "1"
xdotool key Return
sleep 0.5
xdotool search --onlyvisible --name '^Timed Backup$' >/dev/null 2>&1 && fail "the Timed Backup dialog stayed open"

# A tile from the palette, drawn in the middle of the map editing window.
palette=$(wait_window '^(Tile Pallette|BG |FG )') || fail "no palette window"
eval "$(xdotool getwindowgeometry --shell "$palette")"
click_at $((X + 3 * 16 + 8)) $((Y + 16 + 8))
eval "$(xdotool getwindowgeometry --shell "$main")"
cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2))
xdotool mousemove --sync 0 0
sleep 0.3
snapshot "$cx" "$cy" "$work/empty.png"
click_at "$cx" "$cy"
touch "$work/drawn"
wait_title "$main" "Tessellor - $level*"
xdotool mousemove --sync 0 0
sleep 0.3
snapshot "$cx" "$cy" "$work/drawn.png"
same_picture "$work/empty.png" "$work/drawn.png" && fail "the drawn cell looks like an empty one"

# A backup of the drawn map comes within two of the editor's minutes (one may have come before).
for _ in $(seq $((minute * 25 / 1000 + 20))); do
  backup=$(own_backup)
  [ -n "$backup" ] && [ "$backup" -nt "$work/drawn" ] && break
  sleep 0.1
done
[ "$backup" -nt "$work/drawn" ] || fail "no backup file after two minutes"
sleep 0.5
"$build/varntool" list "$backup" | head -1 | grep -qx "Backup Map" || fail "slot 0 of the backup is not 'Backup Map'"
[ "$(xdotool getwindowname "$main")" = "Tessellor - $level*" ] || fail "the backup changed the title"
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
xdotool mousemove --sync 0 0
sleep 0.5
snapshot "$cx" "$cy" "$work/back.png"
same_picture "$work/drawn.png" "$work/back.png" || fail "the drawn cell did not come back"
xdotool search --onlyvisible --name '^Tessellor$' >/dev/null 2>&1 && fail "a question is still open"

# File, Exit without saving: a normal end removes the backup file.
xdotool windowfocus --sync "$main" 2>/dev/null
sleep 0.3
xdotool key alt+f
sleep 0.5
xdotool key e
answer alt+n "the question about the unsaved map"
for _ in $(seq 50); do
  kill -0 "$editor_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$editor_pid" 2>/dev/null && fail "the editor did not end after File, Exit"
editor_pid=
[ -f "$backup" ] && fail "a normal end left the backup file it took over"
[ -z "$(own_backup)" ] || fail "a normal end left a backup of its own"
echo "backup_e2e: backup written after the interval, taken back after SIGKILL, removed at the end"
