#!/usr/bin/env bash
# Times importing and exporting a bank of 100,000 questions (GIFT, Moodle XML) against
# `cat file > /dev/null` of the very same bytes, in one run. An import is the whole step
# the catalogue takes (read, decode, tell the format, read the questions into the records
# of the test, write the test and its work file); an export reads the test, checks it
# and writes the bank a piece at a time.
# The program replaces the test file (and an export its file) durably: written to a
# temporary file, flushed to the disk (fsync), renamed, folder flushed. The "no fsync"
# lines write the same bytes with a plain write instead, to show what the flushing costs.
# The "part" lines time pieces of a step alone, on the same bytes: reading the input whole
# as the import reads it, and the durable writes alone of the bytes the step writes (made
# beforehand). A step cannot take less than its parts together, whatever its parsing costs.
# Caches are warm; every figure is the median of several repetitions.
#
#   bench/compare_exchange.sh            (REPS=5 by default; BUILD=build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
REPS=${REPS:-5}

cmake --build "$BUILD" --target bench_exchange >/dev/null
case $BUILD in
/*) export EXCHANGE_BENCH_DIR=${EXCHANGE_BENCH_DIR:-$BUILD/bench-data/exchange} ;;
*) export EXCHANGE_BENCH_DIR=${EXCHANGE_BENCH_DIR:-$PWD/$BUILD/bench-data/exchange} ;;
esac
mkdir -p "$EXCHANGE_BENCH_DIR"
bench=$BUILD/bench/bench_exchange
gift=$EXCHANGE_BENCH_DIR/bank.gift
xml=$EXCHANGE_BENCH_DIR/bank.xml

# The benchmark makes its inputs on first use; then read them once to warm the cache.
"$bench" --benchmark_filter=NONE >/dev/null 2>&1 || true
"$bench" --benchmark_filter=BM_Export/Gift/ --benchmark_min_time=0 >/dev/null 2>&1
cat "$gift" "$xml" >/dev/null

gift_runs=()
xml_runs=()
time_cat() {
    local s e
    for ((r = 0; r < REPS; r++)); do
        s=$EPOCHREALTIME; cat "$gift" >/dev/null; e=$EPOCHREALTIME
        gift_runs+=("${s/./} ${e/./}")
        s=$EPOCHREALTIME; cat "$xml" >/dev/null; e=$EPOCHREALTIME
        xml_runs+=("${s/./} ${e/./}")
    done
}
median_ms() { # reads "start end" pairs in microseconds
    awk '{ print ($2 - $1) / 1000 }' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

time_cat
results=$("$bench" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null)
time_cat # again after the benchmark, so drift in between counts on both sides

bench_median() { # the median real time (ms) of one benchmark
    echo "$results" | awk -F, -v name="\"$1/" '
        index($1, name) == 1 && $1 ~ /_median"$/ { print $3 }'
}
gift_ms=$(printf '%s\n' "${gift_runs[@]}" | median_ms)
xml_ms=$(printf '%s\n' "${xml_runs[@]}" | median_ms)

printf 'Inputs: %s (%s bytes), %s (%s bytes); %s repetitions, medians.\n' \
    "$gift" "$(stat -c %s "$gift")" "$xml" "$(stat -c %s "$xml")" "$REPS"
row() { # label, benchmark, cat time
    awk -v label="$1" -v t="$(bench_median "$2")" -v c="$3" \
        'BEGIN { printf "%-36s %9.2f ms  %6.1fx cat  (goal <= 5x)\n", label, t, t / c }'
}
part() { # label, cat time, benchmarks whose times add up to the part
    local label=$1 c=$2 t=0
    shift 2
    for b in "$@"; do t=$(awk -v a="$t" -v b="$(bench_median "$b")" 'BEGIN { print a + b }'); done
    awk -v label="$label" -v t="$t" -v c="$c" \
        'BEGIN { printf "  %-34s %9.2f ms  %6.1fx cat\n", label, t, t / c }'
}
steps() { # format name, cat time, benchmark suffix
    local name=$1 c=$2 f=$3
    row "import $name" "BM_Import/$f" "$c"
    row "import $name, no fsync" "BM_Import/${f}Unsynced" "$c"
    part "part: read the file whole" "$c" "FloorRead/$f"
    part "part: durable write, test+work" "$c" "FloorImportWrite/$f"
    part "parts together" "$c" "FloorRead/$f" "FloorImportWrite/$f"
    row "export $name" "BM_Export/$f" "$c"
    row "export $name, no fsync" "BM_Export/${f}Unsynced" "$c"
    part "part: durable write of the export" "$c" "FloorExportWrite/$f"
}
printf '%-36s %9.2f ms\n' "cat bank.gift > /dev/null" "$gift_ms"
steps GIFT "$gift_ms" Gift
printf '%-36s %9.2f ms\n' "cat bank.xml > /dev/null" "$xml_ms"
steps "Moodle XML" "$xml_ms" MoodleXml
