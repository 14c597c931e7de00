#!/usr/bin/env bash
# Times the test engine against standard tools on the very same files, in one run:
#   a whole session over a 100,000-question test (about 10 MB, every question answered)
#   against `cat file > /dev/null`, and SealTestFile of a 100 MB work file against `cp`.
# Caches are warm; every figure is the median of several repetitions.
#
#   bench/compare_tests_engine.sh            (REPS=9 by default; BUILD=build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
REPS=${REPS:-9}

cmake --build "$BUILD" --target bench_tests_engine >/dev/null
# The inputs live in the build folder, whether BUILD is a path from the repository root or
# an absolute one.
case $BUILD in
/*) export TESTS_BENCH_DIR=${TESTS_BENCH_DIR:-$BUILD/bench-data} ;;
*) export TESTS_BENCH_DIR=${TESTS_BENCH_DIR:-$PWD/$BUILD/bench-data} ;;
esac
mkdir -p "$TESTS_BENCH_DIR"
bench=$BUILD/bench/bench_tests_engine
session=$TESTS_BENCH_DIR/session.tst
work=$TESTS_BENCH_DIR/seal.txt
copy=$TESTS_BENCH_DIR/copy.tst

# The benchmark makes its inputs on first use; then read them once to warm the cache.
"$bench" --benchmark_filter=NONE >/dev/null 2>&1
cp "$work" "$copy"
cat "$session" "$work" >/dev/null

# Start and end stamps of each run of a standard tool, in microseconds.
cat_runs=()
cp_runs=()
time_tools() {
    local s e
    for ((r = 0; r < REPS; r++)); do
        s=$EPOCHREALTIME; cat "$session" >/dev/null; e=$EPOCHREALTIME
        cat_runs+=("${s/./} ${e/./}")
    done
    sync
    for ((r = 0; r < REPS; r++)); do
        s=$EPOCHREALTIME; cp "$work" "$copy"; e=$EPOCHREALTIME
        cp_runs+=("${s/./} ${e/./}")
    done
}
median_ms() { # reads "start end" pairs in microseconds
    awk '{ print ($2 - $1) / 1000 }' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

time_tools
sync
results=$("$bench" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null)
time_tools # the tools again after the benchmark, so drift in between counts on both sides

bench_median() { # the median real time (ms) of one benchmark
    echo "$results" | awk -F, -v name="\"$1/" '
        index($1, name) == 1 && $1 ~ /_median"$/ { print $3 }'
}
cat_ms=$(printf '%s\n' "${cat_runs[@]}" | median_ms)
cp_ms=$(printf '%s\n' "${cp_runs[@]}" | median_ms)
exam_ms=$(bench_median BM_WholeSessionExam)
trial_ms=$(bench_median BM_WholeSessionTrial)
read_ms=$(bench_median BM_SequentialRead)
shuffled_ms=$(bench_median BM_ShuffledRecordReads)
seal_ms=$(bench_median BM_SealTestFile)

printf 'Inputs: %s (%s bytes), %s (%s bytes); %s repetitions, medians.\n' \
    "$session" "$(stat -c %s "$session")" "$work" "$(stat -c %s "$work")" "$REPS"
awk -v cat="$cat_ms" -v cp="$cp_ms" -v exam="$exam_ms" -v trial="$trial_ms" \
    -v read="$read_ms" -v seal="$seal_ms" -v shuffled="$shuffled_ms" 'BEGIN {
    printf "%-44s %9.2f ms\n", "cat session.tst > /dev/null", cat
    printf "%-44s %9.2f ms\n", "same read in process (128 KiB reads)", read
    printf "%-44s %9.2f ms  %5.2fx cat  (goal <= 3x)\n", "whole session, exam mode", exam, exam / cat
    printf "%-44s %9.2f ms  %5.2fx cat  (goal <= 3x)\n", "whole session, trial mode", trial, trial / cat
    printf "%-44s %9.2f ms  %5.2fx cat\n", "  its reads alone: records in shuffled order", shuffled, shuffled / cat
    printf "%-44s %9.2f ms\n", "cp seal.txt copy.tst", cp
    printf "%-44s %9.2f ms  %5.2fx cp   (goal <= 1.5x)\n", "SealTestFile, 100 MB", seal, seal / cp
}'
