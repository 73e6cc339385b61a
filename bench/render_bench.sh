#!/usr/bin/env bash
# Whole-process time of a whole-map image: `varntool render` of a 128 x 128 map in which every
# cell is busy (a picture, every other one an object, every kind of marker), 16 pixels a cell,
# rendered and written as PNG - against the same cells drawn with Qt's QPainter into a QImage and
# saved by QImage::save (bench/qtpainter). The two run alternately, so both see the same machine.
# Prints the fastest and the median run of each and the ratio of the medians, then the time and
# peak memory of the largest image, `render --cell 64 --grid` (goal: the picture is never held
# whole, so well under its 69 MB of pixels).
# Usage: bench/render_bench.sh [BUILD_DIR] [ROUNDS]
set -eu
build=$(cd "${1:-build}" && pwd)
rounds=${2:-30}
tool=$build/varntool
yard=$build/qtpainter_render
for p in "$tool" "$yard"; do [ -x "$p" ] || { echo "no $p; build first" >&2; exit 2; }; done

work=$(mktemp -d "$build/render-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
"$yard" busy busy.lvx
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

ours=() theirs=()
for _ in $(seq "$rounds"); do
  t0=${EPOCHREALTIME/[.,]/}; "$tool" render busy.lvx 0 ours.png; t1=${EPOCHREALTIME/[.,]/}
  "$yard" busy.lvx 0 theirs.png 2>/dev/null; t2=${EPOCHREALTIME/[.,]/}
  ours+=($((t1 - t0))); theirs+=($((t2 - t1)))
done
stats() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {printf "%.1f %.1f", a[1]/1000, a[int((NR+1)/2)]/1000}'; }
read -r omin omed <<< "$(stats "${ours[@]}")"
read -r tmin tmed <<< "$(stats "${theirs[@]}")"
echo "varntool render (libpng, indexed): fastest $omin ms, median $omed ms, $(stat -c %s ours.png) bytes"
echo "QPainter + QImage::save (PNG):     fastest $tmin ms, median $tmed ms, $(stat -c %s theirs.png) bytes"
awk -v a="$tmed" -v b="$omed" 'BEGIN {printf "median ratio QPainter / varntool: %.1f\n", a / b}'
/usr/bin/time -f "render --cell 64 --grid: %e s, peak memory %M KB" "$tool" render busy.lvx 0 big.png --cell 64 --grid
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
