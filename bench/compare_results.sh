#!/usr/bin/env bash
# Times the results journal against standard tools and plain system calls, in one run:
#   reading and parsing 100,000 records in 30 computers' files against `cat` of the same
#   files to /dev/null, and appending one record with its flush to the disk (AppendRecordDurably)
#   against a plain open, write, fsync and close of the same bytes (and a write and fsync
#   on a file kept open).
# Caches are warm for the reading; every figure is the median of several repetitions. A
# reading reuses the record memory that the one before gave up, as the results window's
# readings do from its third on; the first reading of a program, which cannot, is timed too. The
# reader spreads the files over a few threads, so its processor time is the whole process's.
#
#   bench/compare_results.sh            (REPS=9 by default; BUILD=build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
REPS=${REPS:-9}

cmake --build "$BUILD" --target bench_results >/dev/null
case $BUILD in
/*) export RESULTS_BENCH_DIR=${RESULTS_BENCH_DIR:-$BUILD/bench-data/results} ;;
*) export RESULTS_BENCH_DIR=${RESULTS_BENCH_DIR:-$PWD/$BUILD/bench-data/results} ;;
esac
mkdir -p "$RESULTS_BENCH_DIR"
bench=$BUILD/bench/bench_results
journal=$RESULTS_BENCH_DIR/journal

# The benchmark makes its inputs on first use; then read them once to warm the cache.
"$bench" --benchmark_filter=BM_ReadResultsFolder --benchmark_min_time=0 >/dev/null 2>&1
files=("$journal"/*.csv)
cat "${files[@]}" >/dev/null

cat_runs=()
time_cat() {
    local s e
    for ((r = 0; r < REPS; r++)); do
        s=$EPOCHREALTIME; cat "${files[@]}" >/dev/null; e=$EPOCHREALTIME
        cat_runs+=("${s/./} ${e/./}")
    done
}
median_ms() { # reads "start end" pairs in microseconds
    awk '{ print ($2 - $1) / 1000 }' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# The processor time of the same cats (user + system, all repetitions), for a machine
# that is busy with other work: wall times then wait for the processor.
TIMEFORMAT='%3U %3S'
cat_cpu=$({ time for ((r = 0; r < REPS; r++)); do cat "${files[@]}" >/dev/null; done; } 2>&1)

time_cat
results=$("$bench" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null)
time_cat # again after the benchmark, so drift in between counts on both sides

bench_median() { # the median real time (or with cpu, processor time) of one benchmark
    local column=3
    [ "${2:-}" = cpu ] && column=4
    echo "$results" | awk -F, -v name="\"$1/" -v c="$column" '
        index($1, name) == 1 && $1 ~ /_median"$/ { print $c }'
}
cat_ms=$(printf '%s\n' "${cat_runs[@]}" | median_ms)
read_ms=$(bench_median BM_ReadResultsFolder)
read_cpu_ms=$(bench_median BM_ReadResultsFolder cpu)
first_ms=$(bench_median BM_ReadResultsFolderFirstTime)
first_cpu_ms=$(bench_median BM_ReadResultsFolderFirstTime cpu)
bytes_ms=$(bench_median BM_ReadBytesOnly)
bytes_cpu_ms=$(bench_median BM_ReadBytesOnly cpu)
cat_cpu_ms=$(echo "$cat_cpu" | awk -v reps="$REPS" '{ print ($1 + $2) * 1000 / reps }')
append_us=$(bench_median BM_AppendDurably)
plain_us=$(bench_median BM_PlainOpenWriteFsync)
open_us=$(bench_median BM_WriteFsyncOpenFile)

printf 'Inputs: %s files, %s bytes in %s; appends in %s; %s repetitions, medians.\n' \
    "${#files[@]}" "$(cat "${files[@]}" | wc -c)" "$journal" "$RESULTS_BENCH_DIR" "$REPS"
awk -v cat="$cat_ms" -v read="$read_ms" -v catcpu="$cat_cpu_ms" -v readcpu="$read_cpu_ms" \
    -v first="$first_ms" -v firstcpu="$first_cpu_ms" -v bytes="$bytes_ms" -v bytescpu="$bytes_cpu_ms" -v append="$append_us" -v plain="$plain_us" \
    -v open="$open_us" 'BEGIN {
    printf "%-48s %9.2f ms\n", "cat 30 files > /dev/null", cat
    printf "%-48s %9.2f ms  %5.2fx cat    (goal <= 3x)\n", "read and parse 100,000 records", read, read / cat
    printf "%-48s %9.2f ms  %5.2fx cat\n", "  the first time, no memory left by one before", first, first / cat
    printf "%-48s %9.2f ms  %5.2fx cat\n", "  the reading alone, into kept buffers", bytes, bytes / cat
    printf "%-48s %9.2f ms  (processor time, user + system)\n", "cat, processor time", catcpu
    printf "%-48s %9.2f ms  %5.2fx cat\n", "read and parse, processor time (all threads)", readcpu, readcpu / catcpu
    printf "%-48s %9.2f ms  %5.2fx cat\n", "  the first time, processor time", firstcpu, firstcpu / catcpu
    printf "%-48s %9.2f ms  %5.2fx cat\n", "  the reading alone, processor time", bytescpu, bytescpu / catcpu
    printf "%-48s %9.1f us\n", "open, write, fsync, close (plain)", plain
    printf "%-48s %9.1f us\n", "write, fsync on a file kept open", open
    printf "%-48s %9.1f us  %5.2fx plain  (goal <= 1.2x), %5.2fx kept open\n", \
        "AppendRecordDurably, one record", append, append / plain, append / open
}'
