#!/usr/bin/env bash
# End-to-end run of the editor from the Debian package, unpacked into a folder of its own (no
# installation needed): started from another folder, it finds its generator beside it and the
# generator's data file in the package's share/varnmd, so File > Random... makes a map; with the
# package's desktop entry on XDG_DATA_DIRS it does not ask to take over the level files.
# package_e2e.sh BUILD_DIR DEB
set -u
build=$(cd "${1:?usage: package_e2e.sh BUILD_DIR DEB}" && pwd)
deb=${2:?usage: package_e2e.sh BUILD_DIR DEB}

source "$(dirname "$0")/lib.sh"
in_xvfb "dpkg-deb" "$@"

make_work vp
root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "the package $deb cannot be unpacked"
mkdir -p "$work/elsewhere"

export QT_QPA_PLATFORM=xcb
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_DATA_DIRS="$root/usr/share"
(cd "$work/elsewhere" && exec "$root/usr/bin/VARNMD") >"$work/editor.log" 2>&1 &
editor_pid=$!
main=$(wait_window "^Tessellor - ") || fail "no main window"
xdotool search --onlyvisible --name '^Tessellor$' >/dev/null 2>&1 && fail "a question or message came up at the start"

menu_item "$main" f Down Down Down Return
dialog=$(wait_window '^Random Level$') || fail "the Random Level dialog did not open (generator or data file not found?)"
focus "$dialog"
xdotool key Return
wait_title "$main" "Tessellor - [No File]*"
xdotool search --onlyvisible --name '^Tessellor$' >/dev/null 2>&1 && fail "a message box came up"
[ -n "${VARN_E2E_SHOT:-}" ] && steady_picture "$main" "$VARN_E2E_SHOT"
[ -e "$work/data/applications/varnmapper.desktop" ] && fail "the editor wrote an association of its own"

exit_without_saving
echo "package_e2e: the packaged editor made a random map with its own generator and data file"
