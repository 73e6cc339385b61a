#!/usr/bin/env bash
# End-to-end run of File > Random... in the real editor under Xvfb, driven with xdotool as a
# person would: the menu, OK in the Random Level dialog, the generated map on the screen (the
# window's picture changes and the title shows the new, unsaved map), and the generator's level
# file gone from the backup folder. Prints the time from OK to the new title.
set -u
build=$(cd "${1:?usage: random_e2e.sh BUILD_DIR}" && pwd)

source "$(dirname "$0")/lib.sh"
in_xvfb "import compare" "$@"

# A short folder: the level file goes to its state folder, inside the generator's command line.
make_work vr

start_editor "$build/VARNMD"
decline_association
main=$(wait_window "^Tessellor - ") || fail "no main window"
steady_picture "$main" "$work/before.png"

# File, then down to "Random..." (New, Open..., Other Map..., Random...) and Enter.
menu_item "$main" f Down Down Down Return
dialog=$(wait_window '^Random Level$') || fail "the Random Level dialog did not open"
focus "$dialog"

# OK (the default button) and the time until the title names the generated map.
start=$(date +%s%N)
xdotool key Return
until=$(( $(date +%s) + wait_limit ))
until has_title "$main" "Tessellor - [No File]*"; do
  if [ "$(date +%s)" -ge "$until" ]; then
    import -window root "${VARN_E2E_SHOT:-/dev/null}" 2>/dev/null
    fail "the title never showed the generated map (it is '$(xdotool getwindowname "$main")')"
  fi
  sleep 0.01
done
shown=$(date +%s%N)
ms=$(( (shown - start) / 1000000 ))
xdotool search --onlyvisible --name '^Tessellor$' >/dev/null 2>&1 && fail "a message box came up"

steady_picture "$main" "$work/after.png"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 | cut -d' ' -f1)
[ "${changed%.*}" -gt 20000 ] 2>/dev/null || fail "the map on the screen hardly changed ($changed pixels)"
[ -e "$work/state/VARNMapper/KLXRAND.LVX" ] && fail "KLXRAND.LVX is still there"
ls "$work/state/VARNMapper" | grep -q randvarn && fail "the generator left a temporary file"

# Leave through File, Exit without saving the generated map.
exit_without_saving
echo "random_e2e: generated map on the screen ${ms} ms after OK ($changed pixels changed), KLXRAND.LVX removed"
