#!/usr/bin/env bash
# Whole-process figures of varntool, each measured pair by pair against its yardstick in one run:
#   list  `varntool list` of the demo level   against a bare C++ "hello" program
#   view  `varntool view` of the demo hall at 640x400 (load, draw, PNG) against the bare program
#   copy  `varntool copy` of one map into a full 100-map level file (rewritten, synced, renamed)
#         against `cp` of that file followed by `sync` of the copy
# Usage: bench/process_bench.sh [BUILD_DIR] [ROUNDS]
set -eu
build=$(cd "${1:-build}" && pwd)
rounds=${2:-200}
tool=$build/varntool
[ -x "$tool" ] || { echo "no $tool; build first" >&2; exit 2; }

work=$(mktemp -d "$build/process-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"   # the save's temporary file goes into the current folder, beside the level file

printf '#include <cstdio>\nint main() { std::puts("hello"); }\n' > hello.cpp
${CXX:-c++} -O2 -o hello hello.cpp
"$tool" demo demo.lvx > /dev/null
# A full level of generated maps, which fill their planes as real levels do; the demo maps, mostly
# empty floor, where the generator is not at hand.
for slot in $(seq 0 99); do
  "$tool" random full.lvx "$slot" SEED=$((slot + 1)) > /dev/null 2>&1 ||
    "$tool" copy demo.lvx $((slot % 4)) full.lvx "$slot" > /dev/null
done
cp full.lvx target.lvx

# pair NAME ROUNDS -- YARDSTICK... -- SUBJECT...: runs both alternately and prints the sums, the
# ratio of the sums and the median of the per-pair ratios.
pair() {
  local name=$1 n=$2; shift 3
  local yard=() subj=()
  while [ "$1" != "--" ]; do yard+=("$1"); shift; done
  shift
  subj=("$@")
  local ys=0 ss=0 ratios=() t0 t1 t2
  for _ in $(seq "$n"); do
    # microseconds, read from the shell itself: no process is started to take the time
    t0=${EPOCHREALTIME/[.,]/}; eval "${yard[@]}" > /dev/null; t1=${EPOCHREALTIME/[.,]/}
    eval "${subj[@]}" > /dev/null; t2=${EPOCHREALTIME/[.,]/}
    ys=$((ys + t1 - t0)); ss=$((ss + t2 - t1))
    ratios+=("$(( (t2 - t1) * 1000 / (t1 - t0) ))")
  done
  local median
  median=$(printf '%s\n' "${ratios[@]}" | sort -n | sed -n "$(( (n + 1) / 2 ))p")
  printf '%-5s yardstick %7.3f ms  varntool %7.3f ms  ratio of means %5.2f  median ratio %5.2f\n' "$name" \
    "$(echo "$ys / $n / 1000" | bc -l)" "$(echo "$ss / $n / 1000" | bc -l)" \
    "$(echo "$ss / $ys" | bc -l)" "$(echo "$median / 1000" | bc -l)"
}

echo "level file: $(stat -c %s full.lvx) bytes, 100 maps; $(nproc) processors; $(df -T . | awk 'NR==2 {print $2}')"
pair list "$rounds" -- ./hello -- "$tool" list demo.lvx
pair copy "$((rounds / 4))" -- 'cp full.lvx copy.lvx && sync copy.lvx' -- "$tool" copy demo.lvx 1 target.lvx 50
pair view "$rounds" -- ./hello -- "$tool" view demo.lvx 0 view.png
