#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while: run-fuzz.sh BUILD SECONDS [TARGET...]
# Each input may take 2 s and 512 MB. FUZZ_RUNS=N ends a target after N inputs, should that come
# before SECONDS; FUZZ_JOBS=N runs up to N targets side by side (default 1).
#
# Each target starts from its seeds and earlier findings in tests/data/fuzz-regressions/<target>/
# and keeps its growing corpus in BUILD/fuzz-corpus/<target>/. An input that crashes, leaks or
# breaks a property is copied into tests/data/fuzz-regressions/<target>/ so that the normal test
# suite replays it from then on; the script then ends with status 1.
set -u
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: run-fuzz.sh BUILD SECONDS [TARGET...]}" && pwd)"
seconds="${2:-60}"
shift 2 || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for src in "$here"/fuzz/*.cpp; do
        targets+=("$(basename "$src" .cpp)")
    done
fi

runs=()
[ -n "${FUZZ_RUNS:-}" ] && runs=(-runs="$FUZZ_RUNS")

# One target: its run, its findings kept; the status says whether it found anything.
fuzz_one() {
    local target="$1"
    binary="$build/$target"
    if [ ! -x "$binary" ]; then
        echo "run-fuzz: $binary is missing (build the fuzz targets first)" >&2
        return 1
    fi
    name="${target%_fuzz}"
    regressions="$here/tests/data/fuzz-regressions/$name"
    corpus="$build/fuzz-corpus/$name"
    artifacts="$build/fuzz-artifacts/$name"
    log="$build/fuzz-$name.log"
    mkdir -p "$regressions" "$corpus" "$artifacts"
    echo "run-fuzz: $target for $seconds s (log $log)"
    "$binary" "$corpus" "$regressions" -max_total_time="$seconds" "${runs[@]}" -max_len=200000 -timeout=2 \
        -rss_limit_mb=512 -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1
    local rc=$? found=0 f
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' "$log" | tail -4 |
        sed "s/^/$name: /"
    for f in "$artifacts"/*; do
        [ -e "$f" ] || continue
        cp "$f" "$regressions/found-$(basename "$f")"
        echo "run-fuzz: $target found $(basename "$f"); kept as a regression case" >&2
        found=1
    done
    if [ $rc -ne 0 ] || [ $found -ne 0 ]; then
        echo "run-fuzz: $target failed (status $rc); see $log" >&2
        return 1
    fi
}

status=0
pids=()
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "${FUZZ_JOBS:-1}" ]; do
        sleep 1
    done
    fuzz_one "$target" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit $status
