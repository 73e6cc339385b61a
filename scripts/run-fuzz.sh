#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while: run-fuzz.sh BUILD SECONDS [TARGET...]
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

status=0
for target in "${targets[@]}"; do
    binary="$build/$target"
    if [ ! -x "$binary" ]; then
        echo "run-fuzz: $binary is missing (build the fuzz targets first)" >&2
        status=1
        continue
    fi
    name="${target%_fuzz}"
    regressions="$here/tests/data/fuzz-regressions/$name"
    corpus="$build/fuzz-corpus/$name"
    artifacts="$build/fuzz-artifacts/$name"
    log="$build/fuzz-$name.log"
    mkdir -p "$regressions" "$corpus" "$artifacts"
    echo "run-fuzz: $target for $seconds s (log $log)"
    "$binary" "$corpus" "$regressions" -max_total_time="$seconds" -max_len=200000 -timeout=10 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1
    rc=$?
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb|INFO: .*corpus)' "$log" | tail -4
    found=0
    for f in "$artifacts"/*; do
        [ -e "$f" ] || continue
        cp "$f" "$regressions/found-$(basename "$f")"
        echo "run-fuzz: $target found $(basename "$f"); kept as a regression case" >&2
        found=1
    done
    if [ $rc -ne 0 ] || [ $found -ne 0 ]; then
        echo "run-fuzz: $target failed (status $rc); see $log" >&2
        status=1
    fi
done
exit $status
