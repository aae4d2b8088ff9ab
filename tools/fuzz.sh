#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one for
# a bounded time on a copy of its committed corpus (fuzz/corpus/TARGET).
#   tools/fuzz.sh [SECONDS] [TARGET...]          fuzz, by default 60 s per target
#   tools/fuzz.sh --merge [SECONDS] [TARGET...]  then add what the runs found
#                                                that reaches new code to fuzz/corpus
# Targets: save keyscript settings (all three by default), run side by side.
# Environment: SORA_FUZZ_SECONDS (instead of SECONDS), SORA_FUZZ_TIMEOUT (the
# limit for one input, default 10 s), SORA_FUZZ_JOBS (parallel processes per
# target, libFuzzer's -fork; default 1).
# Exits 1 on a finding (a crash, a broken promise, a leak, a timeout, running
# out of memory) and names the file that holds the input; logs and findings go
# to build-fuzz/runs/.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
}

merge=0
seconds="${SORA_FUZZ_SECONDS:-60}"
targets=()
for arg in "$@"; do
    case "$arg" in
        --merge) merge=1 ;;
        -h|--help) usage; exit 0 ;;
        save|keyscript|settings) targets+=("$arg") ;;
        *[!0-9]*|'') echo "fuzz.sh: unknown argument '$arg'" >&2; usage >&2; exit 2 ;;
        *) seconds="$arg" ;;
    esac
done
[ ${#targets[@]} -eq 0 ] && targets=(save keyscript settings)
timeout_per_input="${SORA_FUZZ_TIMEOUT:-10}"
jobs="${SORA_FUZZ_JOBS:-1}"
for number in "$seconds" "$timeout_per_input" "$jobs"; do
    case "$number" in
        ''|*[!0-9]*|0) echo "fuzz.sh: '$number' is not a whole number above 0 (seconds, timeout, jobs)" >&2; exit 2 ;;
    esac
done

tools/install-deps.sh fuzz
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DSORA_BUILD_FUZZ=ON -DSORA_BUILD_TESTS=OFF -DSORA_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_targets

runs="$PWD/build-fuzz/runs"
rm -rf "$runs"
mkdir -p "$runs"

# One target: a private copy of the corpus grows while the committed one stays
# as it is; findings land in runs/findings-TARGET/.
fuzz_one() {
    local target="$1"
    local work="$runs/corpus-$target" findings="$runs/findings-$target"
    mkdir -p "$work" "$findings"
    cp -r "fuzz/corpus/$target/." "$work/"
    local options=(-max_total_time="$seconds" -timeout="$timeout_per_input"
                   -artifact_prefix="$findings/" -print_final_stats=1)
    [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
    [ "$jobs" -gt 1 ] && options+=(-fork="$jobs")
    "build-fuzz/fuzz/${target}_fuzz" "${options[@]}" "$work" >"$runs/$target.log" 2>&1
}

echo "Fuzzing ${targets[*]} for $seconds s each (logs in $runs)"
pids=()
for target in "${targets[@]}"; do
    fuzz_one "$target" &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    code=0
    wait "${pids[$i]}" || code=$?
    found=$(find "$runs/findings-$target" -type f ! -name 'slow-unit-*' | sort)
    stats=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$runs/$target.log" | tail -1 || true)
    [ -n "$stats" ] || stats=$(grep -E '^#[0-9]+' "$runs/$target.log" | tail -1 || true)
    if [ "$code" -ne 0 ] || [ -n "$found" ]; then
        status=1
        echo "$target: FINDING (exit $code); see $runs/$target.log"
        grep -m1 -E 'broken promise|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error' "$runs/$target.log" || true
        for file in $found; do echo "  input: $file"; done
    else
        echo "$target: no finding; $stats"
    fi
done

if [ "$merge" -eq 1 ] && [ "$status" -eq 0 ]; then
    for target in "${targets[@]}"; do
        before=$(find "fuzz/corpus/$target" -type f | wc -l)
        # Every new edge of the code counts, not every new hit count on one,
        # so the committed corpus stays small.
        "build-fuzz/fuzz/${target}_fuzz" -merge=1 -use_counters=0 "fuzz/corpus/$target" \
            "$runs/corpus-$target" >"$runs/$target.merge.log" 2>&1
        after=$(find "fuzz/corpus/$target" -type f | wc -l)
        echo "$target: corpus $before -> $after files, $(du -sb "fuzz/corpus/$target" | cut -f1) bytes"
    done
fi
exit "$status"
