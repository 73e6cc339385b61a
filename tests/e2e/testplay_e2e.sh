#!/usr/bin/env bash
# End-to-end run of test play: open the first map of a level file, draw a tile, press F9. With no
# game program set the settings dialog comes first; it gets a fake game (a script that records its
# arguments and keeps a copy of the level file it is given, complete once it has its name), the error question is answered Yes,
# and the copy the game received holds the drawn cell while the user's file stays as it was.
set -u
build=$(cd "${1:?usage: testplay_e2e.sh BUILD_DIR}" && pwd)

source "$(dirname "$0")/lib.sh"
in_xvfb "import" "$@"
make_work varn-play

level="$work/My Levels.LVX"
"$build/varntool" new "$level" >/dev/null || fail "varntool new failed"
before=$(md5sum <"$level")

game="$work/fake game.sh"
cat >"$game" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >"$work/arguments.txt"
cp "\$1" "$work/received.part" && mv "$work/received.part" "$work/received.lvx"
SCRIPT
chmod +x "$game"

export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
start_editor "$build/VARNMD" "$level"

decline_association
open_first_map
pick_palette_tile
draw_in_middle

# F9 without a game program: the settings dialog; the program is typed and OK taken with Enter.
focus "$main"
xdotool key F9
settings=$(wait_window '^Test Play Settings$') || fail "F9 without a program did not open the settings"
focus "$settings"
xdotool key ctrl+a
xdotool type "$game"
xdotool key Return

# The empty map has errors: the question as Save asks it; Yes plays it anyway.
question=$(wait_window '^Tessellor$') || fail "the error question did not come"
focus "$question"
xdotool key alt+y

received() { [ -s "$work/received.lvx" ] && [ -s "$work/arguments.txt" ]; }
wait_for received || fail "the fake game was not started or got no level file"
[ "$(wc -l <"$work/arguments.txt")" = 1 ] || fail "the game got $(wc -l <"$work/arguments.txt") arguments, not 1"
case "$(cat "$work/arguments.txt")" in
"$work"/tmp/VARN-play-*/"My Levels.LVX") ;;
*) fail "the game was given '$(cat "$work/arguments.txt")'" ;;
esac
[ "$(md5sum <"$level")" = "$before" ] || fail "test play changed the user's level file"
wait_title "$main" "Tessellor - $level*"

hex=$(printf '%04x' "$tile")
"$build/varntool" dump "$work/received.lvx" 0 | awk -v t="$hex" '/^background/ {p=1; next} /^[a-z]/ {p=0} p' |
  grep -qw "$hex" || fail "the copy the game received does not hold the drawn tile $tile"
echo "testplay_e2e: the game received the unsaved map with tile $tile; the user's file is unchanged"

# The Problems panel follows the map: F8 opens it with the count in its caption.
focus "$main"
xdotool key F8
panel=$(wait_window '^Problems - [0-9]+$') || fail "F8 did not open the Problems panel"
[ -n "${VARN_E2E_SHOTS:-}" ] && sleep 0.5 && import -window root "$VARN_E2E_SHOTS/problems.png"

# Leaving removes the test play folder; the unsaved map is not saved.
exit_without_saving
ls "$TMPDIR" | grep -q "^VARN-play-" && fail "the test play folder was left behind: $(ls "$TMPDIR")"
echo "testplay_e2e: the test play folder is gone after exit"
