#!/usr/bin/env bash
# End-to-end run of the 3-D Preview under Xvfb: open a finished map, press F5, the preview window
# appears with a picture, Up walks the viewer (the picture changes), Escape closes the window.
# With a second argument the screen is kept there as a PNG (for the help document).
set -u
build=$(cd "${1:?usage: preview_e2e.sh BUILD_DIR [SCREENSHOT.png]}" && pwd)
shot=${2:-}
[ -n "$shot" ] && shot=$(cd "$(dirname "$shot")" && pwd)/$(basename "$shot")

source "$(dirname "$0")/lib.sh"
in_xvfb "import compare" "$@"
make_work varn-preview

level="$work/VIEW.LVX"
"$build/varntool" demo "$level" >/dev/null || fail "varntool demo failed"

start_editor "$build/VARNMD" "$level"

decline_association
open_first_map

focus "$main"
xdotool key F5
preview=$(wait_window '^3-D Preview$') || fail "F5 opened no 3-D Preview window"
steady_picture "$preview" "$work/before.png"
colours=$(convert "$work/before.png" -format %k info: 2>/dev/null || echo 0)
[ "${colours:-0}" -gt 8 ] || fail "the preview shows no picture ($colours colours)"

# Up is held until the picture changes, however long the preview takes to walk.
focus "$preview"
xdotool keydown Up
moved() {
  import -window "$preview" "$work/moving.png" 2>/dev/null &&
    [ "$(compare -metric AE "$work/before.png" "$work/moving.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]
}
wait_for moved
walked=$?
xdotool keyup Up
[ "$walked" = 0 ] || fail "Up did not change the picture"
steady_picture "$preview" "$work/after.png"
differ=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 | cut -d' ' -f1)
[ "${differ:-0}" != 0 ] || fail "Up did not change the picture"
if [ -n "$shot" ]; then
  # Turned to face the door of the entrance room, for the help document's picture.
  xdotool keydown Right; sleep 0.4; xdotool keyup Right
  steady_picture "$preview" "$work/turned.png"
  import -window root "$shot"
fi

focus "$preview"
xdotool key Escape
closed() { ! visible_window '^3-D Preview$' >/dev/null; }
wait_for closed || fail "Escape did not close the 3-D Preview"
kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended with the preview"
echo "preview_e2e: passed"
