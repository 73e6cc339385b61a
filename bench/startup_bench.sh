#!/usr/bin/env bash
# Start-up of the editor: from launch until its Map List window is mapped, with a level file given on
# the command line and the file association already answered, measured round by round against a bare
# Qt Widgets program that shows one window, in an X server of its own. The map is seen as an X event
# (build/startup_mapwait). More builds of the editor may follow, to set them side by side in one run.
# Usage: bench/startup_bench.sh [BUILD_DIR] [ROUNDS] [OTHER_BUILD_DIR...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# tests/e2e/lib.sh starts the X server (in_xvfb) the way the end-to-end runs do.
source "$here/../tests/e2e/lib.sh"
in_xvfb "" "$@"

build=$(cd "${1:-build}" && pwd)
rounds=${2:-40}
shift 2 2>/dev/null || shift $#
others=()
for dir in "$@"; do others+=("$(cd "$dir" && pwd)"); done
wait=$build/startup_mapwait bare=$build/startup_bare
for program in "$wait" "$bare" "$build/VARNMD" "$build/varntool"; do
  [ -x "$program" ] || { echo "no $program; build first" >&2; exit 2; }
done

make_work varn-startup
mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
level=$work/START.LVX
"$build/varntool" demo "$level" >/dev/null

# Each editor once with the association question answered Yes, so a start asks nothing before the
# Map List. The association names the program, so each build has its own settings folders.
editors=("$build" "${others[@]}")
for i in "${!editors[@]}"; do
  home=$work/home$i
  mkdir -p "$home"
  (cd "$home" && XDG_STATE_HOME=$home/state XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
     exec "${editors[$i]}/VARNMD" "$level") >"$home/editor.log" 2>&1 &
  editor_pid=$!
  question=$(wait_window '^Tessellor$') || fail "the association question did not come"
  focus "$question"
  xdotool key alt+y
  wait_window '^Map List$' >/dev/null || fail "the map list did not open"
  kill "$editor_pid"
  wait "$editor_pid" 2>/dev/null || true
  editor_pid=
done

# One timed start: prints microseconds.
start_bare() { "$wait" "Map List" "$bare" 2>/dev/null; }
start_editor() {
  local home=$work/home$1
  (cd "$home" && XDG_STATE_HOME=$home/state XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
     exec "$wait" "Map List" "${editors[$1]}/VARNMD" "$level") 2>>"$home/editor.log"
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

start_bare >/dev/null   # the first start of all warms the caches
: >"$work/bare.times"
for i in "${!editors[@]}"; do : >"$work/editor$i.times" >"$work/ratio$i.times"; done
for _ in $(seq "$rounds"); do
  b=$(start_bare)
  echo "$b" >>"$work/bare.times"
  for i in "${!editors[@]}"; do
    e=$(start_editor "$i")
    echo "$e" >>"$work/editor$i.times"
    echo "$((e * 1000 / b))" >>"$work/ratio$i.times"
  done
done

echo "launch to mapped Map List, median of $rounds rounds; $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '  %-40s %7.1f ms\n' "bare Qt Widgets window" "$(median <"$work/bare.times" | awk '{print $1 / 1000}')"
for i in "${!editors[@]}"; do
  printf '  %-40s %7.1f ms  %5.2fx the bare program (median of the rounds'"'"' ratios)\n' \
    "${editors[$i]}/VARNMD" "$(median <"$work/editor$i.times" | awk '{print $1 / 1000}')" \
    "$(median <"$work/ratio$i.times" | awk '{print $1 / 1000}')"
done
